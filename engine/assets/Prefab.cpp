/*
 * Builds the node tree depth first: each object is created, attached to its parent, given its
 * components and then its children. Instantiate applies the root's active flag last.
 */
#include "engine/assets/Prefab.h"

#include "engine/app/Debug.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject* Prefab::Instantiate(Transform* parent) const {
    GameObject* object = build(root, parent);
    object->SetActive(root.active);
    return object;
}

GameObject* Prefab::build(const Node& node, Transform* parent) const {
    GameObject* object = GameObject::Create(node.name);
    object->SetActive(false);
    object->layer = node.layer;
    object->tag = node.tag;
    if (parent) {
        object->transform()->SetParent(parent);
    }
    for (const auto& component : node.components) {
        if (!ComponentRegistry::Create(component.type, *object, component.fields)) {
            Debug::LogWarning("The prefab '" + root.name + "' names the unknown component type '" + component.type +
                              "'; it is left out");
        }
    }
    for (const auto& child : node.children) {
        // A child gets its stored flag only after its own subtree is complete, while the root
        // above it is still inactive.
        build(child, object->transform())->SetActive(child.active);
    }
    return object;
}

} // namespace engine
