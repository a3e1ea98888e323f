/*
 * Computes where a row, column or grid puts its children, and how large a container must be to
 * hold them. The functions work on plain sizes and never touch elements. PreferredSize and
 * PlaceChildren share the same block measurements, so a container fitted with the first has room
 * for what the second places. Results are centres relative to the container's centre, with y up,
 * in the order of the given children.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Indexed by enum value in both directions, so the order of the names must follow the order of the
// enumerators.
constexpr std::array<std::string_view, 3> kKindNames = {"row", "column", "grid"};
constexpr std::array<std::string_view, 3> kConstraintNames = {"flexible", "fixedColumnCount",
                                                              "fixedRowCount"};

template <class Enum, std::size_t N>
std::optional<Enum> ParseName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

// The padded rectangle in the container's coordinates.
struct Inner {
    float left, top, width, height;
};

// A 200 x 100 container with padding left 10, right 20, top 5 and bottom 15 gives left -90, top
// 45, width 170 and height 80.
Inner InnerRect(const Layout& layout, Vec2 size) {
    const Padding& p = layout.padding;
    return {-size.x / 2 + p.left, size.y / 2 - p.top, size.x - p.left - p.right,
            size.y - p.top - p.bottom};
}

struct GridShape {
    int columns;
    int rows;
};

GridShape ShapeOf(const Layout& layout, float innerWidth, int count) {
    // Without this return, the column count would be clamped to 0 and then used as a divisor.
    if (count == 0) return {0, 0};
    int columns = 1;
    switch (layout.constraint) {
        case GridConstraint::fixedColumnCount:
            columns = std::max(1, layout.constraintCount);
            break;
        case GridConstraint::fixedRowCount: {
            const int rows = std::max(1, layout.constraintCount);
            // Rounds up so that the children fit in the given rows: 7 children in 3 rows need 3
            // columns.
            columns = (count + rows - 1) / rows;
            break;
        }
        case GridConstraint::flexible: {
            const float step = layout.cellSize.x + layout.spacing.x;
            // One spacing is added to the width because the last column has no gap after it. Cells
            // of 100 with spacing 10 in a width of 320 give 330 / 110 = 3 columns. A step of zero
            // or less falls back to one column.
            const float fit = step > 0 ? std::floor((innerWidth + layout.spacing.x) / step) : 1;
            columns = std::max(1, static_cast<int>(fit));
            break;
        }
    }
    // Unused columns are dropped so that alignment works on the width really filled: 2 children in
    // 5 columns make a block 2 columns wide.
    columns = std::min(columns, count);
    return {columns, (count + columns - 1) / columns};
}

Vec2 GridBlock(const Layout& layout, GridShape shape) {
    // An empty grid has no gaps; the formula below would count -1 of them.
    if (shape.columns == 0) return {};
    const auto columns = static_cast<float>(shape.columns);
    const auto rows = static_cast<float>(shape.rows);
    return {columns * layout.cellSize.x + (columns - 1) * layout.spacing.x,
            rows * layout.cellSize.y + (rows - 1) * layout.spacing.y};
}

// The extent of a row (horizontal) or a column (vertical): sizes along the axis plus spacing,
// and the largest size across it.
Vec2 LineBlock(const Layout& layout, std::span<const Vec2> sizes) {
    Vec2 block{};
    const bool row = layout.kind == LayoutKind::row;
    for (const Vec2& s : sizes) {
        if (row) {
            block.x += s.x;
            block.y = std::max(block.y, s.y);
        } else {
            block.y += s.y;
            block.x = std::max(block.x, s.x);
        }
    }
    // The size is unsigned, so subtracting 1 from an empty list would wrap around.
    if (!sizes.empty()) {
        const auto gaps = static_cast<float>(sizes.size() - 1);
        (row ? block.x : block.y) += gaps * (row ? layout.spacing.x : layout.spacing.y);
    }
    return block;
}

// The whole block is aligned along the main axis, but each child is aligned by its own size across
// it. For a centred row of widths 50 and 100 with spacing 10 in an inner width of 300 starting at
// -150, the block is 160, the cursor starts at -80, and the centres are -55 and 30.
std::vector<Vec2> PlaceLine(const Layout& layout, const Inner& inner, std::span<const Vec2> sizes) {
    const float hx = HorizontalFactor(layout.childAlignment);
    const float vy = VerticalFactor(layout.childAlignment);
    const Vec2 block = LineBlock(layout, sizes);
    std::vector<Vec2> centres;
    centres.reserve(sizes.size());
    if (layout.kind == LayoutKind::row) {
        float cursor = inner.left + (inner.width - block.x) * hx;
        for (const Vec2& s : sizes) {
            centres.push_back({cursor + s.x / 2, inner.top - s.y / 2 - (inner.height - s.y) * vy});
            cursor += s.x + layout.spacing.x;
        }
    } else {
        float cursor = inner.top - (inner.height - block.y) * vy;
        for (const Vec2& s : sizes) {
            centres.push_back({inner.left + s.x / 2 + (inner.width - s.x) * hx, cursor - s.y / 2});
            cursor -= s.y + layout.spacing.y;
        }
    }
    return centres;
}

std::vector<Vec2> PlaceGrid(const Layout& layout, const Inner& inner, std::size_t count) {
    const GridShape shape = ShapeOf(layout, inner.width, static_cast<int>(count));
    const Vec2 block = GridBlock(layout, shape);
    const float left =
        inner.left + (inner.width - block.x) * HorizontalFactor(layout.childAlignment);
    const float top = inner.top - (inner.height - block.y) * VerticalFactor(layout.childAlignment);
    const Vec2 step = layout.cellSize + layout.spacing;
    std::vector<Vec2> centres;
    centres.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Cells fill row by row: with 3 columns, index 4 goes to column 1, row 1. Rows move down
        // by subtracting, as y points up.
        const auto column = static_cast<float>(static_cast<int>(i) % shape.columns);
        const auto row = static_cast<float>(static_cast<int>(i) / shape.columns);
        centres.push_back({left + column * step.x + layout.cellSize.x / 2,
                           top - row * step.y - layout.cellSize.y / 2});
    }
    return centres;
}

}  // namespace

std::string_view ToString(LayoutKind kind) {
    return kKindNames[static_cast<int>(kind)];
}
std::optional<LayoutKind> ParseLayoutKind(std::string_view name) {
    return ParseName<LayoutKind>(kKindNames, name);
}
std::string_view ToString(GridConstraint constraint) {
    return kConstraintNames[static_cast<int>(constraint)];
}
std::optional<GridConstraint> ParseGridConstraint(std::string_view name) {
    return ParseName<GridConstraint>(kConstraintNames, name);
}

// Returns one centre per child size, which lets the caller match them by index. A grid uses just
// the number of children, since its cells have a fixed size.
std::vector<Vec2> PlaceChildren(const Layout& layout, Vec2 containerSize,
                                std::span<const Vec2> childSizes) {
    const Inner inner = InnerRect(layout, containerSize);
    if (layout.kind == LayoutKind::grid) return PlaceGrid(layout, inner, childSizes.size());
    return PlaceLine(layout, inner, childSizes);
}

Vec2 PreferredSize(const Layout& layout, Vec2 containerSize, std::span<const Vec2> childSizes) {
    const Padding& p = layout.padding;
    Vec2 block;
    if (layout.kind == LayoutKind::grid) {
        const float innerWidth = containerSize.x - p.left - p.right;
        block = GridBlock(layout, ShapeOf(layout, innerWidth, static_cast<int>(childSizes.size())));
        // The width decides the column count of a flexible grid, so it is kept as given and
        // fitting changes just the height.
        if (layout.constraint == GridConstraint::flexible) block.x = innerWidth;
    } else {
        block = LineBlock(layout, childSizes);
    }
    return {block.x + p.left + p.right, block.y + p.top + p.bottom};
}

}  // namespace engine
