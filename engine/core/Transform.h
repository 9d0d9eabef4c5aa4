#pragma once
// Where a game object hangs in the hierarchy and where it stands: its parent and children, in
// order, and its placement (position, rotation and scale). The local placement is stored and
// kept when the parent changes; the world placement follows from the parents.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    [[nodiscard]] Transform* parent() const { return parentTransform; }
    // Null makes the object a root. A parent inside the object's own subtree is refused.
    void SetParent(Transform* newParent);

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1, 1, 1};
    [[nodiscard]] Vector3 position() const;
    void SetPosition(const Vector3& world);
    [[nodiscard]] Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    // The product of the scales down from the root; exact as long as no rotation lies between
    // two unequal scales.
    [[nodiscard]] Vector3 lossyScale() const;
    // Degrees in 0..360, in the order Quaternion::Euler applies them.
    [[nodiscard]] Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    [[nodiscard]] Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = Quaternion::Euler(degrees); }
    // The object's local axes in world space: forward is +z, up is +y, right is +x.
    [[nodiscard]] Vector3 forward() const { return rotation() * Vector3::forward(); }
    [[nodiscard]] Vector3 up() const { return rotation() * Vector3::up(); }
    [[nodiscard]] Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }

    // Turns by the Euler angles about the object's own axes or about the world's.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    // Points forward at the world position, with up towards worldUp; a target at the object's
    // own position changes nothing.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());

    [[nodiscard]] const std::vector<Transform*>& children() const { return childList; }
    [[nodiscard]] int childCount() const { return static_cast<int>(childList.size()); }
    // Null when index is outside 0..childCount()-1.
    [[nodiscard]] Transform* GetChild(int index) const;
    // A descendant by path: child names joined by "/", inactive ones included; null when a
    // step is missing.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] Transform* root();
    [[nodiscard]] bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    void detachFromParent();
    [[nodiscard]] Transform* findChild(std::string_view childName) const;
    // This transform's local-to-world and world-to-local mapping of points.
    [[nodiscard]] Vector3 transformPoint(const Vector3& local) const;
    [[nodiscard]] Vector3 inverseTransformPoint(const Vector3& world) const;

    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
};

} // namespace engine
