/*
 * Passes routine calls to the engine's scheduler with this behaviour as their owner, and keeps
 * message handlers in a map by method name.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) {
        return;
    }
    enabledFlag = value;
    refreshEnabledState();
}

CoroutineId Behaviour::StartCoroutine(RoutinePtr routine) {
    if (IsDestroyed() || !gameObject() || !gameObject()->activeInHierarchy()) {
        return 0;
    }
    return Engine::Instance().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineId id) {
    Engine::Instance().routines().Stop(id);
}

void Behaviour::StopAllCoroutines() {
    Engine::Instance().routines().StopAll(this);
}

void Behaviour::RegisterMessage(std::string method, std::function<void(const std::string&)> handler) {
    // A second registration under the same name replaces the first handler.
    messageHandlers[std::move(method)] = std::move(handler);
}

bool Behaviour::ReceiveMessage(const std::string& method, const std::string& text) {
    const auto it = messageHandlers.find(method);
    if (it == messageHandlers.end()) {
        return false;
    }
    // A copy, so a handler that registers its own name again does not destroy itself while
    // running.
    const auto handler = it->second;
    Engine::Instance().RunGuarded(method, [&] { handler(text); });
    // True means a handler was found, even if it threw.
    return true;
}

} // namespace engine
