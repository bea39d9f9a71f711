# The demo files the start-up names by default; the program finds them in its own folder.
set(PELLOMAR_SAMPLES_DIR "${CMAKE_CURRENT_LIST_DIR}/../samples")
cmake_path(NORMAL_PATH PELLOMAR_SAMPLES_DIR)
set(PELLOMAR_SAMPLE_FILES "${PELLOMAR_SAMPLES_DIR}/FDF_demo.pdf" "${PELLOMAR_SAMPLES_DIR}/FDF_demo.fdf")

# Copies the demo files next to the target's executable after each build of the target. A changed
# demo file relinks the target, or the copy beside it would stay stale (Ninja and Makefiles).
function(pellomar_place_samples target)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PELLOMAR_SAMPLE_FILES})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${PELLOMAR_SAMPLE_FILES}
                "$<TARGET_FILE_DIR:${target}>"
        COMMENT "Placing the demo files beside ${target}"
        VERBATIM)
endfunction()
