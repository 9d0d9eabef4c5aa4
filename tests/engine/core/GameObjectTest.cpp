#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "tests/support/FreshWorld.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;

std::vector<std::string> calls;

class Recorder : public engine::Behaviour {
public:
    void Awake() override { calls.push_back("Awake"); }
    void OnEnable() override { calls.push_back("OnEnable"); }
    void Start() override { calls.push_back("Start"); }
    void Update() override { calls.push_back("Update"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    void OnDisable() override { calls.push_back("OnDisable"); }
    void OnDestroy() override { calls.push_back("OnDestroy"); }
};

class GameObjectTest : public nolt::test::FreshWorld {
protected:
    void SetUp() override {
        FreshWorld::SetUp();
        calls.clear();
    }
};

TEST_F(GameObjectTest, LifecycleRunsInEngineOrder) {
    auto* object = GameObject::Create("a");
    object->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    Step();
    Step();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Update", "LateUpdate"}));
    calls.clear();
    engine::Object::Destroy(object);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
}

TEST_F(GameObjectTest, InactiveObjectWakesOnFirstActivation) {
    auto* object = GameObject::Create("a");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(calls.empty()) << "an inactive object gets no callbacks";
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "OnEnable"}));
    recorder->SetEnabled(false);
    EXPECT_EQ(calls.back(), "OnDisable");
    Step();
    EXPECT_EQ(calls.back(), "OnDisable") << "a disabled behaviour is not updated";
}

TEST_F(GameObjectTest, ParentDeactivationReachesChildren) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(calls.back(), "OnDisable");
    EXPECT_EQ(GameObject::Find("child"), nullptr) << "Find sees only active objects";
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("child"), child);
}

TEST_F(GameObjectTest, HandlesReadNullOnceDestroyed) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    engine::Handle<GameObject> childHandle(child);
    engine::Handle<Recorder> recorder(child->AddComponent<Recorder>());
    engine::Object::Destroy(parent);
    EXPECT_EQ(childHandle, nullptr) << "children go with their parent";
    EXPECT_EQ(recorder, nullptr);
    Step();
    EXPECT_TRUE(engine::Engine::Instance().Objects().empty());
}

TEST_F(GameObjectTest, SceneLoadKeepsOnlyPersistentRoots) {
    auto* kept = GameObject::Create("kept");
    GameObject::DontDestroyOnLoad(kept);
    engine::Handle<GameObject> dropped(GameObject::Create("dropped"));
    engine::Engine::Instance().LoadScene("Next");
    EXPECT_EQ(GameObject::Find("kept"), kept);
    EXPECT_EQ(dropped, nullptr);
}

TEST_F(GameObjectTest, SetParentRefusesCycles) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    b->transform()->SetParent(a->transform());
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}

} // namespace
