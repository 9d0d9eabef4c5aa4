/*
 * Drives the screen effects in a small scene, frame by frame, and checks what they record into
 * command buffers, what they set on their materials and when they switch themselves off. A test
 * sets up a camera, adds an effect as a component or a renderer feature, calls Step or StepFrames,
 * and then reads the commands back by buffer name. Radial blur in both forms and the
 * black-and-white effect record under the same name, "ScreenBlackWhitePass", so they share the
 * helpers below. Tests that loop over a table call FreshScene first in each round, so that one
 * case's objects do not reach the next. The last test builds components from text fields instead
 * of drawing.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/SpriteMask.h"
#include "rendering/ActorFireHolder.h"
#include "rendering/BattleHighlightMask.h"
#include "rendering/FeatureToggle.h"
#include "rendering/PlanarReflections.h"
#include "rendering/RadialBlur.h"
#include "rendering/RadialBlurFeature.h"
#include "rendering/ScreenBlackWhite.h"
#include "rendering/SpriteMaskWrapper.h"
#include "tests/rendering/EffectTestScene.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using engine::RenderCommandType;
using nolt::FeatureToggle;

// An eighth of a second is exact in binary, so sums of steps carry no rounding error and many
// expectations can compare floats exactly. It also makes frame counts easy to work out: 0.5 s is 4
// frames and 3 s is 24.
constexpr float dt = 0.125f;

// Adds the camera, toggle and read-back helpers that several of the tests below share.
class ScreenEffectsTest : public nolt::test::EffectTest {
protected:
    // Tests that put an effect component on the camera object use this one. The renderer feature
    // tests get by with a plain AddCamera, since their effect is added to the renderer.
    engine::Camera* AddEffectCamera() {
        auto* camera = AddCamera("Main");
        camera->gameObject()->AddComponent<engine::AdditionalCameraData>();
        return camera;
    }

    // The toggles made here all name the same slot, so when a test adds two of them they compete
    // and the order of creation decides which size is drawn. The fields are set after
    // AddComponent, so a test has to step a frame before it looks at the result.
    FeatureToggle* AddToggle(const std::string& name, float size) {
        auto* toggle = engine::GameObject::Create(name)->AddComponent<FeatureToggle>();
        toggle->enableName = FeatureToggle::Name::径向模糊;
        toggle->radialBlurSize = size;
        return toggle;
    }

    // The material state of the buffer's drawing blit, or null when nothing was drawn.
    static std::shared_ptr<const engine::MaterialState> DrawnState() {
        // Effects that copy the target first record two blits, and the plain copy has no material
        // state. Skipping those leaves the blit that applies the effect, whichever place it has in
        // the buffer.
        for (const auto* blit : OfType("ScreenBlackWhitePass", RenderCommandType::Blit)) {
            if (blit->materialState) {
                return blit->materialState;
            }
        }
        return nullptr;
    }

    // Gives nullopt in two cases: nothing was drawn, or the drawing material never had this
    // property set. Dereferencing the result is therefore a claim that both exist.
    static std::optional<float> DrawnFloat(const std::string& property) {
        const auto state = DrawnState();
        if (!state) {
            return std::nullopt;
        }
        const auto it = state->floats.find(property);
        return it == state->floats.end() ? std::nullopt : std::optional<float>(it->second);
    }
};

TEST_F(ScreenEffectsTest, TheRadialBlurFeatureDrawsOnlyWithAnOpenSlotAndTheLastOpenersParameters) {
    struct Case {
        const char* name;
        std::vector<float> toggleSizes;
        std::optional<float> drawnSize;
    };
    const Case cases[] = {
        {"no toggle", {}, std::nullopt},
        {"one toggle", {0.3f}, 0.3f},
        {"two toggles: the last opener", {0.3f, 0.6f}, 0.6f},
    };
    for (const auto& c : cases) {
        FreshScene();
        renderer->AddRendererFeature(std::make_shared<nolt::RadialBlurFeature>());
        AddCamera("Main");
        for (std::size_t i = 0; i < c.toggleSizes.size(); ++i) {
            AddToggle("Toggle" + std::to_string(i), c.toggleSizes[i]);
        }
        Step(dt);
        const auto state = DrawnState();
        EXPECT_EQ(state != nullptr, c.drawnSize.has_value()) << c.name;
        if (!c.drawnSize) {
            // With no open slot the feature must leave no trace, not even a temporary texture, so
            // the check covers the whole buffer and not just its blits. The continue then keeps
            // the null state from being read below.
            EXPECT_TRUE(InBuffer("ScreenBlackWhitePass").empty()) << c.name;
            EXPECT_EQ(CountOf(RenderCommandType::GetTemporaryRT), 0u) << c.name;
            continue;
        }
        EXPECT_EQ(state->floats.at("_Size"), *c.drawnSize) << c.name;
        // The toggle set only a size, so the sampler count, centre and split value checked here
        // are the ones that apply when a toggle leaves them alone. The lookups use at(), which
        // throws if the property was never set.
        EXPECT_EQ(state->ints.at("_SamplerCount"), 4) << c.name;
        EXPECT_EQ(state->vectors.at("_Center"), (engine::Vector4{0.5f, 0.5f, 0, 0})) << c.name;
        EXPECT_EQ(state->floats.at("_SplitChannel"), 0) << c.name;
        EXPECT_FALSE(state->keywords.contains("_SPLIT_COLOR_CHANNEL_ON")) << c.name;
        // The target is copied out and then drawn back through the material, because a blit cannot
        // reliably read and write the same texture. The order matters: drawing first would sample
        // an unfilled copy.
        EXPECT_EQ(Blits("ScreenBlackWhitePass"),
                  (std::vector<std::string>{"CameraTarget>_RadialBlurFeatureSrcCopy#-1",
                                            "_RadialBlurFeatureSrcCopy>CameraTarget#-1"}))
            << c.name;
        EXPECT_EQ(OfType("ScreenBlackWhitePass", RenderCommandType::ReleaseTemporaryRT).size(), 1u) << c.name;
        // A count of zero after the frame shows that the pass gave its command buffer back to the
        // pool; a buffer kept each frame would make the pool grow.
        EXPECT_EQ(engine::CommandBufferPool::activeCount(), 0) << c.name;
    }
}

TEST_F(ScreenEffectsTest, TheRadialBlurFeatureWithoutItsShaderReportsOnceAndDrawsNothing) {
    // The name goes in before the feature is created, so the lookup fails whether the feature
    // looks for its shader at creation or at the first frame.
    missing.insert("Game/PostPrecessing/RadialBlur");
    auto feature = std::make_shared<nolt::RadialBlurFeature>();
    renderer->AddRendererFeature(feature);
    AddCamera("Main");
    AddToggle("Toggle", 0.2f);
    // Two frames are needed to tell one report from a report per frame: the latter would leave two
    // errors.
    StepFrames(2, dt);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_TRUE(InBuffer("ScreenBlackWhitePass").empty());
    renderer->RemoveRendererFeature(feature.get());
    // The local shared pointer keeps the feature alive after the renderer has let go of it, so its
    // material can still be read here.
    EXPECT_EQ(feature->mat, nullptr);
}

TEST_F(ScreenEffectsTest, TheRadialBlurComponentSplitsChannelsAboveTheThreshold) {
    struct Case {
        float split;
        bool keyword;
    };
    // The limit itself, 0.0001, does not switch the keyword on, so the comparison is strictly
    // greater. The values on both sides of it, 0.00005 and 0.0002, would catch a limit that had
    // moved.
    const Case cases[] = {{0.00005f, false}, {0.0001f, false}, {0.0002f, true}, {1, true}, {0, false}};
    for (const auto& c : cases) {
        FreshScene();
        auto* blur = AddEffectCamera()->gameObject()->AddComponent<nolt::RadialBlur>();
        blur->splitChannel = c.split;
        blur->size = 0.05f;
        Step(dt);
        const auto state = DrawnState();
        ASSERT_TRUE(state) << c.split;
        EXPECT_EQ(state->keywords.contains("_SPLIT_COLOR_CHANNEL_ON"), c.keyword) << c.split;
        // The split value reaches the material unchanged even when it is too small for the
        // keyword; only the shader variant depends on the threshold.
        EXPECT_EQ(state->floats.at("_SplitChannel"), c.split);
        EXPECT_EQ(state->floats.at("_Size"), 0.05f);
        EXPECT_EQ(Blits("ScreenBlackWhitePass"), (std::vector<std::string>{"CameraTarget>_RadialBlurSrcCopy#-1",
                                                                           "_RadialBlurSrcCopy>CameraTarget#-1"}));
        const auto temps = OfType("ScreenBlackWhitePass", RenderCommandType::GetTemporaryRT);
        ASSERT_EQ(temps.size(), 1u);
        // The temporary texture only holds a copy of the colours, so it is requested without depth
        // bits.
        EXPECT_EQ(temps[0]->descriptor.depthBufferBits, 0);
    }
}

TEST_F(ScreenEffectsTest, BlackAndWhiteFadesInHoldsFadesOutAndDisablesItself) {
    // Values of "_LerpValue" frame by frame, with nullopt once the component is off.
    struct Case {
        const char* name;
        bool on;
        float fadeTime;
        float duration;
        int frames;
        std::vector<std::optional<float>> lerp;
    };
    // In the first case each 0.125 s step moves the value by 0.125 / 0.5 = 0.25, so it is full on
    // frame 4. Frame 5 still shows 1 because that is the frame on which the effect turns to fading
    // out; frames 6 to 8 go down, and on frame 9 the value reaches 0 and the component disables
    // itself. Without a positive fade time there is no ramp, yet the 0 is still shown for one
    // frame before the component goes off.
    const Case cases[] = {
        {"Toggle(true, 0.5, 0.5) from off",
         true,
         0.5f,
         0.5f,
         9,
         {0.25f, 0.5f, 0.75f, 1, 1, 0.75f, 0.5f, 0.25f, std::nullopt}},
        {"fade time 0: 1 while on, 0 while off", true, 0, 0.25f, 4, {1, 1, 0, std::nullopt}},
        {"negative fade time", true, -1, 0.25f, 4, {1, 1, 0, std::nullopt}},
    };
    for (const auto& c : cases) {
        FreshScene();
        auto* effect = AddEffectCamera()->gameObject()->AddComponent<nolt::ScreenBlackWhite>();
        // Adding the component enables it, so it is switched off first to let Toggle start from
        // the off state. The step then proves that a disabled effect draws nothing.
        effect->SetEnabled(false);
        Step(dt);
        EXPECT_FALSE(DrawnState()) << c.name;
        effect->Toggle(c.on, c.fadeTime, c.duration);
        std::vector<std::optional<float>> seen;
        for (int i = 0; i < c.frames; ++i) {
            Step(dt);
            // The material is read only while the component is on, so a missing value marks the
            // exact frame on which it went off, as distinct from a drawn 0.
            seen.push_back(effect->enabled() ? std::optional<float>(effect->mat->GetFloat("_LerpValue"))
                                             : std::nullopt);
        }
        EXPECT_EQ(seen, c.lerp) << c.name;
        EXPECT_FALSE(effect->enabled()) << c.name;
        // The buffer still describes the last stepped frame, so another step is needed to see that
        // a disabled effect no longer draws.
        Step(dt);
        EXPECT_FALSE(DrawnState()) << c.name << ": the pass left the camera's list";
    }
}

TEST_F(ScreenEffectsTest, BlackAndWhiteTimingOfTheToggleAndTheSceneEnable) {
    auto* effect = AddEffectCamera()->gameObject()->AddComponent<nolt::ScreenBlackWhite>();
    EXPECT_EQ(effect->fadeTime, 2) << "enabled from the scene: 2-second fade-in";
    EXPECT_EQ(effect->duration, nolt::ScreenBlackWhite::endless);
    // Eight frames are 1 s of the 2 s fade-in, hence 0.5. The value is checked on the component's
    // material and again on the recorded draw, which shows that the pass used the current value.
    StepFrames(8, dt);
    EXPECT_FLOAT_EQ(effect->mat->GetFloat("_LerpValue"), 0.5f);
    EXPECT_FLOAT_EQ(*DrawnFloat("_LerpValue"), 0.5f);
    // Ten more seconds go far past the fade-in: the counter must stop at the fade time of 2, and
    // the endless duration must never start a fade-out.
    StepFrames(80, dt);
    EXPECT_TRUE(effect->enabled()) << "endless";
    EXPECT_FLOAT_EQ(effect->fadeCurrentValue, 2);

    // Switching off while fully on: the value, clamped to the old fade time, is clamped to the new
    // one on the first step, so the fade-out takes the new fade time.
    effect->Toggle(false, 0.5f, 1);
    // The counter stands at 0.5 after the first step, then falls to 0.375, 0.25 and 0.125. The
    // fifth step brings it to 0 and switches the component off. Without the clamp it would have to
    // count down from 2, which takes 16 steps.
    StepFrames(4, dt);
    EXPECT_TRUE(effect->enabled());
    EXPECT_FLOAT_EQ(effect->fadeCurrentValue, 0.125f);
    Step(dt);
    EXPECT_FALSE(effect->enabled());

    // Toggle(true, 0.5, 3) from off: in over 0.5 s, out from 3 s, off 0.5 s later.
    effect->Toggle(true, 0.5f, 3);
    EXPECT_TRUE(effect->enabled());
    EXPECT_EQ(effect->fadeTime, 0.5f) << "the given values come after the enable defaults";
    EXPECT_EQ(effect->duration, 3);
    int lastOnFrame = 0;
    int offFrame = 0;
    // The limit of 60 frames ends the loop if the effect never goes off; offFrame then stays 0 and
    // the expectation below fails instead of the test hanging.
    for (int frame = 1; frame <= 60 && !offFrame; ++frame) {
        Step(dt);
        if (effect->isOn) {
            lastOnFrame = frame;
        }
        if (!effect->enabled()) {
            offFrame = frame;
        }
    }
    EXPECT_EQ(lastOnFrame, 24) << "on until 3 s have passed";
    // 3 s are 24 frames, frame 25 turns the effect round while it is still full, and four steps of
    // 0.125 bring 0.5 down to 0 on frame 29.
    EXPECT_EQ(offFrame, 29) << "0.5 s of fade-out, then off at 0";
}

TEST_F(ScreenEffectsTest, TheHighlightMaskRampsToItsTargetAndDrawsFullScreen) {
    struct Case {
        const char* name;
        float fadeIn;
        float target;
        std::vector<float> alphas;
    };
    // Reaching 0.8 in 0.5 s means 1.6 per second, or 0.2 per frame, so the target is met on frame
    // 4 and frame 5 shows that it holds. A fade-in of 0 or less skips the ramp and has the full
    // target on the first frame.
    const Case cases[] = {
        {"0.5 s to 0.8", 0.5f, 0.8f, {0.2f, 0.4f, 0.6f, 0.8f, 0.8f}},
        {"at once for 0", 0, 0.6f, {0.6f, 0.6f}},
        {"at once below 0", -1, 0.3f, {0.3f}},
    };
    for (const auto& c : cases) {
        FreshScene();
        auto* camera = AddEffectCamera();
        // A viewport of half the width makes the camera's pixel rectangle differ from the whole
        // target, so the viewport check below can tell the two apart.
        camera->rect = {0, 0, 0.5f, 1};
        auto* mask = camera->gameObject()->AddComponent<nolt::BattleHighlightMask>();
        mask->SetEnabled(false);
        mask->ToggleOn(c.fadeIn, c.target);
        EXPECT_EQ(mask->targetAlpha, c.target) << c.name;
        for (const float expected : c.alphas) {
            Step(dt);
            EXPECT_NEAR(mask->alpha, expected, 1e-5f) << c.name;
        }
        const auto all = InBuffer("BattleHighlightMask");
        // The count has to be right before the fixed indexes below are used. It is 6 after one
        // frame as well as after five, so the buffer holds one frame's commands and not a running
        // total.
        ASSERT_EQ(all.size(), 6u) << c.name;
        EXPECT_EQ(all[1]->type, RenderCommandType::SetViewProjectionMatrices);
        // With identity matrices the mesh is placed directly in clip space and covers the viewport
        // wherever the camera looks. The camera's own view has to be set again after the draw, or
        // whatever is drawn next would inherit the identity.
        EXPECT_EQ(all[1]->view, engine::Matrix4x4::identity());
        EXPECT_EQ(all[2]->viewport, camera->pixelRect());
        EXPECT_EQ(all[3]->type, RenderCommandType::DrawMesh);
        EXPECT_NEAR(all[3]->materialState->floats.at("_Alpha"), c.alphas.back(), 1e-5f);
        EXPECT_EQ(all[4]->view, camera->worldToCameraMatrix()) << c.name << ": the camera's matrices return";
        // Disabling resets alpha to 0 at once, without waiting for a frame, so the next ramp
        // starts from nothing.
        mask->SetEnabled(false);
        EXPECT_EQ(mask->alpha, 0) << c.name;
        Step(dt);
        EXPECT_TRUE(InBuffer("BattleHighlightMask").empty()) << c.name;
    }
}

TEST_F(ScreenEffectsTest, TheHighlightMaskEnabledFromTheSceneRampsAtItsSpeed) {
    missing.clear();
    auto* mask = AddEffectCamera()->gameObject()->AddComponent<nolt::BattleHighlightMask>();
    // Nothing calls ToggleOn here, so the default target of 0.7 applies, and the ramp gains 0.125
    // per frame. Five frames give 0.625, the sixth gives 0.75, and from then on the value stays,
    // since it is no longer below the target.
    StepFrames(5, dt);
    EXPECT_NEAR(mask->alpha, 0.625f, 1e-6f);
    StepFrames(2, dt);
    EXPECT_NEAR(mask->alpha, 0.75f, 1e-6f) << "the last step may pass the target";
    Step(dt);
    EXPECT_NEAR(mask->alpha, 0.75f, 1e-6f);
}

TEST_F(ScreenEffectsTest, TheSpriteMaskWrapperHandsItsMaterialToTheMask) {
    auto* object = engine::GameObject::Create("Mask");
    auto* mask = object->AddComponent<engine::SpriteMask>();
    auto* wrapper = object->AddComponent<nolt::SpriteMaskWrapper>();
    // The wrapper was enabled by AddComponent before it had a material, so there was nothing to
    // hand over yet.
    EXPECT_EQ(mask->sharedMaterial(), nullptr);
    const auto material = std::make_shared<engine::Material>("stencil", "Sprites/Mask");
    wrapper->material = material;
    // The material is handed over on enabling, so the wrapper has to go off and on again to pick
    // up one assigned afterwards.
    wrapper->SetEnabled(false);
    wrapper->SetEnabled(true);
    EXPECT_EQ(mask->sharedMaterial(), material);

    const auto edited = std::make_shared<engine::Material>("edited", "Sprites/Mask");
    wrapper->material = edited;
    // OnValidate passes on a changed field while the component stays enabled, with no need for
    // another off and on.
    wrapper->OnValidate();
    EXPECT_EQ(mask->sharedMaterial(), edited);
    wrapper->material = nullptr;
    wrapper->OnValidate();
    EXPECT_EQ(mask->sharedMaterial(), edited) << "an edit to none is left alone";

    // This object has no SpriteMask to receive a material. The wrapper reports that as soon as it
    // is added, and the message carries the object's name so that it can be found in a scene.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<nolt::SpriteMaskWrapper>();
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("Bare"), std::string::npos);
    (void)bare;
}

// Each case pairs a registered type name and its text fields with a check on the finished
// component. Numbers, vectors, colours, booleans and enums all arrive as text; an enum is given by
// its number, so "2" becomes Third and "600" becomes AfterRenderingPostProcessing.
TEST_F(ScreenEffectsTest, PrefabsMakeEachComponentFromItsFields) {
    using Fields = engine::ComponentRegistry::Fields;
    struct Case {
        const char* type;
        Fields fields;
        std::function<bool(engine::GameObject&)> check;
    };
    const Case cases[] = {
        {"RadialBlur",
         {{"center", "0.25,0.75"}, {"size", "0.2"}, {"samplerCount", "6"}, {"splitChannel", "0"}, {"Event", "600"}},
         [](engine::GameObject& o) {
             const auto* c = o.GetComponent<nolt::RadialBlur>();
             return c && c->center == engine::Vector2{0.25f, 0.75f} && c->size == 0.2f && c->samplerCount == 6 &&
                    c->splitChannel == 0 && c->Event == engine::RenderPassEvent::AfterRenderingPostProcessing;
         }},
        {"ScreenBlackWhite",
         {{"fadeTime", "0.5"}, {"duration", "3"}},
         [](engine::GameObject& o) { return o.GetComponent<nolt::ScreenBlackWhite>() != nullptr; }},
        {"BattleHighlightMask",
         {{"targetAlpha", "0.4"}, {"speed", "2"}},
         [](engine::GameObject& o) {
             const auto* c = o.GetComponent<nolt::BattleHighlightMask>();
             return c && c->targetAlpha == 0.4f && c->speed == 2;
         }},
        {"SpriteMaskWrapper", {}, [](engine::GameObject& o) { return o.GetComponent<nolt::SpriteMaskWrapper>(); }},
        {"ActorFireHolder", {}, [](engine::GameObject& o) { return o.GetComponent<nolt::ActorFireHolder>(); }},
        {"PlanarReflections",
         {{"rendererIndex", "1"}, {"m_ResolutionMultiplier", "2"}, {"UseHDR", "true"}, {"SkyColor", "0,0.5,1,1"}},
         [](engine::GameObject& o) {
             const auto* c = o.GetComponent<nolt::PlanarReflections>();
             return c && c->rendererIndex == 1 && c->UseHDR &&
                    c->m_ResolutionMultiplier == nolt::PlanarReflections::ResolutionMulltiplier::Third &&
                    c->SkyColor == engine::Color{0, 0.5f, 1, 1};
         }},
    };
    for (const auto& c : cases) {
        FreshScene();
        ASSERT_TRUE(engine::ComponentRegistry::Contains(c.type)) << c.type << ": a fresh world keeps it";
        auto* object = engine::GameObject::Create("Prefab");
        // The object is made inactive before anything is added to it, and the checks read the
        // fields in that state. The camera parts come before the tested type because some effects
        // report an error on an object without a camera.
        object->SetActive(false);
        object->AddComponent<engine::Camera>();
        object->AddComponent<engine::AdditionalCameraData>();
        ASSERT_TRUE(engine::ComponentRegistry::Create(c.type, *object, c.fields)) << c.type;
        EXPECT_TRUE(c.check(*object)) << c.type;
        EXPECT_TRUE(errors().empty()) << c.type;
    }

    // Unlike the objects in the loop, this one is active and has no camera. A field that cannot be
    // read does not stop creation: Create still succeeds and the component keeps its default.
    auto* object = engine::GameObject::Create("Bad");
    ASSERT_TRUE(engine::ComponentRegistry::Create("BattleHighlightMask", *object, {{"targetAlpha", "lots"}}));
    EXPECT_EQ(object->GetComponent<nolt::BattleHighlightMask>()->targetAlpha, 0.7f) << "unreadable: default kept";
    ASSERT_EQ(errors().size(), 2u) << "the field, and the object without a camera";
    // The field's error is the second one, after the report about the camera.
    EXPECT_NE(errors()[1].find("targetAlpha"), std::string::npos);
}

} // namespace
