// Emission order and what slots may do to the signal while it emits: connect, disconnect
// (their own, earlier and later connections), emit again, throw. Each case names the receivers
// connected in order, what some of their slots do, and the log of each emission.

#include "signals/ZebSignals.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace emission_tests {

namespace
{
struct Scene;

// What a receiver's slot does after logging its name: (scene, nesting depth of the emission).
using Action = std::function<void(Scene&, int)>;

class Listener : public ZebSignals::Trackable
{
public:
    Listener(Scene& scene, char name) : mScene(scene), mName(name) {}
    void onEvent(int depth);

private:
    Scene& mScene;
    char mName;
};

struct Scene
{
    ZebSignals::Signal<void(int)> signal;
    std::map<char, std::unique_ptr<Listener>> listeners;
    std::map<char, Action> actions;
    std::string log;
    int round = 0;

    // Connects the receiver of that name, creating it on its first connection.
    void connect(char name)
    {
        auto& listener = listeners[name];
        if (!listener)
            listener = std::make_unique<Listener>(*this, name);
        signal.connect(&Listener::onEvent, listener.get());
    }

    void destroy(char name) { listeners.erase(name); }

    // One emission's log; "!" marks an exception that reached the emitter.
    std::string emit()
    {
        ++round;
        log.clear();
        try
        {
            signal.emit(0);
        }
        catch (const std::runtime_error&)
        {
            log += '!';
        }
        return log;
    }
};

void Listener::onEvent(int depth)
{
    // The action may destroy this receiver: nothing of it is touched afterwards.
    Scene& scene = mScene;
    scene.log += mName;
    const auto found = scene.actions.find(mName);
    if (found != scene.actions.end())
    {
        const Action action = found->second;
        action(scene, depth);
    }
}

Action destroying(const std::string& names)
{
    return [names](Scene& scene, int) {
        for (char name : names)
            scene.destroy(name);
    };
}

void emitNestedOnce(Scene& scene, int depth)
{
    if (depth != 0)
        return;
    scene.log += '(';
    scene.signal.emit(depth + 1);
    scene.log += ')';
}

struct EmissionCase
{
    const char* name;
    std::string connections;
    std::map<char, Action> actions;
    std::vector<std::string> emissions;
};

const std::vector<EmissionCase> emissionCases = {
    {"NeverConnected", "", {}, {""}},
    {"SlotsRunInConnectionOrder", "ABC", {}, {"ABC", "ABC"}},
    {"ASlotConnectedTwiceRunsTwice", "ABA", {}, {"ABA", "ABA"}},
    {"ASlotConnectedDuringTheEmissionRunsLastInIt",
     "AB",
     {{'A',
       [](Scene& scene, int) {
           if (!scene.listeners.contains('D'))
               scene.connect('D');
       }}},
     {"ABD", "ABD"}},
    {"ReceiverDestroyedByAnEarlierSlotIsNotCalled", "ABC", {{'A', destroying("C")}}, {"AB", "AB"}},
    {"ReceiverDestroyedByALaterSlotStaysOut", "ABC", {{'C', destroying("A")}}, {"ABC", "BC"}},
    {"SlotDisconnectingItselfFinishesAndTheEmissionGoesOn", "ABC", {{'B', destroying("B")}}, {"ABC", "AC"}},
    {"LastSlotDisconnectingItself", "AB", {{'B', destroying("B")}}, {"AB", "A"}},
    {"SlotDisconnectingItselfAndTheNextOne", "ABCD", {{'B', destroying("BC")}}, {"ABD", "AD"}},
    {"SlotDisconnectingEverySlot", "ABC", {{'A', destroying("ABC")}}, {"A", ""}},
    {"SlotDisconnectingTheRestAndConnectingANewOne",
     "ABC",
     {{'B',
       [](Scene& scene, int) {
           scene.destroy('B');
           scene.destroy('C');
           scene.connect('D');
       }}},
     {"ABD", "AD"}},
    {"NestedEmissionCompletesBeforeTheOuterOneGoesOn", "AB", {{'A', emitNestedOnce}}, {"A(AB)B", "A(AB)B"}},
    {"DisconnectInsideANestedEmissionHoldsForTheOuterOne",
     "ABC",
     {{'A', emitNestedOnce},
      {'B',
       [](Scene& scene, int depth) {
           if (depth == 1)
               scene.destroy('C');
       }}},
     {"A(AB)B", "A(AB)B"}},
    {"AThrowingSlotEndsThatEmissionOnly",
     "ABC",
     {{'B',
       [](Scene& scene, int) {
           if (scene.round == 1)
               throw std::runtime_error("slot failed");
       }}},
     {"AB!", "ABC"}},
    {"ASlotDisconnectingTheNextOneAndThrowing",
     "ABC",
     {{'B',
       [](Scene& scene, int) {
           scene.destroy('C');
           if (scene.round == 1)
               throw std::runtime_error("slot failed");
       }}},
     {"AB!", "AB"}},
};

class Emission : public testing::TestWithParam<EmissionCase>
{
};

TEST_P(Emission, CallsTheSlotsThatAreConnectedWhenTheirTurnComes)
{
    const EmissionCase& testCase = GetParam();
    Scene scene;
    scene.actions = testCase.actions;
    for (char name : testCase.connections)
        scene.connect(name);
    for (std::size_t i = 0; i < testCase.emissions.size(); ++i)
        EXPECT_EQ(scene.emit(), testCase.emissions[i]) << "emission " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Cases, Emission, testing::ValuesIn(emissionCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

}  // namespace emission_tests
