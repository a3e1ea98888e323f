#pragma once

#include <cstdint>

namespace engine {

// A point or an extent: reference-layout units or screen pixels, as the caller says.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend bool operator==(Vec2, Vec2) = default;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
};

// Component-wise product and quotient (scales, unit-to-pixel factors).
inline Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
inline Vec2 Div(Vec2 a, Vec2 b) {
    return {a.x / b.x, a.y / b.y};
}

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(Vec3, Vec3) = default;
};

// Red, green, blue, alpha, each 0-255.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(Color, Color) = default;
};

// The layout is designed for this screen; element rectangles are in its units.
inline constexpr float kReferenceWidth = 800;
inline constexpr float kReferenceHeight = 600;

}  // namespace engine
