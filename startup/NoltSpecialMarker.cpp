#include "startup/NoltSpecialMarker.h"

#include "engine/app/SystemInfo.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/Utf8.h"
#include "engine/net/UrlEscape.h"
#include "engine/net/WebRequest.h"
#include "foundation/Debuger.h"
#include "foundation/JSON.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONException.h"
#include "startup/NoltChannelManager.h"
#include "startup/NoltVersionConfig.h"
#include "startup/TextFormat.h"

namespace nolt {

namespace {
constexpr std::size_t kShownIdentifierChars = 4;

// The path as log lines may show it: the device identifier masked wherever it was inserted.
std::string shownPath(std::string path) {
    const std::string& identifier = engine::SystemInfo::deviceUniqueIdentifier();
    const std::string inserted = engine::UrlEscape::Escape(identifier);
    if (inserted.empty()) {
        return path;
    }
    const std::string masked = NoltSpecialMarker::MaskedIdentifier(identifier);
    for (auto at = path.find(inserted); at != std::string::npos; at = path.find(inserted, at + masked.size())) {
        path.replace(at, inserted.size(), masked);
    }
    return path;
}
} // namespace

NoltSpecialMarker& NoltSpecialMarker::Singleton() {
    return engine::ResetSingleton<NoltSpecialMarker>();
}

std::string NoltSpecialMarker::MaskedIdentifier(std::string_view identifier) {
    if (identifier.size() <= kShownIdentifierChars) {
        return "***";
    }
    return "***" + std::string(identifier.substr(identifier.size() - kShownIdentifierChars));
}

std::string NoltSpecialMarker::getDownloadUrl() {
    const std::string& identifier = engine::SystemInfo::deviceUniqueIdentifier();
    // The pattern may put it anywhere, under any name: no line may show it.
    Debuger::AddSecret(identifier);
    return TextFormat::Format(getOrgUrl(), engine::UrlEscape::Escape(NoltChannelManager::Channel()),
                              engine::UrlEscape::Escape(identifier));
}

void NoltSpecialMarker::Download() {
    request(getDownloadUrl(), "");
}

void NoltSpecialMarker::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    NoltBaseDownloader::onLoadCmp(path, success, data);
    if (!Loaded) {
        return;
    }
    const std::string shown = shownPath(path);
    if (success && data) {
        Content = engine::Utf8::Decode(*data);
        Debuger::Log("SpecialMarker--------->>", shown, Content);
        readAnswer(shown);
    } else {
        Debuger::Err("SpecialMarker fail>" + shown);
    }
    if (mCallback) {
        mCallback();
    }
}

void NoltSpecialMarker::readAnswer(const std::string& shownPath) {
    std::shared_ptr<JSONClass> root;
    try {
        const JSONNodePtr parsed = JSON::Parse(Content);
        root = parsed ? parsed->AsObject() : nullptr;
    } catch (const JSONException& error) {
        Debuger::Err("SpecialMarker failed to parse json>" + shownPath, error.what());
        return;
    }
    if (!root) {
        return;
    }
    ip = root->ContainsKey("ip") ? root->Get("ip")->Value() : std::string();
    Marked = root->ContainsKey("mark") && root->Get("mark")->AsBool();
    if (Marked) {
        Debuger::Err("SpecialMarker mark successful");
        NoltVersionConfig::SetIsUnderMark();
    }
}

} // namespace nolt
