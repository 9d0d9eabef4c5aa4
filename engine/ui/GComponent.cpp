/*
 * Keeps childList and each child's parent pointer in step: adding and removing change both
 * together, and the list is sorted again after an insertion. Disposal empties the list before the
 * widget itself is disposed.
 */
#include "engine/ui/GComponent.h"

#include <algorithm>
#include <stdexcept>

namespace engine::ui {

GObject& GComponent::AddChild(std::shared_ptr<GObject> child) {
    return AddChildAt(std::move(child), numChildren());
}

GObject& GComponent::AddChildAt(std::shared_ptr<GObject> child, int index) {
    if (!child) {
        throw std::invalid_argument("a null widget cannot be added");
    }
    // Meeting the child on the way up means the add would close a loop. The check runs before any
    // change, so a throw leaves both parents as they were.
    for (const GObject* ancestor = this; ancestor; ancestor = ancestor->parent()) {
        if (ancestor == child.get()) {
            throw std::invalid_argument("widget " + child->name + " cannot be added into itself");
        }
    }
    if (child->parent()) {
        child->parent()->RemoveChild(*child);
    }
    // Clamped only after the child has left its old parent, which may be this one: with A, B, C,
    // adding A at 3 becomes index 2, behind C.
    index = std::clamp(index, 0, numChildren());
    child->parentComponent = this;
    // The reference is to the widget, not to its slot in the list, so sorting does not disturb it.
    GObject& added = **childList.insert(childList.begin() + index, std::move(child));
    sortChildren();
    return added;
}

void GComponent::RemoveChild(GObject& child, bool dispose) {
    const auto it = std::find_if(childList.begin(), childList.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == childList.end()) {
        return;
    }
    const auto kept = *it; // alive until the end of this call
    childList.erase(it);
    // Cleared before Dispose, which then finds no parent to leave and does not come back here.
    child.parentComponent = nullptr;
    if (dispose) {
        child.Dispose();
    }
}

void GComponent::RemoveChildren(bool dispose) {
    while (!childList.empty()) {
        RemoveChild(*childList.back(), dispose);
    }
}

std::shared_ptr<GObject> GComponent::GetChild(std::string_view childName) const {
    const auto it =
        std::find_if(childList.begin(), childList.end(), [&](const auto& c) { return c->name == childName; });
    return it == childList.end() ? nullptr : *it;
}

std::shared_ptr<GObject> GComponent::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    return childList[static_cast<std::size_t>(index)];
}

std::shared_ptr<GObject> GComponent::GetChildByPath(std::string_view path) const {
    const auto dot = path.find('.');
    // For "a.b.c" this looks up "a" and passes "b.c" on. Without a dot, substr takes the whole
    // path.
    auto child = GetChild(path.substr(0, dot));
    if (dot == std::string_view::npos || !child) {
        return child;
    }
    auto* component = child->asCom();
    return component ? component->GetChildByPath(path.substr(dot + 1)) : nullptr;
}

int GComponent::GetChildIndex(const GObject& child) const {
    const auto it = std::find_if(childList.begin(), childList.end(), [&](const auto& c) { return c.get() == &child; });
    return it == childList.end() ? -1 : static_cast<int>(it - childList.begin());
}

void GComponent::Dispose() {
    if (isDisposed()) {
        return;
    }
    const auto keep = weak_from_this().lock();
    RemoveChildren(true);
    GObject::Dispose();
}

void GComponent::sortChildren() {
    // Stability keeps the requested index among children of equal order; a child of order 0 added
    // behind one of order 5 still moves in front of it.
    std::stable_sort(childList.begin(), childList.end(),
                     [](const auto& a, const auto& b) { return a->sortingOrder() < b->sortingOrder(); });
}

} // namespace engine::ui
