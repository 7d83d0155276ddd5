// The preset browser and the preset forms in the window, driven through the X server: the preset
// name item of the main toolbar opens the browser over the main panel; the window's context menu
// opens the Create form over the whole window, on the modal backdrop (palette colour 0x3000002 at
// alpha 236) with the Dismiss button in the top right corner; Return saves the typed name, and
// Escape closes the form.

#include "plugin/ZebPresetLocations.h"
#include "product/ParameterSpec.h"
#include "product/ProductConstants.h"
#include "product/SketchLayouts.h"
#include "product/ToolbarItems.h"
#include "product/WindowRects.h"
#include "tools/window/ZebMenuChecks.h"
#include "tools/window/ZebWindowChecks.h"
#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/ZebAudioProcessorEditor.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using juce::ZebModalState;

constexpr int backdropColourId = 0x3000002;
// 0.925 of 255.
constexpr float backdropAlpha = 236.0f;
const juce::Rectangle<float> dismissArea{704, 4, 28, 28};
// Of the browser's title bar, between the glyph buttons and the title.
const juce::Rectangle<float> titleBarArea{50, 4, 120, 16};
const juce::String newName = "Window Check";

juce::Point<float> presetNameItem()
{
    return canvasRect(toolbarItems.at(presetNameTask).bounds).getCentre();
}

std::array<int, 3> channels(std::uint32_t colour)
{
    return {static_cast<int>((colour >> 16) & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
            static_cast<int>(colour & 0xFFu)};
}

// The point of a component's centre on the canvas.
juce::Point<float> canvasCentre(ZebWindowCheckContext& check, const juce::Component& component)
{
    return (component.getScreenBounds().getCentre() - check.editor().getScreenPosition()).toFloat() / check.zoom();
}

// The entry of the menu a right click at the canvas point opens, until a form is up in the modal
// viewer.
void openFormFromMenu(ZebWindowCheckContext& check, juce::Point<float> at, const char* entry)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    chooseFromMenu(check, at, {entry}, {}, 3);
    check.waitUntil(
        [&] {
            return editor.getModalHistory().getState() == ZebModalState::presetForm &&
                   editor.getModalViewer().isShowing() && editor.getModalViewer().getForm() != nullptr;
        },
        std::string("the form of \"") + entry + "\"");
    // The menu took the X server's input focus with it: the window gets it back, as a window
    // manager gives it back when the menu goes, and juce then hands the keyboard focus to where it
    // was when the menu opened.
    check.input.focus(check.host.getWindow());
}

// Right-click on the bare panel, "Create New Preset" in the window's menu.
void openCreateForm(ZebWindowCheckContext& check)
{
    openFormFromMenu(check, barePanel(), "Create New Preset");
}

// The name field of the form that is up, once it holds the keyboard focus: the form keeps it,
// without a click, however it was opened.
juce::ZebTextEditor& focusedNameField(ZebWindowCheckContext& check)
{
    const std::shared_ptr<juce::ZebComponent>& form = check.editor().getModalViewer().getForm();
    juce::ZebTextEditor* field = nullptr;
    if (auto* save = dynamic_cast<juce::ZebPresetSaveModal*>(form.get()))
        field = save->nameRow->editor.get();
    else if (auto* edit = dynamic_cast<juce::ZebPresetEditModal*>(form.get()))
        field = edit->nameRow->editor.get();
    if (field == nullptr)
        throw std::logic_error("the form has no name field");
    check.waitUntil([&] { return field->hasKeyboardFocus(false); }, "the name field's keyboard focus");
    return *field;
}

// The canvas area the form's elements cover.
juce::Rectangle<float> formArea(const juce::ZebAudioProcessorEditor& editor)
{
    const auto& form = dynamic_cast<const juce::ZebPresetModal&>(*editor.getModalViewer().getForm());
    juce::Rectangle<float> area;
    for (const auto& element : form.elements)
    {
        const auto placed = element->getBounds().toFloat().transformedBy(element->getTransform());
        area = area.isEmpty() ? placed : area.getUnion(placed);
    }
    return area;
}

// How many of the pixels on a grid of the canvas area are within the tolerance of the colour.
float shareNear(ZebWindowCheckContext& check, const RGBAImage& image, juce::Rectangle<float> area, std::uint32_t colour,
                int tolerance)
{
    const std::array<int, 3> reference = channels(colour);
    int near = 0;
    int all = 0;
    for (float y = area.getY(); y < area.getBottom(); y += 4)
        for (float x = area.getX(); x < area.getRight(); x += 4)
        {
            const juce::Point<int> at = (juce::Point<float>(x, y) * check.zoom()).roundToInt();
            const RGBAImage::Pixel& pixel = image.at(at.x, at.y);
            bool within = true;
            for (std::size_t channel = 0; channel < 3; ++channel)
                within = within && std::abs(pixel[channel] - reference[channel]) <= tolerance;
            near += within ? 1 : 0;
            ++all;
        }
    return static_cast<float>(near) / static_cast<float>(all);
}

// The preset name clicked, until the browser's title bar is on the screen.
void openBrowser(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    check.click(presetNameItem());
    check.waitUntil(
        [&] {
            return editor.getModalHistory().getState() == ZebModalState::presetView &&
                   editor.getPresetView().isShowing() && !editor.getPresetView().isUpdatePending();
        },
        "the preset browser");
    const std::uint32_t titleBar = editor.getPresetView().scaffold->getColour(0x3000009);
    check.waitUntil([&] { return shareNear(check, check.pixels(), titleBarArea, titleBar, 8) > 0.95f; },
                    "the browser's title bar on the screen");
}

// A click on the preset name opens the browser over the main panel: its title bar along the top,
// its background over the rest of the panel, the strip beside it as it was.
void presetNameOpensTheBrowser(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    const RGBAImage before = check.settledPixels();
    openBrowser(check);
    // The body under the title bar's shadow shows the browser's background over at least half of
    // it, between the rows' texts and the section bands (the main panel itself is within 8 of that
    // colour at under a tenth of these points).
    const juce::Rectangle<float> body{0, 40, 458, 280};
    const RGBAImage shown = check.settledPixels();
    EXPECT_GT(shareNear(check, shown, body, editor.getPresetView().scaffold->getColour(0x3000008), 8), 0.5f);
    EXPECT_EQ(check.changedPixels(before, shown, canvasRect(stripBounds)), 0);
    // The rows' texts keep clear of the scroll bar (8 wide at the browser's right edge): along each
    // line of pixels the margin before it is one colour, the row's.
    const auto scale = [&check](float canvas) { return static_cast<int>(std::lround(canvas * check.zoom())); };
    const int barLeft = scale(body.getRight() - 8);
    int textPixels = 0;
    for (int y = scale(body.getY()); y < scale(body.getBottom()); ++y)
        for (int x = scale(body.getRight() - 15); x < barLeft; ++x)
        {
            bool differs = false;
            for (std::size_t channel = 0; channel < 3; ++channel)
                differs = differs || std::abs(shown.at(x, y)[channel] - shown.at(barLeft - 1, y)[channel]) > 24;
            textPixels += differs ? 1 : 0;
        }
    EXPECT_EQ(textPixels, 0);
}

// The Create form: the backdrop lies over the whole window (apart from the form and the Dismiss
// button) at alpha about 236, the Dismiss glyph at (704, 4) times the zoom.
void createFormCoversTheWindow(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    check.moveTo(barePanel());
    const RGBAImage before = check.settledPixels();
    openCreateForm(check);
    const juce::ZebTextButton& dismiss = editor.getModalViewer().getDismissButton();
    EXPECT_TRUE(dismiss.isShowing());
    EXPECT_EQ(dismiss.getScreenBounds(), (dismissArea * check.zoom()).toNearestInt() + editor.getScreenPosition());

    const std::array<int, 3> backdrop = channels(editor.getModalViewer().scaffold->getColour(backdropColourId));
    const juce::Rectangle<float> form = formArea(editor).expanded(6);
    const juce::Rectangle<float> dismissed = dismissArea.expanded(2);
    RGBAImage now;
    std::vector<float> alphas;
    int farFromBackdrop = 0;
    check.waitUntil(
        [&] {
            now = check.pixels();
            alphas.clear();
            farFromBackdrop = 0;
            for (float y = 2; y < 382; y += 6)
                for (float x = 2; x < 736; x += 6)
                {
                    if (form.contains(x, y) || dismissed.contains(x, y))
                        continue;
                    const juce::Point<int> at = (juce::Point<float>(x, y) * check.zoom()).roundToInt();
                    const RGBAImage::Pixel& under = before.at(at.x, at.y);
                    const RGBAImage::Pixel& over = now.at(at.x, at.y);
                    // Source over: over = alpha × backdrop + (1 − alpha) × under, per channel.
                    std::size_t widest = 0;
                    for (std::size_t channel = 0; channel < 3; ++channel)
                    {
                        if (std::abs(over[channel] - backdrop[channel]) > 24)
                            ++farFromBackdrop;
                        if (std::abs(backdrop[channel] - under[channel]) > std::abs(backdrop[widest] - under[widest]))
                            widest = channel;
                    }
                    const int span = backdrop[widest] - under[widest];
                    if (std::abs(span) >= 64)
                        alphas.push_back(255.0f * static_cast<float>(over[widest] - under[widest]) /
                                         static_cast<float>(span));
                }
            return farFromBackdrop == 0 && !alphas.empty();
        },
        "the backdrop over the whole window");
    std::nth_element(alphas.begin(), alphas.begin() + static_cast<std::ptrdiff_t>(alphas.size() / 2), alphas.end());
    const float median = alphas[alphas.size() / 2];
    EXPECT_NEAR(median, backdropAlpha, 6.0f) << "from " << alphas.size() << " pixels";
    ::testing::Test::RecordProperty("backdropAlpha", std::to_string(median));

    // The Dismiss glyph stands out of the backdrop in its own corner.
    int glyphPixels = 0;
    const juce::Rectangle<int> glyph = (dismissArea * check.zoom()).toNearestInt();
    for (int y = glyph.getY(); y < glyph.getBottom(); ++y)
        for (int x = glyph.getX(); x < glyph.getRight(); ++x)
            glyphPixels += std::abs(now.at(x, y)[1] - backdrop[1]) > 24 ? 1 : 0;
    EXPECT_GT(glyphPixels, 10);
}

// The row of the preset with the name in the open browser, once it is in view.
const juce::ZebPresetElement& presetRow(ZebWindowCheckContext& check, const juce::String& name)
{
    const ZebPresetController& store = *check.host.getProcessor().presetController;
    const juce::ZebPresetElement* row = nullptr;
    check.waitUntil(
        [&] {
            for (const auto& section : check.editor().getPresetView().list->sections)
                for (const auto& candidate : section->rows)
                    if (store.presets.at(static_cast<std::size_t>(candidate->presetIndex)).name == name)
                        row = candidate.get();
            return row != nullptr && row->isShowing();
        },
        "the row of \"" + name.toStdString() + "\" in view");
    return *row;
}

// Types into the focused name field of the form that is up until the field holds the text and
// shows it, and writes the screenshot of the step.
void typeIntoNameField(ZebWindowCheckContext& check, const juce::String& typed, const juce::String& expected,
                       const std::string& step)
{
    const juce::ZebTextEditor& field = focusedNameField(check);
    const juce::Rectangle<float> area = (field.getScreenBounds() - check.editor().getScreenPosition()).toFloat() /
                                        check.zoom();
    const RGBAImage before = check.pixels();
    check.input.type(typed);
    check.waitUntil([&] { return field.text == expected; }, "the typed text in the field");
    // More than the caret's bar changes.
    check.waitUntil([&] { return check.changedPixels(before, check.pixels(), area) > 40; },
                    "the typed text on the screen");
    check.screenshot(step);
}

// Types the name into the focused name field of the form that is up, and Return saves it.
void saveTypedName(ZebWindowCheckContext& check, const juce::String& name)
{
    typeIntoNameField(check, name, name, "typed");
    check.input.tap(XK_Return);
    check.waitUntil([&] { return check.editor().getModalHistory().getState() == ZebModalState::none; },
                    "the form to close");
}

// A name typed into the Create form of a control's menu and Return: the user file holds it, the
// store selects it and the browser shows its row selected.
void returnSavesTheTypedName(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    ZebPresetController& store = *check.host.getProcessor().presetController;
    openFormFromMenu(check, canvasRect(parameterSpecs.at(1).bounds).getCentre(), "Create New Preset");
    saveTypedName(check, newName);

    // The host's home is the checks' temporary folder.
    const juce::File userFile = userPresetFileIn(juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    const juce::var document = juce::JSON::parse(userFile);
    int saved = 0;
    if (const juce::Array<juce::var>* sections =
            document[juce::Identifier(juce::String(productKey.data(), productKey.size()))]["sections"].getArray())
        for (const juce::var& section : *sections)
            if (const juce::Array<juce::var>* presets = section["presets"].getArray())
                saved += static_cast<int>(std::count_if(presets->begin(), presets->end(), [](const juce::var& preset) {
                    return preset["name"].toString() == newName;
                }));
    EXPECT_EQ(saved, 1) << userFile.getFullPathName();
    ASSERT_TRUE(store.currentPreset.isValid());
    const unsigned current = store.currentPreset.value();
    EXPECT_EQ(store.presets.at(current).name, newName);

    openBrowser(check);
    const juce::ZebPresetElement* row = nullptr;
    for (const auto& section : editor.getPresetView().list->sections)
        for (const auto& candidate : section->rows)
            if (candidate->presetIndex == static_cast<int>(current))
                row = candidate.get();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->painter->selectedIndex.load(), static_cast<int>(current));
    check.waitUntil([&] { return row->isShowing(); }, "the new row in view");
}

// A saved name far wider than the toolbar's name item becomes the shown name on one line inside
// the item: the main panel above the toolbar and the banner below it keep every pixel.
void aLongNameStaysInItsToolbarItem(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    const juce::String longName = "An exceptionally long preset name to test how the toolbar copes with overflow";
    check.moveTo(barePanel());
    const RGBAImage before = check.settledPixels();
    openCreateForm(check);
    focusedNameField(check);
    check.input.type(longName);
    check.input.tap(XK_Return);
    check.waitUntil([&] { return editor.getModalHistory().getState() == ZebModalState::none; }, "the form to close");
    const ZebPresetController& store = *check.host.getProcessor().presetController;
    check.waitUntil(
        [&] { return store.currentPreset.isValid() && store.presets.at(store.currentPreset.value()).name == longName; },
        "the long name selected");
    check.moveTo(barePanel());
    const RGBAImage after = check.settledPixels();
    check.screenshot();
    const juce::Rectangle<float> nameItem = canvasRect(toolbarItems.at(presetNameTask).bounds);
    EXPECT_GT(check.changedPixels(before, after, nameItem), 0) << "the name did not change";
    EXPECT_EQ(check.changedPixels(before, after, {0, 0, nameItem.getRight(), nameItem.getY()}), 0) << "main panel";
    EXPECT_EQ(check.changedPixels(before, after, {0, nameItem.getBottom(), nameItem.getRight(), 22}), 0) << "banner";
}

// Escape on a form closes it, and the window looks as it did before the form.
void escapeClosesTheForm(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    check.moveTo(barePanel());
    const RGBAImage before = check.settledPixels();
    openCreateForm(check);
    focusedNameField(check);
    check.input.tap(XK_Escape);
    check.waitUntil(
        [&] {
            return editor.getModalHistory().getState() == ZebModalState::none && !editor.getModalViewer().isVisible();
        },
        "the form to close");
    check.moveTo(barePanel());
    const juce::Rectangle<float> canvas{0, 0, static_cast<float>(editor.getWidth()) / check.zoom(),
                                        static_cast<float>(editor.getHeight()) / check.zoom()};
    check.waitUntil([&] { return check.changedPixels(before, check.pixels(), canvas) == 0; },
                    "the pixels under the form");
}
// A preset row's menu puts its forms up with the keyboard focus in them: typed keys edit the name
// at once, Escape goes back to the browser, and Return on the Delete form deletes the preset, also
// when it is typed as the window takes the input focus back.
void rowMenuFormsTakeKeys(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    const ZebPresetController& store = *check.host.getProcessor().presetController;
    // A name of its own: the checks share one home, which may hold the other checks' presets.
    const juce::String name = "Row Check";
    openCreateForm(check);
    saveTypedName(check, name);
    openBrowser(check);

    openFormFromMenu(check, canvasCentre(check, presetRow(check, name)), "Edit");
    // The caret starts at the start of the name.
    typeIntoNameField(check, "Q", "Q" + name, "edit");
    check.input.tap(XK_Escape);
    check.waitUntil([&] { return editor.getModalHistory().getState() == ZebModalState::presetView; },
                    "the browser again");

    openFormFromMenu(check, canvasCentre(check, presetRow(check, name)), "Delete");
    // When the window takes the X focus back, juce gives the keyboard focus to where it was before
    // the menu, to the top-level component or, where neither takes it, to nothing, and the window
    // moves it into the form later: a key typed before that reaches the form all the same.
    juce::Component::unfocusAllComponents();
    check.input.tap(XK_Return);
    check.waitUntil(
        [&] {
            return editor.getModalHistory().getState() == ZebModalState::presetView &&
                   std::none_of(store.presets.begin(), store.presets.end(),
                                [&name](const auto& preset) { return preset.name == name; });
        },
        "the preset deleted and the browser again");
}
// The window's pixels once they settle, with the pointer resting outside the window.
RGBAImage restingPixels(ZebWindowCheckContext& check)
{
    check.input.moveTo(juce::Desktop::getInstance().getDisplays().getTotalBounds(false).getBottomRight() -
                       juce::Point<int>{1, 1});
    return check.settledPixels();
}

// The desktop turning dark with Dark Mode on Auto recolours the main toolbar's glyphs and preset
// name and the browser's title bar with its buttons as choosing Dark Mode from the menu does, and
// turning light again brings them back as they were.
void desktopThemeRecoloursTheWindow(ZebWindowCheckContext& check)
{
    juce::ZebAudioProcessorEditor& editor = check.editor();
    // The checks after this one find a light desktop, also when this one fails.
    const struct LightDesktopAfter
    {
        ~LightDesktopAfter() { desktopSettings().setThemeName("Adwaita"); }
    } lightDesktopAfter;
    // The checks share their preferences. The window settles first, as a menu opens only on a
    // window that has started.
    restingPixels(check);
    chooseFromMenu(check, preferencesItem, {"Dark Mode", "Auto"});
    openBrowser(check);
    const RGBAImage light = restingPixels(check);
    // The main toolbar and the browser's title bar with its buttons.
    const auto itemsChanged = [&](const RGBAImage& before, const RGBAImage& after) {
        return check.changedPixels(before, after, canvasRect(mainToolbarBounds)) +
               check.changedPixels(before, after, {0, 0, presetViewBounds.width, 24});
    };

    desktopSettings().setThemeName("Adwaita-dark");
    check.waitUntil([&] { return editor.theme() == 1; }, "the window to hear of the dark desktop");
    const RGBAImage desktopDark = restingPixels(check);
    check.screenshot("desktop-dark");
    chooseFromMenu(check, preferencesItem, {"Dark Mode", "On"});
    const RGBAImage menuDark = restingPixels(check);
    EXPECT_EQ(itemsChanged(desktopDark, menuDark), 0);
    check.screenshot("menu-dark");

    chooseFromMenu(check, preferencesItem, {"Dark Mode", "Auto"});
    desktopSettings().setThemeName("Adwaita");
    check.waitUntil([&] { return editor.theme() == 0; }, "the window to hear of the light desktop");
    EXPECT_EQ(itemsChanged(light, restingPixels(check)), 0);
}
} // namespace

const std::vector<ZebWindowCheck>& presetWindowChecks()
{
    static const std::vector<ZebWindowCheck> checks{
        {"PresetNameOpensTheBrowser", presetNameOpensTheBrowser},
        {"CreateFormCoversTheWindow", createFormCoversTheWindow, {125, true}},
        {"ReturnSavesTheTypedName", returnSavesTheTypedName},
        {"EscapeClosesTheForm", escapeClosesTheForm},
        {"RowMenuFormsTakeKeys", rowMenuFormsTakeKeys},
        {"DesktopThemeRecoloursTheWindow", desktopThemeRecoloursTheWindow},
        {"ALongNameStaysInItsToolbarItem", aLongNameStaysInItsToolbarItem},
    };
    return checks;
}
