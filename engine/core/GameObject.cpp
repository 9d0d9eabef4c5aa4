/*
 * Builds scene objects, finds them by name or path, and carries activity changes and destruction
 * down the transform tree. New components pass through attach, which refreshes their enabled
 * state; SetActive repeats that refresh over the object and its children. Destruction only marks
 * things: components stay in the list until sweepDestroyedComponents erases them, so loops over
 * the list keep valid indices while callbacks run.
 */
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
    // The transform is attached like any other component, so transformComponent is still null
    // while attach runs; activeInHierarchy allows for that.
    raw->transformComponent = raw->AddComponent<Transform>();
    return raw;
}

namespace {
// The object's name and those of its parents match the path's names from its end.
bool endsWithPath(const GameObject& object, std::string_view path) {
    const bool rooted = path.starts_with('/');
    if (rooted) {
        path.remove_prefix(1);
    }
    // For "/A/B" the loop compares B with the object and A with its parent, then requires A to
    // have no parent. For "A/B" the parent A may itself sit under something.
    const Transform* at = object.transform();
    while (at) {
        const auto slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (at->gameObject()->name() != last) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return !rooted || !at->parent();
        }
        path = path.substr(0, slash);
        at = at->parent();
    }
    // The parents ran out while names were still left in the path.
    return false;
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    const bool isPath = name.find('/') != std::string_view::npos;
    for (auto* object : Engine::Instance().Objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        if (isPath ? endsWithPath(*object, name) : object->name() == name) {
            return object;
        }
    }
    return nullptr;
}

// The flag goes on the topmost parent, so passing a child marks its root and not the child itself.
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
    // Indexed because a handler may add a component, and the growing vector would invalidate
    // iterators; one added this way gets the message too.
    for (std::size_t i = 0; i < components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
        if (behaviour && !behaviour->IsDestroyed()) {
            // The call stands left of the || so that later behaviours still receive the message
            // after one has taken it.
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
    // Comes last because the refresh can run callbacks, which need the owner set and the component
    // already in the list.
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
    // A copy, since callbacks run by the refresh may reparent children and change the list being
    // walked.
    const auto children = transformComponent->children();
    for (auto* child : children) {
        child->gameObject()->refreshHierarchy();
    }
}

void GameObject::destroyObject() {
    if (destroying) {
        return;
    }
    // The destroyed mark is set only at the end, so a callback that destroys this object again
    // gets past the check in Object::Destroy and is stopped by this flag.
    destroying = true;
    // Copied because each destroyed child detaches itself from this transform.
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
    // The lookup happens when the queue is drained, so the target has to exist and be active then,
    // not at the time of posting.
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
