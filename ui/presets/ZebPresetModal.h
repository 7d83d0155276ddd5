#pragma once

// The preset forms of the window's modal layer: create, update, edit, delete and replace. A form
// is built for a request, calls the preset store when submitted and then asks the window to close
// it (or, for a name that a user preset has already, to open the replace form over it); it never
// closes or frees itself. A failing store call leaves the form open with the store's message.
// Message thread.

#include "plugin/ZebPresetController.h"
#include "signals/ZebSignals.h"
#include "ui/controls/ZebTextBlock.h"
#include "ui/controls/ZebTextButton.h"
#include "ui/presets/ZebComponentWithLabel.h"
#include "ui/presets/ZebGenericForm.h"
#include "ui/presets/ZebModalSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
class ZebPresetModal : public ZebGenericForm, public ZebSignals::Trackable
{
public:
    class PresetKeyboardFocusTraverser;
    using PresetValues = ZebPresetController::PresetValues;
    using enum ZebModalSettings::SettingsKey;
    using enum ZebModalSettings::PresetAction;

    // The form for the request's action (key 0), or none for an action outside 0 to 4. Fails with
    // "KRNChecked: value not valid" without key 0, and without key 3 for every form but create.
    static std::shared_ptr<ZebPresetModal> create(const ZebModalSettings& request,
                                                  std::shared_ptr<ZebPresetController> store,
                                                  const std::string& settingsText, const PresetValues& values);

    ~ZebPresetModal() override;

    std::unique_ptr<ComponentTraverser> createKeyboardFocusTraverser() override;
    // Return submits; every other key travels on to the window's modal layer.
    bool keyPressed(const KeyPress& key) override;

    virtual void submit() = 0;
    virtual void cancel();

    // The message, centred, in the error display.
    void showError(const std::string& message);
    // The Update form's help text.
    static std::string updateHelpText();
    // The requested preset's name (key 3's uuid), "None" when no preset has it.
    std::string presetName() const;
    // The request's value under the key as text; invalid when the key is missing.
    KRNChecked<String> requestText(int key) const;

    // The number of modal levels to close: 1 for this form, 2 for this form and the one below.
    ZebSignals::Signal<void(unsigned)> closeRequested;
    ZebSignals::Signal<void(ZebModalSettings)> formRequested;

    const std::shared_ptr<ZebPresetController> store;
    const PresetValues values;
    const std::string settingsText;
    std::vector<std::shared_ptr<Component>> elementsUnderConstruction;
    std::vector<std::shared_ptr<Component>> focusList;
    std::shared_ptr<ZebTextBlock> errorDisplay;
    const ZebModalSettings request;
    // What the error display shows; empty until showError.
    std::string shownError;

protected:
    ZebPresetModal(std::shared_ptr<ZebPresetController> store, std::string settingsText, ZebModalSettings request,
                   const PresetValues& values);

    // Builder steps; each appends its element.
    void addTitle(const std::string& text);
    std::shared_ptr<ZebTextEditorWithLabel> addNameRow(const String& text, const String& placeholder);
    std::shared_ptr<ZebTextEditorWithLabel> addNotesRow(const String& text);
    std::shared_ptr<ZebComponentWithLabel<ZebTextButton>> addMakeDefaultRow();
    // The read-only settings text with the "?" help link floating beside it.
    std::shared_ptr<ZebTextEditorWithLabel> addSettingsRow();
    void addHelpText();
    void addErrorDisplay();
    void addButtonRow(const std::string& submitLabel);
    std::shared_ptr<ZebTextEditorWithLabel> makeTextEditorRow(const std::string& label, bool optional);
    std::shared_ptr<ZebComponentWithLabel<ZebTextButton>> makeToggleRow(const std::string& label);

    // Runs a store call; a std::runtime_error it throws is shown and the answer is false.
    bool storeCall(const std::function<void()>& call);
    // After a save or edit: the preset becomes the default when makeDefault is set; when it is not
    // and the preset was the default, the first factory preset (or position 0) becomes it.
    void applyDefaultRule(const String& uuid, bool makeDefault);
    bool isCurrentDefault(const String& uuid) const;

private:
    void onButton(unsigned state, unsigned id);
};

// Tab order along the form's focus list, skipping nothing.
class ZebPresetModal::PresetKeyboardFocusTraverser : public KeyboardFocusTraverser
{
public:
    explicit PresetKeyboardFocusTraverser(const std::vector<std::shared_ptr<Component>>& focusList);

    Component* getDefaultComponent(Component* parentComponent) override;
    Component* getNextComponent(Component* current) override;
    Component* getPreviousComponent(Component* current) override;
    std::vector<Component*> getAllComponents(Component* parentComponent) override;

private:
    Component* step(Component* current, int direction) const;

    const std::vector<std::shared_ptr<Component>>& focusList;
};

class ZebPresetSaveModal : public ZebPresetModal
{
public:
    ZebPresetSaveModal(std::shared_ptr<ZebPresetController> store, std::string settingsText, ZebModalSettings request,
                       const PresetValues& values);
    void submit() override;

    std::shared_ptr<ZebTextEditorWithLabel> nameRow, notesRow, urlRow;
    std::shared_ptr<ZebComponentWithLabel<ZebTextButton>> makeDefaultRow;
};

class ZebPresetUpdateModal : public ZebPresetModal
{
public:
    ZebPresetUpdateModal(std::shared_ptr<ZebPresetController> store, std::string settingsText, ZebModalSettings request,
                         const PresetValues& values);
    void submit() override;

    std::shared_ptr<ZebTextEditorWithLabel> urlRow;
};

class ZebPresetEditModal : public ZebPresetModal
{
public:
    ZebPresetEditModal(std::shared_ptr<ZebPresetController> store, std::string settingsText, ZebModalSettings request,
                       const PresetValues& values);
    void submit() override;

    std::shared_ptr<ZebTextEditorWithLabel> nameRow, notesRow;
    std::shared_ptr<ZebComponentWithLabel<ZebTextButton>> makeDefaultRow;
};

class ZebPresetDeleteModal : public ZebPresetModal
{
public:
    ZebPresetDeleteModal(std::shared_ptr<ZebPresetController> store, std::string settingsText, ZebModalSettings request,
                         const PresetValues& values);
    void submit() override;
};

class ZebPresetReplaceModal : public ZebPresetModal
{
public:
    ZebPresetReplaceModal(std::shared_ptr<ZebPresetController> store, std::string settingsText,
                          ZebModalSettings request, const PresetValues& values);
    void submit() override;
};
} // namespace juce
