// Reads arbitrary bytes as a file of the key-prefixed stream form that build-in and updated
// bundles are kept in, at its start and, for the shared container, at the offset the first byte
// names: a cut-off header must end in EncryptStreamError, both readers must give the same plain
// bytes, which the writer must turn back into the stored form, and the bundle they hold loads or
// is refused without a crash.
#include "engine/app/Debug.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "fuzz/FuzzDataFolder.h"
#include "resources/BibEncryptFileStream.h"
#include "resources/EncryptFileStream.h"
#include "resources/EncryptFileWriter.h"
#include "resources/EncryptStreamError.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    nolt::fuzz::PrepareDataFolder("nolt-container-file-fuzz");
    engine::Debug::SetEcho(false);
    std::filesystem::create_directories(nolt::fuzz::dataFolder());
    return 0;
}

namespace {

template <class S> std::vector<std::uint8_t> readAll(S& stream) {
    std::vector<std::uint8_t> plain;
    std::vector<std::uint8_t> chunk(4096);
    while (const std::size_t n = stream.Read(chunk, 0, chunk.size())) {
        plain.insert(plain.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return plain;
}

void checkAt(const std::string& path, std::span<const std::uint8_t> file, std::size_t offset) {
    std::unique_ptr<nolt::EncryptFileStream> stream;
    try {
        stream = std::make_unique<nolt::EncryptFileStream>(path, offset);
    } catch (const nolt::EncryptStreamError&) {
        try {
            (void)nolt::BibEncryptFileStream(path, offset);
        } catch (const nolt::EncryptStreamError&) {
            return;
        }
        __builtin_trap();
    }
    const auto plain = readAll(*stream);
    nolt::BibEncryptFileStream shared(path, offset);
    const auto key = stream->key();
    const auto stored = nolt::EncryptFileWriter::Encode(plain, key);
    if (static_cast<std::int64_t>(plain.size()) != stream->Length() || readAll(shared) != plain ||
        !std::equal(stored.begin(), stored.end(), file.begin() + static_cast<std::ptrdiff_t>(offset), file.end())) {
        __builtin_trap();
    }
    stream->SetPosition(0);
    if (auto bundle = engine::AssetBundle::LoadFromStream(std::move(stream))) {
        (void)bundle->LoadAllAssets();
        bundle->Unload(true);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World::Reset();
    const std::string path = nolt::fuzz::dataFolder() + "/container.bin";
    engine::File::WriteAllBytesDeferred(path, {data, size});
    checkAt(path, {data, size}, 0);
    if (size > 0) {
        checkAt(path, {data, size}, data[0] % 16);
    }
    engine::World::Reset();
    return 0;
}
