#pragma once

#include "platform/gfx/Geometry.h"

namespace gfx
{
// A 3 x 3 affine matrix (perspective row 0, 0, 1) mapping x' = scaleX x + skewX y + transX,
// y' = skewY x + scaleY y + transY.
struct Matrix
{
    float scaleX = 1, skewX = 0, transX = 0;
    float skewY = 0, scaleY = 1, transY = 0;

    static Matrix Translate(float dx, float dy) { return {1, 0, dx, 0, 1, dy}; }
    static Matrix Scale(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
    // Rotation by degrees (clockwise on screen, where y grows downwards), about the origin or
    // about the point (px, py).
    static Matrix RotateDeg(float degrees);
    static Matrix RotateDeg(float degrees, float px, float py);

    Point map(Point p) const { return {scaleX * p.x + skewX * p.y + transX, skewY * p.x + scaleY * p.y + transY}; }
    // A length as the matrix scales it, the geometric mean of its scaling along the two axes.
    float mapRadius(float radius) const;
    bool isInvertible() const;

    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// a * b maps through b first, then through a.
Matrix operator*(const Matrix& a, const Matrix& b);
} // namespace gfx
