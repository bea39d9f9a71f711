if(CMAKE_SOURCE_DIR STREQUAL CMAKE_BINARY_DIR)
    message(FATAL_ERROR "In-source builds are refused: use a preset, e.g. `cmake --preset default`.")
endif()
