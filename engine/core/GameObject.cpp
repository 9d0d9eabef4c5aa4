#include "engine/core/GameObject.h"

#include "engine/app/Debug.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject* GameObject::Create(std::string name) {
    auto object = std::make_shared<GameObject>(std::move(name));
    GameObject* raw = object.get();
    Engine::Instance().addObject(std::move(object));
    raw->transformComponent = raw->AddComponent<Transform>();
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    for (auto* object : Engine::Instance().Objects()) {
        if (object->name() == name && object->activeInHierarchy()) {
            return object;
        }
    }
    return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object && !object->IsDestroyed()) {
        object->transform()->root()->gameObject()->persistent = true;
    }
}

bool GameObject::activeInHierarchy() const {
    if (!activeFlag || IsDestroyed()) {
        return false;
    }
    const Transform* parent = transformComponent ? transformComponent->parent() : nullptr;
    return !parent || parent->gameObject()->activeInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (activeFlag == value || IsDestroyed()) {
        return;
    }
    activeFlag = value;
    refreshHierarchy();
}

bool GameObject::SendMessage(const std::string& method, const std::string& text) const {
    bool received = false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour && !behaviour->IsDestroyed()) {
            received = behaviour->ReceiveMessage(method, text) || received;
        }
    }
    if (!received) {
        Debug::LogError("SendMessage " + method + " has no receiver!");
    }
    return received;
}

Component* GameObject::attach(std::shared_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    raw->refreshEnabledState();
    return raw;
}

void GameObject::refreshHierarchy() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i]->refreshEnabledState();
    }
    if (!transformComponent) {
        return;
    }
    const auto children = transformComponent->children();
    for (auto* child : children) {
        child->gameObject()->refreshHierarchy();
    }
}

void GameObject::destroyObject() {
    if (destroying) {
        return;
    }
    destroying = true;
    const auto children = transformComponent->children();
    for (auto* child : children) {
        Object::Destroy(child->gameObject());
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i]->IsDestroyed()) {
            components[i]->runDestroyCallbacks();
        }
    }
    transformComponent->detachFromParent();
    markDestroyed();
}

void GameObject::sweepDestroyedComponents() {
    std::erase_if(components, [](const auto& c) { return c->IsDestroyed(); });
}

void SendMessage(std::string objectName, std::string method, std::string text) {
    MainThreadQueue::Instance().Post(
        [name = std::move(objectName), method = std::move(method), text = std::move(text)] {
            if (auto* target = GameObject::Find(name)) {
                target->SendMessage(method, text);
            } else {
                Debug::LogWarning("SendMessage: object " + name + " not found!");
            }
        });
}

} // namespace engine
