/*
 * Plays the settings manager on an X connection of its own: it serialises one string setting into
 * a byte buffer and stores that as a property of a never mapped window, which owns the settings
 * selection. The constructor publishes the first value before it takes the selection; later
 * changes replace the whole property under a higher serial.
 */
#include "ui/foundation/tests/support/XDesktopSettings.h"

#include "ui/foundation/tests/support/TestDisplay.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace
{
constexpr const char* themeNameSetting = "Net/ThemeName";
constexpr std::uint8_t stringSetting = 1;

// The protocol's fields in the byte order the header names (LSBFirst), strings padded to 4 bytes.
class SettingsWriter
{
public:
    void byte(std::uint8_t value) { bytes.push_back(value); }
    void card16(std::uint16_t value)
    {
        for (int shift = 0; shift < 16; shift += 8)
            byte(static_cast<std::uint8_t>(value >> shift));
    }
    void card32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            byte(static_cast<std::uint8_t>(value >> shift));
    }
    void padded(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        pad();
    }
    // Aligns to the start of the buffer, not of the string: the 13 bytes of Net/ThemeName begin at
    // offset 16 and get 3 zeros, ending at 32.
    void pad()
    {
        while (bytes.size() % 4 != 0)
            byte(0);
    }

    std::vector<std::uint8_t> bytes;
};
} // namespace

XDesktopSettings::XDesktopSettings(const std::string& themeName) : display(XOpenDisplay(testDisplay().c_str()))
{
    if (display == nullptr)
        throw std::runtime_error("desktop settings: can't connect to " + testDisplay());
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    settingsAtom = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    const Atom selection = XInternAtom(display, ("_XSETTINGS_S" + std::to_string(DefaultScreen(display))).c_str(),
                                       False);
    // Set before the selection is taken, so whoever finds the owner finds the settings in place.
    setThemeName(themeName);
    XSetSelectionOwner(display, selection, window, CurrentTime);
    // XSetSelectionOwner does not tell whether it succeeded, so the owner is read back.
    if (XGetSelectionOwner(display, selection) != window)
        throw std::runtime_error("desktop settings: another manager owns the selection");
}

XDesktopSettings::~XDesktopSettings()
{
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

void XDesktopSettings::setThemeName(const std::string& themeName)
{
    // A reader takes a setting whose own serial is above the one it last read.
    ++serial;
    SettingsWriter settings;
    settings.byte(LSBFirst);
    settings.pad();
    settings.card32(serial);
    settings.card32(1);
    settings.byte(stringSetting);
    settings.byte(0);
    // The length without the padding: 13, though 16 bytes follow.
    settings.card16(static_cast<std::uint16_t>(std::string(themeNameSetting).size()));
    settings.padded(themeNameSetting);
    settings.card32(serial);
    settings.card32(static_cast<std::uint32_t>(themeName.size()));
    settings.padded(themeName);
    XChangeProperty(display, window, settingsAtom, settingsAtom, 8, PropModeReplace, settings.bytes.data(),
                    static_cast<int>(settings.bytes.size()));
    XSync(display, False);
}
