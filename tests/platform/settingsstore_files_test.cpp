// The settings file as the store reads and writes it: read once however
// many values are asked for, bounded in size, never a pipe or a device,
// never replaced when it could not be read unless the user agrees, and
// shared by two programs writing at once.

#include "platform/settingsstore.h"

#include "platform/basicerror.h"
#include "platform/inifile.h"
#include "platform/scriptedprompter.h"
#include "tests/support/filebytes.h"
#include "tests/support/foldedlinks.h"
#include "tests/support/sandbox.h"
#include "tests/support/settingsfile.h"
#include "tests/support/speciallinks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kApplication = QStringLiteral("Tesselin_Setup");

int writeError(SettingsStore& store, const QString& name, const QString& text)
{
    try {
        store.setValue(name, text);
    } catch (const BasicError& error) {
        return error.number();
    }
    return 0;
}

}  // namespace

// A file of the most values the store reads is read once, into memory,
// however many values are asked for; a file another writer has replaced is
// read again.
TEST(SettingsStore, ReadsItsFileOnceHoweverManyValuesAreAskedFor)
{
    SettingsSandbox sandbox;
    const int filler = int(kMostSettingsValues) - 1;
    const QByteArray bytes = "[Settings]\nRun_Maximized=True\n" + FillerValues(filler);
    writeBytes(sandbox.filePath(kApplication + QStringLiteral(".ini")), bytes);
    const std::optional<qint64> before = BytesReadSoFar();
    if (!before)
        GTEST_SKIP() << "the system does not count the bytes a process reads";
    SettingsStore store(kApplication);
    ASSERT_LT(bytes.size(), kLargestSettingsFile);
    for (int i = 1; i <= filler; i += 101)
        EXPECT_EQ(store.value(QStringLiteral("k%1").arg(i)), QString::number(i % 10));
    EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QStringLiteral("True"));
    EXPECT_FALSE(store.damaged());
    const qint64 read = *BytesReadSoFar() - *before;
    EXPECT_GE(read, bytes.size());
    EXPECT_LT(read, 2 * bytes.size());

    SettingsStore(kApplication).setValue(QStringLiteral("Run_Maximized"), QStringLiteral("False"));
    EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QStringLiteral("False"));
}

// A file past either bound, of bytes or of values, is damaged: no value is
// read from it, the program hears of it, and a write replaces it only when
// the user agrees; until then every write is refused and the file stays as
// it was.
TEST(SettingsStore, AFileBeyondTheBoundIsReadAsDamagedAndReplacedOnlyWhenTheUserAgrees)
{
    const QByteArray head = "[Settings]\nRun_Maximized=True\n";
    struct Case { const char* what; QByteArray bytes; qint64 size; };
    const Case cases[] = {
        {"one byte past the largest file, the rest zeros", head, kLargestSettingsFile + 1},
        {"one value more than the most values", head + FillerValues(int(kMostSettingsValues)), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsSandbox sandbox;
        ScriptedPrompter prompts;
        const QString path = sandbox.filePath(kApplication + QStringLiteral(".ini"));
        writeBytes(path, c.bytes);
        if (c.size > 0) {
            ASSERT_TRUE(QFile::resize(path, c.size));  // sparse
        }
        const qint64 size = QFileInfo(path).size();
        SettingsStore store(kApplication);
        EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QString());
        EXPECT_TRUE(store.damaged());

        prompts.answer(MsgBoxAnswer::No);
        EXPECT_EQ(writeError(store, QStringLiteral("OutlierCheck"), QStringLiteral("False")),
                  BasicError::PathFileAccessError);
        EXPECT_EQ(writeError(store, QStringLiteral("OutlierCheck"), QStringLiteral("False")),
                  BasicError::PathFileAccessError);  // asked once
        ASSERT_EQ(prompts.titles(), QStringList{QStringLiteral("Settings File Not Read!")});
        EXPECT_TRUE(prompts.messageBoxes()[0].prompt.contains(path));
        EXPECT_EQ(QFileInfo(path).size(), size);
        EXPECT_TRUE(bytesOf(path).startsWith(head));

        SettingsStore again(kApplication);
        prompts.answer(MsgBoxAnswer::Yes);
        again.setValue(QStringLiteral("OutlierCheck"), QStringLiteral("False"));
        EXPECT_FALSE(again.damaged());
        EXPECT_EQ(IniFileValues(bytesOf(path)),
                  (QMap<QString, QVariant>{{QStringLiteral("Settings/OutlierCheck"), QStringLiteral("False")}}));
    }
}

// The largest file of short values the byte bound admits holds some 1.6
// million values; it is found to hold too many without reading one of
// them, and so without keeping the program waiting.
TEST(SettingsStore, AFileOfTooManyValuesIsNotRead)
{
    SettingsSandbox sandbox;
    QByteArray bytes = "[Settings]\nRun_Maximized=True\n";
    bytes.reserve(kLargestSettingsFile);
    for (int i = 0; bytes.size() + 12 < kLargestSettingsFile; ++i)
        bytes += "k" + QByteArray::number(i) + "=1\n";
    writeBytes(sandbox.filePath(kApplication + QStringLiteral(".ini")), bytes);
    SettingsStore store(kApplication);
    EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QString());
    EXPECT_TRUE(store.damaged());
}

// A pipe, a folder, and links to a pipe and to a device node (all of the
// test's own making) in the settings file's place are no settings file: the
// store neither waits nor reads, and holds no values. A write the user
// agreed to still leaves what the link leads to as it was, naming it.
TEST(SettingsStore, APipeADeviceOrAFolderIsNoSettingsFileAndIsNeverReplaced)
{
    enum Kind { Pipe, Folder };
    for (const Kind kind : {Pipe, Folder}) {
        SCOPED_TRACE(kind);
        SettingsSandbox sandbox;
        const QByteArray path = QFile::encodeName(sandbox.filePath(kApplication + QStringLiteral(".ini")));
        if (kind == Pipe)
            ASSERT_EQ(::mkfifo(path.constData(), 0644), 0);
        else
            ASSERT_EQ(::mkdir(path.constData(), 0755), 0);
        SettingsStore store(kApplication);
        EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QString());
        EXPECT_TRUE(store.damaged());
    }
    SettingsSandbox sandbox;
    const SpecialLinks links(sandbox.path(), QStringLiteral("Link"), QStringLiteral("_Setup.ini"));
    for (const SpecialLinks::Target& target : links.targets()) {
        SCOPED_TRACE(target.what);
        const QString application = QFileInfo(target.link).completeBaseName();
        const std::optional<qint64> before = BytesReadSoFar();
        SettingsStore store(application);
        EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QString());
        EXPECT_TRUE(store.damaged());
        if (before) {
            EXPECT_LT(*BytesReadSoFar() - *before, 65536);
        }
        ScriptedPrompter prompts;
        prompts.answer(MsgBoxAnswer::Yes);
        BasicError error(0);
        try {
            store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
        } catch (const BasicError& thrown) {
            error = thrown;
        }
        EXPECT_EQ(error.number(), BasicError::PathFileAccessError);
        EXPECT_TRUE(error.description().contains(target.node + QStringLiteral(" is no ordinary file")))
            << error.description().toStdString();
        EXPECT_TRUE(links.unchanged(target));
    }
}

// Two programs each writing 200 values, one write at a time, at the same
// moment: every write merges into the file as it is then, so the file ends
// with all 400.
TEST(SettingsStore, TwoProgramsWritingAtOnceKeepEachOthersValues)
{
    // The build puts the writer beside this test program.
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/settingswriter");
    SettingsSandbox sandbox;
    QProcess first;
    QProcess second;
    first.start(writer, {sandbox.path(), kApplication, QStringLiteral("First"), QStringLiteral("200")});
    second.start(writer, {sandbox.path(), kApplication, QStringLiteral("Second"), QStringLiteral("200")});
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    ASSERT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    ASSERT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    const QMap<QString, QVariant> values =
        IniFileValues(bytesOf(sandbox.filePath(kApplication + QStringLiteral(".ini"))));
    EXPECT_EQ(values.size(), 400);
    SettingsStore store(kApplication);
    for (int i = 1; i <= 200; ++i) {
        EXPECT_EQ(store.value(QStringLiteral("First%1").arg(i)), QString::number(i));
        EXPECT_EQ(store.value(QStringLiteral("Second%1").arg(i)), QString::number(i));
    }
}

// A settings folder reached through a folder link, the settings file there
// a link whose text climbs with "..": the store reads and writes the file
// the system opens, keeps the link, and leaves the unrelated file that the
// link's text seems to name as it was.
TEST(SettingsStore, AFileBehindAFolderLinkAndALinkWithDotsIsTheOneWritten)
{
    const SettingsSandbox sandbox;
    const FoldedLinks links(kApplication + QStringLiteral(".ini"), "[Settings]\nRun_Maximized=True\n");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, links.linkedFolder());
    SettingsStore store(kApplication);
    EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QStringLiteral("True"));
    store.setValue(QStringLiteral("OutlierCheck"), QStringLiteral("False"));
    EXPECT_EQ(IniFileValues(links.userBytes()),
              (QMap<QString, QVariant>{{QStringLiteral("Settings/Run_Maximized"), QStringLiteral("True")},
                                       {QStringLiteral("Settings/OutlierCheck"), QStringLiteral("False")}}));
    EXPECT_EQ(SettingsStore(kApplication).value(QStringLiteral("OutlierCheck")), QStringLiteral("False"));
    EXPECT_TRUE(QFileInfo(links.otherLinkedPath()).isSymLink());
    EXPECT_TRUE(links.unrelatedUnchanged());
}

// The settings folder is a link into a folder whose name is Latin-1: every
// write reaches the file in it, and the next start reads it back.
TEST(SettingsStore, AFolderLinkToALatin1NameIsWrittenAndReadBack)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/settings\xE9";
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QString link = dir.filePath(QStringLiteral("settings"));
    ASSERT_EQ(::symlink(folder.constData(), QFile::encodeName(link).constData()), 0);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, link);
    SettingsStore(kApplication).setValue(QStringLiteral("OutlierCheck"), QStringLiteral("False"));
    SettingsStore(kApplication).setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
    EXPECT_EQ(SettingsStore(kApplication).value(QStringLiteral("OutlierCheck")), QStringLiteral("False"));
    QFile file;
    const int fd = ::open((folder + '/' + QFile::encodeName(kApplication) + ".ini").constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    EXPECT_EQ(IniFileValues(file.readAll()),
              (QMap<QString, QVariant>{{QStringLiteral("Settings/Run_Maximized"), QStringLiteral("True")},
                                       {QStringLiteral("Settings/OutlierCheck"), QStringLiteral("False")}}));
    file.close();
    // What a write leaves beside the file: its lock file, and nothing else.
    DIR* entries = ::opendir(folder.constData());
    int names = 0;
    while (const dirent* entry = ::readdir(entries))
        names += entry->d_name[0] != '.' ? 1 : 0;
    ::closedir(entries);
    EXPECT_EQ(names, 2);
    ::unlink((folder + '/' + QFile::encodeName(kApplication) + ".ini").constData());
    ::unlink((folder + '/' + QFile::encodeName(kApplication) + ".ini.lock").constData());
    ::rmdir(folder.constData());
}
