# x_watch (bench/x_watch.cpp): the scripts' driver of windows on the X display, for the Qt and the
# Wine windows alike, so it is built natively wherever the tests are.
find_package(X11)
foreach(part IN ITEMS "X11;libx11-dev" "Xtst;libxtst-dev" "Xdamage;libxdamage-dev")
    list(GET part 0 library)
    list(GET part 1 package)
    if(NOT TARGET X11::${library})
        message(FATAL_ERROR "lib${library} not found (Debian package ${package}; "
                            "bash scripts/install-deps.sh installs it).")
    endif()
endforeach()
add_executable(x_watch bench/x_watch.cpp)
target_link_libraries(x_watch PRIVATE X11::X11 X11::Xtst X11::Xdamage)
pellomar_strict_warnings(x_watch)
