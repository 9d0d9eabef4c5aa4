/*
 * Checks the fade, the drawn commands and the pass handling of a screen blur by running whole
 * frames and reading back the render commands they recorded. The fixture builds a scene camera and
 * a final UI camera, and a test switches the blur on or off through its setting, steps frames of
 * fixed length and compares what the "UIBlur" buffer holds. Two drawing paths are covered: a blit
 * chain when an agent texture exists, and a single tinted full-screen mesh when quality is Low.
 * Tests that need a different start call FreshScene and usually BuildScene again, which also
 * renews the fixture's raw pointers.
 */
#include "rendering/UIBlur.h"
#include "engine/app/Screen.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/CommandBufferPool.h"
#include "rendering/PipelineConfigExtension.h"
#include "rendering/ShaderList.h"
#include "tests/rendering/EffectTestScene.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::RenderCommandType;
using nolt::PipelineConfigExtension;

// An eighth of a second has an exact binary value, and so has each 0.125 / 0.5 = 0.25 step of the
// default fade. That is why the frame lists below can be compared with plain equality instead of a
// tolerance.
constexpr float dt = 0.125f;

// The pointers it holds are borrowed from the current scene and are valid until the next
// FreshScene. A test that rebuilds the scene must go through BuildScene before it touches them
// again.
class UIBlurTest : public nolt::test::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Tests start with the agent path; those that want the overlay rebuild with false after a
        // FreshScene.
        BuildScene(true);
    }

    // A scene camera, and the final UI camera carrying the blur; with an agent at quality High,
    // else at quality Low without one. One frame runs, so the blur has started.
    void BuildScene(bool agent) {
        if (agent) {
            nolt::ShaderList::UpdateScreenAgentRT(1920, 1080);
        } else {
            PipelineConfigExtension::quality() = PipelineConfigExtension::Quality::Low;
        }
        scene = AddCamera("Scene", 0);
        scene->gameObject()->AddComponent<engine::AdditionalCameraData>();
        ui = AddCamera("UI", 1);
        uiData = ui->gameObject()->AddComponent<engine::AdditionalCameraData>();
        uiData->m_IsFinalCamera = true;
        blur = ui->gameObject()->AddComponent<nolt::UIBlur>();
        // This borrows the object held by blur->setting, so it has to be fetched again for every
        // new blur component.
        st = blur->setting.get();
        // With dt this gives four steps per fade. A test that wants another fade time must set it
        // after BuildScene, since this line would overwrite an earlier value.
        st->blurFadeInTime = st->blurFadeOutTime = 0.5f;
        Step(dt);
    }

    // The strength the blur drew with this frame: from "_BlurParameter" with the agent, from the
    // overlay's alpha without it; none when nothing was drawn.
    [[nodiscard]] std::optional<float> Drawn() const {
        // The first vector's x is the strength times blurSize; later vectors of the same frame are
        // larger, so the front one must be used. With blurSize 3 and x = 0.75 the strength is
        // 0.25. A drawn strength of 0 comes back as 0, which differs from the empty result for a
        // frame that drew nothing.
        if (const auto steps = OfType("UIBlur", RenderCommandType::SetGlobalVector); !steps.empty()) {
            return steps.front()->value.x / st->blurSize;
        }
        // The overlay multiplies the alpha of lowColor by the strength, so dividing gives the
        // strength back. This needs a lowColor whose alpha is not 0.
        for (const auto* set : OfType("UIBlur", RenderCommandType::SetGlobalColor)) {
            if (set->name == "_BlurLowFinalColor") {
                return set->value.w / st->lowColor.a;
            }
        }
        return std::nullopt;
    }

    // Reads after every step, because Drawn reports on the frame that has just run; entry i
    // therefore belongs to the i-th frame after the call.
    std::vector<std::optional<float>> StepAndRead(std::size_t frames) {
        std::vector<std::optional<float>> drawn;
        for (std::size_t i = 0; i < frames; ++i) {
            Step(dt);
            drawn.push_back(Drawn());
        }
        return drawn;
    }

    engine::Camera* scene = nullptr;
    engine::Camera* ui = nullptr;
    engine::AdditionalCameraData* uiData = nullptr;
    nolt::UIBlur* blur = nullptr;
    nolt::UIBlurSetting* st = nullptr;
};

using Frames = std::vector<std::optional<float>>;

// The fade-in draws the progress and the fade-out draws one minus the progress, which starts from
// 0 again. With 0.25 per frame the fade-out draws 1, 0.75, 0.5 and 0.25; the fourth step completes
// it, so the fifth frame draws nothing.
TEST_F(UIBlurTest, FadesInAndOutAndSwitchesTheRoutingOffAtTheEnd) {
    // The name is appended to the checks' messages, since several cases share one test body and a
    // bare failure would not tell them apart.
    struct Case {
        const char* name;
        bool agent;
        float fadeTime;
        Frames in;
        Frames out;
    };
    // With a fade time of 0 or less there are no steps in between: the first frame in is already
    // at full strength, and the way out still draws one full frame before it stops.
    const Case cases[] = {
        {"blur over 0.5 s", true, 0.5f, {0, 0.25f, 0.5f, 0.75f, 1, 1}, {1, 0.75f, 0.5f, 0.25f, std::nullopt}},
        {"overlay at quality Low", false, 0.5f, {0, 0.25f, 0.5f, 0.75f, 1, 1}, {1, 0.75f, 0.5f, 0.25f, std::nullopt}},
        {"fade time 0", true, 0, {1, 1}, {1, std::nullopt}},
        {"fade time 0 without agent", false, 0, {1, 1}, {1, std::nullopt}},
        {"a negative fade time is none", true, -1, {1}, {1, std::nullopt}},
    };
    for (const auto& c : cases) {
        FreshScene();
        BuildScene(c.agent);
        // Set after BuildScene, which puts both times at 0.5.
        st->blurFadeInTime = st->blurFadeOutTime = c.fadeTime;
        EXPECT_FALSE(Drawn()) << c.name << ": idle draws nothing";

        st->SetIsUsed(true);
        // The routing is on as soon as the setter returns, before a frame has run.
        EXPECT_TRUE(PipelineConfigExtension::UseScreenAgentRT()) << c.name;
        EXPECT_EQ(StepAndRead(c.in.size()), c.in) << c.name << ": each frame draws the progress before its step";
        // Compared with the current ScreenAgentRT value rather than a stored texture, so the same
        // check serves the cases with and without the agent.
        EXPECT_EQ(scene->targetTexture, PipelineConfigExtension::ScreenAgentRT()) << c.name;
        EXPECT_EQ(ui->targetTexture, nullptr) << c.name << ": the final camera draws to the screen";

        st->SetIsUsed(false);
        EXPECT_TRUE(PipelineConfigExtension::UseScreenAgentRT()) << c.name << ": routed until the fade-out ends";
        EXPECT_EQ(StepAndRead(c.out.size()), c.out) << c.name;
        // Holds once the fade-out has run its frames; the setter alone leaves the routing on, as
        // the check before them shows.
        EXPECT_FALSE(PipelineConfigExtension::UseScreenAgentRT()) << c.name;
        EXPECT_FALSE(st->useState.has_value()) << c.name << ": back to idle";
        EXPECT_EQ(scene->targetTexture, nullptr) << c.name << ": the scene camera is back on the screen";
        // Whatever the frames took must have been given back by now: command buffers to their
        // pool, and temporary textures without a leak being recorded.
        EXPECT_EQ(engine::CommandBufferPool::activeCount(), 0) << c.name;
        EXPECT_EQ(CountOf(RenderCommandType::LeakedTemporaryRT), 0u) << c.name;
    }
}

// The tint is a blend from white to the set colour by strength s. For s = 0.25, f is 0.75, which
// gives red 0.5 + 0.375 = 0.875, green 0.2 + 0.6 = 0.8 and alpha 0.6 + 0.3 = 0.9. Blue stays at 1
// because the target is 1 too.
TEST_F(UIBlurTest, TheBlurIsTintedTowardItsColourAsItFadesIn) {
    st->color = {0.5f, 0.2f, 1, 0.6f};
    st->SetIsUsed(true);
    // These are the strengths of the first three frames of a 0.5 s fade, in order; the loop relies
    // on one step per entry.
    for (const float s : {0.0f, 0.25f, 0.5f}) {
        Step(dt);
        const auto colors = OfType("UIBlur", RenderCommandType::SetGlobalColor);
        // Stops the test here when the count is off, so that colors[0] below is never read from an
        // empty list.
        ASSERT_EQ(colors.size(), 1u) << s;
        EXPECT_EQ(colors[0]->name, "_BlurFinalColor");
        const float f = 1 - s;
        const engine::Vector4 expected{0.5f + 0.5f * f, 0.2f + 0.8f * f, 1, 0.6f + 0.4f * f};
        EXPECT_NEAR(colors[0]->value.x, expected.x, 1e-6f) << s;
        EXPECT_NEAR(colors[0]->value.y, expected.y, 1e-6f) << s;
        EXPECT_NEAR(colors[0]->value.z, expected.z, 1e-6f) << s;
        EXPECT_NEAR(colors[0]->value.w, expected.w, 1e-6f) << s;
    }
}

// The first texture has half the screen's sides and the second a quarter, with each side held at
// 32 or more. For 100 x 100 that is 50 and then 25, raised to 32; for 40 x 40 both 20 and 10 are
// raised to 32.
TEST_F(UIBlurTest, TheBlurTakesTheAgentThroughTwoTexturesIntoTheCameraTarget) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<std::string> temporaries;
    };
    const Case cases[] = {
        {"100 x 100: no side below 32", 100, 100, {"_BlurredRT 50x50", "_TemporaryRT 32x32"}},
        {"1920 x 1080", 1920, 1080, {"_BlurredRT 960x540", "_TemporaryRT 480x270"}},
        {"40 x 40", 40, 40, {"_BlurredRT 32x32", "_TemporaryRT 32x32"}},
    };
    for (const auto& c : cases) {
        FreshScene();
        BuildScene(true);
        st->blurCount = 2;
        // Without a fade the single frame below already draws at full strength.
        st->blurFadeInTime = 0;
        st->SetIsUsed(true);
        // Changed after the scene was built, so the expected sizes follow the screen as it is when
        // the frame is drawn.
        engine::Screen::SetResolution(c.width, c.height);
        Step(dt);
        std::vector<std::string> taken;
        for (const auto* get : OfType("UIBlur", RenderCommandType::GetTemporaryRT)) {
            taken.push_back(std::string(get->name) + " " + std::to_string(get->descriptor.width) + "x" +
                            std::to_string(get->descriptor.height));
            EXPECT_EQ(get->filter, engine::FilterMode::Bilinear) << c.name;
            EXPECT_EQ(get->descriptor.depthBufferBits, 0) << c.name;
        }
        EXPECT_EQ(taken, c.temporaries) << c.name;
        // Entries read source>target#pass. One copy in, two blits for each of the blurCount rounds
        // and one copy out make 1 + 2 * 2 + 1 = 6. Each round ends in _BlurredRT, which is where
        // the next round and the final blit read from.
        EXPECT_EQ(Blits("UIBlur"), (std::vector<std::string>{"_screen_agent_>_BlurredRT#0", "_BlurredRT>_TemporaryRT#1",
                                                             "_TemporaryRT>_BlurredRT#2", "_BlurredRT>_TemporaryRT#1",
                                                             "_TemporaryRT>_BlurredRT#2", "_BlurredRT>CameraTarget#3"}))
            << c.name;
        EXPECT_EQ(OfType("UIBlur", RenderCommandType::ReleaseTemporaryRT).size(), 2u) << c.name;
    }
}

// Round i uses x = s * (3 + i) and y = -x * 50 / 100. With s = 0.25 the x values are 0.75, 1 and
// 1.25, so both the starting size and the growth per round shrink with the fade.
TEST_F(UIBlurTest, TheLoopScalesItsStepsWithTheFade) {
    engine::Screen::SetResolution(400, 200);
    st->blurFadeInTime = 4 * dt;
    st->SetIsUsed(true);
    // The first frame draws strength 0 and the second 0.25; the commands read below are those of
    // the second.
    StepFrames(2, dt);
    std::vector<engine::Vector4> parameters;
    for (const auto* set : OfType("UIBlur", RenderCommandType::SetGlobalVector)) {
        parameters.push_back(set->value);
    }
    // s = 0.25; the temporary texture is 100 x 50.
    EXPECT_EQ(parameters,
              (std::vector<engine::Vector4>{{0.75f, -0.375f, 0, 0}, {1, -0.5f, 0, 0}, {1.25f, -0.625f, 0, 0}}));
}

// The five commands are checked in order because each depends on the one before: identity matrices
// and the viewport must be in place when the mesh is drawn, and the camera's own matrices must
// come back last, or later drawing for this camera would use the identity ones.
TEST_F(UIBlurTest, TheOverlayDrawsFullScreenInTheCameraRectAndRestoresItsMatrices) {
    // SetUp has already built a scene with the agent, so a fresh one is needed to get the overlay
    // path.
    FreshScene();
    BuildScene(false);
    ui->rect = {0.5f, 0, 0.5f, 1};
    st->lowColor = {0.1f, 0.2f, 0.3f, 0.8f};
    st->blurFadeInTime = 4 * dt;
    st->SetIsUsed(true);
    // The three frames draw strengths 0, 0.25 and 0.5. The last one gives the alpha 0.8 * 0.5 =
    // 0.4 expected below, while the colour's other parts stay unscaled.
    StepFrames(3, dt);
    const auto all = InBuffer("UIBlur");
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0]->type, RenderCommandType::SetViewProjectionMatrices);
    EXPECT_EQ(all[0]->view, engine::Matrix4x4::identity());
    EXPECT_EQ(all[0]->projection, engine::Matrix4x4::identity());
    EXPECT_EQ(all[1]->type, RenderCommandType::SetViewport);
    // The camera covers the right half of the screen, so a viewport of the whole screen would fail
    // here.
    EXPECT_EQ(all[1]->viewport, ui->pixelRect());
    EXPECT_EQ(all[2]->type, RenderCommandType::SetGlobalColor);
    EXPECT_EQ(all[2]->value, (engine::Vector4{0.1f, 0.2f, 0.3f, 0.8f * 0.5f}));
    EXPECT_EQ(all[3]->type, RenderCommandType::DrawMesh);
    EXPECT_EQ(all[3]->name, "FullscreenMesh");
    EXPECT_EQ(all[3]->pass, 4);
    EXPECT_EQ(all[3]->materialState->shaderName, "Pipeline/Blur");
    EXPECT_EQ(all[4]->type, RenderCommandType::SetViewProjectionMatrices);
    EXPECT_EQ(all[4]->view, ui->worldToCameraMatrix());
    EXPECT_EQ(all[4]->projection, ui->projectionMatrix());
}

TEST_F(UIBlurTest, IsUsedRestartsOnlyOnAChange) {
    st->SetIsUsed(true);
    StepFrames(2, dt);
    // blurScale is the progress after the step, 2 * 0.25, although the second frame drew with
    // 0.25.
    EXPECT_FLOAT_EQ(st->blurScale, 0.5f);
    st->SetIsUsed(true);
    EXPECT_FLOAT_EQ(st->blurScale, 0.5f) << "the same value changes nothing";
    EXPECT_TRUE(st->isUsed());
    st->SetIsUsed(false);
    // The setter puts the progress back to 0 on a change, and the fade-out draws one minus it.
    // Switching off halfway through a fade-in therefore starts at full strength, not at the
    // strength last drawn.
    EXPECT_FLOAT_EQ(st->blurScale, 0);
    EXPECT_FALSE(st->isUsed());
    EXPECT_EQ(StepAndRead(1), Frames{1}) << "the fade-out starts from full blur";
}

// With no state set, isUsed falls back to the routing flag. Switching off then clears the flag
// directly instead of starting a fade-out, whose first frame would draw at full strength.
TEST_F(UIBlurTest, SwitchingOffWhileIdleEndsAtOnce) {
    PipelineConfigExtension::UseScreenAgentRT() = true;
    EXPECT_TRUE(st->isUsed()) << "idle reads the routing";
    st->SetIsUsed(false);
    EXPECT_FALSE(PipelineConfigExtension::UseScreenAgentRT());
    EXPECT_FALSE(st->useState.has_value());
    EXPECT_EQ(StepAndRead(2), (Frames{std::nullopt, std::nullopt})) << "no flash of full blur";
    EXPECT_EQ(scene->targetTexture, nullptr);
}

// The camera's list holds weak references, so entries are compared through lock() and the passes
// need an owner elsewhere.
TEST_F(UIBlurTest, ItsPassIsListedWhileEnabledAndResetPassTakesTheOldOnesPlace) {
    ASSERT_TRUE(blur->pass);
    EXPECT_EQ(blur->pass->passName(), "ScreenBlackWhite");
    EXPECT_EQ(blur->mat->shaderName(), "Pipeline/Blur");
    auto other = std::make_shared<nolt::CameraImagePass>("other");
    uiData->standardPass.push_back(other);
    // Keeping the old pass alive matters: its list entry cannot simply expire, so ResetPass has to
    // replace it, and the new pass cannot reuse its address and compare equal.
    const auto old = blur->pass;
    blur->ResetPass();
    ASSERT_NE(blur->pass, old);
    ASSERT_EQ(uiData->standardPass.size(), 2u);
    EXPECT_EQ(uiData->standardPass[0].lock(), blur->pass) << "in the old pass's place";
    EXPECT_EQ(uiData->standardPass[1].lock(), other);

    st->SetIsUsed(true);
    Step(dt);
    // One pass with three blur rounds makes 1 + 3 * 2 + 1 = 8 blits; if the old pass still drew as
    // well, there would be 16.
    EXPECT_EQ(Blits("UIBlur").size(), 8u) << "one pass draws";
    blur->SetEnabled(false);
    ASSERT_EQ(uiData->standardPass.size(), 1u);
    EXPECT_EQ(uiData->standardPass[0].lock(), other);
    Step(dt);
    EXPECT_TRUE(InBuffer("UIBlur").empty()) << "neither the new nor the old pass draws once disabled";

    blur->ResetPass();
    EXPECT_EQ(uiData->standardPass.size(), 1u) << "a reset while disabled lists nothing";
    // Enabling adds the pass at the end of the list, behind the other one, so the first place it
    // held before is not restored.
    blur->SetEnabled(true);
    EXPECT_EQ(uiData->standardPass.back().lock(), blur->pass);
}

TEST_F(UIBlurTest, WithoutItsShaderTheBlurDrawsNothingButStillEndsItsFade) {
    FreshScene();
    // Has to come before BuildScene: the blur looks for its shader while the scene is being built,
    // as the error count right after it shows.
    missing.insert("Pipeline/Blur");
    BuildScene(true);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("\"Pipeline/Blur\""), std::string::npos) << errors()[0];
    EXPECT_EQ(blur->mat, nullptr);
    // With no fade, one frame on and one frame off are enough to reach the end of the fade-out.
    st->blurFadeInTime = st->blurFadeOutTime = 0;
    st->SetIsUsed(true);
    Step(dt);
    st->SetIsUsed(false);
    Step(dt);
    EXPECT_TRUE(InBuffer("UIBlur").empty());
    EXPECT_FALSE(PipelineConfigExtension::UseScreenAgentRT()) << "the scene is not left in the agent texture";
}

// The source's state is written straight to its field, so the routing found on afterwards comes
// from the setter that CopyFrom calls on the target. That setter resets the progress to 0, so
// blurScale has to be copied after it for 0.5 to survive.
TEST_F(UIBlurTest, CopyFromTakesTheStateThroughTheSetterAndTheLook) {
    nolt::UIBlurSetting other;
    other.useState = true;
    other.blurScale = 0.5f;
    other.blurFadeInTime = 1;
    other.blurFadeOutTime = 2;
    other.color = {0.1f, 0.2f, 0.3f, 0.4f};
    other.lowColor = {0.4f, 0.3f, 0.2f, 0.1f};
    other.blurCount = 5;
    other.blurSize = 1.5f;
    st->CopyFrom(other);
    EXPECT_EQ(st->useState, std::optional<bool>(true));
    EXPECT_TRUE(PipelineConfigExtension::UseScreenAgentRT());
    EXPECT_FLOAT_EQ(st->blurScale, 0.5f) << "copied after the setter reset it";
    EXPECT_FLOAT_EQ(st->blurFadeInTime, 1);
    EXPECT_FLOAT_EQ(st->blurFadeOutTime, 2);
    EXPECT_EQ(st->color, other.color);
    EXPECT_EQ(st->lowColor, other.lowColor);
    EXPECT_EQ(st->blurCount, 5);
    EXPECT_FLOAT_EQ(st->blurSize, 1.5f);
}

TEST_F(UIBlurTest, PrefabsMakeItFromTheirFieldsInAnyWorld) {
    // The fixture's pointers are stale from here on, and this test uses its own object instead.
    FreshScene();
    ASSERT_TRUE(engine::ComponentRegistry::Contains("UIBlur")) << "a fresh world keeps the program's own types";
    auto* object = engine::GameObject::Create("UI");
    // Kept inactive while the fields are filled in, so the pass that appears on activation already
    // has the event from the prefab; the last check reads it from the pass itself.
    object->SetActive(false);
    object->AddComponent<engine::Camera>();
    object->AddComponent<engine::AdditionalCameraData>();
    ASSERT_TRUE(engine::ComponentRegistry::Create("UIBlur", *object,
                                                  {{"Event", "600"},
                                                   {"setting.blurCount", "4"},
                                                   {"setting.blurSize", "2.5"},
                                                   {"setting.blurFadeInTime", "0.75"},
                                                   {"setting.color", "0.1,0.2,0.3,1"},
                                                   {"setting.lowColor", "0.5,0.5"},
                                                   {"setting.useState", "maybe"}}));
    object->SetActive(true);
    auto* made = object->GetComponent<nolt::UIBlur>();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Event, engine::RenderPassEvent::AfterRenderingPostProcessing);
    EXPECT_EQ(made->setting->blurCount, 4);
    EXPECT_FLOAT_EQ(made->setting->blurSize, 2.5f);
    EXPECT_FLOAT_EQ(made->setting->blurFadeInTime, 0.75f);
    EXPECT_EQ(made->setting->color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(made->setting->lowColor, (engine::Color{0.5f, 0.5f, 0.5f, 1}))
        << "an unreadable colour keeps its default";
    EXPECT_FALSE(made->setting->useState.has_value());
    // The two are lowColor, which has two numbers where color has four, and useState, which is not
    // a truth value. Neither stops the component from being made, and both fields keep their
    // defaults.
    EXPECT_EQ(errors().size(), 2u) << "each unreadable field is reported";
    Step(dt);
    ASSERT_TRUE(made->pass);
    EXPECT_EQ(made->pass->renderPassEvent, engine::RenderPassEvent::AfterRenderingPostProcessing);
}

} // namespace
