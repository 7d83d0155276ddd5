#pragma once

// The interface languages, by the numbers product/Languages.h gives them; their codes come from
// languageCode() there.

#include <cstdint>
#include <string>

namespace ZebLanguage
{
enum Language : std::int32_t
{
    English = 0,
    Korean = 1,
    Japanese = 2,
    Portuguese = 3,
    French = 4,
    Italian = 5,
    Spanish = 6,
    Arabic = 7,
    ChineseSimplified = 8,
    ChineseTraditional = 9,
    Asemic = 10,
    Hebrew = 11,
    // Follow the system's language.
    None = 12,
};

// The name under which a language is stored and shown ("English" … "None"); empty for a number
// that is no language.
std::string languageName(Language language);
} // namespace ZebLanguage
