# Run after a test program is linked (cmake -P, from zeb_discover_tests in cmake/ZebTargets.cmake):
# lists the program's GoogleTest tests and writes the CTest file that runs each suite (or, with
# PER_TEST, each test) as one CTest test through the test launcher.
#   PROGRAM, LAUNCHER, WORKING_DIR, PER_TEST, SUFFIX, EXTRA_ARGS, ENVIRONMENT, CTEST_FILE

execute_process(
    COMMAND "${LAUNCHER}" "${PROGRAM}" --gtest_list_tests ${EXTRA_ARGS}
    WORKING_DIRECTORY "${WORKING_DIR}"
    TIMEOUT 60
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests ended with ${result}:\n${listing}")
endif()

set(arguments "")
foreach(argument IN LISTS EXTRA_ARGS)
    string(APPEND arguments " [==[${argument}]==]")
endforeach()
# A suite runs many tests in one process: it gets twice a single test's time.
set(settings " TIMEOUT 1200")
if(PER_TEST)
    # Each of these drives a window with real input and waits for it to answer: run one at a time,
    # alone, since on a loaded machine a window may not read the X server's events in time.
    set(settings " TIMEOUT 600 RUN_SERIAL TRUE")
endif()
if(ENVIRONMENT)
    # One argument, so that the list stays the property's value.
    string(APPEND settings " ENVIRONMENT [==[${ENVIRONMENT}]==]")
endif()

# A suite's line is its name and a dot ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."), each of
# its tests an indented line ("  Test" or "  Test/0  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(names "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        if(NOT PER_TEST)
            list(APPEND names "${suite}")
        endif()
    elseif(PER_TEST AND line MATCHES "^  ([^ ]+)( +#.*)?$")
        list(APPEND names "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()

set(script "")
foreach(name IN LISTS names)
    set(filter "${name}")
    if(NOT PER_TEST)
        string(APPEND filter ".*")
    endif()
    string(APPEND script
           "add_test([==[${name}${SUFFIX}]==] [==[${LAUNCHER}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==]"
           "${arguments})\n"
           "set_tests_properties([==[${name}${SUFFIX}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
           " SKIP_RETURN_CODE 77${settings})\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
