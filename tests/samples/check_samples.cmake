# Runs the generator into a scratch folder and fails when a committed demo file differs from its
# fresh output, so the files and the script that writes them cannot drift apart.
# Usage: cmake -DPYTHON=... -DSAMPLES_DIR=... -DSCRATCH_DIR=... -P check_samples.cmake
file(REMOVE_RECURSE "${SCRATCH_DIR}")
execute_process(COMMAND "${PYTHON}" "${SAMPLES_DIR}/make_samples.py" "${SCRATCH_DIR}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "make_samples.py failed: ${result}")
endif()
foreach(name FDF_demo.pdf FDF_demo.fdf)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
                            "${SAMPLES_DIR}/${name}" "${SCRATCH_DIR}/${name}"
                    RESULT_VARIABLE different)
    if(NOT different EQUAL 0)
        message(FATAL_ERROR "samples/${name} is not what make_samples.py writes; "
                            "run python3 samples/make_samples.py and commit the result.")
    endif()
endforeach()
