// Lifetimes of signals, receivers and connections: either side may go first, ended connections
// do not pile up on the side that lives on, and a connect that runs out of memory leaves nothing.
// The sanitizer build checks that nothing freed is touched and nothing leaks.

#include "signals/ZebSignals.h"
#include "signals/tests/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace lifetime_tests {

namespace
{
class Counter : public ZebSignals::Trackable
{
public:
    explicit Counter(int& calls) : mCalls(&calls) {}
    void onEvent() { ++*mCalls; }

private:
    // A pointer rather than a reference keeps the class assignable, which the copy test needs. The
    // count lives outside, so it can still be read after the receiver is gone.
    int* mCalls;
};

struct DestructionCase
{
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    // "connect S", "emit T", "destroy R" ... on the receiver R and the signals S and T.
    std::vector<std::string> steps;
    int expectedCalls;
};

// In OneOfTwoSignalsFirst, destroying S leaves the connection to T working, so the first "emit T"
// counts 1; once R is gone the second one adds nothing.
const std::vector<DestructionCase> destructionCases = {
    {"ReceiverFirst", {"connect S", "emit S", "destroy R", "emit S", "destroy S"}, 1},
    {"SignalFirst", {"connect S", "emit S", "destroy S", "destroy R"}, 1},
    {"SignalFirstReceiverConnectedTwice", {"connect S", "connect S", "destroy S", "destroy R"}, 0},
    {"OneOfTwoSignalsFirst", {"connect S", "connect T", "destroy S", "emit T", "destroy R", "emit T", "destroy T"}, 1},
    {"ReceiverBetweenTwoSignals", {"connect S", "connect T", "destroy R", "emit S", "emit T", "destroy T"}, 0},
};

class Destruction : public testing::TestWithParam<DestructionCase>
{
};

TEST_P(Destruction, CutsTheConnectionWhicheverSideGoesFirst)
{
    int calls = 0;
    // Optionals let a step end a lifetime at a chosen moment. A step must not connect or emit on
    // an object an earlier step destroyed, since that would dereference an empty optional.
    std::optional<ZebSignals::Signal<void()>> s(std::in_place);
    std::optional<ZebSignals::Signal<void()>> t(std::in_place);
    std::optional<Counter> receiver(std::in_place, calls);
    const auto signalNamed = [&](char name) -> auto&
    {
        return name == 'S' ? s : t;
    };

    for (const std::string& step : GetParam().steps)
    {
        // Cuts off the space and the object's letter: "connect S" has nine characters, and the
        // first seven are the verb. Any verb other than connect and emit is handled as destroy.
        const std::string verb = step.substr(0, step.size() - 2);
        const char object = step.back();
        if (verb == "connect")
            signalNamed(object)->connect(&Counter::onEvent, &*receiver);
        else if (verb == "emit")
            signalNamed(object)->emit();
        else if (object == 'R')
            receiver.reset();
        else
            signalNamed(object).reset();
    }
    EXPECT_EQ(calls, GetParam().expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Orders, Destruction, testing::ValuesIn(destructionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A receiver that destroys itself from its slot and then reads a value bound into that slot.
class SelfDestroyer : public ZebSignals::Trackable
{
public:
    SelfDestroyer(std::unique_ptr<SelfDestroyer>& owner, std::string& seen) : mOwner(owner), mSeen(seen) {}
    void onEvent(const std::string& bound)
    {
        // The member reference is copied out first, because the reset below destroys this object
        // and its members.
        std::string& seen = mSeen;
        mOwner.reset();
        // The bound value belongs to the connection, not to the receiver. The running emission
        // keeps the disconnected connection in the signal's list, so the reference still holds
        // here.
        seen = bound;
    }

private:
    std::unique_ptr<SelfDestroyer>& mOwner;
    std::string& mSeen;
};

TEST(Lifetime, ValuesBoundIntoASlotLiveUntilItsCallEnds)
{
    ZebSignals::Signal<void()> signal;
    std::string seen;
    std::unique_ptr<SelfDestroyer> receiver;
    // The pointer has to exist before the receiver that stores a reference to it, hence the
    // separate declaration and assignment.
    receiver = std::make_unique<SelfDestroyer>(receiver, seen);
    const std::string bound = "a text long enough to live on the heap, not in the string itself";
    signal.connect(&SelfDestroyer::onEvent, receiver.get(), bound);
    signal.emit();
    EXPECT_EQ(seen, bound);
    EXPECT_EQ(receiver, nullptr);
}

// Allocations still held after 1000 more cycles than after the first one.
template <typename Cycle>
std::ptrdiff_t growthOver1000(const Cycle& cycle)
{
    // The first cycle lets lists reach their working capacity, so that one-time memory is not
    // taken for growth.
    cycle();
    const std::size_t before = AllocationCounter::outstanding();
    for (int i = 0; i < 1000; ++i)
        cycle();
    // If fewer allocations are held than before, the unsigned difference wraps around and the cast
    // turns it into a negative number.
    return static_cast<std::ptrdiff_t>(AllocationCounter::outstanding() - before);
}

TEST(Lifetime, ALongLivedSignalDoesNotGrowWithReceiversThatCameAndWent)
{
    ZebSignals::Signal<void()> signal;
    int calls = 0;
    const auto cycle = [&] {
        Counter receiver(calls);
        // The receiver dies at the end of each cycle with no emission running, so its connection
        // leaves the list at once.
        signal.connect(&Counter::onEvent, &receiver);
        signal.emit();
    };
    EXPECT_EQ(growthOver1000(cycle), 0);
    EXPECT_EQ(calls, 1001);
}

TEST(Lifetime, ReceiversDestroyedDuringAnEmissionAreRemovedAfterIt)
{
    ZebSignals::Signal<void(const std::string&)> signal;
    std::string seen;
    const auto cycle = [&] {
        std::unique_ptr<SelfDestroyer> receiver;
        receiver = std::make_unique<SelfDestroyer>(receiver, seen);
        signal.connect(&SelfDestroyer::onEvent, receiver.get());
        // The temporary string made from the literal lives until emit returns, so the slot can
        // read it even after destroying its receiver.
        signal.emit("emitted");
        // ASSERT_EQ needs a function returning void and leaves just this lambda on failure, not
        // the whole test.
        ASSERT_EQ(receiver, nullptr);
    };
    EXPECT_EQ(growthOver1000(cycle), 0);
    EXPECT_EQ(seen, "emitted");
}

TEST(Lifetime, ALongLivedReceiverDoesNotGrowWithSignalsThatCameAndWent)
{
    int calls = 0;
    Counter receiver(calls);
    const auto cycle = [&] {
        ZebSignals::Signal<void()> signal;
        signal.connect(&Counter::onEvent, &receiver);
        signal.emit();
    };
    // An expired entry in the receiver's list still holds its shared_ptr control block. Such
    // entries are dropped when the list is full, so a few may remain, but not one per cycle.
    EXPECT_LE(growthOver1000(cycle), 4);
    EXPECT_EQ(calls, 1001);
}

TEST(Lifetime, AConnectThatRunsOutOfMemoryLeavesTheSignalAsItWas)
{
    ZebSignals::Signal<void(unsigned)> signal;
    int earlierCalls = 0;
    Counter earlier(earlierCalls);
    signal.connect(&Counter::onEvent, &earlier);

    std::size_t failures = 0;
    // Fails the first allocation of connect, then the second, and so on, until a round needs fewer
    // allocations than failAt and the connect succeeds.
    for (std::size_t failAt = 1;; ++failAt)
    {
        int calls = 0;
        Counter receiver(calls);
        bool connected = true;
        AllocationCounter::failAt(failAt);
        try
        {
            signal.connect(&Counter::onEvent, &receiver);
        }
        catch (const std::bad_alloc&)
        {
            connected = false;
            ++failures;
        }
        // Disarms the countdown: in the round that succeeds it has not run out, and would
        // otherwise fail some later allocation.
        AllocationCounter::failAt(0);
        signal.emit(1u);
        ASSERT_EQ(calls, connected ? 1 : 0) << "allocation " << failAt << " failed";
        if (connected)
            break;
    }
    // The connection, its control block and the new receiver's list each need an allocation; the
    // slot and the signal's list may add more.
    EXPECT_GE(failures, 3u);
    // The earlier receiver is called once per round, failed or not: three failures and the final
    // success would make four calls.
    EXPECT_EQ(earlierCalls, static_cast<int>(failures) + 1);
}

TEST(Lifetime, ACopiedReceiverStartsWithoutConnections)
{
    ZebSignals::Signal<void()> signal;
    int calls = 0;
    Counter original(calls);
    signal.connect(&Counter::onEvent, &original);
    {
        // Never used: making and dropping a copy of a connected receiver is what is tested.
        Counter copy(original); // NOLINT(performance-unnecessary-copy-initialization)
        Counter assigned(calls);
        // If copying or assigning took over the original's entries, the destructors at the end of
        // this block would disconnect it and the emission below would count 0.
        assigned = original;
    }
    signal.emit();
    EXPECT_EQ(calls, 1);
}
} // namespace

}  // namespace lifetime_tests
