#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

void Transform::SetParent(Transform* newParent) {
    if (newParent == parentTransform || newParent == this || (newParent && newParent->IsChildOf(this))) {
        return;
    }
    detachFromParent();
    parentTransform = newParent;
    if (newParent) {
        newParent->childList.push_back(this);
    }
    gameObject()->refreshHierarchy();
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->position() + parentTransform->rotation() * localPosition : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parentTransform
                        ? Quaternion::Inverse(parentTransform->rotation()) * (world - parentTransform->position())
                        : world;
}

Quaternion Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * world : world;
}

Transform* Transform::Find(std::string_view childName) const {
    for (auto* child : childList) {
        if (child->gameObject()->name() == childName) {
            return child;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) {
        t = t->parentTransform;
    }
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentTransform) {
        if (t == other) {
            return true;
        }
    }
    return false;
}

void Transform::detachFromParent() {
    if (!parentTransform) {
        return;
    }
    auto& siblings = parentTransform->childList;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
}

} // namespace engine
