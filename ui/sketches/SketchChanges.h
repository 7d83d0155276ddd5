#pragma once

#include <cstdint>
#include <map>

// The kinds of mouse event the host routes to the sketch and its widgets.
namespace SketchMouse
{
enum Kind : int
{
    enter = 0,
    exit = 1,
    down = 2,
    up = 3,
    move = 4,
    drag = 5,
};
} // namespace SketchMouse

// A parameter change a widget asks for during one mouse event or file drop: the value
// (normalised), a flags word whose modifier bits choose the step size, and whether to quantise.
struct SketchChange
{
    unsigned parameterIndex = 0;
    float value = 0.0f;
    std::uint32_t flags = 0;
    bool step = false;
};

// The begin (or end) of a mouse gesture on a parameter.
struct SketchGesture
{
    unsigned parameterIndex = 0;
    bool begin = true;
};

// Per sketch id, the parameters that currently disable it: a visualisation is dimmed while any
// of its entries is true.
using SketchControlStates = std::map<int, std::map<unsigned, bool>>;
