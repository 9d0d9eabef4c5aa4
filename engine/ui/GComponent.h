#pragma once
// A widget that holds child widgets in drawing order (later children draw over earlier ones),
// kept in ascending sorting order. It owns its children; disposing it disposes them. Children
// are found by name, by index, or by a dotted path of names through nested components.
// Main thread only.

#include "engine/ui/GObject.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine::ui {

class GComponent : public GObject {
public:
    // Takes the child from its old parent; adding a widget into itself or its own child throws
    // std::invalid_argument.
    GObject& AddChild(std::shared_ptr<GObject> child);
    // index is clamped to 0..numChildren().
    GObject& AddChildAt(std::shared_ptr<GObject> child, int index);
    void RemoveChild(GObject& child, bool dispose = false);
    void RemoveChildren(bool dispose = false);

    // The first child of that name; null when none.
    [[nodiscard]] std::shared_ptr<GObject> GetChild(std::string_view childName) const;
    template <class T> [[nodiscard]] std::shared_ptr<T> GetChild(std::string_view childName) const {
        return std::dynamic_pointer_cast<T>(GetChild(childName));
    }
    // Null when out of range.
    [[nodiscard]] std::shared_ptr<GObject> GetChildAt(int index) const;
    // "bgpanel.close": the child "close" of the child component "bgpanel".
    [[nodiscard]] std::shared_ptr<GObject> GetChildByPath(std::string_view path) const;
    template <class T> [[nodiscard]] std::shared_ptr<T> GetChildByPath(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(GetChildByPath(path));
    }
    // -1 when it is not a child.
    [[nodiscard]] int GetChildIndex(const GObject& child) const;
    [[nodiscard]] int numChildren() const { return static_cast<int>(childList.size()); }
    [[nodiscard]] const std::vector<std::shared_ptr<GObject>>& children() const { return childList; }

    void Dispose() override;

private:
    friend class GObject;

    void sortChildren();

    std::vector<std::shared_ptr<GObject>> childList;
};

} // namespace engine::ui
