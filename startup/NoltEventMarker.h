#pragma once
// Sends tracking events, only while the review mark is set. Process-wide singleton; main thread.
// Not yet built: the request; Mark records the events it would send.

#include <string>
#include <string_view>
#include <vector>

namespace nolt {

class NoltEventMarker {
public:
    static NoltEventMarker& Singleton();

    void Mark(std::string_view evt, std::string_view remark);

    // Events that passed the review-mark gate, in order.
    std::vector<std::string> markedEvents;
};

} // namespace nolt
