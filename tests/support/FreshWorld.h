#pragma once
// The fixture every test that touches the engine starts from: a manual clock, fresh temporary
// package and data folders configured as the app's folders, and every singleton reset before
// and after the test. Its tests also get the kit's temporary folders and hang limit.

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "tests/support/HangLimit.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace nolt::test {

class FreshWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one frame after dt seconds of manual time.
    void Step(float dt = 1.0f / 60.0f);
    void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Steps frames until the condition holds; false when it still fails after maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600, float dt = 1.0f / 60.0f);
    [[nodiscard]] engine::ManualClock& clock() const;

    // Where the app's shipped files live (Resources/, StreamingAssets/).
    [[nodiscard]] const std::filesystem::path& packageFolder() const { return packageDir; }
    // The writable data folder.
    [[nodiscard]] const std::filesystem::path& dataFolder() const { return dataDir; }
    // Copies a prepared package folder (such as the sample package the build made) over the
    // fixture's package folder.
    void CopyPackage(const std::filesystem::path& from) const;
    // Applies settings on top of the fixture's folders.
    void ConfigureApplication(engine::ApplicationSettings settings);

private:
    std::filesystem::path rootDir;
    std::filesystem::path packageDir;
    std::filesystem::path dataDir;
};

} // namespace nolt::test
