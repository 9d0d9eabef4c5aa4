/*
 * Writes fixed demo documents into a channel's configuration folder and makes its "version.json"
 * point at them. The texts are constants; only the app version depends on what the tree already
 * holds. Running it again restores both documents and their keys.
 */
#include "tools/nolt-pack/CdnTree.h"

#include "engine/io/File.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/JSONNumber.h"
#include "tools/nolt-pack/CdnFileSet.h"

namespace nolt::pack {

namespace {
// Two demo servers on this machine, one group for every language, and one gate.
constexpr const char* kServerList = R"({
    "closeDesc": "The servers are closed for maintenance.",
    "servers": [
        {"groupId": 1, "groupName": "Local", "language": "", "servers": [
            {"id": 1, "ip": "127.0.0.1", "port": 19001, "name": "Local 1", "random": 3, "state": 2, "isShow": 1},
            {"id": 2, "ip": "127.0.0.1", "port": 19002, "name": "Local 2", "random": 1, "state": 4, "isShow": 1}
        ]}
    ],
    "gates": [
        {"id": 1, "ip": "127.0.0.1", "port": 19000, "random": 1, "groups": [1]}
    ]
}
)";

constexpr const char* kNotice = "Welcome to the nolt demo.\nThe local servers are open.\n";

// The documents' keys, the languages a player may choose and, unless the tree has one, the app version.
JSONNodePtr versionKeys(bool withApp) {
    auto keys = JSONNode::Parse(R"({
        "serverList": 1, "serverListUrl": "config/{0}/{1}/serverList.json",
        "notice": 1, "noticeUrl": "config/{0}/{1}/notice.txt",
        "multiLanguage": [{"lan": "english", "title": "English"}, {"lan": "french", "title": "Fran\u00e7ais"}]
    })");
    if (withApp) {
        keys->Add("app", JSONNodePtr(std::make_shared<JSONNumber>(1)));
    }
    return keys;
}
} // namespace

std::filesystem::path CdnTree::Write(const std::filesystem::path& root, std::string_view channelId,
                                     std::string_view configTag) {
    const auto folder = CdnFileSet::ConfigFolder(root, channelId, configTag);
    // The app version is looked up before the merge: an existing 7 is kept, while a missing one
    // gives -1 and so adds 1. The merge also creates the folder that the two writes below need.
    CdnFileSet::MergeVersionKeys(folder, versionKeys(CdnFileSet::VersionKey(folder, "app", -1) < 0));
    engine::File::WriteAllText(folder / kServerListName, kServerList);
    engine::File::WriteAllText(folder / kNoticeName, kNotice);
    return folder;
}

} // namespace nolt::pack
