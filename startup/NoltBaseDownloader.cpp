/*
 * Walks the mirrors of one document through two virtual methods: Download requests the URL that
 * getOrgUrl hands out, and onLoadCmp either ends the pass or calls Download again. They share
 * urlIdx, which already points past the URL in use. CheckUpdate and ReDownload start a pass at
 * index 0.
 */
#include "startup/NoltBaseDownloader.h"

#include "foundation/Debuger.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltStartupTip.h"
#include "startup/TextFormat.h"

namespace nolt {

void NoltBaseDownloader::CheckUpdate(engine::Action callback, bool useCache) {
    Debuger::Log(std::string("startUp ") + className());
    urlIdx = 0;
    mCallback = std::move(callback);
    loadCache = useCache;
    Download();
}

void NoltBaseDownloader::ReDownload() {
    urlIdx = 0;
    Download();
}

void NoltBaseDownloader::Download() {
    Debuger::Log("please rewrite the download interface", className());
}

void NoltBaseDownloader::onLoadCmp(const std::string&, bool success, const Bytes& data) {
    // getOrgUrl has advanced urlIdx by now: with three URLs it is 3 when the third one fails,
    // which ends the pass. An empty list ends at its first completion.
    Loaded = (success && data) || AllUrlTried();
    if (!Loaded) {
        Download();
    }
}

void NoltBaseDownloader::onLoadUpdate(const std::string&, float progress, std::uint64_t loadedBytes) {
    // The size estimate below divides by the progress, so zero has to be kept out; 512000 bytes at
    // 0.25 give 2000 KB.
    if (progress <= 0 || loadedBytes == 0) {
        return;
    }
    // The tip formats sizes in KB.
    const double totalKb = static_cast<double>(loadedBytes) / progress / 1024;
    NoltStartupTip::Singleton().TipProgress(className(), progress, totalKb, false);
}

std::string NoltBaseDownloader::getDownloadUrl() {
    return TextFormat::Format(getOrgUrl(), NoltChannelManager::Channel(), NoltLocalConfig::Singleton().ConfigTag);
}

std::string NoltBaseDownloader::getOrgUrl() {
    if (urlList.empty()) {
        Debuger::Log("the download address was not found", className());
        urlIdx = 1;
        return {};
    }
    if (urlIdx >= static_cast<int>(urlList.size())) {
        urlIdx = 0;
    }
    return urlList[static_cast<std::size_t>(urlIdx++)];
}

void NoltBaseDownloader::Reset(int version) {
    urlIdx = 0;
    mVersion = version;
    urlList.clear();
}

void NoltBaseDownloader::SetUrlList(const std::vector<std::string>& list) {
    if (!list.empty()) {
        urlList = list;
    }
}

std::string NoltBaseDownloader::textOf(const Bytes& data) {
    return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : std::string();
}

// The callbacks capture this without a token, so the object has to outlive its request.
void NoltBaseDownloader::request(const std::string& url, const std::string& version, bool priority) {
    NoltWWWLoader::Singleton().Download(
        url, [this](const std::string& path, bool ok, const Bytes& bytes) { onLoadCmp(path, ok, bytes); },
        [this](const std::string& path, float progress, std::uint64_t loaded) { onLoadUpdate(path, progress, loaded); },
        version, loadCache, priority);
}

} // namespace nolt
