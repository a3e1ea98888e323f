/*
 * Rasterises shapes into a float RGBA buffer and writes the buffer out as a PNG. Rectangles,
 * circles and capsules pass a signed distance function, negative inside the shape, to
 * FillByDistance, which turns distance into coverage per pixel; polygons count sub-samples
 * instead. Both routes end in Blend, which clips to the canvas and composites over what is already
 * there, so later shapes cover earlier ones and the order of calls matters. SavePng works on a
 * copy of the colours and leaves the canvas as it was.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assets {

namespace {

// Signed distance to the edge: negative inside, 0 on it, positive outside. qx and qy are measured
// from the rectangle shrunk by the radius, which is what rounds the corners. At the centre of a 10
// x 10 box with radius 2 both are 3 - 6 = -3, so the result is 0 - 3 - 2 = -5, five pixels from
// the nearest edge. The radius must not exceed half of either side; callers limit it first.
float RoundedRectDistance(float px, float py, float cx, float cy, float halfW, float halfH,
                          float radius) {
    const float qx = std::fabs(px - cx) - (halfW - radius);
    const float qy = std::fabs(py - cy) - (halfH - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Projects the point onto the segment and limits t to its ends, which gives a capsule its round
// caps. When a and b coincide, t is 0 instead of 0 / 0, and the capsule becomes a dot.
float SegmentDistance(float px, float py, Point a, Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    const float t =
        length2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0f, 1.0f) : 0;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Limiting before scaling makes out-of-range values saturate instead of wrapping round in eight
// bits; 0.5 becomes 127.5 and rounds to 128.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

float RoundedRectCoverage(float x, float y, float w, float h, float radius, int px, int py) {
    const float r = std::min({radius, w / 2, h / 2});
    const float d =
        RoundedRectDistance(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f, x + w / 2,
                            y + h / 2, w / 2, h / 2, r);
    // The edge ramp is one pixel wide: full coverage at d = -0.5, half when the pixel's centre
    // lies on the edge, none from d = 0.5 on. FillByDistance uses the same ramp, so this agrees
    // with what FillRoundedRect paints.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

Rgba Rgb(int r, int g, int b, float a) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            a};
}

// Straight interpolation of all four channels, alpha included. t is not limited here;
// FillByDistance limits it before calling.
Rgba Mix(Rgba from, Rgba to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// Index(0, height) is width * height, one past the last pixel. Index reads width_, so width_ must
// stay declared before pixels_. The canvas starts fully transparent.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(Index(0, height), Rgba{0, 0, 0, 0}) {}

void Canvas::Blend(int x, int y, Rgba color, float coverage) {
    // Pixels off the canvas are dropped silently, so shapes and text may hang over its edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Rgba& dst = pixels_[Index(x, y)];
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    // Colours are stored unmultiplied by alpha, hence the division by outA. Half-covered red on an
    // empty pixel gives outA = 0.5 and red 1 * 0.5 / 0.5 = 1: full red at half alpha, not darkened
    // by the black underneath.
    const auto over = [&](float s, float d) { return (s * a + d * dst.a * (1 - a)) / outA; };
    dst = {over(color.r, dst.r), over(color.g, dst.g), over(color.b, dst.b), outA};
}

// Coordinates must lie on the canvas; the bounds test in Blend has no counterpart here.
Rgba Canvas::At(int x, int y) const {
    return pixels_[Index(x, y)];
}

// Replaces every pixel, alpha included, without compositing, so a transparent colour clears the
// canvas.
void Canvas::Fill(Rgba color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
}

template <class Distance>
void Canvas::FillByDistance(float x0, float y0, float x1, float y1, Distance distance, Rgba top,
                            Rgba bottom) {
    // The box grows by a pixel on each side to leave room for the soft edge, then is cut to the
    // canvas. A shape wholly outside leaves an empty range and draws nothing.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int upper = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int lower = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = upper; y <= lower; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The gradient runs over the shape's own height, not the canvas's. A shape without height
        // takes the top colour and avoids a division by zero.
        const float t = y1 > y0 ? std::clamp((py - y0) / (y1 - y0), 0.0f, 1.0f) : 0;
        const Rgba color = Mix(top, bottom, t);
        for (int x = left; x <= right; ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f, py);
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void Canvas::FillRoundedRect(float x, float y, float w, float h, float radius, Rgba top,
                             Rgba bottom) {
    // Keeps the radius within half the shorter side, as the distance function requires: 64 x 20
    // with radius 15 is drawn with 10, giving semicircular ends.
    const float r = std::min({radius, w / 2, h / 2});
    FillByDistance(
        x, y, x + w, y + h,
        [=](float px, float py) {
            return RoundedRectDistance(px, py, x + w / 2, y + h / 2, w / 2, h / 2, r);
        },
        top, bottom);
}

void Canvas::StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                               Rgba color) {
    const float r = std::min({radius, w / 2, h / 2});
    FillByDistance(
        x, y, x + w, y + h,
        [=](float px, float py) {
            // Taking the larger value intersects the shape with everything beyond its inner edge.
            // With thickness 2.5, d = -1 gives max(-1, -1.5) = -1, inside the band; d = -4 gives
            // max(-4, 1.5) = 1.5, in the hollow middle.
            const float d = RoundedRectDistance(px, py, x + w / 2, y + h / 2, w / 2, h / 2, r);
            // The band from the edge inwards by `thickness`.
            return std::max(d, -d - thickness);
        },
        color, color);
}

void Canvas::FillCircle(float cx, float cy, float radius, Rgba color) {
    FillByDistance(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; }, color, color);
}

void Canvas::StrokeCircle(float cx, float cy, float radius, float thickness, Rgba color) {
    FillByDistance(
        cx - radius, cy - radius, cx + radius, cy + radius,
        [=](float px, float py) {
            // The ring lies inside the radius, centred on radius - thickness / 2. For radius 10
            // and thickness 2, a point 9 from the centre gives -1, and points at 8 and 10 give 0.
            return std::fabs(std::hypot(px - cx, py - cy) - radius + thickness / 2) - thickness / 2;
        },
        color, color);
}

void Canvas::FillCapsule(Point a, Point b, float width, Rgba color) {
    const float r = width / 2;
    FillByDistance(
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
        std::max(a.y, b.y) + r,
        [=](float px, float py) { return SegmentDistance(px, py, a, b) - r; }, color, color);
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgba color) {
    if (points.size() < 3) return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Counts the edges crossed by a ray going right from the point; an odd count means inside.
    // Comparing the two ends' heights first skips horizontal edges, so q.y - p.y is never 0 in the
    // division, and counts a corner shared by two edges consistently.
    const auto inside = [&](float px, float py) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& p = points[i];
            const Point& q = points[j];
            if ((p.y > py) != (q.y > py) && px < (q.x - p.x) * (py - p.y) / (q.y - p.y) + p.x) {
                in = !in;
            }
        }
        return in;
    };
    // Samples sit at 0.125, 0.375, 0.625 and 0.875 in each direction, so coverage moves in steps
    // of 1/16; 8 hits give 0.5.
    constexpr int kSamples = 4;
    for (int y = std::max(0, static_cast<int>(minY));
         y <= std::min(height_ - 1, static_cast<int>(maxY)); ++y) {
        for (int x = std::max(0, static_cast<int>(minX));
             x <= std::min(width_ - 1, static_cast<int>(maxX)); ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float px =
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py =
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    if (inside(px, py)) ++hits;
                }
            }
            Blend(x, y, color, static_cast<float>(hits) / (kSamples * kSamples));
        }
    }
}

void Canvas::SavePng(const std::filesystem::path& file) const {
    // Transparent pixels take the colour of their nearest drawn neighbours, so that filtering at
    // a picture's edge blends toward its own colour instead of a fringe of black or white.
    std::vector<Rgba> colours = pixels_;
    std::vector<bool> known(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) known[i] = colours[i].a > 0;
    // Each pass carries colour one pixel further, so four passes reach four pixels out. Newly
    // filled pixels are marked in `next` only; marking them in `known` would let them feed
    // neighbours in the same pass and smear colour along the scan direction.
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<bool> next = known;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (known[Index(x, y)]) continue;
                Rgba sum{0, 0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        if (!known[Index(nx, ny)]) continue;
                        const Rgba& c = colours[Index(nx, ny)];
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 0};
                        ++count;
                    }
                }
                if (count == 0) continue;
                const auto n = static_cast<float>(count);
                colours[Index(x, y)] = {sum.r / n, sum.g / n, sum.b / n, 0};
                next[Index(x, y)] = true;
            }
        }
        known = std::move(next);
    }

    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the writes below
    // rely on. Rows are stepped by pitch because a surface may pad them.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = Index(x, y);
            // Pixels too far from any drawing become transparent white. Alpha comes from pixels_,
            // so the borrowed colours never become visible by themselves.
            const Rgba c = known[i] ? colours[i] : Rgba{1, 1, 1, 0};
            row[x * 4 + 0] = Byte(c.r);
            row[x * 4 + 1] = Byte(c.g);
            row[x * 4 + 2] = Byte(c.b);
            row[x * 4 + 3] = Byte(pixels_[i].a);
        }
    }
    std::filesystem::create_directories(file.parent_path());
    // The result is kept so that the surface is freed whether or not the save worked, before a
    // failure is thrown.
    const int result = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    }
}

}  // namespace assets
