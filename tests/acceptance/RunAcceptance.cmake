# One acceptance run: the real program plays SCRIPT over a fresh data folder below WORK; the script's own
# steps hold the expectations, so the program's exit status is the verdict. On failure the program's
# output (its log, with the failed step) is shown.
#   cmake -DPROGRAM=<sniper-headless> -DSCRIPT=<file.json> -DWORK=<folder> -P RunAcceptance.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PROGRAM}" --data-dir "${WORK}/data" --trace "${WORK}/trace.jsonl" --script "${SCRIPT}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: sniper-headless exited with ${status} (trace: ${WORK}/trace.jsonl)\n${output}")
endif()
