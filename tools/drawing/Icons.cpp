#include "tools/drawing/Icons.h"

#include "tools/drawing/Shapes.h"

#include <stdexcept>

Icon makeIcon(const std::string& name)
{
    if (name != "power")
        throw std::out_of_range("no icon named " + name);
    Icon icon;
    icon.box = {0, 0, 20, 21};
    icon.strokeWidth = 2;
    // The ring opens 60 degrees at the top, where the bar stands.
    addArc(icon.outline, 10, 11.5f, 8, -60, 300);
    addLine(icon.outline, 10, 1.5f, 10, 10);
    return icon;
}
