/*
 * Checks how SettingsStore keeps named texts in an application's INI file, and how IniFileBytes
 * lays out the bytes of such a file. A SettingsSandbox is set up before the store is made, and its
 * filePath leads to the file the store uses, so a test can plant that file or read it directly.
 * Results are read back through a second store, through QSettings or as raw bytes, and not just
 * through the object that wrote them. Failing writes are provoked by a size limit or by file
 * permissions inside a block of their own; the error number is caught there and compared after the
 * block ends.
 */
#include "platform/settingsstore.h"

#include "platform/basicerror.h"
#include "platform/inifile.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/sandbox.h"
#include "tests/support/unwritablefolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <optional>
#include <sys/stat.h>

TEST(SettingsStore, AValueNeverWrittenReadsEmpty)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    // A null QString equals an empty one, so this accepts either from the store.
    EXPECT_EQ(store.value(QStringLiteral("Run_Maximized")), QString());
}

TEST(SettingsStore, KeepsTextsInTheApplicationsFileAndSection)
{
    SettingsSandbox sandbox;
    {
        // This store is gone before the second one is made, so the value has to outlive the object
        // that wrote it.
        SettingsStore store(QStringLiteral("Tesselin_Setup"));
        store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
        EXPECT_EQ(QFileInfo(store.fileName()).fileName(), QStringLiteral("Tesselin_Setup.ini"));
    }
    SettingsStore again(QStringLiteral("Tesselin_Setup"));
    EXPECT_EQ(again.value(QStringLiteral("Run_Maximized")), QStringLiteral("True"));
    QFile file(sandbox.filePath(QStringLiteral("Tesselin_Setup.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[Settings]")));
    // Compares the raw line, because reading it back would also accept a quoted or differently
    // spelled form.
    EXPECT_TRUE(text.contains(QStringLiteral("Run_Maximized=True")));
}

TEST(SettingsStore, ValueNamesCompareWithoutRegardToCase)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    store.setValue(QStringLiteral("Recent_File1_LevelLabels"), QStringLiteral("a1,a2"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_Levellabels")), QStringLiteral("a1,a2"));
    // If this added a second entry instead of replacing the first, the read below under the first
    // spelling would still give "a1,a2".
    store.setValue(QStringLiteral("RECENT_FILE1_LEVELLABELS"), QStringLiteral("b1,b2"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_LevelLabels")), QStringLiteral("b1,b2"));
}

TEST(SettingsStore, ReadsAHandWrittenFile)
{
    SettingsSandbox sandbox;
    QFile file(sandbox.filePath(QStringLiteral("Tesselin_Setup.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One name is all lower case and the other all upper case, and neither matches the spelling
    // asked for below. The bare comma matters too: QSettings takes an unquoted "Size,Shape" for a
    // list of two, while the store has to give it back as one text.
    file.write("[Settings]\nrecent_file1_factornames=Size,Shape\nOUTLIERCHECK=False\n");
    // QFile buffers what is written, so the file must be closed before the store reads it.
    file.close();
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_FactorNames")), QStringLiteral("Size,Shape"));
    EXPECT_EQ(store.value(QStringLiteral("OutlierCheck")), QStringLiteral("False"));
}

TEST(SettingsStore, ApplicationsDoNotShareValues)
{
    SettingsSandbox sandbox;
    SettingsStore tesselin(QStringLiteral("Tesselin_Setup"));
    // Both stores exist before the write, so the second is tested while the first changes its
    // values.
    SettingsStore other(QStringLiteral("Other_Setup"));
    tesselin.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
    EXPECT_EQ(other.value(QStringLiteral("Run_Maximized")), QString());
}

// On a full disk the store's file cannot be rewritten: the write is an
// error the caller hears of (61, as for every file the programs write), and
// once there is room again writing works.
TEST(SettingsStore, AWriteThatDoesNotReachTheDiskIsAnError)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
    // Zero means that no error was caught, so a write that goes through fails the comparison below
    // just as a wrong error number does.
    int number = 0;
    {
        // Eight bytes cannot even hold the line "[Settings]", which has ten characters. The limit
        // lasts only for this block, so the next write has room again.
        FileSizeLimit full(8);
        try {
            store.setValue(QStringLiteral("Recent_File1"), QStringLiteral("/data/pilot.dat"));
        } catch (const BasicError& error) {
            number = error.number();
        }
    }
    EXPECT_EQ(number, BasicError::DiskFull);
    // Uses the same store object on purpose: a failed write must not leave it unable to write
    // later.
    EXPECT_NO_THROW(store.setValue(QStringLiteral("OutlierCheck"), QStringLiteral("False")));
    EXPECT_EQ(SettingsStore(QStringLiteral("Tesselin_Setup")).value(QStringLiteral("OutlierCheck")),
              QStringLiteral("False"));
}

// A record of several values is written in one go: all of it is in the file
// afterwards, names matched without regard to case as single writes are,
// and a write that does not reach the disk is the same error.
TEST(SettingsStore, SeveralValuesAreWrittenTogether)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    // Gives the record an existing entry, which the joint write below must replace under its
    // upper-case spelling rather than add to.
    store.setValue(QStringLiteral("Recent_File1_NFactors"), QStringLiteral("2"));
    store.setValues({{QStringLiteral("Recent_File1"), QStringLiteral("/data/pilot.dat")},
                     {QStringLiteral("RECENT_FILE1_NFACTORS"), QStringLiteral("3")}});
    SettingsStore again(QStringLiteral("Tesselin_Setup"));
    EXPECT_EQ(again.value(QStringLiteral("Recent_File1")), QStringLiteral("/data/pilot.dat"));
    EXPECT_EQ(again.value(QStringLiteral("Recent_File1_NFactors")), QStringLiteral("3"));
    int number = 0;
    {
        FileSizeLimit full(8);
        try {
            store.setValues({{QStringLiteral("Recent_File2"), QStringLiteral("/data/main.dat")},
                             {QStringLiteral("Recent_File2_NFactors"), QStringLiteral("4")}});
        } catch (const BasicError& error) {
            number = error.number();
        }
    }
    EXPECT_EQ(number, BasicError::DiskFull);
}

namespace {

// In name order, since the list from filesIn is compared item by item and QDir sorts by name
// unless told otherwise.
const QStringList kSettingsAndLockFile{QStringLiteral("Tesselin_Setup.ini"),
                                       QStringLiteral("Tesselin_Setup.ini.lock")};

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are included so that a leftover temporary file shows up even if
    // its name begins with a dot.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

// A settings file holding a recent-files record, some 240 bytes.
void storeRecord(SettingsStore& store)
{
    store.setValue(QStringLiteral("Recent_File1"), QStringLiteral("/data/experiments/pilot.dat"));
    store.setValue(QStringLiteral("Recent_File1_Probname"), QStringLiteral("Pilot study"));
    store.setValue(QStringLiteral("Recent_File1_NFactors"), QStringLiteral("3"));
    store.setValue(QStringLiteral("Recent_File1_FactorNames"), QStringLiteral("Size,Shape,Subjects"));
    store.setValue(QStringLiteral("Recent_File1_Nlevels"), QStringLiteral("2,3,12"));
    store.setValue(QStringLiteral("Recent_File1_LevLabels"), QStringLiteral("False"));
    store.setValue(QStringLiteral("Recent_File1_LevelLabels"), QString());
}

}  // namespace

// The disk fills after a small file fits but before the settings file is
// complete: the write is refused and the old file stays byte for byte, with
// nothing left beside it but the empty lock file that writers share.
TEST(SettingsStore, ALockFileWrittenButTheSettingsFileNotKeepsTheOldFile)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    storeRecord(store);
    const QByteArray before = bytesOf(store.fileName());
    // Guards the test itself: with an old file of 200 bytes or fewer, the limit below might not
    // stop the rewrite.
    ASSERT_GT(before.size(), 200);
    int number = 0;
    {
        FileSizeLimit full(200);
        try {
            // The new path is one character shorter than the old one, so the rewritten file is
            // nearly as long as before and still runs into the limit.
            store.setValue(QStringLiteral("Recent_File1"), QStringLiteral("/data/experiments/main.dat"));
        } catch (const BasicError& error) {
            number = error.number();
        }
    }
    EXPECT_EQ(number, BasicError::DiskFull);
    EXPECT_EQ(bytesOf(store.fileName()), before);
    EXPECT_EQ(filesIn(sandbox.path()), kSettingsAndLockFile);
    EXPECT_EQ(SettingsStore(QStringLiteral("Tesselin_Setup")).value(QStringLiteral("Recent_File1")),
              QStringLiteral("/data/experiments/pilot.dat"));
}

// A settings file nobody may write is refused with 70, as the data files
// are, by the administrator too; its values and permissions stay.
TEST(SettingsStore, AReadOnlySettingsFileIsRefusedWhoeverRunsTheProgram)
{
    for (const bool otherUser : {false, true}) {
        SCOPED_TRACE(otherUser ? "an ordinary user" : "this user (the administrator in CI)");
        // Made anew in each round, so the second does not start from the first one's file. The
        // folder is opened to everyone: under POSIX, replacing a file by renaming another over it
        // needs rights to the folder only, so the refusal must come from the mode of the file
        // itself.
        SettingsSandbox sandbox;
        ::chmod(QFile::encodeName(sandbox.path()).constData(), 0777);
        SettingsStore store(QStringLiteral("Tesselin_Setup"));
        store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
        const QByteArray file = QFile::encodeName(store.fileName());
        ::chmod(file.constData(), 0444);
        const QByteArray before = bytesOf(store.fileName());
        int number = 0;
        {
            // Being optional, the barrier is raised in the second round only. It ends with this
            // block, so the checks below run without it.
            std::optional<WriteBarrier> barrier;
            if (otherUser)
                barrier.emplace();
            try {
                store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("False"));
            } catch (const BasicError& error) {
                number = error.number();
            }
        }
        EXPECT_EQ(number, BasicError::PermissionDenied);
        EXPECT_EQ(bytesOf(store.fileName()), before);
        struct stat info {};
        ::stat(file.constData(), &info);
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky: a regular file's 0100444 becomes 0444.
        EXPECT_EQ(info.st_mode & 07777, 0444u);
        EXPECT_EQ(filesIn(sandbox.path()), kSettingsAndLockFile);
        ::chmod(file.constData(), 0644);
    }
}

// Texts the settings file must escape come back unchanged, both through the
// store and through QSettings itself reading the file.
TEST(SettingsStore, AwkwardTextsReadBackUnchanged)
{
    // Each text has something an INI file could garble. Unquoted commas make a list, outer blanks
    // get trimmed, and a leading @ marks QSettings' encoded values, "@Invalid()" being one. A zero
    // escaped in hex right before the 9 could be read back as \x09, a tab. The lone 0xD800 has no
    // valid UTF-8 form. In the control character text, the blank after \x7f must stay, or the C++
    // escape would swallow the "e" of "end".
    const QString texts[] = {
        QStringLiteral("a1,a2,a3"),
        QStringLiteral("x=1; y=2"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("\\server\\share \"quoted\""),
        QStringLiteral("@Invalid()"),
        QStringLiteral("@@twice"),
        QStringLiteral("line\r\nbreak\ttab\x01\x7f end"),
        QString(QChar(0)) + QStringLiteral("9 after a zero"),
        QStringLiteral("\u00c4rger, \u0107, \u4e2d\u6587, \U0001F600"),
        QString(QChar(0xD800)) + QStringLiteral("a lone half of a pair"),
        QStringLiteral("#;[Section]"),
        QString(),
    };
    SettingsSandbox sandbox;
    {
        SettingsStore store(QStringLiteral("Tesselin_Setup"));
        // One write per text, so earlier texts must also survive the later ones: Value0 is
        // followed by eleven more writes.
        for (int i = 0; i < int(std::size(texts)); ++i)
            store.setValue(QStringLiteral("Value%1").arg(i), texts[i]);
    }
    SettingsStore again(QStringLiteral("Tesselin_Setup"));
    QSettings settings(sandbox.filePath(QStringLiteral("Tesselin_Setup.ini")), QSettings::IniFormat);
    for (int i = 0; i < int(std::size(texts)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(again.value(QStringLiteral("Value%1").arg(i)), texts[i]);
        // Catches a text stored as a list: "a1,a2,a3" left unquoted would be three items here, and
        // toString gives an empty text for those.
        EXPECT_EQ(settings.value(QStringLiteral("Settings/Value%1").arg(i)).toString(), texts[i]);
    }
}

// Values of another section and names in any case stay as they were when
// the store writes the file anew.
TEST(SettingsStore, AWriteKeepsEveryOtherValueOfTheFile)
{
    SettingsSandbox sandbox;
    // QSettings uses [General] for keys without a section, which is why the value is asked for
    // below as plain "version".
    writeBytes(sandbox.filePath(QStringLiteral("Tesselin_Setup.ini")),
               "[General]\nversion=2\n\n[Other]\nwindow=10,20\n\n[Settings]\nOUTLIERCHECK=True\n");
    SettingsStore store(QStringLiteral("Tesselin_Setup"));
    store.setValue(QStringLiteral("OutlierCheck"), QStringLiteral("False"));
    store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
    QSettings settings(sandbox.filePath(QStringLiteral("Tesselin_Setup.ini")), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("version")).toString(), QStringLiteral("2"));
    // The unquoted comma makes this a list of two. Had the rewrite turned it into a quoted text,
    // one item "10,20" would come back.
    EXPECT_EQ(settings.value(QStringLiteral("Other/window")).toStringList(),
              (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    // Asks under the file's own spelling, so a new entry added beside the old one would show up as
    // a remaining "True".
    EXPECT_EQ(settings.value(QStringLiteral("Settings/OUTLIERCHECK")).toString(), QStringLiteral("False"));
    EXPECT_EQ(settings.value(QStringLiteral("Settings/Run_Maximized")).toString(), QStringLiteral("True"));
}

// Names a hand-edited file may hold, each read back by QSettings under the
// same name.
TEST(IniFile, NamesOfEveryKindReadBackUnchanged)
{
    // QSettings writes special characters in key names as % and hex digits, so a plain "%41" left
    // unescaped would come back as "A". A section really called General must also stay apart from
    // keys without a section, such as the last name here.
    const QString names[] = {
        QStringLiteral("Settings/a slash/inside"),
        QStringLiteral("Settings/a=b;c\"d\"[e]"),
        QStringLiteral("Settings/ spaced "),
        QStringLiteral("Settings/%41 is not A"),
        QStringLiteral("Settings/\u00e4\u4e2d"),
        QStringLiteral("General/in a section called General"),
        QStringLiteral("no section"),
    };
    QMap<QString, QVariant> values;
    for (int i = 0; i < int(std::size(names)); ++i)
        values[names[i]] = QString::number(i);
    // Adds a list, whose second item begins with @ and so needs escaping inside the list as well.
    values[QStringLiteral("Other/list")] = QStringList{QStringLiteral("1"), QStringLiteral("@2")};
    SettingsSandbox sandbox;
    const QString path = sandbox.filePath(QStringLiteral("names.ini"));
    writeBytes(path, IniFileBytes(values));
    const QSettings settings(path, QSettings::IniFormat);
    QMap<QString, QVariant> read;
    for (const QString& key : settings.allKeys())
        read[key] = settings.value(key);
    // Comparing whole maps also finds names that were lost, added or changed, and a list that came
    // back as a text.
    EXPECT_EQ(read, values);
}
