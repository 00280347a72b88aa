// A report reached through links: what is added to it goes into the file
// the system opens for the name given, and two programs adding to it at
// once through different names take turns as through one name.

#include "tests/platform/word/docxinspect.h"

#include "platform/word/wordapplication.h"

#include "tests/support/foldedlinks.h"
#include "tests/support/latin1links.h"
#include "tests/support/twowriters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace docxtest;
namespace om = word::om;

namespace {

using LinkedReportTest = WordTest;

void writeReport(const QString& path)
{
    om::Application app;
    app.Documents().Add();
    app.Selection().TypeText(QStringLiteral("start"));
    app.ActiveDocument().SaveAs(path);
    app.Quit();
}

// Opens the report at `path`, adds a paragraph of `text` at its end and
// saves it where it was opened.
void addParagraph(const QString& path, const QString& text)
{
    om::Application app;
    app.Documents().Open(path);
    app.Selection().EndKey(6);
    app.Selection().TypeParagraph();
    app.Selection().TypeText(text);
    app.ActiveDocument().SaveAs(path);
    app.Quit();
}

}  // namespace

// Through a folder link and a link whose text climbs with "..": the
// paragraph lands in the file the system opens there; the unrelated file
// the link's text seems to name, and the links, stay as they were.
TEST_F(LinkedReportTest, AParagraphAddedThroughAFolderLinkAndALinkWithDotsReachesTheFileOpened)
{
    const FoldedLinks links(QStringLiteral("v.docx"));
    writeReport(links.userFile());
    addParagraph(links.linkedPath(), QStringLiteral("added"));
    EXPECT_EQ(outline(*reopen(links.userFile())),
              (QStringList{QStringLiteral("P:start"), QStringLiteral("P:added")}));
    EXPECT_TRUE(links.unrelatedUnchanged());
    EXPECT_TRUE(QFileInfo(links.otherLinkedPath()).isSymLink());
}

// Two programs adding 20 paragraphs each, every one opened, added to and
// saved on its own, through two links and through a link and the file's
// own name: one lock for the file, so no paragraph is lost.
TEST_F(LinkedReportTest, TwoProgramsAddingThroughTwoNamesLoseNothing)
{
    constexpr int kAppends = 20;
    const FoldedLinks links(QStringLiteral("v.docx"));
    const struct {
        const char* what;
        QString names[2];
    } cases[] = {
        {"two links", {links.linkedPath(), links.otherLinkedPath()}},
        {"a link and the file's own name", {links.linkedPath(), links.userFile()}},
    };
    const QString writers[] = {QStringLiteral("first"), QStringLiteral("second")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeReport(links.userFile());
        EXPECT_TRUE(RunInTwoProcesses([&](int writer) {
            for (int i = 1; i <= kAppends; ++i)
                if (errorNumberOf([&] { addParagraph(c.names[writer], writers[writer] + QString::number(i)); })
                    != 0)
                    return false;
            return true;
        }));
        const QStringList lines = outline(*reopen(links.userFile()));
        EXPECT_EQ(lines.size(), 1 + 2 * kAppends);
        for (const QString& writer : writers)
            for (int i = 1; i <= kAppends; ++i)
                EXPECT_TRUE(lines.contains(QStringLiteral("P:") + writer + QString::number(i)));
    }
    EXPECT_TRUE(links.unrelatedUnchanged());
}

// The same through hard links of one report, in its folder and in
// another: the report's own lock holds for every name, so every paragraph
// added is there once.
TEST_F(LinkedReportTest, TwoProgramsAddingThroughTwoHardLinksLoseNothing)
{
    constexpr int kAppends = 8;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("other"));
    const QString path = dir.filePath(QStringLiteral("v.docx"));
    writeReport(path);
    const QString links[] = {dir.filePath(QStringLiteral("w.docx")),
                             dir.filePath(QStringLiteral("other/v.docx"))};
    for (const QString& link : links)
        ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    const QString writers[] = {QStringLiteral("first"), QStringLiteral("second")};
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        const QString names[] = {path, link};
        EXPECT_TRUE(RunInTwoProcesses([&](int writer) {
            for (int i = 1; i <= kAppends; ++i)
                if (errorNumberOf([&] { addParagraph(names[writer], writers[writer] + QString::number(i)); })
                    != 0)
                    return false;
            return true;
        }));
    }
    const QStringList lines = outline(*reopen(links[1]));
    EXPECT_EQ(lines.size(), 1 + 4 * kAppends);
    for (const QString& writer : writers)
        for (int i = 1; i <= kAppends; ++i)
            EXPECT_EQ(lines.count(QStringLiteral("P:") + writer + QString::number(i)), 2);
}

// A link to a Latin-1 name: a new report saved through it and a paragraph
// added through it both land in that file, nothing new appears beside it,
// and a pipe or a device behind such a link is neither written nor opened.
TEST_F(LinkedReportTest, AReportThroughALinkToALatin1NameIsThatFile)
{
    const Latin1Links links("", QStringLiteral("v"), QStringLiteral(".docx"));
    writeReport(links.fileLink());
    addParagraph(links.fileLink(), QStringLiteral("added"));
    EXPECT_TRUE(links.fileBytes().startsWith("PK"));
    EXPECT_EQ(outline(*reopen(links.fileLink())),
              (QStringList{QStringLiteral("P:start"), QStringLiteral("P:added")}));
    for (const QString& special : {links.pipeLink(), links.deviceLink()}) {
        if (special == links.deviceLink() && !links.hasDevice())
            continue;
        SCOPED_TRACE(special.toStdString());
        EXPECT_NE(errorNumberOf([&] { writeReport(special); }), 0);
        EXPECT_NE(errorNumberOf([&] { addParagraph(special, QStringLiteral("more")); }), 0);
    }
    EXPECT_TRUE(links.othersUnchanged());
}

// Something at the lock file's name that is no ordinary file keeps every
// program from adding to the report; the refusal names it.
TEST_F(LinkedReportTest, APipeAtTheLockFilesNameIsNamedWhenItRefusesTheReport)
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("v.docx"));
    writeReport(report);
    const QString lock = dir.filePath(QStringLiteral(".v.docx.lock"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
    QString text;
    try {
        addParagraph(report, QStringLiteral("added"));
    } catch (const BasicError& error) {
        text = error.description();
    }
    EXPECT_TRUE(text.contains(lock)) << text.toStdString();
    EXPECT_EQ(outline(*reopen(report)), QStringList{QStringLiteral("P:start")});
}
