/*
 * This test draws scene objects by shader tag from inside a pass and reads back from the command
 * log which renderers were picked. Objects are placed first, since DrawTags adds the pass and the
 * camera and then renders the frame at once. Picks then turns the logged draws into "renderer/tag"
 * texts.
 */
#include "engine/core/Transform.h"
#include "engine/render/FilteringSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderingUtils.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderCommandType;

class ScriptableRenderContextTest : public nolt::test::EngineRenderTest {
protected:
    // Objects differ by their z position, which decides the order in which the draw picks them.
    engine::MeshRenderer* AddRenderer(const std::string& name, float z,
                                      const std::shared_ptr<engine::Material>& material, int layer = 0) {
        auto* object = engine::GameObject::Create(name);
        object->layer = layer;
        object->transform()->SetPosition({0, 0, z});
        auto* r = object->AddComponent<engine::MeshRenderer>();
        r->sharedMaterials = {material};
        return r;
    }

    // Draws the given tags with the camera's opaque sorting in a pass of camera "Main".
    void DrawTags(std::vector<engine::ShaderTagId> tags, engine::FilteringSettings filtering) {
        renderer->AddRendererFeature(std::make_shared<nolt::test::PassFeature>(
            "draw", std::vector<std::shared_ptr<engine::ScriptableRenderPass>>{std::make_shared<nolt::test::LambdaPass>(
                        "ActorDepth", engine::RenderPassEvent::BeforeRenderingOpaques,
                        [tags, filtering](engine::ScriptableRenderContext& context, engine::RenderingData& data) {
                            const auto drawing = engine::RenderingUtils::CreateDrawingSettings(
                                tags, data, data.cameraData.defaultOpaqueSortFlags);
                            context.DrawRenderers(data.cullResults, drawing, filtering);
                        })}));
        // Removes layer 9 from what the camera sees; set before Step, which renders with it.
        AddCamera("Main")->cullingMask = ~(1 << 9);
        Step();
    }

    // The argument is matched against the name of the whole draw, whereas each text ends with the
    // tag that renderer was picked by. One draw can therefore give different tags, and a name that
    // was not drawn gives an empty list.
    static std::vector<std::string> Picks(std::string_view tag) {
        std::vector<std::string> picks;
        for (const auto* draw : engine::RenderCommandLog::OfType(RenderCommandType::DrawRenderers)) {
            if (draw->name != tag) {
                continue;
            }
            for (const auto& pick : engine::RenderCommandLog::Picks(*draw)) {
                picks.push_back(std::string(pick.renderer) + "/" + std::string(pick.tag));
            }
        }
        return picks;
    }
};

// Four of the seven objects drop out, each for its own reason: Glass by its queue of 3000, Hidden
// by the camera's mask, Off by being disabled and FilteredLayer by the filter's mask. The rest
// come out by distance: Burning at 1, Near at 5, Far at 20.
TEST_F(ScriptableRenderContextTest, DrawRenderersPicksByPassTagLayerAndQueueNearestFirst) {
    const auto depth = std::make_shared<engine::Shader>("ActorDepth", std::vector<std::string>{"ActorDepth"});
    const auto fire = std::make_shared<engine::Shader>("Fire", std::vector<std::string>{"ActorFireFinalAdd"});
    auto depthMaterial = std::make_shared<engine::Material>(depth);
    auto fireMaterial = std::make_shared<engine::Material>(fire);
    auto transparent = std::make_shared<engine::Material>(depth);
    transparent->SetRenderQueue(3000);
    AddRenderer("Far", 20, depthMaterial);
    AddRenderer("Near", 5, depthMaterial);
    AddRenderer("Burning", 1, fireMaterial);
    AddRenderer("Glass", 2, transparent);
    AddRenderer("Hidden", 3, depthMaterial, 9);
    AddRenderer("Off", 4, depthMaterial)->SetEnabled(false);
    auto* culled = AddRenderer("FilteredLayer", 6, depthMaterial, 3);
    (void)culled;

    engine::FilteringSettings filtering;
    filtering.layerMask = ~(1 << 3);
    filtering.renderQueueRange = engine::RenderQueueRange::opaque();
    // The fire tag is second in the list, yet Burning is expected first: distance decides the
    // order, not the position of the tag.
    DrawTags({engine::ShaderTagId("ActorDepth"), engine::ShaderTagId("ActorFireFinalAdd")}, filtering);

    EXPECT_EQ(Picks("ActorDepth"),
              (std::vector<std::string>{"Burning/ActorFireFinalAdd", "Near/ActorDepth", "Far/ActorDepth"}));
    EXPECT_EQ(Picks("SRPDefaultUnlit"), std::vector<std::string>{}) << "the renderer's own passes draw other tags";
}

} // namespace
