// The main of the window tests: an offscreen application whose home and
// configuration folders are a temporary folder of its own, on the programs'
// own application object, so that a run-time error escaping a handler is
// shown as it would be to the user.

#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/programapplication.h"
#include "tests/support/sourcefiles.h"
#include "tests/support/temporaryhome.h"

int main(int argc, char** argv)
{
    // Listing the tests at build time runs this too: never reach for a
    // display. The tests lay windows out for the 800 x 600 test screen, so
    // a bare "offscreen" (whose own screen is 800 x 800) gets it as well.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                 "offscreen:configfile=" + SourcePath(QStringLiteral("tests/support/offscreen-800x600.json")).toLocal8Bit());
    const TemporaryHome home(SourcePath(QStringLiteral("tests/support/fonts.conf")).toStdString());
    ProgramApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
