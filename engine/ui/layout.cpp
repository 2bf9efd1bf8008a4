/*
 * Sizes and places child rectangles in rows, columns and grids, with axis 0 for width and 1 for
 * height. Rebuild finishes the width before the height; on each axis, totals are calculated from
 * the children up, then rectangles are set from the parents down, because a parent's totals depend
 * on its children and a child's room on its parent. RebuildChanged picks the trees to redo: those
 * with a group that is marked dirty or whose signature differs from the one stored by its last
 * rebuild.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine
{

namespace
{
// The first live group on an object counts and further ones are ignored; Rebuild chooses by the
// same rule.
const LayoutGroup* LiveGroup(const GameObject& object)
{
    for (const LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->isActiveAndEnabled())
            return group;
    return nullptr;
}

const LayoutElement* LiveElement(const RectTransform& rect)
{
    for (const LayoutElement* element : rect.GetComponents<LayoutElement>())
        if (element->isActiveAndEnabled())
            return element;
    return nullptr;
}

// Resolves one size: the layout element's value, else the total of the object's own layout group,
// else 0. A negative element value means unset and falls through, while 0 is a real value and
// overrides the group.
float Pick(const RectTransform& rect, int axis, float (LayoutElement::*width)() const,
           float (LayoutElement::*height)() const, float (LayoutGroup::*total)(int) const)
{
    if (const LayoutElement* element = LiveElement(rect))
    {
        const float value = axis == 0 ? (element->*width)() : (element->*height)();
        if (value >= 0.0f)
            return value;
    }
    if (const LayoutGroup* group = LiveGroup(rect.gameObject()))
        return (group->*total)(axis);
    return 0.0f;
}
}  // namespace

// --- LayoutUtility ---

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return Pick(rect, axis, &LayoutElement::minWidth, &LayoutElement::minHeight, &LayoutGroup::minSize);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    const float preferred = Pick(rect, axis, &LayoutElement::preferredWidth, &LayoutElement::preferredHeight,
                                 &LayoutGroup::preferredSize);
    // The preferred size is never below the minimum: a minimum of 50 with a preferred 30 gives 50.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return Pick(rect, axis, &LayoutElement::flexibleWidth, &LayoutElement::flexibleHeight,
                &LayoutGroup::flexibleSize);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect)
{
    const LayoutElement* element = LiveElement(rect);
    return element != nullptr && element->ignoreLayout();
}

// --- LayoutGroup ---

void LayoutGroup::OnEnable()
{
    UiSystem::Of(world()).Register(*this);
    // Makes the next RebuildChanged take this group whatever its stored signature says.
    _dirty = true;
}

void LayoutGroup::OnDisable()
{
    UiSystem::Of(world()).Unregister(*this);
}

void LayoutGroup::OnDestroy()
{
    UiSystem::Of(world()).Unregister(*this);
}

RectTransform& LayoutGroup::rectTransform() const
{
    return EnsureRect(gameObject());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const
{
    std::vector<RectTransform*> children;
    for (GameObject* child : gameObject().children())
    {
        // Children that are inactive, have no rectangle or ignore layout take up no slot, and the
        // group leaves their placement alone.
        if (!child->activeInHierarchy())
            continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect != nullptr && !LayoutUtility::IgnoresLayout(*rect))
            children.push_back(rect);
    }
    return children;
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible)
{
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

float LayoutGroup::alignmentOnAxis(int axis) const
{
    // Reads the value as row times 3 plus column: 5 is column 2 of row 1, which gives 1.0 across
    // and 0.5 down.
    const int anchor = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float available = rectTransform().rect().size()[axis];
    // Negative when the content is too large; centred content then sticks out on both sides. With
    // 200 available, padding of 10 on each side and 100 of content, the surplus is 80, and
    // centring starts at 10 + 40 = 50.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? _padding.left : _padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    // Vertical positions count down from the top edge, so a larger position is lower.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position)
{
    // Takes sizeDelta as the child's size, the same measure ChildSizes uses for children the group
    // does not control.
    SetChildAlongAxis(child, axis, position, child.sizeDelta()[axis]);
}

// Gathers the measurements whose change calls for a new layout. Spacing and alignment are not
// among them, so a change to those has to set the dirty flag. Child positions are missing too:
// moving a child by itself triggers nothing.
std::vector<double> LayoutGroup::Signature() const
{
    std::vector<double> s;
    const Vector2 size = rectTransform().rect().size();
    s.insert(s.end(),
             {size.x, size.y, static_cast<double>(_padding.left), static_cast<double>(_padding.right),
              static_cast<double>(_padding.top), static_cast<double>(_padding.bottom)});
    for (const RectTransform* child : rectChildren())
    {
        // The id makes a reordering or a swap of equally sized children show up as a change.
        s.push_back(static_cast<double>(child->GetInstanceID()));
        for (int axis = 0; axis < 2; ++axis)
            s.insert(s.end(),
                     {LayoutUtility::GetMinSize(*child, axis), LayoutUtility::GetPreferredSize(*child, axis),
                      LayoutUtility::GetFlexibleSize(*child, axis), child->sizeDelta()[axis]});
    }
    return s;
}

// --- Horizontal and vertical ---

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const
{
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    if (!control)
    {
        // The group may not resize this child, so its current size serves as both minimum and
        // preferred size.
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    }
    else
    {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding gives even a child with no flexible size a share of the surplus. For an
    // uncontrolled child this widens its slot, not the child.
    if (expand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis, const std::vector<RectTransform*>& children)
{
    const float padding =
        static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    // True on the axis across the run: the height of a row or the width of a column.
    const bool alongOtherAxis = _vertical != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    for (const RectTransform* child : children)
    {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis)
        {
            // Across the run the largest child decides, while along it sizes and gaps add up.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !children.empty())
    {
        // Each child added a gap, but there is none after the last: three children of 50 with
        // spacing 10 reach 180 and end at 170. An empty group keeps just its padding.
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetTotals(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis, const std::vector<RectTransform*>& children)
{
    const float size = rectTransform().rect().size()[axis];
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const float alignment = alignmentOnAxis(axis);
    const float padding =
        static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    const bool alongOtherAxis = _vertical != (axis == 1);
    if (alongOtherAxis)
    {
        const float inner = size - padding;
        for (RectTransform* child : children)
        {
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A child fills the inner room up to its preferred size, or beyond it when flexible.
            // With 180 inside, a minimum of 20 and a preferred 100, it gets 100, or 180 if
            // flexible.
            const float required = std::clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = StartOffset(axis, required);
            // An uncontrolled child keeps its size and is aligned inside its slot: 60 wide in a
            // slot of 200, centred, it moves in by 70.
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->sizeDelta()[axis]) * alignment);
        }
        return;
    }
    float position = static_cast<float>(axis == 0 ? this->padding().left : this->padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - preferredSize(axis);
    if (surplus > 0.0f)
    {
        // With no flexible child the run keeps its preferred size and is aligned as a block; the
        // padding is subtracted because StartOffset adds it again. Otherwise the surplus is shared
        // by weight: size 300, preferred 200 and a flexible total of 2 give 50 for each unit.
        if (flexibleSize(axis) == 0.0f)
            position = StartOffset(axis, preferredSize(axis) - padding);
        else if (flexibleSize(axis) > 0.0f)
            flexibleMultiplier = surplus / flexibleSize(axis);
    }
    float minMaxLerp = 0.0f;
    // Below the preferred size, all children shrink towards their minimum by the same fraction:
    // size 150 between 100 and 200 gives 0.5. The test avoids dividing by zero. Under the total
    // minimum the fraction is 0 and the run overflows.
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp = std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.0f, 1.0f);
    for (RectTransform* child : children)
    {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*child, axis, position, childSize);
        else
            SetChildAlongAxis(*child, axis, position + (childSize - child->sizeDelta()[axis]) * alignment);
        // Advances by the slot rather than by the child's own size, so uncontrolled children stay
        // inside their slots.
        position += childSize + _spacing;
    }
}

// --- Grid ---

void GridLayoutGroup::SetConstraintCount(int value)
{
    // At least 1, because the layout divides by it.
    Set(_constraintCount, std::max(1, value));
}

void GridLayoutGroup::CalculateLayout(int axis, const std::vector<RectTransform*>& children)
{
    const int count = static_cast<int>(children.size());
    // Rounds up, with a small allowance for float error: 7 cells over 3 lines give 3, and 6 over 3
    // give 2.
    const auto perLine = [&](int lines)
    { return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(lines) - 0.001f)); };
    int minLines = 1;
    int preferredLines = 1;
    if (axis == 0)
    {
        if (_constraint == Constraint::FixedColumnCount)
            minLines = preferredLines = _constraintCount;
        else if (_constraint == Constraint::FixedRowCount)
            minLines = preferredLines = perLine(_constraintCount);
        else
            preferredLines = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    else
    {
        if (_constraint == Constraint::FixedColumnCount)
            minLines = perLine(_constraintCount);
        else if (_constraint == Constraint::FixedRowCount)
            minLines = _constraintCount;
        else
        {
            // The row count depends on the actual width, so the horizontal pass must be complete
            // by now.
            const float width = rectTransform().rect().width;
            // One spacing is added because the last cell has no gap after it: width 320 with cells
            // of 100 and spacing 10 gives 330 / 110 = 3 across, so 7 children need 3 rows.
            const int across = std::max(
                1, static_cast<int>(
                       std::floor((width - static_cast<float>(padding().horizontal()) + _spacing.x + 0.001f) /
                                  (_cellSize.x + _spacing.x))));
            minLines = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(across)));
        }
        preferredLines = minLines;
    }
    const float padding =
        static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    const float min =
        padding + (_cellSize[axis] + _spacing[axis]) * static_cast<float>(minLines) - _spacing[axis];
    const float preferred =
        padding + (_cellSize[axis] + _spacing[axis]) * static_cast<float>(preferredLines) - _spacing[axis];
    // An empty grid without a constraint prefers 0 columns, which the maximum lifts back to the
    // minimum. The flexible total of 0 means a grid asks for no share of a surplus.
    SetTotals(axis, min, std::max(min, preferred), 0.0f);
}

void GridLayoutGroup::SetLayout(int axis, const std::vector<RectTransform*>& children)
{
    // Sizes and places both axes once the width is known.
    if (axis == 0)
    {
        // Cells get their size already in this pass, because groups nested in them lay out their
        // own width right after it. Placement waits until the grid's height is set as well.
        for (RectTransform* child : children)
        {
            child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            child->SetSizeDelta(_cellSize);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    const Vector2 size = rectTransform().rect().size();
    const auto fit = [&](int a)
    {
        const float step = _cellSize[a] + _spacing[a];
        // Cells that take up no room would divide by zero; any number of them fits, and the clamps
        // below cut this down to the children there are.
        if (step <= 0.0f)
            return std::numeric_limits<int>::max();
        const float inner =
            size[a] - static_cast<float>(a == 0 ? padding().horizontal() : padding().vertical());
        return std::max(1, static_cast<int>(std::floor((inner + _spacing[a] + 0.001f) / step)));
    };
    int cellsX = 1;
    int cellsY = 1;
    if (_constraint == Constraint::FixedColumnCount)
    {
        cellsX = _constraintCount;
        // Rounds up: 7 children in 3 columns take 2 full rows and 1 more.
        if (count > cellsX)
            cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    }
    else if (_constraint == Constraint::FixedRowCount)
    {
        cellsY = _constraintCount;
        if (count > cellsY)
            cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    }
    else
    {
        cellsX = fit(0);
        cellsY = fit(1);
    }
    // A 1 here counts columns from the right, and a 1 in cornerY counts rows from the bottom.
    const int cornerX = static_cast<int>(_startCorner) % 2;
    const int cornerY = static_cast<int>(_startCorner) / 2;
    const bool rows = _startAxis == StartAxis::Horizontal;
    const int perMain = std::max(1, rows ? cellsX : cellsY);
    const int lines =
        std::max(1, static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perMain))));
    // Counts the cells in use, not those that would fit, so that alignment works on the visible
    // block: 2 children in a row with room for 5 are centred as 2.
    const int countX = rows ? std::clamp(cellsX, 1, std::max(1, count)) : std::clamp(cellsX, 1, lines);
    const int countY = rows ? std::clamp(cellsY, 1, lines) : std::clamp(cellsY, 1, std::max(1, count));
    const Vector2 required{
        static_cast<float>(countX) * _cellSize.x + static_cast<float>(countX - 1) * _spacing.x,
        static_cast<float>(countY) * _cellSize.y + static_cast<float>(countY - 1) * _spacing.y};
    const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i)
    {
        // Filling by rows of 3, child 3 lands in column 0 of row 1; starting from the right, its
        // column becomes 3 - 1 - 0 = 2.
        int x = rows ? i % perMain : i / perMain;
        int y = rows ? i / perMain : i % perMain;
        if (cornerX == 1)
            x = countX - 1 - x;
        if (cornerY == 1)
            y = countY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (_cellSize.x + _spacing.x) * static_cast<float>(x),
                          _cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (_cellSize.y + _spacing.y) * static_cast<float>(y),
                          _cellSize.y);
    }
}

// --- Content size fitter ---

void ContentSizeFitter::OnEnable()
{
    LayoutRebuilder::MarkLayoutForRebuild(EnsureRect(gameObject()));
}

void ContentSizeFitter::SetFit(int axis, FitMode value)
{
    _fit[axis] = value;
    // A disabled fitter marks nothing now; enabling it does so later.
    if (isActiveAndEnabled())
        LayoutRebuilder::MarkLayoutForRebuild(EnsureRect(gameObject()));
}

void ContentSizeFitter::Fit(int axis)
{
    if (_fit[axis] == FitMode::Unconstrained)
        return;
    RectTransform& rect = EnsureRect(gameObject());
    // For a fitter beside a group this can read the group's totals, so they must be calculated for
    // the axis first, as Rebuild does.
    const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                      : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

// --- Rebuilding ---

RectTransform& LayoutRebuilder::LayoutRoot(LayoutGroup& group)
{
    GameObject* root = &group.gameObject();
    // Climbs only while the direct parent has a live group; a plain object between two groups
    // separates them into two trees.
    for (GameObject* at = root->parent(); at != nullptr && LiveGroup(*at) != nullptr; at = at->parent())
        root = at;
    return EnsureRect(*root);
}

void LayoutRebuilder::Rebuild(RectTransform& root)
{
    std::vector<LayoutGroup*> groups;  // parents before children
    const auto collect = [&](auto& self, GameObject& object) -> void
    {
        // An inactive object hides its whole subtree from the rebuild.
        if (!object.activeInHierarchy())
            return;
        for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
            if (group->isActiveAndEnabled())
            {
                groups.push_back(group);
                break;
            }
        for (GameObject* child : object.children())
            self(self, *child);
    };
    collect(collect, root.gameObject());
    // Heights may depend on final widths, as in a grid that wraps, so both passes for the width
    // come first.
    for (int axis = 0; axis < 2; ++axis)
    {
        // The reversed list visits children before their parents, so a parent reads totals that
        // are already up to date.
        for (auto it = groups.rbegin(); it != groups.rend(); ++it)
            (*it)->CalculateLayout(axis, (*it)->rectChildren());
        for (LayoutGroup* group : groups)
        {
            for (ContentSizeFitter* fitter : group->gameObject().GetComponents<ContentSizeFitter>())
                if (fitter->isActiveAndEnabled())
                {
                    // The fitter resizes the group before SetLayout reads that size to place the
                    // children.
                    fitter->Fit(axis);
                    break;
                }
            group->SetLayout(axis, group->rectChildren());
        }
    }
    for (LayoutGroup* group : groups)
    {
        // Taken only after both axes are done, because the passes change the sizes it holds. An
        // earlier copy would look changed at the next check and cause another rebuild.
        group->_signature = group->Signature();
        group->_dirty = false;
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    // Starts at the given rectangle without climbing to the layout root, and ignores the dirty
    // flags.
    Rebuild(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    // Looks at the object itself and then at its direct parent, and no further. Marking one group
    // is enough, since RebuildChanged finds the root from it.
    for (GameObject* at = &rect.gameObject(); at != nullptr; at = at->parent())
    {
        for (LayoutGroup* group : at->GetComponents<LayoutGroup>())
            if (group->isActiveAndEnabled())
            {
                group->MarkDirty();
                return;
            }
        if (at != &rect.gameObject())
            return;
    }
}

bool LayoutRebuilder::RebuildChanged(const std::vector<LayoutGroup*>& groups)
{
    std::vector<RectTransform*> roots;
    for (LayoutGroup* group : groups)
    {
        if (!group->isActiveAndEnabled())
            continue;
        // The flag comes first because it saves building a signature.
        if (group->_dirty || group->Signature() != group->_signature)
        {
            RectTransform* root = &LayoutRoot(*group);
            // Several changed groups in one tree share a root, which is then rebuilt once.
            if (std::find(roots.begin(), roots.end(), root) == roots.end())
                roots.push_back(root);
        }
    }
    // Runs after the scan, so that each group is compared before any rebuild in this call alters
    // sizes.
    for (RectTransform* root : roots)
        Rebuild(*root);
    return !roots.empty();
}

}  // namespace Engine
