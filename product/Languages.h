#pragma once

// Interface-language codes: 0 English, 1 Korean, 2 Japanese, 3 Portuguese, 4 French, 5 Italian,
// 6 Spanish, 7 Arabic, 8 Simplified Chinese, 9 Traditional Chinese, 10 Asemic, 11 Hebrew,
// 12 None (follow the system language).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The order in which a stored language name is matched against the languages' names.
inline constexpr std::array<std::int32_t, 13> languageMenuOrder = {0, 6, 3, 4, 5, 1, 2, 7, 11, 8, 9, 10, 12};

// The languages the product offers, in menu order; any other language is shown as English.
inline constexpr std::array<std::int32_t, 10> availableLanguages = {0, 6, 3, 4, 5, 7, 1, 2, 8, 9};

// The code under which localised value names are stored, by language; empty for any other value.
inline constexpr std::array<std::string_view, 13> languageCodes = {
    "en", "ko", "ja", "pt", "fr", "it", "es", "ar", "zh-Hans", "zh-Hant", "zxx", "he", "none",
};

constexpr std::string_view languageCode(std::int32_t language)
{
    return language >= 0 && language < static_cast<std::int32_t>(languageCodes.size())
               ? languageCodes[static_cast<std::size_t>(language)]
               : std::string_view{};
}
