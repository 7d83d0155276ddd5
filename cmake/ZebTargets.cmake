# Compiler settings shared by every target of the project, and the helpers that create
# a subsystem library, its test program and a benchmark program.

# Results of the vector kernels are defined to the last bit: no contraction into fused
# multiply-adds unless a kernel asks for it explicitly, never fast-math, no -march=native.
add_compile_options(-ffp-contract=off -fno-fast-math)

if(ZEB_ASSERTIONS)
    foreach(config RELEASE RELWITHDEBINFO MINSIZEREL)
        string(REPLACE "-DNDEBUG" "" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
        string(REPLACE "-DNDEBUG" "" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
    endforeach()
endif()

# The tests of a sanitized build run with the suppressions of what lies outside our code
# (testing/sanitizers/leaks.supp and races.supp, each entry with its reason).
set(ZEB_SANITIZER_ENVIRONMENT "")
if(SANITIZE STREQUAL "ON" OR SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    set(ZEB_SANITIZER_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testing/sanitizers/leaks.supp")
elseif(SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    set(ZEB_SANITIZER_ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testing/sanitizers/races.supp")
elseif(NOT SANITIZE STREQUAL "OFF")
    message(FATAL_ERROR "SANITIZE must be OFF, ON, address or thread")
endif()

# The fuzzing build: every object carries libFuzzer's coverage hooks and both sanitizers, so that a
# fault deep inside JUCE or the engine is found where it happens; the harnesses add the driver.
if(ZEB_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "ZEB_FUZZ needs clang: configure with CC=clang-14 CXX=clang++-14")
    endif()
    if(NOT SANITIZE STREQUAL "OFF")
        message(FATAL_ERROR "ZEB_FUZZ brings its own sanitizers; leave SANITIZE OFF")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()

# Valgrind's memory checker, the command before a program run under it: a read of freed or unset
# memory on the way to a right answer passes unseen in a plain run. A sanitized build has its own
# checks, and valgrind cannot run its programs.
set(ZEB_MEMORY_CHECK "")
if(SANITIZE STREQUAL "OFF" AND NOT ZEB_FUZZ)
    set(ZEB_MEMORY_CHECK valgrind --tool=memcheck --error-exitcode=99 --leak-check=no --quiet)
endif()

# The warnings our own code is compiled with; JUCE's sources are compiled without warnings
# (cmake/ZebJuce.cmake, formats/) and its headers are system headers. The test build
# (scripts/test, which CI runs) turns them into errors.
option(ZEB_WARNINGS_AS_ERRORS "Fail the build on a warning in the project's own code" OFF)
set(ZEB_WARNINGS -Wall -Wextra)
if(ZEB_WARNINGS_AS_ERRORS)
    list(APPEND ZEB_WARNINGS -Werror)
endif()
# GCC's flow analysis reads the sanitizers' instrumentation as paths on which a value may be unset
# (in <regex>, for one), a false positive its manual warns of; the uninstrumented builds keep
# the warning.
if(NOT SANITIZE STREQUAL "OFF")
    list(APPEND ZEB_WARNINGS -Wno-maybe-uninitialized)
endif()

# zeb_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One static library per subsystem; includes are written from the project root ("vector/KRNArray.h").
function(zeb_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${ZEB_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    # Parsing JUCE's headers is most of the time of a file that uses them: such a library is
    # compiled in batches that parse them once.
    if("zeb_juce" IN_LIST ARG_DEPS OR "zeb_juce" IN_LIST ARG_PRIVATE_DEPS)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
endfunction()

# Every test runs through this launcher, which gives it a home and XDG folders of its own.
set(ZEB_TEST_LAUNCHER "${PROJECT_SOURCE_DIR}/testing/isolated-home")

# zeb_discover_tests(<program> [PER_TEST] [SUFFIX text] [EXTRA_ARGS ...] [ENVIRONMENT ...])
# The CTest tests of a GoogleTest program, listed after each build of it: one test per suite,
# named after it, whose tests run in one process of the program, so that start-up (an X server, the
# GL driver, the shaders) is paid once per suite rather than once per test; the output names each
# test that fails. PER_TEST makes one test per test, each in a process of its own. A run whose every
# test skipped is reported as skipped (exit status 77, testing/TestMain.cpp).
function(zeb_discover_tests program)
    cmake_parse_arguments(ARG "PER_TEST" "SUFFIX" "EXTRA_ARGS;ENVIRONMENT" ${ARGN})
    set(environment ${ARG_ENVIRONMENT})
    if(ZEB_SANITIZER_ENVIRONMENT)
        list(APPEND environment "${ZEB_SANITIZER_ENVIRONMENT}")
    endif()
    # A program may be listed more than once (under other arguments or environments).
    get_property(count TARGET ${program} PROPERTY ZEB_TEST_LISTS)
    if(NOT count)
        set(count 0)
    endif()
    math(EXPR count "${count} + 1")
    set_property(TARGET ${program} PROPERTY ZEB_TEST_LISTS ${count})
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${program}_tests${count}")
    add_custom_command(TARGET ${program} POST_BUILD
        BYPRODUCTS "${base}.cmake"
        COMMAND "${CMAKE_COMMAND}" -D "PROGRAM=$<TARGET_FILE:${program}>" -D "LAUNCHER=${ZEB_TEST_LAUNCHER}"
                -D "WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}" -D "PER_TEST=${ARG_PER_TEST}" -D "SUFFIX=${ARG_SUFFIX}"
                -D "EXTRA_ARGS=${ARG_EXTRA_ARGS}" -D "ENVIRONMENT=${environment}" -D "CTEST_FILE=${base}.cmake"
                -P "${PROJECT_SOURCE_DIR}/cmake/ZebDiscoverTests.cmake"
        VERBATIM)
    file(WRITE "${base}_include.cmake"
         "if(EXISTS \"${base}.cmake\")\n  include(\"${base}.cmake\")\nelse()\n"
         "  add_test(${program}_NOT_BUILT ${program}_NOT_BUILT)\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# zeb_tests(<name> SOURCES ... [DEPS ...])
# A GoogleTest program whose suites CTest discovers.
function(zeb_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    # Compiled in batches: a program's files share the headers' parsing and the code of the
    # templates they use, which is most of a test file's compile time. Each file keeps its
    # helpers in a namespace of its own so that the files of one batch never collide.
    # A fixture in an unnamed namespace is the files' own business, not a linkage fault.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${ZEB_WARNINGS} $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} zeb_testing_main)
    zeb_discover_tests(${name})
endfunction()

# zeb_bench(<name> SOURCES ... [DEPS ...])
# A Google Benchmark program; benchmarks are run by hand, never by CTest.
function(zeb_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${ZEB_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# zeb_subsystem(<name> [DIRS dir...] [DEPS ...] [PRIVATE_DEPS ...] [TEST_DEPS ...])
# The library of one subsystem folder: every .cpp of the folder (and of the listed
# sub-folders) goes into the library, every .cpp of tests/ into its test program.
function(zeb_subsystem name)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
    set(patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    foreach(dir ${ARG_DIRS})
        list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    zeb_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS} PRIVATE_DEPS ${ARG_PRIVATE_DEPS})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(tests)
        zeb_tests(${name}_tests SOURCES ${tests} DEPS ${name} ${ARG_TEST_DEPS})
    endif()
endfunction()

# The kernel variants, each a folder name and the instruction-set flags its code is built with
# (and nothing wider: the variants' objects never share code, see vector/kernels/wide), the
# flags separated by commas (a semicolon would split the entry itself into list elements).
set(ZEB_KERNEL_VARIANTS
    "sse41|-msse4.1"
    "avx|-mavx"
    "avxfma|-mavx,-mfma"
    "avx2fma|-mavx2,-mfma"
    "avx512f|-mavx512f,-mfma")

# zeb_variant_folders(<out-var> <base>): the folders <base>/<variant> of every variant.
function(zeb_variant_folders out base)
    set(folders)
    foreach(variant ${ZEB_KERNEL_VARIANTS})
        string(REPLACE "|" ";" fields "${variant}")
        list(GET fields 0 dir)
        list(APPEND folders ${base}/${dir})
    endforeach()
    set(${out} ${folders} PARENT_SCOPE)
endfunction()

# zeb_variant_flags(<base>): every .cpp of <base>/<variant> (relative to the current source
# folder) is compiled with that variant's flags, never contracting a product and a sum into a
# fused multiply-add unless its code asks for one.
function(zeb_variant_flags base)
    foreach(variant ${ZEB_KERNEL_VARIANTS})
        string(REPLACE "|" ";" fields "${variant}")
        string(REPLACE "," ";" fields "${fields}")
        list(POP_FRONT fields dir)
        file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${base}/${dir}/*.cpp")
        set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "${fields};-ffp-contract=off")
    endforeach()
endfunction()
