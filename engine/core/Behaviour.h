#pragma once
// A component that can be enabled and disabled, run routines and receive messages by method
// name. Routines stop when the behaviour is destroyed or its game object is deactivated.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {

using CoroutineId = std::uint64_t;

class Behaviour : public Component {
public:
    [[nodiscard]] bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    [[nodiscard]] bool IsEnabled() const override { return enabledFlag; }

    // Runs the first step at once; 0 when the object is inactive or the routine is null and
    // nothing is left to run.
    CoroutineId StartCoroutine(RoutinePtr routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // SendMessage(method, text) on the game object calls this handler.
    void RegisterMessage(std::string method, std::function<void(const std::string&)> handler);
    [[nodiscard]] bool ReceiveMessage(const std::string& method, const std::string& text);

protected:
    void onDeactivated() override { StopAllCoroutines(); }

private:
    bool enabledFlag = true;
    std::map<std::string, std::function<void(const std::string&)>, std::less<>> messageHandlers;
};

} // namespace engine
