#include "startup/NoltForceManager.h"

#include "engine/core/World.h"

#include <algorithm>
#include <memory>

namespace nolt {

namespace {
struct State {
    std::unique_ptr<NoltForceManager> instance;
    int clears = 0;
};

State& state() {
    static State s;
    static const bool registered = (engine::World::OnReset(&s, [] { s = State{}; }), true);
    (void)registered;
    return s;
}
} // namespace

NoltForceManager& NoltForceManager::Singleton() {
    if (!state().instance) {
        state().instance = std::make_unique<NoltForceManager>();
    }
    return *state().instance;
}

void NoltForceManager::AddUpdateLanguage(std::string_view language) {
    if (std::find(languages.begin(), languages.end(), language) == languages.end()) {
        languages.emplace_back(language);
    }
}

void NoltForceManager::UpdateEnd() {
    ++updateEnds;
}

void NoltForceManager::Clear() {
    ++state().clears;
    state().instance.reset();
}

int NoltForceManager::clearCount() {
    return state().clears;
}

} // namespace nolt
