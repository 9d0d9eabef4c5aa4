/*
 * Holds the state widgets share and keeps size relations as two-way links: relations names the
 * targets, and each target's dependents points back. A size change runs from SetSize to each
 * dependent's followSizeChange, which calls SetSize again, so it travels down chains of relations.
 * The links are plain pointers, so both Dispose and the destructor clear them on both sides.
 */
#include "engine/ui/GObject.h"

#include "engine/ui/GButton.h"
#include "engine/ui/GComponent.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/GProgressBar.h"
#include "engine/ui/GRoot.h"
#include "engine/ui/GTextField.h"
#include "engine/ui/GTween.h"

#include <algorithm>

namespace engine::ui {

GObject::~GObject() {
    clearRelations();
}

bool GObject::onStage() const {
    const GObject* object = this;
    while (object) {
        if (object->disposed || !object->visibleFlag) {
            return false;
        }
        // Only a GRoot ends the walk with success; a detached tree runs out of parents and is off
        // stage.
        if (dynamic_cast<const GRoot*>(object)) {
            return true;
        }
        object = object->parentComponent;
    }
    return false;
}

void GObject::SetXY(float newX, float newY) {
    posX = newX;
    posY = newY;
}

void GObject::SetSize(float newWidth, float newHeight) {
    const float dw = newWidth - sizeWidth;
    const float dh = newHeight - sizeHeight;
    // Also ends the chain at a follower the change does not touch, such as one related by Width
    // when only the height changed.
    if (dw == 0 && dh == 0) {
        return;
    }
    // Stored before the hook and the followers run, so they read the new size.
    sizeWidth = newWidth;
    sizeHeight = newHeight;
    onSizeChanged();
    // A dependent may drop its relations while it follows; walk a copy.
    const auto followers = dependents;
    for (auto* dependent : followers) {
        dependent->followSizeChange(*this, dw, dh);
    }
}

void GObject::SetScale(float newScaleX, float newScaleY) {
    scaleXValue = newScaleX;
    scaleYValue = newScaleY;
}

void GObject::SetPivot(float newPivotX, float newPivotY, bool asAnchor) {
    pivotXValue = newPivotX;
    pivotYValue = newPivotY;
    anchor = asAnchor;
}

void GObject::SetAlpha(float value) {
    alphaValue = std::clamp(value, 0.0f, 1.0f);
}

void GObject::SetSortingOrder(int value) {
    if (sortingOrderValue == value) {
        return;
    }
    sortingOrderValue = value;
    if (parentComponent) {
        parentComponent->sortChildren();
    }
}

void GObject::AddRelation(GObject& target, RelationType type) {
    if (&target == this) {
        return;
    }
    for (const auto& relation : relations) {
        if (relation.target == &target && relation.type == type) {
            return;
        }
    }
    relations.push_back({&target, type});
    // One entry serves all relation types to a target, so one size change calls this widget once.
    if (std::find(target.dependents.begin(), target.dependents.end(), this) == target.dependents.end()) {
        target.dependents.push_back(this);
    }
}

void GObject::RemoveRelation(GObject& target, RelationType type) {
    std::erase_if(relations, [&](const Relation& r) { return r.target == &target && r.type == type; });
    // The back pointer must stay while another type still relates to the target: removing Width
    // keeps it if Height remains.
    const bool stillFollows =
        std::any_of(relations.begin(), relations.end(), [&](const Relation& r) { return r.target == &target; });
    if (!stillFollows) {
        std::erase(target.dependents, this);
    }
}

GTweener& GObject::TweenFade(float endValue, float duration) {
    GTween::Kill(this);
    auto self = weak_from_this();
    // The update holds the widget weakly, so a fade does not prolong its life, and it leaves a
    // disposed widget's alpha alone.
    return GTween::To(alphaValue, endValue, duration).SetTarget(this).OnUpdate([self](GTweener& tween) {
        if (auto object = self.lock(); object && !object->disposed) {
            object->SetAlpha(tween.value());
        }
    });
}

void GObject::Dispose() {
    if (disposed) {
        return;
    }
    const auto keep = weak_from_this().lock(); // the parent may hold the last reference
    // Set before the steps below, so a nested call to Dispose returns at once.
    disposed = true;
    GTween::Kill(this);
    clearRelations();
    if (parentComponent) {
        parentComponent->RemoveChild(*this);
    }
}

// Adds the target's change rather than scaling by it: a target going from 100 to 130 wide takes a
// 40 wide follower to 70. Width and Size together still add 30 once, since the amount is assigned,
// not summed.
void GObject::followSizeChange(const GObject& target, float dw, float dh) {
    float addW = 0, addH = 0;
    for (const auto& relation : relations) {
        if (relation.target != &target) {
            continue;
        }
        if (relation.type == RelationType::Width || relation.type == RelationType::Size) {
            addW = dw;
        }
        if (relation.type == RelationType::Height || relation.type == RelationType::Size) {
            addH = dh;
        }
    }
    SetSize(sizeWidth + addW, sizeHeight + addH);
}

void GObject::clearRelations() {
    // First leaves the targets this widget follows, then makes its own followers forget it, so
    // neither side keeps a dangling pointer.
    for (const auto& relation : relations) {
        std::erase(relation.target->dependents, this);
    }
    relations.clear();
    for (auto* dependent : dependents) {
        std::erase_if(dependent->relations, [this](const Relation& r) { return r.target == this; });
    }
    dependents.clear();
}

// This and the casts below give null when the widget is of another type.
GComponent* GObject::asCom() {
    return dynamic_cast<GComponent*>(this);
}
GButton* GObject::asButton() {
    return dynamic_cast<GButton*>(this);
}
GTextField* GObject::asTextField() {
    return dynamic_cast<GTextField*>(this);
}
GProgressBar* GObject::asProgress() {
    return dynamic_cast<GProgressBar*>(this);
}
GList* GObject::asList() {
    return dynamic_cast<GList*>(this);
}
GImage* GObject::asImage() {
    return dynamic_cast<GImage*>(this);
}
GGraph* GObject::asGraph() {
    return dynamic_cast<GGraph*>(this);
}

} // namespace engine::ui
