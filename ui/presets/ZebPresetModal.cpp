/*
 * Holds what the preset forms share: building their elements, Tab order, submit and cancel, error
 * display and the rule for the default preset. The builder steps append to
 * elementsUnderConstruction in call order, and the rows and buttons share focusList, which the
 * focus traverser reads. Return and the first button both lead to submit, which a concrete form
 * supplies; storeCall wraps the store work and turns a runtime error into a message through
 * showError. showError writes to errorDisplay, so addErrorDisplay has to run before anything can
 * fail.
 */
#include "ui/presets/ZebPresetModal.h"

#include "product/ProductConstants.h"
#include "ui/controls/ZebTextButtonRow.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/presets/ZebClickableLink.h"

#include <algorithm>
#include <stdexcept>

namespace juce
{
namespace
{
constexpr int fieldColourId = 0x3000002;
constexpr int placeholderColourId = 0x3000004;
constexpr int titleWidth = 280;
constexpr int errorWidth = 220;

ZebTextStyle whiteText(int fontId, int alignment, float size)
{
    return ZebTextStyle(fontId, 0xffffffff, alignment, 0xff111111, 0, size);
}

// Lays the block's prepared paragraph out at the width, hands it to the painter and answers its
// height.
float layOutBlock(ZebTextBlock& block, float width)
{
    if (!block.paragraph)
        return 0;
    block.paragraph->layout(width);
    const float height = block.paragraph->paragraph ? block.paragraph->paragraph->getHeight() : 0.0f;
    // The paragraph is given away here, so its height has to be read first. Another layout of the
    // same block needs a newly prepared paragraph; without one the function answers 0.
    block.painter->setParagraph(std::move(block.paragraph));
    return height;
}

// Writes the text member directly, so the layout has to be rebuilt by hand, and before the caret
// is placed in it.
void setFieldText(ZebTextEditor& editor, const String& text)
{
    editor.text = text;
    editor.relayout();
    editor.moveCaretTo(0, false);
}
} // namespace

// Stores the form's data and builds no element, so errorDisplay stays null and both lists stay
// empty until the builder steps run. The captured values are copied and, like the request, stay
// fixed for the form's life.
ZebPresetModal::ZebPresetModal(std::shared_ptr<ZebPresetController> presetStore, std::string settings,
                               ZebModalSettings formRequest, const PresetValues& capturedValues)
    : store(std::move(presetStore)), values(capturedValues), settingsText(std::move(settings)),
      request(std::move(formRequest))
{
}

ZebPresetModal::~ZebPresetModal() = default;

std::unique_ptr<ComponentTraverser> ZebPresetModal::createKeyboardFocusTraverser()
{
    // The traverser keeps a reference to focusList, not a copy. Controls added later take part in
    // the Tab order, but the traverser must not outlive the form.
    return std::make_unique<PresetKeyboardFocusTraverser>(focusList);
}

bool ZebPresetModal::keyPressed(const KeyPress& key)
{
    // Compares the key code alone, so Return with a modifier such as Shift submits too. Answering
    // true ends the key's journey here.
    if (key.getKeyCode() != KeyPress::returnKey)
        return false;
    submit();
    return true;
}

void ZebPresetModal::cancel()
{
    closeRequested.emit(1);
}

// Looks the key up without inserting it. A key that is present gives a valid result even when its
// text is empty, so validity tells "missing" from "blank".
KRNChecked<String> ZebPresetModal::requestText(int key) const
{
    const auto entry = request.values.find(key);
    if (entry == request.values.end())
        return {};
    return entry->second.toString();
}

std::string ZebPresetModal::presetName() const
{
    // The inner value() fails when the request has no uuid key, so this is meant for requests that
    // name a preset.
    return store->getPresetName(requestText(ZebModalSettings::uuidKey).value()).value().toStdString();
}

void ZebPresetModal::addTitle(const std::string& text)
{
    auto title = std::make_shared<ZebTextBlock>();
    title->style = whiteText(2, 1, 17);
    title->appendText(text);
    const float height = layOutBlock(*title, titleWidth);
    // The 12 added units are space below the title. The cast drops the fraction: a text height of
    // 20.4 gives 32.4 and so a block 32 high.
    title->setBounds(0, 0, titleWidth, static_cast<int>(height + 12.0f));
    elementsUnderConstruction.push_back(std::move(title));
}

std::shared_ptr<ZebTextEditorWithLabel> ZebPresetModal::makeTextEditorRow(const std::string& label, bool optional)
{
    // The juce:: qualifier is needed: inside the class the plain name finds this member, which
    // hides the free function of the same name.
    return juce::makeTextEditorRow(label, optional, scaffold->getColour(fieldColourId), focusList);
}

std::shared_ptr<ZebComponentWithLabel<ZebTextButton>> ZebPresetModal::makeToggleRow(const std::string& label)
{
    return juce::makeToggleRow(label, focusList);
}

// The row returned is the one placed in the element list, so a form that keeps it can read what
// the user typed when it submits.
std::shared_ptr<ZebTextEditorWithLabel> ZebPresetModal::addNameRow(const String& text, const String& placeholder)
{
    auto row = makeTextEditorRow("Preset Name", false);
    row->editor->placeholder = placeholder;
    row->editor->placeholderColour = scaffold->getColour(placeholderColourId);
    setFieldText(*row->editor, text);
    elementsUnderConstruction.push_back(row);
    return row;
}

std::shared_ptr<ZebTextEditorWithLabel> ZebPresetModal::addNotesRow(const String& text)
{
    auto row = makeTextEditorRow("Notes", true);
    setFieldText(*row->editor, text);
    elementsUnderConstruction.push_back(row);
    return row;
}

std::shared_ptr<ZebComponentWithLabel<ZebTextButton>> ZebPresetModal::addMakeDefaultRow()
{
    auto row = makeToggleRow("Make Default");
    elementsUnderConstruction.push_back(row);
    return row;
}

std::shared_ptr<ZebTextEditorWithLabel> ZebPresetModal::addSettingsRow()
{
    auto row = makeTextEditorRow("Preset URL", false);
    ZebTextEditor& field = *row->editor;
    // Set before setFieldText, so that the layout made there already uses this style.
    field.style = whiteText(1, 0, 16);
    field.readOnly = true;
    // Presses, drags and double clicks do nothing.
    field.setInterceptsMouseClicks(false, false);
    setFieldText(field, String::fromUTF8(settingsText.c_str()));
    elementsUnderConstruction.push_back(row);

    // Floating beside the row: centring by its own right edge puts its left edge on the row's
    // right edge, 28 above the row's bottom.
    auto link = std::make_shared<ZebClickableLink>();
    link->setTextAndURL("?", std::string(productPageUrl) + "#copypaste");
    link->setBounds(row->getWidth() + 30, -28, 30, 24);
    link->getProperties().set(floatingProperty, true);
    // The handler holds a plain this and ends in showError. The link must therefore not report a
    // failure after the form is gone, nor before addErrorDisplay has run.
    link->onOpenFailed = [this] { showError(ZebLinkOpener::failureNotice); };
    elementsUnderConstruction.push_back(std::move(link));
    return row;
}

std::string ZebPresetModal::updateHelpText()
{
    // A piece that ends a line stays as it is; every other is followed by a blank.
    std::string text;
    // The first piece ends in a line break, so the product name starts the second line with no
    // blank before it. The last piece gets a blank too, so the text ends in "preset. ".
    for (const std::string& piece : {std::string("Copy and paste this URL into any\n"), std::string(productName),
                                     std::string("to instantly set all controls to this preset.")})
        text += piece.ends_with('\n') ? piece : piece + " ";
    return text;
}

void ZebPresetModal::addHelpText()
{
    constexpr int rowWidth = 296;
    auto help = std::make_shared<ZebTextBlock>();
    help->appendText(updateHelpText());
    // The text wraps at 256 while the block is 296 wide, which leaves 40 units free.
    const float height = layOutBlock(*help, rowWidth - 40);
    help->setBounds(0, 12, rowWidth, static_cast<int>(height));
    elementsUnderConstruction.push_back(std::move(help));
}

void ZebPresetModal::addErrorDisplay()
{
    errorDisplay = std::make_shared<ZebTextBlock>();
    // These bounds reserve room for a message while the display is empty; showError replaces them
    // with bounds fitted to its text.
    errorDisplay->setBounds(0, 10, errorWidth, 30);
    elementsUnderConstruction.push_back(errorDisplay);
}

// Positions carry meaning: index 0 gets the submit label and the lighter fill, and onButton takes
// id 0 as submit. There are two labels, so the row must not hold more than two buttons.
void ZebPresetModal::addButtonRow(const std::string& submitLabel)
{
    auto row = std::make_shared<ZebTextButtonRow>();
    const auto fill = Colour(scaffold->getColour(fieldColourId));
    const std::string labels[] = {submitLabel, "Cancel"};
    for (std::size_t index = 0; index < row->buttons.size(); ++index)
    {
        ZebTextButton& button = *row->buttons[index];
        button.cycleOnClick = false;
        button.setText(labels[index], whiteText(0, 1, 14), false);
        button.painter->data.staging.shape = ZebTextButton::roundedRectangle;
        button.painter->data.staging.outline = true;
        // Painting runs on another thread, so shape and outline are written to the staging copy
        // and handed over here. Changes made after this call would need another publish.
        button.painter->data.publish();
        // 0xb2 is 178 of 255, an outline about 70 percent opaque.
        button.scaffold->setColour(ZebTextButton::outlineOffColourId,
                                   Colours::white.withAlpha(std::uint8_t{0xb2}).getARGB());
        // The submit button's fill lies a fifth of the way to white: an opaque channel of 100
        // becomes about 131.
        button.scaffold->setColour(ZebTextButton::backgroundOffColourId,
                                   (index == 0 ? fill.interpolatedWith(Colours::white, 0.2f) : fill).getARGB());
        button.setWantsKeyboardFocus(true);
        button.clicked.connect(&ZebPresetModal::onButton, this);
        // Appended in row order, so Tab reaches submit before Cancel, after the controls added by
        // earlier steps.
        focusList.push_back(row->buttons[index]);
    }
    elementsUnderConstruction.push_back(std::move(row));
}

void ZebPresetModal::onButton(unsigned, unsigned id)
{
    // Any id other than 0 cancels; the button's state plays no part.
    if (id == 0)
        submit();
    else
        cancel();
}

void ZebPresetModal::showError(const std::string& message)
{
    shownError = message;
    errorDisplay->style = whiteText(1, 1, 14);
    // Drops a paragraph that may still be pending, so the new message starts afresh instead of
    // following older text. The style is set before the text is appended, because the text is
    // prepared with it.
    errorDisplay->paragraph.reset();
    errorDisplay->appendText(message);
    const float height = layOutBlock(*errorDisplay, errorWidth);
    // The height follows the wrapped message, with 18 units added: a text 17 high gives a block of
    // 35.
    errorDisplay->setBounds(0, 6, errorWidth, static_cast<int>(height + 18.0f));
    errorDisplay->scaffold->markDirty();
}

// Catches std::runtime_error and the types derived from it; others, such as std::logic_error, pass
// on to the caller. Steps that the call finished before it threw are not undone.
bool ZebPresetModal::storeCall(const std::function<void()>& call)
{
    try
    {
        call();
        return true;
    }
    catch (const std::runtime_error& error)
    {
        showError(error.what());
        return false;
    }
}

bool ZebPresetModal::isCurrentDefault(const String& uuid) const
{
    const auto& presets = store->presets;
    const auto found = std::find_if(presets.begin(), presets.end(), [&](const auto& p) { return p.uuid == uuid; });
    // favoriteIndex is a position in the store's list, so the uuid is turned into a position to
    // compare. An unknown uuid answers false.
    return found != presets.end() && static_cast<std::uint32_t>(found - presets.begin()) == store->favoriteIndex;
}

// Positions are looked up in the store's list as it stands now, so this has to follow the save
// that adds or changes the preset. An unknown uuid changes nothing, even with makeDefault set.
void ZebPresetModal::applyDefaultRule(const String& uuid, bool makeDefault)
{
    const auto& presets = store->presets;
    const auto found = std::find_if(presets.begin(), presets.end(), [&](const auto& p) { return p.uuid == uuid; });
    if (found == presets.end())
        return;
    const auto position = static_cast<unsigned>(found - presets.begin());
    if (makeDefault)
    {
        store->setFavoritePreset(position);
        return;
    }
    // Another preset is the default, and leaving the box clear must not take that away.
    if (position != store->favoriteIndex)
        return;
    // With a user preset at 0, a factory preset at 1 and the edited default at 2, the default
    // moves to 1. Without a factory preset it moves to 0, which may be the edited preset itself.
    const auto factory = std::find_if(presets.begin(), presets.end(),
                                      [](const auto& p) { return p.kind == factoryPresetKind; });
    store->setFavoritePreset(factory == presets.end() ? 0u : static_cast<unsigned>(factory - presets.begin()));
}

ZebPresetModal::PresetKeyboardFocusTraverser::PresetKeyboardFocusTraverser(
    const std::vector<std::shared_ptr<Component>>& list)
    : focusList(list)
{
}

Component* ZebPresetModal::PresetKeyboardFocusTraverser::getDefaultComponent(Component*)
{
    return focusList.empty() ? nullptr : focusList.front().get();
}

Component* ZebPresetModal::PresetKeyboardFocusTraverser::getNextComponent(Component* current)
{
    return step(current, 1);
}

Component* ZebPresetModal::PresetKeyboardFocusTraverser::getPreviousComponent(Component* current)
{
    return step(current, -1);
}

std::vector<Component*> ZebPresetModal::PresetKeyboardFocusTraverser::getAllComponents(Component*)
{
    std::vector<Component*> all;
    for (const auto& entry : focusList)
        all.push_back(entry.get());
    return all;
}

Component* ZebPresetModal::PresetKeyboardFocusTraverser::step(Component* current, int direction) const
{
    // Leaves the focus where it is, and keeps the remainder below from dividing by zero.
    if (focusList.empty())
        return current;
    const auto count = static_cast<int>(focusList.size());
    const auto found = std::find_if(focusList.begin(), focusList.end(),
                                    [current](const auto& entry) { return entry.get() == current; });
    // Not in the list: as if current were just before the first (after the last) entry.
    const int position = found == focusList.end() ? (direction > 0 ? -1 : count)
                                                  : static_cast<int>(found - focusList.begin());
    // The remainder of a negative number is negative in C++, hence the added count. With three
    // entries, one step back from 0 gives -1, then 2. A component not in the list goes to 0
    // forwards and to 2 backwards.
    return focusList[static_cast<std::size_t>(((position + direction) % count + count) % count)].get();
}
} // namespace juce
