#pragma once

#include "ui/foundation/ZevDrawingElement.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>

namespace juce
{
// One element of the drawing description in the named style ("default" where the element lacks
// it); nothing when it is no object or its "hideIfParametersVisible" names a parameter that is
// not hidden. Only
// reads the JSON; a part of the wrong type or with too few numbers is left out, never thrown about.
std::optional<ZevDrawingElement> readDrawingElement(const nlohmann::json& element, const std::string& styleName,
                                                    const std::set<int>& hiddenParameters);
} // namespace juce
