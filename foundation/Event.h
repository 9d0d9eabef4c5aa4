#pragma once
// The record every event handler receives: the event's id and an optional payload of any type.
// A plain value, copied freely; Null is the record with id 0 and no payload.

#include <any>
#include <cstdint>

namespace nolt::Base {

struct Event {
    std::int32_t EventId = 0;
    std::any Data;

    static const Event Null;
};

inline const Event Event::Null{};

} // namespace nolt::Base
