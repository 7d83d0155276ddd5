#pragma once

namespace gfx
{
struct Point
{
    float x = 0, y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

struct Size
{
    float width = 0, height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect
{
    float left = 0, top = 0, right = 0, bottom = 0;

    static constexpr Rect MakeLTRB(float l, float t, float r, float b) { return {l, t, r, b}; }
    static constexpr Rect MakeXYWH(float x, float y, float w, float h) { return {x, y, x + w, y + h}; }

    constexpr float width() const { return right - left; }
    constexpr float height() const { return bottom - top; }
    // Empty when it encloses no area (also when its edges are inverted or not numbers).
    constexpr bool isEmpty() const { return !(left < right && top < bottom); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle whose four corners are quarter ellipses of the same radii.
struct RRect
{
    Rect rect;
    float radiusX = 0, radiusY = 0;

    // The rectangle with its edges sorted and the radii made to fit: negative radii count as
    // 0, radii too large for a side are scaled down together (keeping their ratio), and when
    // either radius is 0 both are, so the corners are square.
    static RRect MakeRectXY(const Rect& rect, float radiusX, float radiusY);
};
} // namespace gfx
