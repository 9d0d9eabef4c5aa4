#pragma once
// One widget of the headless UI tree: name, position, size, scale and pivot, alpha, visibility,
// sorting order and size relations to other widgets. Widgets live in shared pointers; a parent
// owns its children, a child knows its parent by a plain pointer that the parent clears when it
// lets the child go. A disposed widget leaves its parent and its relations and stays disposed.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class GButton;
class GComponent;
class GGraph;
class GImage;
class GList;
class GProgressBar;
class GTextField;
class GTweener;

// How a widget follows the size of the widget it relates to: by the same change.
enum class RelationType { Width, Height, Size };

class GObject : public std::enable_shared_from_this<GObject> {
public:
    GObject() = default;
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;
    virtual ~GObject();

    std::string name;

    [[nodiscard]] GComponent* parent() const { return parentComponent; }
    [[nodiscard]] bool isDisposed() const { return disposed; }
    // Visible up to the root, attached to the root and not disposed: what a player can see and click.
    [[nodiscard]] bool onStage() const;

    [[nodiscard]] float x() const { return posX; }
    [[nodiscard]] float y() const { return posY; }
    void SetXY(float newX, float newY);
    [[nodiscard]] float width() const { return sizeWidth; }
    [[nodiscard]] float height() const { return sizeHeight; }
    void SetSize(float newWidth, float newHeight);
    [[nodiscard]] float scaleX() const { return scaleXValue; }
    [[nodiscard]] float scaleY() const { return scaleYValue; }
    void SetScale(float newScaleX, float newScaleY);
    [[nodiscard]] float pivotX() const { return pivotXValue; }
    [[nodiscard]] float pivotY() const { return pivotYValue; }
    [[nodiscard]] bool pivotAsAnchor() const { return anchor; }
    // Pivot as a fraction of the size; as an anchor, the position is where the pivot lies.
    void SetPivot(float newPivotX, float newPivotY, bool asAnchor = false);

    [[nodiscard]] float alpha() const { return alphaValue; }
    void SetAlpha(float value);
    [[nodiscard]] bool visible() const { return visibleFlag; }
    void SetVisible(bool value) { visibleFlag = value; }
    [[nodiscard]] int sortingOrder() const { return sortingOrderValue; }
    // Children of one parent are kept in ascending sorting order; equal orders keep their places.
    void SetSortingOrder(int value);

    // Text-bearing widgets (text fields, buttons) answer their text; others have none.
    [[nodiscard]] virtual std::string text() const { return {}; }
    virtual void SetText(std::string) {}

    // Keeps this widget's size following the target's size changes from now on.
    void AddRelation(GObject& target, RelationType type);
    void RemoveRelation(GObject& target, RelationType type);

    // Fades alpha to endValue over duration seconds; a fade already running on this widget stops.
    GTweener& TweenFade(float endValue, float duration);

    virtual void Dispose();

    [[nodiscard]] GComponent* asCom();
    [[nodiscard]] GButton* asButton();
    [[nodiscard]] GTextField* asTextField();
    [[nodiscard]] GProgressBar* asProgress();
    [[nodiscard]] GList* asList();
    [[nodiscard]] GImage* asImage();
    [[nodiscard]] GGraph* asGraph();

protected:
    virtual void onSizeChanged() {}

private:
    friend class GComponent;

    struct Relation {
        GObject* target;
        RelationType type;
    };

    void followSizeChange(const GObject& target, float dw, float dh);
    void clearRelations();

    GComponent* parentComponent = nullptr;
    bool disposed = false;
    float posX = 0, posY = 0;
    float sizeWidth = 0, sizeHeight = 0;
    float scaleXValue = 1, scaleYValue = 1;
    float pivotXValue = 0, pivotYValue = 0;
    bool anchor = false;
    float alphaValue = 1;
    bool visibleFlag = true;
    int sortingOrderValue = 0;
    std::vector<Relation> relations;
    std::vector<GObject*> dependents;
};

} // namespace engine::ui
