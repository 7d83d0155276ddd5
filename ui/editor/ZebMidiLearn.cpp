/*
 * Switches MIDI learn on and off for the whole editor, and builds the menu that lists and removes
 * the MIDI mappings. The toggle flips one flag and passes it on to the processor, the toolbar
 * button, the controls, the sketches and the glow overlay. The menu's clearing entries act through
 * midiClearMap, which edits the map held in the plugin state and then tells the processor.
 */
#include "ui/editor/ZebAudioProcessorEditor.h"

#include "ui/controls/ZevTaskButtonId.h"
#include "ui/editor/ZebMenuIds.h"
#include "ui/editor/ZebMidiLearnOverlay.h"

namespace juce
{
namespace
{
// Where a mapping's events come from, as the MIDI Learn menu names it.
String midiSourceText(ZebMidiMessageType type, int number)
{
    switch (type)
    {
    case ZebMidiMessageType::pitchBend: return "Pitch Bend";
    case ZebMidiMessageType::controller: return "CC #" + String(number);
    // Named with flats, with middle C in octave 4: note 61 reads Note Db4.
    case ZebMidiMessageType::note: return "Note " + MidiMessage::getMidiNoteName(number, false, true, 4);
    default: return {};
    }
}
} // namespace

void ZebAudioProcessorEditor::toggleMidiLearn()
{
    midiLearn = !midiLearn;
    processor.midiLearnArmed.exchange(midiLearn);

    SketchTransition& pulse = bannerToolbar->items.at(midiLearnTask)->painter->animations[ZebTextButton::pulse];
    if (midiLearn)
        pulse.start();
    else
        pulse.skipToEnd = true;

    // Every control holds the new flag before applyClickFocus and the first midiLearnChanged run,
    // so neither meets a mix of old and new values.
    for (const auto& control : controls)
        control->midiLearnActive = midiLearn;
    applyClickFocus();
    for (const auto& control : controls)
        control->midiLearnChanged();
    // A drag in a visualisation must not change parameters while the user picks what to learn.
    sketchHost.sketchEditsBlocked = midiLearn;

    if (midiLearn && midiLearnOverlay == nullptr)
    {
        midiLearnOverlay = std::make_shared<MidiLearnOverlay>();
        midiLearnOverlay->setBounds(rootPanel.getLocalBounds());
        rootPanel.addAndMakeVisible(*midiLearnOverlay);
        rootPanel.children.push_back(midiLearnOverlay);
    }
    else if (!midiLearn && midiLearnOverlay != nullptr)
    {
        rootPanel.removeChildComponent(midiLearnOverlay.get());
        // The child list shares ownership of the overlay, so resetting the member alone would
        // leave it alive.
        std::erase(rootPanel.children, midiLearnOverlay);
        midiLearnOverlay.reset();
    }
}

Component* ZebAudioProcessorEditor::getMidiLearnOverlay() const
{
    return midiLearnOverlay.get();
}

PopupMenu ZebAudioProcessorEditor::buildMidiLearnMenu()
{
    PopupMenu menu;
    if (!midiMap.empty())
    {
        std::vector<ZebMidiMap::key_type> keys;
        for (const auto& [key, index] : midiMap)
            keys.push_back(key);
        // The callback holds its own copy of the keys, so it clears what was listed when the menu
        // was built and leaves later mappings alone.
        menu.addItem("Clear All", [this, keys] { midiClearMap(keys); });
    }
    PopupMenu mapped;
    for (const auto& [key, index] : midiMap)
    {
        const String text = midiSourceText(key.first, key.second) + ": " +
                            parameterSpecs.at(checkedParameterIndex(index)).displayName;
        // The key is copied because the loop's binding refers into midiMap, which midiClearMap
        // replaces.
        mapped.addItem(text, true, true, [this, key = key] { midiClearMap({key}); });
    }
    menu.addSubMenu("Mapped (" + String(static_cast<int>(midiMap.size())) + ") ", mapped);
    menu.addSeparator();
    // This entry has no callback; its id is 29 * 30 / 2 + 0 = 435, which decodes to group 29, item
    // 0.
    menu.addItem(menuItemId(ZebMenuGroup::midiLearn), String::fromUTF8("MIDI Learn\u2026"), true, midiLearn);
    return menu;
}

void ZebAudioProcessorEditor::midiClearMap(const std::vector<ZebMidiMap::key_type>& keys)
{
    // Starting from the stored map keeps mappings that the editor's copy lacks; erasing a key that
    // is already gone does nothing.
    midiMap = processor.pluginState.getMidiMap();
    for (const auto& key : keys)
        midiMap.erase(key);
    processor.pluginState.setMidiMap(midiMap);
    processor.midiMapUpdated();
}
} // namespace juce
