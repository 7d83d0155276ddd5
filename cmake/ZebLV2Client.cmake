# JUCE 7.0.5's LV2 plug-in takes MIDI, parameter messages and the host's transport (time:Position)
# on one event input. Ardour fills an event input that takes MIDI only from the MIDI its track or
# bus carries, so on an audio track or bus the plug-in never hears that playback starts or stops.
# zeb_patch_lv2_client() has the plug-in's LV2 client compiled from a copy of JUCE's with a second
# event input, after every other port, that takes the transport alone; its events reach the play
# head as those of the first input do. The manifest also says that the user does not resize the
# window.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ZebPatchedJuceClient.cmake)

function(zeb_patch_lv2_client)
    zeb_read_juce_client(source "LV2/juce_LV2_Client.cpp")
    zeb_change_juce_client(source
        "enum class PortKind { seqInput, seqOutput, latencyOutput, freeWheelingInput, enabledInput };"
        "enum class PortKind { seqInput, seqOutput, latencyOutput, freeWheelingInput, enabledInput, timeInput };")
    zeb_change_juce_client(source [[
        else if (port == indices.getPortIndexFor (PortKind::enabledInput))]] [[
        else if (port == indices.getPortIndexFor (PortKind::timeInput))
        {
            timeData = static_cast<const LV2_Atom_Sequence*> (data);
        }
        else if (port == indices.getPortIndexFor (PortKind::enabledInput))]])
    zeb_change_juce_client(source [[
        if (inputData != nullptr && inputData->atom.type == mLV2_ATOM__Sequence)
            for (const auto* event : lv2_shared::SequenceIterator { lv2_shared::SequenceWithSize { inputData } })
                callback (event);]] [[
        for (const auto* sequence : { inputData, timeData })
            if (sequence != nullptr && sequence->atom.type == mLV2_ATOM__Sequence)
                for (const auto* event : lv2_shared::SequenceIterator { lv2_shared::SequenceWithSize { sequence } })
                    callback (event);]])
    zeb_change_juce_client(source [[
    const LV2_Atom_Sequence* inputData = nullptr;]] [[
    const LV2_Atom_Sequence* inputData = nullptr;
    const LV2_Atom_Sequence* timeData = nullptr;]])
    zeb_change_juce_client(source [[
              "\t] ;\n"
              "\topts:supportedOption\n"]] [[
              "\t] , [\n"
              "\t\ta lv2:InputPort , atom:AtomPort ;\n"
              "\t\tatom:bufferType atom:Sequence ;\n"
              "\t\tatom:supports time:Position ;\n"
              "\t\tlv2:index " << indices.getPortIndexFor (PortKind::timeInput) << " ;\n"
              "\t\tlv2:symbol \"time\" ;\n"
              "\t\tlv2:name \"Time\" ;\n"
              "\t\tlv2:portProperty lv2:connectionOptional , pprop:notOnGUI ;\n"
              "\t] ;\n"
              "\topts:supportedOption\n"]])
    # Hosts learn the window's kind from the manifest and may never read ui.ttl, where JUCE says that
    # the user does not resize the window (jalv through lilv does not): such a host made its window
    # one the user resizes, which GTK never shrinks when the plug-in's window does.
    zeb_change_juce_client(source [[
                  "\ta ui:" JUCE_LV2_UI_KIND " ;\n"]] [[
                  "\ta ui:" JUCE_LV2_UI_KIND " ;\n"
                  "\tlv2:optionalFeature ui:noUserResize ;\n"]])
    zeb_compile_juce_client(LV2 juce_LV2_Client.cpp "${source}")
endfunction()
