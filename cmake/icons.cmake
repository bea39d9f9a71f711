# The program's icon in every size the desktops ask for, rendered from the one SVG at build time.
set(PELLOMAR_ICON_SVG "${CMAKE_CURRENT_LIST_DIR}/../packaging/pellomar-tester.svg")
cmake_path(NORMAL_PATH PELLOMAR_ICON_SVG)
set(PELLOMAR_ICON_SIZES 16 24 32 48 64 128 256)
set(PELLOMAR_ICON_DIR "${PROJECT_BINARY_DIR}/icons/hicolor")

# The PNG of one size, where the hicolor theme keeps it.
function(pellomar_icon_png size out_var)
    set(${out_var} "${PELLOMAR_ICON_DIR}/${size}x${size}/apps/pellomar-tester.png" PARENT_SCOPE)
endfunction()

# Adds the commands that render every size; gives back the list of PNGs, smallest first.
function(pellomar_render_icons out_var)
    pellomar_find_program(PELLOMAR_RSVG_CONVERT librsvg2-bin REQUIRED NAMES rsvg-convert)
    set(pngs "")
    foreach(size IN LISTS PELLOMAR_ICON_SIZES)
        pellomar_icon_png(${size} png)
        cmake_path(GET png PARENT_PATH folder)
        add_custom_command(OUTPUT "${png}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
            COMMAND "${PELLOMAR_RSVG_CONVERT}" --width=${size} --height=${size}
                    --output "${png}" "${PELLOMAR_ICON_SVG}"
            DEPENDS "${PELLOMAR_ICON_SVG}"
            COMMENT "Rendering the ${size} px icon"
            VERBATIM)
        list(APPEND pngs "${png}")
    endforeach()
    set(${out_var} "${pngs}" PARENT_SCOPE)
endfunction()

# Adds the command that packs the PNGs into one Windows .ico. Explorer wants the largest as PNG
# (Vista's format) and the small ones as bitmaps, which every version reads.
function(pellomar_windows_icon ico pngs)
    pellomar_find_program(PELLOMAR_ICOTOOL icoutils REQUIRED NAMES icotool)
    set(arguments "")
    foreach(png IN LISTS pngs)
        if(png MATCHES "/256x256/")
            list(APPEND arguments "--raw=${png}")
        else()
            list(APPEND arguments "${png}")
        endif()
    endforeach()
    add_custom_command(OUTPUT "${ico}"
        COMMAND "${PELLOMAR_ICOTOOL}" --create --output "${ico}" ${arguments}
        DEPENDS ${pngs}
        COMMENT "Packing the icon into ${ico}"
        VERBATIM)
endfunction()
