/*
 * Resets the world before choosing the manual clock and setting the folders, since a reset
 * afterwards would undo what was set on the old singletons.
 */
#include "tests/support/ManualWorld.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace nolt::test {

void StartManualWorld(const std::filesystem::path& packageFolder, const std::filesystem::path& dataFolder) {
    engine::World::Reset();
    engine::Engine::Instance().UseManualClock();
    engine::ApplicationSettings settings;
    settings.dataPath = packageFolder.string();
    settings.persistentDataPath = dataFolder.string();
    engine::Application::Configure(settings);
}

} // namespace nolt::test
