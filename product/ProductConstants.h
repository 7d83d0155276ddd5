#pragma once

// The fixed texts that describe the product. Built from constants only; nothing changes them.

#include <array>
#include <string_view>

// Top-level key of the preset files.
inline constexpr std::string_view productKey = "TPHN";
inline constexpr std::string_view productName = "Tessaphon Studio";
inline constexpr std::string_view productVersion = "3.15.0";

// The product page (no trailing "/"); its host is a setting of the build, its path is fixed.
extern const std::string_view productPageUrl;
// The product page followed by "/manual/3.15"; anchors are appended after "#".
extern const std::string_view productManualUrl;

// A clipboard text is offered for pasting as settings only when it contains one of these.
inline constexpr std::array<std::string_view, 1> settingsTextMarkers = {"tessaphon-studio"};

// The preset selected when the plug-in state records none.
inline constexpr std::string_view defaultPresetUuid = "eabca876-da7e-4781-a6cf-933abebdcaed";

// Ever shorter display names for hosts with little room, longest first.
inline constexpr std::array<std::string_view, 11> alternateProductNames = {
    "Krn Tessaphon Studio 3",
    "Tessaphon Studio 3",
    "Tessaphon Std 3",
    "Tessaphon S 3",
    "Tessaphon 3",
    "Tessaph 3",
    "Tess 3",
    "TS 3",
    "TS3",
    "TS",
    "T",
};

// The prerelease link cuts the first two characters off the key.
static_assert(productKey.size() >= 2);
