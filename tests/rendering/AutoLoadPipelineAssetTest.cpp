/*
 * Checks that AutoLoadPipelineAsset swaps its pipeline asset in while enabled and puts the earlier
 * one back when disabled. The quality level's asset takes precedence; the global one is replaced
 * when the level has none. The swap happens on enable and the restore on disable, so the tests set
 * up the global state first and then toggle the loader.
 */
#include "rendering/AutoLoadPipelineAsset.h"
#include "engine/core/GameObject.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/QualitySettings.h"
#include "tests/support/FreshWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::GraphicsSettings;
using engine::QualitySettings;
using nolt::AutoLoadPipelineAsset;

class AutoLoadPipelineAssetTest : public nolt::test::FreshWorld {
protected:
    // Added disabled, so the test decides when it first swaps.
    AutoLoadPipelineAsset* AddLoader() {
        auto* object = engine::GameObject::Create("Loader");
        object->SetActive(false);
        auto* loader = object->AddComponent<AutoLoadPipelineAsset>();
        // Must be set while the object is inactive, since activating it runs the swap with
        // whatever asset is there.
        loader->m_PipelineAsset = mine;
        object->SetActive(true);
        return loader;
    }

    std::shared_ptr<engine::RenderPipelineAsset> mine = std::make_shared<engine::RenderPipelineAsset>("mine");
    std::shared_ptr<engine::RenderPipelineAsset> global = std::make_shared<engine::RenderPipelineAsset>("global");
    std::shared_ptr<engine::RenderPipelineAsset> level = std::make_shared<engine::RenderPipelineAsset>("level");
};

TEST_F(AutoLoadPipelineAssetTest, ReplacesTheQualityLevelsAssetWhileEnabled) {
    GraphicsSettings::SetRenderPipelineAsset(global);
    QualitySettings::SetRenderPipeline(level);
    auto* loader = AddLoader();
    EXPECT_EQ(QualitySettings::renderPipeline(), mine);
    EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), global);
    EXPECT_TRUE(loader->m_overrodeQualitySettings);
    loader->SetEnabled(false);
    EXPECT_EQ(QualitySettings::renderPipeline(), level);
}

TEST_F(AutoLoadPipelineAssetTest, ReplacesTheGlobalAssetWhenTheLevelHasNone) {
    GraphicsSettings::SetRenderPipelineAsset(global);
    auto* loader = AddLoader();
    EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), mine);
    EXPECT_FALSE(QualitySettings::renderPipeline());
    loader->SetEnabled(false);
    EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), global);
}

TEST_F(AutoLoadPipelineAssetTest, AnAssetAlreadyActiveChangesAndRestoresNothing) {
    GraphicsSettings::SetRenderPipelineAsset(mine);
    auto* loader = AddLoader();
    // Nothing was swapped, so no earlier asset is kept, and the disable below must leave the newer
    // global alone.
    EXPECT_FALSE(loader->m_PreviousPipelineAsset);
    GraphicsSettings::SetRenderPipelineAsset(global);
    loader->SetEnabled(false);
    EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), global);
}

TEST_F(AutoLoadPipelineAssetTest, TheRestoredAssetIsForgottenSoItIsNeverRestoredTwice) {
    GraphicsSettings::SetRenderPipelineAsset(global);
    auto* loader = AddLoader();
    loader->SetEnabled(false);
    EXPECT_FALSE(loader->m_PreviousPipelineAsset);

    // With mine already active, the second enable has nothing to swap. A leftover from the first
    // round would then be restored over the later asset, which is why it has to be cleared.
    GraphicsSettings::SetRenderPipelineAsset(mine);
    loader->SetEnabled(true);
    auto later = std::make_shared<engine::RenderPipelineAsset>("later");
    GraphicsSettings::SetRenderPipelineAsset(later);
    loader->SetEnabled(false);
    EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), later) << "the asset restored before must not come back";
}

TEST_F(AutoLoadPipelineAssetTest, WithoutAnAssetItDoesNothing) {
    GraphicsSettings::SetRenderPipelineAsset(global);
    // AddLoader copies this member, so it has to be cleared before the call.
    mine = nullptr;
    auto* loader = AddLoader();
    loader->SetEnabled(false);
    EXPECT_EQ(GraphicsSettings::renderPipelineAsset(), global);
}

} // namespace
