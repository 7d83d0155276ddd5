/*
 * Keeps undo history as a list of steps split by a position. Recording cuts the list at the
 * position and appends there; undo and redo run one step's actions and shift the position. Undo,
 * redo and explicit requests share one flag that closes the current step, and each history change
 * ends by telling the listeners.
 */
#include "plugin/ZebUndoManager.h"

#include <algorithm>
#include <chrono>

namespace
{
constexpr std::size_t reservedSteps = 1000;

// Calls operation on every action from first to last and stops at the first failure; true when
// every call succeeded.
template <typename Iterator, typename Operation>
bool runAll(Iterator first, Iterator last, Operation operation)
{
    return std::all_of(first, last,
                       [&](const std::shared_ptr<ZebUndoableAction>& action) { return ((*action).*operation)(); });
}
} // namespace

std::int64_t ZebUndoManager::wallClockMs()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const auto microseconds = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch - seconds);
    // Whole seconds and the remainder are converted apart: 12 s and 345678 µs give 12000 + 345 =
    // 12345.
    return static_cast<std::int64_t>(seconds.count()) * 1000 + static_cast<std::int64_t>(microseconds.count()) / 1000;
}

ZebUndoManager::ZebUndoManager(Clock clockToUse) : clock(std::move(clockToUse))
{
    history.reserve(reservedSteps);
}

ZebUndoManager::~ZebUndoManager()
{
    history.clear();
    position = 0;
    startNewStep = true;
    notify();
}

bool ZebUndoManager::perform(std::unique_ptr<ZebUndoableAction> action, bool execute)
{
    std::shared_ptr<ZebUndoableAction> shared(std::move(action));
    if (execute)
        shared->perform();
    // Position never exceeds the size, so this only shrinks: with three steps and position 1, the
    // two undone steps go.
    history.resize(position);
    if (history.empty() || startNewStep)
        history.push_back(std::make_shared<ZebActionSet>(ZebActionSet{{}, clock()}));
    startNewStep = false;
    history.back()->actions.push_back(std::move(shared));
    position = static_cast<std::uint32_t>(history.size());
    notify();
    return true;
}

bool ZebUndoManager::undo()
{
    if (!canUndo())
        return false;
    // Held while its actions run: whatever they set off cannot free the step under them.
    const std::shared_ptr<ZebActionSet> step = history[position - 1];
    // The position moves only when every action succeeded.
    if (runAll(step->actions.rbegin(), step->actions.rend(), &ZebUndoableAction::undo))
        --position;
    // Without this, the next recorded action would join the older step that is now the latest
    // applied one.
    startNewStep = true;
    notify();
    return true;
}

bool ZebUndoManager::redo()
{
    if (!canRedo())
        return false;
    // Position is also the index of the first undone step.
    const std::shared_ptr<ZebActionSet> step = history[position];
    if (runAll(step->actions.begin(), step->actions.end(), &ZebUndoableAction::perform))
        ++position;
    startNewStep = true;
    notify();
    return true;
}

void ZebUndoManager::requestNewStep()
{
    startNewStep = true;
}

std::int64_t ZebUndoManager::lastStepTime() const
{
    return canUndo() ? history[position - 1]->timeMs : 0;
}

bool ZebUndoManager::canUndo() const
{
    return !history.empty() && position != 0;
}

bool ZebUndoManager::canRedo() const
{
    return !history.empty() && position < history.size();
}

void ZebUndoManager::notify()
{
    undoStateChanged.emit(canUndo(), canRedo());
}
