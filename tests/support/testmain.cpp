// The main of the test programs without windows: GoogleTest with a home
// folder of the program's own.

#include "tests/support/sourcefiles.h"
#include "tests/support/temporaryhome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TemporaryHome home(SourcePath(QStringLiteral("tests/support/fonts.conf")).toStdString());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
