#pragma once

#include "dsp/KRNChecked.h"
#include "plugin/ZebAudioParameter.h"
#include "product/CanvasTypes.h"
#include "product/ParameterQuantiser.h"
#include "product/ParameterRangeSpec.h"
#include "product/ParameterSpec.h"
#include "signals/ZebSignals.h"
#include "ui/controls/ZebFocusRing.h"
#include "ui/controls/ZebKeyHandler.h"
#include "ui/controls/ZebTapState.h"
#include "ui/controls/ZebTooltipClient.h"
#include "ui/controls/ZebWheelTracker.h"
#include "ui/foundation/ZebControlLookAndFeelMethods.h"
#include "ui/foundation/ZebComponent.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace juce
{
class ZebTextLineSet;

// The base of every control bound to one plug-in parameter. It keeps a copy of the parameter's
// description, converts between normalised, plain ("display") and quantised values, sends edits
// to the parameter inside change gestures (mouse and wheel as pointer gestures, keys and typed
// values as keyboard gestures), turns presses, drags, wheel and arrow keys into edits, and keeps
// the enabled, inactive, locked, dimmed and hidden states the editor pushes into it. The kinds
// derive from it and draw it. Message thread; the parameter outlives the control.
class ZebControl : public ZebComponent, public ZebFocusRing, public ZebTooltipClient, public ZebKeyHandler
{
public:
    // What a control may ask of the look-and-feel.
    using LookAndFeelMethods = ZebControlLookAndFeelMethods;

    enum class EntryKind : std::int32_t
    {
        none = 0,
        number = 1,
        integerIndex = 2,
        numberOrNote = 3,
        ratio = 4,
    };

    struct Options
    {
        EntryKind entryKind = EntryKind::none;
        bool wrap = false;             // stepping past one end continues at the other
        bool gesturePerPress = false;  // one change gesture from mouse down to mouse up
        bool invertWheel = false;      // the vertical wheel runs the other way
        bool ignoreKeyRepeats = false; // auto-repeats of a held key are swallowed
    };

    struct TapOptions
    {
        bool tapTempo = false;
        bool clicksTap = false; // a click without movement taps; no double-click reset then
    };

    // What the editor does when a control emits its A/B signal.
    enum class ABAction : std::int32_t
    {
        switchAB = 0,
        copyToBoth = 1,
    };

    enum class KeyEntryMode : std::int32_t
    {
        singleClick = 0,
        doubleClick = 1,
    };

    using TapState = ZebTapState;

    // Draws the control on the OpenGL thread (ZebControlPainter.h).
    class Painter;

    // What one line set of a value text shows: the typed text, or the value's text and unit
    // (both for a single set, the value in the first and the unit in the second of two).
    struct ValueTextRequest
    {
        enum Kind : std::int32_t
        {
            single = 0,
            firstOfTwo = 1,
            secondOfTwo = 2,
        };
        std::int32_t kind = single;
        std::int32_t typed = 0;
        KRNChecked<String> text;
        KRNChecked<float> value; // plain
    };

    // The painter's animations, by role.
    enum Animation : unsigned
    {
        valueAnimation = 0,
        inactiveFade = 1,
        commitFlash = 2, // a typed choice was committed; kinds flash their steps with it too
        modalDimFade = 3,
        kindAnimation = 4,
        hoverFade = 5,
        tapFlash = 6,
        animationCount = 7,
    };

    // The kinds' tap options: tap tempo where the parameter has a tap factor, and then clicks tap
    // too unless the control is a slider.
    static TapOptions tapOptionsFor(const ParameterSpec& spec);

    // An index above 23 fails with std::out_of_range "array::at".
    ZebControl(ZebAudioParameter& parameter, unsigned index, Options options, TapOptions tapOptions,
               ZebInputEnvironment environment = {});
    // With a description of the parameter's own (the index is the description's): controls
    // that the product's table does not describe, as a range pair's.
    ZebControl(ZebAudioParameter& parameter, const ParameterSpec& spec, Options options, TapOptions tapOptions,
               ZebInputEnvironment environment = {});
    // Ends every change gesture the control still holds open, so that the host hears the end of
    // a press or a held arrow key that the window's closing cut short.
    ~ZebControl() override;

    // Values.
    // Shows a normalised value without touching the parameter; true when it differs from the
    // shown one (a NaN always does).
    bool setDisplayedValue(float normalised);
    float getDisplayedValue() const { return displayedValue.load(); }
    // Quantises the plain value, sets the parameter and notifies the host. The shown value
    // follows when the editor passes the parameter's value back.
    void setFromDisplayValue(bool repaint, float display);
    static float normalisedToDisplay(unsigned index, float normalised);
    static float quantiseNormalised(unsigned index, StepGranularity granularity, float normalised);

    // States pushed by the editor.
    void refreshEnabledState();
    void updateInactiveState();
    void setLocked(bool locked);
    void setModalDimmed(bool dimmed);
    virtual void setLanguageAndTheme(std::int32_t language, std::int32_t theme, bool hoverMarkers);
    virtual void midiLearnChanged() {}
    void setVisible(bool shouldBeVisible) override;
    bool hitTest(int x, int y) override;
    virtual bool hitValueArea(Point<float> position);

    // Gestures.
    StepGranularity granularityForModifiers(ModifierKeys modifiers) const;
    float nextValueUp(StepGranularity granularity, float display) const;
    float nextValueDown(StepGranularity granularity, float display) const;
    virtual void increment(ModifierKeys modifiers);
    virtual void decrement(ModifierKeys modifiers);
    virtual bool acceptsSteppedValue([[maybe_unused]] StepGranularity granularity, [[maybe_unused]] float current,
                                     [[maybe_unused]] float candidate)
    {
        return true;
    }
    // Sets the parameter to the value a drag reaches and answers it; opens no gesture.
    virtual float valueFromDrag(StepGranularity granularity, float start, float dx, float dy);
    // True when the press was taken here (popup click, double click, MIDI learn); false when it
    // armed a drag for the kind.
    bool handleMouseDown(const MouseEvent& event);
    // True when the kind should skip this drag event; re-anchors when the modifiers changed.
    bool updateDragAnchor(ModifierKeys modifiers, bool dragging, Point<float> position);
    bool handleModifierClick(ModifierKeys modifiers);
    // The press of a kind that drags from the value shown before it: the base's press, then the
    // anchor at that value, then a modifier click. True when one of them took the press.
    bool takePressBeforeDrag(const MouseEvent& event);
    virtual void arrowKey(const KeyRecord& key);

    // Typed entry.
    // Stores the entry buffer; entryTextChanged hears of every change.
    void setEntryText(String text);
    const String& getEntryText() const { return entryText; }
    void cancelTypedEntry();
    // Parses the entry buffer and applies its value in a keyboard gesture. False for an empty
    // buffer and for a text that stands for no value; a typed choice number is always taken.
    bool commitTypedEntry();
    // A character typed while the control has the focus: extends the entry when the grammar
    // allows, taps with "t", moves the focus back with "`"; true when the key was taken here.
    bool handleTypedCharacter(juce_wchar character);
    bool deleteLastEntryCharacter();
    // By value: an override may keep the text. NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void entryTextChanged([[maybe_unused]] String text) {}
    // The frame update's part of typed entry: commits a typed choice number 250 ms after its last
    // digit; true while a typed text is shown (its caret blinks).
    bool advanceTypedEntry();
    bool isIntegerEntryPending() const { return integerEntryPending; }
    float getCaretPhase() const { return caretPhase.load(); }

    // Tap tempo: one tap at `milliseconds` from `source` (TapState::key or TapState::click).
    void tapTempo(std::int32_t source, double milliseconds);
    const TapState* getTapState() const { return tapState.get(); }

    // The per-frame update: eases the inactive fade, publishes pending painter data, lets the
    // kind update its painter data and reports the ends of the painter's animations. False when
    // nothing changed, animates or awaits typing.
    bool updateFrame(bool force) override;
    virtual void updatePainterData() {}
    // Builds a new value text from the typed entry or the shown value, hands it to the painter and
    // answers the left edge and the width of its first line set. Kinds call it when they draw one.
    std::pair<float, float> updateValueText();
    // The value text's lines for one set, in this control's language, theme and dimming.
    void buildValueTextLines(ZebTextLineSet& set, const ValueTextRequest& request);
    virtual void valueChanged() {}

    // juce.
    void mouseMove(const MouseEvent& event) override;
    void mouseEnter(const MouseEvent& event) override;
    void mouseExit(const MouseEvent& event) override;
    void mouseDown(const MouseEvent& event) override;
    void mouseDrag(const MouseEvent&) override {}
    void mouseUp(const MouseEvent& event) override;
    void mouseWheelMove(const MouseEvent& event, const MouseWheelDetails& wheel) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;

    // Key handler.
    bool isKeyHandlerFor(Component* component) override;
    bool keyDown(const KeyRecord& key) override;
    bool keyUp(const KeyRecord& key) override;

    unsigned getParameterIndex() const { return parameterIndex; }
    const ParameterSpec& getSpec() const { return spec; }
    bool isBipolar() const { return bipolar; }
    bool isInactive() const { return inactive.load(); }
    // The parameter's enabled state as last applied by refreshEnabledState.
    bool isParameterEnabled() const { return enabled.load(); }
    // The last request to setVisible, which the editor applies again when hidden sets change.
    bool getVisibilityRequest() const { return visibilityRequest; }
    std::int64_t getMouseDownTime() const { return mouseDownTime; }
    Painter& getPainter() const { return *painter; }
    bool takePublishNeeded() { return publishNeeded.exchange(false); }
    std::int64_t getFocusTime() const { return focusTime; }
    const String& getStoredTooltip() const { return storedTooltip; }
    // The parameter's display name (the table's Latin-1 text).
    String getDisplayName() const;
    // The tooltip text; a tooltip being shown changes with it.
    void setStoredTooltip(const String& text);
    // Milliseconds, Hz with a linear scale and tempo-unit parameters take tempo fractions.
    bool isTempoSyncable() const { return tempoSyncable; }
    // In double-click entry mode a double click gives the control the keyboard focus, but for the
    // HQ Mode switch while MIDI learn is on, as it is never learned.
    bool doubleClickTakesFocus() const;

    // Written by the editor.
    std::array<std::atomic<bool>, parameterCount> disabledBy{};
    std::map<unsigned, std::atomic<bool>> followedParameters;
    KeyEntryMode keyEntryMode = KeyEntryMode::singleClick;
    std::atomic<bool> wheelEnabled{false};
    std::atomic<bool> tooltipsEnabled{false};
    std::atomic<bool> coarseByDefault{false};
    bool midiLearnActive = false;
    // Beats per minute, written by the editor for tempo-syncable controls while the host tells.
    KRNChecked<double> hostTempo;
    // Set by kinds while their popup menu is open: keys are not taken then.
    bool keysSuspended = false;

    ZebSignals::Signal<void(bool)> popupSignal;
    ZebSignals::Signal<void(ABAction)> abSignal;

protected:
    // Rectangles (control coordinates) in which the control takes no clicks; the kinds fill them.
    std::vector<CanvasRect> hitExclusions;

    ZebAudioParameter& parameter;
    const Options options;
    const TapOptions tapOptions;

    // Press state.
    bool pressed = false;
    bool moved = false;
    KRNChecked<std::pair<int, int>> dragAnchor;
    KRNChecked<float> valueAtAnchor;
    KRNChecked<int> modifiersAtPress;

    std::atomic<bool> repaintNeeded{false};

    void publish();
    void startAnimation(Animation animation);
    // A kind's own painter replaces the base's (its animation records with it).
    void installPainter(std::shared_ptr<Painter> kindPainter);
    void markDirty();
    void sendNormalised(float normalised);
    void resetToDefault();
    // Gives the keyboard focus to the editor window, or away when it does not take it.
    void moveFocusToEditor();
    void beginGesture(ZebAudioParameter::GestureSource source);
    void endGesture(ZebAudioParameter::GestureSource source);
    // Change gestures of the source this control opened and has not ended.
    int openGestureCount(ZebAudioParameter::GestureSource source) const;
    bool hasFocusWithin() const;
    void showTooltip(bool show);
    bool isTooltipShowing() const { return tooltipShowing; }
    void setMouseInside(bool inside) { mouseInside = inside; }
    // A click without movement and without Alt taps, when clicks tap.
    void tapOnRelease(const MouseEvent& event);
    // The press state a release clears.
    void clearPressState();

private:
    void stepBy(bool up, ModifierKeys modifiers);
    void typedEntryEdited();
    void applyTypedValue(float display);

    const unsigned parameterIndex;
    const ParameterSpec spec;
    const bool bipolar;
    const bool tempoSyncable;

    bool mouseInside = false;
    bool tooltipShowing = false;
    String storedTooltip;
    bool visibilityRequest = false;
    std::atomic<bool> inactive{false};
    std::atomic<bool> publishNeeded{false};
    std::atomic<float> displayedValue;
    // The typed-entry caret's blink phase, 0..1; restarts with every edit of the text.
    std::atomic<float> caretPhase{0.0f};
    std::atomic<bool> enabled{false};
    std::shared_ptr<Painter> painter;
    String entryText;
    bool integerEntryPending = false;
    std::int64_t integerEntryTime = 0; // steady ms of the last typed digit
    std::unique_ptr<TapState> tapState;

    ZebWheelTracker wheel;
    std::int64_t mouseDownTime = 0;
    std::int64_t focusTime = 0;
    // Change gestures this control opened and has not ended, by source.
    std::map<std::int32_t, int> openGestures;
};
} // namespace juce
