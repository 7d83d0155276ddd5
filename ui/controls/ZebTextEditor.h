#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Path.h"
#include "signals/ZebSignals.h"
#include "ui/foundation/KRNDataMover.h"
#include "ui/foundation/ZebComponent.h"
#include "ui/foundation/ZebParagraph.h"
#include "ui/foundation/ZebScaffold.h"
#include "ui/foundation/ZebTextStyle.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace juce
{
// The single-line text field of the window's forms. It keeps its text as a String, lays it out
// as one paragraph scrolled sideways to keep the caret in view, and edits it with the mouse, the
// keyboard, the clipboard, a context menu and the platform's text input. Positions count code
// points of the text. Message thread; its painter draws it on the OpenGL thread.
class ZebTextEditor : public ZebComponent, public TextInputTarget, public ZebSignals::Trackable
{
public:
    class Painter;

    // The context menu's item ids.
    enum MenuItem : int
    {
        deleteItem = 4098,
        cutItem = 4099,
        copyItem = 4100,
        pasteItem = 4101,
        selectAllItem = 4102,
    };

    // The palette colours it draws with.
    enum ColourId : int
    {
        fieldColourId = 0x1000200,
        textColourId = 0x1000201,
        highlightColourId = 0x1000202,
        outlineColourId = 0x1000205,
        focusedOutlineColourId = 0x1000206,
    };

    ZebTextEditor();
    ~ZebTextEditor() override;

    // Lays the shown text out again, scrolls it to the caret and publishes the painter data. The
    // owner calls it after setting the text, placeholder, style or mode flags.
    void relayout();
    void publishPainterData();
    // Moves the caret; extending keeps the end of the selection that the caret did not drag.
    void moveCaretTo(int position, bool extendSelection);

    // Edits; each ends in insertTextAtCaret, which emits textChanged.
    void deleteSelection();
    void deleteBackward();
    void deleteForward();
    void paste();
    void copy();
    void cut();
    // Everything selected, the caret at the start.
    void selectAll();

    // The context menu as it would be shown now, and the action of one of its items.
    PopupMenu makeContextMenu() const;
    void performMenuItem(int itemId);

    // juce.
    void mouseDown(const MouseEvent& event) override;
    void mouseDrag(const MouseEvent& event) override;
    void mouseUp(const MouseEvent& event) override;
    void mouseDoubleClick(const MouseEvent& event) override;
    bool keyPressed(const KeyPress& key) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;
    bool updateFrame(bool force) override;

    // Text input.
    bool isTextInputActive() const override;
    Range<int> getHighlightedRegion() const override { return selection; }
    void setHighlightedRegion(const Range<int>& range) override;
    void setTemporaryUnderlining(const Array<Range<int>>& ranges) override;
    String getTextInRange(const Range<int>& range) const override;
    void insertTextAtCaret(const String& textToInsert) override;
    int getCaretPosition() const override { return caret; }
    Rectangle<int> getCaretRectangleForCharIndex(int characterIndex) const override;
    int getTotalNumChars() const override { return text.length(); }
    int getCharIndexForPoint(Point<int> point) const override;
    RectangleList<int> getTextBounds(Range<int> textRange) const override;

    ZebSignals::Signal<void()> textChanged;
    ZebSignals::Signal<void()> cancelled;
    ZebSignals::Signal<void()> committed;

    const std::shared_ptr<Painter> painter;
    std::shared_ptr<ZebParagraph> paragraph;

    // Set by the owner, followed by relayout.
    bool passwordMode = false;
    bool readOnly = false;
    bool consumeReturnAndEscape = true;
    // The mouse is ignored and gaining the focus selects everything.
    bool selectAllField = false;
    int border = 2;
    String text;
    String placeholder;
    std::uint32_t placeholderColour = 0;
    ZebTextStyle style;

    gfx::Point getTextOrigin() const { return textOrigin; }
    const Array<Range<int>>& getUnderlines() const { return underlines; }

private:
    // The caret at start and everything up to end selected (end first, so the caret stays at the
    // start).
    void selectFromEnd(int start, int end);
    void showContextMenu(const MouseEvent& event);
    bool handleCaretKey(const KeyPress& key);
    bool handleEditKey(const KeyPress& key);
    // The paragraph's queries count UTF-16 units of the shown text.
    std::size_t unitsBefore(int position) const;
    int positionOfUnits(std::size_t units) const;
    int indexAt(Point<float> point) const;
    // The first tight box of the range, in paragraph coordinates; empty without one.
    gfx::Rect firstBox(int start, int end) const;
    // The right edge of the character before the caret; 0 at the start.
    float caretX() const;
    gfx::Rect caretRect() const;
    void markDirty();

    gfx::Point textOrigin{7, 3};
    int caret = 0;
    Range<int> selection;
    Array<Range<int>> underlines;
    std::atomic<bool> needsRepaint{false};
    // Which end an extending move drags: 0 undecided, 1 the start, 2 the end.
    int dragMode = 0;
    // What the paragraph shows: the text, bullets for it, or the placeholder.
    String shown;
};

// Draws the field: a rounded box with an inner shadow and outline, the scrolled text, the
// selection, input-method underlines and a blinking caret. OpenGL thread.
class ZebTextEditor::Painter : public ZebSkiaComponent::PainterBase
{
public:
    struct Data
    {
        bool caretShown = true;
        gfx::Point textOrigin;
        gfx::Rect fieldRect;
        gfx::Rect caretRect;
        gfx::Rect highlightRect;
        gfx::Path underlinePath;
    };

    explicit Painter(const std::shared_ptr<ZebSkiaComponent::Scaffold>& scaffold) : scaffold(scaffold) {}

    void paint(gfx::Canvas* canvas) override;

    // Painter only: 0 to 1 over one blink period.
    float blinkPhase = 0.0f;
    // Set by the editor when the caret moved: the caret shows at once.
    std::atomic<bool> resetBlink{false};
    KRNDataMover<Data> data;
    std::atomic<std::shared_ptr<ZebParagraph>> paragraph;

private:
    // The component's scaffold, which owns this painter: its focus and colours.
    const std::weak_ptr<ZebSkiaComponent::Scaffold> scaffold;
};
} // namespace juce
