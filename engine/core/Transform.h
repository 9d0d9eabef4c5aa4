#pragma once
// Where a game object hangs in the hierarchy and where it stands: its parent and children, in
// order, and its placement (position and rotation, no scale). The local placement is stored and
// kept when the parent changes; the world placement follows from the parents.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Transform final : public Component {
public:
    [[nodiscard]] Transform* parent() const { return parentTransform; }
    // Null makes the object a root. A parent inside the object's own subtree is refused.
    void SetParent(Transform* newParent);

    Vector3 localPosition;
    Quaternion localRotation;
    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    // The object's local axes in world space: forward is +z, up is +y, right is +x.
    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }

    [[nodiscard]] const std::vector<Transform*>& children() const { return childList; }
    [[nodiscard]] int childCount() const { return static_cast<int>(childList.size()); }
    [[nodiscard]] Transform* Find(std::string_view childName) const;
    [[nodiscard]] Transform* root();
    [[nodiscard]] bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    void detachFromParent();

    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
};

} // namespace engine
