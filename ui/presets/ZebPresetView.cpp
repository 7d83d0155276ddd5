/*
 * Runs the preset browser panel: it paints the bar and background, builds the list from the store,
 * and turns clicks, menu choices and keys into store calls or form requests. A store reload queues
 * rebuildList, which replaces the list, reconnects its signals, lays it out and scrolls to the
 * current preset. Menu and key commands meet in makeDefault, requestFor and requestCreateForm, and
 * they pass uuids because positions can change with a reload. The constructor has to create the
 * buttons before connecting them and the list before it returns, since resized uses both.
 */
#include "ui/presets/ZebPresetView.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/MaskFilter.h"
#include "ui/foundation/ZebMarkAllForRepaint.h"
#include "ui/foundation/ZebPopupMenuHeader.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/presets/ZebAlignedText.h"
#include "ui/presets/ZebPresetColours.h"

#include <algorithm>

namespace juce
{
namespace
{
constexpr int backgroundColourId = 0x3000008;
constexpr int titleBarColourId = 0x3000009;
constexpr int barHeight = 24;
constexpr int buttonSize = 20;

// The first preset with the uuid; invalid when none has it.
KRNChecked<unsigned> indexOfUuid(const ZebPresetController& store, const String& uuid)
{
    // The result is a position in the current list and holds until the store changes that list, so
    // callers look it up just before use.
    const auto& presets = store.presets;
    const auto found = std::find_if(presets.begin(), presets.end(), [&](const auto& p) { return p.uuid == uuid; });
    if (found == presets.end())
        return {};
    return static_cast<unsigned>(found - presets.begin());
}
} // namespace

float ZebPresetToolbar::shadowSigma()
{
    return gfx::RadiusToSigma(5.0f);
}

ZebPresetToolbar::ZebPresetToolbar() : painter(std::make_shared<Painter>(scaffold))
{
    setPainter(painter);
    setInterceptsMouseClicks(false, false);
}

void ZebPresetToolbar::Painter::paint(gfx::Canvas* canvas)
{
    // The painter holds the scaffold weakly. Locking it keeps it alive for this paint, and a null
    // result means there is nothing left to draw for.
    const auto owner = scaffold.lock();
    if (owner == nullptr)
        return;
    const auto bar = gfx::Rect::MakeXYWH(0, 0, static_cast<float>(owner->bounds.getWidth()), barHeight);
    gfx::Paint shadow;
    shadow.antiAlias = true;
    shadow.color = 0xbf000000;
    shadow.maskFilter = gfx::MaskFilter::Blur(shadowSigma());
    // Drawn before the bar and inset by 2, so mainly the blurred edge shows around it. At a width
    // of 300 the rectangle runs from 2 to 298 across and from 2 to 22 down.
    canvas->drawRect(gfx::Rect::MakeLTRB(bar.left + 2, bar.top + 2, bar.right - 2, bar.bottom - 2), shadow);
    gfx::Paint fill;
    // Full opacity is forced whatever alpha the colour has, or the shadow underneath would show
    // through the bar.
    fill.color = withAlpha(owner->getColour(titleBarColourId), 0xff);
    canvas->drawRect(bar, fill);
    drawAlignedText(canvas, "Presets", ZebTextStyle(2, owner->getColour(presetGlyphColourId), 1, 0xff111111, 0, 15), 1, bar);
}

void ZebPresetView::Painter::paint(gfx::Canvas* canvas)
{
    const auto owner = scaffold.lock();
    if (owner == nullptr)
        return;
    gfx::Paint fill;
    // 0xf2 is 242 of 255, so about 5 percent of what lies behind the panel shows through.
    fill.color = withAlpha(owner->getColour(backgroundColourId), 0xf2);
    canvas->drawPaint(fill);
}

// The entries start without buttons; styleButtons creates them, and an entry's index becomes its
// button's id.
ZebPresetView::ZebPresetView(std::shared_ptr<ZebPresetController> presetStore)
    : toolbar(std::make_shared<ZebPresetToolbar>()), buttons{{{0, nullptr, "\uE23B", 15},
                                                              {0, nullptr, "\uE104", 17},
                                                              {1, nullptr, "\uE906", 15}}},
      store(std::move(presetStore)), painter(std::make_shared<Painter>(scaffold))
{
    setPainter(painter);
    setInterceptsMouseClicks(true, true);
    setWantsKeyboardFocus(false);
    // The bound true makes each reload take the deferred path of rebuildList.
    store->presetsReloaded.connect(&ZebPresetView::rebuildList, this, true);
    viewport.setScrollBarsShown(true, false);
    addAndMakeVisible(viewport);
    styleButtons();
    for (auto& entry : buttons)
        entry.button->clicked.connect(&ZebPresetView::buttonClicked, this);
    // Added after the viewport, and the buttons after the bar, because later children lie in
    // front: the shadow falls on the list and the glyphs stay above the bar.
    addAndMakeVisible(*toolbar);
    // This list serves updateFrame. The preset list is left out because it is replaced at each
    // rebuild and updated separately.
    children.push_back(toolbar);
    for (auto& entry : buttons)
    {
        addAndMakeVisible(*entry.button);
        children.push_back(entry.button);
    }
    rebuildList(false);
}

ZebPresetView::~ZebPresetView()
{
    // Drops a rebuild that is still queued, so handleAsyncUpdate can't run on a panel that is
    // being destroyed.
    cancelPendingUpdate();
}

void ZebPresetView::styleButtons()
{
    for (std::size_t index = 0; index < buttons.size(); ++index)
    {
        ButtonEntry& entry = buttons[index];
        // Runs again when the look changes. Existing buttons are kept, since a new one would lack
        // the click connection made in the constructor.
        if (!entry.button)
            entry.button = std::make_shared<ZebTextButton>(static_cast<unsigned>(index), 1u);
        entry.button->setText(
            entry.glyph, ZebTextStyle(3, scaffold->getColour(presetGlyphColourId), 1, 0xff111111, 0, entry.textSize), false);
        entry.button->painter->data.staging.shape = ZebTextButton::roundedRectangle;
        entry.button->cycleOnClick = false;
        entry.button->painter->data.publish();
        entry.button->scaffold->markDirty();
    }
}

void ZebPresetView::buttonClicked(unsigned, unsigned id)
{
    if (id == 0)
        requestCreateForm();
    else if (id == 1)
        showRowMenu({});
    else
        closeRequested.emit();
}

// The immediate path destroys the old list's rows, so code that runs inside a row's own handler
// has to pass true.
void ZebPresetView::rebuildList(bool deferred)
{
    if (deferred)
    {
        triggerAsyncUpdate();
        return;
    }
    list = std::make_shared<ZebPresetComponent>(store);
    list->setWantsKeyboardFocus(true);
    for (const auto& section : list->sections)
        section->rowMenuRequested.connect(&ZebPresetView::showRowMenu, this);
    // Replacing the slot ends the old slot's connection, so one selection doesn't scroll several
    // times after several rebuilds.
    selectionSlot = std::make_unique<SelectionSlot>(*this);
    store->presetSelected.connect(&SelectionSlot::presetSelected, selectionSlot.get());
    viewport.setViewedComponent(list);
    // During construction the width is still 0; resized then does the layout and scrolling once
    // the panel has a size.
    if (getWidth() > 0)
    {
        layOutList();
        if (store->currentPreset.isValid())
            scrollToPreset(store->currentPreset.value());
    }
    // The keyboard focus may have been inside the list just replaced. A component that is not
    // showing can't take it, hence the test.
    if (list->isShowing())
        list->grabKeyboardFocus();
    scaffold->markDirty();
}

void ZebPresetView::handleAsyncUpdate()
{
    rebuildList(false);
}

void ZebPresetView::layOutList()
{
    list->layoutSections(getWidth());
}

void ZebPresetView::requestFor(int action, const String& uuid)
{
    ZebModalSettings request = ZebModalSettings::forAction(action);
    request.set(ZebModalSettings::uuidKey, uuid);
    modalRequested.emit(request);
}

void ZebPresetView::requestCreateForm()
{
    // Carries the action alone, as there is no preset yet to name; the other forms go through
    // requestFor, which adds the uuid.
    modalRequested.emit(ZebModalSettings::forAction(ZebModalSettings::createPreset));
}

void ZebPresetView::makeDefault(ZebPresetController& store, const std::string& uuid)
{
    const KRNChecked<unsigned> index = indexOfUuid(store, String::fromUTF8(uuid.c_str()));
    // A preset that went away since the menu opened: nothing to mark.
    if (index.isValid())
        store.setFavoritePreset(index.value());
}

PopupMenu ZebPresetView::buildRowMenu(KRNChecked<unsigned> index) const
{
    // The validity test comes first because value() must not be called on an invalid index. An
    // index past the end counts as unlisted and gives an empty quoted name.
    const bool listed = index.isValid() && index.value() < store->presets.size();
    PopupMenu menu;
    const String name = listed ? store->presets[index.value()].name : String();
    ZebPopupMenu::addHeader(menu, String::fromUTF8("\u201c") + name + String::fromUTF8("\u201d"));
    // The item numbers are what rowMenuItemChosen receives as its result, so the two have to
    // change together. 0 stays free because it means dismissed.
    menu.addItem(1, "Make Default");
    if (!listed || store->presets[index.value()].kind != factoryPresetKind)
    {
        menu.addItem(2, "Edit");
        menu.addItem(3, "Update");
        menu.addItem(4, "Delete");
    }
    return menu;
}

void ZebPresetView::showRowMenu(KRNChecked<std::string> uuid)
{
    const bool fromRow = uuid.isValid();
    // The uuid is copied into target and travels with the callback, so the choice doesn't depend
    // on the row still existing when the user makes it.
    const std::string target = fromRow ? uuid.value() : store->getLastPresetUuid().toStdString();
    PopupMenu menu = buildRowMenu(fromRow ? indexOfUuid(*store, String::fromUTF8(target.c_str()))
                                          : store->currentPreset);
    PopupMenu::dismissAllActiveMenus();
    popupMenuShowing.emit(true);
    auto options = PopupMenu::Options().withMaximumNumColumns(1).withStandardItemHeight(22);
    if (fromRow)
        options = options.withTargetComponent(this).withTargetScreenArea(
            Rectangle<int>().withPosition(Desktop::getMousePosition()));
    else
        options = options.withTargetComponent(buttons[1].button.get());
    // forComponent watches the panel and passes null to the callback if the panel was deleted
    // while the menu was open.
    menu.showMenuAsync(options, ModalCallbackFunction::forComponent(&ZebPresetView::rowMenuItemChosen, this, target));
}

void ZebPresetView::rowMenuItemChosen(int result, ZebPresetView* panel, std::string uuid)
{
    if (panel == nullptr)
        return;
    // Sent before the test for a choice, so that a dismissed menu is reported as closed too.
    panel->popupMenuShowing.emit(false);
    if (result <= 0)
        return;
    const String text = String::fromUTF8(uuid.c_str());
    if (result == 1)
        makeDefault(*panel->store, uuid);
    else if (result == 2)
        panel->requestFor(ZebModalSettings::editPreset, text);
    else if (result == 3)
        panel->requestFor(ZebModalSettings::updatePreset, text);
    else if (result == 4)
        panel->requestFor(ZebModalSettings::deletePreset, text);
    panel->resetButtonStates();
}

void ZebPresetView::scrollToPreset(unsigned index)
{
    // With no matching row both stay 0, which reads as a row at the very top: a list that is
    // scrolled down then returns to its start.
    int top = 0;
    int bottom = 0;
    if (list && index < store->presets.size())
    {
        const auto section = store->presets[index].section;
        if (section < list->sections.size())
        {
            const auto& header = *list->sections[section];
            for (const auto& row : header.rows)
                if (row->presetIndex == static_cast<int>(index))
                {
                    // Row positions are relative to their section, so the section's own position
                    // is added.
                    top = header.getY() + row->getY();
                    bottom = top + row->getHeight();
                }
        }
    }
    const Rectangle<int> visible = viewport.getVisibleArea();
    int newTop = visible.getY();
    // With 100 to 300 visible, a row from 290 to 312 moves the top to 112, so the row ends at the
    // lower edge. A row starting at 40 moves the top to 40, and one wholly in view returns without
    // scrolling.
    if (visible.getBottom() < bottom)
        newTop = bottom - visible.getHeight();
    else if (top < visible.getY())
        newTop = top;
    else
        return;
    if (list)
        viewport.setViewPosition(0, newTop);
}

void ZebPresetView::resetButtonStates()
{
    for (auto& entry : buttons)
    {
        for (auto& animation : entry.button->painter->animations)
        {
            // Stops the animation at its end value, so that a button doesn't stay halfway through
            // a change.
            animation.running = false;
            animation.progress = 1.0f;
        }
        entry.button->painter->data.staging.hover = false;
        entry.button->painter->data.publish();
        entry.button->scaffold->markDirty();
    }
}

void ZebPresetView::mouseDown(const MouseEvent&) {}

void ZebPresetView::setVisible(bool shouldBeVisible)
{
    if (shouldBeVisible)
    {
        // Runs on each call with true, even if the panel is visible already. The buttons are reset
        // before the panel appears, so no old hover state is seen.
        resetButtonStates();
        store->loadPresets();
    }
    Component::setVisible(shouldBeVisible);
}

void ZebPresetView::lookAndFeelChanged()
{
    markAllForRepaint(*this);
    // The glyph colour was copied into each button's text style, so a new colour takes effect once
    // the text is set again.
    styleButtons();
    rebuildList(false);
}

bool ZebPresetView::keyPressed(const KeyPress& key)
{
    if (key.getKeyCode() == KeyPress::escapeKey)
    {
        closeRequested.emit();
        return true;
    }
    const juce_wchar character = key.getTextCharacter();
    const String last = store->getLastPresetUuid();
    // The text character is compared, so the letters work in lower case: a capital N is not this
    // command.
    if (character == 'n')
    {
        requestCreateForm();
        return true;
    }
    if (character == 'f')
    {
        // The key counts as handled even when the uuid is no longer listed and nothing changes.
        makeDefault(*store, last.toStdString());
        return true;
    }
    // The remaining keys act on a current user preset only.
    const KRNChecked<unsigned> current = store->currentPreset;
    // The tests run in this order because each guards the next: a valid index, then one within the
    // list, then the preset's kind. False lets the key travel on.
    if (!current.isValid() || current.value() >= store->presets.size() ||
        store->presets[current.value()].kind == factoryPresetKind)
        return false;
    if (character == 'e')
        requestFor(ZebModalSettings::editPreset, last);
    else if (character == 'u')
        requestFor(ZebModalSettings::updatePreset, last);
    else if (key.getKeyCode() == KeyPress::deleteKey || key.getKeyCode() == KeyPress::backspaceKey)
        requestFor(ZebModalSettings::deletePreset, last);
    else
        return false;
    return true;
}

void ZebPresetView::resized()
{
    const int width = getWidth();
    // Twice the bar's height leaves room below the bar for its shadow, which would otherwise be
    // clipped. The viewport still starts at 24, under the shadow.
    toolbar->setBounds(0, 0, width, 2 * barHeight);
    int left = 0;
    int right = 0;
    for (auto& entry : buttons)
    {
        // At a width of 300 the left buttons start at 2 and 26 and the first right one at 278,
        // which leaves 2 units at either edge. A second right button would start at 254.
        const int x = entry.side == 1 ? width - 22 - 24 * right++ : 2 + 24 * left++;
        entry.button->setBounds(x, 2, buttonSize, buttonSize);
    }
    // A panel lower than the bar gives the viewport a height of 0 instead of a negative one.
    viewport.setBounds(0, barHeight, width, std::max(0, getHeight() - barHeight));
    layOutList();
    if (store->currentPreset.isValid())
        scrollToPreset(store->currentPreset.value());
}

bool ZebPresetView::updateFrame(bool force)
{
    bool repaint = false;
    if (isShownInWindow(*this) || force)
        for (const auto& child : children)
            repaint = child->updateFrame(false) || repaint;
    return (list && list->updateFrame(force)) || repaint;
}
} // namespace juce
