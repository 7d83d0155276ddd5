// The operations that change presets. Each one goes through the user-file update cycle: read and
// parse the whole user file, edit the document, write it back atomically, reload both files.
#include "plugin/ZebPresetController.h"

#include "plugin/ZebPresetFileIO.h"
#include "plugin/ZebPresetFileLock.h"
#include "plugin/ZebPresetReader.h"
#include "plugin/ZebUserPresetDocument.h"

#include <algorithm>
#include <stdexcept>

namespace
{
using nlohmann::json;

// The uuid of the first preset of the first user section that has exactly this name, the preset a
// save under that name replaces; empty when there is none. A preset without a uuid can't be
// addressed in the file and is never replaced.
juce::String uuidOfNamedUserPreset(const std::vector<PresetSection>& sections, const std::vector<PresetRecord>& presets,
                                   const juce::String& name)
{
    const auto section = std::find_if(sections.begin(), sections.end(),
                                      [](const PresetSection& listed) { return listed.kind == userPresetKind; });
    if (section == sections.end())
        return {};
    for (std::uint32_t index = section->firstPreset; index < section->endPreset; ++index)
    {
        if (presets[index].name == name && presets[index].uuid.isNotEmpty())
            return presets[index].uuid;
    }
    return {};
}
} // namespace

void ZebPresetController::updateUserFile(UserFileStart start, const std::function<bool(json&)>& change,
                                         const std::function<void()>& afterWrite)
{
    const juce::File& file = locations.userFile;
    const bool mayCreate = start == UserFileStart::newWhenNeeded;
    // Without the folder there is no file to change, and nothing to lock.
    if (!mayCreate && !file.getParentDirectory().isDirectory())
        return;
    if (mayCreate)
        createPresetFolder(file.getParentDirectory());
    bool changed = false;
    {
        // Another instance may have written the file since this one loaded it: the change is
        // made to the file as it is under the lock.
        const ZebPresetFileLock lock(file);
        const std::optional<std::string> text = readPresetFileText(file);
        if (!text && !mayCreate)
            return;
        std::optional<json> document = text ? parsePresetDocument(*text) : json();
        // A file that can't be used is started anew like a missing file, and so is one the reader
        // stops in, where what a save adds would never be listed; it is moved aside only when the
        // new one is written, so a failure leaves it where it was.
        const bool unreadable = !document ||
                                !readsWholeUserDocument(*document, {processor->getMainInputChannelCount(),
                                                                    processor->getMainOutputChannelCount()});
        if (unreadable && !mayCreate)
            throw std::runtime_error("ZebPresetController: the user preset file could not be read");
        if (unreadable)
            document.emplace();
        try
        {
            changed = change(*document);
            if (changed && unreadable)
                setAsideUserFile = replaceUnreadableFile(file, *document);
            else if (changed)
                writePresetDocument(file, *document);
        }
        catch (const json::exception&)
        {
            throw std::runtime_error("ZebPresetController: the user preset file has an unexpected layout");
        }
    }
    if (changed && afterWrite)
        afterWrite();
    loadPresets();
}

// Names, notes, links and ids are taken by value: callers may pass them out of the preset list,
// which a write reloads.
// NOLINTBEGIN(performance-unnecessary-value-param)
juce::String ZebPresetController::saveNewPreset(juce::String name, juce::String note, juce::String url,
                                                PresetValues values)
{
    // Under the name of a preset of the first user section the save replaces that preset, which
    // keeps its identity: its favourite mark and the undo history still refer to it.
    juce::String uuid = uuidOfNamedUserPreset(sections, presets, name);
    if (uuid.isEmpty())
        uuid = juce::Uuid().toDashedString();
    writeUserPreset(name, note, url, uuid, values);
    return uuid;
}

void ZebPresetController::writeUserPreset(juce::String name, juce::String note, juce::String url, juce::String uuid,
                                          PresetValues values)
{
    // A user entry with a factory preset's uuid would give two listed presets one identity.
    const KRNChecked<unsigned> listed = findPresetByUuid(uuid);
    if (listed.isValid() && presets[listed.value()].kind == factoryPresetKind)
        throw std::runtime_error("ZebPresetController: a factory preset can't be overwritten");
    const std::string uuidText = uuid.toStdString();
    updateUserFile(UserFileStart::newWhenNeeded, [&](json& document) {
        json& sections = userSections(document);
        json* target = findPresetEntry(document, uuidText);
        json entry = presetEntry(name.toStdString(), note.toStdString(), url.toStdString(), uuidText, values);
        if (target != nullptr)
            *target = std::move(entry);
        else
            sections.at(0)["presets"].push_back(std::move(entry));
        return true;
    });
    const KRNChecked<unsigned> written = findPresetByUuid(uuid);
    if (written.isValid())
        selectPreset(written.value(), 1, true);
    modified = false;
    modifiedChanged.emit(false);
}

void ZebPresetController::replacePreset(juce::String uuid, juce::String name, juce::String note, juce::String url,
                                        PresetValues values)
{
    writeUserPreset(name, note, url, uuid, values);
}

void ZebPresetController::updatePreset(juce::String uuid, juce::String url, PresetValues values)
{
    const KRNChecked<unsigned> index = findPresetByUuid(uuid);
    if (!index.isValid() || presets[index.value()].kind != userPresetKind)
        return;
    const PresetRecord preset = presets[index.value()];
    writeUserPreset(preset.name, preset.note, url, uuid, values);
}
// NOLINTEND(performance-unnecessary-value-param)

void ZebPresetController::editPreset(juce::String uuid, juce::String newName, juce::String newNote)
{
    const juce::String oldName = getPresetName(uuid).value();
    const juce::String oldNote = getPresetNote(uuid).value();
    if (newName == oldName && newNote == oldNote)
        return;
    const std::string uuidText = uuid.toStdString();
    updateUserFile(
        UserFileStart::existingOnly,
        [&](json& document) {
            json* entry = findPresetEntry(document, uuidText);
            if (entry == nullptr)
                return false;
            (*entry)["name"] = newName.toStdString();
            (*entry)["note"] = newNote.toStdString();
            return true;
        },
        [&] {
            if (getLastPresetUuid() == uuid)
                presetNameChanged.emit(newName, false);
        });
}

void ZebPresetController::deleteUserPreset(unsigned index)
{
    if (presets.empty())
        return;
    const std::string uuid = presets[index].uuid.toStdString();
    updateUserFile(UserFileStart::existingOnly,
                   [&](json& document) { return removePresetEntries(document, uuid) > 0; });
}

void ZebPresetController::moveUserPreset(unsigned index, unsigned newPosition)
{
    if (presets.empty())
        return;
    const std::string uuid = presets[index].uuid.toStdString();
    updateUserFile(UserFileStart::existingOnly,
                   [&](json& document) { return movePresetEntry(document, uuid, newPosition); });
}

void ZebPresetController::setFavoritePreset(unsigned index)
{
    if (presets.empty() || index == favoriteIndex)
        return;
    const std::string uuid = presets[index].uuid.toStdString();
    updateUserFile(UserFileStart::newWhenNeeded, [&](json& document) {
        document[productMember]["favorite"] = uuid;
        return true;
    });
    favoriteChanged.emit();
}
