# JUCE 7.0.5's VST3 wrapper answers a host's MIDI controller assignment query from its table of
# 16 channels by 130 controller numbers without checking either; Steinberg's validator asks for
# controller 130, one past the table. zeb_patch_vst3_wrapper() has the plug-in's VST3 wrapper
# compiled from a copy of JUCE's in the build tree that refuses what lies outside the table.
# Configuring fails when JUCE's source no longer holds the line the check goes in front of.
include_guard(GLOBAL)

function(zeb_patch_vst3_wrapper)
    set(original "${JUCE_MODULES_DIR}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")
    file(READ "${original}" source)
    set(lookup "resultID = midiControllerToParameter[channel][midiControllerNumber];")
    string(FIND "${source}" "${lookup}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${original} no longer looks MIDI controllers up as ${CMAKE_CURRENT_FUNCTION_LIST_FILE} expects")
    endif()
    string(REPLACE "${lookup}" "if (! isPositiveAndBelow ((int) channel, (int) numMIDIChannels)
            || ! isPositiveAndBelow ((int) midiControllerNumber, (int) Vst::kCountCtrlNumber))
            return kResultFalse;

        ${lookup}" source "${source}")
    # The copy lives outside the module: its includes relative to the module name the module.
    string(REGEX REPLACE "#include \"\\.\\./utility/([^\"]+)\"" "#include <juce_audio_plugin_client/utility/\\1>"
        source "${source}")

    # Written only when it changes, so that configuring again rebuilds nothing.
    set(copy "${CMAKE_BINARY_DIR}/juce-patched/juce_VST3_Wrapper.cpp")
    set(written "")
    if(EXISTS "${copy}")
        file(READ "${copy}" written)
    endif()
    if(NOT written STREQUAL source)
        file(WRITE "${copy}" "${source}")
    endif()

    # JUCE's client source for the format only includes the wrapper.
    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    list(FILTER sources EXCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
    list(APPEND sources "${copy}")
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()
