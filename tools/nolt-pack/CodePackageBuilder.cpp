/*
 * Collects a code module, tables and bundles, then writes them as a code-package container. The
 * container begins with a head, a small bundle holding the configuration and, if the module is
 * signed, its signature. With oneFile set the bundles follow the head in the same file; otherwise
 * each gets a file of its own. Adding only fills the lists, and Write works on a copy of the
 * configuration, so the builder is unchanged by it.
 */
#include "tools/nolt-pack/CodePackageBuilder.h"

#include "engine/io/Directory.h"
#include "engine/io/File.h"
#include "engine/io/IoError.h"
#include "engine/io/SafeName.h"
#include "engine/io/Signature.h"
#include "engine/io/SignatureError.h"
#include "engine/io/UnsafeNameError.h"
#include "resources/EncryptFileWriter.h"
#include "resources/NoltAbcManager.h"
#include "tools/nolt-pack/BundleBuilder.h"
#include "tools/nolt-pack/PackError.h"

#include <limits>

namespace nolt::pack {

CodePackageBuilder::CodePackageBuilder(Options options) : settings(std::move(options)) {
    // A key is made only when encryption is on and the caller gave none.
    if (settings.encrypt && settings.key.empty()) {
        settings.key = EncryptFileWriter::NewKey();
    }
    layout.key = settings.key;
}

void CodePackageBuilder::SetModule(std::vector<std::uint8_t> module) {
    layout.dll = std::move(module);
}

void CodePackageBuilder::AddDependencies(std::string bundleName, std::vector<std::string> dependencies) {
    layout.dependencies.emplace_back(std::move(bundleName), std::move(dependencies));
}

void CodePackageBuilder::AddBean(std::string name, std::vector<std::uint8_t> data) {
    layout.beans.push_back({std::move(name), std::move(data)});
}

void CodePackageBuilder::AddBundle(std::string name, std::vector<std::uint8_t> bundle, std::string newName) {
    if (newName.empty()) {
        // This has to come before the name is moved from below.
        newName = name;
    }
    // Encoding happens on adding, so the sizes that Write sums into offsets are those of the
    // stored form.
    auto stored = settings.encrypt ? EncryptFileWriter::Encode(bundle) : std::move(bundle);
    items.push_back({std::move(name), std::move(stored), std::move(newName)});
}

std::vector<std::uint8_t> CodePackageBuilder::head(const AbcContainerConfig& config) const {
    BundleBuilder bundle(NoltAbcManager::kAssetName);
    bundle.AddBytes(NoltAbcManager::kAssetName, config.Write(settings.encrypt));
    // The signature covers the module's own bytes, whether or not the configuration is encrypted.
    // Without a signing key or a module the head has no signature asset.
    if (!settings.signingKeyPem.empty() && !config.dll.empty()) {
        bundle.AddBytes(NoltAbcManager::kSignatureAssetName,
                        engine::Signature::SignEd25519(settings.signingKeyPem, config.dll));
    }
    return bundle.Build();
}

AbcContainerConfig CodePackageBuilder::Write(const std::filesystem::path& folder) const {
    AbcContainerConfig config = layout;
    try {
        engine::Directory::Create(folder);
        for (const auto& item : items) {
            // All entries must be in the configuration before the head is measured, because their
            // names add to its size; the offset 0 only holds the place.
            config.bundles.push_back({item.name, item.newName, 0});
        }
        // The offsets count from the file's start, after the head; the head's size does not
        // depend on their values.
        std::size_t offset = head(config).size();
        // With a head of 1000 bytes and bundles of 300 and 200, the offsets are 1000 and 1300.
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& item = items[i];
            if (!settings.oneFile) {
                // The new name may contain folders, so it is checked as a relative path and its
                // parent is created.
                const auto path = folder / std::string(engine::SafeName::CheckRelativePath(item.newName));
                engine::Directory::Create(path.parent_path());
                engine::File::WriteAllBytes(path, item.stored);
                continue;
            }
            // Offsets are stored as signed 32-bit numbers. The limit applies to where a bundle
            // starts, not to where it ends.
            if (offset > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
                throw PackError("the code-package container grows past the 2 GiB its offsets can address");
            }
            config.bundles[i].offset = static_cast<std::int32_t>(offset);
            offset += item.stored.size();
        }
        // The head is built again, now with the real offsets and at the same size as before.
        auto file = head(config);
        for (std::size_t i = 0; settings.oneFile && i < items.size(); ++i) {
            file.insert(file.end(), items[i].stored.begin(), items[i].stored.end());
        }
        engine::File::WriteAllBytes(folder / NoltAbcManager::kAssetName, file);
    } catch (const engine::IoError& error) {
        // Callers need to handle only PackError, whether writing, a name or the signing key
        // failed.
        throw PackError(error.what());
    } catch (const engine::UnsafeNameError& error) {
        throw PackError(error.what());
    } catch (const engine::SignatureError& error) {
        throw PackError(error.what());
    }
    return config;
}

} // namespace nolt::pack
