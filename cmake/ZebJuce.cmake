# The JUCE modules, compiled once per build tree into the static library zeb_juce. Every library
# of ours that uses JUCE (the plug-in core, the window's libraries, the plug-in itself) links
# zeb_juce and gets the modules' include paths and definitions from it, so no folder compiles
# the modules a second time. Included wherever JUCE is needed; the first include creates it.
include_guard(GLOBAL)

find_package(JUCE CONFIG REQUIRED)
# JUCE's code generator (binary data) is an imported target of the folder that found JUCE first;
# every folder needs it.
set_target_properties(juce::juceaide PROPERTIES IMPORTED_GLOBAL TRUE)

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
    PUBLIC juce::juce_recommended_config_flags)

target_compile_definitions(zeb_juce PRIVATE
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    # A GPL build may leave JUCE's splash out; shown, it covers the window's toolbar corner and
    # takes the first seconds' clicks there to a web page.
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_STANDALONE_APPLICATION=0
    # The state and format tests host the built plug-in through JUCE's own hosting classes.
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_LV2=1)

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
set_target_properties(zeb_juce PROPERTIES
    POSITION_INDEPENDENT_CODE TRUE
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
