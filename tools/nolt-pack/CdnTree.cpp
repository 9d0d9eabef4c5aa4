#include "tools/nolt-pack/CdnTree.h"

#include "engine/io/File.h"
#include "engine/io/SafeName.h"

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
} // namespace

std::filesystem::path CdnTree::Write(const std::filesystem::path& root, std::string_view channelId,
                                     std::string_view configTag) {
    const auto folder = root / "config" / std::string(engine::SafeName::CheckSegment(channelId)) /
                        std::string(engine::SafeName::CheckSegment(configTag));
    std::filesystem::create_directories(folder);
    engine::File::WriteAllText(folder / kServerListName, kServerList);
    engine::File::WriteAllText(folder / kNoticeName, kNotice);
    return folder;
}

} // namespace nolt::pack
