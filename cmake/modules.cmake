# vorlin_module(NAME DIRS DEPS ... TEST_DEPS ... [TEST_TIMEOUT SECONDS]) makes a library of
# src/<dir>/**/*.cpp for each of the DIRS (a list: "engine/ui") and, when tests/<dir>/ holds
# sources, one test binary test_NAME registered with ctest, each test limited to TEST_TIMEOUT
# seconds (120 unless given). Sources are found by pattern, so adding a file needs no edit to
# the build.
#
# A module sees only its own folders and those of the modules it depends on: each module's
# folders are linked into an include folder of its own in the build tree
# (build/include/<module>/<dir> -> src/<dir>), and a target's include path holds the include
# folders of its module and of the modules below it. An include across a forbidden boundary is
# therefore a build error; cmake/check_includes.cmake says the same without building, from the
# module graph this file records in build/modules.txt.
set_property(GLOBAL PROPERTY VORLIN_MODULES "")

# Precompiled headers for the test binaries: the heavy headers (gtest, gmock, nlohmann/json) are
# parsed once per build instead of once in every test file. (The modules have none: at -O3, g++
# 12 reports false array bounds inside std::string through a precompiled header.)
# A header that cannot be used is an error, not a silently slower build.
add_compile_options(-Winvalid-pch)
file(WRITE ${CMAKE_BINARY_DIR}/precompiled.cpp "")
set(VORLIN_COMMON_HEADERS <algorithm> <chrono> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <string> <string_view> <vector>)
add_library(vorlin_pch_tests OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_link_libraries(vorlin_pch_tests PRIVATE nlohmann_json::nlohmann_json GTest::gmock)
target_precompile_headers(vorlin_pch_tests PRIVATE <gmock/gmock.h> <gtest/gtest.h>
                          <nlohmann/json.hpp> ${VORLIN_COMMON_HEADERS})
# The tests of an optimised build are compiled at -O1: the code under test keeps its own level,
# and at -O3 the test files took about twice as long to compile, for no check more.
set(VORLIN_TEST_OPTIMIZATION $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O1>)
target_compile_options(vorlin_pch_tests PRIVATE ${VORLIN_TEST_OPTIMIZATION})

# How a test binary is compiled: the tests' precompiled headers and optimisation. SDL's flags
# define feature macros that the shared header was not made with: OWN_HEADER makes one for the
# binary alone.
function(vorlin_test_build target)
    cmake_parse_arguments(T "OWN_HEADER" "" "" ${ARGN})
    target_compile_options(${target} PRIVATE ${VORLIN_TEST_OPTIMIZATION})
    if(T_OWN_HEADER)
        target_precompile_headers(${target} PRIVATE <gmock/gmock.h> <gtest/gtest.h>
                                  <nlohmann/json.hpp> ${VORLIN_COMMON_HEADERS})
    else()
        target_precompile_headers(${target} REUSE_FROM vorlin_pch_tests)
    endif()
endfunction()
function(vorlin_module name dirs)
    cmake_parse_arguments(M "" "TEST_TIMEOUT" "DEPS;TEST_DEPS" ${ARGN})
    set(sources)
    set(tests)
    set(include_root ${CMAKE_BINARY_DIR}/include/${name})
    foreach(dir IN LISTS dirs)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
        list(APPEND tests ${found})
        get_filename_component(parent ${include_root}/${dir} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        if(NOT EXISTS ${include_root}/${dir})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${include_root}/${dir} SYMBOLIC)
        endif()
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${include_root})
        target_link_libraries(${name} PUBLIC ${M_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${include_root})
        target_link_libraries(${name} INTERFACE ${M_DEPS})
    endif()
    target_compile_definitions(${name} INTERFACE VORLIN_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")

    # The module graph, for the include check: "name|dir,dir|dep,dep" per module (the other
    # libraries, such as nlohmann_json::nlohmann_json, are no modules).
    set(module_deps)
    foreach(dep IN LISTS M_DEPS)
        if(dep MATCHES "^[a-z_]+$")
            list(APPEND module_deps ${dep})
        endif()
    endforeach()
    string(REPLACE ";" "," dirs_text "${dirs}")
    string(REPLACE ";" "," deps_text "${module_deps}")
    set_property(GLOBAL APPEND PROPERTY VORLIN_MODULES "${name}|${dirs_text}|${deps_text}")

    if(tests)
        add_executable(test_${name} ${tests})
        target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
        target_link_libraries(test_${name} PRIVATE ${name} ${M_TEST_DEPS} GTest::gmock GTest::gtest_main)
        if("PkgConfig::SDL2" IN_LIST M_DEPS)
            vorlin_test_build(test_${name} OWN_HEADER)
        else()
            vorlin_test_build(test_${name})
        endif()
        vorlin_gtest_tests(test_${name} LABELS ${name} TIMEOUT ${M_TEST_TIMEOUT})
    endif()
endfunction()

# Registers the tests of a gtest binary with ctest, each with the default time limit unless
# TIMEOUT says otherwise, labelled with LABELS (a module's tests carry its name, so that one
# build can run the tests of a few modules: ctest -L). The binary learns the emulator that the
# programs it starts must run behind (tests/support/emulated.h).
function(vorlin_gtest_tests target)
    cmake_parse_arguments(T "" "TIMEOUT" "LABELS" ${ARGN})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 120)
    endif()
    vorlin_timeout(${T_TIMEOUT} timeout)
    vorlin_timeout(60 discovery)
    target_compile_definitions(${target} PRIVATE VORLIN_EMULATOR="${VORLIN_EMULATOR_LINE}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${discovery}
                         PROPERTIES TIMEOUT ${timeout} LABELS "${T_LABELS}")
endfunction()

# Writes the module graph where cmake/check_includes.cmake finds it.
function(vorlin_write_module_graph)
    get_property(modules GLOBAL PROPERTY VORLIN_MODULES)
    file(WRITE ${CMAKE_BINARY_DIR}/modules.txt "")
    foreach(module IN LISTS modules)
        file(APPEND ${CMAKE_BINARY_DIR}/modules.txt "${module}\n")
    endforeach()
endfunction()
