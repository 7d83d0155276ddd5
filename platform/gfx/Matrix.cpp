/*
 * Builds, combines and examines affine matrices.
 */
#include "platform/gfx/Matrix.h"

#include <cmath>
#include <numbers>

namespace gfx
{
Matrix Matrix::RotateDeg(float degrees)
{
    const double radians = degrees * (std::numbers::pi / 180.0);
    const auto c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    // At 90 degrees this takes (1, 0) to (0, 1), which is downwards on screen.
    return {c, -s, 0, s, c, 0};
}

Matrix Matrix::RotateDeg(float degrees, float px, float py)
{
    // Read from the right: the pivot moves to the origin, the rotation follows, then the pivot
    // moves back.
    return Translate(px, py) * RotateDeg(degrees) * Translate(-px, -py);
}

float Matrix::mapRadius(float radius) const
{
    // The lengths of the two mapped axes, times the radius: for Scale(2, 8) and radius 1 they are
    // 2 and 8, which gives 4.
    const float a = std::hypot(scaleX, skewY) * radius, b = std::hypot(skewX, scaleY) * radius;
    return std::sqrt(a * b);
}

bool Matrix::isInvertible() const
{
    // Doubles hold each product of two floats exactly, so small determinants are not rounded to 0
    // there.
    const double det = static_cast<double>(scaleX) * scaleY - static_cast<double>(skewX) * skewY;
    return std::isfinite(det) && det != 0 && std::isfinite(transX) && std::isfinite(transY);
}

Matrix operator*(const Matrix& a, const Matrix& b)
{
    return {a.scaleX * b.scaleX + a.skewX * b.skewY,
            a.scaleX * b.skewX + a.skewX * b.scaleY,
            a.scaleX * b.transX + a.skewX * b.transY + a.transX,
            a.skewY * b.scaleX + a.scaleY * b.skewY,
            a.skewY * b.skewX + a.scaleY * b.scaleY,
            a.skewY * b.transX + a.scaleY * b.transY + a.transY};
}
} // namespace gfx
