#pragma once

#include "ui/foundation/ZebLanguage.h"
#include "ui/foundation/ZebPreferences.h"

#include <cstdint>
#include <map>
#include <string>

namespace juce
{
// The window's eleven user preferences. Each reads its stored value when the set is made (one
// set per window build, so every window sees the current values), repairs a stored value that is
// out of range, stores its default when nothing usable is stored, and writes every change through
// at once. Most are shared by all of the maker's products; "AlwaysOpenAdvPane" and "UIScale" are
// the product's, and "AlwaysOpenAdvPane" follows the maker-wide value while the product has none.
// Message thread.
class ZebUserPrefs
{
public:
    enum class Prefs
    {
        AlwaysOpenAdvPane = 0,
        DarkMode = 1,
        Metering = 2,
        DoubleClickKeyEntry = 3,
        Scrolling = 4,
        Tooltips = 5,
        UIScale = 6,
        Language = 7,
        HoverMarkers = 8,
        Granularity = 9,
        GPUAcceleration = 10,
    };

    enum class PrefScope
    {
        makerWide = 0,
        product = 1,
    };

    // clang-format off
    enum class AlwaysOpenAdvPane : std::int32_t { ClosedInNewInstances = 0, OpenInNewInstances = 1 };
    enum class DarkMode : std::int32_t { Off = 0, On = 1, Auto = 2 };
    enum class Metering : std::int32_t { Disabled = 0, Enabled = 1 };
    enum class DoubleClickKeyEntry : std::int32_t { SingleClick = 0, DoubleClick = 1 };
    enum class Scrolling : std::int32_t { Disabled = 0, Enabled = 1 };
    enum class Tooltips : std::int32_t { Disabled = 0, Enabled = 1 };
    enum class HoverMarkers : std::int32_t { Disabled = 0, Enabled = 1 };
    enum class Granularity : std::int32_t { Standard = 0, Coarse = 1 };
    enum class GPUAcceleration : std::int32_t { Reduced = 0, Enabled = 1 };
    // clang-format on

    // What the menus and the diagnostics text need of any preference.
    class PrefBase
    {
    public:
        PrefBase() = default;
        PrefBase(const PrefBase&) = delete;
        PrefBase& operator=(const PrefBase&) = delete;
        virtual ~PrefBase() = default;

        // The storage key.
        virtual std::string key() const = 0;
        // The menu label.
        virtual std::string label() const = 0;
        virtual std::string currentValueText() const = 0;
        // The text of a value (as its number).
        virtual std::string valueText(std::int32_t value) const = 0;
    };

    // A preference whose values are E, stored as T (int or std::string).
    template <typename E, typename T>
    class Pref : public PrefBase
    {
    public:
        // Reads the stored value (repairing or defaulting it as the class says), enters the
        // preference in the map and writes the domain's file.
        void init(PrefScope scope, Prefs id, std::map<Prefs, PrefBase*>& map);
        // Stores the value unchecked and writes it through.
        void set(E newValue);

        std::string currentValueText() const override { return valueText(static_cast<std::int32_t>(value)); }
        virtual E defaultValue() const = 0;
        // A stored value turned into a valid value; an invalid one becomes the default.
        virtual E fromStored(const T& stored) const = 0;
        virtual T toStored(E value) const = 0;

        PrefScope scope = PrefScope::makerWide;
        E value{};

    private:
        std::string ownDomain() const;
        void readStored(PrefType stored, bool fallbackAllowed, Prefs id);
        void writeStored(E newValue);
    };

    // A preference of a few numbered values, each with a text.
    template <typename E>
    class ChoicePref : public Pref<E, std::int32_t>
    {
    public:
        explicit ChoicePref(Prefs id);

        std::string key() const override;
        std::string label() const override;
        std::string valueText(std::int32_t value) const override;
        E defaultValue() const override;
        E fromStored(const std::int32_t& stored) const override;
        std::int32_t toStored(E value) const override { return static_cast<std::int32_t>(value); }

    private:
        Prefs id;
    };

    using AlwaysOpenAdvPanePref = ChoicePref<AlwaysOpenAdvPane>;
    using DarkModePref = ChoicePref<DarkMode>;
    using MeteringPref = ChoicePref<Metering>;
    using DoubleClickKeyEntryPref = ChoicePref<DoubleClickKeyEntry>;
    using ScrollingPref = ChoicePref<Scrolling>;
    using TooltipsPref = ChoicePref<Tooltips>;
    using HoverMarkersPref = ChoicePref<HoverMarkers>;
    using GranularityPref = ChoicePref<Granularity>;
    using GPUAccelerationPref = ChoicePref<GPUAcceleration>;

    // The window size in percent; a stored number is held to the sizes the window offers, 80 to 200
    // (others give windows too small to use or too large to draw). Shown as its size name and its
    // scale, "Standard (1.0x)", "Custom (1.8x)".
    class UIScalePref : public Pref<std::int32_t, std::int32_t>
    {
    public:
        std::string key() const override { return "UIScale"; }
        std::string label() const override { return "Window Size"; }
        std::string valueText(std::int32_t percent) const override;
        std::int32_t defaultValue() const override { return 100; }
        std::int32_t fromStored(const std::int32_t& stored) const override;
        std::int32_t toStored(std::int32_t percent) const override { return percent; }
    };

    // The interface language, stored as its name.
    class LanguagePref : public Pref<ZebLanguage::Language, std::string>
    {
    public:
        std::string key() const override { return "Language"; }
        std::string label() const override { return key(); }
        std::string valueText(std::int32_t language) const override;
        ZebLanguage::Language defaultValue() const override { return ZebLanguage::None; }
        // The first language in menu order whose name is the stored text, byte for byte.
        ZebLanguage::Language fromStored(const std::string& stored) const override;
        std::string toStored(ZebLanguage::Language language) const override;
    };

    // Reads every preference from the files as they are now.
    ZebUserPrefs();

    ZebUserPrefs(const ZebUserPrefs&) = delete;
    ZebUserPrefs& operator=(const ZebUserPrefs&) = delete;

    AlwaysOpenAdvPanePref alwaysOpenAdvPane{Prefs::AlwaysOpenAdvPane};
    DarkModePref darkMode{Prefs::DarkMode};
    LanguagePref language;
    MeteringPref metering{Prefs::Metering};
    DoubleClickKeyEntryPref doubleClickKeyEntry{Prefs::DoubleClickKeyEntry};
    GPUAccelerationPref gpuAcceleration{Prefs::GPUAcceleration};
    ScrollingPref scrolling{Prefs::Scrolling};
    TooltipsPref tooltips{Prefs::Tooltips};
    GranularityPref granularity{Prefs::Granularity};
    UIScalePref uiScale;
    HoverMarkersPref hoverMarkers{Prefs::HoverMarkers};

    // Every preference by id; the map does not own them.
    std::map<Prefs, PrefBase*> prefs;
};
} // namespace juce
