#pragma once
// An object in the scene: a name, an active flag, a layer and tag, a transform and components.
// Created through Create (the engine owns it); destroyed with Object::Destroy. Find and
// SendMessage look only at active objects, as players of the real engine expect.

#include "engine/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Transform;

// Editor visibility and saving of an object: helper objects made at run time (mirror cameras)
// are hidden and never saved with the scene.
enum class HideFlags : std::uint8_t { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

class GameObject final : public Object {
public:
    static GameObject* Create(std::string name = "New Game Object");
    // The first active object with that name, or null. A name with "/" is a hierarchy path
    // read from its last name up through the parents; a leading "/" asks for a root at the top.
    static GameObject* Find(std::string_view name);
    // Keeps a root object alive through scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> [[nodiscard]] T* GetComponent() const;
    template <class T> [[nodiscard]] std::vector<T*> GetComponents() const;

    [[nodiscard]] Transform* transform() const { return transformComponent; }
    [[nodiscard]] bool activeSelf() const { return activeFlag; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool value);
    [[nodiscard]] bool IsPersistent() const { return persistent; }

    // Calls the handler of that method on every behaviour; false when none took it.
    bool SendMessage(const std::string& method, const std::string& text = {}) const;

    int layer = 0;
    std::string tag = "Untagged";
    HideFlags hideFlags = HideFlags::None;

    explicit GameObject(std::string name);

protected:
    void destroyObject() override;

private:
    friend class Component;
    friend class Transform;
    friend class Engine;

    Component* attach(std::shared_ptr<Component> component);
    // Runs Awake/OnEnable/OnDisable on this object and its children after an activity change.
    void refreshHierarchy();
    void sweepDestroyedComponents();

    std::vector<std::shared_ptr<Component>> components;
    Transform* transformComponent = nullptr;
    bool activeFlag = true;
    bool persistent = false;
    bool destroying = false;
};

// Delivers a message to the active object of that name on the main thread, in the next frame.
// Callable from any thread, the way the platform side answers.
void SendMessage(std::string objectName, std::string method, std::string text);

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return static_cast<T*>(attach(std::make_shared<T>(std::forward<Args>(args)...)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) {
            return typed;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyed()) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

} // namespace engine
