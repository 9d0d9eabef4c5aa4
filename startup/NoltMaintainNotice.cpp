/*
 * Downloads a JSON notice and hands out its text while the current time lies within its period.
 * CheckUpdate throttles and passes on to the base downloader; onLoadCmp takes the result, read
 * turns it into fields, and GetNotice answers from those. Times are UTC ticks of 100 ns counted
 * from year 1, except openTime, which is in device time.
 */
#include "startup/NoltMaintainNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/ResetSingleton.h"
#include "foundation/Debuger.h"
#include "foundation/JSON.h"
#include "startup/NoltVersionConfig.h"

#include <cmath>
#include <ctime>
#include <stdexcept>

namespace nolt {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kSecondsFromYearOneTo1970 = 62'135'596'800;

// How far the device's time zone is ahead of UTC at a UTC instant.
std::int64_t zoneOffsetAt(std::int64_t utcSeconds) {
    const auto instant = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&instant, &local)) {
        return 0;
    }
    // Positive east of Greenwich and including daylight saving in force at that instant: two hours
    // ahead gives 7200.
    return local.tm_gmtoff;
}

// A missing key counts as 0. Without "end", the present is already past the period and GetNotice
// returns "".
std::int64_t ticksAt(JSONClass& document, std::string_view key) {
    return document.ContainsKey(key) ? document.Get(key)->AsLong() : 0;
}

engine::DateTime localTimeOfUtcTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > NoltMaintainNotice::kMaxTicks) {
        throw std::out_of_range("ticks out of range: " + std::to_string(ticks));
    }
    // Whole seconds and the rest are split: 15,000,000 ticks after the start of 1970 give
    // utcSeconds 1 and fraction 0.5.
    const std::int64_t utcSeconds = ticks / kTicksPerSecond - kSecondsFromYearOneTo1970;
    const double fraction = static_cast<double>(ticks % kTicksPerSecond) / kTicksPerSecond;
    return engine::DateTime::FromLocalSeconds(static_cast<double>(utcSeconds + zoneOffsetAt(utcSeconds)) + fraction);
}
} // namespace

NoltMaintainNotice& NoltMaintainNotice::Singleton() {
    return engine::ResetSingleton<NoltMaintainNotice>();
}

std::int64_t NoltMaintainNotice::UtcNowTicks() {
    const engine::DateTime local = engine::Engine::Instance().clock().LocalNow();
    const auto localSeconds = static_cast<std::int64_t>(std::floor(local.ToLocalSeconds()));
    // The offset at the local reading taken as UTC is off by at most a zone change; asking again
    // at the corrected instant settles it.
    const std::int64_t offset = zoneOffsetAt(localSeconds - zoneOffsetAt(localSeconds));
    return local.Ticks() - offset * kTicksPerSecond;
}

void NoltMaintainNotice::CheckUpdate(engine::Action callback, bool useCache) {
    const double now = engine::Engine::Instance().clock().Seconds();
    // loadedSecond is set only by a successful read, so a failed download does not start the
    // waiting time. The callback still runs, because the stored notice can be used.
    if (loadedSecond && now - *loadedSecond < kThrottleSeconds) {
        if (callback) {
            callback();
        }
        return;
    }
    NoltBaseDownloader::CheckUpdate(std::move(callback), useCache);
}

void NoltMaintainNotice::Download() {
    request(getDownloadUrl(), NoltVersionConfig::RequestVersion());
}

void NoltMaintainNotice::onLoadCmp(const std::string& path, bool success, const Bytes& data) {
    NoltBaseDownloader::onLoadCmp(path, success, data);
    if (!Loaded) {
        return;
    }
    if (success && data) {
        content = textOf(data);
        Debuger::Log("MaintainNotice: " + content);
        read(content);
    } else {
        Debuger::Err("MaintainNotice the download failed");
    }
    // Runs after a failed download or unreadable text as well, so the caller is not left waiting.
    if (mCallback) {
        mCallback();
    }
}

void NoltMaintainNotice::read(std::string_view text) {
    try {
        auto root = JSON::ParseClass(text);
        if (!root) {
            throw std::invalid_argument("the maintenance notice is not a JSON object");
        }
        // Everything that can throw on bad values is computed into locals before the first field
        // is assigned. An "open" out of range thus leaves the previous notice complete.
        const std::int64_t start = ticksAt(*root, "start");
        const std::int64_t end = ticksAt(*root, "end");
        const engine::DateTime open = localTimeOfUtcTicks(ticksAt(*root, "open"));
        document = std::move(root);
        startTicks = start;
        endTicks = end;
        openTime = open;
        loadedAt = engine::Engine::Instance().clock().LocalNow();
        loadedSecond = engine::Engine::Instance().clock().Seconds();
    } catch (const std::exception& error) {
        Debuger::Err("MaintainNotice json parsing failed", error.what());
    }
}

std::string NoltMaintainNotice::GetNotice(std::string_view langauge) const {
    // "notice" only has to be present; the text comes from the language key or "default".
    if (!document || !document->ContainsKey("notice")) {
        return {};
    }
    const std::int64_t now = UtcNowTicks();
    // Both ends belong to the period: a time equal to startTicks or endTicks still shows the
    // notice.
    if (now < startTicks || now > endTicks) {
        return {};
    }
    if (document->ContainsKey(langauge)) {
        return document->Get(langauge)->Value();
    }
    return document->ContainsKey("default") ? document->Get("default")->Value() : std::string();
}

} // namespace nolt
