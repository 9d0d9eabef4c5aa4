/*
 * Checks helpers that walk a game object's children, set layers through a subtree, and add, remove
 * or look up components. The fixture builds one small tree with an inactive branch, so the layer
 * checks can tell a full walk from one that skips inactive objects. The component tests look
 * components up through a plain C++ interface, and the last one shows that asking for a component
 * class in that way is reported as an error and finds nothing.
 */
#include "foundation/SceneObjectExtension.h"

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "tests/support/FreshWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::GameObject;
using X = nolt::SceneObjectExtension;

// Has no link to the engine's component classes, so finding it on an object means casting from the
// component to an unrelated base. That needs a polymorphic type.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual void Click() = 0;
};

class Button final : public engine::Behaviour, public Clickable {
public:
    void Click() override {}
};

// A component without any extra interface, used as a lookup type that must be refused.
class Label final : public engine::Behaviour {};

class SceneObjectExtensionTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        root = GameObject::Create("root");
        first = GameObject::Create("first");
        second = GameObject::Create("second");
        deep = GameObject::Create("deep");
        first->transform()->SetParent(root->transform());
        second->transform()->SetParent(root->transform());
        deep->transform()->SetParent(second->transform());
        // deep stays active itself but now sits under an inactive parent, so both must still be
        // reached by the layer walk.
        second->SetActive(false);
    }
    GameObject* root = nullptr;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    GameObject* deep = nullptr;
};

TEST_F(SceneObjectExtensionTest, LayersReachEveryDescendantAndAnUnknownNameChangesNothing) {
    // getChilds returns direct children, inactive ones included: second is listed, deep is not.
    EXPECT_EQ(X::getChilds(root), (std::vector<GameObject*>{first, second}));
    EXPECT_TRUE(X::getChilds(nullptr).empty());

    X::setLayer(root, "UI");
    for (auto* object : {root, first, second, deep}) {
        EXPECT_EQ(object->layer, 5) << object->name() << ", inactive ones included";
    }
    engine::LayerMask::SetLayerName(9, "Actor");
    X::setLayer(second, "Actor");
    EXPECT_EQ(deep->layer, 9);
    // An unknown name must be dropped before any object is touched. Root keeps layer 5 from the
    // first call, since the "Actor" call started lower, at second.
    X::setLayer(root, "NoSuchLayer");
    EXPECT_EQ(root->layer, 5);
    EXPECT_TRUE(nolt::test::LogCapture::Logged("NoSuchLayer"));
    X::setLayer(first, 3);
    EXPECT_EQ(first->layer, 3);
    // Nothing is asserted for a null object; the two calls, by name and by number, pass by
    // returning.
    X::setLayer(nullptr, "UI");
    X::setLayer(nullptr, 2);
}

TEST_F(SceneObjectExtensionTest, ComponentsAreAddedOnceRemovedAndFoundByInterface) {
    auto* button = X::GetOrAddComponent<Button>(first);
    EXPECT_EQ(X::GetOrAddComponent<Button>(first), button);
    first->AddComponent<Label>();
    // AddComponent does add a second Button, where GetOrAddComponent above returned the existing
    // one. The lookups below then have two matches to put in order.
    auto* other = first->AddComponent<Button>();
    EXPECT_EQ(X::GetInterface<Clickable>(first), button);
    EXPECT_EQ(X::GetInterfaces<Clickable>(first), (std::vector<Clickable*>{button, other}));
    EXPECT_EQ(X::GetInterface<Clickable>(root), nullptr);
    // With two Buttons present the first one goes and the other stays. The result is read after a
    // step, not straight after the call.
    X::removeComponent<Button>(first);
    Step();
    EXPECT_EQ(first->GetComponents<Button>(), (std::vector<Button*>{other}));
}

TEST_F(SceneObjectExtensionTest, AComponentClassIsNoInterface) {
    nolt::test::EngineLogCapture errors;
    errors.Listen({engine::LogType::Error});
    first->AddComponent<Label>();
    EXPECT_EQ(X::GetInterface<Label>(first), nullptr);
    EXPECT_TRUE(X::GetInterfaces<Label>(first).empty());
    // One error for each of the two lookups, so neither of them fails silently.
    ASSERT_EQ(errors.Texts().size(), 2u);
    EXPECT_TRUE(errors.Has(": is not an actual interface!"));
    EXPECT_TRUE(errors.Texts()[0].find("Label") != std::string::npos) << errors.Texts()[0];
}

} // namespace
