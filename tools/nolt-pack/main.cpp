// nolt-pack: packs bundles, encrypted streams, the build-in container and packages, writes the demo
// CDN's documents and reads what the device keeps. Bad or truncated input gets a one-line error
// and exit status 1.

#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "engine/io/Signature.h"
#include "engine/io/Zip.h"
#include "resources/EncryptFileWriter.h"
#include "resources/PackedTables.h"
#include "startup/HotCodeApp.h"
#include "tools/nolt-pack/BackCdnTree.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/CdnServer.h"
#include "tools/nolt-pack/CdnTree.h"
#include "tools/nolt-pack/DemoCdnTree.h"
#include "tools/nolt-pack/ForcedCdnTree.h"
#include "tools/nolt-pack/Manifest.h"
#include "tools/nolt-pack/ObbBuilder.h"
#include "tools/nolt-pack/PackError.h"
#include "tools/nolt-pack/PackInspector.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <signal.h>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = R"(usage:
  nolt-pack bundle MANIFEST OUT         bundle described by a JSON manifest
  nolt-pack container MANIFEST FOLDER   build-in container (and its separate files) described by a JSON manifest
  nolt-pack texts OUT NAME FILE...      bundle NAME of text assets, one per FILE (named without extension)
  nolt-pack package OUT NAME FILE       bundle NAME holding FILE as the one text asset NAME (code and table packages)
  nolt-pack codepkg MANIFEST FOLDER     code-package container "b" described by a JSON manifest
  nolt-pack deps JSON OUT               dependency table from {bundle: [dependency...]}
  nolt-pack languages JSON OUT          language table from {"bundles": [...], "languages": [...]};
                                        without "languages" the form of an updated language file
  nolt-pack zip IN OUT PASSWORD [KEY]   password zip of IN (an updated file or code package); with
                                        the PEM Ed25519 KEY, IN's signature as entry "signature"
  nolt-pack sign IN KEY OUT             IN's Ed25519 signature (64 bytes) with the PEM KEY
  nolt-pack pubkey KEY                  the public key of the PEM KEY as hex (the "codeSignKey" setting)
  nolt-pack obb OUT (KEY VERSION BUNDLE)...  expansion file of bundle files under their table keys and versions
  nolt-pack encrypt IN OUT              IN in the key-prefixed XOR form
  nolt-pack decode IN OUT               the plain payload of an encrypted stream
  nolt-pack inspect FILE                what FILE holds: bundle, container, encrypted stream, expansion file or JSON document
  nolt-pack cdn FOLDER CHANNEL TAG      the demo CDN's server list and notice under FOLDER/config/CHANNEL/TAG/
  nolt-pack forced-cdn FILES FOLDER CHANNEL TAG VERSION  forced files, their list and version keys under FOLDER
  nolt-pack back-cdn FILES FOLDER CHANNEL TAG VERSION    background files, their list and version keys under FOLDER
  nolt-pack demo-cdn FOLDER [--new-version]  the demo's whole CDN tree (once), or its next version
  nolt-pack serve FOLDER [PORT]         serve FOLDER on 127.0.0.1 (default port 18080, 0: a free one) until stopped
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

int codepkg(const Args& args) {
    (void)nolt::pack::Manifest::BuildCodePackage(args[1], args[2]);
    return 0;
}

int deps(const Args& args) {
    engine::File::WriteAllBytes(
        args[2], nolt::PackedTables::WriteDependencyTable(nolt::pack::Manifest::ReadDependencies(args[1])));
    return 0;
}

int languages(const Args& args) {
    const auto manifest = nolt::pack::Manifest::ReadLanguages(args[1]);
    engine::File::WriteAllBytes(args[2],
                                nolt::PackedTables::WriteLanguageTable(manifest.table, manifest.withLanguages));
    return 0;
}

std::string keyText(const std::string& path) {
    return engine::File::ReadAllText(path);
}

int zip(const Args& args) {
    const auto content = engine::File::ReadAllBytes(args[1]);
    std::vector<engine::Zip::EntryData> entries{{std::filesystem::path(args[1]).filename().string(), content}};
    if (args.size() == 5) {
        entries.push_back(
            {nolt::HotCodeApp::kSignatureEntryName, engine::Signature::SignEd25519(keyText(args[4]), content)});
    }
    engine::File::WriteAllBytes(args[2], engine::Zip::Create(entries, args[3]));
    return 0;
}

int sign(const Args& args) {
    engine::File::WriteAllBytes(args[3],
                                engine::Signature::SignEd25519(keyText(args[2]), engine::File::ReadAllBytes(args[1])));
    return 0;
}

int pubkey(const Args& args) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const std::uint8_t byte : engine::Signature::PublicKeyOf(keyText(args[1]))) {
        std::cout << kDigits[byte >> 4] << kDigits[byte & 0x0F];
    }
    std::cout << "\n";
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

int cdn(const Args& args) {
    std::cout << nolt::pack::CdnTree::Write(args[1], args[2], args[3]).string() << "\n";
    return 0;
}

int numberArg(const std::string& what, const std::string& text, int least, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
        throw nolt::pack::PackError(what + " is no number from " + std::to_string(least) + " to " +
                                    std::to_string(most) + ": " + text);
    }
    return value;
}

int versionArg(const std::string& text) {
    return numberArg("the version", text, 1, INT32_MAX);
}

int forcedCdn(const Args& args) {
    const auto listed = nolt::pack::ForcedCdnTree::Write(args[1], args[2], args[3], args[4], versionArg(args[5]));
    std::cout << listed.size() << " forced files\n";
    return 0;
}

int backCdn(const Args& args) {
    const auto listed = nolt::pack::BackCdnTree::Write(args[1], args[2], args[3], args[4], versionArg(args[5]));
    std::cout << listed.size() << " background files\n";
    return 0;
}

int demoCdn(const Args& args) {
    const bool newVersion = args.size() == 3;
    if (newVersion && args[2] != "--new-version") {
        std::cerr << kUsage;
        return 2;
    }
    const int before = nolt::pack::DemoCdnTree::VersionOf(args[1]);
    const int version = nolt::pack::DemoCdnTree::Write(args[1], newVersion);
    std::cout << "CDN tree " << args[1] << " at version " << version << (version == before ? " (kept)" : "") << "\n";
    return 0;
}

// Serves until SIGINT or SIGTERM, which every thread leaves to the waiting main thread.
int serve(const Args& args) {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    const int port = args.size() == 3 ? numberArg("the port", args[2], 0, 65535) : 18080;
    nolt::pack::CdnServer server;
    const std::string url = server.Start(args[1], port);
    std::cout << "serving " << args[1] << " at " << url << std::endl;
    int received = 0;
    sigwait(&stops, &received);
    server.Stop();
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
    if (command == "codepkg" && args.size() == 3) {
        return codepkg(args);
    }
    if (command == "deps" && args.size() == 3) {
        return deps(args);
    }
    if (command == "languages" && args.size() == 3) {
        return languages(args);
    }
    if (command == "zip" && (args.size() == 4 || args.size() == 5)) {
        return zip(args);
    }
    if (command == "sign" && args.size() == 4) {
        return sign(args);
    }
    if (command == "pubkey" && args.size() == 2) {
        return pubkey(args);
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
    if (command == "cdn" && args.size() == 4) {
        return cdn(args);
    }
    if (command == "forced-cdn" && args.size() == 6) {
        return forcedCdn(args);
    }
    if (command == "back-cdn" && args.size() == 6) {
        return backCdn(args);
    }
    if (command == "demo-cdn" && (args.size() == 2 || args.size() == 3)) {
        return demoCdn(args);
    }
    if (command == "serve" && (args.size() == 2 || args.size() == 3)) {
        return serve(args);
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
