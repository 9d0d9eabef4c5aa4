// Reads arbitrary bytes as the forced list and, after the first NUL byte, the background list,
// then sizes the download of one more language: never negative, the background files only add,
// and a language with no files in either list needs nothing.
#include "engine/core/World.h"
#include "fuzz/FuzzDataFolder.h"
#include "resources/NoltPathUtil.h"
#include "startup/NoltBackFileList.h"
#include "startup/NoltForceFileList.h"
#include "startup/NoltLanguageFileList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nolt::fuzz::PrepareDataFolder("nolt-language-list-fuzz");
    return 0;
}

namespace {

std::shared_ptr<const std::vector<std::uint8_t>> bytes(const std::uint8_t* begin, const std::uint8_t* end) {
    return std::make_shared<const std::vector<std::uint8_t>>(begin, end);
}

void check(const std::uint8_t* data, std::size_t size) {
    nolt::fuzz::UseDataFolder();
    nolt::NoltPathUtil::SetResLanguage("zh");
    const std::uint8_t* split = std::find(data, data + size, std::uint8_t{0});
    auto& force = nolt::NoltForceFileList::Singleton();
    force.Reset(5);
    force.onLoadCmp("fuzz", true, bytes(data, split));
    auto& back = nolt::NoltBackFileList::Singleton();
    back.Reset(5);
    back.onLoadCmp("fuzz", true, bytes(split == data + size ? split : split + 1, data + size));
    auto& languages = nolt::NoltLanguageFileList::Singleton();
    for (const char* language : {"en", "fr", "../en"}) {
        const std::int64_t forced = languages.ServerLanguageResSize(language, false);
        const std::int64_t all = languages.ServerLanguageResSize(language, true);
        if (forced < 0 || all < forced) {
            __builtin_trap();
        }
    }
    if (languages.ServerLanguageResSize("no-such-language", true) != 0) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    check(data, size);
    // No singleton is left for the static destructors at exit.
    engine::World::Reset();
    return 0;
}
