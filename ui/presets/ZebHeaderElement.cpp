/*
 * Shows one section of the preset store as a band with a toggle button and a row for each preset,
 * and turns mouse events on the rows into selection, a menu request or a reordering. The rows are
 * built once from the store, which can change afterwards, so handlers look the section up again
 * and compare identifiers before moving anything. Whether the section is open is kept in the
 * store; showExpanded copies it to the rows, button and painter and then emits sizeChanged so that
 * the surrounding list can lay itself out. A drag runs through presetMouseEvent, which feeds the
 * overlay and applies its target on release.
 */
#include "ui/presets/ZebHeaderElement.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace juce
{
namespace
{
constexpr int textColourId = 0x3000005;
constexpr std::uint32_t outlineColour = 0xff111111;
constexpr int bandHeight = 20;
constexpr int firstRowTop = 21;
// The toggle's glyphs by state: closed, open.
constexpr const char* toggleGlyphs[] = {"\uE114", "\uE113"};

const PresetSection* sectionAt(const ZebPresetController& store, unsigned index)
{
    // The pointer leads into the store's own list, so it is looked up for each use rather than
    // kept across changes. An index past the end gives null, which makes a header with an empty
    // title and no rows.
    return index < store.sections.size() ? &store.sections[index] : nullptr;
}

ZebTextLine shapedTitle(const PresetSection* section, std::uint32_t colour)
{
    ZebTextLine title;
    title.shape(section != nullptr ? section->name.toStdString() : std::string(),
                ZebTextStyle(0, colour, 0, outlineColour, 0, 14), {0, 0});
    return title;
}

std::vector<std::shared_ptr<ZebPresetElement>> makeRows(const std::shared_ptr<ZebPresetController>& store,
                                                        const PresetSection* section)
{
    std::vector<std::shared_ptr<ZebPresetElement>> rows;
    if (section == nullptr)
        return rows;
    for (std::uint32_t i = 0; i < section->presetCount; ++i)
    {
        // The section holds a contiguous range of the store's presets; each row is given its index
        // in the whole store, not in the section.
        const std::uint32_t index = section->firstPreset + i;
        rows.push_back(std::make_shared<ZebPresetElement>(store, store->presets.at(index), static_cast<int>(index)));
    }
    return rows;
}
} // namespace

// Members are initialised in the order of their declaration, so store has to be declared before
// the members that read it, and rows before overlay, which receives a copy of the list pointing to
// the same row objects.
ZebHeaderElement::ZebHeaderElement(std::shared_ptr<ZebPresetController> presetStore, unsigned index)
    : store(std::move(presetStore)), sectionIndex(index),
      readOnly(sectionAt(*store, index) != nullptr && sectionAt(*store, index)->kind == factoryPresetKind),
      firstPresetIndex(sectionAt(*store, index) != nullptr ? static_cast<int>(sectionAt(*store, index)->firstPreset)
                                                           : 0),
      rows(makeRows(store, sectionAt(*store, index))), overlay(std::make_unique<DraggableElement>(rows)),
      painter(
          std::make_shared<Painter>(scaffold, shapedTitle(sectionAt(*store, index), scaffold->getColour(textColourId))))
{
    setPainter(painter);
    setInterceptsMouseClicks(true, true);
    setWantsKeyboardFocus(true);
    for (const auto& row : rows)
    {
        row->rowMouseEvent.connect(&ZebHeaderElement::presetMouseEvent, this);
        children.push_back(row);
        row->setVisible(true);
        addChildComponent(row.get());
    }

    const std::uint32_t glyphColour = scaffold->getColour(textColourId);
    for (unsigned state = 0; state < 2; ++state)
        toggleButton.setTextAt(state, toggleGlyphs[state], ZebTextStyle(3, glyphColour, 1, outlineColour, 0, 13),
                               false);
    toggleButton.setWantsKeyboardFocus(false);
    // The button doesn't advance its state by itself: a click runs toggle, and showExpanded then
    // picks the glyph from the section's flag, so the two can't drift apart.
    toggleButton.cycleOnClick = false;
    toggleButton.setBounds(0, 0, bandHeight, bandHeight);
    toggleButton.scaffold->setColour(ZebTextButton::backgroundOnColourId, 0x00000000);
    toggleButton.scaffold->setColour(ZebTextButton::hoverBackgroundColourId, 0x00000000);
    toggleButton.clicked.connect(&ZebHeaderElement::toggle, this);
    addAndMakeVisible(toggleButton);

    const PresetSection* section = storeSection();
    showExpanded(section != nullptr && section->expanded);
    store->sectionOpened.connect(&ZebHeaderElement::sectionOpened, this);
    painter->lastSection.store(store->sections.size() == sectionIndex + 1, std::memory_order_relaxed);
    // Added last, so the insertion line lies over the rows. A read-only section never shows the
    // overlay, though it exists and resized still sets its bounds.
    if (!readOnly)
        addChildComponent(overlay.get());
}

ZebHeaderElement::~ZebHeaderElement() = default;

PresetSection* ZebHeaderElement::storeSection() const
{
    return sectionIndex < store->sections.size() ? &store->sections[sectionIndex] : nullptr;
}

void ZebHeaderElement::toggle()
{
    PresetSection* section = storeSection();
    if (section != nullptr)
        section->expanded = !section->expanded;
    // If the section is gone from the store, the header closes.
    showExpanded(section != nullptr && section->expanded);
}

void ZebHeaderElement::sectionOpened(unsigned section)
{
    if (section != sectionIndex)
        return;
    const PresetSection* opened = storeSection();
    showExpanded(opened != nullptr && opened->expanded);
}

void ZebHeaderElement::showExpanded(bool expanded)
{
    for (const auto& row : rows)
        row->setVisible(expanded);
    // Provisional: the list's layout that sizeChanged starts sets the final height.
    const int height = expanded && !rows.empty() ? rows.back()->getBottom() : bandHeight;
    // This can run resized at once, which restacks the rows and fits the overlay to the new
    // height.
    setBounds(getX(), getY(), getWidth(), height);
    toggleButton.setSelectedIndex(expanded ? 1u : 0u, false);
    painter->expanded.store(expanded, std::memory_order_relaxed);
    sizeChanged.emit();
}

void ZebHeaderElement::mouseDown(const MouseEvent&)
{
    toggle();
    scaffold->markDirty();
}

bool ZebHeaderElement::keyPressed(const KeyPress&)
{
    // Unhandled keys travel on to the parent component.
    return false;
}

void ZebHeaderElement::resized()
{
    int y = firstRowTop;
    for (const auto& row : rows)
    {
        row->setBounds(0, y, row->getWidth(), row->getHeight());
        y = row->getBottom();
    }
    // A closed header is just the band, 20 - 20 = 0, and the limit keeps the height from going
    // negative for a smaller one.
    overlay->setBounds(0, bandHeight, getWidth(), std::max(getHeight() - bandHeight, 0));
}

bool ZebHeaderElement::updateFrame(bool force)
{
    bool repaint = false;
    // Rows of a header that isn't shown are skipped unless forced. Each call stands before the
    // "or": with repaint first, the first row that reports a change would keep the later ones from
    // updating.
    if (isShownInWindow(*this) || force)
        for (const auto& row : children)
            repaint = row->updateFrame(false) || repaint;
    return toggleButton.updateFrame(force) || repaint;
}

void ZebHeaderElement::presetMouseEvent(const std::string& uuid, const MouseEvent& event, bool isUp)
{
    if (isUp)
    {
        // The drop is applied only if the store still holds the dragged row's preset at the same
        // index; after a reload the move could otherwise hit another preset.
        if (!readOnly && overlay->dragging && storeStillMatches(overlay->draggedRow))
        {
            const unsigned dragged = overlay->draggedRow;
            // The target counts gaps with the dragged row still in place. Taking the row out
            // shifts later gaps by one, so row 0 dropped at target 2 ends at 1, while row 2
            // dropped at target 1 ends at 1 unchanged. The source is passed as an index in the
            // store, the destination as a row of this section.
            if (const KRNChecked<unsigned> target = overlay->insertionPoint(); target.isValid())
                store->moveUserPreset(static_cast<unsigned>(firstPresetIndex) + dragged,
                                      dragged < target.value() ? target.value() - 1 : target.value());
        }
        // Runs on every release, dragged or not, and after the target has been read, because it
        // clears the row and the offset.
        overlay->endDrag();
        return;
    }
    // Handled before the selection, so asking for the menu leaves the selected preset alone.
    if (event.mods.isPopupMenu())
    {
        rowMenuRequested.emit(uuid);
        return;
    }
    try
    {
        store->selectPresetByUuid(uuid);
    }
    catch (const std::runtime_error&)
    {
        // The store reloaded and no longer holds this row's preset; the list is rebuilt on the
        // next turn of the message loop, until then the row does nothing.
        return;
    }
    if (readOnly || !event.mouseWasDraggedSinceMouseDown())
        return;
    if (!overlay->dragging)
    {
        const KRNChecked<unsigned> index = store->findPresetByUuid(juce::String::fromUTF8(uuid.c_str()));
        if (!index.isValid())
            return;
        // Converts the store's index to a row of this section. If the preset now lies before the
        // section's first one, the unsigned difference wraps to a huge number and startDrag
        // rejects it.
        overlay->startDrag(index.value() - static_cast<unsigned>(firstPresetIndex));
    }
    // Halves to even, the current rounding mode's default.
    overlay->dragOffset = static_cast<int>(std::nearbyint(event.position.y - event.mouseDownPosition.y));
    // Needs the new offset in place, as the target is computed from it.
    overlay->updateInsertionLine();
    overlay->scaffold->markDirty();
}

bool ZebHeaderElement::storeStillMatches(unsigned row) const
{
    const std::size_t index = static_cast<std::size_t>(firstPresetIndex) + row;
    // The range checks come first because they guard the two element accesses. Comparing
    // identifiers also catches a store that has kept its size but changed its order.
    return row < rows.size() && index < store->presets.size() && store->presets[index].uuid == rows[row]->record.uuid;
}
} // namespace juce
