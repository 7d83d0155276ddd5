# Files that ship beside the plug-in's binary:
#   VST3        <name>.vst3/Contents/Resources/
#   LV2         <name>.lv2/
#   Standalone  the folder of the program
#
# zeb_bundle_files(<plug-in target> <name> <file>... [DEPENDS <target>...]) adds the copy for every
# format target of a juce_add_plugin target (<target>_VST3, <target>_LV2, <target>_Standalone) that
# exists. The copy is a target of its own (<format target>_<name>) that each format target depends
# on, so the files are in the bundle before JUCE's copy-after-build step installs it, and an edited
# file reaches the bundle on the next build. A file the build writes names the target that writes
# it after DEPENDS.
include_guard(GLOBAL)

function(zeb_bundle_files plugin_target name)
    cmake_parse_arguments(PARSE_ARGV 2 bundled "" "" DEPENDS)
    # Resources folder of each format, from the folder its binary is linked into. Read from the
    # output-folder properties: naming the target's file in the copy command would make the copy
    # depend on the target that depends on it.
    set(folders
        VST3 LIBRARY_OUTPUT_DIRECTORY "/../Resources"
        LV2 LIBRARY_OUTPUT_DIRECTORY ""
        Standalone RUNTIME_OUTPUT_DIRECTORY "")
    while(folders)
        list(POP_FRONT folders format property below)
        set(format_target "${plugin_target}_${format}")
        if(NOT TARGET "${format_target}")
            continue()
        endif()
        set(folder "$<GENEX_EVAL:$<TARGET_PROPERTY:${format_target},${property}>>${below}")
        set(copy_target "${format_target}_${name}")
        add_custom_target("${copy_target}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
            COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${bundled_UNPARSED_ARGUMENTS} "${folder}/"
            COMMENT "Bundled ${name} for ${format_target}"
            VERBATIM)
        if(bundled_DEPENDS)
            add_dependencies("${copy_target}" ${bundled_DEPENDS})
        endif()
        add_dependencies("${format_target}" "${copy_target}")
    endwhile()
endfunction()
