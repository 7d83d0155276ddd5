#include "plugin/ZebPresetController.h"

#include "plugin/ZebAudioParameter.h"
#include "plugin/ZebPresetFileIO.h"
#include "plugin/ZebPresetFileLock.h"
#include "plugin/ZebPresetReader.h"
#include "product/ParameterMapping.h"
#include "product/ProductLinks.h"

#include <algorithm>
#include <optional>
#include <utility>

ZebPresetController::ZebPresetController(ZebPresetHost& host, ZebPresetLocations presetLocations)
    : processor(&host), locations(std::move(presetLocations))
{
}

ZebPresetController::~ZebPresetController() = default;

void ZebPresetController::initialise()
{
    presetFiles = {{userPresetKind, locations.userFile}, {factoryPresetKind, locations.factoryFile}};
    loadPresets();
}

void ZebPresetController::loadPresets()
{
    const std::vector<PresetSection> previousSections = std::move(sections);
    sections.clear();
    presets.clear();
    std::vector<juce::String> favourites;
    for (const PresetFile& file : presetFiles)
        readPresetFile(file, favourites);
    for (PresetSection& section : sections)
    {
        const auto previous = std::find_if(previousSections.begin(), previousSections.end(),
                                           [&](const PresetSection& old) { return old.name == section.name; });
        if (previous != previousSections.end())
            section.expanded = previous->expanded;
    }
    resolveFavorite(favourites);
    selectStartupPreset();
    presetsReloaded.emit();
}

namespace
{
// The document of a preset file: null when it is empty, nothing when it is missing or no usable
// document.
std::optional<nlohmann::json> readPresetDocumentFile(const juce::File& file)
{
    const std::optional<std::string> text = readPresetFileText(file);
    return text ? parsePresetDocument(*text) : std::nullopt;
}

// Files of older versions keep everything under "0001".
bool needsMigration(const nlohmann::json& document)
{
    return document.contains("0001") && !document.contains(productMember);
}

// Copies "0001" to the product member (the old member stays) and writes the file back, under the
// file's lock and to the file as it is then: another instance may have migrated it and saved a
// preset since it was read. The returned document is the one written, equal to what a re-read
// would give. A file that cannot be written (a bundle) fails.
std::optional<nlohmann::json> migrateOldKey(const juce::File& file)
{
    const ZebPresetFileLock lock(file);
    std::optional<nlohmann::json> document = readPresetDocumentFile(file);
    if (document && needsMigration(*document))
    {
        (*document)[productMember] = (*document)["0001"];
        writePresetDocument(file, *document);
    }
    return document;
}
} // namespace

void ZebPresetController::readPresetFile(const PresetFile& file, std::vector<juce::String>& favourites)
{
    if (file.kind != userPresetKind && file.kind != factoryPresetKind)
        return;
    try
    {
        // A file that can't be used stays where it is, untouched: other instances read it too,
        // and only a save that has to start a new file moves it aside.
        std::optional<nlohmann::json> document = readPresetDocumentFile(file.path);
        if (document && needsMigration(*document))
            document = migrateOldKey(file.path);
        if (!document || !document->is_object() || !document->contains(productMember))
            return;
        const PresetChannelCounts channels{processor->getMainInputChannelCount(),
                                           processor->getMainOutputChannelCount()};
        readPresetDocument(document->at(productMember), file.kind, channels, {sections, presets, favourites});
    }
    catch (const std::exception&)
    {
        // A file that does not fit contributes what was read before the fault; the next file is
        // still read.
    }
}

void ZebPresetController::resolveFavorite(const std::vector<juce::String>& favourites)
{
    // The user file's favourite comes first and wins when it names a user preset; otherwise the
    // last favourite that names a preset stands.
    bool found = false;
    for (const juce::String& uuid : favourites)
    {
        const KRNChecked<unsigned> index = findPresetByUuid(uuid);
        if (!index.isValid())
            continue;
        favoriteIndex = index.value();
        found = true;
        if (presets[favoriteIndex].kind == userPresetKind)
            return;
    }
    if (found)
        return;
    const auto firstFactory = std::find_if(presets.begin(), presets.end(),
                                           [](const PresetRecord& preset) { return preset.kind == factoryPresetKind; });
    favoriteIndex = firstFactory == presets.end() ? 0u : static_cast<std::uint32_t>(firstFactory - presets.begin());
}

void ZebPresetController::selectStartupPreset()
{
    currentPreset.invalidate();
    const juce::String recorded = processor->getLastPresetRecorded();
    const KRNChecked<unsigned> last = recorded.isEmpty() ? KRNChecked<unsigned>{} : findPresetByUuid(recorded);
    const unsigned candidate = last.isValid() ? last.value() : favoriteIndex;
    // A preset left outside every section by a faulty file is not selected at start-up.
    if (presets.empty() || presets[candidate].section >= sections.size())
        return;
    selectPreset(candidate, 0, false);
    sections[presets[candidate].section].expanded = true;
    if (!last.isValid())
        updateModifiedState({}, {});
}

KRNChecked<unsigned> ZebPresetController::findPresetByUuid(const juce::String& uuid) const
{
    const auto found = std::find_if(presets.begin(), presets.end(),
                                    [&](const PresetRecord& preset) { return preset.uuid == uuid; });
    if (found == presets.end())
        return {};
    return static_cast<unsigned>(found - presets.begin());
}

bool ZebPresetController::selectPreset(unsigned index, int recordUndo, bool applyValues)
{
    if (presets.empty())
        return false;
    const bool hadCurrent = currentPreset.isValid();
    const unsigned previous = hadCurrent ? currentPreset.value() : 0u;
    if (hadCurrent && index == previous && !modified)
        return false;
    currentPreset = index;
    const PresetRecord& preset = presets[index];
    if (preset.section < sections.size() && !sections[preset.section].expanded)
    {
        sections[preset.section].expanded = true;
        sectionOpened.emit(preset.section);
    }
    const bool bracketed = recordUndo == 1 && hadCurrent;
    if (bracketed)
        beforePresetChange.emit(presets[previous].uuid);
    if (applyValues)
    {
        applyPresetValues(preset);
        modified = false;
        modifiedChanged.emit(false);
    }
    presetNameChanged.emit(preset.name, true);
    presetRecorded.emit(preset.uuid);
    presetSelected.emit(index);
    if (bracketed)
        afterPresetChange.emit(preset.uuid);
    return true;
}

void ZebPresetController::applyPresetValues(const PresetRecord& preset)
{
    const std::array<bool, parameterCount> locked = processor->getParameterLockStates();
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        juce::ZebAudioParameter* parameter = processor->getPresetParameter(index);
        if (locked[index] || !preset.values[index].isValid() || parameter == nullptr)
            continue;
        const ParameterRangeSpec& range = parameterRangeSpecs[index];
        const float value = std::clamp(preset.values[index].value(), normalisedValueFromPlain(index, range.minimum),
                                       normalisedValueFromPlain(index, range.maximum));
        // As the host hears of any other change, without a gesture: the undo history brackets the
        // whole selection instead.
        parameter->setValue(value);
        parameter->sendValueChangedMessageToListeners(value);
    }
}

bool ZebPresetController::selectPresetByUuid(const std::string& uuid)
{
    return selectPreset(findPresetByUuid(juce::String::fromUTF8(uuid.c_str())).value(), 1, true);
}

void ZebPresetController::restoreSelection(const juce::String& uuid, bool wasModified)
{
    const KRNChecked<unsigned> index = findPresetByUuid(uuid);
    if (!index.isValid())
        return;
    selectPreset(index.value(), 0, false);
    modified = wasModified;
    const PresetRecord& preset = presets[index.value()];
    modifiedChanged.emit(wasModified);
    presetNameChanged.emit(preset.name, false);
    presetRecorded.emit(preset.uuid);
}

void ZebPresetController::restoreModifiedFlag(bool wasModified)
{
    if (std::exchange(modified, wasModified) != wasModified)
        modifiedChanged.emit(wasModified);
}

KRNChecked<juce::String> ZebPresetController::getPresetName(const juce::String& uuid) const
{
    const KRNChecked<unsigned> index = findPresetByUuid(uuid);
    if (!index.isValid() || presets[index.value()].name.isEmpty())
        return juce::String("None");
    return presets[index.value()].name;
}

KRNChecked<juce::String> ZebPresetController::getPresetNote(const juce::String& uuid) const
{
    return presets[findPresetByUuid(uuid).value()].note;
}

juce::String ZebPresetController::getLastPresetUuid() const
{
    const std::string recorded = processor->getLastPresetRecorded().toStdString();
    return juce::String(std::string(lastPresetUuid(recorded)));
}

juce::String ZebPresetController::getLastPresetName() const
{
    const juce::String recorded = processor->getLastPresetRecorded();
    const KRNChecked<unsigned> index = findPresetByUuid(recorded);
    return index.isValid() ? presets[index.value()].name : juce::String();
}

bool ZebPresetController::isParameterModified(unsigned index, float normalisedValue) const
{
    // Switching the processing on or off is no change of the preset.
    if (index == 0 || !currentPreset.isValid() || index >= parameterCount)
        return false;
    const KRNChecked<float>& stored = presets[currentPreset.value()].values[index];
    if (!stored.isValid())
        return false;
    // Compared as quantised plain values, so differences below one step do not count.
    return plainValueFromNormalised(index, normalisedValue) != plainValueFromNormalised(index, stored.value());
}

void ZebPresetController::updateModifiedState(KRNChecked<unsigned> changedIndex, KRNChecked<float> changedValue)
{
    bool now = changedIndex.isValid() && changedValue.isValid() &&
               isParameterModified(changedIndex.value(), changedValue.value());
    for (unsigned index = 0; !now && index < parameterCount; ++index)
    {
        const juce::ZebAudioParameter* parameter = processor->getPresetParameter(index);
        if (parameter == nullptr || (changedIndex.isValid() && changedIndex.value() == index))
            continue;
        now = isParameterModified(index, parameter->getNormalisedValue());
    }
    restoreModifiedFlag(now);
}
