/*
 * Checks the slots through which a component offers a feature for the length of one frame. An
 * enabled component opens its slot during the step, a probe pass notes the holder while the game
 * camera renders, and the end of that rendering closes the slots again. By the time Step() returns
 * they are closed, so tests compare what the probe put into `seen` instead of asking the slots
 * afterwards.
 */
#include "rendering/FeatureToggle.h"
#include "engine/render/RenderPipelineManager.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

namespace {

using nolt::FeatureToggle;
using Name = FeatureToggle::Name;

// Must list each value of Name, since AnyOpen() looks at no slots but these.
constexpr Name kAllSlots[] = {Name::Grab,         Name::径向模糊,     Name::Placeholder1, Name::Placeholder2,
                              Name::Placeholder3, Name::Placeholder4, Name::Placeholder5, Name::Null};

// A scene whose one game camera notes, while it renders, which component holds the radial blur slot.
class FeatureToggleTest : public nolt::test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        renderer->AddRendererFeature(std::make_shared<nolt::test::PassFeature>(
            "probe",
            std::vector<std::shared_ptr<engine::ScriptableRenderPass>>{std::make_shared<nolt::test::LambdaPass>(
                "probe", engine::RenderPassEvent::AfterRenderingPostProcessing, [this](auto&, auto&) {
                    // The holder can be null, so it is tested before its name is read. A slot
                    // without its flag or without a holder is noted as "closed".
                    const FeatureToggle* holder = FeatureToggle::GetObj(Name::径向模糊);
                    seen.push_back(FeatureToggle::IsOpen(Name::径向模糊) && holder ? holder->gameObject()->name()
                                                                                   : "closed");
                })}));
        game = AddCamera("Game");
    }

    // The default slot is the one the probe watches, so tests that read `seen` can leave it out.
    FeatureToggle* AddToggle(const std::string& name, Name slot = Name::径向模糊) {
        auto* toggle = engine::GameObject::Create(name)->AddComponent<FeatureToggle>();
        toggle->enableName = slot;
        return toggle;
    }

    static bool AnyOpen() {
        for (const Name slot : kAllSlots) {
            // Flag and holder are asked separately, so a cleanup that resets just one of them
            // still counts as open.
            if (FeatureToggle::IsOpen(slot) || FeatureToggle::GetObj(slot)) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> seen;
    engine::Camera* game = nullptr;
};

TEST_F(FeatureToggleTest, FirstQueryMakesEightClosedSlotsAndSubscribesOnce) {
    EXPECT_FALSE(AnyOpen());
    EXPECT_EQ(FeatureToggle::ToggleOn().size(), 8u);
    EXPECT_EQ(FeatureToggle::FeatureToggleObjs().size(), 8u);
    // The queries above have already set up the slots. Another Init and a cleanup must leave a
    // single subscriber.
    FeatureToggle::Init();
    FeatureToggle::FrameCleanup();
    EXPECT_EQ(engine::RenderPipelineManager::endContextRendering().Count(), 1u);
}

TEST_F(FeatureToggleTest, AnEnabledComponentHoldsItsSlotForItsFramesRendering) {
    auto* toggle = AddToggle("Skill");
    toggle->radialBlurSize = 0.05f;
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Skill"}));
    EXPECT_FALSE(AnyOpen()) << "all slots close when the game cameras are rendered";

    toggle->SetEnabled(false);
    Step();
    EXPECT_EQ(seen.back(), "closed");
}

TEST_F(FeatureToggleTest, TheLastComponentToOpenASlotInAFrameSuppliesIt) {
    AddToggle("First");
    AddToggle("Second");
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Second"}));
}

TEST_F(FeatureToggleTest, AComponentDisabledAfterItsStepKeepsTheSlotUntilTheFramesRenderingEnds) {
    auto* toggle = AddToggle("Skill");
    auto* switcher = engine::GameObject::Create("Switcher")->AddComponent<nolt::test::LateSwitch>();
    // The toggle is switched off in the same frame, after it has opened its slot. An open slot
    // doesn't depend on its component staying enabled.
    switcher->target = toggle;
    Step();
    EXPECT_FALSE(toggle->enabled());
    EXPECT_EQ(seen, (std::vector<std::string>{"Skill"}));
    Step();
    EXPECT_EQ(seen.back(), "closed");
}

TEST_F(FeatureToggleTest, OnlyContextsOfGameCamerasCloseTheSlots) {
    auto* reflection = AddCamera("Reflection", 0, engine::CameraType::Reflection);
    // Disabled so that Step() passes over it. Its one render is the explicit call further down.
    reflection->SetEnabled(false);
    engine::ScriptableRenderContext context;
    struct Case {
        const char* name;
        std::vector<engine::Camera*> cameras;
        bool closes;
    };
    // One camera of another type is enough to keep the slots open. An empty list contains no such
    // camera, so it closes them.
    const Case cases[] = {
        {"game camera only", {game}, true},
        {"game and reflection camera", {game, reflection}, false},
        {"reflection camera only", {reflection}, false},
        {"no cameras", {}, true},
    };
    for (const auto& c : cases) {
        auto* toggle = AddToggle(c.name, Name::Grab);
        // Opened by hand, so the handler can be called on its own without running a frame.
        FeatureToggle::Open(Name::Grab, toggle);
        FeatureToggle::OnEndContextRendering(context, c.cameras);
        EXPECT_EQ(FeatureToggle::IsOpen(Name::Grab), !c.closes) << c.name;
        // Some cases leave the slot open on purpose, and the next one has to start with it closed.
        FeatureToggle::FrameCleanup();
    }

    auto* skill = AddToggle("Skill");
    // Disabled so that it can't open the slot again in Step(). The second "Skill" in `seen`
    // therefore comes from the slot that the reflection render left open.
    skill->SetEnabled(false);
    FeatureToggle::Open(Name::径向模糊, skill);
    reflection->Render();
    EXPECT_TRUE(FeatureToggle::IsOpen(Name::径向模糊)) << "a reflection render keeps the game's slots";
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"Skill", "Skill"}));
    EXPECT_FALSE(FeatureToggle::IsOpen(Name::径向模糊));
}

TEST_F(FeatureToggleTest, NullIsAnOrdinarySlotAndSlotsOutsideTheEightAreRefused) {
    auto* idle = AddToggle("Idle", Name::Null);
    FeatureToggle::Open(Name::Null, idle);
    EXPECT_TRUE(FeatureToggle::IsOpen(Name::Null));
    EXPECT_FALSE(FeatureToggle::IsOpen(Name::径向模糊));
    // Valid slots run from 0 to 7, so 8 and -1 are the nearest values on either side.
    EXPECT_THROW(FeatureToggle::Open(static_cast<Name>(8), idle), std::out_of_range);
    EXPECT_THROW((void)FeatureToggle::IsOpen(static_cast<Name>(-1)), std::out_of_range);

    engine::Object::Destroy(idle->gameObject());
    EXPECT_EQ(FeatureToggle::GetObj(Name::Null), nullptr) << "slots hold their component weakly";
}

} // namespace
