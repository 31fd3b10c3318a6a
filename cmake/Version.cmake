# The programs' version: `git describe` of the checkout, taken when the build is configured (re-run the
# configure step to refresh it), in the generated header sniper_version.h. Outside a git checkout, or
# without git, it reads "unknown". The header is only rewritten when the text changes, so a configure run
# rebuilds nothing else.
find_package(Git QUIET)
set(SNIPER_VERSION "unknown")
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --always --dirty
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE describe_result ERROR_QUIET)
    if(describe_result EQUAL 0 AND described)
        set(SNIPER_VERSION "${described}")
    endif()
endif()
set(SNIPER_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${SNIPER_GENERATED_DIR}/sniper_version.h
     CONTENT "#pragma once\n#define SNIPER_VERSION \"@SNIPER_VERSION@\"\n" @ONLY)
include_directories(${SNIPER_GENERATED_DIR})
message(STATUS "sniper version ${SNIPER_VERSION}")
