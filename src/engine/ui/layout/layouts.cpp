#include "engine/ui/layout/layouts.h"

#include <algorithm>

#include "engine/scene/active_set.h"
#include "engine/ui/label.h"

namespace Kiro {

namespace {

void Append(std::vector<float>& inputs, std::initializer_list<Vector2> pairs) {
    for (const Vector2& pair : pairs) inputs.insert(inputs.end(), {pair.x, pair.y});
}

/// Of a block within a room, as an alignment puts it. One that is too big starts at the top left.
Vector2 TopLeftOf(Vector2 block, const Rect& room, Vector2 alignment) {
    const Vector2 slack = glm::max(room.Size() - block, 0.0f);
    return {room.x + slack.x * alignment.x, room.Max().y - slack.y * (1 - alignment.y)};
}

/// `offset` runs to the right and down from `topLeft`.
Rect CellAt(Vector2 topLeft, Vector2 offset, Vector2 size) {
    return {topLeft.x + offset.x, topLeft.y - offset.y - size.y, size.x, size.y};
}

Ref<Label> WrappingLabelOn(const RectTransform& item) {
    const auto label = item.Owner().GetComponent<Label>();
    return label && label->wraps ? label : nullptr;
}

}  // namespace

void Layout::OnEnable() { ActiveSet<Layout>::Add(this); }

void Layout::OnDisable() { ActiveSet<Layout>::Remove(this); }

bool Layout::Update() {
    _inputs.clear();
    Describe(_inputs);
    if (_inputs == _arrangedFor) return false;
    Arrange();
    _arrangedFor.clear();
    Describe(_arrangedFor);
    return true;
}

std::vector<RectTransform*> LayoutGroup::Items() const {
    std::vector<RectTransform*> items;
    items.reserve(GetTransform().ChildCount());
    for (const Transform* child : GetTransform().ChildSpan()) {
        if (auto* item = child->Owner().IsActiveSelf() ? RectTransform::From(*child) : nullptr) items.push_back(item);
    }
    return items;
}

void LayoutGroup::Describe(std::vector<float>& inputs) const {
    Append(inputs, {RectTransform::Of(*this).Size(),
                    {padding.left, padding.bottom},
                    {padding.right, padding.top},
                    alignment,
                    {MainAxis(), fitsContent}});
    for (const RectTransform* item : Items()) {
        Append(inputs, {{item->GetHandle().slot, item->GetHandle().generation}, item->Size()});
    }
}

Rect LayoutGroup::MakeRoom(Vector2 block) {
    RectTransform& own = RectTransform::Of(*this);
    if (fitsContent) {
        Vector2 size = own.Size();
        size[MainAxis()] = (block + Vector2(padding.left + padding.right, padding.bottom + padding.top))[MainAxis()];
        own.SetSize(size);
    }
    return padding.Shrink(own.GetRect());
}

void LayoutGroup::Put(RectTransform& item, const Rect& cell) const {
    item.SetAnchorMin(Anchor::TopLeft);
    item.SetAnchorMax(Anchor::TopLeft);
    item.SetSizeDelta(cell.Size());
    item.SetLocalPosition({cell.Min() + cell.Size() * item.Pivot(), item.LocalPosition().z});
}

void ListLayout::Describe(std::vector<float>& inputs) const {
    LayoutGroup::Describe(inputs);
    Append(inputs, {{spacing, stretchesAcross}});
    if (direction != Direction::Vertical) return;
    for (const RectTransform* item : Items()) {
        if (const auto label = WrappingLabelOn(*item)) inputs.push_back(label->PreferredSize().y);
    }
}

void ListLayout::Arrange() {
    const int along = MainAxis(), across = 1 - along;
    const auto items = Items();
    const float breadth = padding.Shrink(RectTransform::Of(*this).GetRect()).Size()[across];

    Vector2 block;
    for (RectTransform* item : items) {
        Vector2 size = item->Size();
        if (stretchesAcross) size[across] = breadth;
        item->SetSize(size);
        if (const auto label = direction == Direction::Vertical ? WrappingLabelOn(*item) : nullptr) {
            size.y = label->PreferredSize().y;
            item->SetSize(size);
        }
        block[along] += size[along] + (item == items.front() ? 0 : spacing);
    }

    const Rect room = MakeRoom(block);
    Vector2 offset;
    for (RectTransform* item : items) {
        const Vector2 size = item->Size();
        block[across] = size[across];
        Put(*item, CellAt(TopLeftOf(block, room, alignment), offset, size));
        offset[along] += size[along] + spacing;
    }
}

void GridLayout::Describe(std::vector<float>& inputs) const {
    LayoutGroup::Describe(inputs);
    Append(inputs, {cellSize, spacing, {lanes, stretchesCells}});
}

void GridLayout::Arrange() {
    const int along = MainAxis(), across = 1 - along;
    if (cellSize[across] <= 0) return;
    const auto items = Items();
    const float span =
        std::max(padding.Shrink(RectTransform::Of(*this).GetRect()).Size()[across], 0.0f) + spacing[across];
    const int laneCount = lanes > 0 ? lanes : std::max(int(span / (cellSize + spacing)[across] + 1e-3f), 1);
    const Vector2 cell =
        stretchesCells ? cellSize * (span / float(laneCount) - spacing[across]) / cellSize[across] : cellSize;
    const Vector2 pitch = cell + spacing;

    Vector2Int counts;
    counts[across] = laneCount;
    counts[along] = (int(items.size()) + laneCount - 1) / laneCount;
    const Vector2 block = glm::max(Vector2(counts) * pitch - spacing, 0.0f);
    const Vector2 topLeft = TopLeftOf(block, MakeRoom(block), alignment);
    for (int i = 0; i < std::ssize(items); ++i) {
        Vector2Int place;
        place[across] = i % laneCount;
        place[along] = i / laneCount;
        Put(*items[i], CellAt(topLeft, Vector2(place) * pitch, cell));
    }
}

Vector2 AspectFitter::ParentSize() const {
    const auto parent = GetTransform().Parent().As<RectTransform>();
    return parent ? parent->Size() : Vector2();
}

void AspectFitter::Describe(std::vector<float>& inputs) const {
    Append(inputs, {RectTransform::Of(*this).Size(), ParentSize(), {int(aspectMode), aspectRatio}});
}

void AspectFitter::Arrange() {
    if (!(aspectRatio > 0)) return;
    RectTransform& own = RectTransform::Of(*this);
    const auto withHeight = [&](float height) { return Vector2(height * aspectRatio, height); };
    switch (aspectMode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight: return own.SetSize(withHeight(own.Size().x / aspectRatio));
        case AspectMode::HeightControlsWidth: return own.SetSize(withHeight(own.Size().y));
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const auto [inside, around] = std::minmax({ParentSize().x / aspectRatio, ParentSize().y});
            own.Stretch().SetSize(withHeight(aspectMode == AspectMode::FitInParent ? inside : around));
        }
    }
}

}  // namespace Kiro
