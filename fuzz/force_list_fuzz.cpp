// Reads arbitrary bytes as the forced file list: whatever is selected must stay inside the forced
// folder, sizes never go negative, and the language query answers for what was read.
#include "engine/core/World.h"
#include "engine/io/SafeName.h"
#include "fuzz/FuzzDataFolder.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceFileList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nolt::fuzz::PrepareDataFolder("nolt-force-list-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    nolt::fuzz::UseDataFolder();
    nolt::NoltPathUtil::SetResLanguage("en");
    auto& force = nolt::NoltForceFileList::Singleton();
    force.Reset(5);
    force.SetUrlList({"http://127.0.0.1:9/list"});
    force.SetDownloadUrl({"http://127.0.0.1:9/files/{0}/"});
    force.onLoadCmp("fuzz", true, std::make_shared<const std::vector<std::uint8_t>>(data, data + size));
    const std::string forced = nolt::NoltPathUtil::abforcepath();
    std::int64_t sizes = 0;
    for (const auto& [key, entry] : force.fileMap) {
        if (engine::SafeName::ProblemOfRelativePath(key) ||
            !nolt::NoltPathUtil::GetForceABPath(key).starts_with(forced)) {
            __builtin_trap();
        }
        sizes += entry.size;
    }
    if (force.totalSize < 0 || sizes != force.totalSize) {
        __builtin_trap();
    }
    if (const auto language = force.GetToDownloadLanguageFileList("en")) {
        for (const auto& entry : *language) {
            if (entry.folder != "en") {
                __builtin_trap();
            }
        }
    }
    // No singleton is left for the static destructors at exit.
    engine::World::Reset();
    return 0;
}
