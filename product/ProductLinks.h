#pragma once

// Texts derived from the product constants.

#include "product/ProductConstants.h"

#include <string>
#include <string_view>

// The manual at an anchor: a parameter's key or a visualisation area's manual anchor.
std::string manualLink(std::string_view anchor);

// The prerelease page: the product page, "/prerelease/" and the key without its first two characters.
std::string prereleaseLink(std::string_view key = productKey);

// The settings text: the product page, "/", the version, then "?" and the parameter pairs when there are any.
std::string settingsText(std::string_view parameterPairs);

// The preset to select: the one the plug-in state recorded, or the default preset when it recorded none.
std::string_view lastPresetUuid(std::string_view recordedUuid);
