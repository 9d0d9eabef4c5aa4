#pragma once
// Sends tracking events, only while the review mark is set. Process-wide singleton; main thread.
// Not yet built: the request; Mark records the events it would send, SetUrl keeps the pattern.

#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltEventMarker {
public:
    static NoltEventMarker& Singleton();

    void SetUrl(std::string url) { orgUrl = std::move(url); }
    void Mark(std::string_view evt, std::string_view remark);

    // URL pattern of tracking events.
    std::string orgUrl;

    // Events that passed the review-mark gate, in order.
    std::vector<std::string> markedEvents;
};

} // namespace nolt
