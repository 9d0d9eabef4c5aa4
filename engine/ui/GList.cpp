/*
 * Brings the children to the requested count, wires button items to the selection and lets the
 * renderer fill the items, kept ones included. A click looks up the item's index at that moment.
 */
#include "engine/ui/GList.h"

#include "engine/ui/GButton.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UIPackageError.h"

namespace engine::ui {

void GList::SetNumItems(int count) {
    count = count < 0 ? 0 : count;
    while (numChildren() > count) {
        RemoveChild(*GetChildAt(numChildren() - 1), true);
    }
    while (numChildren() < count) {
        auto item = UIPackage::CreateObjectFromURL(defaultItem);
        if (!item) {
            throw UIPackageError("list " + name + " has no item component " + defaultItem);
        }
        if (auto* button = item->asButton()) {
            // Held weakly because the handler is stored in the item's own event, where a shared
            // pointer would keep the item alive.
            std::weak_ptr<GObject> weak = item;
            button->onClick.Add([this, weak] {
                if (auto clicked = weak.lock()) {
                    clickItem(*clicked);
                }
            });
        }
        AddChild(std::move(item));
    }
    // With item 4 selected, shrinking to 3 items clears the selection.
    if (selected >= count) {
        selected = -1;
    }
    if (!itemRenderer) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        itemRenderer(i, *GetChildAt(i));
    }
}

void GList::SetSelectedIndex(int index) {
    selected = index >= 0 && index < numChildren() ? index : -1;
}

void GList::clickItem(GObject& item) {
    SetSelectedIndex(GetChildIndex(item));
    onClickItem.Invoke(&item);
}

} // namespace engine::ui
