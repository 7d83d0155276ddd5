/*
 * Drives one LV2 plug-in instance through lilv without an audio device, a block at a time. Loading
 * reads the bundle, instantiates the plug-in and ties each port to memory that Impl owns, so those
 * buffers must keep their addresses while the instance lives. Setters queue closures on the event
 * inputs that accept them; the next run forges these into atom sequences, runs the plug-in and
 * collects the parameter values it sent back. State is saved and restored through callbacks that
 * work on a plain map. Everything after construction except isLoaded, windowHasOptionalFeature,
 * the setters and reported needs a successful load.
 */
#include "formats/tests/LilvHost.h"

#include "formats/tests/HostedFormats.h"

#include "lilv/lilv.h"
#include "lv2/atom/forge.h"
#include "lv2/atom/util.h"
#include "lv2/buf-size/buf-size.h"
#include "lv2/midi/midi.h"
#include "lv2/options/options.h"
#include "lv2/parameters/parameters.h"
#include "lv2/patch/patch.h"
#include "lv2/state/state.h"
#include "lv2/time/time.h"
#include "lv2/urid/urid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace
{
// Room for a block's events either way; 64-bit words keep the atoms aligned.
constexpr std::size_t kAtomBufferWords = 8192;

// The parameter's property, as the plug-in's Turtle names it.
std::string parameterUri(unsigned index)
{
    // Indexes below 10 are padded to two digits: 7 gives "p07", 12 gives "p12". Eight chars hold
    // the letter, up to six digits and the terminator.
    char id[8];
    std::snprintf(id, sizeof id, "p%02u", index);
    return std::string(lv2Uri) + ":" + id;
}

// A queued event: written into the input sequence of the next block.
using Event = std::function<void(LV2_Atom_Forge&)>;
} // namespace

// Handles and feature entries hold pointers to this object and its members, so an Impl must not be
// copied or moved once built; LilvHost keeps it on the heap.
struct LilvHost::Impl
{
    // The URID features: one id per URI, from 1.
    std::vector<std::string> uris;
    // An id is the position in the list plus one, because 0 means "no URID" in LV2. The list only
    // grows, so an id keeps its meaning: the third new URI gets 3, and gets 3 again when asked
    // later.
    LV2_URID_Map map{this, [](LV2_URID_Map_Handle handle, const char* uri) -> LV2_URID {
                         auto& list = static_cast<Impl*>(handle)->uris;
                         const auto found = std::find(list.begin(), list.end(), uri);
                         if (found != list.end())
                             return LV2_URID(found - list.begin() + 1);
                         list.emplace_back(uri);
                         return LV2_URID(list.size());
                     }};
    // The reverse lookup: id 3 reads entry 2. Zero and ids not handed out yet give null.
    LV2_URID_Unmap unmap{this, [](LV2_URID_Unmap_Handle handle, LV2_URID urid) -> const char* {
                             auto& list = static_cast<Impl*>(handle)->uris;
                             return urid >= 1 && urid <= list.size() ? list[urid - 1].c_str() : nullptr;
                         }};
    // A 32-bit integer because the option that points here is declared as an atom Int.
    std::int32_t maxBlock = 0;
    float sampleRate = 0.0f;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature{LV2_URID__map, &map};
    LV2_Feature unmapFeature{LV2_URID__unmap, &unmap};
    // The data pointer stays null until load has filled the options.
    LV2_Feature optionsFeature{LV2_OPTIONS__options, nullptr};
    LV2_Feature boundedFeature{LV2_BUF_SIZE__boundedBlockLength, nullptr};
    // The list ends with a null pointer, as LV2 expects. It is passed again when state is saved
    // and restored.
    const LV2_Feature* features[5] = {&mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr};

    LilvWorld* world = nullptr;
    // Belongs to the world and goes with it, so it is not freed separately.
    const LilvPlugin* loaded = nullptr;
    LilvInstance* instance = nullptr;
    // The audio ports point straight into these vectors; resizing one after the ports are
    // connected would leave the plug-in with a stale address.
    Channels inputBuffers;
    Channels outputBuffers;
    // An event input of the plug-in, what the host sends on it and the events for its next block.
    struct EventInput
    {
        // The port is connected to this heap block. When eventInputs grows, its elements are moved
        // and the block keeps its address, so earlier connections still hold.
        std::vector<std::uint64_t> buffer = std::vector<std::uint64_t>(kAtomBufferWords);
        bool getsParameters = false;
        bool getsTransport = false;
        std::vector<Event> queued;
    };
    std::vector<EventInput> eventInputs;
    std::vector<std::uint64_t> atomOut = std::vector<std::uint64_t>(kAtomBufferWords);
    // The control ports by symbol; unknown ones keep their value.
    std::map<std::string, float> controls;
    // Carried over from block to block; a newer report replaces the older value.
    std::map<unsigned, float> reported;

    LV2_URID urid(const char* uri) { return map.map(map.handle, uri); }
    LV2_URID urid(const std::string& uri) { return urid(uri.c_str()); }

    void load(double rate, std::uint32_t block, TransportDelivery delivery);
    void connectPorts(const LilvPlugin* plugin, TransportDelivery delivery);
    EventInput eventInput(const LilvPlugin* plugin, const LilvPort* port, TransportDelivery delivery) const;
    void queue(bool EventInput::*gets, const Event& event);
    void writeInputEvents();
    void readOutputEvents();
};

// A function of its own because the fatal assertions return from where they stand and need a void
// function, which a constructor is not. After a failure, instance is still null.
void LilvHost::Impl::load(double rate, std::uint32_t block, TransportDelivery delivery)
{
    maxBlock = std::int32_t(block);
    sampleRate = float(rate);
    const LV2_URID intType = urid(LV2_ATOM__Int);
    // Each entry points at a member rather than a copy, so the values stay readable as long as the
    // Impl lives. The zeroed entry ends the array.
    options = {
        {LV2_OPTIONS_INSTANCE, 0, urid(LV2_BUF_SIZE__maxBlockLength), sizeof maxBlock, intType, &maxBlock},
        {LV2_OPTIONS_INSTANCE, 0, urid(LV2_BUF_SIZE__minBlockLength), sizeof maxBlock, intType, &maxBlock},
        {LV2_OPTIONS_INSTANCE, 0, urid(LV2_PARAMETERS__sampleRate), sizeof sampleRate, urid(LV2_ATOM__Float),
         &sampleRate},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr},
    };
    // Taken after the assignment, which may allocate new storage.
    optionsFeature.data = options.data();

    world = lilv_world_new();
    // The slash marks the path as a directory, so that relative URIs in the bundle resolve inside
    // it.
    LilvNode* bundle = lilv_new_file_uri(world, nullptr, (std::string(ZEB_LV2_BUNDLE) + "/").c_str());
    // Loading this one bundle keeps plug-ins installed on the machine out of the search.
    lilv_world_load_bundle(world, bundle);
    lilv_node_free(bundle);
    LilvNode* uri = lilv_new_uri(world, lv2Uri);
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
    lilv_node_free(uri);
    ASSERT_NE(plugin, nullptr) << "lilv does not find " << lv2Uri << " in " << ZEB_LV2_BUNDLE;
    // Set before instantiation, so the plug-in's data can be queried even when no instance comes
    // up.
    loaded = plugin;
    instance = lilv_plugin_instantiate(plugin, rate, features);
    ASSERT_NE(instance, nullptr) << "lilv cannot instantiate the plug-in";
    // Ports are connected before activation, so that the plug-in has valid memory for all of them
    // by the first run.
    connectPorts(plugin, delivery);
    lilv_instance_activate(instance);
}

// Walks the ports in index order and picks memory by kind. Audio ports take channels in the order
// they appear: the first audio input gets channel 0, the second channel 1, and a third would make
// at() throw.
void LilvHost::Impl::connectPorts(const LilvPlugin* plugin, TransportDelivery delivery)
{
    LilvNode* audio = lilv_new_uri(world, LILV_URI_AUDIO_PORT);
    LilvNode* input = lilv_new_uri(world, LILV_URI_INPUT_PORT);
    LilvNode* atom = lilv_new_uri(world, LILV_URI_ATOM_PORT);
    const std::uint32_t count = lilv_plugin_get_num_ports(plugin);
    // Sized for the largest block before any address is taken below.
    inputBuffers.assign(2, std::vector<float>(std::size_t(maxBlock)));
    outputBuffers.assign(2, std::vector<float>(std::size_t(maxBlock)));
    std::size_t audioIn = 0;
    std::size_t audioOut = 0;
    for (std::uint32_t index = 0; index < count; ++index)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
        const bool isInput = lilv_port_is_a(plugin, port, input);
        void* data = nullptr;
        if (lilv_port_is_a(plugin, port, audio))
            data = isInput ? inputBuffers.at(audioIn++).data() : outputBuffers.at(audioOut++).data();
        else if (lilv_port_is_a(plugin, port, atom) && isInput)
            data = eventInputs.emplace_back(eventInput(plugin, port, delivery)).buffer.data();
        else if (lilv_port_is_a(plugin, port, atom))
            data = atomOut.data();
        else
        {
            const std::string symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
            // Processing enabled, not freewheeling.
            controls[symbol] = symbol == "enabled" ? 1.0f : 0.0f;
            // Elements of a std::map stay where they are when others are added, so this address
            // holds while further ports are entered.
            data = &controls[symbol];
        }
        lilv_instance_connect_port(instance, index, data);
    }
    // Non-fatal checks, so that the nodes below are still freed when one fails.
    EXPECT_EQ(audioIn, 2u);
    EXPECT_EQ(audioOut, 2u);
    lilv_node_free(atom);
    lilv_node_free(input);
    lilv_node_free(audio);
}

// Asks lilv which event types the port declares and turns the answers into the two flags that
// queue selects by.
LilvHost::Impl::EventInput LilvHost::Impl::eventInput(const LilvPlugin* plugin, const LilvPort* port,
                                                      TransportDelivery delivery) const
{
    const auto takes = [&](const char* uri) {
        LilvNode* type = lilv_new_uri(world, uri);
        const bool taken = lilv_port_supports_event(plugin, port, type);
        lilv_node_free(type);
        return taken;
    };
    EventInput input;
    input.getsParameters = takes(LV2_PATCH__Message);
    // An input that takes both time:Position and MIDI gets the transport under everyInputTakingIt
    // but not under inputsWithoutMidi; one without MIDI gets it under both.
    input.getsTransport = takes(LV2_TIME__Position) &&
                          (delivery == TransportDelivery::everyInputTakingIt || !takes(LV2_MIDI__MidiEvent));
    return input;
}

// The member pointer names the flag to test, so one function serves parameters and transport. Each
// matching input gets its own copy of the event; with no match the event is dropped.
void LilvHost::Impl::queue(bool EventInput::*gets, const Event& event)
{
    for (EventInput& input : eventInputs)
        if (input.*gets)
            input.queued.push_back(event);
}

// Builds every input's sequence anew for each block. With nothing queued it still writes an empty
// sequence, otherwise the plug-in would read the previous block's events again.
void LilvHost::Impl::writeInputEvents()
{
    for (EventInput& input : eventInputs)
    {
        LV2_Atom_Forge forge;
        lv2_atom_forge_init(&forge, &map);
        // The capacity is in bytes: 8192 words of 8 bytes make 65536.
        lv2_atom_forge_set_buffer(&forge, reinterpret_cast<std::uint8_t*>(input.buffer.data()),
                                  input.buffer.size() * sizeof(std::uint64_t));
        LV2_Atom_Forge_Frame sequence;
        // Unit 0 means that the time stamps count audio frames.
        lv2_atom_forge_sequence_head(&forge, &sequence, 0);
        for (const Event& event : input.queued)
        {
            // All events fall on the block's first sample and keep the order in which they were
            // queued.
            lv2_atom_forge_frame_time(&forge, 0);
            event(forge);
        }
        lv2_atom_forge_pop(&forge, &sequence);
        // Each event is sent in one block only.
        input.queued.clear();
    }
}

void LilvHost::Impl::readOutputEvents()
{
    const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*>(atomOut.data());
    const std::string prefix = std::string(lv2Uri) + ":p";
    LV2_ATOM_SEQUENCE_FOREACH(sequence, event)
    {
        const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&event->body);
        // The type is tested first, since otype has a meaning only in an object.
        if (event->body.type != urid(LV2_ATOM__Object) || object->body.otype != urid(LV2_PATCH__Set))
            continue;
        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        // Properties the object lacks leave their pointers null; the final 0 ends the argument
        // list.
        lv2_atom_object_get(object, urid(LV2_PATCH__property), &property, urid(LV2_PATCH__value), &value, 0);
        if (property == nullptr || value == nullptr || value->type != urid(LV2_ATOM__Float))
            continue;
        const char* key = unmap.unmap(unmap.handle, reinterpret_cast<const LV2_Atom_URID*>(property)->body);
        // With the prefix cut off, a key ending in ":p07" leaves "07", read as decimal 7, the
        // index setParameter uses.
        if (key != nullptr && std::string(key).starts_with(prefix))
            reported[unsigned(std::stoul(std::string(key).substr(prefix.size())))] =
                reinterpret_cast<const LV2_Atom_Float*>(value)->body;
    }
}

LilvHost::LilvHost(double sampleRate, std::uint32_t maxBlock, TransportDelivery delivery)
    : impl(std::make_unique<Impl>())
{
    impl->load(sampleRate, maxBlock, delivery);
}

// The instance goes before the world that holds its plug-in's data. Both checks matter after a
// failed load, which can leave a world without an instance.
LilvHost::~LilvHost()
{
    if (impl->instance != nullptr)
    {
        lilv_instance_deactivate(impl->instance);
        lilv_instance_free(impl->instance);
    }
    if (impl->world != nullptr)
        lilv_world_free(impl->world);
}

bool LilvHost::isLoaded() const
{
    return impl->instance != nullptr;
}

// Looks for the statement "window, lv2:optionalFeature, feature" for each of the plug-in's
// windows; one match is enough. Gives false when the plug-in was not found.
bool LilvHost::windowHasOptionalFeature(const char* feature) const
{
    if (impl->loaded == nullptr)
        return false;
    LilvUIs* windows = lilv_plugin_get_uis(impl->loaded);
    bool found = false;
    LilvNode* optional = lilv_new_uri(impl->world, LILV_NS_LV2 "optionalFeature");
    LilvNode* wanted = lilv_new_uri(impl->world, feature);
    LILV_FOREACH(uis, i, windows)
    {
        LilvNodes* matches = lilv_world_find_nodes(impl->world, lilv_ui_get_uri(lilv_uis_get(windows, i)), optional,
                                                   wanted);
        found = found || lilv_nodes_size(matches) > 0;
        lilv_nodes_free(matches);
    }
    lilv_node_free(wanted);
    lilv_node_free(optional);
    lilv_uis_free(windows);
    return found;
}

// The closure runs later, when the next block's input is written, and builds a patch:Set there.
// Index 3 with 0.5 becomes the property ending in ":p03" with the Float 0.5.
void LilvHost::setParameter(unsigned index, float value)
{
    impl->queue(&Impl::EventInput::getsParameters, [this, index, value](LV2_Atom_Forge& forge) {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object(&forge, &object, 0, impl->urid(LV2_PATCH__Set));
        lv2_atom_forge_key(&forge, impl->urid(LV2_PATCH__property));
        lv2_atom_forge_urid(&forge, impl->urid(parameterUri(index)));
        lv2_atom_forge_key(&forge, impl->urid(LV2_PATCH__value));
        lv2_atom_forge_float(&forge, value);
        lv2_atom_forge_pop(&forge, &object);
    });
}

// Sends two properties: the frame as a Long and the speed as a Float, 1 when rolling and 0 when
// stopped.
void LilvHost::setTransport(bool rolling, std::int64_t frame)
{
    impl->queue(&Impl::EventInput::getsTransport, [this, rolling, frame](LV2_Atom_Forge& forge) {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object(&forge, &object, 0, impl->urid(LV2_TIME__Position));
        lv2_atom_forge_key(&forge, impl->urid(LV2_TIME__frame));
        lv2_atom_forge_long(&forge, frame);
        lv2_atom_forge_key(&forge, impl->urid(LV2_TIME__speed));
        lv2_atom_forge_float(&forge, rolling ? 1.0f : 0.0f);
        lv2_atom_forge_pop(&forge, &object);
    });
}

// Writes the float the port is connected to, so unlike the queued events it stays in force until
// changed.
void LilvHost::setFreewheeling(bool on)
{
    impl->controls["freeWheeling"] = on ? 1.0f : 0.0f;
}

// The length comes from the first channel. It must not exceed the largest block, and the second
// channel must be at least as long, since the copies below do not check.
LilvHost::Channels LilvHost::run(const Channels& input)
{
    Impl& host = *impl;
    const std::size_t n = input.at(0).size();
    for (std::size_t c = 0; c < 2; ++c)
        std::copy_n(input.at(c).begin(), n, host.inputBuffers[c].begin());

    host.writeInputEvents();
    // The output sequence's size tells the plug-in how much room it has.
    auto* out = reinterpret_cast<LV2_Atom*>(host.atomOut.data());
    // Set again before each run, because the plug-in overwrites this header with its own sequence.
    // The room is 65536 bytes less the 8-byte atom header, so 65528.
    out->type = host.urid(LV2_ATOM__Chunk);
    out->size = std::uint32_t(host.atomOut.size() * sizeof(std::uint64_t) - sizeof(LV2_Atom));

    lilv_instance_run(host.instance, std::uint32_t(n));
    host.readOutputEvents();
    Channels output(2);
    // Copies just the n samples of this block, so the result stays valid when the next run
    // overwrites the buffers.
    for (std::size_t c = 0; c < 2; ++c)
        output[c].assign(host.outputBuffers[c].begin(), host.outputBuffers[c].begin() + std::ptrdiff_t(n));
    return output;
}

const std::map<unsigned, float>& LilvHost::reported() const
{
    return impl->reported;
}

namespace
{
const LV2_State_Interface* stateInterface(LilvInstance* instance)
{
    return static_cast<const LV2_State_Interface*>(lilv_instance_get_extension_data(instance, LV2_STATE__interface));
}
} // namespace

// The keys are ids from this host's own URI list, so a state belongs with the host that saved it.
LilvHost::State LilvHost::saveState()
{
    State state;
    const LV2_State_Interface* interface = stateInterface(impl->instance);
    EXPECT_NE(interface, nullptr);
    // Returns by hand because a fatal assertion cannot stand in a function that returns a value.
    if (interface == nullptr)
        return state;
    // Captures nothing, so that it converts to the C function pointer LV2 takes; the map travels
    // as the handle. A key stored twice keeps the later value.
    const auto store = [](LV2_State_Handle handle, std::uint32_t key, const void* value, std::size_t size,
                          std::uint32_t type, std::uint32_t) -> LV2_State_Status {
        // The bytes are copied, since the plug-in's pointer need not outlive the call.
        const auto* bytes = static_cast<const std::uint8_t*>(value);
        (*static_cast<State*>(handle))[key] = {{bytes, bytes + size}, type};
        return LV2_STATE_SUCCESS;
    };
    interface->save(lilv_instance_get_handle(impl->instance), store, &state, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
                    impl->features);
    return state;
}

// Hands the plug-in pointers into the given state rather than copies, so the state must stay
// unchanged during the call.
void LilvHost::restoreState(const State& state)
{
    const LV2_State_Interface* interface = stateInterface(impl->instance);
    ASSERT_NE(interface, nullptr);
    const auto retrieve = [](LV2_State_Handle handle, std::uint32_t key, std::size_t* size, std::uint32_t* type,
                             std::uint32_t* flags) -> const void* {
        const State& stored = *static_cast<const State*>(handle);
        const auto found = stored.find(key);
        // Null tells the plug-in that nothing is stored under this key; the out parameters are
        // left alone.
        if (found == stored.end())
            return nullptr;
        *size = found->second.bytes.size();
        *type = found->second.type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return found->second.bytes.data();
    };
    // The cast is needed because the handle is a plain void pointer; retrieve turns it back to
    // const and only reads.
    interface->restore(lilv_instance_get_handle(impl->instance), retrieve, const_cast<State*>(&state),
                       LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, impl->features);
}
