# Sourced: builds the X driver (bench/x_watch.cpp) once, and names it in $xWatch. Every wait of
# the scripts for a window, and every key they press, goes through it.
xWatch="$PWD/build/x-driver/x_watch"
if [ ! -x "$xWatch" ] || [ bench/x_watch.cpp -nt "$xWatch" ]; then
    mkdir -p build/x-driver
    c++ -std=c++17 -O2 -Wall -Wextra -o "$xWatch.new.$$" bench/x_watch.cpp -lX11 -lXtst -lXdamage
    mv -f "$xWatch.new.$$" "$xWatch"
fi
export xWatch
