/*
 * Turns an encrypted bundle into an engine bundle in two steps: openStream builds the decoding
 * stream, then load or loadAsync hands it to the engine. The public methods differ in just two
 * choices, the stream type and whether the engine call is asynchronous. A null stream is the
 * failure signal between the steps, and the engine is not called for it.
 */
#include "resources/AssetBundleExtension.h"

#include "foundation/Debuger.h"
#include "resources/BibEncryptFileStream.h"
#include "resources/EncryptFileStream.h"

namespace nolt {

namespace {
// The stream constructors read the key header, so a missing file and a damaged header both end
// here. This work runs on the calling thread, for the async loads too.
template <class S> std::unique_ptr<engine::Stream> openStream(const std::string& path, std::uint64_t offset) {
    try {
        return std::make_unique<S>(path, offset);
    } catch (const std::exception& error) {
        Debuger::Err("failed to open the encrypted bundle " + path, error.what());
        return nullptr;
    }
}

std::shared_ptr<engine::AssetBundle> load(std::unique_ptr<engine::Stream> stream) {
    return stream ? engine::AssetBundle::LoadFromStream(std::move(stream)) : nullptr;
}

// After a failed open the caller still gets a request to wait on, already done with null.
std::shared_ptr<engine::AssetBundleCreateRequest> loadAsync(std::unique_ptr<engine::Stream> stream) {
    return stream ? engine::AssetBundle::LoadFromStreamAsync(std::move(stream))
                  : engine::AssetBundleCreateRequest::Finished(nullptr);
}
} // namespace

std::shared_ptr<engine::AssetBundle> AssetBundleExtension::LoadEncryptStream(const std::string& path,
                                                                             std::uint64_t offset) {
    return load(openStream<EncryptFileStream>(path, offset));
}

std::shared_ptr<engine::AssetBundleCreateRequest> AssetBundleExtension::LoadEncryptStreamAsync(const std::string& path,
                                                                                               std::uint64_t offset) {
    return loadAsync(openStream<EncryptFileStream>(path, offset));
}

std::shared_ptr<engine::AssetBundle> AssetBundleExtension::LoadBibEncryptStream(const std::string& path,
                                                                                std::uint64_t offset) {
    return load(openStream<BibEncryptFileStream>(path, offset));
}

std::shared_ptr<engine::AssetBundleCreateRequest>
AssetBundleExtension::LoadBibEncryptStreamAsync(const std::string& path, std::uint64_t offset) {
    return loadAsync(openStream<BibEncryptFileStream>(path, offset));
}

} // namespace nolt
