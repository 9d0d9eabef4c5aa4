#pragma once
// A list of items made from one component of a UI package (defaultItem, "ui://Package/Item").
// Setting numItems makes or drops items and calls itemRenderer for every index, so the caller
// fills them; clicking an item that is a button selects it and tells onClickItem.
// Main thread only.

#include "engine/core/Delegate.h"
#include "engine/ui/GComponent.h"

#include <string>

namespace engine::ui {

class GList final : public GComponent {
public:
    using ItemRenderer = Delegate<void(int index, GObject& item)>;

    [[nodiscard]] int numItems() const { return numChildren(); }
    // Throws UIPackageError when defaultItem names nothing that a loaded package holds.
    void SetNumItems(int count);
    // -1 when nothing is selected.
    [[nodiscard]] int selectedIndex() const { return selected; }
    void SetSelectedIndex(int index);

    std::string defaultItem;
    ItemRenderer itemRenderer;
    Event<GObject*> onClickItem;

private:
    void clickItem(GObject& item);

    int selected = -1;
};

} // namespace engine::ui
