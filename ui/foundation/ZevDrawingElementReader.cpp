/*
 * Turns one JSON element into a drawing element, tolerating malformed input throughout. Small
 * readers at the top return null or an empty optional for a missing or mistyped value, and accept
 * null themselves, so nested lookups chain without checks in between. readDrawingElement first
 * decides whether the element is hidden, then reads the style, the effects, the path and the
 * bounds. The order matters, because later steps overwrite fields that earlier ones set.
 */
#include "ui/foundation/ZevDrawingElementReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace juce
{
namespace
{
using nlohmann::json;

// The member of an object, or null when absent or when the value is no object.
const json* member(const json& object, std::string_view key)
{
    // The pointer returned leads into the caller's JSON and is good only as long as that is.
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found != object.end() ? &*found : nullptr;
}

// Entry i of an array, or null beyond its end or when the value is no array.
const json* entry(const json* array, std::size_t i)
{
    return array != nullptr && array->is_array() && i < array->size() ? &(*array)[i] : nullptr;
}

// A number (booleans count as 0 and 1) as a double.
std::optional<double> numberOf(const json* value)
{
    if (value == nullptr)
        return std::nullopt;
    if (value->is_boolean())
        return value->get<bool>() ? 1.0 : 0.0;
    if (value->is_number())
        return value->get<double>();
    return std::nullopt;
}

std::optional<float> floatOf(const json* value)
{
    const auto number = numberOf(value);
    return number ? std::optional<float>(static_cast<float>(*number)) : std::nullopt;
}

// An integer, a real number truncated (and held within int's range).
std::optional<int> intOf(const json* value)
{
    const auto number = numberOf(value);
    if (!number || std::isnan(*number))
        return std::nullopt;
    // Clamping comes before the cast because converting a double outside int's range is undefined;
    // NaN was turned away above for the same reason.
    return static_cast<int>(std::clamp(std::trunc(*number), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// An unsigned 32-bit ARGB colour, a real number truncated.
std::optional<std::uint32_t> colourOf(const json* value)
{
    // Integers keep their low 32 bits, so a colour written as a signed number works: -16777216
    // becomes 0xFF000000. Real numbers take the path below and are clamped instead, so -1.0 gives
    // 0.
    if (value != nullptr && value->is_number_integer())
        return static_cast<std::uint32_t>(value->get<std::int64_t>());
    const auto number = numberOf(value);
    if (!number || std::isnan(*number))
        return std::nullopt;
    return static_cast<std::uint32_t>(std::clamp(std::trunc(*number), 0.0, 4294967295.0));
}

// The first count numbers of an array, or nothing when it holds fewer or another kind of value.
std::optional<std::vector<float>> floatsOf(const json* array, std::size_t count)
{
    // All or nothing: one unreadable entry discards the numbers before it. A count of 0 gives an
    // empty vector, even for a null array.
    std::vector<float> numbers;
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto number = floatOf(entry(array, i));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

std::optional<std::vector<float>> allFloatsOf(const json* array)
{
    // The null check has to come first, since the size is taken from the array itself.
    return array != nullptr && array->is_array() ? floatsOf(array, array->size()) : std::nullopt;
}

std::optional<gfx::Point> pointOf(const json* value)
{
    const auto xy = floatsOf(value, 2);
    return xy ? std::optional<gfx::Point>(gfx::Point{(*xy)[0], (*xy)[1]}) : std::nullopt;
}

// An opacity as an alpha byte: 0 at or below 0, 255 at or above 1, else rounded.
std::uint32_t alphaByte(float opacity)
{
    // Written as a negation so that NaN also gives 0. In between, 0.5 becomes 127.5 and rounds to
    // 128.
    if (!(opacity > 0.0f))
        return 0;
    if (opacity >= 1.0f)
        return 255;
    return static_cast<std::uint32_t>(std::lround(opacity * 255.0f));
}

// A fill is an array led by its kind: "f" with a colour, or "g" with two stops, each a colour and
// a point. Any other kind leaves the element untouched.
void readFill(const json* fill, ZevDrawingElement& e)
{
    const json* kind = entry(fill, 0);
    if (kind == nullptr || !kind->is_string())
        return;
    if (kind->get_ref<const std::string&>() == "f")
    {
        if (const auto colour = colourOf(entry(fill, 1)))
        {
            e.fillColour = *colour;
            e.juceFill = FillType(Colour(*colour));
        }
    }
    else if (kind->get_ref<const std::string&>() == "g")
    {
        const json* stops = entry(fill, 1);
        const auto c0 = colourOf(entry(entry(stops, 0), 0)), c1 = colourOf(entry(entry(stops, 1), 0));
        const auto p0 = pointOf(entry(entry(stops, 0), 1)), p1 = pointOf(entry(entry(stops, 1), 1));
        // Needs both stops complete. juceFill is not set here and keeps its opaque black default.
        if (c0 && c1 && p0 && p1)
            e.shader = gfx::Shader::LinearGradient(*p0, *p1, *c0, *c1);
    }
}

void readStyle(const json& style, ZevDrawingElement& e)
{
    // Without a fill member the black default of juceFill has to be cleared, or JUCE-side users
    // would paint a shape that has no fill.
    if (const json* fill = member(style, "fill"))
        readFill(fill, e);
    else
        e.juceFill = FillType(Colours::transparentBlack);

    if (const json* stroke = member(style, "stroke"))
    {
        const auto colour = colourOf(entry(stroke, 0));
        const auto width = floatOf(entry(stroke, 1));
        if (colour && width)
            e.stroke = ZevDrawingElement::Stroke{*width, *colour};
    }

    if (const json* dash = member(style, "dash"))
    {
        const auto intervals = allFloatsOf(entry(dash, 0));
        const auto phase = floatOf(entry(dash, 1));
        if (intervals && phase)
            e.pathEffect = gfx::PathEffect::Dash(*intervals, *phase);
    }

    // Read after the fill because a complete shadow cancels the solid colour set there. A gradient
    // survives, as the shader is not cleared. An incomplete shadow changes nothing.
    if (const json* shadow = member(style, "shadow"))
    {
        const auto radius = intOf(entry(shadow, 0));
        const auto opacity = floatOf(entry(shadow, 1));
        const json* clip = entry(shadow, 2);
        const auto x = intOf(entry(clip, 0)), y = intOf(entry(clip, 1));
        const auto w = intOf(entry(clip, 2)), h = intOf(entry(clip, 3));
        const auto colour = colourOf(entry(shadow, 3));
        if (radius && opacity && x && y && w && h && colour)
        {
            // The colour's own alpha is dropped and the opacity takes its place: 0xFF102030 at 0.5
            // becomes 0x80102030. Both offsets are stored as 0.
            e.shadow = ZevDrawingElement::Shadow{
                (*colour & 0x00FFFFFFu) | alphaByte(*opacity) << 24, *radius, 0, 0, *x, *y, *w, *h};
            e.fillColour = 0;
            e.juceFill = FillType(Colours::transparentBlack);
        }
    }
}

// points must be an array, and verbs an array or null. One bad entry gives an empty path rather
// than being skipped, since verbs take their points by position and a gap would shift all that
// follow.
gfx::Path pathOf(const json* points, const json* verbs)
{
    std::vector<gfx::Point> xy;
    for (std::size_t i = 0; i < points->size(); ++i)
    {
        const auto point = pointOf(entry(points, i));
        if (!point)
            return {};
        xy.push_back(*point);
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; verbs != nullptr && i < verbs->size(); ++i)
    {
        const auto verb = intOf(entry(verbs, i));
        if (!verb)
            return {};
        bytes.push_back(static_cast<std::uint8_t>(*verb));
    }
    return gfx::Path::FromArrays(xy, bytes);
}

// True as soon as one listed parameter is not in the hidden set: with [3, 5] listed and only 3
// hidden, 5 makes the element go. An unreadable entry counts as not hidden, while an empty list
// never hides the element.
bool hiddenByParameters(const json& element, const std::set<int>& hiddenParameters)
{
    const json* parameters = member(element, "hideIfParametersVisible");
    if (parameters == nullptr || !parameters->is_array())
        return false;
    for (std::size_t i = 0; i < parameters->size(); ++i)
    {
        const auto parameter = intOf(entry(parameters, i));
        if (!parameter || hiddenParameters.count(*parameter) == 0)
            return true;
    }
    return false;
}
} // namespace

std::optional<ZevDrawingElement> readDrawingElement(const json& element, const std::string& styleName,
                                                    const std::set<int>& hiddenParameters)
{
    if (!element.is_object() || hiddenByParameters(element, hiddenParameters))
        return std::nullopt;

    ZevDrawingElement e;
    // The fallback applies only when the named style is absent; one that is present but incomplete
    // is not filled up from "default". With neither, readStyle is not run and the struct's
    // defaults stand.
    const json* style = member(element, styleName);
    if (style == nullptr)
        style = member(element, "default");
    if (style != nullptr)
        readStyle(*style, e);

    // Comes after the style because a dash and a shake share pathEffect: a readable shake replaces
    // the dash.
    if (const json* shake = member(element, "shake"))
        if (const auto numbers = floatsOf(shake, 2))
            e.pathEffect = gfx::PathEffect::Discrete((*numbers)[0], (*numbers)[1], 0);

    // The radius is the first entry of the "blur" array; a third of it goes to the filter, so 6
    // gives 2.
    if (const auto radius = floatOf(entry(member(element, "blur"), 0)))
        e.maskFilter = gfx::MaskFilter::Blur(*radius / 3.0f);

    const json* points = member(element, "sk_pts");
    if (points != nullptr && points->is_array())
    {
        const json* verbs = member(element, "sk_verbs");
        // A verbs member that is no array is passed as null, the same as a missing one, and the
        // path is then built with an empty verb list.
        e.path = pathOf(points, verbs != nullptr && verbs->is_array() ? verbs : nullptr);
    }

    // The four numbers are x, y, width and height.
    if (const auto bounds = floatsOf(member(element, "bounds"), 4))
        e.bounds = {(*bounds)[0], (*bounds)[1], (*bounds)[2], (*bounds)[3]};

    return e;
}
} // namespace juce
