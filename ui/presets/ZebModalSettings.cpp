/*
 * Fills and compares the requests that forms are opened with; a key that was not set stays absent
 * from the map rather than holding a default.
 */
#include "ui/presets/ZebModalSettings.h"

namespace juce
{
ZebModalSettings ZebModalSettings::forAction(int action)
{
    ZebModalSettings request;
    request.dismissable = true;
    request.values[actionKey] = action;
    return request;
}

void ZebModalSettings::set(int key, const String& text)
{
    values[key] = text;
}

bool ZebModalSettings::operator==(const ZebModalSettings& other) const
{
    return dismissable == other.dismissable && values == other.values;
}
} // namespace juce
