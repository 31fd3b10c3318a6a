# Line coverage (the `coverage` preset): every target is built with gcov's instrumentation, and the target
# `coverage` turns the counters the tests left behind into a report of engine/ and game/ with lcov
# (scripts/coverage-report.sh prints each one's line coverage; the HTML pages go to build/coverage/lcov/html).
# There is no target figure: the report is for finding paths no test takes.
option(SNIPER_COVERAGE "Instrument the build for line coverage (gcov)" OFF)
if(SNIPER_COVERAGE)
    add_compile_options(--coverage -fprofile-update=atomic)
    add_link_options(--coverage)
    add_custom_target(coverage
        COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/coverage-report.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        COMMENT "Line coverage of engine/ and game/"
        USES_TERMINAL VERBATIM)
endif()
