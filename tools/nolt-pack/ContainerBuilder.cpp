/*
 * Builds the container in memory and writes it in one go: Write encodes the added bundles in
 * order, records an entry for each, and only then builds the head, since the head holds the
 * finished list of entries. In one-file mode the packed bundles are appended after the head;
 * otherwise they go to their own files and the container is the head alone. Failures of file
 * access and unsafe names leave Write as PackError.
 */
#include "tools/nolt-pack/ContainerBuilder.h"

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "engine/io/Md5.h"
#include "engine/io/SafeName.h"
#include "engine/io/UnsafeNameError.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltBibConf.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/PackError.h"

#include <limits>

namespace nolt::pack {

ContainerBuilder::ContainerBuilder(Options options) : settings(std::move(options)) {
    if (settings.fileName.empty()) {
        settings.fileName = NoltBibConf::ResName();
    }
    // A key is drawn once here, not in Write, so repeated writes by one builder record the same
    // key.
    if (settings.encrypt && settings.key.empty()) {
        settings.key = EncryptFileWriter::NewKey();
    }
}

void ContainerBuilder::Add(std::string name, std::vector<std::uint8_t> bundle, std::string newName) {
    // The default must be taken before name is moved from below.
    if (newName.empty()) {
        newName = name;
    }
    items.push_back({std::move(name), std::move(bundle), std::move(newName)});
}

std::vector<std::uint8_t> ContainerBuilder::ConfigurationHead(const std::string& fileName,
                                                              const BibContainerConfig& config) {
    const std::string stem = std::filesystem::path(fileName).stem().string();
    auto head = BundleBuilder(stem).AddBytes(stem, config.Write()).Build();
    // The check comes before the resize, which would silently cut a longer bundle short; a bundle
    // of exactly the reserved length still fits.
    if (head.size() > static_cast<std::size_t>(NoltBibConf::ResConfLength)) {
        throw PackError("the container configuration takes " + std::to_string(head.size()) + " bytes, more than the " +
                        std::to_string(NoltBibConf::ResConfLength) + " reserved for it");
    }
    head.resize(static_cast<std::size_t>(NoltBibConf::ResConfLength), 0);
    return head;
}

BibContainerConfig ContainerBuilder::Write(const std::filesystem::path& folder) const {
    BibContainerConfig config;
    config.oneFile = settings.oneFile;
    config.encrypt = settings.encrypt;
    config.key = settings.key;
    config.codePackage = settings.codePackage;
    try {
        // The container name must be a single path segment, while a bundle's new name may hold
        // subfolders, which is why its parent folder is created below.
        engine::SafeName::CheckSegment(settings.fileName);
        engine::Directory::Create(folder);
        std::vector<std::uint8_t> packed;
        for (const auto& item : items) {
            const auto stored = settings.encrypt ? EncryptFileWriter::Encode(item.bundle) : item.bundle;
            BibContainerConfig::Entry entry{item.name, item.newName, engine::Md5::Hex(item.bundle), 0};
            if (settings.oneFile) {
                if (packed.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
                    throw PackError("the container grows past the 2 GiB its offsets can address");
                }
                // Offsets count stored bytes from the end of the reserved head, not from the start
                // of the file: bundles stored as 100 and 50 bytes get offsets 0 and 100.
                entry.offset = static_cast<std::int32_t>(packed.size());
                packed.insert(packed.end(), stored.begin(), stored.end());
            } else {
                const auto path = folder / std::string(engine::SafeName::CheckRelativePath(item.newName));
                engine::Directory::Create(path.parent_path());
                engine::File::WriteAllBytes(path, stored);
            }
            config.entries.push_back(std::move(entry));
        }
        auto file = ConfigurationHead(settings.fileName, config);
        file.insert(file.end(), packed.begin(), packed.end());
        engine::File::WriteAllBytes(folder / settings.fileName, file);
    } catch (const engine::IoError& error) {
        throw PackError(error.what());
    } catch (const engine::UnsafeNameError& error) {
        throw PackError(error.what());
    }
    return config;
}

} // namespace nolt::pack
