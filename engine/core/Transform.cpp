#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
Vector3 scaled(const Vector3& v, const Vector3& s) {
    return {v.x * s.x, v.y * s.y, v.z * s.z};
}
float divided(float v, float s) {
    return s == 0 ? 0 : v / s;
}
} // namespace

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

Vector3 Transform::transformPoint(const Vector3& local) const {
    const Vector3 inParent = localPosition + localRotation * scaled(local, localScale);
    return parentTransform ? parentTransform->transformPoint(inParent) : inParent;
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parentTransform ? parentTransform->inverseTransformPoint(world) : world;
    const Vector3 v = Quaternion::Inverse(localRotation) * (inParent - localPosition);
    return {divided(v.x, localScale.x), divided(v.y, localScale.y), divided(v.z, localScale.z)};
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->transformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parentTransform ? parentTransform->inverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parentTransform ? Quaternion::Inverse(parentTransform->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? scaled(parentTransform->lossyScale(), localScale) : localScale;
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        localRotation = localRotation * turn;
        return;
    }
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    if (direction.magnitude() <= 1e-5f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return childList[static_cast<std::size_t>(index)];
}

Transform* Transform::findChild(std::string_view childName) const {
    for (auto* child : childList) {
        if (child->gameObject()->name() == childName) {
            return child;
        }
    }
    return nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (at) {
        const auto slash = path.find('/');
        Transform* next = at->findChild(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            return next;
        }
        path.remove_prefix(slash + 1);
        at = next;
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
