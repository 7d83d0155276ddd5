# A format's wrapper compiled from a copy of JUCE's source, changed where JUCE 7.0.5 gets a host
# wrong. The copy is written to build/juce-patched/ when configuring; configuring fails when JUCE's
# source no longer holds a passage a change is made at.
include_guard(GLOBAL)

# Sets <variable> to the text of <relative> in JUCE's plug-in client module, with the includes that
# are relative to the module written as the module's own, since the copy lives outside it; and
# zeb_juce_client_original to the file's path, which zeb_change_juce_client names when it fails.
function(zeb_read_juce_client variable relative)
    set(original "${JUCE_MODULES_DIR}/juce_audio_plugin_client/${relative}")
    file(READ "${original}" source)
    string(REGEX REPLACE "#include \"\\.\\./utility/([^\"]+)\"" "#include <juce_audio_plugin_client/utility/\\1>"
        source "${source}")
    set(${variable} "${source}" PARENT_SCOPE)
    set(zeb_juce_client_original "${original}" PARENT_SCOPE)
endfunction()

# Replaces the one passage <anchor> in <variable> by <replacement>.
function(zeb_change_juce_client variable anchor replacement)
    string(FIND "${${variable}}" "${anchor}" at)
    if(at EQUAL -1)
        # CMake's call stack below the message names the change.
        message(FATAL_ERROR "${zeb_juce_client_original} no longer holds the passage a change is made at:\n${anchor}")
    endif()
    string(REPLACE "${anchor}" "${replacement}" changed "${${variable}}")
    set(${variable} "${changed}" PARENT_SCOPE)
endfunction()

# Has <format>'s wrapper compiled from <source> instead of JUCE's client file for the format, which
# only includes the wrapper.
function(zeb_compile_juce_client format name source)
    # Written only when it changes, so that configuring again rebuilds nothing.
    set(copy "${CMAKE_BINARY_DIR}/juce-patched/${name}")
    set(written "")
    if(EXISTS "${copy}")
        file(READ "${copy}" written)
    endif()
    if(NOT written STREQUAL source)
        file(WRITE "${copy}" "${source}")
    endif()

    get_target_property(sources juce_audio_plugin_client_${format} INTERFACE_SOURCES)
    list(FILTER sources EXCLUDE REGEX "/juce_audio_plugin_client_${format}\\.cpp$")
    list(APPEND sources "${copy}")
    set_property(TARGET juce_audio_plugin_client_${format} PROPERTY INTERFACE_SOURCES "${sources}")
endfunction()
