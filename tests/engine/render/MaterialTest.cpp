/*
 * These tests check materials directly, without rendering a frame: their properties and keywords,
 * the state they share with holders of a snapshot, and the copies a renderer makes for itself. A
 * change that alters something gives the material a different state and leaves earlier snapshots
 * as they were, while a change to an equal value keeps the current one.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

namespace {

class MaterialTest : public nolt::test::EngineRenderTest {};

TEST_F(MaterialTest, EveryPropertyKindAndKeywordIsKeptAndASnapshotStaysAsItWas) {
    engine::Material material("Glow", "Game/Glow");
    material.SetFloat("_Size", 0.5f);
    material.SetInt("_SamplerCount", 4);
    material.SetVector("_Center", {0.5f, 0.5f, 0, 0});
    material.SetColor("_Tint", {1, 0, 0, 1});
    material.SetMatrix("_Mirror", engine::Matrix4x4::Scale({1, -1, 1}));
    material.SetTextureName("_MainTex", "reflectTex");
    material.EnableKeyword("_ACEMAP");
    // Taken between the two groups of changes: it must keep size 0.5, the keyword and queue 2000,
    // while the material moves on to size 2, no keyword and queue 3000.
    const auto snapshot = material.state();

    material.SetFloat("_Size", 2);
    material.DisableKeyword("_ACEMAP");
    material.SetRenderQueue(3000);

    EXPECT_EQ(snapshot->floats.at("_Size"), 0.5f);
    EXPECT_TRUE(snapshot->keywords.contains("_ACEMAP"));
    EXPECT_EQ(snapshot->renderQueue, 2000);
    EXPECT_EQ(material.GetFloat("_Size"), 2);
    EXPECT_EQ(material.GetInt("_SamplerCount"), 4);
    EXPECT_EQ(material.GetVector("_Center"), (engine::Vector4{0.5f, 0.5f, 0, 0}));
    EXPECT_EQ(material.GetColor("_Tint"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(material.GetMatrix("_Mirror"), engine::Matrix4x4::Scale({1, -1, 1}));
    EXPECT_EQ(material.GetTextureName("_MainTex"), "reflectTex");
    EXPECT_FALSE(material.IsKeywordEnabled("_ACEMAP"));
    EXPECT_TRUE(material.HasProperty("_SamplerCount"));
    // Reading a float that was never set gives 0 instead of failing.
    EXPECT_EQ(material.GetFloat("_Missing"), 0);
}

TEST_F(MaterialTest, SettingAnEqualValueKeepsTheSharedState) {
    engine::Material material("Glow", "Game/Glow");
    material.SetFloat("_Size", 1);
    // Holding this state while the material changes lets the two be compared later; enabling _ON
    // for the first time is what makes them differ.
    const auto before = material.state();
    material.SetFloat("_Size", 1);
    material.EnableKeyword("_ON");
    material.EnableKeyword("_ON");
    const auto after = material.state();
    material.EnableKeyword("_ON");
    EXPECT_NE(before, after);
    EXPECT_EQ(after, material.state()) << "no copy for a change that changes nothing";
}

TEST_F(MaterialTest, MaterialNeedsAShader) {
    EXPECT_THROW(engine::Material(std::shared_ptr<engine::Shader>()), std::invalid_argument);
    // With no name given, the material takes its shader's name, and the pass count comes from the
    // shader's list of two passes.
    const engine::Material made(std::make_shared<engine::Shader>("Blur", std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(made.name(), "Blur");
    EXPECT_EQ(made.passCount(), 2);
}

TEST_F(MaterialTest, RendererGetsItsOwnCopiesOnceAndLeavesTheSharedOnesAlone) {
    auto shared = std::make_shared<engine::Material>("Fire", "Game/Fire");
    auto* renderer = engine::GameObject::Create("Actor")->AddComponent<engine::MeshRenderer>();
    // The empty second slot checks that copying the materials passes over a null entry and leaves
    // it null.
    renderer->sharedMaterials = {shared, nullptr};

    const auto own = renderer->material();
    // Written to the copy only, so the shared material must still read 0 for this property.
    own->SetFloat("_ActorFireIndex", 2);
    EXPECT_EQ(own->name(), "Fire (Instance)");
    EXPECT_EQ(shared->GetFloat("_ActorFireIndex"), 0);
    EXPECT_EQ(renderer->material(), own) << "the copy is made once";
    EXPECT_EQ(renderer->sharedMaterial(), own) << "the renderer draws with its copy from then on";
    EXPECT_EQ(renderer->materials()[1], nullptr);
}

} // namespace
