// Construction, ownership and the small host-facing answers of the processor.
#include "plugin/ZebAudioProcessor.h"

#include "engine/KRNPublicDSP.h"
#include "plugin/ZebChannelLayouts.h"
#include "plugin/ZebPreparedUnit.h"
#include "plugin/ZebProcessorNames.h"
#include "plugin/ZebResponseCurve.h"
#include "product/ParameterMapping.h"
#include "product/ParameterSpec.h"

#include <algorithm>

namespace juce
{
namespace
{
// The plain value the store's favourite preset holds for the parameter, not clamped; invalid when
// there is no favourite or it stores no value there.
KRNChecked<float> favouriteValue(const ZebPresetController& store, unsigned index)
{
    // An index at or past the end of the list means no favourite, so this one test also covers an
    // empty store.
    if (store.favoriteIndex >= store.presets.size())
        return {};
    // The index is not checked here; both callers stay below parameterCount.
    const KRNChecked<float>& stored = store.presets[store.favoriteIndex].values[index];
    if (!stored.isValid())
        return {};
    // Quantising is left to the parameter, so the result may lie between two steps.
    return unquantisedPlainValueFromNormalised(index, stored.value());
}

// Clamping keeps a favourite inside the table's range: with a range of 0 to 10, a stored value
// that converts to 12 starts at 10. A NaN passes through std::clamp unchanged, and the parameter's
// constructor then falls back to the table default.
float startValue(const ZebPresetController& store, unsigned index)
{
    const ParameterSpec& spec = parameterSpecs[index];
    const KRNChecked<float> favourite = favouriteValue(store, index);
    return favourite.isValid() ? std::clamp(favourite.value(), spec.minimum, spec.maximum) : spec.defaultValue;
}
} // namespace

// Static because it runs as an argument of the base class constructor, before any member of the
// processor exists.
AudioProcessor::BusesProperties ZebAudioProcessor::defaultBuses()
{
    const auto [inputId, outputId] = defaultLayoutIds();
    return BusesProperties()
        .withInput("Input", channelSetForLayoutId(inputId), true)
        .withOutput("Output", channelSetForLayoutId(outputId), true);
}

ZebAudioProcessor::ZebAudioProcessor() : ZebAudioProcessor(ZebPresetLocations::standard()) {}

// Members are built in declaration order, so the preset store receives *this when pluginState and
// parameterManager exist but asyncUpdates and the parameter array do not; its constructor must not
// reach for those through the reference.
ZebAudioProcessor::ZebAudioProcessor(ZebPresetLocations presetFiles)
    : AudioProcessor(defaultBuses()),
      presetController(std::make_shared<ZebPresetController>(*this, std::move(presetFiles)))
{
    parameterManager.setPresetController(presetController);
    presetController->beforePresetChange.connect(&ZebParameterManager::beginPresetChange, &parameterManager);
    presetController->afterPresetChange.connect(&ZebParameterManager::endPresetChange, &parameterManager);
    // Has to be connected before initialise(), otherwise the preset recorded at start-up would
    // never reach pluginState.
    presetController->presetRecorded.connect(&ZebPluginState::setLastPresetRecorded, &pluginState);
    presetController->favoriteChanged.connect(&ZebAudioProcessor::updateParameterDefaults, this);
    pluginState.changed.connect(&ZebAudioProcessor::midiMapUpdated, this);
    // Before any parameter exists: its selection records the start-up preset as the last one.
    presetController->initialise();

    // The host sees the parameters in index order.
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        // The base class owns the parameter once addParameter has taken it and deletes it; the
        // array only keeps plain pointers for access by index and must not free them.
        parameters[index] = new ZebAudioParameter(index, startValue(*presetController, index));
        addParameter(parameters[index]);
    }
}

// Defined here, where ZebPreparedUnit is a complete type: the header only forward-declares it, and
// the unique_ptr needs the full type to delete the unit.
ZebAudioProcessor::~ZebAudioProcessor() = default;

const String ZebAudioProcessor::getName() const
{
    return processorName();
}

StringArray ZebAudioProcessor::getAlternateDisplayNames() const
{
    return alternateProcessorNames();
}

void ZebAudioProcessor::releaseResources() {}

double ZebAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool ZebAudioProcessor::acceptsMidi() const
{
    // MIDI moves mapped parameters.
    return true;
}

bool ZebAudioProcessor::producesMidi() const
{
    return false;
}

// Must agree with hasEditor(): a subclass that supplies a window overrides both.
AudioProcessorEditor* ZebAudioProcessor::createEditor()
{
    return nullptr;
}

bool ZebAudioProcessor::hasEditor() const
{
    return false;
}

int ZebAudioProcessor::getNumPrograms()
{
    // JUCE asks for at least one program even without real program support, since some hosts cope
    // badly with none.
    return 1;
}

int ZebAudioProcessor::getCurrentProgram()
{
    return 0;
}

const String ZebAudioProcessor::getProgramName(int)
{
    return programName(wrapperType);
}

void ZebAudioProcessor::changeProgramName(int, const String&) {}

AudioProcessor::CurveData ZebAudioProcessor::getResponseCurve(CurveData::Type curveType) const
{
    return responseCurve(curveType, parameters);
}

// Every entry is dereferenced without a null test, so this may run only once the constructor has
// created all the parameters.
void ZebAudioProcessor::updateParameterDefaults()
{
    for (unsigned index = 0; index < parameterCount; ++index)
    {
        const KRNChecked<float> favourite = favouriteValue(*presetController, index);
        parameters[index]->setDefaultPlainValue(favourite.isValid() ? favourite.value()
                                                                    : parameterSpecs[index].defaultValue);
    }
}

ZebAudioParameter* ZebAudioProcessor::getPresetParameter(unsigned index)
{
    // Besides an index out of range, the result is null for a parameter not created yet, as during
    // the preset store's initialise() in the constructor.
    return index < parameterCount ? parameters[index] : nullptr;
}

std::array<bool, parameterCount> ZebAudioProcessor::getParameterLockStates() const
{
    return pluginState.getParameterLockStates();
}

String ZebAudioProcessor::getLastPresetRecorded() const
{
    return pluginState.getLastPresetRecorded();
}

int ZebAudioProcessor::getMainInputChannelCount() const
{
    return getMainBusNumInputChannels();
}

int ZebAudioProcessor::getMainOutputChannelCount() const
{
    return getMainBusNumOutputChannels();
}

bool ZebAudioProcessor::isBusesLayoutSupported(const BusesLayout& layout) const
{
    return isSupportedBusesLayout(layout);
}
} // namespace juce
