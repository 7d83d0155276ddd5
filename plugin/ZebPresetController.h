#pragma once

#include "dsp/KRNChecked.h"
#include "plugin/ZebPresetHost.h"
#include "plugin/ZebPresetLocations.h"
#include "plugin/ZebPresetRecords.h"
#include "signals/ZebSignals.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The preset store of one plug-in instance: the factory and user presets read from their files,
// the current preset, the favourite (default) preset and whether the parameters still equal the
// current preset. Selecting a preset applies its values to the parameters that are not locked.
// Every change of a preset rewrites the user file and reloads both files, so the lists always
// show what is on disk. Message thread only.
//
// Failures reach callers as std::runtime_error; errors of the files' JSON never leave the store as
// anything else. The user file is replaced only as a whole, atomically, and changed under a lock
// shared with other instances, so that none of them loses another's change. A user file that
// cannot be parsed, or whose top level is no object, contributes nothing and is left where it is;
// it is never written over: a save that has to start a new file moves it aside first and reports
// where in setAsideUserFile.
class ZebPresetController : public ZebSignals::Trackable
{
public:
    using PresetValues = std::array<float, parameterCount>;

    explicit ZebPresetController(ZebPresetHost& host, ZebPresetLocations locations = ZebPresetLocations::standard());
    ~ZebPresetController() override;

    ZebPresetController(const ZebPresetController&) = delete;
    ZebPresetController& operator=(const ZebPresetController&) = delete;

    // Emitted after a favourite change has been written and reloaded.
    ZebSignals::Signal<void()> favoriteChanged;
    // The new modified flag.
    ZebSignals::Signal<void(bool)> modifiedChanged;
    // The current preset's name; true when it comes from a selection.
    ZebSignals::Signal<void(const juce::String&, bool)> presetNameChanged;
    // The uuid of the preset just made current, for the plug-in state's "LastPresetRecorded".
    ZebSignals::Signal<void(const juce::String&)> presetRecorded;
    // Around an undoable selection: the uuid current before, then the uuid current after.
    ZebSignals::Signal<void(juce::String)> beforePresetChange;
    ZebSignals::Signal<void(unsigned)> presetSelected;
    ZebSignals::Signal<void(unsigned)> sectionOpened;
    ZebSignals::Signal<void(juce::String)> afterPresetChange;
    ZebSignals::Signal<void()> presetsReloaded;

    ZebPresetHost* processor;
    // Index into presets of the favourite.
    std::uint32_t favoriteIndex = 0;
    // Index into presets of the current preset; invalid when there is none.
    KRNChecked<unsigned> currentPreset{0u};
    // The parameters differ from the current preset.
    bool modified = false;
    std::vector<PresetSection> sections;
    // All user presets, then all factory presets, in file order.
    std::vector<PresetRecord> presets;
    std::vector<PresetFile> presetFiles;
    // Where a save last moved a user file that could not be parsed; empty when none did.
    juce::File setAsideUserFile;

    // Lists the two preset files and loads them. Called once, after the owner connected its slots.
    void initialise();
    // Rebuilds the lists from both files, resolves the favourite, reselects and emits
    // presetsReloaded. A file that cannot be read contributes what was read before the fault.
    void loadPresets();

    // The first preset with exactly this uuid; invalid when none.
    KRNChecked<unsigned> findPresetByUuid(const juce::String& uuid) const;
    // Makes the preset at index (below presets.size()) current. recordUndo 1 brackets the change
    // for the undo history; applyValues sets the stored values on the parameters that are not
    // locked. False when nothing was done.
    bool selectPreset(unsigned index, int recordUndo, bool applyValues);
    // Fails with "KRNChecked: value not valid" when no preset has the uuid.
    bool selectPresetByUuid(const std::string& uuid);
    // Reselects a preset and its modified flag without applying values (undo snapshots); nothing
    // when no preset has the uuid.
    void restoreSelection(const juce::String& uuid, bool wasModified);
    // Sets the modified flag; announces it when it changed.
    void restoreModifiedFlag(bool wasModified);

    // "None" when no preset has the uuid or its name is empty; always valid.
    KRNChecked<juce::String> getPresetName(const juce::String& uuid) const;
    // Fails with "KRNChecked: value not valid" when no preset has the uuid.
    KRNChecked<juce::String> getPresetNote(const juce::String& uuid) const;
    // "LastPresetRecorded", or the product's default preset when none was recorded.
    juce::String getLastPresetUuid() const;
    // The name of the preset "LastPresetRecorded" names; empty when none has its uuid.
    juce::String getLastPresetName() const;

    bool isParameterModified(unsigned index, float normalisedValue) const;
    // After a parameter change (both valid) or a load (both invalid).
    void updateModifiedState(KRNChecked<unsigned> changedIndex, KRNChecked<float> changedValue);

    // Preset operations. Each rewrites the user file and reloads. Presets are overwritten by uuid
    // only, so a preset keeps its identity through every change; names need not be unique. Those
    // that add content (save, replace, update, favourite) start a new user file when it is missing
    // or cannot be parsed (parsePresetDocument); the others do nothing without a user file and fail
    // with "ZebPresetController: the user preset file could not be read" on one that cannot be
    // parsed. A user file that is no regular file or is too large fails every operation with
    // "ZebPresetController: can't read the preset file"; one locked by another program for too
    // long with "ZebPresetController: the preset file is locked by another program".
    // Texts are taken by value: the reload replaces the lists that a caller's references may
    // point into.
    // A new user preset in the first user section; under the name of a preset of that section, that
    // preset replaced in place. Returns the uuid of the preset written.
    juce::String saveNewPreset(juce::String name, juce::String note, juce::String url, PresetValues values);
    // Overwrites the user preset with this uuid where it is, or adds it to the first user section.
    // A factory preset's uuid is refused with "ZebPresetController: a factory preset can't be overwritten".
    void writeUserPreset(juce::String name, juce::String note, juce::String url, juce::String uuid,
                         PresetValues values);
    void replacePreset(juce::String uuid, juce::String name, juce::String note, juce::String url, PresetValues values);
    // New url and values for a user preset; nothing for a factory preset or an unknown uuid.
    void updatePreset(juce::String uuid, juce::String url, PresetValues values);
    // New name and note for a user preset; nothing for a preset that is not in the user file.
    void editPreset(juce::String uuid, juce::String newName, juce::String newNote);
    void deleteUserPreset(unsigned index);
    // Moves the preset to position newPosition of its section, counted after its removal; a
    // position beyond the end moves it to the end.
    void moveUserPreset(unsigned index, unsigned newPosition);
    void setFavoritePreset(unsigned index);

private:
    // What the update cycle does when the user file is missing or cannot be parsed.
    enum class UserFileStart
    {
        // Starts from an empty document; an unreadable file is moved aside when the new one is written.
        newWhenNeeded,
        // Nothing for a missing file; an unreadable one fails the operation.
        existingOnly,
    };

    void readPresetFile(const PresetFile& file, std::vector<juce::String>& favourites);
    void resolveFavorite(const std::vector<juce::String>& favourites);
    void selectStartupPreset();
    void applyPresetValues(const PresetRecord& preset);

    // The user-file update cycle: reads and parses the user file, lets change edit the document
    // and, when it reports a change, writes the document back; then reloads. afterWrite runs
    // between the write and the reload.
    void updateUserFile(UserFileStart start, const std::function<bool(nlohmann::json&)>& change,
                        const std::function<void()>& afterWrite = {});

    const ZebPresetLocations locations;
};
