// Signals are emitted on the audio thread: an emission must not allocate, whatever its slots
// do to the connections (the slots themselves allocate nothing here).

#include "signals/ZebSignals.h"
#include "signals/tests/AllocationCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace allocation_tests {

namespace
{
class Engine : public ZebSignals::Trackable
{
public:
    void onSwitched() { ++switched; }
    void onLevel(unsigned index, float value)
    {
        indexSum += index;
        valueSum += value;
    }
    // Each call adds 1 for undo and 2 for redo, so a swapped pair of arguments changes the sum.
    void onUndoState(bool canUndo, bool canRedo) { states += (canUndo ? 1 : 0) + (canRedo ? 2 : 0); }
    void onNamed(const std::string& text, bool flag) { lengths += flag ? text.size() : 0; }

    int switched = 0;
    unsigned indexSum = 0;
    float valueSum = 0.0f;
    int states = 0;
    std::size_t lengths = 0;
};

// Takes the difference of a process-wide counter, so signals, receivers and texts have to be set
// up before the call, outside the emission passed in.
template <typename Emission>
std::size_t allocationsDuring(Emission&& emission)
{
    const std::size_t before = AllocationCounter::allocations();
    emission();
    return AllocationCounter::allocations() - before;
}

TEST(EmissionAllocation, ASignalThatWasNeverConnectedAllocatesNothing)
{
    ZebSignals::Signal<void(unsigned, float)> signal;
    EXPECT_EQ(allocationsDuring([&] { signal.emit(1u, 0.5f); }), 0u);
}

TEST(EmissionAllocation, CallingSlotsAllocatesNothing)
{
    Engine engine;
    ZebSignals::Signal<void()> switched;
    ZebSignals::Signal<void(unsigned, float)> level;
    ZebSignals::Signal<void(bool, bool)> undoState;
    ZebSignals::Signal<void(const std::string&)> named;
    for (int i = 0; i < 4; ++i)
    {
        switched.connect(&Engine::onSwitched, &engine);
        level.connect(&Engine::onLevel, &engine);
        // The bound 3 replaces the signal's index while _2 still picks the level, so one emission
        // of (2, 0.25) adds 2 + 3 to indexSum per round of this loop.
        level.connect(&Engine::onLevel, &engine, 3u, std::placeholders::_2);
        undoState.connect(&Engine::onUndoState, &engine);
        named.connect(&Engine::onNamed, &engine, std::placeholders::_1, true);
    }
    // The signal and the slot both take the text by reference; a copy made on the way would need
    // the heap and show up in the count.
    const std::string text = "a text long enough to live on the heap, not in the string itself";

    EXPECT_EQ(allocationsDuring([&] {
                  switched.emit();
                  level.emit(2u, 0.25f);
                  undoState.emit(true, false);
                  named.emit(text);
              }),
              0u);
    EXPECT_EQ(engine.switched, 4);
    EXPECT_EQ(engine.indexSum, 4u * (2u + 3u));
    // Eight level slots add 0.25 each. Such sums are exact in binary, so comparing floats for
    // equality works here.
    EXPECT_EQ(engine.valueSum, 2.0f);
    EXPECT_EQ(engine.states, 4);
    EXPECT_EQ(engine.lengths, 4 * text.size());
}

TEST(EmissionAllocation, DisconnectingAndNestingDuringAnEmissionAllocatesNothing)
{
    ZebSignals::Signal<void()> signal;
    auto doomed = std::make_unique<Engine>();
    Engine survivor;
    struct Disconnector : ZebSignals::Trackable
    {
        ZebSignals::Signal<void()>* signal = nullptr;
        std::unique_ptr<Engine>* doomed = nullptr;
        int depth = 0;
        void onSwitched()
        {
            // Destroying the engine disconnects its slot in the middle of the emission. In the
            // nested call the pointer is already null and the reset does nothing.
            doomed->reset();
            // The counter limits nesting to one level; without it the slot would emit again
            // without end.
            if (depth++ == 0)
                signal->emit();
        }
    } disconnector;
    disconnector.signal = &signal;
    disconnector.doomed = &doomed;

    signal.connect(&Engine::onSwitched, &survivor);
    signal.connect(&Disconnector::onSwitched, &disconnector);
    // Connected after the disconnector, so the engine is gone before its turn comes and both
    // emissions have to skip its slot.
    signal.connect(&Engine::onSwitched, doomed.get());
    signal.connect(&Engine::onSwitched, &survivor);

    // The pruning at the end of the outermost emission falls inside the measured call too; it may
    // release memory but must not request any.
    EXPECT_EQ(allocationsDuring([&] { signal.emit(); }), 0u);
    EXPECT_EQ(doomed, nullptr);
    // Outer emission: survivor, disconnector (nested: survivor, disconnector, survivor), survivor.
    EXPECT_EQ(survivor.switched, 4);
}
} // namespace

}  // namespace allocation_tests
