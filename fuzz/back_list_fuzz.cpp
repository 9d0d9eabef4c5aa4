// Reads arbitrary bytes as the background file list and compares it: only files of the current
// language or of no language are queued, each inside the background folder, the total is the sum
// of their sizes, and the language query answers only for its folder.
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/io/SafeName.h"
#include "foundation/Debuger.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltBackFileList.h"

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
        (std::filesystem::temp_directory_path() / ("nolt-back-list-fuzz-" + std::to_string(::getpid()))).string();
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

namespace {

// The singletons go with each input: none is left for the static destructors at exit.
void check(const std::uint8_t* data, std::size_t size) {
    configure();
    nolt::NoltPathUtil::SetResLanguage("en");
    auto& back = nolt::NoltBackFileList::Singleton();
    back.Reset(5);
    back.SetUrlList({"http://127.0.0.1:9/list"});
    back.SetDownloadUrl({"http://127.0.0.1:9/files/{0}/"});
    back.onLoadCmp("fuzz", true, std::make_shared<const std::vector<std::uint8_t>>(data, data + size));
    back.BeginBackDownload();
    if (!back.IsFileListLoaded()) {
        return;
    }
    std::int64_t sizes = 0;
    for (const auto& entry : back.fileList) {
        const std::string key = entry.folder.empty() ? entry.resName : entry.folder + "/" + entry.resName;
        if ((!entry.folder.empty() && entry.folder != "en") || engine::SafeName::ProblemOfRelativePath(key) ||
            entry.size < 0) {
            __builtin_trap();
        }
        sizes += entry.size;
    }
    if (back.totalSize() != sizes) {
        __builtin_trap();
    }
    if (const auto language = back.GetToDownloadLanguageFileList("en")) {
        for (const auto& entry : *language) {
            if (entry.folder != "en") {
                __builtin_trap();
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    check(data, size);
    engine::World::Reset();
    return 0;
}
