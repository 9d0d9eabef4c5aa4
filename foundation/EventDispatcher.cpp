/*
 * Adding a handler makes the id's entry on demand, while removal and dispatch only look ids up, so
 * an unknown id leaves no entry behind. The dispatch overloads funnel into the one taking an
 * Event, which copies each handler list before calling it and finds the id again between the two
 * lists.
 */
#include "foundation/EventDispatcher.h"

#include "foundation/GuardedCall.h"

#include <string>
#include <utility>

namespace nolt {

namespace {
template <class Handler> void removeLast(std::vector<Handler>& handlers, const Handler& handler) {
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        if (*it == handler) {
            // base() of a reverse iterator points one element past the match, hence the step with
            // std::next: removing A from {A, B, A} matches index 2, and the erased position is 2,
            // not 3.
            handlers.erase(std::next(it).base());
            return;
        }
    }
}
} // namespace

void EventDispatcher::addListener(std::int32_t evtType, engine::Action handler) {
    if (handler) {
        mEventHandlers[evtType].handler1.push_back(std::move(handler));
    }
}

void EventDispatcher::addListener(std::int32_t evtType, EventHandler handler) {
    if (handler) {
        mEventHandlers[evtType].handler2.push_back(std::move(handler));
    }
}

void EventDispatcher::removeListener(std::int32_t evtType, const engine::Action& handler) {
    const auto found = mEventHandlers.find(evtType);
    if (handler && found != mEventHandlers.end()) {
        removeLast(found->second.handler1, handler);
    }
}

void EventDispatcher::removeListener(std::int32_t evtType, const EventHandler& handler) {
    const auto found = mEventHandlers.find(evtType);
    if (handler && found != mEventHandlers.end()) {
        removeLast(found->second.handler2, handler);
    }
}

void EventDispatcher::removeListeners(std::int32_t evtType) {
    mEventHandlers.erase(evtType);
}

void EventDispatcher::dispatchEvent(std::int32_t evtType, std::any parameter) {
    // The Event is a temporary that ends once the dispatch returns, so a handler that needs the
    // payload later must copy it.
    dispatchEvent(Base::Event{evtType, std::move(parameter)});
}

void EventDispatcher::dispatchEvent(BaseEventID evtType, std::any parameter) {
    dispatchEvent(static_cast<std::int32_t>(evtType), std::move(parameter));
}

void EventDispatcher::dispatchEvent(const Base::Event& evt) {
    auto found = mEventHandlers.find(evt.EventId);
    if (found == mEventHandlers.end()) {
        return;
    }
    // Outlives both loops, because the guard only views this text.
    const std::string context = "evtId=" + std::to_string(evt.EventId);
    const auto plain = found->second.handler1;
    for (const auto& handler : plain) {
        GuardedCall([&] { handler(); }, context);
    }
    // A handler of the first list may have changed the second one, or dropped the whole entry.
    found = mEventHandlers.find(evt.EventId);
    if (found == mEventHandlers.end()) {
        return;
    }
    const auto withEvent = found->second.handler2;
    for (const auto& handler : withEvent) {
        GuardedCall([&] { handler(evt); }, context);
    }
}

void EventDispatcher::clear() {
    mEventHandlers.clear();
}

} // namespace nolt
