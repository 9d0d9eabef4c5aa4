/*
 * Gives each test its own folder tree and a world driven by a manual clock, then takes both down
 * again. Game time moves on when a test steps it, so waiting for a condition means running frames
 * rather than sleeping.
 */
#include "tests/support/FreshWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "tests/support/ManualWorld.h"

namespace nolt::test {

void FreshWorld::SetUp() {
    rootDir = MakeTempFolder("nolt-test");
    packageDir = rootDir / "package";
    dataDir = rootDir / "data";
    std::filesystem::create_directories(packageDir / "Resources");
    std::filesystem::create_directories(packageDir / "StreamingAssets");
    std::filesystem::create_directories(dataDir);
    StartManualWorld(packageDir, dataDir);
}

void FreshWorld::TearDown() {
    // The world is reset while its folders still exist; a failed removal afterwards is ignored and
    // does not fail the test.
    engine::World::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(rootDir, ignored);
}

void FreshWorld::ConfigureApplication(engine::ApplicationSettings settings) {
    // Both paths are overwritten, so whatever the caller put there is lost.
    settings.dataPath = packageDir.string();
    settings.persistentDataPath = dataDir.string();
    engine::Application::Configure(std::move(settings));
}

void FreshWorld::CopyPackage(const std::filesystem::path& from) const {
    std::filesystem::copy(from, packageDir,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void FreshWorld::Step(float dt) {
    engine::Engine::Instance().Step(dt);
}

void FreshWorld::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        Step(dt);
    }
}

bool FreshWorld::StepUntil(const std::function<bool()>& condition, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        Step(dt);
    }
    // The last step may have met the condition, so it gets one more look; with maxFrames 0 this is
    // the sole check.
    return condition();
}

engine::ManualClock& FreshWorld::clock() const {
    return *engine::Engine::Instance().manualClock();
}

} // namespace nolt::test
