#pragma once

#include "engine/ui/rect_transform.h"

namespace Kiro {

/// Sets sizes and places of rectangles, before each frame is drawn and whenever Canvas::UpdateAll is called.
class Layout : public Component {
public:
    /// Does nothing unless what it depends on has changed since the last time. True when it did something.
    bool Update();

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Appends every number that the result depends on.
    virtual void Describe(std::vector<float>& inputs) const = 0;
    virtual void Arrange() = 0;

private:
    std::vector<float> _arrangedFor;
    std::vector<float> _inputs;  ///< Kept only for its memory.
};

enum class Direction { Horizontal, Vertical };

/// Places the active children of its object, from the top left. It owns their anchors and positions.
class LayoutGroup : public Layout {
public:
    Direction direction = Direction::Vertical;  ///< In which the content grows.
    Insets padding;
    Vector2 alignment = Anchor::TopLeft;  ///< Of the children, where there is room to spare.
    /// The object's own length along `direction` follows its children, as the content of a scroll view needs.
    bool fitsContent = false;

protected:
    void Describe(std::vector<float>& inputs) const override;

    int MainAxis() const { return direction == Direction::Vertical; }
    std::vector<RectTransform*> Items() const;
    /// Fits the object to a block of this size if asked to, and gives the room inside the padding.
    Rect MakeRoom(Vector2 block);
    /// `cell` is in the object's own space.
    void Put(RectTransform& item, const Rect& cell) const;
};

/// One row or column. Children keep their size, but a wrapping label in a column gets the height of its text.
class ListLayout final : public LayoutGroup {
public:
    float spacing = 0;
    bool stretchesAcross = false;  ///< Children get the list's whole breadth.

private:
    void Describe(std::vector<float>& inputs) const override;
    void Arrange() override;
};

/// Equal cells: in rows that grow downwards, or in columns that grow to the right.
class GridLayout final : public LayoutGroup {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    int lanes = 0;                ///< Cells across `direction`; 0 is as many as fit.
    bool stretchesCells = false;  ///< Cells grow or shrink in proportion, to fill the breadth exactly.

private:
    void Describe(std::vector<float>& inputs) const override;
    void Arrange() override;
};

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps the shape of its object's rectangle.
class AspectFitter : public Layout {
public:
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  ///< Width over height.

private:
    void Describe(std::vector<float>& inputs) const override;
    void Arrange() override;
    Vector2 ParentSize() const;
};

}  // namespace Kiro
