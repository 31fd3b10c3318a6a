# Helpers that turn a folder of sources into a target, so adding a file never means editing CMake.

function(sniper_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
    # GCC 12 warns falsely about overlapping copies inside std::string concatenation at -O3 (its bug
    # 105651); the warning is off there so release builds can keep -Werror.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(SNIPER_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# sniper_library(NAME DIR <folder> [DEPS <targets>...])
# A static library of every .cpp below DIR (recursively); an interface library while it has none.
function(sniper_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        sniper_warnings(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# sniper_tests(NAME DIR <folder> DEPS <targets>... [MODULE <module>])
# One GoogleTest program of every .cpp below DIR, each test registered with CTest as "<module>.<Suite>.<Test>"
# with the label <module>, so `ctest -L core` or `ctest -R '^core\.'` runs one module. The module is NAME
# without its "test_engine_" or "test_" prefix unless given.
function(sniper_tests name)
    cmake_parse_arguments(ARG "" "DIR;MODULE" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE SNIPER_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               SNIPER_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    sniper_warnings(${name})
    if(NOT ARG_MODULE)
        string(REGEX REPLACE "^test_(engine_)?" "" ARG_MODULE ${name})
    endif()
    sniper_discover_tests(${name} ${ARG_MODULE})
endfunction()

# Registers the GoogleTest cases of a test program with CTest under its module's prefix and label.
function(sniper_discover_tests target module)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         TEST_PREFIX "${module}." PROPERTIES TIMEOUT 300 LABELS ${module})
endfunction()

# sniper_benchmarks(NAME DIR <folder> DEPS <targets>...)
function(sniper_benchmarks name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/bench)
    target_compile_definitions(${name} PRIVATE SNIPER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    sniper_warnings(${name})
endfunction()

# A tool that makes data at build time (sounds, art): every .cpp of the calling folder is the program, built
# optimised in every build type (it runs as part of the build; its output does not depend on the build type),
# and run once into OUT_DIR whenever it changes. MANIFEST is the file it writes last, so an interrupted run is
# run again. Defines the target TARGET (ALL) that other targets depend on, and an INTERFACE library
# PATHS_LIBRARY that compiles OUT_DIR in as DEFINE, for the run-time lookup of the folder.
function(sniper_build_time_generator program)
    cmake_parse_arguments(GEN "" "OUT_DIR;MANIFEST;COMMENT;TARGET;PATHS_LIBRARY;DEFINE" "LIBRARIES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${program} ${sources})
    target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${program} PRIVATE ${GEN_LIBRARIES} nlohmann_json::nlohmann_json Threads::Threads)
    sniper_warnings(${program})
    target_compile_options(${program} PRIVATE -O2)

    add_custom_command(
        OUTPUT ${GEN_OUT_DIR}/${GEN_MANIFEST}
        COMMAND ${program} --out ${GEN_OUT_DIR}
        DEPENDS ${program}
        COMMENT "${GEN_COMMENT}"
        VERBATIM)
    add_custom_target(${GEN_TARGET} ALL DEPENDS ${GEN_OUT_DIR}/${GEN_MANIFEST})

    add_library(${GEN_PATHS_LIBRARY} INTERFACE)
    target_include_directories(${GEN_PATHS_LIBRARY} INTERFACE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${GEN_PATHS_LIBRARY} INTERFACE ${GEN_DEFINE}="${GEN_OUT_DIR}")
endfunction()
