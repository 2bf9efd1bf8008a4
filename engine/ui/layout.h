#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace Engine
{

class RectTransform;

// Sizes an element asks of the layout group above it; a negative value is unset.
class LayoutElement : public Component
{
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { _ignoreLayout = value; }
    float minWidth() const { return _minWidth; }
    void SetMinWidth(float value) { _minWidth = value; }
    float minHeight() const { return _minHeight; }
    void SetMinHeight(float value) { _minHeight = value; }
    float preferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float value) { _preferredWidth = value; }
    float preferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float value) { _preferredHeight = value; }
    float flexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float value) { _flexibleWidth = value; }
    float flexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float value) { _flexibleHeight = value; }

private:
    bool _ignoreLayout = false;
    float _minWidth = -1.0f;
    float _minHeight = -1.0f;
    float _preferredWidth = -1.0f;
    float _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f;
    float _flexibleHeight = -1.0f;
};

struct RectOffset
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Where children sit in the free space: row (upper, middle, lower) times column (left, centre, right).
enum class TextAnchor : int
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Places the active rectangle children of its own rectangle. A group lays out again when it is
// marked, enabled, or when its inputs (its size, padding, the children and their sizes) changed
// since the last pass; the passes run at the start of a frame and after LateUpdate. A disabled
// group leaves its children where they are.
class LayoutGroup : public Component
{
public:
    // Padding may be changed in place; the change is picked up by the next pass.
    RectOffset& padding() { return _padding; }
    const RectOffset& padding() const { return _padding; }
    void SetPadding(RectOffset value) { _padding = value; }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor value) { Set(_childAlignment, value); }

    // Totals along an axis (0 horizontal, 1 vertical) from the last calculation.
    float minSize(int axis) const { return _totalMin[axis]; }
    float preferredSize(int axis) const { return _totalPreferred[axis]; }
    float flexibleSize(int axis) const { return _totalFlexible[axis]; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend class LayoutRebuilder;

    void MarkDirty() { _dirty = true; }
    // A setting that changes the layout.
    template <class T>
    void Set(T& field, T value)
    {
        field = value;
        MarkDirty();
    }
    RectTransform& rectTransform() const;
    std::vector<RectTransform*> rectChildren() const;
    virtual void CalculateLayout(int axis, const std::vector<RectTransform*>& children) = 0;
    virtual void SetLayout(int axis, const std::vector<RectTransform*>& children) = 0;

    void SetTotals(int axis, float min, float preferred, float flexible);
    float alignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);

private:
    std::vector<double> Signature() const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    Vector2 _totalMin;
    Vector2 _totalPreferred;
    Vector2 _totalFlexible;
    std::vector<double> _signature;
    bool _dirty = true;
};

// A row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float spacing() const { return _spacing; }
    void SetSpacing(float value) { Set(_spacing, value); }
    bool childControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool value) { Set(_controlWidth, value); }
    bool childControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool value) { Set(_controlHeight, value); }
    bool childForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool value) { Set(_expandWidth, value); }
    bool childForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool value) { Set(_expandHeight, value); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void CalculateLayout(int axis, const std::vector<RectTransform*>& children) override;
    void SetLayout(int axis, const std::vector<RectTransform*>& children) override;

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;

    bool _vertical;
    float _spacing = 0.0f;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _expandWidth = true;
    bool _expandHeight = true;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size in rows and columns.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class Corner : int
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3,
    };
    enum class StartAxis : int
    {
        Horizontal = 0,
        Vertical = 1,
    };
    enum class Constraint : int
    {
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2,
    };

    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 value) { Set(_cellSize, value); }
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 value) { Set(_spacing, value); }
    Corner startCorner() const { return _startCorner; }
    void SetStartCorner(Corner value) { Set(_startCorner, value); }
    StartAxis startAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis value) { Set(_startAxis, value); }
    Constraint constraint() const { return _constraint; }
    void SetConstraint(Constraint value) { Set(_constraint, value); }
    int constraintCount() const { return _constraintCount; }
    void SetConstraintCount(int value);

protected:
    void CalculateLayout(int axis, const std::vector<RectTransform*>& children) override;
    void SetLayout(int axis, const std::vector<RectTransform*>& children) override;

private:
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing;
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

// Sizes its own rectangle, along each axis set to fit, to the min or preferred size of the layout
// group on the same object; applied in the layout passes before that group places its children,
// so a scroll view's content grows and shrinks with what it holds.
class ContentSizeFitter : public Component
{
public:
    enum class FitMode : int
    {
        Unconstrained = 0,
        MinSize = 1,
        PreferredSize = 2,
    };

    FitMode horizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode value) { SetFit(0, value); }
    FitMode verticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode value) { SetFit(1, value); }

    void OnEnable() override;

private:
    friend class LayoutRebuilder;

    void SetFit(int axis, FitMode value);
    void Fit(int axis);

    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// What a layout group reads of a child: a LayoutElement's set values win, then a layout group's
// totals on the child, else 0. Preferred is never below min.
class LayoutUtility
{
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

class LayoutRebuilder
{
public:
    // Lays out the groups at and below `rect` now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Asks the layout that `rect` belongs to (its own group or the groups above it) to lay out
    // again in the next pass.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // One pass over the groups; true when any laid out.
    static bool RebuildChanged(const std::vector<LayoutGroup*>& groups);

private:
    static void Rebuild(RectTransform& root);
    static RectTransform& LayoutRoot(LayoutGroup& group);
};

}  // namespace Engine
