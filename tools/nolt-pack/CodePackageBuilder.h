#pragma once
// Writes the code-package container "b": the bundle "b" holding the text asset "b" (the layout
// of resources/AbcContainerConfig.h) and, when a signing key is given, the module's Ed25519
// signature as the text asset "b.sig"; in one-file mode the container's bundles follow it back
// to back at the absolute offsets the layout records (in the key-prefixed XOR format when
// encrypted), in separate-file mode each goes to a file of its new name beside "b". The
// encrypt and one-file flags must match the build-in container's. Files are written whole;
// errors throw PackError.

#include "resources/AbcContainerConfig.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nolt::pack {

class CodePackageBuilder {
public:
    struct Options {
        bool oneFile = true;
        bool encrypt = true;
        // The layout's XOR key; drawn at random when empty and the container is encrypted.
        std::vector<std::uint8_t> key;
        // PEM text of the Ed25519 key that signs the module; empty: unsigned.
        std::string signingKeyPem;
    };

    explicit CodePackageBuilder(Options options);

    void SetModule(std::vector<std::uint8_t> module);
    void AddDependencies(std::string bundleName, std::vector<std::string> dependencies);
    void AddBean(std::string name, std::vector<std::uint8_t> data);
    // name is the list key; the new file name of separate-file mode defaults to it.
    void AddBundle(std::string name, std::vector<std::uint8_t> bundle, std::string newName = {});

    // Writes "b" (and the separate bundle files) into folder and answers the layout written.
    AbcContainerConfig Write(const std::filesystem::path& folder) const;

private:
    struct Item {
        std::string name;
        std::vector<std::uint8_t> stored;
        std::string newName;
    };

    [[nodiscard]] std::vector<std::uint8_t> head(const AbcContainerConfig& config) const;

    Options settings;
    AbcContainerConfig layout;
    std::vector<Item> items;
};

} // namespace nolt::pack
