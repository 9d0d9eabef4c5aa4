/*
 * Publishes a folder of background files: CdnFileSet copies the changed ones and builds the
 * records, then the list of this version and the keys that lead a client to it are written. The
 * steps run in that order, so "version.json" names a list only once the list and its files exist.
 */
#include "tools/nolt-pack/BackCdnTree.h"

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"

namespace nolt::pack {

namespace {
std::string listName(int version) {
    return "backList_" + std::to_string(version) + ".json";
}
} // namespace

std::vector<BackCdnTree::Listed> BackCdnTree::Write(const std::filesystem::path& files,
                                                    const std::filesystem::path& root, std::string_view channelId,
                                                    std::string_view configTag, int version) {
    const auto config = CdnFileSet::ConfigFolder(root, channelId, configTag);
    // This must be read before the merge below replaces "backRes". Without the key it is 0, and if
    // there is no backList_0.json either, every file counts as new.
    const int previous = CdnFileSet::VersionKey(config, "backRes", 0);
    auto listed = CdnFileSet::Write(files, root, "back", version, config / listName(previous));
    auto list = std::make_shared<JSONClass>();
    list->Add("files", CdnFileSet::Records(listed));
    // The client reads a list only with its "urls" member; the mirrors come from "backDownloadUrl",
    // to which the client adds the file's version as a last folder.
    list->Add("urls", JSONNodePtr(std::make_shared<JSONArray>()));
    engine::Directory::Create(config.string());
    engine::File::WriteAllText(config / listName(version), list->ToString());

    auto keys = std::make_shared<JSONClass>();
    keys->Add("backRes", JSONNodePtr(std::make_shared<JSONNumber>(version)));
    keys->Add("backResUrl", JSONNodePtr("config/{0}/{1}/backList_{2}.json"));
    keys->Add("backDownloadUrl", JSONNodePtr("back/"));
    CdnFileSet::MergeVersionKeys(config, JSONNodePtr(keys));
    return listed;
}

} // namespace nolt::pack
