# zeb_generated_binary_data(<target> SOURCES <files> GENERATED_BY <targets>)
# JUCE's binary data target over files that the build itself makes. juce_add_binary_data wants
# its files to exist when CMake configures and re-reads them only when its list of names changes;
# so an empty stand-in is put where a file is still missing (the build writes the real one before
# the resources are compiled), and the generated code depends on the files' contents.
function(zeb_generated_binary_data target)
    cmake_parse_arguments(ARG "" "" "SOURCES;GENERATED_BY" ${ARGN})
    foreach(file ${ARG_SOURCES})
        if(NOT EXISTS "${file}")
            get_filename_component(folder "${file}" DIRECTORY)
            file(MAKE_DIRECTORY "${folder}")
            file(TOUCH "${file}")
        endif()
        set_source_files_properties("${file}" PROPERTIES GENERATED TRUE)
    endforeach()
    juce_add_binary_data(${target} NAMESPACE BinaryData HEADER_NAME BinaryData.h SOURCES ${ARG_SOURCES})
    add_custom_command(
        OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/juce_binarydata_${target}/JuceLibraryCode/BinaryData1.cpp"
        APPEND DEPENDS ${ARG_SOURCES})
    add_dependencies(${target} ${ARG_GENERATED_BY})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
endfunction()
