// nolt-pack: packs bundles, encrypted streams, the build-in container and packages, and reads
// what the device keeps. Bad or truncated input gets a one-line error and exit status 1.

#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "resources/EncryptFileWriter.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/Manifest.h"
#include "tools/nolt-pack/ObbBuilder.h"
#include "tools/nolt-pack/PackError.h"
#include "tools/nolt-pack/PackInspector.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = R"(usage:
  nolt-pack bundle MANIFEST OUT         bundle described by a JSON manifest
  nolt-pack container MANIFEST FOLDER   build-in container (and its separate files) described by a JSON manifest
  nolt-pack texts OUT NAME FILE...      bundle NAME of text assets, one per FILE (named without extension)
  nolt-pack package OUT NAME FILE       bundle NAME holding FILE as the one text asset NAME (code and table packages)
  nolt-pack obb OUT (KEY VERSION BUNDLE)...  expansion file of bundle files under their table keys and versions
  nolt-pack encrypt IN OUT              IN in the key-prefixed XOR form
  nolt-pack decode IN OUT               the plain payload of an encrypted stream
  nolt-pack inspect FILE                what FILE holds: bundle, container, encrypted stream, expansion file or JSON document
)";

using Args = std::vector<std::string>;

int bundle(const Args& args) {
    engine::File::WriteAllBytes(args[2], nolt::pack::Manifest::BuildBundle(args[1]));
    return 0;
}

int container(const Args& args) {
    (void)nolt::pack::Manifest::BuildContainer(args[1], args[2]);
    return 0;
}

int texts(const Args& args) {
    std::vector<std::filesystem::path> files(args.begin() + 3, args.end());
    engine::File::WriteAllBytes(args[1], nolt::pack::BundleBuilder(args[2]).AddTextFiles(files).Build());
    return 0;
}

int package(const Args& args) {
    engine::File::WriteAllBytes(
        args[1], nolt::pack::BundleBuilder(args[2]).AddBytes(args[2], engine::File::ReadAllBytes(args[3])).Build());
    return 0;
}

int obb(const Args& args) {
    nolt::pack::ObbBuilder builder;
    for (std::size_t i = 2; i + 2 < args.size(); i += 3) {
        std::int32_t version = -1;
        const std::string& text = args[i + 1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
        if (error != std::errc{} || end != text.data() + text.size()) {
            throw nolt::pack::PackError("expansion file: the version of " + args[i] + " is no number: " + text);
        }
        builder.Add(args[i], version, engine::File::ReadAllBytes(args[i + 2]));
    }
    engine::File::WriteAllBytes(args[1], builder.Build());
    return 0;
}

int encrypt(const Args& args) {
    nolt::EncryptFileWriter::Write(args[2], engine::File::ReadAllBytes(args[1]));
    return 0;
}

int decode(const Args& args) {
    engine::File::WriteAllBytes(args[2], nolt::pack::PackInspector::Decode(engine::File::ReadAllBytes(args[1])));
    return 0;
}

int inspect(const Args& args) {
    std::cout << nolt::pack::PackInspector::Inspect(engine::File::ReadAllBytes(args[1]));
    return 0;
}

int run(const Args& args) {
    const std::string command = args.empty() ? "" : args[0];
    if (command == "bundle" && args.size() == 3) {
        return bundle(args);
    }
    if (command == "container" && args.size() == 3) {
        return container(args);
    }
    if (command == "texts" && args.size() >= 4) {
        return texts(args);
    }
    if (command == "package" && args.size() == 4) {
        return package(args);
    }
    if (command == "obb" && args.size() >= 2 && (args.size() - 2) % 3 == 0) {
        return obb(args);
    }
    if (command == "encrypt" && args.size() == 3) {
        return encrypt(args);
    }
    if (command == "decode" && args.size() == 3) {
        return decode(args);
    }
    if (command == "inspect" && args.size() == 2) {
        return inspect(args);
    }
    std::cerr << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(Args(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::string line = error.what();
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::cerr << "nolt-pack: " << line << "\n";
        return 1;
    }
}
