#pragma once
// Sends tracking events, only while the review mark is set: the "evtUrl" pattern takes the event,
// the remark, the device model ("get_device_failed" when unknown), the local time
// "yyyy-MM-dd HH:mm:ss" and the role id, each percent-encoded. No pattern: one error line per
// process and no request. A failed request logs one error line and is not retried.
// Process-wide singleton; main thread, completions through the HTTP loader.

#include "foundation/NoltWWWLoader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nolt {

class NoltEventMarker {
public:
    static NoltEventMarker& Singleton();

    void SetUrl(std::string url) { orgUrl = std::move(url); }
    void SetRoleId(std::int64_t roleId) { cacheRoleId = roleId; }
    void Mark(std::string_view evt, std::string_view remark);

    // The tracking URL of an event as Mark sends it.
    [[nodiscard]] std::string MakeUrl(std::string_view evt, std::string_view remark) const;

    std::string orgUrl;
    std::int64_t cacheRoleId = 0;
    // The missing-URL error was logged.
    bool errorFlag = false;

private:
    static void markComp(const std::string& path, bool ok, const NoltWWWLoader::Bytes& bytes);
};

} // namespace nolt
