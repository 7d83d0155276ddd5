#pragma once

// Which overlay the window shows above its panels, with the request that opened it, and the
// history that closing an overlay returns through. The window carries the states out; this keeps
// the state, the request and the history and wires the preset forms to them. Message thread.

#include "signals/ZebSignals.h"
#include "ui/editor/ZebModalViewer.h"
#include "ui/presets/ZebPresetModal.h"

#include <deque>
#include <memory>

namespace juce
{
enum class ZebModalState : int
{
    none = 0,       // no overlay, no control dimmed
    presetView = 1, // the preset view; the main panel's controls dimmed
    presetForm = 2, // a preset form in the modal viewer; every control dimmed
};

class ZebModalHistory : public ZebSignals::Trackable
{
public:
    using ModalSettings = ZebModalViewer::ModalSettings;

    struct Entry
    {
        ZebModalState state;
        ModalSettings request;

        bool operator==(const Entry& other) const = default;
    };

    // What entering a state does to the window.
    class Window
    {
    public:
        virtual ~Window() = default;
        // State 0: preset view and modal viewer hidden, the viewer cleared, no control dimmed.
        virtual void showNoOverlay() = 0;
        // State 1: the modal viewer hidden and cleared, the preset view shown over the main panel.
        virtual void showPresetView() = 0;
        // State 2, first half: the preset view hidden, the form for the request built.
        virtual std::shared_ptr<ZebPresetModal> createPresetForm(const ModalSettings& request) = 0;
        // State 2, second half: the form in the modal viewer, every control dimmed.
        virtual void showModalForm(std::shared_ptr<ZebPresetModal> form, const ModalSettings& request) = 0;
    };

    explicit ZebModalHistory(Window& window);

    // The one transition: nothing when the state and the request are the current ones; otherwise
    // the window enters the state, the current entry goes onto the history when push is set, and
    // the state and the request become the current ones.
    void setModalState(ZebModalState state, bool push, const ModalSettings& request);
    void pushModalState(ZebModalState state, const ModalSettings& request);
    // Back to the newest history entry, or to state 0 when there is none.
    void popModalState();
    void closeModalLevels(unsigned count);

    ZebModalState getState() const { return current.state; }
    const ModalSettings& getRequest() const { return current.request; }
    // Oldest first.
    const std::deque<Entry>& getHistory() const { return history; }

private:
    void pushFormState(const ModalSettings& request);

    Window& window;
    Entry current{ZebModalState::none, {}};
    std::deque<Entry> history;
};
} // namespace juce
