#pragma once
// The checkout's own files that the tests read: the fixtures, the programs'
// help files, the test screen's and the fonts' configuration. They are
// found when a test runs, never written into the test programs, so that a
// test program compiles to the same object wherever the checkout lies and
// the compiler cache serves every clone of the same sources.
//
// ctest gives every test program the checkout's folder in TEST_SOURCE_ROOT
// (add_test_program). A test program started by hand, with no such
// variable, looks for the checkout in the folders above its own, where a
// build folder inside the checkout puts it.

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sourcefiles {

// A file that only the checkout's own test support holds.
inline constexpr const char* kMarker = "tests/support/sourcefiles.h";

inline QString findSourceRoot()
{
    const QByteArray given = qgetenv("TEST_SOURCE_ROOT");
    if (!given.isEmpty())
        return QString::fromLocal8Bit(given);
    std::error_code error;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    for (; !error && !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::exists(folder / kMarker, error))
            return QString::fromStdString(folder.string());
        if (folder == folder.root_path())
            break;
    }
    std::fprintf(stderr, "The checkout is not above this test program: set TEST_SOURCE_ROOT to its folder.\n");
    std::exit(EXIT_FAILURE);
}

}  // namespace sourcefiles

// The checkout's folder, without a trailing "/".
inline const QString& SourceRoot()
{
    static const QString root = sourcefiles::findSourceRoot();
    return root;
}

// The checkout's file at `relative` ("programs/lisketh/Lisketh.html").
inline QString SourcePath(const QString& relative)
{
    return SourceRoot() + QLatin1Char('/') + relative;
}

// The test fixture at `relative` within tests/fixtures ("data/cr-only.dat").
inline QString FixturePath(const QString& relative)
{
    return SourcePath(QStringLiteral("tests/fixtures/") + relative);
}
