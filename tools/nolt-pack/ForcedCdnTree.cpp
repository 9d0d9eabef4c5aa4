/*
 * Publishes one version of the forced set: the files are laid out first, then the list that names
 * them, and the version keys last, so the keys never name a list that is not yet written. The list
 * of the version named before this call is handed on for comparison.
 */
#include "tools/nolt-pack/ForcedCdnTree.h"

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNumber.h"

namespace nolt::pack {

namespace {
std::string listName(int version) {
    return "forceList_" + std::to_string(version) + ".json";
}
} // namespace

std::vector<ForcedCdnTree::Listed> ForcedCdnTree::Write(const std::filesystem::path& files,
                                                        const std::filesystem::path& root, std::string_view channelId,
                                                        std::string_view configTag, int version) {
    const auto config = CdnFileSet::ConfigFolder(root, channelId, configTag);
    // Must be read before MergeVersionKeys replaces "forceRes"; without a tree it is 0, which
    // gives the name "forceList_0.json".
    const int previous = CdnFileSet::VersionKey(config, "forceRes", 0);
    auto listed = CdnFileSet::Write(files, root, "force", version, config / listName(previous));
    auto list = std::make_shared<JSONClass>();
    list->Add("title", JSONNodePtr("Update"));
    list->Add("tip", JSONNodePtr("Download {0} MB of resources?"));
    list->Add("files", CdnFileSet::Records(listed));
    engine::Directory::Create(config.string());
    engine::File::WriteAllText(config / listName(version), list->ToString());

    auto keys = std::make_shared<JSONClass>();
    keys->Add("forceRes", JSONNodePtr(std::make_shared<JSONNumber>(version)));
    keys->Add("forceResUrl", JSONNodePtr("config/{0}/{1}/forceList_{2}.json"));
    keys->Add("forceDownloadUrl", JSONNodePtr("force/"));
    CdnFileSet::MergeVersionKeys(config, JSONNodePtr(keys));
    return listed;
}

} // namespace nolt::pack
