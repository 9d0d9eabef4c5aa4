/*
 * Checks how scene templates are registered by tag, selected and applied. A holder registers when
 * it awakes, ResetCurrentScene or autoSet makes one current, and applying it writes its fog,
 * ambient light, lightmaps and object activation into engine-wide settings. The tests read those
 * settings back, with a distinct fog density as the mark of the holder applied last. Selection,
 * the remembered tag and the render settings are static, so the order of calls within a test
 * matters. Later tests move a viewpoint past distance-switched items and build holders from a
 * prefab.
 */
#include "resources/SceneTemplateHolder.h"

#include "engine/assets/Prefab.h"
#include "engine/render/LightmapSettings.h"
#include "resources/SceneTemplateItemHolder.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderSettings;
using nolt::DynamicSceneItem;
using nolt::SceneTemplateHolder;
using nolt::test::LogCapture;

// The log line goes on with the unknown tag and "force to null" without a space, so tag Z gives ">
// Zforce to null". Counting the bare prefix covers every tag.
const std::string kMisconfigured =
    "Misconfigured --------- Lighting Info label cannot be found in the current scene > ";

class SceneTemplateHolderTest : public nolt::test::FreshWorld {
protected:
    // A holder whose fog density tells it apart; its fields are set before it awakes.
    SceneTemplateHolder* Holder(const std::string& tag, float density, bool autoSet = false,
                                const std::function<void(SceneTemplateHolder&)>& more = {}) {
        auto* go = engine::GameObject::Create("holder " + tag);
        // The object stays inactive while the component is added, so awaking waits until the tag,
        // autoSet and the other fields are in place. A holder with autoSet is therefore already
        // current when this helper returns.
        go->SetActive(false);
        auto* h = go->AddComponent<SceneTemplateHolder>();
        h->holderTag = tag;
        h->autoSet = autoSet;
        h->fogDensity = density;
        // Runs last before awaking, so it can add to the fields set above or override them.
        if (more) {
            more(*h);
        }
        go->SetActive(true);
        return h;
    }
    // Which holder was applied last, read back from the engine's fog.
    static float applied() { return RenderSettings::fogDensity(); }
    // No holder here has a density of -1, so reading -1 later proves that nothing was applied in
    // between.
    static void forgetApplied() { RenderSettings::SetFogDensity(-1); }
    static std::shared_ptr<engine::Texture2D> Tex(const std::string& name) {
        return std::make_shared<engine::Texture2D>(name, 1, 1, std::vector<std::uint8_t>{0, 0, 0, 0});
    }
};

TEST_F(SceneTemplateHolderTest, AutoSetSelectsAndTheSameTagAppliesNothingAgain) {
    auto* a = Holder("A", 0.1f, true);
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), a);
    EXPECT_FLOAT_EQ(applied(), 0.1f);
    // Without the marker the fog would still read 0.1 from the first selection, and a needless
    // second application would go unnoticed.
    forgetApplied();
    SceneTemplateHolder::ResetCurrentScene("A");
    SceneTemplateHolder::ResetCurrentScene();
    EXPECT_FLOAT_EQ(applied(), -1) << "the current holder's tag or an empty tag applies nothing again";
    SceneTemplateHolder::SetCurrent(a->gameObject());
    EXPECT_FLOAT_EQ(applied(), 0.1f) << "SetCurrent applies everything again";
    forgetApplied();
    // Neither null nor an object without a holder may clear the selection: A stays current and its
    // settings are not written again.
    SceneTemplateHolder::SetCurrent(nullptr);
    SceneTemplateHolder::SetCurrent(engine::GameObject::Create("plain"));
    EXPECT_FLOAT_EQ(applied(), -1);
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), a);
}

TEST_F(SceneTemplateHolderTest, TemporaryTagRemembersTheNewestRequest) {
    Holder("A", 0.1f, true);
    auto* b = Holder("B", 0.2f);
    auto* c = Holder("C", 0.3f);
    // The temporary switch stores the current tag, A, as the real one before B takes over.
    SceneTemplateHolder::ChangeTagTemporarily(true, "B");
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), b);
    EXPECT_TRUE(SceneTemplateHolder::temporariy());
    EXPECT_EQ(SceneTemplateHolder::realTag(), "A");
    // During the temporary state a request only overwrites the remembered tag: the real tag goes
    // from A to C while B stays applied.
    SceneTemplateHolder::ResetCurrentScene("C");
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), b) << "C is only remembered";
    EXPECT_EQ(SceneTemplateHolder::realTag(), "C");
    // Ending the state selects the remembered C, which writes 0.3, and then drops the remembered
    // tag.
    SceneTemplateHolder::ChangeTagTemporarily(false);
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), c);
    EXPECT_FLOAT_EQ(applied(), 0.3f);
    EXPECT_FALSE(SceneTemplateHolder::temporariy());
    EXPECT_FALSE(SceneTemplateHolder::hasReal());

    // C is current here, so the first switch remembers C. If the second one stored the current tag
    // again, it would remember the temporary B and the way back would end there.
    SceneTemplateHolder::ChangeTagTemporarily(true, "B");
    SceneTemplateHolder::ChangeTagTemporarily(true, "A");
    EXPECT_EQ(SceneTemplateHolder::realTag(), "C") << "a second switch keeps the first remembered tag";
    SceneTemplateHolder::ChangeTagTemporarily(false);
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), c);
}

// With no holder current at the switch there is no tag to return to, so the temporary holder
// simply stays current when the state ends.
TEST_F(SceneTemplateHolderTest, SwitchingBackWithoutARememberedTagOnlyEndsTheTemporaryState) {
    auto* a = Holder("A", 0.1f);
    SceneTemplateHolder::ChangeTagTemporarily(true, "A");
    EXPECT_FALSE(SceneTemplateHolder::hasReal()) << "nothing was current";
    forgetApplied();
    SceneTemplateHolder::ChangeTagTemporarily(false);
    EXPECT_FALSE(SceneTemplateHolder::temporariy());
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), a);
    EXPECT_FLOAT_EQ(applied(), -1);
}

TEST_F(SceneTemplateHolderTest, UnknownTagLogsAndSelectsTheOldestRegisteredTag) {
    SceneTemplateHolder::ResetCurrentScene("none");
    EXPECT_EQ(LogCapture::Count(kMisconfigured), 0) << "an empty registry logs nothing";
    auto* a = Holder("A", 0.1f);
    // B is made current by autoSet, so the fallback to A below is a visible change and not just
    // the old selection left standing.
    Holder("B", 0.2f, true);
    SceneTemplateHolder::ResetCurrentScene("Z");
    EXPECT_EQ(LogCapture::Count(kMisconfigured + "Zforce to null"), 1);
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), a);

    // A newer holder of tag A takes the entry over; the older one going leaves it.
    auto* a2 = Holder("A", 0.4f);
    // The entry for A now belongs to the newer holder, so the older one may only remove an entry
    // that still points to itself. Removing by tag alone would lose the newer holder.
    engine::Object::Destroy(a->gameObject());
    EXPECT_EQ(SceneTemplateHolder::Registered("A"), a2);
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), nullptr) << "the current holder went";
    // Replacing the holder of a tag keeps the tag's place in the order: A was registered before B,
    // so the fallback finds A's new holder although that one is younger than B's.
    SceneTemplateHolder::ResetCurrentScene("Z");
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), a2) << "A is still the oldest tag registered";
    engine::Object::Destroy(a2->gameObject());
    EXPECT_EQ(SceneTemplateHolder::Registered("A"), nullptr);
}

TEST_F(SceneTemplateHolderTest, SelectionSwitchesObjectsAndAppliesAmbientAndFog) {
    auto* on = engine::GameObject::Create("on");
    // Both objects start in the state opposite to the one the selection must give them, so each
    // check needs a real switch.
    on->SetActive(false);
    auto* off = engine::GameObject::Create("off");
    auto* gone = engine::GameObject::Create("gone");
    Holder("A", 0.1f, false, [&](SceneTemplateHolder& h) {
        // The lists mix live objects with null and with one destroyed before the selection. Such
        // entries must be passed over without stopping the rest of the list.
        h.enableObjs = {on, gone, nullptr};
        h.disableObjs = {off, nullptr};
        h.fog = true;
        h.fogMode = engine::FogMode::Linear;
        h.fogColor = {1, 0, 0, 1};
        h.fogStartDistance = 5;
        h.fogEndDistance = 50;
        h.ambientMode = engine::AmbientMode::Trilight;
        h.ambientSkyColor = {0.1f, 0.2f, 0.3f, 1};
        h.ambientEquatorColor = {0.4f, 0.5f, 0.6f, 1};
        h.ambientGroundColor = {0.7f, 0.8f, 0.9f, 1};
        h.ambientLight = {0, 1, 0, 1};
        h.ambientIntensity = 2;
    });
    engine::Object::Destroy(gone);
    // Set to another mode first, so that NonDirectional afterwards can only come from the
    // selection. The test gives the holder no value for it.
    engine::LightmapSettings::SetLightmapsMode(engine::LightmapsMode::CombinedDirectional);
    SceneTemplateHolder::ResetCurrentScene("A");
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), engine::FogMode::Linear);
    EXPECT_EQ(RenderSettings::fogColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 5);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 50);
    EXPECT_EQ(engine::LightmapSettings::lightmapsMode(), engine::LightmapsMode::NonDirectional);
    EXPECT_EQ(RenderSettings::ambientMode(), engine::AmbientMode::Trilight);
    EXPECT_EQ(RenderSettings::ambientSkyColor(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(RenderSettings::ambientEquatorColor(), (engine::Color{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(RenderSettings::ambientGroundColor(), (engine::Color{0.7f, 0.8f, 0.9f, 1}));
    EXPECT_EQ(RenderSettings::ambientLight(), (engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 2);
}

TEST_F(SceneTemplateHolderTest, LightMapsComeInTriplesAndPlaceRenderers) {
    auto* r1 = engine::GameObject::Create("r1")->AddComponent<engine::Renderer>();
    auto* r2 = engine::GameObject::Create("r2")->AddComponent<engine::Renderer>();
    // Three textures in a row make one lightmap: colour, direction, shadow mask. Six give two
    // maps, and map 1 starts at 1 * 3, so it takes textures 3, 4 and 5.
    const std::vector textures{Tex("c0"), Tex("d0"), Tex("s0"), Tex("c1"), Tex("d1"), Tex("s1")};
    const engine::Vector4 placeAt{0.5f, 0.5f, 0.25f, 0};
    Holder("six", 0.1f, false, [&](SceneTemplateHolder& h) {
        h.lightMapTexArr = textures;
        h.lightMapRenderArr = {{r1, 1, placeAt}, {nullptr, 0, {}}};
    });
    // Has a renderer entry but no textures, so selecting it must leave both the global list and r2
    // alone.
    Holder("none", 0.2f, false, [&](SceneTemplateHolder& h) { h.lightMapRenderArr = {{r2, 1, placeAt}}; });

    SceneTemplateHolder::ResetCurrentScene("six");
    const auto maps = engine::LightmapSettings::lightmaps();
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[1].lightmapColor, textures[3]);
    EXPECT_EQ(maps[1].lightmapDir, textures[4]);
    EXPECT_EQ(maps[1].shadowMask, textures[5]);
    EXPECT_EQ(r1->lightmapIndex, 1);
    EXPECT_EQ(r1->lightmapScaleOffset, placeAt);

    SceneTemplateHolder::ResetCurrentScene("none");
    EXPECT_EQ(engine::LightmapSettings::lightmaps().size(), 2u) << "no textures: the list stays";
    EXPECT_EQ(r2->lightmapIndex, -1) << "no textures: renderers keep their settings";

    // A separately loaded piece re-applies its entries only under its own tag.
    auto* r3 = engine::GameObject::Create("r3")->AddComponent<engine::Renderer>();
    // The holder "none" is current at this point, so the piece tagged "six" is ignored and the one
    // tagged "none" sets index 1, even though that holder has no textures of its own.
    for (const auto& [tag, expected] : std::vector<std::pair<std::string, int>>{{"six", -1}, {"none", 1}}) {
        r3->lightmapIndex = -1;
        auto* piece = engine::GameObject::Create("piece")->AddComponent<nolt::SceneTemplateItemHolder>();
        piece->holderTag = tag;
        piece->lightMapRenderArr = {{r3, 1, placeAt}, {nullptr, 0, {}}};
        // The piece was added to an active object and got its fields afterwards; it uses them by
        // the end of this frame.
        Step();
        EXPECT_EQ(r3->lightmapIndex, expected) << tag;
    }
}

TEST_F(SceneTemplateHolderTest, ItemsShowByDistanceAndOnlyOnceLoaded) {
    auto* far = engine::GameObject::Create("far");
    far->SetActive(false);
    auto* near = engine::GameObject::Create("near");
    near->SetActive(false);
    // Boxes of half-size 1 around x = 10 and x = -2: the first lies 9 units from the origin.
    auto* h = Holder("A", 0.1f, false, [&](SceneTemplateHolder& holder) {
        // Items are kept by name. The second and third share "near", so the one at x = 50 without
        // an object is dropped and two items remain.
        holder.sceneItems = {{false, false, far, {{10, 0, 0}, {1, 1, 1}}, "far"},
                             {false, false, nullptr, {{50, 0, 0}, {1, 1, 1}}, "near"},
                             {false, false, near, {{-2, 0, 0}, {1, 1, 1}}, "near"}};
    });
    // The second argument is a squared range, so 100 means 10 units from the given point to the
    // nearest point of a box.
    SceneTemplateHolder::UpdateItems({}, 100);
    EXPECT_FALSE(far->activeSelf()) << "nothing current, nothing changes";
    SceneTemplateHolder::ResetCurrentScene("A");
    ASSERT_EQ(h->dynamicMap.items.size(), 2u) << "a later item of the same name replaces the earlier";

    h->_OnItemLoaded("far", "far", {});
    // From the origin the far box begins at x = 9, giving 81, and the near box ends at x = -1,
    // giving 1. Both are in range, but only the loaded one is activated; the other is still marked
    // as showing.
    SceneTemplateHolder::UpdateItems({}, 100);
    EXPECT_TRUE(far->activeSelf()) << "81 < 100";
    EXPECT_FALSE(near->activeSelf()) << "in range but not loaded";
    EXPECT_TRUE(h->dynamicMap.Find("near")->showing);

    // Objects are switched only when an item enters or leaves the range. This one is already
    // marked as showing, so it must leave and come back before it is activated.
    h->_OnItemLoaded("near", "near", {});
    SceneTemplateHolder::UpdateItems({}, 100);
    EXPECT_FALSE(near->activeSelf()) << "loading activates nothing; the item already shows";

    // From x = -2 the far box begins 11 units away. A squared distance equal to the range neither
    // shows nor hides, so the item keeps its state.
    SceneTemplateHolder::UpdateItems({-2, 0, 0}, 121);
    EXPECT_TRUE(far->activeSelf()) << "equal distances change nothing: 121 = 11 * 11";
    SceneTemplateHolder::UpdateItems({-2, 0, 0}, 100);
    EXPECT_FALSE(far->activeSelf()) << "121 > 100";
    // The near box is now 101 units away, which clears its showing mark and makes the next entry
    // count as a new one.
    SceneTemplateHolder::UpdateItems({100, 0, 0}, 100);
    EXPECT_FALSE(near->activeSelf());
    SceneTemplateHolder::UpdateItems({}, 100);
    EXPECT_TRUE(near->activeSelf()) << "back in range after it left, now loaded";

    // The far item was showing again after the last update. Leaving the range must still clear its
    // mark, while the destroyed object itself is not touched.
    engine::Object::Destroy(far);
    SceneTemplateHolder::UpdateItems({100, 0, 0}, 100);
    EXPECT_FALSE(h->dynamicMap.Find("far")->showing) << "a destroyed object is skipped";
}

TEST_F(SceneTemplateHolderTest, OnlyTheCurrentHolderMarksItemsLoaded) {
    auto* a = Holder("A", 0.1f, true, [](SceneTemplateHolder& h) { h.sceneItems = {{}}; });
    auto* b = Holder("B", 0.2f, false, [](SceneTemplateHolder& h) { h.sceneItems = {{}}; });
    // B is selected once and then left, so its call below is refused because it is not current
    // now, not because it never was.
    SceneTemplateHolder::ResetCurrentScene("B");
    SceneTemplateHolder::ResetCurrentScene("A");
    b->_OnItemLoaded("", "", {});
    a->_OnItemLoaded("", "", {});
    EXPECT_FALSE(b->dynamicMap.Find("")->loaded);
    EXPECT_TRUE(a->dynamicMap.Find("")->loaded);
}

TEST_F(SceneTemplateHolderTest, PrefabsMakeHoldersByTypeName) {
    engine::Prefab::Node root;
    root.name = "scene";
    // Components are named by type and their fields given as text. The fields must be converted
    // and set before the holder awakes, or autoSet would not select it during Instantiate.
    root.components = {
        {"SceneTemplateHolder", {{"holderTag", "night"}, {"autoSet", "true"}, {"fog", "true"}, {"fogDensity", "0.5"}}},
        {"SceneTemplateItemHolder", {{"holderTag", "night"}}},
        {"GoLoader", {{"resName", ""}, {"async", "true"}}}};
    auto* go = engine::Prefab(root).Instantiate();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(SceneTemplateHolder::currentHolder(), go->GetComponent<SceneTemplateHolder>());
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(applied(), 0.5f);
    ASSERT_NE(go->GetComponent<nolt::SceneTemplateItemHolder>(), nullptr);
    EXPECT_EQ(go->GetComponent<nolt::SceneTemplateItemHolder>()->holderTag, "night");
}

} // namespace
