/*
 * Checks the lookup of a renderer's features by name and the cache behind it. The first lookup on
 * a renderer reads its feature list, and later lookups answer from that reading, so features added
 * afterwards are not found. The cache only observes features: once the last owner has let go, the
 * name finds nothing.
 */
#include "rendering/ScriptableRendererExtension.h"
#include "tests/engine/render/RenderTestScene.h"

#include <gtest/gtest.h>

namespace {

using nolt::ScriptableRendererExtension;
using nolt::test::PassFeature;

class ScriptableRendererExtensionTest : public nolt::test::FreshWorld {};

TEST_F(ScriptableRendererExtensionTest, FindsFeaturesByNameFromTheListAsFirstRead) {
    engine::ScriptableRenderer renderer;
    auto bloom = std::make_shared<PassFeature>("Bloom");
    auto firstBlur = std::make_shared<PassFeature>("Blur");
    auto secondBlur = std::make_shared<PassFeature>("Blur");
    renderer.AddRendererFeature(bloom);
    renderer.AddRendererFeature(firstBlur);
    renderer.AddRendererFeature(secondBlur);

    EXPECT_EQ(ScriptableRendererExtension::GetRendererFeature(&renderer, "Bloom"), bloom);
    EXPECT_EQ(ScriptableRendererExtension::GetRendererFeature(&renderer, "Blur"), secondBlur) << "a later name wins";
    EXPECT_EQ(ScriptableRendererExtension::GetRendererFeature(&renderer, "Grab"), nullptr);

    // This name was already looked up without success, and adding the feature now does not change
    // the answer.
    renderer.AddRendererFeature(std::make_shared<PassFeature>("Grab"));
    EXPECT_EQ(ScriptableRendererExtension::GetRendererFeature(&renderer, "Grab"), nullptr)
        << "the renderer's list is read once";
    // The lookups hand back the existing feature and do not make it create its passes again.
    EXPECT_EQ(bloom->created, 1);
}

TEST_F(ScriptableRendererExtensionTest, TheCacheHoldsNothingAliveAndNeverMistakesANewRenderer) {
    std::weak_ptr<PassFeature> watched;
    {
        auto renderer = std::make_unique<engine::ScriptableRenderer>();
        auto feature = std::make_shared<PassFeature>("Bloom");
        watched = feature;
        // Moving the pointer leaves the renderer as the only owner, so the end of this scope must
        // free the feature unless the cache holds on to it.
        renderer->AddRendererFeature(std::move(feature));
        ASSERT_TRUE(ScriptableRendererExtension::GetRendererFeature(renderer.get(), "Bloom"));
    }
    EXPECT_TRUE(watched.expired()) << "the cache keeps no feature alive";

    engine::ScriptableRenderer fresh;
    auto other = std::make_shared<PassFeature>("Bloom");
    fresh.AddRendererFeature(other);
    // The same name was cached for the renderer that is now gone; the new renderer must answer
    // with its own feature.
    EXPECT_EQ(ScriptableRendererExtension::GetRendererFeature(&fresh, "Bloom"), other);

    EXPECT_TRUE(fresh.RemoveRendererFeature(other.get()));
    // The renderer and this pointer were the owners, so both must let go before the cached entry
    // expires.
    other.reset();
    EXPECT_EQ(ScriptableRendererExtension::GetRendererFeature(&fresh, "Bloom"), nullptr) << "a freed feature is none";
    EXPECT_EQ(ScriptableRendererExtension::GetRendererFeature(nullptr, "Bloom"), nullptr);
}

} // namespace
