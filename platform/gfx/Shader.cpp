/*
 * Packs a gradient's two points and two colours into one shared, constant object.
 */
#include "platform/gfx/Shader.h"

namespace gfx
{
std::shared_ptr<const Shader> Shader::LinearGradient(Point start, Point end, Color startColor, Color endColor)
{
    return std::make_shared<const Shader>(Shader{start, end, startColor, endColor});
}
} // namespace gfx
