// Runs the tests with every modal dialog of the program held to a deadline.
#include <gtest/gtest.h>

#include "tests/host/win32/modal_answerer.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pellomar::testing::watchModalDialogs();
    return RUN_ALL_TESTS();
}
