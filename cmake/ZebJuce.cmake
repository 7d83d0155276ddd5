# The JUCE modules, compiled once per build tree. Every library of ours that uses JUCE (the plug-in
# core, the window's libraries, the plug-in itself) links zeb_juce and gets the modules' include
# paths and definitions from it, so no folder compiles the modules a second time. Included wherever
# JUCE is needed; the first include creates it.
#
# Only the audio processors module reads the plug-in hosting settings, so it alone is compiled
# twice: without hosting for the plug-in, the standalone application and the tools, and with
# VST3 and LV2 hosting for the test programs that load the built plug-in, which zeb_juce_hosting()
# marks. The final link of a program takes exactly one of the two; the libraries between never
# care which, as the two settings only add or leave out the hosting formats' own classes.
include_guard(GLOBAL)

find_package(JUCE CONFIG REQUIRED)
# JUCE's code generator (binary data) is an imported target of the folder that found JUCE first;
# every folder needs it.
set_target_properties(juce::juceaide PROPERTIES IMPORTED_GLOBAL TRUE)

# The audio processors module's sources leave its target, which keeps its headers and
# definitions, for the two libraries below.
get_target_property(zeb_juce_processor_sources juce_audio_processors INTERFACE_SOURCES)
set_property(TARGET juce_audio_processors PROPERTY INTERFACE_SOURCES "")

add_library(zeb_juce STATIC)
target_link_libraries(zeb_juce
    PRIVATE
        juce::juce_core juce::juce_events juce::juce_data_structures juce::juce_graphics
        juce::juce_gui_basics juce::juce_gui_extra juce::juce_opengl
        juce::juce_audio_basics juce::juce_audio_processors
        # The standalone application's audio and MIDI devices, and the WAV files of the tools.
        juce::juce_audio_devices juce::juce_audio_formats juce::juce_audio_utils
        # Debian's modules use the system's image codecs in place of the bundled ones.
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
    PUBLIC juce::juce_recommended_config_flags
    # The program being linked picks the audio processors module it hosts plug-ins with or not.
    INTERFACE "$<IF:$<BOOL:$<TARGET_PROPERTY:ZEB_JUCE_HOSTING>>,zeb_juce_processors_hosting,zeb_juce_processors>")

target_compile_definitions(zeb_juce PRIVATE
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    # A GPL build may leave JUCE's splash out; shown, it covers the window's toolbar corner and
    # takes the first seconds' clicks there to a web page.
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_STANDALONE_APPLICATION=0)

# The standalone application's audio through JACK (or PipeWire's JACK) beside ALSA; its client
# is named after the product. Only the audio devices module reads these settings, so only its
# source is compiled with them. JUCE opens the JACK library when the program runs: nothing links it.
set_source_files_properties("${JUCE_MODULES_DIR}/juce_audio_devices/juce_audio_devices.cpp" PROPERTIES
    COMPILE_DEFINITIONS "JUCE_JACK=1;JUCE_JACK_CLIENT_NAME=\"Tessaphon Studio\"")

# Consumers compile against exactly the modules' configuration. JUCE's NDEBUG is left out so that
# assert() stays on where the build keeps assertions; _NDEBUG alone still builds JUCE's headers
# without JUCE_DEBUG everywhere, so class layouts agree between JUCE's sources and ours. The
# plug-in's wrappers define JUCE_STANDALONE_APPLICATION themselves.
target_compile_definitions(zeb_juce INTERFACE
    "$<FILTER:$<TARGET_PROPERTY:zeb_juce,COMPILE_DEFINITIONS>,EXCLUDE,^(NDEBUG|JUCE_STANDALONE_APPLICATION)(=|$)>")
# SYSTEM: warnings in JUCE's headers are JUCE's, not ours.
target_include_directories(zeb_juce SYSTEM INTERFACE $<TARGET_PROPERTY:zeb_juce,INCLUDE_DIRECTORIES>)

# JUCE's own sources are compiled as they are; their warnings are not ours to fix.
target_compile_options(zeb_juce PRIVATE -w)
set(zeb_juce_properties
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
set_target_properties(zeb_juce PROPERTIES ${zeb_juce_properties})

# The audio processors module, compiled as the other modules are, with hosting off or on.
foreach(hosting 0 1)
    if(hosting)
        set(name zeb_juce_processors_hosting)
    else()
        set(name zeb_juce_processors)
    endif()
    add_library(${name} STATIC ${zeb_juce_processor_sources})
    target_compile_definitions(${name}
        PRIVATE $<TARGET_PROPERTY:zeb_juce,COMPILE_DEFINITIONS>
        # The hosting program's own sources see the hosting formats' classes too.
        PUBLIC JUCE_PLUGINHOST_VST3=${hosting} JUCE_PLUGINHOST_LV2=${hosting})
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:zeb_juce,INCLUDE_DIRECTORIES>)
    target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:zeb_juce,COMPILE_OPTIONS>)
    set_target_properties(${name} PROPERTIES ${zeb_juce_properties})
    # The module uses the others, as they use it.
    target_link_libraries(${name} INTERFACE zeb_juce)
endforeach()

# zeb_juce_hosting(<program>): <program> hosts plug-ins through JUCE's VST3 and LV2 formats.
function(zeb_juce_hosting program)
    set_property(TARGET ${program} PROPERTY ZEB_JUCE_HOSTING ON)
endfunction()
