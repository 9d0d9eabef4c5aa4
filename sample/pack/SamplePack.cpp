// Build step of the sample package: writes the metadata images of the compiled libraries as
// text assets "Code/<name>". The code package goes into the build-in container (nolt-pack).
//     sample_pack PACKAGE_DIR

#include "engine/hotcode/MetadataImage.h"
#include "engine/hotcode/RuntimeApi.h"
#include "engine/io/Directory.h"
#include "engine/io/File.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {
void writeMetadataImages(const std::filesystem::path& package) {
    const auto codeFolder = package / "Resources" / "Code";
    engine::Directory::Create(codeFolder);
    for (const auto& name : engine::RuntimeApi::CompiledImageNames()) {
        const std::string metadata = "sample metadata of " + name;
        const auto image = engine::MetadataImage::Write(
            name, {reinterpret_cast<const std::uint8_t*>(metadata.data()), metadata.size()});
        engine::File::WriteAllBytes(codeFolder / (name + ".bytes"), image);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_pack PACKAGE_DIR\n");
        return 2;
    }
    try {
        writeMetadataImages(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample_pack: %s\n", error.what());
        return 1;
    }
    return 0;
}
