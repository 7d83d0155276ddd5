/*
 * Loads the user preferences, keeps their values in memory and writes changes back. The
 * constructor synchronizes both storage domains and then calls init on each member, which reads,
 * repairs or defaults the value and enters it in the map. Pref holds this common flow and leaves
 * the key, the default and the conversion to and from storage to its subclasses. The choice
 * preferences take all of these from one table, while window size and language have their own
 * rules.
 */
#include "ui/foundation/ZebUserPrefs.h"

#include "product/Languages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace juce
{
namespace
{
using Prefs = ZebUserPrefs::Prefs;

// One row describes one choice preference completely; ChoicePref itself stores only the id and
// looks the row up whenever it needs it.
struct ChoiceDescription
{
    Prefs id;
    const char* key;
    const char* label;
    // Rows with two values leave the third text null, so count and textOutside may only lead to
    // filled entries: a std::string must not be built from null.
    std::array<const char*, 3> texts;
    // The valid values are 0 to count - 1.
    std::int32_t count;
    // Has to be a valid value itself, because fromStored returns it without another check.
    std::int32_t defaultValue;
    // Whose text a number outside the values shows.
    std::int32_t textOutside;
};

// Rows are found by id, so their order is free. UIScale and Language have no row, and asking
// choice for them throws.
constexpr std::array<ChoiceDescription, 9> choices = {{
    {Prefs::AlwaysOpenAdvPane,
     "AlwaysOpenAdvPane",
     "Advanced Pane",
     {"Closed in New Instances", "Open in New Instances"},
     2,
     0,
     1},
    {Prefs::DarkMode, "DarkMode", "Dark Mode", {"Off", "On", "Auto"}, 3, 2, 1},
    {Prefs::Metering, "Metering", "Enable Metering", {"Disabled", "Enabled"}, 2, 1, 1},
    {Prefs::DoubleClickKeyEntry, "DoubleClickKeyEntry", "Keyboard Focus", {"Single-Click", "Double-Click"}, 2, 0, 0},
    {Prefs::Scrolling, "Scrolling", "Enable Scroll Input", {"Disabled", "Enabled"}, 2, 1, 1},
    {Prefs::Tooltips, "Tooltips", "Enable Tooltips", {"Disabled", "Enabled"}, 2, 1, 1},
    {Prefs::HoverMarkers, "HoverMarkers", "Enable Hover Markers", {"Disabled", "Enabled"}, 2, 1, 1},
    {Prefs::Granularity, "Granularity", "Control Granularity", {"Standard", "Coarse"}, 2, 0, 0},
    {Prefs::GPUAcceleration, "GPUAcceleration", "GPU Acceleration", {"Reduced", "Enabled"}, 2, 1, 0},
}};

const ChoiceDescription& choice(Prefs id)
{
    const auto found = std::find_if(choices.begin(), choices.end(), [id](const auto& c) { return c.id == id; });
    if (found == choices.end())
        throw std::out_of_range("ZebUserPrefs: not a choice preference");
    return *found;
}

// With a count of 3, the value 2 passes and 3 fails; -1 turns into 4294967295 and fails as well.
bool isValidChoice(const ChoiceDescription& description, std::int32_t value)
{
    // Compared as unsigned: negative numbers are invalid too.
    return static_cast<std::uint32_t>(value) < static_cast<std::uint32_t>(description.count);
}

// Keep the sizes ascending: fromStored takes the first and last entries as the limits for a stored
// window size.
constexpr std::array<std::pair<std::int32_t, const char*>, 5> windowSizeNames = {{
    {80, "Small"},
    {100, "Standard"},
    {120, "Large"},
    {140, "Extra Large"},
    {200, "XXL"},
}};

template <typename T>
T readStoredValue(PrefType& stored)
{
    if constexpr (std::is_same_v<T, std::string>)
        return stored.getString();
    else
        return stored.getInt();
}

void writeStoredValue(PrefType& stored, std::int32_t value)
{
    stored.setInt(value);
}

void writeStoredValue(PrefType& stored, const std::string& value)
{
    stored.setString(value);
}
} // namespace

template <typename E, typename T>
void ZebUserPrefs::Pref<E, T>::init(PrefScope newScope, Prefs id, std::map<Prefs, PrefBase*>& map)
{
    // ownDomain depends on the scope, so it must be set before the first read.
    scope = newScope;
    readStored(PrefType{key(), ownDomain()}, true, id);
    // The map keeps a bare pointer to this member, which holds because ZebUserPrefs cannot be
    // copied.
    map[id] = this;
    synchronizePreferences(ownDomain());
}

// Does not go through fromStored. A window size set to 250 is stored as 250 and is brought down to
// 200 only when a new ZebUserPrefs loads it.
template <typename E, typename T>
void ZebUserPrefs::Pref<E, T>::set(E newValue)
{
    value = newValue;
    writeStored(newValue);
    synchronizePreferences(ownDomain());
}

// An empty suffix names the maker-wide domain.
template <typename E, typename T>
std::string ZebUserPrefs::Pref<E, T>::ownDomain() const
{
    return makePreferencesDomain(scope == PrefScope::product ? std::string(productPreferencesSuffix) : std::string());
}

// Takes one of three ways: use the stored value, try the maker-wide domain, or store the default.
// The fallback calls this method again with fallbackAllowed false, so it recurses once at most.
template <typename E, typename T>
void ZebUserPrefs::Pref<E, T>::readStored(PrefType stored, bool fallbackAllowed, Prefs id)
{
    const T storedValue = readStoredValue<T>(stored);
    if (stored.found)
    {
        value = fromStored(storedValue);
        // Converting back shows whether fromStored had to change anything. A stored DarkMode of 7
        // becomes 2, which differs from 7 and is written; a valid value causes no write.
        if (toStored(value) != storedValue)
            writeStored(value);
        return;
    }
    // The product's advanced-pane choice follows the maker-wide one until the product has its own;
    // a repair still goes to the product's domain.
    if (fallbackAllowed && id == Prefs::AlwaysOpenAdvPane && scope == PrefScope::product)
    {
        const std::string makerWide = makePreferencesDomain({});
        // A valid maker-wide value is used without being copied to the product, so the product
        // goes on following it. If there is none either, the inner call stores the default in the
        // product's domain.
        readStored(PrefType{key(), makerWide}, false, id);
        synchronizePreferences(makerWide);
        return;
    }
    value = defaultValue();
    writeStored(value);
}

// Opens its own PrefType on the preference's own domain, so a value read from the maker-wide
// fallback is never written back there.
template <typename E, typename T>
void ZebUserPrefs::Pref<E, T>::writeStored(E newValue)
{
    PrefType stored{key(), ownDomain()};
    writeStoredValue(stored, toStored(newValue));
}

template <typename E>
ZebUserPrefs::ChoicePref<E>::ChoicePref(Prefs id_) : id(id_)
{
}

template <typename E>
std::string ZebUserPrefs::ChoicePref<E>::key() const
{
    return choice(id).key;
}

template <typename E>
std::string ZebUserPrefs::ChoicePref<E>::label() const
{
    return choice(id).label;
}

// An invalid number shows the textOutside entry, which can differ from the default: for DarkMode,
// 7 reads "On" here, while fromStored turns 7 into Auto.
template <typename E>
std::string ZebUserPrefs::ChoicePref<E>::valueText(std::int32_t value) const
{
    const ChoiceDescription& description = choice(id);
    return description
        .texts[static_cast<std::size_t>(isValidChoice(description, value) ? value : description.textOutside)];
}

template <typename E>
E ZebUserPrefs::ChoicePref<E>::defaultValue() const
{
    return static_cast<E>(choice(id).defaultValue);
}

template <typename E>
E ZebUserPrefs::ChoicePref<E>::fromStored(const std::int32_t& stored) const
{
    const ChoiceDescription& description = choice(id);
    return static_cast<E>(isValidChoice(description, stored) ? stored : description.defaultValue);
}

std::string ZebUserPrefs::UIScalePref::valueText(std::int32_t percent) const
{
    const auto named = std::find_if(windowSizeNames.begin(), windowSizeNames.end(),
                                    [percent](const auto& size) { return size.first == percent; });
    const std::string name = named != windowSizeNames.end() ? named->second : "Custom";
    // The scale in tenths, rounded half away from zero, in single precision.
    const float tenths = static_cast<float>(percent) / 100.0f / 0.1f;
    // The constant is the largest float below 0.5, so the addition cannot lift a value just under
    // a half to the next whole number. For 125 percent, tenths is 12.5, the sum rounds to 13 and
    // the text is "Custom (1.3x)".
    const float scale = std::trunc(tenths + std::copysign(0.49999997f, tenths)) * 0.1f;
    std::array<char, 48> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), scale, std::chars_format::fixed,
                                       1);
    // to_chars writes no terminating zero, so the end comes from written.ptr. Any 32-bit
    // percentage fits into the 48 characters.
    return name + " (" + std::string(digits.data(), written.ptr) + "x)";
}

std::int32_t ZebUserPrefs::UIScalePref::fromStored(const std::int32_t& stored) const
{
    // Unlike the choices, an invalid size goes to the nearest limit and not to the default: 70
    // becomes 80 and 250 becomes 200, while 180 is kept although it has no name.
    return std::clamp(stored, windowSizeNames.front().first, windowSizeNames.back().first);
}

std::string ZebUserPrefs::LanguagePref::valueText(std::int32_t language) const
{
    return ZebLanguage::languageName(static_cast<ZebLanguage::Language>(language));
}

ZebLanguage::Language ZebUserPrefs::LanguagePref::fromStored(const std::string& stored) const
{
    // Matching relies on the names languageName returns: if one changes, values stored under the
    // old name no longer match and load as the default.
    for (const std::int32_t language : languageMenuOrder)
        if (ZebLanguage::languageName(static_cast<ZebLanguage::Language>(language)) == stored)
            return static_cast<ZebLanguage::Language>(language);
    return defaultValue();
}

// The name can be read back only for languages in languageMenuOrder; any other loads as the
// default next time.
std::string ZebUserPrefs::LanguagePref::toStored(ZebLanguage::Language language) const
{
    return ZebLanguage::languageName(language);
}

ZebUserPrefs::ZebUserPrefs()
{
    // Another instance or process may have changed the files since this process last read them.
    synchronizePreferences(makePreferencesDomain({}));
    synchronizePreferences(makePreferencesDomain(std::string(productPreferencesSuffix)));

    // The loading happens in the constructor body because init calls virtual methods of members
    // that must be fully built. The scope given here decides which domain each preference is
    // stored in.
    alwaysOpenAdvPane.init(PrefScope::product, Prefs::AlwaysOpenAdvPane, prefs);
    darkMode.init(PrefScope::makerWide, Prefs::DarkMode, prefs);
    doubleClickKeyEntry.init(PrefScope::makerWide, Prefs::DoubleClickKeyEntry, prefs);
    gpuAcceleration.init(PrefScope::makerWide, Prefs::GPUAcceleration, prefs);
    language.init(PrefScope::makerWide, Prefs::Language, prefs);
    metering.init(PrefScope::makerWide, Prefs::Metering, prefs);
    scrolling.init(PrefScope::makerWide, Prefs::Scrolling, prefs);
    tooltips.init(PrefScope::makerWide, Prefs::Tooltips, prefs);
    uiScale.init(PrefScope::product, Prefs::UIScale, prefs);
    hoverMarkers.init(PrefScope::makerWide, Prefs::HoverMarkers, prefs);
    granularity.init(PrefScope::makerWide, Prefs::Granularity, prefs);
}

// The template bodies are in this source file, so other files can link only against the
// instantiations listed here. A new choice preference needs a line in this group and in the
// ChoicePref group below, besides its table row.
template class ZebUserPrefs::Pref<ZebUserPrefs::AlwaysOpenAdvPane, std::int32_t>;
template class ZebUserPrefs::Pref<ZebUserPrefs::DarkMode, std::int32_t>;
template class ZebUserPrefs::Pref<ZebUserPrefs::Metering, std::int32_t>;
template class ZebUserPrefs::Pref<ZebUserPrefs::DoubleClickKeyEntry, std::int32_t>;
template class ZebUserPrefs::Pref<ZebUserPrefs::Scrolling, std::int32_t>;
template class ZebUserPrefs::Pref<ZebUserPrefs::Tooltips, std::int32_t>;
template class ZebUserPrefs::Pref<ZebUserPrefs::HoverMarkers, std::int32_t>;
template class ZebUserPrefs::Pref<ZebUserPrefs::Granularity, std::int32_t>;
template class ZebUserPrefs::Pref<ZebUserPrefs::GPUAcceleration, std::int32_t>;
// The base of UIScalePref, whose value is a plain percentage; the next line is the base of
// LanguagePref.
template class ZebUserPrefs::Pref<std::int32_t, std::int32_t>;
template class ZebUserPrefs::Pref<ZebLanguage::Language, std::string>;

template class ZebUserPrefs::ChoicePref<ZebUserPrefs::AlwaysOpenAdvPane>;
template class ZebUserPrefs::ChoicePref<ZebUserPrefs::DarkMode>;
template class ZebUserPrefs::ChoicePref<ZebUserPrefs::Metering>;
template class ZebUserPrefs::ChoicePref<ZebUserPrefs::DoubleClickKeyEntry>;
template class ZebUserPrefs::ChoicePref<ZebUserPrefs::Scrolling>;
template class ZebUserPrefs::ChoicePref<ZebUserPrefs::Tooltips>;
template class ZebUserPrefs::ChoicePref<ZebUserPrefs::HoverMarkers>;
template class ZebUserPrefs::ChoicePref<ZebUserPrefs::Granularity>;
template class ZebUserPrefs::ChoicePref<ZebUserPrefs::GPUAcceleration>;
} // namespace juce
