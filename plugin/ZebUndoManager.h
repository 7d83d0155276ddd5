#pragma once

#include "signals/ZebSignals.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One undoable action. Both operations report success; a failure stops the step it belongs to.
class ZebUndoableAction
{
public:
    virtual ~ZebUndoableAction() = default;
    // Does or redoes the action.
    virtual bool perform() = 0;
    virtual bool undo() = 0;
};

// One undo step: the actions recorded close together, undone and redone as one.
struct ZebActionSet
{
    // In recording order.
    std::vector<std::shared_ptr<ZebUndoableAction>> actions;
    // Wall-clock milliseconds at which the step was created; actions added later keep it.
    std::int64_t timeMs = 0;
};

// The undo history of one plug-in instance: a list of steps and a position that separates the
// applied steps [0, position) from the undone ones [position, size) that can be redone. It lives
// in memory only and is never trimmed. Message thread only.
class ZebUndoManager
{
public:
    // Milliseconds of wall-clock time; the history stamps its steps with it and the parameter
    // manager measures how long ago the latest step was made.
    using Clock = std::function<std::int64_t()>;

    // Seconds × 1000 + microseconds / 1000 of the system clock.
    static std::int64_t wallClockMs();

    explicit ZebUndoManager(Clock clock = wallClockMs);
    // Clears the history and tells the listeners that nothing can be undone or redone.
    virtual ~ZebUndoManager();

    ZebUndoManager(const ZebUndoManager&) = delete;
    ZebUndoManager& operator=(const ZebUndoManager&) = delete;

    // (canUndo, canRedo), after every change of the history.
    ZebSignals::Signal<void(bool, bool)> undoStateChanged;

    // Records an action, performing it first when execute is true. Drops every undone step; the
    // action opens a new step when one was requested or the history is empty, else joins the
    // latest step. Always true.
    bool perform(std::unique_ptr<ZebUndoableAction> action, bool execute);
    // Undoes the latest applied step, its actions from the last to the first. False when nothing
    // can be undone.
    bool undo();
    // Redoes the first undone step, its actions in recording order. False when nothing can be
    // redone.
    bool redo();
    // The next recorded action opens a new step.
    void requestNewStep();

    // Creation time of the latest applied step; 0 when no step is applied.
    std::int64_t lastStepTime() const;
    std::int64_t currentTimeMs() const { return clock(); }

    bool canUndo() const;
    bool canRedo() const;

private:
    void notify();

    Clock clock;
    std::vector<std::shared_ptr<ZebActionSet>> history;
    std::uint32_t position = 0;
    bool startNewStep = true;
};
