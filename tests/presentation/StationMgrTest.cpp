/*
 * Checks which station StationMgr reports for an index into its list, and which manager counts as
 * the singleton when several exist. Both tests set the fields and call SetEnabled directly, with
 * no frame stepped. The second also covers state that outlives a single object: World::Reset must
 * clear the singleton and the fight flags together, or one test would leak into the next.
 */
#include "presentation/StationMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "presentation/FightViewState.h"
#include "tests/support/FreshWorld.h"

namespace {

class StationMgrTest : public nolt::test::FreshWorld {};

TEST_F(StationMgrTest, StationNowIsTheIndexedEntryOrNothing) {
    auto* manager = engine::GameObject::Create("m")->AddComponent<nolt::StationMgr>();
    auto* a = engine::GameObject::Create("a")->AddComponent<nolt::Station>();
    auto* b = engine::GameObject::Create("b")->AddComponent<nolt::Station>();
    EXPECT_EQ(manager->StationNow(), nullptr) << "empty list";
    manager->stationList->push_back(a);
    manager->stationList->push_back(b);
    // Index 2 equals the list size and -1 lies below it, so both bounds must give null.
    const struct {
        int index;
        nolt::Station* expected;
    } cases[] = {{0, a}, {1, b}, {2, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        manager->stationIdx = c.index;
        EXPECT_EQ(manager->StationNow(), c.expected) << c.index;
    }
    manager->stationIdx = 1;
    // The test neither removes b from the list nor changes the index, so null here isn't a matter
    // of range.
    engine::Object::Destroy(b->gameObject());
    EXPECT_EQ(manager->StationNow(), nullptr) << "a destroyed entry";
    manager->stationList.reset();
    manager->stationIdx = 0;
    EXPECT_EQ(manager->StationNow(), nullptr) << "missing list";
}

TEST_F(StationMgrTest, TheLastEnabledIsTheSingletonAndAFreshWorldForgetsIt) {
    auto* first = engine::GameObject::Create("first")->AddComponent<nolt::StationMgr>();
    auto* second = engine::GameObject::Create("second")->AddComponent<nolt::StationMgr>();
    EXPECT_EQ(nolt::StationMgr::Singleton(), second);
    second->SetEnabled(false);
    EXPECT_EQ(nolt::StationMgr::Singleton(), second) << "disabling does not bring back the first";
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(nolt::StationMgr::Singleton(), first);

    // Set by hand first, so that the false values after the reset prove something.
    nolt::FightViewState::IsFighting() = true;
    nolt::FightViewState::FriendDoingSkill() = true;
    engine::World::Reset();
    EXPECT_EQ(nolt::StationMgr::Singleton(), nullptr);
    EXPECT_FALSE(nolt::FightViewState::IsFighting());
    EXPECT_FALSE(nolt::FightViewState::FriendDoingSkill());
}

} // namespace
