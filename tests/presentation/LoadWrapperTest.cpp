/*
 * Checks how LoadWrapper counts its enablings and reports them through two static callbacks, which
 * resetting the world clears.
 */
#include "presentation/LoadWrapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/support/FreshWorld.h"

#include <vector>

namespace {

using nolt::LoadWrapper;

class LoadWrapperTest : public nolt::test::FreshWorld {};

TEST_F(LoadWrapperTest, EachEnablingCountsAndALateCallbackSeesTheCount) {
    auto* object = engine::GameObject::Create("role");
    auto* wrapper = object->AddComponent<LoadWrapper>();
    EXPECT_EQ(wrapper->wrapperType, LoadWrapper::WrapperKind::RoleModel);
    object->SetActive(false);
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    // Adding the component to an active object is the first enabling, and the two reactivations
    // make it 3.
    EXPECT_EQ(wrapper->num, 3);

    std::vector<int> seen;
    LoadWrapper* destroyed = nullptr;
    LoadWrapper::WrapperEnableAction() = [&](LoadWrapper* marker, int num) {
        EXPECT_EQ(marker, wrapper);
        seen.push_back(num);
    };
    LoadWrapper::WrapperDesroyAction() = [&](LoadWrapper* marker) { destroyed = marker; };
    wrapper->SetEnabled(false);
    wrapper->SetEnabled(true);
    // The callback gets the count from before this enabling, 3, while the field already reads 4
    // afterwards.
    EXPECT_EQ(seen, std::vector<int>{3});
    EXPECT_EQ(wrapper->num, 4);
    engine::Object::Destroy(object);
    EXPECT_EQ(destroyed, wrapper);

    // The callbacks capture locals of this test by reference, so they must not outlive it.
    engine::World::Reset();
    EXPECT_FALSE(LoadWrapper::WrapperEnableAction());
    EXPECT_FALSE(LoadWrapper::WrapperDesroyAction());
}

} // namespace
