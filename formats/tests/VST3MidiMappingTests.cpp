// The built VST3's answers to a host's MIDI controller assignment queries, asked through
// Steinberg's interfaces as a VST3 host asks them: controllers 0 … 129 on channels 0 … 15 are
// assigned, anything else is refused rather than looked up past the end of the wrapper's table.
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace vst3_midi_mapping_tests {

namespace
{
using namespace Steinberg;

// The plug-in's edit controller, created through its factory as a host creates it.
struct HostedController
{
    HostedController()
    {
        const std::string library = std::string(ZEB_VST3_BUNDLE) + "/Contents/x86_64-linux/Tessaphon Studio.so";
        module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return;
        using Entry = bool (*)(void*);
        using Factory = IPluginFactory* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(module, "ModuleEntry"));
        const auto getFactory = reinterpret_cast<Factory>(dlsym(module, "GetPluginFactory"));
        if (entry == nullptr || getFactory == nullptr || !entry(module))
            return;
        entered = true;
        factory = getFactory();
        if (factory == nullptr)
            return;
        for (int32 index = 0; index < factory->countClasses() && controller == nullptr; ++index)
        {
            PClassInfo info;
            if (factory->getClassInfo(index, &info) == kResultOk &&
                std::strcmp(info.category, kVstComponentControllerClass) == 0)
                factory->createInstance(info.cid, Vst::IEditController::iid, reinterpret_cast<void**>(&controller));
        }
        if (controller != nullptr)
            controller->queryInterface(Vst::IMidiMapping::iid, reinterpret_cast<void**>(&mapping));
    }

    ~HostedController()
    {
        if (mapping != nullptr)
            mapping->release();
        if (controller != nullptr)
            controller->release();
        if (factory != nullptr)
            factory->release();
        if (entered)
            reinterpret_cast<bool (*)()>(dlsym(module, "ModuleExit"))();
        // The library stays loaded: the other tests host the same plug-in in this process.
    }

    HostedController(const HostedController&) = delete;
    HostedController& operator=(const HostedController&) = delete;

    void* module = nullptr;
    bool entered = false;
    IPluginFactory* factory = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IMidiMapping* mapping = nullptr;
};

struct Query
{
    int16 channel;
    Vst::CtrlNumber controller;
    bool assigned;
};

// clang-format off
constexpr Query kQueries[] = {
    {0,  0,                           true},
    {0,  7,                           true},
    {15, Vst::kPitchBend,             true},
    {0,  Vst::kCountCtrlNumber,       false},
    {15, Vst::kCountCtrlNumber,       false},
    {15, Vst::kCtrlQuarterFrame,      false},
    {16, 7,                           false},
    {-1, 7,                           false},
    {0,  -1,                          false},
};
// clang-format on
} // namespace

TEST(VST3MidiMapping, AssignsTheControllersOfTheSixteenChannelsAndRefusesOthers)
{
    const HostedController hosted;
    ASSERT_NE(hosted.module, nullptr) << dlerror();
    ASSERT_NE(hosted.controller, nullptr);
    ASSERT_NE(hosted.mapping, nullptr);
    for (const Query& query : kQueries)
    {
        Vst::ParamID id = 0;
        const tresult result = hosted.mapping->getMidiControllerAssignment(0, query.channel, query.controller, id);
        EXPECT_EQ(result == kResultTrue, query.assigned)
            << "channel " << query.channel << ", controller " << query.controller;
    }
}

}  // namespace vst3_midi_mapping_tests
