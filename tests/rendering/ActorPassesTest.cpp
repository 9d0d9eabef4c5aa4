/*
 * Runs the actor-related render features for a frame and reads the outcome from the recorded
 * render commands and global shader state instead of pixels. A test adds a feature and a camera
 * with its own target, calls Step, then compares pass marks, temporary textures, blits and draws.
 * The later tests cover ActorFireHolder, whose static slot list hands out the index written into
 * materials and whose object turns with the cameras. The two loops over cases call FreshScene
 * first, so features and holders of one case don't affect the next.
 */
#include "engine/core/Transform.h"
#include "engine/render/CommandBufferPool.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/Shader.h"
#include "rendering/ActorDepth.h"
#include "rendering/ActorFire.h"
#include "rendering/ActorFireHolder.h"
#include "rendering/ExternCopyDepthFeature.h"
#include "rendering/FeatureToggle.h"
#include "rendering/GrabPassFeature.h"
#include "tests/rendering/EffectTestScene.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderCommandType;
using nolt::ActorFireHolder;
using nolt::FeatureToggle;

class ActorPassesTest : public nolt::test::EffectTest {
protected:
    // Gives the camera a target of known name and size, so texture sizes and blit names can be
    // compared exactly.
    engine::Camera* AddSizedCamera(int width = 800, int height = 600) {
        auto* camera = AddCamera("Main");
        camera->targetTexture =
            std::make_shared<engine::RenderTexture>(engine::RenderTextureDescriptor(width, height), "target");
        return camera;
    }

    engine::MeshRenderer* AddActor(const std::string& name, const std::string& shader) {
        auto* r = engine::GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<engine::Material>(name + "Mat", shader));
        return r;
    }

    // Turns the renderers a draw picked into "renderer/tag" strings, for example Hero/ActorDepth,
    // so one comparison checks both who is drawn and with which shader tag.
    static std::vector<std::string> Picks(const engine::RenderCommand& draw) {
        std::vector<std::string> picks;
        for (const auto& pick : engine::RenderCommandLog::Picks(draw)) {
            picks.push_back(std::string(pick.renderer) + "/" + std::string(pick.tag));
        }
        return picks;
    }

    // The pass marks of the frame, as "name@event".
    static std::vector<std::string> PassesRun() {
        std::vector<std::string> list;
        for (const auto* mark : engine::RenderCommandLog::OfType(RenderCommandType::ExecutePass)) {
            list.push_back(std::string(mark->name) + "@" + std::to_string(mark->pass));
        }
        return list;
    }

    // Expects the full mark, name and event, such as GrabPass@500; the right pass at another event
    // counts as not run.
    static bool Ran(const std::string& pass) {
        const auto list = PassesRun();
        return std::find(list.begin(), list.end(), pass) != list.end();
    }

    // The renderer is added before the holder, because the holder takes its index as it is added
    // and writes it to the renderer's material; without one it logs an error.
    ActorFireHolder* AddHolder(const std::string& name) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            std::make_shared<engine::Material>(name + "Mat", "Actor"));
        return object->AddComponent<ActorFireHolder>();
    }
};

TEST_F(ActorPassesTest, TheGrabPassRunsOnlyWhileItsSlotIsOpen) {
    auto feature = std::make_shared<nolt::GrabPassFeature>();
    renderer->AddRendererFeature(feature);
    AddSizedCamera(640, 360);
    EXPECT_EQ(feature->pass->cbName, "GrabPass__GrabbedTexture");

    Step();
    EXPECT_FALSE(Ran("GrabPass@500")) << "closed slot";
    EXPECT_TRUE(engine::Shader::GetGlobalTextureName("_GrabbedTexture").empty());

    auto* toggle = engine::GameObject::Create("Grab")->AddComponent<FeatureToggle>();
    toggle->enableName = FeatureToggle::Name::Grab;
    Step();
    EXPECT_TRUE(Ran("GrabPass@500"));
    EXPECT_EQ(Temporaries(), std::vector<std::string>{"_GrabbedTexture 640x360"});
    EXPECT_EQ(engine::Shader::GetGlobalTextureName("_GrabbedTexture"), "_GrabbedTexture");
    EXPECT_EQ(Blits("GrabPass__GrabbedTexture"), std::vector<std::string>{"target>_GrabbedTexture#-1"});
    // A blit moves the render target to its destination, so later passes would draw into the
    // grabbed texture without this one switch back.
    const auto targets = OfType("GrabPass__GrabbedTexture", RenderCommandType::SetRenderTarget);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->targetName, "target") << "rendering goes back to the camera colour";
    EXPECT_EQ(CountOf(RenderCommandType::ReleaseTemporaryRT), 1u);
    EXPECT_EQ(CountOf(RenderCommandType::LeakedTemporaryRT), 0u);

    toggle->SetEnabled(false);
    Step();
    EXPECT_FALSE(Ran("GrabPass@500"));
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(ActorPassesTest, ActorDepthDrawsItsTagIntoAClearedGlobalTexture) {
    // The shader's pass tags decide who is drawn: Actor has the depth and fire tags, Scenery has
    // neither, so Rock must be missing from both draws.
    engine::Shader::AddBuiltin(std::make_shared<engine::Shader>(
        "Actor", std::vector<std::string>{"ActorDepth", "ActorFireFinal", "ActorFireFinalAdd"}));
    engine::Shader::AddBuiltin(
        std::make_shared<engine::Shader>("Scenery", std::vector<std::string>{"UniversalForward"}));
    renderer->AddRendererFeature(std::make_shared<nolt::ActorDepth>());
    renderer->AddRendererFeature(std::make_shared<nolt::ActorFire>());
    AddActor("Hero", "Actor");
    AddActor("Rock", "Scenery");
    auto* camera = AddSizedCamera(320, 200);
    camera->targetTexture = std::make_shared<engine::RenderTexture>(
        engine::RenderTextureDescriptor(320, 200, engine::GraphicsFormat::R8G8B8A8_SRGB, 24), "target");
    Step();

    const auto passes = PassesRun();
    EXPECT_TRUE(Ran("ActorDepth@250"));
    EXPECT_TRUE(Ran("ActorFireFinal@300"));

    const auto temps = engine::RenderCommandLog::OfType(RenderCommandType::GetTemporaryRT);
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(temps[0]->name, "_ActorDepthTexture");
    EXPECT_EQ(temps[0]->filter, engine::FilterMode::Point);
    const auto& desc = temps[0]->descriptor;
    EXPECT_EQ(desc.width, 320);
    EXPECT_EQ(desc.msaaSamples, 1);
    EXPECT_EQ(desc.depthBufferBits, 24);
    EXPECT_EQ(desc.colorFormat(), engine::RenderTextureFormat::ARGB32);
    EXPECT_FALSE(desc.useMipMap);
    EXPECT_EQ(engine::Shader::GetGlobalTextureName("_ActorDepthTexture"), "_ActorDepthTexture");

    const auto targets = OfType("Configure", RenderCommandType::SetRenderTarget);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->targetName, "_ActorDepthTexture");
    const auto clears = OfType("Configure", RenderCommandType::ClearRenderTarget);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_TRUE(clears[0]->clearColor && clears[0]->clearDepth);
    EXPECT_EQ(clears[0]->value, (engine::Vector4{1, 1, 0, 1}));

    std::map<std::string, std::vector<std::string>> drawn;
    for (const auto* draw : engine::RenderCommandLog::OfType(RenderCommandType::DrawRenderers)) {
        drawn[std::string(draw->name)] = Picks(*draw);
    }
    EXPECT_EQ(drawn["ActorDepth"], std::vector<std::string>{"Hero/ActorDepth"});
    EXPECT_EQ(drawn["ActorFireFinal"], (std::vector<std::string>{"Hero/ActorFireFinal"}));
    // The draw of that name is in the log, but not inside the command buffer called
    // ActorFireFinal, so this count is 0 although the line above finds it.
    EXPECT_EQ(OfType("ActorFireFinal", RenderCommandType::DrawRenderers).size(), 0u) << "the buffer stays empty";
    EXPECT_EQ(CountOf(RenderCommandType::ReleaseTemporaryRT), 1u);
    EXPECT_EQ(engine::CommandBufferPool::activeCount(), 0);

    // A separate instance, with Create called by hand because it isn't added to a renderer, to
    // look at the second pass's filter: all layers (-1), queues up to 5000 and all 32 rendering
    // layer bits.
    const auto pass = std::make_shared<nolt::ActorFire>();
    pass->Create();
    EXPECT_EQ(pass->pass2->shaderTagIdList,
              (std::vector<engine::ShaderTagId>{engine::ShaderTagId("ActorFireFinal"),
                                                engine::ShaderTagId("ActorFireFinalAdd")}));
    EXPECT_EQ(pass->pass2->filteringSettings.layerMask, -1);
    EXPECT_EQ(pass->pass2->filteringSettings.renderQueueRange.upperBound, 5000);
    EXPECT_EQ(pass->pass2->filteringSettings.renderingLayerMask, 0xFFFFFFFFu);
}

TEST_F(ActorPassesTest, TheDepthCopyAllocatesOnlyForItsOwnTexture) {
    struct Case {
        const char* name;
        std::string texture;
        std::vector<std::string> temporaries;
    };
    // With a name of its own the feature allocates a temporary of the camera's size. With
    // _CameraDepthTexture it draws to that name without a temporary, and so has none to release.
    const Case cases[] = {
        {"own texture", "_CameraDepthTexture2", {"_CameraDepthTexture2 400x300"}},
        {"the pipeline's depth texture", "_CameraDepthTexture", {}},
    };
    for (const auto& c : cases) {
        FreshScene();
        auto feature = std::make_shared<nolt::ExternCopyDepthFeature>();
        feature->depthTextureName = c.texture;
        renderer->AddRendererFeature(feature);
        AddSizedCamera(400, 300);
        Step();
        EXPECT_EQ(feature->copyDepthPass->allocateRT, !c.temporaries.empty()) << c.name;
        EXPECT_EQ(Temporaries(), c.temporaries) << c.name;
        for (const auto* get : engine::RenderCommandLog::OfType(RenderCommandType::GetTemporaryRT)) {
            EXPECT_EQ(get->descriptor.colorFormat(), engine::RenderTextureFormat::Depth) << c.name;
            EXPECT_EQ(get->descriptor.depthBufferBits, 32) << c.name;
            EXPECT_EQ(get->descriptor.msaaSamples, 1) << c.name;
            EXPECT_EQ(get->filter, engine::FilterMode::Point) << c.name;
        }
        // The copy records the same seven commands in both cases; only the name of the target
        // differs. The order counts: target and keywords come before the mesh is drawn, and the
        // matrices are set once before and once after it.
        const auto all = InBuffer("ExternCopyDepth");
        std::vector<RenderCommandType> types;
        for (const auto* command : all) {
            types.push_back(command->type);
        }
        EXPECT_EQ(types, (std::vector<RenderCommandType>{
                             RenderCommandType::SetRenderTarget, RenderCommandType::DisableKeyword,
                             RenderCommandType::DisableKeyword, RenderCommandType::DisableKeyword,
                             RenderCommandType::SetViewProjectionMatrices, RenderCommandType::DrawMesh,
                             RenderCommandType::SetViewProjectionMatrices}))
            << c.name;
        ASSERT_EQ(all.size(), 7u) << c.name;
        EXPECT_EQ(all[0]->targetName, c.texture) << c.name;
        EXPECT_EQ(all[1]->name, "_DEPTH_MSAA_2");
        EXPECT_EQ(all[3]->name, "_DEPTH_MSAA_8");
        EXPECT_EQ(all[5]->materialState->shaderName, engine::Shader::copyDepthShaderName);
        EXPECT_EQ(CountOf(RenderCommandType::ReleaseTemporaryRT), c.temporaries.size()) << c.name;
        EXPECT_EQ(CountOf(RenderCommandType::LeakedTemporaryRT), 0u) << c.name;
    }
}

TEST_F(ActorPassesTest, TheDepthCopyFreesItsMaterialOnCreateAndWithoutItsShaderReportsOnce) {
    // Switched on globally beforehand, so the check after the frame shows that the pass turns off
    // the global keyword.
    engine::Shader::EnableKeyword("_DEPTH_MSAA_4");
    auto feature = std::make_shared<nolt::ExternCopyDepthFeature>();
    renderer->AddRendererFeature(feature);
    // Holding the pointer keeps the old object in memory, so its destroyed flag can still be read
    // and the new material can't reuse its address.
    const auto first = feature->copyDepthMaterial;
    ASSERT_TRUE(first);
    feature->Create();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_NE(feature->copyDepthMaterial, first);
    AddSizedCamera();
    Step();
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("_DEPTH_MSAA_4")) << "switched off globally";
    renderer->RemoveRendererFeature(feature.get());
    EXPECT_EQ(feature->copyDepthMaterial, nullptr);

    engine::Shader::RemoveBuiltin(engine::Shader::copyDepthShaderName);
    auto stripped = std::make_shared<nolt::ExternCopyDepthFeature>();
    renderer->AddRendererFeature(stripped);
    // Two frames but one error: the missing shader is reported once, not each frame, and the pass
    // records nothing.
    StepFrames(2);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_TRUE(InBuffer("ExternCopyDepth").empty());
    EXPECT_EQ(CountOf(RenderCommandType::LeakedTemporaryRT), 0u);
}

TEST_F(ActorPassesTest, HoldersAreNumberedByFreeSlotsThatNeverShrink) {
    auto* a = AddHolder("A");
    auto* b = AddHolder("B");
    auto* c = AddHolder("C");
    // The index is the slot's position plus one, in the order of adding.
    EXPECT_EQ((std::vector<int>{a->index(), b->index(), c->index()}), (std::vector<int>{1, 2, 3}));

    // Disabling empties slot 1 without removing it. Shrinking the list would move C to another
    // position while its material still held 3.
    b->SetEnabled(false);
    EXPECT_EQ(ActorFireHolder::hoderList().size(), 3u);
    auto* d = AddHolder("D");
    EXPECT_EQ(d->index(), 2) << "the first empty slot";

    // Adding twice mustn't take a second slot, and null must leave the list as it is.
    ActorFireHolder::AddHoler(c);
    EXPECT_EQ(c->index(), 3) << "a holder still in its slot keeps it";
    ActorFireHolder::AddHoler(nullptr);
    EXPECT_EQ(ActorFireHolder::hoderList().size(), 3u);

    engine::Object::Destroy(a->gameObject());
    Step();
    EXPECT_FALSE(ActorFireHolder::hoderList()[0]) << "a destroyed holder's slot is empty";
    // B lost index 2 to D, so it returns to the first free slot, the one A left, and gets 1.
    b->SetEnabled(true);
    EXPECT_EQ(b->index(), 1);
    EXPECT_EQ(d->GetComponent<engine::MeshRenderer>()->material()->GetFloat("_ActorFireIndex"), 2);
    EXPECT_TRUE(errors().empty());
}

TEST_F(ActorPassesTest, HolderIndexReachesEveryRendererAndAMissingOwnRendererIsReported) {
    auto* extra = AddActor("Sword", "Actor");
    auto* gone = AddActor("Shield", "Actor");
    auto* object = engine::GameObject::Create("Hero");
    auto* own = object->AddComponent<engine::MeshRenderer>();
    own->SetSharedMaterial(std::make_shared<engine::Material>("HeroMat", "Actor"));
    auto* holder = object->AddComponent<ActorFireHolder>();
    // Assigned after the holder was numbered, so SetIndex is needed to reach these. The list mixes
    // a live, a destroyed and a null renderer: the last two must not stop the holder's own
    // renderer from getting the value.
    holder->renderers = {extra, gone, nullptr};
    engine::Object::Destroy(gone->gameObject());
    Step();
    holder->SetIndex(5);
    EXPECT_EQ(extra->material()->GetFloat("_ActorFireIndex"), 5);
    EXPECT_EQ(own->material()->GetFloat("_ActorFireIndex"), 5);

    // Hero's holder still fills the first slot, since SetIndex(5) changed the number and not the
    // slot, so this one gets 2. Lacking a renderer, it is numbered all the same and logs the
    // single error.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ActorFireHolder>();
    EXPECT_EQ(bare->index(), 2);
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(ActorPassesTest, HoldersFaceEachCameraThatSeesTheirLayer) {
    struct Case {
        const char* name;
        int cullingMask;
        bool turned;
    };
    // The holder sits on layer 8, so bit 8 of the mask (1 << 8 = 256) decides: ~(1 << 8) has each
    // bit set but that one.
    const Case cases[] = {
        {"everything", -1, true},
        {"only the holder's layer", 1 << 8, true},
        {"other layers", ~(1 << 8), false},
        {"nothing", 0, false},
    };
    for (const auto& c : cases) {
        FreshScene();
        auto* holder = AddHolder("Actor");
        holder->gameObject()->layer = 8;
        auto* camera = AddCamera("Main");
        camera->cullingMask = c.cullingMask;
        const auto turn = engine::Quaternion::Euler(10, 30, 0);
        camera->transform()->SetRotation(turn);
        Step();
        // Kept for the second half: with the holder disabled, a camera turned to another angle
        // must leave this value alone, whether or not the holder had turned before.
        const auto rotation = holder->transform()->rotation();
        EXPECT_EQ(rotation == turn, c.turned) << c.name;

        holder->SetEnabled(false);
        camera->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
        Step();
        EXPECT_EQ(holder->transform()->rotation(), rotation) << c.name << ": a disabled holder stays";
    }
}

} // namespace
