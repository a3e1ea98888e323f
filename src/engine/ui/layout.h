#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/ui/alignment.h"
#include "engine/ui/geometry.h"

namespace engine {

enum class LayoutKind { row, column, grid };
std::string_view ToString(LayoutKind kind);
std::optional<LayoutKind> ParseLayoutKind(std::string_view name);

// How a grid chooses its number of columns: as many cells as fit the inner width, a fixed
// number of columns, or a fixed number of rows.
enum class GridConstraint { flexible, fixedColumnCount, fixedRowCount };
std::string_view ToString(GridConstraint constraint);
std::optional<GridConstraint> ParseGridConstraint(std::string_view name);

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// A container that places its active children in creation order: left to right (row), top to
// bottom (column) or in grid cells filled row by row from the upper left. A row or column keeps
// its children's sizes; a grid centres each child in a cell of `cellSize` without resizing it.
// The block of children is aligned inside the padded rectangle by `childAlignment`; in a row or
// column each child is also aligned on the cross axis by it. Spacing may be negative (overlap).
struct Layout {
    LayoutKind kind = LayoutKind::row;
    Vec2 spacing{};  // a row uses x, a column y, a grid both
    Padding padding{};
    Alignment childAlignment = Alignment::upperLeft;
    Vec2 cellSize{100, 100};
    GridConstraint constraint = GridConstraint::flexible;
    int constraintCount = 1;
};

// Centres of the children relative to the container's centre (y up), one per child size.
std::vector<Vec2> PlaceChildren(const Layout& layout, Vec2 containerSize,
                                std::span<const Vec2> childSizes);

// The size that holds the children and the padding. A flexible grid keeps the given width
// (its column count depends on it).
Vec2 PreferredSize(const Layout& layout, Vec2 containerSize, std::span<const Vec2> childSizes);

}  // namespace engine
