#pragma once
// A data folder of the fuzz process's own under the temporary folder, removed at exit, which
// list readers may write into; and the quiet logger every list target wants.

#include "engine/app/Application.h"
#include "foundation/Debuger.h"
#include "resources/NoltPathUtil.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace nolt::fuzz {

inline std::string& dataFolder() {
    static std::string path;
    return path;
}

// Call once from LLVMFuzzerInitialize; the folder is named after the target and the process.
inline void PrepareDataFolder(const std::string& target) {
    // Error lines go to the console queue only, not to the terminal for every input.
    Debuger::able = false;
    dataFolder() = (std::filesystem::temp_directory_path() / (target + "-" + std::to_string(::getpid()))).string();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder(), ignored);
    });
}

// Points the application and the storage paths at the folder; call in each fresh world.
inline void UseDataFolder() {
    engine::ApplicationSettings settings;
    settings.dataPath = dataFolder();
    settings.persistentDataPath = dataFolder();
    engine::Application::Configure(settings);
    NoltPathUtil::InitPath();
}

} // namespace nolt::fuzz
