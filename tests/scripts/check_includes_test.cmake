# cmake -DCHECK=<repo>/cmake/check_includes.cmake -DWORK_DIR=<scratch> -P check_includes_test.cmake
#
# The include check on a tree of two modules, "high" above "low": each case adds one file and
# says whether the check lets it through. Both include forms are read; system headers are not
# the project's.
if(NOT CHECK OR NOT WORK_DIR)
    message(FATAL_ERROR "usage: cmake -DCHECK=<check_includes.cmake> -DWORK_DIR=<dir> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# expected: "pass", or the text the check's complaint must hold.
function(check_case name file content expected)
    set(root ${WORK_DIR}/${name})
    file(REMOVE_RECURSE ${root})
    file(WRITE ${root}/modules.txt "low|low|\nhigh|high|low\n")
    file(WRITE ${root}/src/low/low.h "#pragma once\n")
    file(WRITE ${root}/src/low/beside.h "#pragma once\n")
    file(WRITE ${root}/src/high/high.h "#pragma once\n")
    file(WRITE ${root}/src/${file} "${content}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${root}/modules.txt -DSOURCE_DIR=${root}
                            -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expected STREQUAL "pass")
        if(NOT result EQUAL 0)
            message(SEND_ERROR "${name}: refused, should pass:\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    elseif(result EQUAL 0)
        message(SEND_ERROR "${name}: passed, should be refused with \"${expected}\"")
        math(EXPR failures "${failures} + 1")
    else()
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            message(SEND_ERROR "${name}: refused without \"${expected}\":\n${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
    set(failures ${failures} PARENT_SCOPE)
endfunction()

check_case(quoted_down high/a.cpp "#include \"low/low.h\"" pass)
check_case(angle_down high/a.cpp "#include <low/low.h>" pass)
check_case(quoted_beside low/a.cpp "#include \"beside.h\"" pass)
check_case(system_headers low/a.cpp
           "#include <nlohmann/json.hpp>\n#include <SDL2/SDL.h>\n#include <vector>" pass)
check_case(quoted_up low/a.cpp "#include \"high/high.h\""
           "src/low/a.cpp: includes \"high/high.h\" of high, which low may not use")
check_case(angle_up low/a.cpp "#include <high/high.h>"
           "src/low/a.cpp: includes \"high/high.h\" of high, which low may not use")
check_case(angle_up_spaced low/a.h "  #  include   <high/high.h>  // why not"
           "src/low/a.h: includes \"high/high.h\" of high")
check_case(climbing_up low/a.cpp "#include \"../high/high.h\""
           "src/low/a.cpp: includes \"high/high.h\" of high")

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) of the include check failed")
endif()
