/*
 * Feeds arbitrary bytes to the preset store, either as a preset file alone or as a user file
 * followed by a short script of operations on it. Each run starts from an emptied folder, loads a
 * store on a fake host, and then selects presets to see what reaches the host's parameters. In a
 * script this check repeats after each step, so its selections also supply the values that the
 * next operation saves. A store that fails to load ends the run early, with the broken rule as its
 * result.
 */
#include "fuzz/ZebInputChecks.h"

#include "fuzz/ZebBrokenRules.h"
#include "plugin/ZebPresetController.h"
#include "testing/FakePresetHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace
{
using presettest::FakePresetHost;

// Selecting applies a preset's values; more presets than this add time, not cases.
constexpr std::size_t presetsSelected = 8;

// The store's files in the emptied folder: the user file under it as under a home folder, the
// factory file in a bundle folder of its own.
ZebPresetLocations emptiedLocations(const juce::File& folder)
{
    folder.deleteRecursively();
    folder.createDirectory();
    // Only the paths are made here; the bundle folder appears when a file is written into it.
    return {userPresetFileIn(folder), folder.getChildFile("Bundle/ZevPresets.json")};
}

void writeFile(const juce::File& file, const void* data, std::size_t size)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData(data, size);
}

// A store reading its files with the host, or the rule its construction broke.
struct LoadedStore
{
    // Declared before the store built on it: members are destroyed in reverse order, so the store
    // goes while the host still lives.
    FakePresetHost host;
    std::unique_ptr<ZebPresetController> store;
};

// Leaves the store null on failure, even when it was constructed and only initialise threw.
// Callers must test for null before using it.
void load(LoadedStore& loaded, const ZebPresetLocations& locations, ZebBrokenRules& rules)
{
    try
    {
        loaded.store = std::make_unique<ZebPresetController>(loaded.host, locations);
        loaded.store->initialise();
    }
    catch (const std::exception& error)
    {
        rules.require(false, std::string("loading the presets let out: ") + error.what());
        loaded.store.reset();
    }
}

// Needs a loaded store. Entries marked invalid are passed over, while valid ones must be finite.
// Selecting then changes the host, where the ranges are checked.
void requireUsablePresets(ZebBrokenRules& rules, LoadedStore& loaded)
{
    ZebPresetController& store = *loaded.store;
    for (const PresetRecord& preset : store.presets)
    {
        for (const KRNChecked<float>& value : preset.values)
            rules.require(!value.isValid() || std::isfinite(value.value()),
                          "preset \"" + preset.name.toStdString() + "\" holds a value that is not finite");
    }
    // With 20 presets the first 8 are selected, with 3 all of them, and with none the loop does
    // not run.
    const auto selected = static_cast<unsigned>(std::min(store.presets.size(), presetsSelected));
    for (unsigned preset = 0; preset < selected; ++preset)
    {
        store.selectPreset(preset, 0, true);
        for (unsigned index = 0; index < parameterCount; ++index)
            rules.requireInRange(*loaded.host.parameters[index], index);
    }
}

using PresetValues = ZebPresetController::PresetValues;

PresetValues currentValues(const FakePresetHost& host)
{
    PresetValues values{};
    for (unsigned index = 0; index < parameterCount; ++index)
        values[index] = host.plain(index);
    return values;
}

// An operation of the script, with the byte that picks its preset, name or position. Operations
// that name a preset skip on an empty list.
struct Operation
{
    const char* name;
    // A plain function pointer, so the table's lambdas can capture nothing and get all they need
    // as arguments.
    void (*run)(ZebPresetController& store, const PresetValues& values, std::uint8_t argument, ZebBrokenRules& rules);
};

// The list must not be empty, as the remainder would divide by zero. With 3 presets, argument 7
// picks index 1.
unsigned presetAt(const ZebPresetController& store, std::uint8_t argument)
{
    return static_cast<unsigned>(argument % store.presets.size());
}

// On an empty list it makes up an identifier, such as fuzz-7, so the operations that go by uuid
// still run, with one that no preset has.
juce::String uuidAt(const ZebPresetController& store, std::uint8_t argument)
{
    return store.presets.empty() ? juce::String("fuzz-") + juce::String(argument)
                                 : store.presets[presetAt(store, argument)].uuid;
}

// Only four names exist, so arguments 2 and 6 both give Preset 2 and repeated names come up often.
juce::String nameFor(std::uint8_t argument)
{
    return "Preset " + juce::String(argument % 4);
}

// The order is part of the input format: a script byte picks its entry by remainder, so inserting
// or reordering entries changes what a stored input does.
const Operation operations[] = {
    {"save new",
     [](ZebPresetController& store, const PresetValues& values, std::uint8_t argument, ZebBrokenRules& rules) {
         const juce::String uuid = store.saveNewPreset(nameFor(argument), "note", "url", values);
         rules.require(store.findPresetByUuid(uuid).isValid(), "save new reported a preset that is not listed");
     }},
    {"write",
     [](ZebPresetController& store, const PresetValues& values, std::uint8_t argument, ZebBrokenRules&) {
         store.writeUserPreset(nameFor(argument), "note", "url", uuidAt(store, argument), values);
     }},
    {"replace",
     [](ZebPresetController& store, const PresetValues& values, std::uint8_t argument, ZebBrokenRules&) {
         store.replacePreset(uuidAt(store, argument), nameFor(argument), "note", "url", values);
     }},
    {"update", [](ZebPresetController& store, const PresetValues& values, std::uint8_t argument,
                  ZebBrokenRules&) { store.updatePreset(uuidAt(store, argument), "url", values); }},
    {"edit", [](ZebPresetController& store, const PresetValues&, std::uint8_t argument,
                ZebBrokenRules&) { store.editPreset(uuidAt(store, argument), nameFor(argument), "new note"); }},
    {"delete",
     [](ZebPresetController& store, const PresetValues&, std::uint8_t argument, ZebBrokenRules&) {
         if (!store.presets.empty())
             store.deleteUserPreset(presetAt(store, argument));
     }},
    {"move",
     [](ZebPresetController& store, const PresetValues&, std::uint8_t argument, ZebBrokenRules&) {
         // The same byte gives the preset and a target from 0 to 15, which may lie past the end:
         // with 5 presets, 83 moves index 3 to position 5.
         if (!store.presets.empty())
             store.moveUserPreset(presetAt(store, argument), argument / 16u);
     }},
    {"favourite",
     [](ZebPresetController& store, const PresetValues&, std::uint8_t argument, ZebBrokenRules&) {
         if (!store.presets.empty())
             store.setFavoritePreset(presetAt(store, argument));
     }},
};
} // namespace

std::string checkPresetFile(const juce::File& folder, const juce::MemoryBlock& input, bool factoryFile)
{
    ZebBrokenRules rules;
    const ZebPresetLocations locations = emptiedLocations(folder);
    // The other file stays absent, so the store has just this one to read.
    writeFile(factoryFile ? locations.factoryFile : locations.userFile, input.getData(), input.getSize());
    LoadedStore loaded;
    load(loaded, locations, rules);
    if (loaded.store != nullptr)
        requireUsablePresets(rules, loaded);
    return rules.text;
}

std::string checkPresetOperations(const juce::File& folder, const juce::MemoryBlock& input)
{
    ZebBrokenRules rules;
    const auto* bytes = static_cast<const std::uint8_t*>(input.getData());
    // The first byte asks for up to 7 steps of two bytes each, cut to the whole pairs present. Six
    // bytes starting with 5 give 2 steps, and the file starts at offset 5 with one byte. Testing
    // the size first keeps the unsigned subtraction from wrapping on empty input.
    const std::size_t count = input.getSize() > 0 ? std::min<std::size_t>(bytes[0] % 8, (input.getSize() - 1) / 2) : 0;
    const std::size_t fileStart = input.getSize() > 0 ? 1 + 2 * count : 0;
    const ZebPresetLocations locations = emptiedLocations(folder);
    writeFile(locations.userFile, bytes + fileStart, input.getSize() - fileStart);

    LoadedStore loaded;
    load(loaded, locations, rules);
    if (loaded.store == nullptr)
        return rules.text;
    ZebPresetController& store = *loaded.store;
    for (std::size_t step = 0; step < count; ++step)
    {
        const Operation& operation = operations[bytes[1 + 2 * step] % std::size(operations)];
        try
        {
            // The values are read from the host anew at each step, before the operation runs.
            operation.run(store, currentValues(loaded.host), bytes[2 + 2 * step], rules);
        }
        catch (const std::runtime_error&)
        {
            // The store's way of failing.
        }
        catch (const std::exception& error)
        {
            rules.require(false, std::string(operation.name) +
                                     " let out an exception other than std::runtime_error: " + error.what());
        }
        // Compared after every step, so a later operation that overwrites the copy is noticed as
        // well. The operation named is the one after which the difference showed.
        if (store.setAsideUserFile != juce::File())
        {
            juce::MemoryBlock setAside;
            rules.require(store.setAsideUserFile.loadFileAsData(setAside) &&
                              setAside.matches(bytes + fileStart, input.getSize() - fileStart),
                          std::string(operation.name) + " lost the file it set aside");
        }
        // Runs after a refused operation too: a failure must still leave a usable list.
        requireUsablePresets(rules, loaded);
    }
    return rules.text;
}
