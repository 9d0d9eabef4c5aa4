#pragma once
// Where a game object hangs in the hierarchy: its parent and children, in order.

#include "engine/core/Component.h"

#include <vector>

namespace engine {

class Transform final : public Component {
public:
    [[nodiscard]] Transform* parent() const { return parentTransform; }
    // Null makes the object a root. A parent inside the object's own subtree is refused.
    void SetParent(Transform* newParent);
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
