#include "startup/NoltBaseDownloader.h"

#include "foundation/Debuger.h"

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

void NoltBaseDownloader::Reset(int version) {
    urlIdx = 0;
    mVersion = version;
    urlList.clear();
}

void NoltBaseDownloader::SetUrlList(const std::vector<std::string>& list) {
    if (!list.empty())
        urlList = list;
}

} // namespace nolt
