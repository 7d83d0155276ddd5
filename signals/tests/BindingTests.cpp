// How a slot's method receives the signal's arguments: leading arguments by position, bound
// values and placeholders, conversions, virtual dispatch, and copies of by-value arguments.

#include "signals/ZebSignals.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace binding_tests {

namespace
{
// The slots log the numeric value, so these numbers appear in the expected texts, as in "task 4
// 11" for Redo.
enum class TaskId
{
    Undo = 3,
    Redo = 4,
};

// Constructible from a signal's text argument, as a checked value would be.
struct Label
{
    // Left implicit on purpose of the binding: the bound call passes a std::string to a Label
    // parameter, and an explicit constructor would not allow that conversion.
    Label(std::string text) : text(std::move(text)) {}
    std::string text;
};

class Base : public ZebSignals::Trackable
{
public:
    virtual void onVirtual() { calls.emplace_back("base"); }
    void onBaseMethod(unsigned value) { calls.push_back("base method " + std::to_string(value)); }

    // Mutable so that a const slot such as onBoth can log its call as well.
    mutable std::vector<std::string> calls;
};

class Receiver : public Base
{
public:
    void onVirtual() override { calls.emplace_back("override"); }
    void onNothing() { calls.emplace_back("nothing"); }
    void onFirst(int value) { calls.push_back("first " + std::to_string(value)); }
    // Being const, this method goes through the const specialization of MethodArity.
    void onBoth(unsigned index, float value) const
    {
        calls.push_back("both " + std::to_string(index) + " " + std::to_string(value));
    }
    void onFlag(bool flag) { calls.emplace_back(flag ? "flag on" : "flag off"); }
    void onIndexAndFlag(unsigned index, bool flag)
    {
        calls.push_back("index " + std::to_string(index) + (flag ? " on" : " off"));
    }
    void onTask(TaskId id, int argument)
    {
        calls.push_back("task " + std::to_string(static_cast<int>(id)) + " " + std::to_string(argument));
    }
    // Slots that take their argument by value are part of what is tested.
    void onLabel(Label label) { calls.push_back("label " + label.text); } // NOLINT(performance-unnecessary-value-param)
    // Empties the argument it was handed.
    void onStolenText(std::string&& text)
    {
        // The slot wrapper hands on its by-value parameter as an rvalue, which is why this method
        // can take && and empty it. What it empties is the wrapper's copy, not the emitter's text.
        const std::string taken = std::move(text);
        calls.push_back("stole " + taken);
    }
    void onText(std::string text) { calls.push_back("text " + text); } // NOLINT(performance-unnecessary-value-param)
    // Keeps the address for comparison only; the pointer is good just as long as the emitter's
    // object lives.
    void onAddress(const std::string& text) { addresses.push_back(&text); }

    std::vector<const std::string*> addresses;
};

TEST(Binding, AMethodReceivesTheLeadingArgumentsAndIgnoresTheRest)
{
    ZebSignals::Signal<void(unsigned, float)> signal;
    Receiver receiver;
    // With no parameters the arity is 0, so no placeholder is bound and both signal arguments are
    // dropped.
    signal.connect(&Receiver::onNothing, &receiver);
    signal.connect(&Receiver::onFirst, &receiver);
    signal.connect(&Receiver::onBoth, &receiver);
    // The method belongs to Base while the pointer is a Receiver*, so this covers binding an
    // inherited method through the derived type.
    signal.connect(&Base::onBaseMethod, &receiver);
    signal.emit(7u, 0.5f);
    // The text "0.500000" relies on std::to_string writing a float with six decimals.
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"nothing", "first 7", "both 7 0.500000", "base method 7"}));
}

TEST(Binding, BoundValuesAndPlaceholdersFillTheMethodsParameters)
{
    ZebSignals::Signal<void()> plain;
    ZebSignals::Signal<void(unsigned)> index;
    ZebSignals::Signal<void(unsigned, unsigned)> pair;
    Receiver receiver;
    plain.connect(&Receiver::onFlag, &receiver, true);
    index.connect(&Receiver::onIndexAndFlag, &receiver, std::placeholders::_1, false);
    pair.connect(&Receiver::onTask, &receiver, TaskId::Redo, std::placeholders::_1);
    // No placeholder is given, so the emitted 5 is dropped and the slot logs the bound 9.
    index.connect(&Receiver::onTask, &receiver, TaskId::Undo, 9);
    // Picks the second argument: emitting (11, 12) logs 12, and 11 goes unused.
    pair.connect(&Receiver::onTask, &receiver, TaskId::Undo, ArgPlaceholder<2>{});

    plain.emit();
    index.emit(5u);
    pair.emit(11u, 12u);
    // All slots share one log. Its order follows the emissions first and the connection order
    // within each signal second, so "task 3 9" comes before "task 4 11" although it was connected
    // later.
    EXPECT_EQ(receiver.calls,
              (std::vector<std::string>{"flag on", "index 5 off", "task 3 9", "task 4 11", "task 3 12"}));
}

TEST(Binding, ArgPlaceholderIsTheStandardPlaceholderOfItsPosition)
{
    static_assert(std::is_placeholder_v<ArgPlaceholder<1>> == 1);
    static_assert(std::is_placeholder_v<ArgPlaceholder<3>> == 3);
    // The placeholder is for std::bind itself.
    const auto third = std::bind([](int value) { return value; }, ArgPlaceholder<3>{}); // NOLINT(modernize-avoid-bind)
    // std::bind accepts more arguments than its placeholders name, and connect depends on this to
    // drop the trailing ones.
    EXPECT_EQ(third(1, 2, 3), 3);
}

TEST(Binding, ParametersOnlyNeedToBeConstructibleFromTheArguments)
{
    ZebSignals::Signal<void(std::string)> text;
    ZebSignals::Signal<void(unsigned)> index;
    Receiver receiver;
    text.connect(&Receiver::onLabel, &receiver);
    index.connect(&Receiver::onFirst, &receiver);
    // The literal becomes a std::string on entry to emit, and the bound call then turns that into
    // a Label.
    text.emit("preset");
    index.emit(42u);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"label preset", "first 42"}));
}

TEST(Binding, VirtualMethodsDispatchToTheOverride)
{
    ZebSignals::Signal<void()> signal;
    Receiver receiver;
    // A pointer to a virtual member function is resolved on the object when called, so naming Base
    // here still reaches the override.
    signal.connect(&Base::onVirtual, &receiver);
    signal.emit();
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"override"});
}

TEST(Binding, EverySlotReceivesItsOwnCopyOfAByValueArgument)
{
    ZebSignals::Signal<void(std::string)> signal;
    Receiver receiver;
    // A slot that empties its argument runs before one that reads it. If they shared one string,
    // the second entry would be "text " with nothing after it.
    signal.connect(&Receiver::onStolenText, &receiver);
    signal.connect(&Receiver::onText, &receiver);
    signal.connect(&Receiver::onStolenText, &receiver);
    // The length matters: moving from a heap string takes over its buffer, so a shared argument
    // would be left visibly changed.
    const std::string text = "a text long enough to live on the heap, not in the string itself";
    signal.emit(text);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"stole " + text, "text " + text, "stole " + text}));
}

TEST(Binding, AReferenceArgumentRefersToTheEmittersObject)
{
    ZebSignals::Signal<void(const std::string&)> signal;
    Receiver receiver;
    signal.connect(&Receiver::onAddress, &receiver);
    signal.connect(&Receiver::onAddress, &receiver);
    const std::string text = "uuid";
    signal.emit(text);
    // Equal addresses show that neither emit nor the slot wrapper made a copy along the way.
    EXPECT_EQ(receiver.addresses, (std::vector<const std::string*>{&text, &text}));
}
} // namespace

}  // namespace binding_tests
