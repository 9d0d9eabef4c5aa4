// Reads arbitrary bytes as the version configuration, and as the text of its log line: a
// document without "app" or unreadable is refused without a callback, one that reads calls
// back once with at least one loading picture, and its file mirrors end in the version folder.
#include "engine/core/World.h"
#include "fuzz/FuzzDataFolder.h"
#include "startup/NoltVersionConfig.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nolt::fuzz::PrepareDataFolder("nolt-version-config-fuzz");
    return 0;
}

namespace {

void check(const std::uint8_t* data, std::size_t size) {
    nolt::fuzz::UseDataFolder();
    auto& config = nolt::NoltVersionConfig::Singleton();
    int callbacks = 0;
    config.Reset(0);
    config.mCallback = [&callbacks] { ++callbacks; };
    config.onLoadCmp("fuzz", true, std::make_shared<const std::vector<std::uint8_t>>(data, data + size));
    config.mCallback = {};
    if (callbacks > 1 || (callbacks == 1 && config.LoadingBgNum < 1)) {
        __builtin_trap();
    }
    for (const auto* list : {&config.ForceDownloadUrlList, &config.BackDownloadUrlList}) {
        for (const auto& url : *list) {
            if (callbacks == 1 && !url.ends_with("{0}/")) {
                __builtin_trap();
            }
        }
    }
    (void)nolt::NoltVersionConfig::Redacted({reinterpret_cast<const char*>(data), size});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    check(data, size);
    // No singleton is left for the static destructors at exit.
    engine::World::Reset();
    return 0;
}
