// The five preset forms: what each shows and what its submit does.

#include "ui/presets/ZebPresetModal.h"

#include <algorithm>

namespace juce
{
namespace
{
String quoted(const std::string& name)
{
    // Names are UTF-8 and may hold any character, so they go through fromUTF8; String's plain char
    // constructor is meant for ASCII.
    return String::fromUTF8("\u201c") + String::fromUTF8(name.c_str()) + String::fromUTF8("\u201d");
}

// The verb and end go through the plain constructor, so keep them ASCII. "Delete ", a preset named
// Pad and "?" give: Delete “Pad”?
std::string titled(const char* verb, const std::string& name, const char* end = "")
{
    return (String(verb) + quoted(name) + end).toStdString();
}

// Refers to the editor's live text, which changes as the user types, so submit copies the name
// before checking and using it.
const String& textOf(const std::shared_ptr<ZebTextEditorWithLabel>& row)
{
    return row->editor->text;
}

bool isTicked(const std::shared_ptr<ZebComponentWithLabel<ZebTextButton>>& row)
{
    // Index 0 is unticked. The edit form presets its tick by the same convention, with 1 for
    // ticked.
    return row->control->getSelectedIndex() != 0;
}
} // namespace

// Chooses the form by the request's action. An action outside the five gives null, so the caller
// must test the result, while a request with no action at all fails.
std::shared_ptr<ZebPresetModal> ZebPresetModal::create(const ZebModalSettings& request,
                                                       std::shared_ptr<ZebPresetController> store,
                                                       const std::string& settingsText, const PresetValues& values)
{
    const auto action = request.values.find(ZebModalSettings::actionKey);
    // Taking the value of an empty KRNChecked fails, so the end iterator is not dereferenced
    // below.
    if (action == request.values.end())
        KRNChecked<int>().value();
    switch (static_cast<int>(action->second))
    {
    case ZebModalSettings::createPreset:
        return std::make_shared<ZebPresetSaveModal>(std::move(store), settingsText, request, values);
    case ZebModalSettings::updatePreset:
        return std::make_shared<ZebPresetUpdateModal>(std::move(store), settingsText, request, values);
    case ZebModalSettings::editPreset:
        return std::make_shared<ZebPresetEditModal>(std::move(store), settingsText, request, values);
    case ZebModalSettings::deletePreset:
        return std::make_shared<ZebPresetDeleteModal>(std::move(store), settingsText, request, values);
    case ZebModalSettings::replacePreset:
        return std::make_shared<ZebPresetReplaceModal>(std::move(store), settingsText, request, values);
    default: return nullptr;
    }
}

ZebPresetSaveModal::ZebPresetSaveModal(std::shared_ptr<ZebPresetController> presetStore, std::string settings,
                                       ZebModalSettings formRequest, const PresetValues& capturedValues)
    : ZebPresetModal(std::move(presetStore), std::move(settings), std::move(formRequest), capturedValues)
{
    addTitle("Create New Preset");
    nameRow = addNameRow({}, "New Preset");
    notesRow = addNotesRow({});
    makeDefaultRow = addMakeDefaultRow();
    urlRow = addSettingsRow();
    addErrorDisplay();
    addButtonRow("Save");
    setElements(elementsUnderConstruction);
}

// Ends in one of three ways: an empty name shows an error, a name held by a user preset asks for
// the replace form, and any other name is saved as a new preset.
void ZebPresetSaveModal::submit()
{
    const String name = textOf(nameRow);
    // Only a zero-length name is refused here; a name of spaces passes.
    if (name.isEmpty())
    {
        showError("Preset name is required");
        return;
    }
    const String notes = textOf(notesRow);
    // Only a user preset can be overwritten: a factory preset's name saves a new user preset.
    const auto& presets = store->presets;
    // The comparison is exact, so Pad and pad are different presets. If several user presets share
    // the name, the first in the store's order is offered for replacement.
    const auto existing = std::find_if(presets.begin(), presets.end(), [&](const PresetRecord& preset) {
        return preset.kind != factoryPresetKind && preset.name == name;
    });
    if (existing != presets.end())
    {
        // Nothing is written on this path. The replace form does the writing on its own submit and
        // reads the uuid, name, note and default flag from this request, so all four must be set.
        ZebModalSettings replace = ZebModalSettings::forAction(replacePreset);
        replace.set(uuidKey, existing->uuid);
        replace.set(nameKey, name);
        replace.set(noteKey, notes);
        // Stored directly because set takes only text; the replace form casts it back to bool.
        replace.values[makeDefaultKey] = isTicked(makeDefaultRow);
        formRequested.emit(replace);
        return;
    }
    String uuid;
    // The order is fixed: the default rule needs the uuid that the save returns. If the save
    // fails, && skips the rule, and the form is not asked to close.
    if (storeCall([&] { uuid = store->saveNewPreset(name, notes, String::fromUTF8(settingsText.c_str()), values); }) &&
        storeCall([&] { applyDefaultRule(uuid, isTicked(makeDefaultRow)); }))
        closeRequested.emit(1);
}

ZebPresetUpdateModal::ZebPresetUpdateModal(std::shared_ptr<ZebPresetController> presetStore, std::string settings,
                                           ZebModalSettings formRequest, const PresetValues& capturedValues)
    : ZebPresetModal(std::move(presetStore), std::move(settings), std::move(formRequest), capturedValues)
{
    addTitle(titled("Update ", presetName()));
    urlRow = addSettingsRow();
    addHelpText();
    addErrorDisplay();
    addButtonRow("Save");
    setElements(elementsUnderConstruction);
}

// Overwrites the preset's settings and values only; its name, note and default state are not
// passed.
void ZebPresetUpdateModal::submit()
{
    // The uuid comes from the request, not from the current selection, so the form acts on the
    // preset it was opened for even if another is selected meanwhile.
    const String uuid = requestText(uuidKey).value();
    if (storeCall([&] { store->updatePreset(uuid, String::fromUTF8(settingsText.c_str()), values); }))
        closeRequested.emit(1);
}

ZebPresetEditModal::ZebPresetEditModal(std::shared_ptr<ZebPresetController> presetStore, std::string settings,
                                       ZebModalSettings formRequest, const PresetValues& capturedValues)
    : ZebPresetModal(std::move(presetStore), std::move(settings), std::move(formRequest), capturedValues)
{
    // The fields start from what the store holds for this uuid now, so the request needs only the
    // uuid for them. The value calls below fail if the store has no such preset.
    const String uuid = requestText(uuidKey).value();
    addTitle(titled("Edit ", presetName()));
    nameRow = addNameRow(store->getPresetName(uuid).value(), {});
    notesRow = addNotesRow(store->getPresetNote(uuid).value());
    makeDefaultRow = addMakeDefaultRow();
    // Each successful edit passes the tick to applyDefaultRule, so it must start out matching the
    // store; otherwise changing just the name would also submit a wrong default choice.
    makeDefaultRow->control->setSelectedIndex(isCurrentDefault(uuid) ? 1 : 0, false);
    addErrorDisplay();
    addButtonRow("Save");
    setElements(elementsUnderConstruction);
}

void ZebPresetEditModal::submit()
{
    const String uuid = requestText(uuidKey).value();
    const String name = textOf(nameRow);
    if (name.isEmpty())
    {
        showError("Preset name is required");
        return;
    }
    // The captured settings and values are left out: this form changes the name, the note and the
    // default choice. The default rule runs only after the edit has succeeded.
    if (storeCall([&] { store->editPreset(uuid, name, textOf(notesRow)); }) &&
        storeCall([&] { applyDefaultRule(uuid, isTicked(makeDefaultRow)); }))
        closeRequested.emit(1);
}

ZebPresetDeleteModal::ZebPresetDeleteModal(std::shared_ptr<ZebPresetController> presetStore, std::string settings,
                                           ZebModalSettings formRequest, const PresetValues& capturedValues)
    : ZebPresetModal(std::move(presetStore), std::move(settings), std::move(formRequest), capturedValues)
{
    addTitle(titled("Delete ", presetName(), "?"));
    addErrorDisplay();
    addButtonRow("Delete");
    setElements(elementsUnderConstruction);
}

void ZebPresetDeleteModal::submit()
{
    const String uuid = requestText(uuidKey).value();
    const auto& presets = store->presets;
    // The position is looked up at submit time because deletion goes by index, and indices shift
    // when presets are moved or removed while the form is open.
    const auto found = std::find_if(presets.begin(), presets.end(), [&](const auto& p) { return p.uuid == uuid; });
    const auto position = static_cast<unsigned>(found - presets.begin());
    // A preset that is already gone counts as deleted, so the form closes without a store call.
    // The test must come first, since position then equals the list's size. A match on the third
    // preset gives position 2.
    if (found == presets.end() || storeCall([&] { store->deleteUserPreset(position); }))
        closeRequested.emit(1);
}

ZebPresetReplaceModal::ZebPresetReplaceModal(std::shared_ptr<ZebPresetController> presetStore, std::string settings,
                                             ZebModalSettings formRequest, const PresetValues& capturedValues)
    : ZebPresetModal(std::move(presetStore), std::move(settings), std::move(formRequest), capturedValues)
{
    addTitle(titled("Replace ", presetName(), "?"));
    addErrorDisplay();
    addButtonRow("Replace");
    setElements(elementsUnderConstruction);
}

void ZebPresetReplaceModal::submit()
{
    // All three texts are read before the store call, so a request lacking one of them fails with
    // nothing written.
    const String uuid = requestText(uuidKey).value();
    const String name = requestText(nameKey).value();
    const String note = requestText(noteKey).value();
    // On failure the default rule is skipped and no close is requested.
    if (!storeCall([&] { store->replacePreset(uuid, name, note, String::fromUTF8(settingsText.c_str()), values); }))
        return;
    // Read after the preset is written.
    const auto makeDefault = request.values.find(makeDefaultKey);
    // A missing flag is not taken as unticked; it fails, like a missing action in create.
    if (makeDefault == request.values.end())
        KRNChecked<bool>().value();
    // Emits 2 where the other four forms emit 1; listeners receive this number, so keep the
    // difference.
    if (storeCall([&] { applyDefaultRule(uuid, static_cast<bool>(makeDefault->second)); }))
        closeRequested.emit(2);
}
} // namespace juce
