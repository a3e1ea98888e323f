# vorlin_module(NAME DIRS DEPS ... TEST_DEPS ...) makes a library of src/<dir>/**/*.cpp for each of
# the DIRS (a list: "engine/ui") and, when tests/<dir>/ holds sources, one test binary test_NAME
# registered with ctest. Sources are found by pattern, so adding a file needs no edit to the
# build.
#
# A module sees only its own folders and those of the modules it depends on: each module's
# folders are linked into an include folder of its own in the build tree
# (build/include/<module>/<dir> -> src/<dir>), and a target's include path holds the include
# folders of its module and of the modules below it. An include across a forbidden boundary is
# therefore a build error; cmake/check_includes.cmake says the same without building, from the
# module graph this file records in build/modules.txt.
set_property(GLOBAL PROPERTY VORLIN_MODULES "")

function(vorlin_module name dirs)
    cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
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
        gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# Writes the module graph where cmake/check_includes.cmake finds it.
function(vorlin_write_module_graph)
    get_property(modules GLOBAL PROPERTY VORLIN_MODULES)
    file(WRITE ${CMAKE_BINARY_DIR}/modules.txt "")
    foreach(module IN LISTS modules)
        file(APPEND ${CMAKE_BINARY_DIR}/modules.txt "${module}\n")
    endforeach()
endfunction()
