// Reads arbitrary text as a server list; whatever is read must answer every query, and the
// weighted pick must never choose a server of weight 0 or below while a positive weight exists.
#include "foundation/Debuger.h"
#include "startup/NoltServerList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool positiveWeightAmong(const nolt::NoltServerList& list, bool currentLanguageOnly) {
    bool any = false;
    bool positive = false;
    for (const auto& group : list.ServerGroups()) {
        // The resource language is empty here, so only language-free groups are current.
        if (currentLanguageOnly && !group->language.empty()) {
            continue;
        }
        for (const auto& server : group->servers) {
            if (server->state != static_cast<std::int32_t>(nolt::ServerState::Hide)) {
                any = true;
                positive = positive || server->random > 0;
            }
        }
    }
    return any ? positive : (currentLanguageOnly && positiveWeightAmong(list, false));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Error lines go to the console queue only, not to the terminal for every input.
    nolt::Debuger::able = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto& list = nolt::NoltServerList::Singleton();
    if (!list.Parse(text)) {
        return 0;
    }
    std::uint64_t draws = size;
    list.SetRandomSource([&draws](std::int64_t lo, std::int64_t hi) {
        draws = draws * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + static_cast<std::int64_t>(draws % static_cast<std::uint64_t>(hi - lo + 1));
    });
    for (int i = 0; i < 4; ++i) {
        const auto picked = list.GetRandomServer();
        if (picked && picked->random <= 0 && positiveWeightAmong(list, true)) {
            __builtin_trap();
        }
    }
    for (const auto& group : list.ServerGroups()) {
        for (const auto& server : group->servers) {
            if (list.GetServerGroup(server->id) == nullptr || list.GetServer(server->id) == nullptr) {
                __builtin_trap();
            }
        }
    }
    for (int state = 0; state <= 4; ++state) {
        (void)list.GetTypeServers(static_cast<nolt::ServerState>(state));
    }
    if (!list.ServerGroups().empty() && !list.ServerGroups()[0]->servers.empty()) {
        list.SetRandomWeightTo0({list.ServerGroups()[0]->servers[0]->id}, 2);
    }
    return 0;
}
