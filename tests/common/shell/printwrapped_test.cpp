/*
 * Checks the line breaking of WrappedLines on given page and character widths, then prints through
 * PrintWrapped to a PDF and reads the text back with the pdftotext program. The first tests need
 * no printer, as the widths are plain arguments; the last takes them from the device and works out
 * the expected pieces itself.
 */
#include "common/shell/printwrapped.h"

#include "platform/printer.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cmath>

namespace {

QString digits(int n)
{
    // Each character is its own index modulo 10, so a piece cut at the wrong place differs from
    // the expected one: digits(12) is "012345678901".
    QString s;
    for (int i = 0; i < n; ++i)
        s += QChar(char16_t('0' + i % 10));
    return s;
}

}  // namespace

// The page of the worked example: 8.5 inches (12240 twips) gives a limit of
// 11016 twips; with "0" 144 twips wide (0.1 inch) 76 characters fit.
TEST(WrappedLines, BreaksLinesAtTheCharacterLimit)
{
    const QString row = digits(40);
    struct Case {
        QString text;
        QStringList lines;
        const char* source;
    };
    // 77 characters would need 77 x 144 = 11088 twips, over the limit, hence the cuts at 76. CR LF
    // counts as one break, and a break at the very end still opens an empty last line.
    const Case cases[] = {
        {digits(76), {digits(76)}, "76 x 144 = 10944 <= 11016: whole"},
        {digits(100), {digits(76), digits(100).mid(76)}, "100 characters: 76 and 24"},
        {digits(200), {digits(200).left(76), digits(200).mid(76, 76), digits(200).mid(152)},
         "200 characters: 76, 76 and 48"},
        {row + QStringLiteral("\r"), {row, QString()}, "a row ending in CR, then an empty line"},
        {QStringLiteral("ab\r\ncd\r"), {QStringLiteral("ab"), QStringLiteral("cd"), QString()},
         "rows separated by CR LF"},
        {QStringLiteral("ab\r\ncd"), {QStringLiteral("ab"), QStringLiteral("cd")},
         "no line feed is left at the start of the last line"},
        {QStringLiteral("ab\ncd"), {QStringLiteral("ab"), QStringLiteral("cd")}, "a lone LF"},
        {QStringLiteral("\r"), {QString(), QString()}, "a lone CR: two empty lines"},
        {QStringLiteral("ab"), {QStringLiteral("ab")}, "fits, no empty line after it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(WrappedLines(c.text, c.text.size(), 12240, 144), c.lines);
    }
}

TEST(WrappedLines, ALineExactlyAtTheLimitPrintsWholeAndPiecesStayBelowIt)
{
    // Limit 0.9 x 1000 = 900 twips, "0" 100 twips: 9 characters are exactly
    // at the limit; pieces of a longer line have 8 (800 < 900).
    EXPECT_EQ(WrappedLines(digits(9), 9, 1000, 100), QStringList{digits(9)});
    EXPECT_EQ(WrappedLines(digits(10), 10, 1000, 100),
              (QStringList{digits(10).left(8), digits(10).mid(8)}));
}

TEST(WrappedLines, OnlyTheFirstNCharactersPrint)
{
    EXPECT_EQ(WrappedLines(QStringLiteral("abcdef"), 3, 12240, 144), QStringList{"abc"});
}

TEST(PrintWrapped, PrintsThePiecesOnThePage)
{
    SettingsSandbox dir;
    const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
    // Set before printer() is called, so that the path is in place when the device is asked
    // whether it prints to a PDF.
    qputenv("PRINTER_PDF", QFile::encodeName(pdf));
    PrinterDevice& device = printer();
    ASSERT_TRUE(device.printsToPdf());
    device.FontName = QStringLiteral("Courier New");
    device.FontSize = 12;

    // The limit and the width of "0" as the printer reports them; the piece
    // length is the largest m with m x c < W.
    const long long limit = std::llround(0.9 * device.Width());
    const long long zero = std::llround(device.TextWidth(QStringLiteral("0")));
    // Taking 1 off the limit keeps the piece strictly below it: with 900 and 100, 899 / 100 gives
    // 8, where 900 / 100 would give 9.
    const int piece = int((limit - 1) / zero);
    ASSERT_GT(piece, 20);
    // Two full pieces and a rest of 7 characters, so three printed lines.
    const QString line = digits(2 * piece + 7);
    PrintWrapped(line, line.size());
    // The count of 17 takes in the line ends: 7 + 2 + 7 + 1.
    PrintWrapped(QStringLiteral("Row one\r\nRow two\r"), 17);
    // The document is ended before pdftotext opens the file.
    device.EndDoc();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    QStringList printed;
    // Blank lines and indents are dropped, so the empty line after the last CR is not checked
    // here.
    for (const QString& l : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n'))
        if (!l.trimmed().isEmpty())
            printed << l.trimmed();
    EXPECT_EQ(printed, (QStringList{line.left(piece), line.mid(piece, piece), line.mid(2 * piece),
                                    QStringLiteral("Row one"), QStringLiteral("Row two")}));
}
