#include "startup/NoltForceManager.h"

#include "engine/core/ResetSingleton.h"
#include "engine/core/World.h"

#include <algorithm>

namespace nolt {

namespace {
int& clears() {
    static int count = 0;
    static const bool registered = (engine::World::OnReset(&count, [] { count = 0; }), true);
    (void)registered;
    return count;
}
} // namespace

NoltForceManager& NoltForceManager::Singleton() {
    return engine::ResetSingleton<NoltForceManager>();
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
    ++clears();
    Singleton() = NoltForceManager{};
}

int NoltForceManager::clearCount() {
    return clears();
}

} // namespace nolt
