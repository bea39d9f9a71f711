# Where an installed program lives: in a folder of its own, with the demo files beside it, since
# the start-up looks for them in the program's own folder.
include(GNUInstallDirs)

if(WIN32)
    set(PELLOMAR_PROGRAM_TARGET PellomarTester)
    set(PELLOMAR_PROGRAM_DIR ".")
else()
    set(PELLOMAR_PROGRAM_TARGET pellomar-tester)
    # Not CMAKE_INSTALL_LIBDIR: under the /usr prefix Debian makes that the multiarch library
    # folder, no place for a program's own folder.
    set(PELLOMAR_PROGRAM_DIR "lib/pellomar-tester")
endif()

if(NOT TARGET ${PELLOMAR_PROGRAM_TARGET})
    return()
endif()

install(TARGETS ${PELLOMAR_PROGRAM_TARGET} RUNTIME DESTINATION "${PELLOMAR_PROGRAM_DIR}")
install(FILES ${PELLOMAR_SAMPLE_FILES} DESTINATION "${PELLOMAR_PROGRAM_DIR}")

if(NOT WIN32)
    # A relative link on PATH, so the tree works wherever it is unpacked; /proc/self/exe names
    # the link's target, so the program still finds the samples in its own folder.
    file(RELATIVE_PATH link_target "/${CMAKE_INSTALL_BINDIR}"
         "/${PELLOMAR_PROGRAM_DIR}/pellomar-tester")
    file(CREATE_LINK "${link_target}" "${CMAKE_CURRENT_BINARY_DIR}/pellomar-tester-link" SYMBOLIC)
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/pellomar-tester-link"
            DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME pellomar-tester)
    install(FILES packaging/pellomar-tester.desktop
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES packaging/pellomar-tester.svg
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
endif()
