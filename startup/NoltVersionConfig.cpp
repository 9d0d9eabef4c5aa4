#include "startup/NoltVersionConfig.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "foundation/JSON.h"
#include "foundation/JSONArray.h"
#include "foundation/JSONException.h"
#include "foundation/NoltAndroidBrigde.h"
#include "resources/NoltPathUtil.h"
#include "resources/NoltResDepManager.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltEventMarker.h"
#include "startup/NoltLocalConfig.h"
#include "startup/NoltStartupTip.h"
#include "startup/TextFormat.h"

#include <memory>

namespace nolt {

namespace {
constexpr const char* kByteCodeKey = "byteCode";
constexpr const char* kRedactedValue = "******";

struct State {
    bool underMark = false;
    std::int64_t lastRequestTicks = 0;
};

bool& underMark() {
    return engine::ResetState<State>().underMark;
}

std::int64_t& lastRequestTicks() {
    return engine::ResetState<State>().lastRequestTicks;
}

// Reads that never add the key to the document: a missing key counts as 0, false or "".
int intAt(JSONClass& doc, std::string_view key) {
    return doc.ContainsKey(key) ? doc.Get(key)->AsInt() : 0;
}
bool boolAt(JSONClass& doc, std::string_view key) {
    return doc.ContainsKey(key) && doc.Get(key)->AsBool();
}
std::string textAt(JSONClass& doc, std::string_view key) {
    return doc.ContainsKey(key) ? doc.Get(key)->Value() : std::string();
}

std::shared_ptr<JSONClass> parseObject(std::string_view text) {
    try {
        return JSON::ParseClass(text);
    } catch (const JSONException&) {
        return nullptr;
    }
}

void maskByteCode(JSONNode& node) {
    if (auto object = node.AsObject()) {
        for (auto& [key, value] : object->GetEnumerator()) {
            if (key == kByteCodeKey) {
                object->Set(key, JSONNodePtr(kRedactedValue));
            } else if (value) {
                maskByteCode(*value);
            }
        }
        return;
    }
    if (auto array = node.AsArray()) {
        for (const auto& item : array->Childs()) {
            if (item) {
                maskByteCode(*item);
            }
        }
    }
}

// A suffix of an absent key gives no URL at all, rather than the channel's bare base URLs.
void makeUrlList(JSONClass& doc, std::string_view key, std::vector<std::string>& list) {
    const std::string suffix = textAt(doc, key);
    if (suffix.empty()) {
        list.clear();
        return;
    }
    NoltLocalConfig::Singleton().MakeUrlList(suffix, list);
}

// The one pattern of an absent key is no pattern.
void singleUrl(JSONClass& doc, std::string_view key, std::vector<std::string>& list) {
    list.clear();
    if (const std::string url = textAt(doc, key); !url.empty()) {
        list.push_back(url);
    }
}

// A failed call is logged by the bridge (the logger takes it as an error line) and answers "".
std::string sdkChannel() {
    const std::string channel = NoltAndroidBrigde::Singleton().CallMethod<std::string>("GetSDKChannel");
    Debuger::Wrn("sdkChannel=" + channel);
    return channel;
}
} // namespace

NoltVersionConfig& NoltVersionConfig::Singleton() {
    return engine::ResetSingleton<NoltVersionConfig>();
}

bool NoltVersionConfig::IsUnderMark() {
    return underMark();
}

void NoltVersionConfig::SetIsUnderMark() {
    underMark() = true;
    NoltResDepManager::Singleton().SetUnderMark(true);
}

std::string NoltVersionConfig::Redacted(std::string_view documentText) {
    const auto root = parseObject(documentText);
    if (!root) {
        return documentText.find(kByteCodeKey) == std::string_view::npos
                   ? std::string(documentText)
                   : "(unreadable document of " + std::to_string(documentText.size()) + " bytes withheld)";
    }
    maskByteCode(*root);
    return root->ToString();
}

std::string NoltVersionConfig::RequestVersion() {
    auto& last = lastRequestTicks();
    last = std::max(engine::Engine::Instance().clock().LocalNow().Ticks(), last + 1);
    return std::to_string(last);
}

void NoltVersionConfig::Download() {
    const std::string url = getDownloadUrl();
    NoltStartupTip::Singleton().TipProgress(className(), 0, 0, true);
    request(url, RequestVersion());
}

void NoltVersionConfig::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    NoltBaseDownloader::onLoadCmp(path, success, data);
    if (!Loaded) {
        return;
    }
    if (!success || !data) {
        failedPass();
        return;
    }
    const auto root = parseObject(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
    if (!root) {
        refuse();
        return;
    }
    if (followRedirect(root)) {
        return;
    }
    const auto doc = documentOf(root);
    if (!doc->ContainsKey("app")) {
        refuse();
        return;
    }
    read(*doc);
    if (mCallback) {
        mCallback();
    }
}

bool NoltVersionConfig::followRedirect(const std::shared_ptr<JSONClass>& root) {
    const std::string key = "config_" + NoltLocalConfig::Singleton().GetSetting("buildId");
    if (!root->ContainsKey(key)) {
        return false;
    }
    const auto member = root->Get(key);
    const std::string url = member->IsString() ? member->Value() : std::string();
    if (!url.starts_with("http")) {
        return false;
    }
    if (redirected) {
        Debuger::Err("versionConfig repath refused, it was followed once:", url);
        return false;
    }
    redirected = true;
    Reset(0);
    SetUrlList({url});
    Download();
    Debuger::Wrn("versionConfig repath:" + url);
    return true;
}

std::shared_ptr<JSONClass> NoltVersionConfig::documentOf(const std::shared_ptr<JSONClass>& root) const {
    const std::string key = "config_" + NoltLocalConfig::Singleton().GetSetting("buildId");
    if (!root->ContainsKey(key)) {
        return root;
    }
    auto perBuild = root->Get(key)->AsObject();
    if (!perBuild) {
        // A redirect refused above, or a member that is neither a URL nor a document.
        Debuger::Err("versionConfig per-build entry unused:", key);
        return root;
    }
    Debuger::Log(Redacted(perBuild->ToString()));
    return perBuild;
}

void NoltVersionConfig::read(JSONClass& doc) {
    AppVersion = intAt(doc, "app");
    IsForceUpdateApp = boolAt(doc, "forceApp");
    AppStoreUpdateApp = boolAt(doc, "appStore");
    AppStoreConfig = textAt(doc, "appStore");
    BackDownloadType = textAt(doc, "backDownloadType");
    BattleVersion = intAt(doc, "battleRes");
    IsDebug = boolAt(doc, "debug");
    const int bgNum = intAt(doc, "bgNum");
    LoadingBgNum = bgNum < 2 ? 1 : bgNum;
    ServerListVersion = intAt(doc, "serverList");
    ForceResVersion = intAt(doc, "forceRes");
    ForceCheckForceVersion = intAt(doc, "forceCheckForce");
    BackResVersion = intAt(doc, "backRes");
    const std::string backResOfBuild = "backRes" + NoltLocalConfig::Singleton().GetSetting("buildId");
    if (doc.ContainsKey(backResOfBuild)) {
        BackResVersion = intAt(doc, backResOfBuild);
    }
    NoticeVersion = intAt(doc, "notice");
    if (boolAt(doc, "log")) {
        Debuger::SetWorking();
    }
    MarkDetail = doc.ContainsKey("markDetail") ? doc.Get("markDetail") : nullptr;
    if (boolAt(doc, "underMark")) {
        SetIsUnderMark();
    }
    doIPMarkCheck = boolAt(doc, "ipMarkCheck");
    ForceLanguage = textAt(doc, "language");
    MultiLanguageList =
        doc.ContainsKey("multiLanguage") && doc.Get("multiLanguage")->AsArray() ? doc.Get("multiLanguage") : nullptr;
    MaintainDesc = textAt(doc, "maintain");
    RepairJson = doc.ContainsKey("repair") && doc.Get("repair")->AsObject() ? doc.Get("repair") : nullptr;
    RechargeCallBackUrl = textAt(doc, "rechargeCallBackUrl");
    readReviewMark(doc);
    SdkPaymentType.clear();
    if (const auto payments = doc.ContainsKey("paymentType") ? doc.Get("paymentType")->AsArray() : nullptr) {
        for (const auto& entry : payments->Childs()) {
            auto payment = entry->AsObject();
            if (payment) {
                SdkPaymentType[intAt(*payment, "type")] = {intAt(*payment, "value0"), intAt(*payment, "value1")};
            }
        }
    }
    if (const std::string byteCode = textAt(doc, kByteCodeKey); !byteCode.empty()) {
        NoltPathUtil::SetByteCode(byteCode);
    }
    NoltEventMarker::Singleton().SetUrl(textAt(doc, "evtUrl"));
    readUrlLists(doc);
}

void NoltVersionConfig::readUrlLists(JSONClass& doc) {
    makeUrlList(doc, "appUrl", AppUrlList);
    makeUrlList(doc, "backResUrl", BackResUrlList);
    makeUrlList(doc, "forceResUrl", ForceResUrlList);
    makeUrlList(doc, "backDownloadUrl", BackDownloadUrlList);
    makeUrlList(doc, "forceDownloadUrl", ForceDownloadUrlList);
    makeUrlList(doc, "serverListUrl", ServerListUrlList);
    makeUrlList(doc, "noticeUrl", NoticeUrlList);
    makeUrlList(doc, "maintainUrl", MaintainNoticeUrlList);
    if (IsUnderMark()) {
        if (doc.ContainsKey("markServerListUrl")) {
            makeUrlList(doc, "markServerListUrl", ServerListUrlList);
        }
        if (doc.ContainsKey("markNoticeUrl")) {
            makeUrlList(doc, "markNoticeUrl", NoticeUrlList);
        }
    }
    singleUrl(doc, "loginUrl", LoginUrlList);
    singleUrl(doc, "markUrl", MarkUrlList);
    // File mirrors take the file's version as a last folder.
    const std::string channel = NoltChannelManager::Channel();
    const std::string tag = NoltLocalConfig::Singleton().ConfigTag;
    for (auto* list : {&ForceDownloadUrlList, &BackDownloadUrlList}) {
        for (auto& url : *list) {
            url = TextFormat::Format(url, channel, tag) + "{0}/";
        }
    }
}

void NoltVersionConfig::readReviewMark(JSONClass& doc) {
    const auto entries = doc.ContainsKey("gsArr") ? doc.Get("gsArr")->AsArray() : nullptr;
    if (!entries) {
        return;
    }
    for (const auto& item : entries->Childs()) {
        auto entry = item->AsObject();
        if (!entry) {
            continue;
        }
        const std::string key = textAt(*entry, "key");
        const std::string value = textAt(*entry, "value");
        const bool matches = value == NoltLocalConfig::Singleton().GetSetting(key) ||
                             (key == "sdk_channel" && value == sdkChannel()) ||
                             (key == "pkgName" && value == engine::Application::identifier()) ||
                             (key == "vName" && value == engine::Application::version());
        if (matches) {
            SetIsUnderMark();
        }
    }
}

void NoltVersionConfig::failedPass() {
    Debuger::Err("network error:", className());
    if (failedTimes <= 3) {
        ++failedTimes;
        Debuger::Log("Automatically download from a new one after failure>", failedTimes);
        ReDownload();
        return;
    }
    failedTimes = 0;
    NoltStartupTip::Singleton().TipNoNetwork(
        className(), [this] { ReDownload(); }, nullptr);
}

void NoltVersionConfig::refuse() {
    Debuger::Log("failed to parse the file", className());
    NoltStartupTip::Singleton().TipNoNetwork(
        className(), [this] { ReDownload(); }, nullptr);
}

} // namespace nolt
