// Reads arbitrary bytes as the forced file list: whatever is selected must stay inside the forced
// folder, sizes never go negative, and the language query answers for what was read.
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltForceFileList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& folder() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("nolt-force-list-fuzz-" + std::to_string(::getpid()))).string();
    return path;
}

void configure() {
    engine::ApplicationSettings settings;
    settings.dataPath = folder();
    settings.persistentDataPath = folder();
    engine::Application::Configure(settings);
    nolt::NoltPathUtil::InitPath();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Error lines go to the console queue only, not to the terminal for every input.
    nolt::Debuger::able = false;
    // Made before the handler is registered, so it is still there when the handler runs.
    (void)folder();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    configure();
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
    return 0;
}
