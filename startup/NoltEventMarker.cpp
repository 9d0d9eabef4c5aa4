/*
 * Builds a tracking URL from an event and the device's state and sends it without waiting for the
 * result. Mark checks the gate and the pattern, MakeUrl fills the pattern in, and the static
 * markComp only logs the answer, so no instance state depends on it.
 */
#include "startup/NoltEventMarker.h"

#include "engine/app/SystemInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/ResetSingleton.h"
#include "engine/io/Utf8.h"
#include "engine/net/UrlEscape.h"
#include "engine/net/WebRequest.h"
#include "foundation/Debuger.h"
#include "startup/NoltVersionConfig.h"
#include "startup/TextFormat.h"

#include <cstdio>

namespace nolt {

namespace {
std::string localTimeText() {
    const engine::DateTime now = engine::Engine::Instance().clock().LocalNow();
    char text[32];
    // A four-digit year gives 19 characters plus the terminator; the size argument bounds the
    // write to the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    return text;
}

std::string deviceModel() {
    const std::string& model = engine::SystemInfo::deviceModel();
    return model.empty() ? "get_device_failed" : model;
}
} // namespace

NoltEventMarker& NoltEventMarker::Singleton() {
    return engine::ResetSingleton<NoltEventMarker>();
}

std::string NoltEventMarker::MakeUrl(std::string_view evt, std::string_view remark) const {
    using engine::UrlEscape;
    // Escaping each value keeps a space, "&" or "=" inside it from breaking the query; the time
    // text alone holds a space and colons.
    return TextFormat::Format(orgUrl, UrlEscape::Escape(evt), UrlEscape::Escape(remark),
                              UrlEscape::Escape(deviceModel()), UrlEscape::Escape(localTimeText()),
                              UrlEscape::Escape(std::to_string(cacheRoleId)));
}

void NoltEventMarker::Mark(std::string_view evt, std::string_view remark) {
    if (!NoltVersionConfig::IsUnderMark()) {
        return;
    }
    if (orgUrl.empty()) {
        if (!errorFlag) {
            Debuger::Err("the dotwallet address is not initialized:" + std::string(evt));
            errorFlag = true;
        }
        return;
    }
    // No progress callback and no version text are passed, and the two flags decline the cache and
    // the head of the queue.
    NoltWWWLoader::Singleton().Download(MakeUrl(evt, remark), markComp, {}, {}, false, false);
}

void NoltEventMarker::markComp(const std::string&, bool ok, const NoltWWWLoader::Bytes& bytes) {
    if (ok && bytes) {
        Debuger::Log("dot the results:" + engine::Utf8::Decode(*bytes));
        return;
    }
    Debuger::Err("failed to dot up");
}

} // namespace nolt
