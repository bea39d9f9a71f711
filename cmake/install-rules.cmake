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

if(WIN32)
    # Signed as installed, after CPack has stripped it, where a certificate is given.
    if(PELLOMAR_SIGNING)
        pellomar_sign_command(sign
            "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PELLOMAR_PROGRAM_DIR}/PellomarTester.exe"
            "PellomarTester")
        install(CODE "execute_process(COMMAND ${sign} COMMAND_ERROR_IS_FATAL ANY)")
    endif()
    # Beside the program, as text files with the line ends Notepad expects: the user's guide in
    # plain text, the licence as it is.
    include(cmake/readme-text.cmake)
    pellomar_readme_text("${PROJECT_SOURCE_DIR}/README.md" "${CMAKE_CURRENT_BINARY_DIR}/README.txt")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS README.md)
    configure_file(LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES "${CMAKE_CURRENT_BINARY_DIR}/README.txt" "${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt"
            DESTINATION "${PELLOMAR_PROGRAM_DIR}")
    return()
endif()

# A stripped package keeps no compiler identification either, as Debian's dh_strip does it.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(
            COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PELLOMAR_PROGRAM_DIR}/pellomar-tester\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")

# A relative link on PATH, so the tree works wherever it is unpacked; /proc/self/exe names the
# link's target, so the program still finds the samples in its own folder.
file(RELATIVE_PATH link_target "/${CMAKE_INSTALL_BINDIR}" "/${PELLOMAR_PROGRAM_DIR}/pellomar-tester")
file(CREATE_LINK "${link_target}" "${CMAKE_CURRENT_BINARY_DIR}/pellomar-tester-link" SYMBOLIC)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/pellomar-tester-link"
        DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME pellomar-tester)

# ---- The menu entry, the icons, the software centre's entry ------------------------------------

install(FILES packaging/pellomar-tester.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES packaging/pellomar-tester.svg
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
foreach(size IN LISTS PELLOMAR_ICON_SIZES)
    pellomar_icon_png(${size} png)
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
set(generated "${CMAKE_CURRENT_BINARY_DIR}/packaging")
configure_file(packaging/com.korvalen.pellomar_tester.metainfo.xml
               "${generated}/com.korvalen.pellomar_tester.metainfo.xml" @ONLY)
install(FILES "${generated}/com.korvalen.pellomar_tester.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# ---- Licence, changelog, manual page, lintian's overrides ---------------------------------------

configure_file(packaging/changelog.Debian.in "${generated}/changelog" @ONLY)
configure_file(packaging/pellomar-tester.1 "${generated}/pellomar-tester.1" @ONLY)
# Debian wants both compressed at the highest level, without a time stamp (-n).
foreach(page IN ITEMS changelog pellomar-tester.1)
    add_custom_command(OUTPUT "${generated}/${page}.gz"
        COMMAND gzip -9n --force --keep "${generated}/${page}"
        DEPENDS "${generated}/${page}"
        VERBATIM)
endforeach()
add_custom_target(pellomar_package_pages ALL
    DEPENDS "${generated}/changelog.gz" "${generated}/pellomar-tester.1.gz")

set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/pellomar-tester")
install(FILES packaging/copyright "${generated}/changelog.gz" DESTINATION "${doc_dir}")
install(FILES "${generated}/pellomar-tester.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES packaging/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME pellomar-tester)
