# JUCE 7.0.5's VST3 wrapper answers a host's MIDI controller assignment query from its table of
# 16 channels by 130 controller numbers without checking either; Steinberg's validator asks for
# controller 130, one past the table. zeb_patch_vst3_wrapper() has the plug-in's VST3 wrapper
# compiled from a copy of JUCE's that refuses what lies outside the table.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ZebPatchedJuceClient.cmake)

function(zeb_patch_vst3_wrapper)
    zeb_read_juce_client(source "VST3/juce_VST3_Wrapper.cpp")
    set(lookup "resultID = midiControllerToParameter[channel][midiControllerNumber];")
    zeb_change_juce_client(source "${lookup}" "if (! isPositiveAndBelow ((int) channel, (int) numMIDIChannels)
            || ! isPositiveAndBelow ((int) midiControllerNumber, (int) Vst::kCountCtrlNumber))
            return kResultFalse;

        ${lookup}")
    zeb_compile_juce_client(VST3 juce_VST3_Wrapper.cpp "${source}")
endfunction()
