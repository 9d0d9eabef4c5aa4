// Script and table packages and the updated files of the forced update read from arbitrary
// bytes: the bytes as a package bundle whose text assets are taken as the script and table
// readers take them, and as a password zip whose first entry and signature entry are read.
// Bad data must end in a null bundle or a thrown error, never a crash.

#include "engine/app/Debug.h"
#include "engine/assets/AssetBundle.h"
#include "engine/io/Zip.h"
#include "engine/io/ZipError.h"
#include "startup/PackageTexts.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Debug::SetEcho(false), true);
    (void)quiet;
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (auto package = engine::AssetBundle::LoadFromMemory(bytes)) {
        nolt::PackageTexts::Table table;
        nolt::PackageTexts::TakeAll(*package, table);
    }
    try {
        (void)engine::Zip::ReadFirstEntry(bytes, "1977", std::size_t{1} << 20);
        (void)engine::Zip::ReadEntry(bytes, "signature", "1977", 64);
    } catch (const engine::ZipError&) {
    }
    return 0;
}
