#include "startup/NoltVersionConfigChecker.h"

#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "foundation/JSON.h"
#include "foundation/JSONException.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltVersionConfig.h"

#include <memory>

namespace nolt {

namespace {
int intAt(JSONClass& doc, std::string_view key) {
    return doc.ContainsKey(key) ? doc.Get(key)->AsInt() : 0;
}
bool boolAt(JSONClass& doc, std::string_view key) {
    return doc.ContainsKey(key) && doc.Get(key)->AsBool();
}
} // namespace

NoltVersionConfigChecker& NoltVersionConfigChecker::Singleton() {
    return engine::ResetSingleton<NoltVersionConfigChecker>();
}

void NoltVersionConfigChecker::Download() {
    request(getDownloadUrl(), NoltVersionConfig::RequestVersion());
}

void NoltVersionConfigChecker::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    Success = false;
    NoltBaseDownloader::onLoadCmp(path, success, data);
    if (!Loaded || !success || !data) {
        return;
    }
    const std::string text(reinterpret_cast<const char*>(data->data()), data->size());
    Debuger::Log(NoltVersionConfig::Redacted(text));
    Content = text;
    std::shared_ptr<JSONClass> doc;
    try {
        doc = JSON::ParseClass(text);
    } catch (const JSONException& error) {
        Debuger::Err("failed to parse the version configuration", error.what());
        return;
    }
    if (!doc || !doc->ContainsKey("app")) {
        return;
    }
    Success = true;
    AppVersion = intAt(*doc, "app");
    IsForceUpdateApp = boolAt(*doc, "forceApp");
    AppStoreUpdateApp = boolAt(*doc, "appStore");
    ForceResVersion = intAt(*doc, "forceRes");
    ForceForceResVersion = intAt(*doc, "forceForceRes");
    NoticeVersion = intAt(*doc, "notice");
    ServerListVersion = intAt(*doc, "serverList");
    if (mCallback) {
        mCallback();
    }
}

bool NoltVersionConfigChecker::NeedUpdateApp(bool forceUpdate) const {
    return Success && NoltLocalConfig::Singleton().LocalAppVersion < AppVersion && (!forceUpdate || IsForceUpdateApp);
}

bool NoltVersionConfigChecker::NeedUpdateRes(bool forceUpdate) const {
    return Success &&
           NoltLocalConfig::Singleton().LocalForceResVersion < (forceUpdate ? ForceForceResVersion : ForceResVersion);
}

bool NoltVersionConfigChecker::NeedUpdateServerList() const {
    return Success && NoltVersionConfig::Singleton().ServerListVersion < ServerListVersion;
}

bool NoltVersionConfigChecker::NeedUpdateNotice() const {
    return Success && NoltVersionConfig::Singleton().NoticeVersion < NoticeVersion;
}

} // namespace nolt
