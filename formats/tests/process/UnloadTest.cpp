// Hosts load and unload a plug-in's binary again and again, as they rescan their plug-in folders
// or reload a session. Each cycle here loads the built LV2 binary, makes an instance as an LV2
// host does (which prepares the plug-in: its FFT setups plan), destroys it and unloads the binary.
// The program links none of the libraries the plug-in uses, so they are loaded and unloaded with
// it, as in a small host. What the heap holds must not grow with the cycles.
#include "lv2/buf-size/buf-size.h"
#include "lv2/core/lv2.h"
#include "lv2/options/options.h"
#include "lv2/urid/urid.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <malloc.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// What the heap holds now, in bytes: the allocated blocks and the separately mapped ones.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct UridMap
{
    std::vector<std::string> uris;

    static LV2_URID map(LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& uris = static_cast<UridMap*>(handle)->uris;
        for (std::size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return static_cast<LV2_URID>(i + 1);
        uris.emplace_back(uri);
        return static_cast<LV2_URID>(uris.size());
    }
};

// Loads the binary, makes and destroys one instance, and unloads the binary; false where a step
// failed, or the binary stayed loaded.
testing::AssertionResult loadInstantiateUnload(UridMap& uridMap)
{
    void* binary = dlopen(ZEB_LV2_BINARY, RTLD_NOW | RTLD_LOCAL);
    if (binary == nullptr)
        return testing::AssertionFailure() << dlerror();
    const auto descriptorOf = reinterpret_cast<LV2_Descriptor_Function>(dlsym(binary, "lv2_descriptor"));
    const LV2_Descriptor* descriptor = descriptorOf != nullptr ? descriptorOf(0) : nullptr;
    if (descriptor == nullptr)
        return testing::AssertionFailure() << "no plug-in in the binary";

    LV2_URID_Map map{&uridMap, UridMap::map};
    const std::int32_t maxBlock = 512;
    const LV2_Options_Option options[] = {
        {LV2_OPTIONS_INSTANCE, 0, UridMap::map(&uridMap, LV2_BUF_SIZE__maxBlockLength), sizeof(maxBlock),
         UridMap::map(&uridMap, "http://lv2plug.in/ns/ext/atom#Int"), &maxBlock},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr},
    };
    const LV2_Feature mapFeature{LV2_URID__map, &map};
    const LV2_Feature boundedFeature{LV2_BUF_SIZE__boundedBlockLength, nullptr};
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
    const LV2_Feature* features[] = {&mapFeature, &boundedFeature, &optionsFeature, nullptr};
    LV2_Handle instance = descriptor->instantiate(descriptor, 48000, ZEB_LV2_BUNDLE, features);
    if (instance == nullptr)
        return testing::AssertionFailure() << "the plug-in refused the instance";
    descriptor->activate(instance);
    descriptor->deactivate(instance);
    descriptor->cleanup(instance);

    dlclose(binary);
    if (void* still = dlopen(ZEB_LV2_BINARY, RTLD_NOW | RTLD_NOLOAD); still != nullptr)
    {
        dlclose(still);
        return testing::AssertionFailure() << "the binary stayed loaded";
    }
    return testing::AssertionSuccess();
}

TEST(PluginUnload, HeapDoesNotGrowOverLoadAndUnloadCycles)
{
    UridMap uridMap;
    // The first cycles fill what the process keeps once: the URIs mapped, the C library's own
    // tables of loaded objects and locales (JUCE reads the user's locale at each instance), which
    // settle over a dozen cycles.
    for (int cycle = 0; cycle < 15; ++cycle)
        ASSERT_TRUE(loadInstantiateUnload(uridMap));
    constexpr int cycles = 10;
    const std::size_t before = heapInUse();
    for (int cycle = 0; cycle < cycles; ++cycle)
        ASSERT_TRUE(loadInstantiateUnload(uridMap));
    const std::size_t after = heapInUse();
    const double growthPerCycle = (static_cast<double>(after) - static_cast<double>(before)) / cycles;
    RecordProperty("heap growth per cycle (bytes)", std::to_string(growthPerCycle));
    EXPECT_LT(growthPerCycle, 2048.0) << "the heap grew by " << growthPerCycle << " bytes a cycle";
}
} // namespace
