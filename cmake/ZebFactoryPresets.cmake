# The factory presets ship beside the plug-in's binary, where the preset store looks for them
# (factoryPresetFileFor in plugin/ZebPresetLocations.h), as ZevPresets.json in the folders listed
# in ZebBundleFiles.cmake. zeb_bundle_factory_presets(<plug-in target>) adds the copy.
# Set in every directory that includes this file, so before the guard.
set(ZEB_FACTORY_PRESETS_FILE "${CMAKE_CURRENT_LIST_DIR}/../resources/ZevPresets.json")
cmake_path(NORMAL_PATH ZEB_FACTORY_PRESETS_FILE)
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/ZebBundleFiles.cmake)

function(zeb_bundle_factory_presets plugin_target)
    zeb_bundle_files(${plugin_target} factory_presets "${ZEB_FACTORY_PRESETS_FILE}")
endfunction()
