/*
 * Turns a language number into its name by table lookup.
 */
#include "ui/foundation/ZebLanguage.h"

#include <array>
#include <string_view>

namespace
{
// Indexed by the Language value, so the order has to follow the enum: 8 gives "ChineseSimplified".
// A new language needs its entry at its own number, and the array size raised.
constexpr std::array<std::string_view, 13> languageNames = {
    "English", "Korean",  "Japanese", "Portuguese",        "French",
    "Italian", "Spanish", "Arabic",   "ChineseSimplified", "ChineseTraditional",
    "Asemic",  "Hebrew",  "None",
};
} // namespace

namespace ZebLanguage
{
std::string languageName(Language language)
{
    return language >= 0 && static_cast<std::size_t>(language) < languageNames.size()
               ? std::string(languageNames[static_cast<std::size_t>(language)])
               : std::string();
}
} // namespace ZebLanguage
