#pragma once
// A synchronous publish-and-subscribe hub keyed by integer event ids. Each id keeps two ordered
// handler lists: handlers without arguments run first, then the handlers taking the Event. Each
// list is called on a snapshot taken when its turn begins, so handlers may add or remove
// handlers while they run. A handler that throws is logged as one error line ("evtId=<id> ...")
// and the others still run; nothing reaches the dispatching code. Main thread only; no lock.

#include "engine/core/Delegate.h"
#include "foundation/BaseEventID.h"
#include "foundation/Event.h"

#include <any>
#include <cstdint>
#include <map>
#include <vector>

namespace nolt {

class EventDispatcher {
public:
    using EventHandler = engine::Delegate<void(const Base::Event&)>;

    struct EvtHandInfo {
        std::vector<engine::Action> handler1;
        std::vector<EventHandler> handler2;
    };

    // Absent handlers are ignored; the same handler added twice runs twice.
    void addListener(std::int32_t evtType, engine::Action handler);
    void addListener(std::int32_t evtType, EventHandler handler);
    // Removes the last equal handler (same method of the same object, or a copy of the handler);
    // the id's entry stays, even when both lists become empty.
    void removeListener(std::int32_t evtType, const engine::Action& handler);
    void removeListener(std::int32_t evtType, const EventHandler& handler);
    void removeListeners(std::int32_t evtType);

    void dispatchEvent(std::int32_t evtType, std::any parameter = {});
    void dispatchEvent(BaseEventID evtType, std::any parameter = {});
    void dispatchEvent(const Base::Event& evt);

    void clear();

    [[nodiscard]] const std::map<std::int32_t, EvtHandInfo>& eventHandlers() const { return mEventHandlers; }

private:
    std::map<std::int32_t, EvtHandInfo> mEventHandlers;
};

} // namespace nolt
