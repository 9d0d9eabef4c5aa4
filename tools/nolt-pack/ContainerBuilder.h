#pragma once
// Writes the packed build-in container: a configuration bundle padded to the reserved head
// (NoltBibConf::ResConfLength) holding one text asset named like the container file without
// its extension, then, in one-file mode, every bundle back to back (in the key-prefixed XOR
// format when encrypted) at the offsets the configuration records; in separate-file mode each
// bundle goes to a file of its new name beside the container. MD5s are of the plain bundles.
// Files are written whole; errors throw PackError.

#include "resources/BibContainerConfig.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nolt::pack {

class ContainerBuilder {
public:
    struct Options {
        std::string fileName;
        bool oneFile = true;
        bool encrypt = true;
        bool codePackage = false;
        // The configuration's key; drawn at random when empty and the container is encrypted.
        std::vector<std::uint8_t> key;
    };

    explicit ContainerBuilder(Options options);

    // name is the list key ("_res_data.9", "cb_pkg_926_.bytes"); the new file name of
    // separate-file mode defaults to it.
    void Add(std::string name, std::vector<std::uint8_t> bundle, std::string newName = {});

    // Writes into folder (created when missing) and answers the configuration written.
    BibContainerConfig Write(const std::filesystem::path& folder) const;

    // The configuration bundle alone, padded to the reserved head.
    [[nodiscard]] static std::vector<std::uint8_t> ConfigurationHead(const std::string& fileName,
                                                                     const BibContainerConfig& config);

private:
    struct Item {
        std::string name;
        std::vector<std::uint8_t> bundle;
        std::string newName;
    };

    Options settings;
    std::vector<Item> items;
};

} // namespace nolt::pack
