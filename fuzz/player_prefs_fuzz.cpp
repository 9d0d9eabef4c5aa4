// Reads arbitrary bytes as the stored settings file: reading never fails, what was read saves to
// a file that reads and saves to the same bytes again, and the writable folders named from the
// stored settings stay single safe segments.
#include "engine/app/Debug.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "engine/io/SafeName.h"
#include "fuzz/FuzzDataFolder.h"
#include "resources/NoltBibConf.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nolt::fuzz::PrepareDataFolder("nolt-player-prefs-fuzz");
    engine::Debug::SetEcho(false);
    return 0;
}

namespace {

std::string savedText() {
    if (!engine::PlayerPrefs::Save()) {
        __builtin_trap();
    }
    return engine::File::ReadAllText(engine::PlayerPrefs::FilePath());
}

void check(const std::uint8_t* data, std::size_t size) {
    // In place before the paths are set up: setting them up reads the stored folder names.
    std::filesystem::create_directories(nolt::fuzz::dataFolder());
    std::ofstream(nolt::fuzz::dataFolder() + "/" + engine::PlayerPrefs::kFileName, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    nolt::fuzz::UseDataFolder();
    for (const std::string& folder :
         {nolt::NoltBibConf::DirConfig(), nolt::NoltBibConf::DirForceAB(), nolt::NoltBibConf::DirBackAB(),
          nolt::NoltBibConf::DirWWWCache(), nolt::NoltBibConf::DirLog()}) {
        if (engine::SafeName::ProblemOfSegment(folder)) {
            __builtin_trap();
        }
    }
    const std::string first = savedText();
    engine::World::Reset();
    nolt::fuzz::UseDataFolder();
    if (savedText() != first) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    check(data, size);
    engine::World::Reset();
    return 0;
}
