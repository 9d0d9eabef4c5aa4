// Build step of the sample package: writes the metadata images of the compiled libraries as
// text assets "Code/<name>" and the game module as the code package "ds_pkg_926_.bytes" in the
// build-in data. Until the build-in container exists, the code package is the module's bytes in
// a file of that name.
//     sample_pack MODULE.so PACKAGE_DIR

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

void writeCodePackage(const std::filesystem::path& module, const std::filesystem::path& package) {
    const auto buildIn = package / "StreamingAssets";
    engine::Directory::Create(buildIn);
    engine::File::WriteAllBytes(buildIn / "ds_pkg_926_.bytes", engine::File::ReadAllBytes(module));
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sample_pack MODULE.so PACKAGE_DIR\n");
        return 2;
    }
    try {
        writeMetadataImages(argv[2]);
        writeCodePackage(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample_pack: %s\n", error.what());
        return 1;
    }
    return 0;
}
