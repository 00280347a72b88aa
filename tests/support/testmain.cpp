// The main of the test programs without windows: GoogleTest with a home
// folder of the program's own.

#include "tests/support/temporaryhome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TemporaryHome home(TEST_FONTS_CONFIG);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
