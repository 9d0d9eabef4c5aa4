#pragma once
// The maintenance notice: a small document with a validity window in UTC ticks (100 ns since
// 0001-01-01), per-language texts and the time at which the servers reopen. Checks within 10 s
// of the last good read only run their callback; the throttle reads the engine's monotonic
// clock, so changes of the device's date never open or close it. A document that cannot be read
// logs an error and leaves the previous one (and the throttle open). Process-wide singleton;
// main thread.

#include "engine/core/DateTime.h"
#include "startup/NoltBaseDownloader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nolt {

class JSONClass;

class NoltMaintainNotice final : public NoltBaseDownloader {
public:
    static constexpr double kThrottleSeconds = 10;
    // The latest instant a date can hold, 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    static NoltMaintainNotice& Singleton();

    void CheckUpdate(engine::Action callback, bool useCache) override;
    void Download() override;
    void onLoadCmp(const std::string& path, bool success, const Bytes& data) override;
    [[nodiscard]] const char* className() const override { return "NoltMaintainNotice"; }

    // The text to show now for the language ("default" when it has none), or "" outside the
    // window or without a "notice" member.
    [[nodiscard]] std::string GetNotice(std::string_view langauge) const;
    // The reopening time in local time.
    [[nodiscard]] const engine::DateTime& OpenTime() const { return openTime; }
    [[nodiscard]] const std::string& Content() const { return content; }

    // Local date and time of the last good read; 0001-01-01 before the first.
    [[nodiscard]] const engine::DateTime& loadedTime() const { return loadedAt; }
    [[nodiscard]] const std::shared_ptr<JSONClass>& json() const { return document; }
    [[nodiscard]] std::int64_t startTick() const { return startTicks; }
    [[nodiscard]] std::int64_t endTick() const { return endTicks; }

    // The engine clock's time as UTC ticks.
    [[nodiscard]] static std::int64_t UtcNowTicks();

private:
    void read(std::string_view text);

    std::string content;
    std::shared_ptr<JSONClass> document;
    std::int64_t startTicks = 0;
    std::int64_t endTicks = 0;
    engine::DateTime openTime{1, 1, 1, 0, 0, 0, 0};
    engine::DateTime loadedAt{1, 1, 1, 0, 0, 0, 0};
    // The monotonic second of the last good read.
    std::optional<double> loadedSecond;
};

} // namespace nolt
