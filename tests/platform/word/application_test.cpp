// The application object: its documents, selection, tables, views and the
// session it holds while it lives.

#include "tests/platform/word/docxinspect.h"

#include "platform/basicerror.h"
#include "platform/word/wordapplication.h"
#include "platform/word/worderrors.h"

#include "tests/support/twowriters.h"

#include <QDir>
#include <QTemporaryDir>

using namespace docxtest;
namespace om = word::om;

namespace {

class ApplicationTest : public WordTest {
protected:
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ApplicationTest, AnInstanceIsASessionUntilItQuits)
{
    {
        om::Application app;
        EXPECT_TRUE(WordSessionOpen());
        EXPECT_FALSE(app.Visible());
        EXPECT_EQ(app.Documents().Count(), 0);
        EXPECT_EQ(errorNumberOf([&] { app.ActiveDocument(); }), 4248);
        app.Quit();
        EXPECT_FALSE(WordSessionOpen());
        EXPECT_EQ(errorNumberOf([&] { app.Documents().Count(); }), 462);
    }
    {
        om::Application released;
        EXPECT_TRUE(WordSessionOpen());
    }
    EXPECT_FALSE(WordSessionOpen());
}

TEST_F(ApplicationTest, DocumentsAreAddedFoundAndClosed)
{
    om::Application app;
    om::Document first = app.Documents().Add(QStringLiteral("Normal.dot"));
    om::Document second = app.Documents().Add();
    EXPECT_EQ(first.Name(), QStringLiteral("Document1"));
    EXPECT_EQ(second.Name(), QStringLiteral("Document2"));
    EXPECT_EQ(app.ActiveDocument().Name(), QStringLiteral("Document2"));
    EXPECT_EQ(app.Documents().Item(QStringLiteral("document1")).Name(), QStringLiteral("Document1"));
    EXPECT_EQ(errorNumberOf([&] { app.Documents().Item(QStringLiteral("Document9")); }), 5941);
    first.Close();
    EXPECT_EQ(app.Documents().Count(), 1);
    EXPECT_EQ(errorNumberOf([&] { app.Documents().Open(dir.filePath(QStringLiteral("gone.docx"))); }),
              WordError::FileNotFound);
}

TEST_F(ApplicationTest, StoryLengthCountsParagraphMarks)
{
    // An empty document is its final paragraph mark; "ab" and a new
    // paragraph make "ab", a mark, and the final mark.
    om::Application app;
    app.Documents().Add();
    om::Selection s = app.Selection();
    EXPECT_EQ(s.StoryLength(), 1);
    s.TypeText(QStringLiteral("ab"));
    s.TypeParagraph();
    EXPECT_EQ(s.StoryLength(), 4);
    s.WholeStory();
    s.Delete();
    EXPECT_EQ(s.StoryLength(), 1);
}

TEST_F(ApplicationTest, TablesWithoutLinesAndViewsAreKept)
{
    const QString path = dir.filePath(QStringLiteral("t.docx"));
    {
        om::Application app;
        app.Documents().Add();
        om::Selection s = app.Selection();
        EXPECT_EQ(app.ActiveWindow().View().Type(), 1);
        app.ActiveWindow().View().setType(3);
        EXPECT_EQ(app.ActiveWindow().View().Type(), 3);
        om::Table table = s.Tables().Add(s.Range(), 2, 2);
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 2; ++c) {
                table.Cell(r, c).Range().Select();
                s.ParagraphFormat().setAlignment(r == 1 ? 1 : 2);
                s.TypeText(QStringLiteral("%1%2").arg(r).arg(c));
            }
        om::Borders borders = table.Borders();
        for (int b = 1; b <= borders.Count(); ++b)
            borders.Item(b).setLineStyle(0);
        s.EndKey(6);
        s.TypeText(QStringLiteral("after"));
        app.ActiveDocument().SaveAs(path);
        app.Quit();
    }
    EXPECT_EQ(packageProblems(path), QStringList());
    const auto d = reopen(path);
    EXPECT_EQ(outline(*d), (QStringList{QStringLiteral("T:11|12/21|22"), QStringLiteral("P:after")}));
    const word::Table& t = d->blocks.first().table;
    EXPECT_TRUE(std::none_of(t.borders.begin(), t.borders.end(), [](bool b) { return b; }));
    EXPECT_EQ(t.cell(0, 1).paragraphs.first().alignment, word::Alignment::Center);
    EXPECT_EQ(t.cell(1, 0).paragraphs.first().alignment, word::Alignment::Right);
}

// A cell's range stands where the cell stands in the story: each cell's
// text is followed by its end-of-cell mark and each row by its end-of-row
// mark, so in a table of "11", "12" / "21", "22" the second row's first
// cell runs from 7 to 9. A cell's range taken before the cell was filled
// covers its text afterwards, as a range follows what is typed inside it.
TEST_F(ApplicationTest, ACellsRangeGivesItsPlaceInTheStory)
{
    om::Application app;
    app.Documents().Add();
    om::Selection s = app.Selection();
    om::Table table = s.Tables().Add(s.Range(), 2, 2);
    const om::Range firstBeforeTyping = table.Cell(1, 1).Range();
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 2; ++c) {
            table.Cell(r, c).Range().Select();
            s.TypeText(QStringLiteral("%1%2").arg(r).arg(c));
        }
    }
    const om::Range cell = table.Cell(2, 1).Range();
    EXPECT_EQ(cell.Start(), 7);
    EXPECT_EQ(cell.End(), 9);
    EXPECT_EQ(cell.Text(), QStringLiteral("21"));
    EXPECT_EQ(table.Cell(1, 2).Range().Start(), 3);
    EXPECT_EQ(firstBeforeTyping.Start(), 0);
    EXPECT_EQ(firstBeforeTyping.End(), 2);
    app.Quit();
}

TEST_F(ApplicationTest, AnOpenedDocumentGivesItsOwnDefaultFont)
{
    // The fixture's style sheet sets "Liberation Serif" as the default font.
    om::Application app;
    om::Document d = app.Documents().Open(fixturePath());
    EXPECT_EQ(d.Range().Font().Name(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(d.FullName(), QFileInfo(fixturePath()).absoluteFilePath());
    app.Selection().EndKey(6);
    EXPECT_EQ(app.Selection().Font().Name(), QStringLiteral("Liberation Serif"));
    app.Quit();
}

// Two programs adding to one report at the same moment, 100 paragraphs each,
// every one opened, added to, saved and closed on its own: an opened file
// is read whole and written back whole, so without turns one program would
// save over paragraphs the other had just added.
TEST_F(ApplicationTest, TwoProgramsAppendingToOneDocumentLoseNothing)
{
    constexpr int kAppends = 100;
    const QString path = dir.filePath(QStringLiteral("report.docx"));
    {
        om::Application app;
        app.Documents().Add();
        app.Selection().TypeText(QStringLiteral("start"));
        app.ActiveDocument().SaveAs(path);
        app.Quit();
    }
    const QString writers[] = {QStringLiteral("first"), QStringLiteral("second")};
    EXPECT_TRUE(RunInTwoProcesses([&](int writer) {
        for (int i = 1; i <= kAppends; ++i)
            if (errorNumberOf([&] {
                    om::Application app;
                    app.Documents().Open(path);
                    app.Selection().EndKey(6);
                    app.Selection().TypeParagraph();
                    app.Selection().TypeText(writers[writer] + QString::number(i));
                    app.ActiveDocument().SaveAs(path);
                    app.Quit();
                }) != 0)
                return false;
        return true;
    }));
    const QStringList lines = outline(*reopen(path));
    EXPECT_EQ(lines.size(), 1 + 2 * kAppends);
    for (const QString& writer : writers)
        for (int i = 1; i <= kAppends; ++i)
            EXPECT_TRUE(lines.contains(QStringLiteral("P:") + writer + QString::number(i)))
                << writer.toStdString() << i;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("report.docx")});
}
