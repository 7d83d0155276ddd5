/*
 * Keeps one row's text layout, height and marks in step with the store. The list calls
 * layoutForWidth, which shapes the name and note when no layout for that width is cached and hands
 * the paragraph to the painter; the store's slots either drop that cache or replace the indices
 * the painter compares. What changes after construction reaches the painting thread through the
 * painter's atomics. Mouse events are passed on with the preset's uuid.
 */
#include "ui/presets/ZebPresetElement.h"
#include "ui/presets/ZebPresetColours.h"

#include <cmath>
#include <utility>

namespace juce
{
namespace
{
constexpr int textColourId = 0x3000005;
constexpr std::uint32_t outlineColour = 0xff111111;
// Thin space, en dash, thin space.
constexpr const char* noteSeparator = "\u2009\u2013\u2009";
// The text starts right of the default glyph's column and ends clear of the scroll bar.
constexpr int textLeft = 28;
constexpr int textRightMargin = 8;
constexpr int rowPadding = 3;
} // namespace

// Member order matters: isModifiedCurrent reads store and presetIndex while modifiedMark is being
// initialised, and the painter's arguments read store, so both must be declared earlier.
ZebPresetElement::ZebPresetElement(std::shared_ptr<ZebPresetController> presetStore, const PresetRecord& preset,
                                   int index)
    : store(std::move(presetStore)), record(preset), presetIndex(index), modifiedMark(isModifiedCurrent()),
      painter(std::make_shared<Painter>(scaffold, index, static_cast<int>(store->currentPreset.value()),
                                        static_cast<int>(store->favoriteIndex)))
{
    setPainter(painter);
    setOpaque(true);
    setWantsKeyboardFocus(true);
    store->modifiedChanged.connect(&ZebPresetElement::modifiedChanged, this);
    store->presetSelected.connect(&ZebPresetElement::presetSelected, this);
    store->favoriteChanged.connect(&ZebPresetElement::favoriteChanged, this);
}

ZebPresetElement::~ZebPresetElement() = default;

bool ZebPresetElement::isModifiedCurrent() const
{
    return static_cast<int>(store->currentPreset.value()) == presetIndex && store->modified;
}

int ZebPresetElement::layoutForWidth(int width)
{
    const int scrollBarWidth = getLookAndFeel().getDefaultScrollbarWidth();
    // A cached width of 0 stands for no layout, so a row that forgot its layout is shaped again
    // here.
    if (width != layoutWidth)
    {
        const std::uint32_t text = scaffold->getColour(textColourId);
        auto paragraph = std::make_shared<ZebParagraph>();
        paragraph->reset(false);
        paragraph->addText(record.name.toStdString(), ZebTextStyle(0, text, 0, outlineColour, 0, 14));
        if (record.note.isNotEmpty())
        {
            // The separator and note reuse the name's colour at lower alpha: 0x40 is about a
            // quarter, 0x80 about half.
            paragraph->addText(noteSeparator, ZebTextStyle(1, withAlpha(text, 0x40), 1, outlineColour, 0, 14));
            paragraph->addText(record.note.toStdString(),
                               ZebTextStyle(1, withAlpha(text, 0x80), 0, outlineColour, 0, 14));
        }
        // A width of 300 with a scroll bar of 10 leaves 300 - 10 - 28 - 8 = 254 for the text.
        paragraph->layout(static_cast<float>(width - scrollBarWidth - textLeft - textRightMargin));
        // The fraction is dropped: a text height of 17.6 counts as 17 and makes a row of 20.
        // Without a shaped paragraph the row is just the padding, 3.
        textHeight = paragraph->paragraph ? static_cast<int>(paragraph->paragraph->getHeight()) : 0;
        layoutWidth = width;
        // Handed over only after shaping and measuring, because the painter may load it at any
        // moment.
        painter->paragraph.store(std::move(paragraph));
    }
    // Read before setBounds: resized forgets the text height.
    const int height = textHeight + rowPadding;
    // A changed size runs resized, which clears the cached width, so the next call shapes the text
    // once more; the cache lasts once the size has settled.
    setBounds(getX(), getY(), width, height);
    return height;
}

void ZebPresetElement::mouseDown(const MouseEvent& event)
{
    rowMouseEvent.emit(record.uuid.toStdString(), event, false);
}

void ZebPresetElement::mouseDrag(const MouseEvent& event)
{
    rowMouseEvent.emit(record.uuid.toStdString(), event, false);
}

void ZebPresetElement::mouseUp(const MouseEvent& event)
{
    rowMouseEvent.emit(record.uuid.toStdString(), event, true);
}

bool ZebPresetElement::keyPressed(const KeyPress&)
{
    return false;
}

void ZebPresetElement::resized()
{
    // Only the cached numbers go. The painter keeps the old paragraph and can draw it until the
    // next layout replaces it.
    layoutWidth = 0;
    textHeight = 0;
}

void ZebPresetElement::modifiedChanged()
{
    // Every row is connected to this signal, so rows whose mark did not flip leave early and keep
    // their layout.
    const bool mark = isModifiedCurrent();
    if (mark == modifiedMark)
        return;
    modifiedMark = mark;
    // Called directly, with no size change, to make the next layoutForWidth shape the text again.
    resized();
    scaffold->markDirty();
}

void ZebPresetElement::presetSelected(unsigned index)
{
    // The repaint is requested by the list's own slot for the same signal.
    painter->selectedIndex.exchange(static_cast<int>(index));
}

void ZebPresetElement::favoriteChanged()
{
    painter->favoriteIndex.exchange(static_cast<int>(store->favoriteIndex));
}
} // namespace juce
