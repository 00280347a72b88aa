// The WordBasic front door: command text as a DDE execute carries it, the
// conversation itself, and the "Word.Basic" object's calls.

#include "tests/platform/word/docxinspect.h"

#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/word/ddelink.h"
#include "platform/word/wordbasic.h"
#include "platform/word/wordbasicscript.h"
#include "platform/word/worderrors.h"
#include "platform/word/wordselection.h"

#include <QTemporaryDir>

using namespace docxtest;
using word::WordBasic;
using word::WordBasicScript;
using word::WordProcess;

namespace {

// Each test drives WordBasic commands and then reads the result back as outline text, one "P:" or
// "T:" entry for each block. The document belongs to the running word processor, not to the
// WordBasic object that typed into it, so tests may inspect it after run() has returned.
class WordBasicTest : public WordTest {
protected:
    // Runs command text on a new document of a freshly started word
    // processor and gives the document's text.
    QString run(const QString& commands, int version = 2)
    {
        // start() leaves a word processor that is already running alone, with its document and
        // selection. A second run() in one test therefore carries on where the first stopped; the
        // table heading test relies on this.
        WordProcess::start();
        WordBasic wb(version);
        WordBasicScript(wb).execute(commands);
        // Reached only when the commands succeed. A test of failing commands has to call
        // activeText() itself, since the exception leaves run() before this line.
        return activeText();
    }
    // Needs a running word processor with an active document, as neither pointer is checked.
    // Blocks are joined by newlines, so two paragraphs read as "P:first\nP:second".
    static QString activeText()
    {
        return outline(*WordProcess::running()->activeDocument()).join(QLatin1Char('\n'));
    }
};

// Gives the number of the BasicError that `action` throws, or 0 when it throws nothing, so a
// comparison with an expected error also fails if the action succeeds. `description` is written
// only on an error, and exceptions of other types pass through to the test framework.
int errorOf(const std::function<void()>& action, QString* description = nullptr)
{
    try {
        action();
    } catch (const BasicError& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

}  // namespace

// The last character of the page width is its unit, which Left$ drops before Val reads the number.
// With Available at 6.5, the test > 6 types "big" and >= 7 types nothing. The last condition
// compares ":c" with ":c" and types Chr$(58), the colon that ends the result.
TEST_F(WordBasicTest, ExpressionsRecordsAndConditions)
{
    // A new page is 8.5 in wide: 8.5 - 2 = 6.5; 6.5 x .29 = 1.885, whose
    // Str$ is " 1.885", characters 2 to 4 "1.8"; Str$(-2.5) is "-2.5".
    EXPECT_EQ(run(QStringLiteral("[Dim PS as FormatPageSetup][GetCurValues PS][W$ = PS.PageWidth]"
                                 "[Available = Val(Left$(W$,Len(W$)-1)) - 2][CW$ = Mid$(Str$(Available*.29),2,3)]"
                                 "[Insert CW$][Insert Str$(-2.5)][If Available > 6 then Insert \"big\"]"
                                 "[If Available >= 7 then Insert \"huge\"][If Right$(\"ab:c\",2) = \":c\" then "
                                 "Insert Chr$(58)]")),
              QStringLiteral("P:1.8-2.5big:"));
}

TEST_F(WordBasicTest, QuotedTextKeepsBracketsAndJoinsQuotes)
{
    // A bracket within quotes must not end the statement. Chr$(34) supplies the quote mark, which
    // would otherwise close the text, and + joins the three parts to x"y before they are typed.
    EXPECT_EQ(run(QStringLiteral("[Insert \"a]b[c\"][Insert \"x\" + Chr$(34) + \"y\"][InsertPara][Insert \"z\"]")),
              QStringLiteral("P:a]b[cx\"y\nP:z"));
}

TEST_F(WordBasicTest, AFailingStatementStopsTheRestAndIsReported)
{
    QString description;
    // Statements run one at a time with nothing undone: "one" is typed before Bogus is refused and
    // stays in the document, while "two" is not reached.
    EXPECT_EQ(errorOf([&] { run(QStringLiteral("[Insert \"one\"][Bogus 1][Insert \"two\"]")); }, &description),
              WordError::DdeCommandRefused);
    EXPECT_TRUE(description.contains(QLatin1String("Bogus"))) << description.toStdString();
    EXPECT_EQ(activeText(), QStringLiteral("P:one"));
    // A quote left open takes the closing bracket into the text, so the statement has no end; it
    // is reported under the same error number as an unknown command.
    EXPECT_EQ(errorOf([&] { run(QStringLiteral("[Insert \"unclosed]")); }), WordError::DdeCommandRefused);
}

TEST_F(WordBasicTest, SaveOptionsGuardPutsTheOptionsBack)
{
    WordProcess& word = WordProcess::start();
    // Both switches start at 1, so that the conditions on asv and sp hold and the script has
    // something to turn off.
    word.saveOptions = {1, QStringLiteral("15"), 1};
    WordBasic wb(2);
    WordBasicScript(wb).execute(QStringLiteral(
        "[Dim TOS as ToolsOptionsSave][GetCurValues TOS][sp = TOS.SummaryPrompt][asv = TOS.Autosave]"
        "[si = Val(TOS.SaveInterval)][If asv <> 0 then ToolsOptionsSave .Autosave = 0]"
        "[If sp <> 0 then ToolsOptionsSave .SummaryPrompt = 0]"));
    EXPECT_EQ(word.saveOptions.autoSave, 0);
    EXPECT_EQ(word.saveOptions.summaryPrompt, 0);
    // A new script object runs this half, so it sets sp, asv and si itself instead of counting on
    // variables of the first script.
    WordBasicScript(wb).execute(QStringLiteral(
        "[Dim TOS as ToolsOptionsSave][GetCurValues TOS][sp = 1][asv = 1][si = 15]"
        "[If asv <> 0 then ToolsOptionsSave .Autosave = asv][If asv <> 0 then ToolsOptionsSave .SaveInterval = "
        "Str$(si)][If sp <> 0 then ToolsOptionsSave .SummaryPrompt = sp]"));
    EXPECT_EQ(word.saveOptions.autoSave, 1);
    EXPECT_EQ(word.saveOptions.summaryPrompt, 1);
    // Str$(15) is " 15", with a leading space in the place of the sign, so the interval has to be
    // stored without that space to equal "15".
    EXPECT_EQ(word.saveOptions.saveInterval, QStringLiteral("15"));
}

TEST_F(WordBasicTest, FindDirectionsFollowEachVersion)
{
    // Word 2 searches up with 0, Words 6 and 7 down with 0 and up with 1;
    // the found text is selected and typing replaces it.
    struct Case {
        int version;
        const char* direction;
        const char* from;
        const char* result;
    };
    // In "xAxAB" a search up from the end meets the second A first, giving "xAx-B", and a search
    // down from the start meets the first, giving "x-xAB". A direction read the wrong way round
    // would find no A from where it starts, or the wrong one.
    const Case cases[] = {
        {2, "0", "EndofDocument", "P:xAx-B"},
        {2, "1", "StartofDocument", "P:x-xAB"},
        {6, "1", "EndofDocument", "P:xAx-B"},
        {6, "0", "StartofDocument", "P:x-xAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(run(QStringLiteral("[Insert \"xAxAB\"][%1][EditFind .Find = \"A\", .Direction = %2][Insert \"-\"]")
                          .arg(QLatin1String(c.from), QLatin1String(c.direction)),
                      c.version),
                  QLatin1String(c.result));
        // The next run() would otherwise type into this case's document, whose leftover text would
        // change what the search finds.
        closeWord();
    }
}

TEST_F(WordBasicTest, TablesAreMadeAndGrowPastTheLastCell)
{
    // The column count is text with a leading space, the form Str$ gives a number, and must still
    // be read as 2. The second NextCell leaves the last cell of the only row, which adds a row for
    // "c".
    run(QStringLiteral("[TableInsertTable .NumColumns = \" 2\", .NumRows = 1][Insert \"a\"][NextCell][Insert \"b\"]"
                       "[NextCell][Insert \"c\"]"));
    const word::Document& d = *WordProcess::running()->activeDocument();
    ASSERT_EQ(d.blocks.first().kind, word::Block::Kind::Table);
    const word::Table& t = d.blocks.first().table;
    // Cells are parted by | and rows by /, so the added row shows as "c|": "c" and an empty second
    // cell.
    EXPECT_EQ(outline(d).first(), QStringLiteral("T:a|b/c|"));
    EXPECT_TRUE(std::none_of(t.borders.begin(), t.borders.end(), [](bool b) { return b; }));
}

// TableHeadings marks the rows of the selection as the table's heading, and
// clears the mark with 0; a table made from text has none until then.
TEST_F(WordBasicTest, TableHeadingsMarksTheSelectedRows)
{
    // Tabs part the cells and carriage returns the rows: three lines of two fields become three
    // rows of two columns. All the text has to be selected first, as the conversion works on the
    // selection.
    run(QStringLiteral("[Insert \"n\tx\ra\t1\rb\t2\"][EditSelectAll][TableInsertTable .ConvertFrom = 1, "
                       ".NumColumns = \"2\"]"));
    // This reference reaches into the open document and is used across the two runs below, so they
    // must not replace the document or the table.
    const word::Table& t = WordProcess::running()->activeDocument()->blocks.first().table;
    ASSERT_EQ(t.rowCount(), 3);
    const auto marked = [&] {
        QList<bool> rows;
        for (const word::TableRow& row : t.rows)
            rows << row.repeatsAsHeading;
        return rows;
    };
    EXPECT_EQ(marked(), (QList<bool>{false, false, false}));
    // The moves put the insertion point in the first cell, so that only the first row is marked.
    // The next run sends TableHeadings 0 without moving, because the selection stays with the
    // document between runs.
    run(QStringLiteral("[Cancel][StartofRow][StartofColumn][TableHeadings 1]"));
    EXPECT_EQ(marked(), (QList<bool>{true, false, false}));
    run(QStringLiteral("[TableHeadings 0]"));
    EXPECT_EQ(marked(), (QList<bool>{false, false, false}));
}

// FormatParagraph keeps the paragraphs of the selection with the next, or
// no longer with 0; a paragraph begun by typing takes the keeping of the
// one it begins from. Paragraphs read from a file keep the change when the
// file is saved again.
TEST_F(WordBasicTest, FormatParagraphKeepsParagraphsWithTheNext)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.docx"));
    const auto keepWithNext = [](int on) {
        return QList<QPair<QString, QVariant>>{{QStringLiteral("KeepWithNext"), on}};
    };
    // Reads the flags from the saved file, not from the open document, so a change that is made in
    // memory but not written shows up as a failure. Save before calling it.
    const auto kept = [&] {
        QList<bool> paragraphs;
        const auto document = reopen(path);
        for (const word::Block& b : document->blocks)
            paragraphs << b.paragraph.keepWithNext;
        return paragraphs;
    };
    WordProcess::start();
    WordBasic wb(6);
    wb.Insert(QStringLiteral("alone\r"));
    // The return typed after "alone" has already begun a second, empty paragraph, and the setting
    // falls on that one. "kept too" and the paragraph after it inherit it; the next call clears it
    // on the latter before "last" is typed.
    wb.callNamed(QStringLiteral("FormatParagraph"), keepWithNext(1), {});
    wb.Insert(QStringLiteral("kept\rkept too\r"));
    wb.callNamed(QStringLiteral("FormatParagraph"), keepWithNext(0), {});
    wb.Insert(QStringLiteral("last"));
    wb.FileSaveAs(path);
    EXPECT_EQ(kept(), (QList<bool>{false, true, true, false}));

    // Closing and opening again makes the paragraphs come from the file. Each takes one line, so
    // LineDown moves to the next paragraph: the first is turned on, the second off, and the
    // untouched third stays on.
    wb.FileClose();
    wb.FileOpen(path);
    wb.StartofDocument();
    wb.callNamed(QStringLiteral("FormatParagraph"), keepWithNext(1), {});
    wb.call(QStringLiteral("LineDown"));
    wb.callNamed(QStringLiteral("FormatParagraph"), keepWithNext(0), {});
    wb.FileSave();
    EXPECT_EQ(kept(), (QList<bool>{true, false, true, false}));
}

// Word 2's command text keeps a paragraph's lines together, and keeps it
// with the next only when a condition it tests on the type in force holds;
// a paragraph read from a file keeps the change, and its other properties,
// when saved.
TEST_F(WordBasicTest, FormatParagraphKeepsAParagraphsLinesTogether)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.docx"));
    const auto keeping = [&] {
        QList<std::pair<bool, bool>> paragraphs;  // (lines together, with the next)
        const auto document = reopen(path);
        for (const word::Block& b : document->blocks)
            paragraphs.append({b.paragraph.keepLinesTogether, b.paragraph.keepWithNext});
        return paragraphs;
    };
    // At 12 points the first condition, 12 <= 12.5, sets Fits to 1, and the second, 12 <= 11.5,
    // leaves it at 0. Fits is put back to 0 before each test, since an If that fails assigns
    // nothing.
    run(QStringLiteral("[FontSize 12][Insert \"loose\r\"]"
                       "[Fits = 0][If FontSize() <= 12.5 Then Fits = 1]"
                       "[FormatParagraph .KeepWithNext = Fits, .KeepTogether = 1][Insert \"kept\r\"]"
                       "[Fits = 0][If FontSize() <= 11.5 Then Fits = 1]"
                       "[FormatParagraph .KeepWithNext = Fits, .KeepTogether = 0][Insert \"last\"]"));
    // A second object, of another version, saves the document that run() left active.
    WordBasic wb(6);
    wb.FileSaveAs(path);
    using Keeping = QList<std::pair<bool, bool>>;
    EXPECT_EQ(keeping(), (Keeping{{false, false}, {true, true}, {false, false}}));

    wb.FileClose();
    wb.FileOpen(path);
    wb.StartofDocument();
    wb.call(QStringLiteral("LineDown"));
    // Only KeepTogether is named, so KeepWithNext must keep its value: "kept" goes from (true,
    // true) to (false, true).
    wb.callNamed(QStringLiteral("FormatParagraph"), {{QStringLiteral("KeepTogether"), 0}}, {});
    wb.call(QStringLiteral("LineDown"));
    wb.callNamed(QStringLiteral("FormatParagraph"), {{QStringLiteral("KeepTogether"), 1}}, {});
    wb.FileSave();
    EXPECT_EQ(keeping(), (Keeping{{false, false}, {false, true}, {true, false}}));
}

// The word processor holds a document's file while a command writes it
// and lets go of it at the command's end; the document stays open, and is
// read again when next opened, so that what another program added
// meanwhile is kept.
TEST_F(WordBasicTest, ADocumentLetGoOfIsReadAgainWhenOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.docx"));
    ASSERT_TRUE(QFile::copy(fixturePath(), path));
    // QFile::copy also copies the permissions, so a read-only fixture would give a copy that
    // cannot be saved.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const BasicError busy(WordError::DocumentInUse);
    // Tries to take the file's write lock and reports whether that was refused. A lock it does get
    // is local to the try block and goes with it, so asking does not itself keep the file held.
    const auto heldByWord = [&] {
        try {
            FileWriteLock another(path, FileWriteLock::Kind::Removed, busy, std::chrono::milliseconds(0));
            return false;
        } catch (const BasicError&) {
            return true;
        }
    };
    WordProcess::start();
    WordBasic wb(6);
    wb.FileOpen(path);
    EXPECT_TRUE(heldByWord());
    WordProcess::running()->letGoOfFiles();
    EXPECT_FALSE(heldByWord());
    EXPECT_NE(WordProcess::running()->find(path), nullptr);

    // Opens and saves the file directly, without the word processor, in the place of another
    // program. This works only once the word processor has let go of the file.
    auto elsewhere = word::Document::open(path);
    elsewhere->selection().endOfDocument();
    elsewhere->selection().typeText(QStringLiteral(" Added elsewhere."));
    elsewhere->saveAs(path);
    wb.FileOpen(path);
    EXPECT_TRUE(heldByWord());
    wb.EndofDocument();
    wb.Insert(QStringLiteral(" Added here."));
    wb.FileSave();
    // Both additions must be there, in this order. Had FileOpen gone on with the copy in memory,
    // the save would have written over " Added elsewhere."
    EXPECT_TRUE(outline(*reopen(path)).last().endsWith(QStringLiteral("n = 12. Added elsewhere. Added here.")))
        << outline(*reopen(path)).last().toStdString();
}

TEST_F(WordBasicTest, ConversationNeedsARunningWordAndAKnownTopic)
{
    word::DdeLink link;
    link.LinkTopic = QStringLiteral("Winword|System");
    // Two different refusals: connecting finds no word processor to answer, and executing finds no
    // conversation to carry the command.
    EXPECT_EQ(errorOf([&] { link.setLinkMode(2); }), WordError::NoDdeResponse);
    EXPECT_EQ(errorOf([&] { link.LinkExecute(QStringLiteral("[FileNew]")); }), WordError::NoDdeChannel);
    WordProcess::start();
    link.setLinkMode(2);
    link.LinkItem = QStringLiteral("Topics");
    link.LinkRequest();
    EXPECT_EQ(link.Text, QStringLiteral("System\tDocument1"));
    link.LinkExecute(QStringLiteral("[FileNew][Insert \"in two\"]"));
    link.LinkRequest();
    EXPECT_EQ(link.Text, QStringLiteral("System\tDocument1\tDocument2"));
    // A document topic speaks to that document, whichever is active.
    link.setLinkMode(0);
    // The topic matches the document's name whatever its case. Document2, made last, is the active
    // one here, so the text lands in Document1 only if the topic decides.
    link.LinkTopic = QStringLiteral("Winword|document1");
    link.setLinkMode(2);
    link.LinkExecute(QStringLiteral("[Insert \"in one\"]"));
    EXPECT_EQ(outline(*WordProcess::running()->find(QStringLiteral("Document1"))),
              QStringList{QStringLiteral("P:in one")});
    link.LinkTopic = QStringLiteral("Winword|c:\\nowhere.docx");
    EXPECT_EQ(errorOf([&] { link.setLinkMode(2); }), WordError::NoDdeResponse);
    // The connection refused just above does not stop the link from carrying a further command.
    link.LinkExecute(QStringLiteral("[FileExit]"));
    EXPECT_FALSE(WordSessionOpen());
}

TEST_F(WordBasicTest, TheObjectTakesArgumentsByPosition)
{
    auto wb = WordBasic::create(6);
    EXPECT_TRUE(WordSessionOpen());
    wb->Insert(QStringLiteral("plain "));
    // Seventeen empty values stand for arguments left out, so the 1 is the eighteenth, the
    // position FormatFont takes italic from.
    QList<QVariant> italic(17);
    italic.append(1);
    wb->call(QStringLiteral("FormatFont"), italic);
    wb->Insert(QStringLiteral("slanted"));
    EXPECT_EQ(wb->Evaluate(QStringLiteral("Font$")), QStringLiteral("Times New Roman"));
    // Called as a function, ViewPage only reports the state, 0 or Basic's true value -1; called as
    // a statement, it switches to the page view.
    EXPECT_EQ(wb->ViewPage(WordBasic::AsFunction{}), 0);
    wb->ViewPage();
    EXPECT_EQ(wb->ViewPage(WordBasic::AsFunction{}), -1);
    const word::Paragraph& p = WordProcess::running()->activeDocument()->blocks.first().paragraph;
    ASSERT_EQ(p.runs.size(), 2);
    EXPECT_FALSE(p.runs[0].format.italic);
    EXPECT_TRUE(p.runs[1].format.italic);
    // 438 is Basic's own error for a method that an object does not support, unlike the DDE
    // refusal that command text gets.
    EXPECT_EQ(errorOf([&] { wb->call(QStringLiteral("NoSuchCommand")); }), 438);
    // Releasing the object leaves the word processor running.
    wb.reset();
    EXPECT_TRUE(WordProcess::running());
}

TEST_F(WordBasicTest, OpeningFailsAsTheWordProcessorDoes)
{
    QTemporaryDir dir;
    WordProcess::start();
    WordBasic wb(6);
    EXPECT_EQ(errorOf([&] { wb.FileOpen(dir.filePath(QStringLiteral("missing.docx"))); }), WordError::FileNotFound);
    const QString doc = dir.filePath(QStringLiteral("old.doc"));
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(100, 'x'));
    f.close();
    EXPECT_EQ(errorOf([&] { wb.FileOpen(doc); }), WordError::NotDocx);
    // Neither failed opening may leave a document behind: the one counted is the document the word
    // processor started with.
    EXPECT_EQ(WordProcess::running()->documentCount(), 1);
}
