/*
 * Keeps the latest notice text: a request goes out through the base downloader and its result
 * returns to onLoadCmp, which stores it and then tells the callback and the event listeners.
 */
#include "startup/NoltNotice.h"

#include "engine/core/ResetSingleton.h"
#include "foundation/BaseEventID.h"
#include "foundation/Debuger.h"
#include "foundation/GED.h"

namespace nolt {

NoltNotice& NoltNotice::Singleton() {
    return engine::ResetSingleton<NoltNotice>();
}

void NoltNotice::Download() {
    request(getDownloadUrl(), std::to_string(mVersion));
}

void NoltNotice::ReDownload(const std::string& targetUrl, const std::string& version, bool clearOld) {
    if (clearOld) {
        content.reset();
    }
    request(targetUrl, version, true);
}

void NoltNotice::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    NoltBaseDownloader::onLoadCmp(path, success, data);
    // While Loaded is false nobody is told and the text stays as it is.
    if (!Loaded) {
        return;
    }
    if (success && data) {
        content = textOf(data);
    } else {
        Debuger::Err("notice the download failed");
    }
    if (mCallback) {
        mCallback();
    }
    GED::ED().dispatchEvent(BaseEventID::NoticeLoaded);
}

} // namespace nolt
