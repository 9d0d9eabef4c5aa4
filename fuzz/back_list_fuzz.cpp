// Reads arbitrary bytes as the background file list and compares it: only files of the current
// language or of no language are queued, each inside the background folder, the total is the sum
// of their sizes, and the language query answers only for its folder.
#include "engine/core/World.h"
#include "engine/io/SafeName.h"
#include "fuzz/FuzzDataFolder.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltBackFileList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nolt::fuzz::PrepareDataFolder("nolt-back-list-fuzz");
    return 0;
}

namespace {

// The singletons go with each input: none is left for the static destructors at exit.
void check(const std::uint8_t* data, std::size_t size) {
    nolt::fuzz::UseDataFolder();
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
