#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

struct Rgba {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// 0-255 channels, alpha 0-1.
Rgba Rgb(int r, int g, int b, float a = 1);
Rgba Mix(Rgba from, Rgba to, float t);

// How much of the pixel at (px, py) a rounded rectangle covers, 0 to 1.
float RoundedRectCoverage(float x, float y, float w, float h, float radius, int px, int py);

struct Point {
    float x = 0;
    float y = 0;
};

// A picture drawn in straight RGBA floats, y down, pixel centres at +0.5. Shapes are
// anti-aliased by their coverage of each pixel; everything is composited "over".
class Canvas {
  public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Blend(int x, int y, Rgba color, float coverage);
    Rgba At(int x, int y) const;

    void Fill(Rgba color);
    // A colour per row (gradient from top to bottom) inside a rounded rectangle.
    void FillRoundedRect(float x, float y, float w, float h, float radius, Rgba top, Rgba bottom);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Rgba color) {
        FillRoundedRect(x, y, w, h, radius, color, color);
    }
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float thickness,
                           Rgba color);
    void FillCircle(float cx, float cy, float radius, Rgba color);
    void StrokeCircle(float cx, float cy, float radius, float thickness, Rgba color);
    // A line with round ends, `width` thick.
    void FillCapsule(Point a, Point b, float width, Rgba color);
    // Any simple or self-overlapping polygon, sampled 4 x 4 per pixel (even-odd rule).
    void FillPolygon(const std::vector<Point>& points, Rgba color);

    // Multiplies every pixel's alpha by f(x, y).
    template <class F>
    void ScaleAlpha(F f) {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) pixels_[Index(x, y)].a *= f(x, y);
        }
    }

    // Writes a PNG; throws std::runtime_error on failure.
    void SavePng(const std::filesystem::path& file) const;

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    template <class Distance>
    void FillByDistance(float x0, float y0, float x1, float y1, Distance distance, Rgba top,
                        Rgba bottom);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace assets
