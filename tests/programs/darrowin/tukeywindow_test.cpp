// The Tukey window reached from the results window's button: the pairs
// with their statistics and marks, the way back, the copies, the printout
// and the Word documents.
//
// The four groups 3 5 4 6 | 7.5 8.5 6.5 9.5 5.5 | 2 3 1 | 10 8 9 11 have
// means 4.5, 7.5, 2 and 9.5 and within-groups SS 5 + 10 + 2 + 5 = 22 on 12
// df, so MSW = 11/6. A pair's F = (Mi - Mj)^2 ni nj / ((ni + nj) MSW),
// worked in fractions, and its value sqrt(2F):
//   1-2  2160/198 -> 4.6710    1-3  450/77  -> 3.4188
//   1-4  2400/88  -> 7.3855    2-3  2722.5/88 -> 7.8661
//   2-4  480/99   -> 3.1140    3-4  4050/77 -> 10.2565
// The critical values of the studentized range for 4 means and 12 df are
// 4.19866 (.95) and 5.50163 (.99) by mpmath (the range of four normals
// integrated over the chi distribution on 12 df, nested Gauss-Legendre
// quadrature, 15 digits); published tables give 4.20 and 5.50. The
// program's quantile approximation may differ from them by up to 1.5% at
// .99; no value here lies that close to either point.
// So 1-2 differs at .05 only; 1-4, 2-3 and 3-4 at .01.

#include "tests/programs/darrowin/resultstest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/common/wordout/wordouttest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/blanks.h"
#include "tests/support/documentrows.h"
#include "tests/support/screensizes.h"
#include "tests/support/worddocumentfiles.h"

#include "programs/darrowin/results/tukeywindow.h"

#include <QAction>
#include <QClipboard>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <functional>
#include <utility>

using darrowin::TukeyWindow;
using startwindowdriver::Settle;

namespace {

const QList<int> kTukeySizes{4, 5, 3, 4};
const QList<double> kTukeyScores{3, 5, 4, 6, 7.5, 8.5, 6.5, 9.5, 5.5, 2, 3, 1, 10, 8, 9, 11};

struct Pair {
    const char* label;
    double value;
    const char* marks;
};

const Pair kPairs[] = {
    {" 1 vs 2", 4.6710, " * "}, {" 1 vs 3", 3.4188, "   "}, {" 1 vs 4", 7.3855, " **"},
    {" 2 vs 3", 7.8661, " **"}, {" 2 vs 4", 3.1140, "   "}, {" 3 vs 4", 10.2565, " **"},
};

// The grid's texts as worked above: values at two decimals, each followed
// by its mark padded to three characters.
QStringList expectedValueTexts()
{
    return {"4.67 * ", "3.42   ", "7.39 **", "7.87 **", "3.11   ", "10.26 **"};
}

class DarrowinTukeyTest : public DarrowinResultsTest {
protected:
    TukeyWindow* openTukey(const QStringList& names = {}, const QString& label = {})
    {
        if (!label.isEmpty()) {
            start();
            startwindowdriver::TypeInto(form->problemLabelBox, label);
        }
        calculate(kTukeySizes, kTukeyScores, names);
        return clickTukeyButton();
    }
    // The Tukey window the results window's button opens.
    TukeyWindow* clickTukeyButton()
    {
        darrowin::DarrowinResultsWindow* window = results();
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        QTest::mouseClick(window->TukeyButton, Qt::LeftButton);
        Settle();
        return tukey();
    }
    TukeyWindow* tukey() { return program->shell.windows.find<TukeyWindow>(); }
    // The Tukey window of six groups of four named `names`: 15 pairs.
    // Means 2, 3, 5, 9, 10 and 14, each group's scores its mean -1, 0, +1
    // and 0, so MSW = 12 / 18 and a pair's F = 16 d^2 / (8 MSW) = 3 d^2 for
    // means d apart, sqrt(2F) = sqrt(6) d: 4.90 for d = 2, beyond the .95
    // point of the range of six means on 18 df (4.49 in published tables)
    // but short of the .99 point (5.60), and 7.35 and more beyond both.
    TukeyWindow* openSixGroups(const QStringList& names)
    {
        calculate({4, 4, 4, 4, 4, 4}, {1, 2, 3, 2, 2, 3, 4, 3, 4, 5, 6, 5, 8, 9, 10, 9, 9, 10, 11, 10, 13, 14, 15, 14},
                  names);
        TukeyWindow* tukeyWindow = clickTukeyButton();
        EXPECT_NE(tukeyWindow, nullptr);
        if (tukeyWindow) {
            const FlexGrid* g = tukeyWindow->pairsGrid;
            EXPECT_EQ(g->Rows(), 18);
            EXPECT_EQ(g->TextMatrix(1, 0), ' ' + names[0] + " vs " + names[1]);
            EXPECT_EQ(g->TextMatrix(6, 1), "4.90 * ");
            EXPECT_EQ(g->TextMatrix(15, 1), "9.80 **");
            EXPECT_EQ(g->TextMatrix(17, 0), "** Significant at .01 level");
        }
        return tukeyWindow;
    }
    // Each table of kSixGroupNames, opened afresh, checked along the steps
    // of expectSixGroupsWholeAlong.
    void expectSixGroupTablesWholeAlong();
    // The Tukey window of groups named `names`, two scores each, half a
    // point either side of its mean in `means`: each group's squares sum
    // to 1/2, so MSW = 1/2 and a pair's F = 4 d^2 / (4 MSW) = 2 d^2 for
    // means d apart, sqrt(2F) = 2 d.
    TukeyWindow* openGroups(const QStringList& names, const QList<double>& means)
    {
        QStringList scores;
        for (const double mean : means)
            scores << QString::number(mean - 0.5, 'g', 15) << QString::number(mean + 0.5, 'g', 15);
        calculate(QList<int>(means.size(), 2), scores, names);
        return clickTukeyButton();
    }
    // Each table of kWideTables, opened afresh, checked along the steps of
    // expectReachableAlong.
    void expectWideTablesReachableAlong();
    // Each table of kTablesFittedAsTheyOpen as it opens from the results
    // window and as it opens again after Return.
    void expectTablesWholeAsTheyOpen();
};

// The Tukey grid as a reader reaches its texts: the grid within the
// window, each scroll bar it shows whole within the window; a sideways bar
// only where the columns at their least (the pair column as it stands, the
// value column as wide as its widest text) and the vertical bar are wider
// than the window, and else both columns within the grid's view; each
// column as wide as its every text (the heading, the labels, the values
// with their marks, the notes) and its margins; and every label, value and
// note, scrolled to, whole in the view. A column wider than the view (a
// pair column in a window narrower than a label) shows from its left edge;
// the sideways bar dragged to its end shows the value column's right edge.
void expectPairsReachable(TukeyWindow& window, const std::string& where)
{
    FlexGrid& g = *window.pairsGrid;
    const QWidget& area = *window.centralWidget();
    const auto placed = [&area](const QWidget& shown) {
        return QRect(area.mapFromGlobal(shown.mapToGlobal(QPoint(0, 0))), shown.size());
    };
    EXPECT_TRUE(area.rect().contains(g.geometry()))
        << where << ": the grid from " << g.x() << " to " << g.geometry().right() << ", the window's edge at "
        << area.width();
    for (const QScrollBar* bar : {g.verticalScrollBar(), g.horizontalScrollBar()}) {
        if (!bar->isVisible())
            continue;
        const QRect shown = placed(*bar);
        EXPECT_TRUE(area.rect().contains(shown))
            << where << ": " << (shown & area.rect()).width() << " of the "
            << (bar == g.verticalScrollBar() ? "" : "sideways ") << "scroll bar's " << shown.width()
            << " pixels across in the window";
    }
    const int columns = g.columnWidth(0) + g.columnWidth(1);
    const int leastValues = resizelooks::tukeyValueColumnLeast(g);
    const int beside = 2 * g.frameWidth() + g.verticalScrollBar()->sizeHint().width();
    const QWidget& view = *g.viewport();
    if (g.horizontalScrollBar()->isVisible())
        EXPECT_GT(g.columnWidth(0) + leastValues + beside, area.width())
            << where << ": a sideways bar where the columns at their least (" << g.columnWidth(0) << " + "
            << leastValues << " pixels) and the bar fit in " << area.width();
    else
        EXPECT_LE(columns, view.width()) << where << ": the columns past the grid's view, and no sideways bar";
    const QFontMetricsF metrics(g.font());
    for (int c = 0; c < 2; ++c) {
        for (int row = 0; row < g.Rows(); ++row) {
            const QString text = g.TextMatrix(row, c);
            const int margin = row == 0 ? HeadingTextMargin(g) : CellTextMargin(g);
            EXPECT_LE(std::ceil(metrics.horizontalAdvance(text)) + 2 * margin, g.columnWidth(c))
                << where << ": \"" << text.toStdString() << "\" in " << g.columnWidth(c) << " pixels";
        }
    }
    const int top = g.verticalScrollBar()->value();
    const int leftmost = g.horizontalScrollBar()->value();
    QStringList outOfView;
    for (int row = 0; row < g.model()->rowCount(); ++row) {
        for (int c = 0; c < 2; ++c) {
            const QModelIndex cell = g.model()->index(row, c);
            g.scrollTo(cell);
            const QRect shown = g.visualRect(cell);
            const bool across = g.columnWidth(c) <= view.width() ? shown.left() >= 0 && shown.right() < view.width()
                                                                 : shown.left() == 0;
            if (!across || shown.top() < 0 || shown.bottom() >= view.height())
                outOfView << g.TextMatrix(row + 1, c);
        }
    }
    EXPECT_LE(metrics.height(), g.rowHeight(g.model()->rowCount() - 1)) << where << ": the rows lower than their text";
    EXPECT_TRUE(outOfView.isEmpty()) << where << ": " << outOfView.size() << " texts not whole in the grid's view "
                                     << "scrolled to, " << outOfView.mid(0, 3).join(" | ").toStdString();
    if (g.horizontalScrollBar()->isVisible()) {
        QScrollBar& bar = *g.horizontalScrollBar();
        bar.setValue(bar.minimum());
        QApplication::processEvents();
        EXPECT_EQ(g.columnViewportPosition(0), 0) << where << ": the labels' left edge out of the view";
        QStyleOptionSlider handle;
        handle.initFrom(&bar);
        handle.orientation = Qt::Horizontal;
        handle.minimum = bar.minimum();
        handle.maximum = bar.maximum();
        handle.sliderPosition = handle.sliderValue = bar.value();
        handle.pageStep = bar.pageStep();
        handle.singleStep = bar.singleStep();
        handle.subControls = QStyle::SC_All;
        const QPoint grip =
            bar.style()->subControlRect(QStyle::CC_ScrollBar, &handle, QStyle::SC_ScrollBarSlider, &bar).center();
        QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(&bar, QPoint(bar.width() - 1, grip.y()));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(bar.width() - 1, grip.y()));
        QApplication::processEvents();
        EXPECT_EQ(g.columnViewportPosition(1) + g.columnWidth(1), view.width())
            << where << ": the sideways bar dragged to its end, the values' right edge not at the view's";
    }
    g.verticalScrollBar()->setValue(top);
    g.horizontalScrollBar()->setValue(leftmost);
    QApplication::processEvents();
}

// Every text of the Tukey grid whole and in sight, as a reader sees the
// window: no sideways scroll bar; where the rows scroll, the vertical
// scroll bar whole within the window, every pixel of it; both columns
// within the grid's viewport (beside that bar) and within the window, each
// as wide as every text of it (the heading, the labels, the values with
// their marks, the notes) and its margins; scrolled to, every row whole
// within the grid and the grid's foot within the window.
void expectPairsWholeInSight(TukeyWindow& window, const std::string& where)
{
    EXPECT_FALSE(window.pairsGrid->horizontalScrollBar()->isVisible()) << where << ": a sideways scroll bar";
    expectPairsReachable(window, where);
}

// The six groups' table as a user sees it on this run's screen: opened,
// maximized and restored (back in the window's resize look), then made
// smaller, to four fifths of its size and to four fifths of its width alone
// (where its font shrinks less than its width), and back at the size it
// opened at; at every step every text of the window whole and every text
// of the table whole and in sight, beside the whole scroll bar of rows that
// scroll. Restored, the table scrolls.
void expectSixGroupsWholeAlong(TukeyWindow* window, const char* names)
{
    const auto whole = [window](const std::string& where) {
        screensizes::expectWhole(*window, where);
        expectPairsWholeInSight(*window, where);
    };
    const std::string stage = std::string("six groups of ") + names;
    CheckOpenedMaximizedAndRestored(window, stage.c_str(), whole);
    EXPECT_TRUE(window->pairsGrid->verticalScrollBar()->isVisible()) << stage << ", restored: the table does not scroll";
    const QSize normal = window->size();
    for (const QSize size : {normal * 4 / 5, QSize(normal.width() * 4 / 5, normal.height()), normal}) {
        screensizes::resizeTo(*window, size);
        const std::string where =
            stage + ", resized to " + std::to_string(size.width()) + " x " + std::to_string(size.height());
        resizelooks::checkTukeyLook(*window, where);
        whole(where);
    }
}

// Six groups as researchers name them, each a table of 15 pairs: names of
// twelve letters, as long as a pair's label keeps a name (the grid keeps
// twelve characters of it), and the same names in capitals, which take
// their labels wider still.
struct SixGroupNames {
    const char* kind;
    QStringList names;
};

const SixGroupNames kSixGroupNames[] = {
    {"names of twelve letters",
     {"Experimental", "Waiting list", "Placebo pill", "Control room", "Music played", "Silent study"}},
    {"names of twelve capitals",
     {"EXPERIMENTAL", "WAITING LIST", "PLACEBO PILL", "CONTROL ROOM", "MUSIC PLAYED", "SILENT STUDY"}},
};

void DarrowinTukeyTest::expectSixGroupTablesWholeAlong()
{
    for (const SixGroupNames& table : kSixGroupNames) {
        SCOPED_TRACE(table.kind);
        restart();
        TukeyWindow* window = openSixGroups(table.names);
        ASSERT_NE(window, nullptr);
        expectSixGroupsWholeAlong(window, table.kind);
    }
}

// A table as a researcher reaches it from the results window's button, on
// this run's screen: opened, maximized and restored, every text of the
// window whole; made narrow, to eleven twentieths and a third of its width;
// back at its size; and, returned to the results window, opened again. At
// every step the grid within the window and every text of the table
// within reach of its bars (expectPairsReachable), each resize in the
// window's resize look.
void expectReachableAlong(TukeyWindow* window, const char* kind, const std::function<TukeyWindow*()>& reopen)
{
    const auto reachable = [&window](const std::string& where) {
        screensizes::expectWhole(*window, where);
        expectPairsReachable(*window, where);
    };
    CheckOpenedMaximizedAndRestored(window, kind, reachable);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const std::string stage =
        std::string(kind) + " on " + std::to_string(screen.width()) + " x " + std::to_string(screen.height());
    const QSize normal = window->size();
    for (const auto& [part, wide] : {std::pair{"eleven twentieths", 11.0 / 20}, std::pair{"a third", 1.0 / 3}}) {
        screensizes::resizeTo(*window, QSize(int(normal.width() * wide), normal.height()));
        const std::string where = stage + ", " + part + " of its width";
        resizelooks::checkTukeyLook(*window, where);
        expectPairsReachable(*window, where);
    }
    screensizes::resizeTo(*window, normal);
    resizelooks::checkTukeyLook(*window, stage + ", back at its size");
    reachable(stage + ", back at its size");
    QTest::mouseClick(window->Returnbutton, Qt::LeftButton);
    Settle();
    window = reopen();
    ASSERT_NE(window, nullptr) << stage;
    reachable(stage + ", opened again");
}

// Tables wider than a narrow window: labels of two twelve-letter names
// beside values and marks. Thirty groups named in the widest letters,
// means 0, 2 ... 58: values 4.00 to 116.00, 435 pairs; twelve groups of
// twelve-letter names, the first two means .002 apart (.004, so three
// decimals from the first pair on) and the rest from 5001 on, 2500 apart:
// values 10002 to 55002 (each less .004 from the second group, 10001.996
// kept to seven digits 10002.00), and 5000 to 45000, all written whole.
struct WideTable {
    const char* kind;
    QStringList names;
    QList<double> means;
};

QStringList widestNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("MWMWMWMWMW") + QChar(u'A' + i / 26) + QChar(u'A' + i % 26);
    return names;
}

QList<double> meansFrom(double first, double apart, int count)
{
    QList<double> means;
    for (int i = 0; i < count; ++i)
        means << first + apart * i;
    return means;
}

const WideTable kWideTables[] = {
    {"thirty groups of twelve wide letters", widestNames(30), meansFrom(0, 2, 30)},
    {"twelve groups of twelve letters with five-digit values",
     {"Experimental", "Waiting list", "Placebo pill", "Control room", "Music played", "Silent study", "Business day",
      "Home visited", "Online forms", "Radio played", "Teacher read", "Diary writer"},
     QList<double>{0, 0.002} + meansFrom(5001, 2500, 10)},
};

void DarrowinTukeyTest::expectWideTablesReachableAlong()
{
    {
        SCOPED_TRACE("six groups of twelve letters");
        restart();
        expectReachableAlong(openSixGroups(kSixGroupNames[0].names), "six groups of twelve letters",
                             [this] { return clickTukeyButton(); });
    }
    for (const WideTable& table : kWideTables) {
        SCOPED_TRACE(table.kind);
        restart();
        TukeyWindow* window = openGroups(table.names, table.means);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->pairsGrid->TextMatrix(1, 0), ' ' + table.names[0] + " vs " + table.names[1]);
        expectReachableAlong(window, table.kind, [this] { return clickTukeyButton(); });
    }
}

// Tables whose columns, as wide as the table first gives them, take the
// grid past the room beside its scroll bar, where a resize to the same size
// fits them. Five groups of twelve wide capitals, each first letter its
// own, means -0.001, -0.003, -15.033, -52.779 and -70.5: values 0.004
// (three decimals from the first pair on), 30.064, 105.556 and up to
// 140.998, ten pairs beside both marks and their note; the thirty groups
// of kWideTables; both whole in sight on every screen of the tests once
// fitted. And thirty such groups whose first two means lie .001 apart
// (three decimals from the first pair on) and the rest 300 apart from
// 927.55 to 9027.55, values up to 18055.100, whose columns at their least
// and the bar are wider than the window at 800 x 600.
struct OpenedTable {
    WideTable table;
    bool wholeInSight;  // on every screen of the tests, no sideways bar
};

const OpenedTable kTablesFittedAsTheyOpen[] = {
    {{"five groups of twelve wide capitals",
      {"AMWMWMWMWMWM", "BMWMWMWMWMWM", "CMWMWMWMWMWM", "DMWMWMWMWMWM", "EMWMWMWMWMWM"},
      {-0.001, -0.003, -15.033, -52.779, -70.5}},
     true},
    {kWideTables[0], true},
    {{"thirty groups of twelve wide letters with five-digit values", widestNames(30),
      QList<double>{0, 0.001} + meansFrom(927.55, 300, 28)},
     false},
};

void DarrowinTukeyTest::expectTablesWholeAsTheyOpen()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    for (const auto& [table, wholeInSight] : kTablesFittedAsTheyOpen) {
        const std::string kind =
            std::string(table.kind) + " on " + std::to_string(screen.width()) + " x " + std::to_string(screen.height());
        SCOPED_TRACE(kind);
        restart();
        TukeyWindow* window = openGroups(table.names, table.means);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->pairsGrid->TextMatrix(1, 0), ' ' + table.names[0] + " vs " + table.names[1]);
        const auto check = [&window, wholeInSight](const std::string& where) {
            screensizes::settle();
            screensizes::expectWhole(*window, where);
            if (wholeInSight)
                expectPairsWholeInSight(*window, where);
            else
                expectPairsReachable(*window, where);
        };
        check(kind + ", opened");
        const windowgrabs::WindowGrab opened = windowgrabs::grabWindow(*window);
        QTest::mouseClick(window->Returnbutton, Qt::LeftButton);
        Settle();
        window = clickTukeyButton();
        ASSERT_NE(window, nullptr);
        check(kind + ", opened again");
        EXPECT_EQ(windowgrabs::differenceBetween(*window, opened, windowgrabs::grabWindow(*window)), "")
            << kind << ", opened again: not as it opened first";
    }
}

}  // namespace

TEST_F(DarrowinTukeyTest, MarksThePairsThatDifferAtEachLevel)
{
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(results(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Tukey's HSD test");
    FlexGrid* g = window->pairsGrid;
    ASSERT_EQ(g->Rows(), 9);
    EXPECT_EQ(g->TextMatrix(0, 0), "Comparison");
    EXPECT_EQ(g->TextMatrix(0, 1), "Sqrt(2F)");
    const QStringList texts = expectedValueTexts();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kPairs[i].label);
        EXPECT_EQ(g->TextMatrix(i + 1, 0), kPairs[i].label);
        EXPECT_NEAR(g->TextMatrix(i + 1, 1).left(g->TextMatrix(i + 1, 1).size() - 3).toDouble(), kPairs[i].value,
                    0.005);
        EXPECT_TRUE(g->TextMatrix(i + 1, 1).endsWith(QLatin1String(kPairs[i].marks)));
        EXPECT_EQ(g->TextMatrix(i + 1, 1), texts[i]);
    }
    EXPECT_EQ(g->TextMatrix(7, 0), " * Significant at .05 level");
    EXPECT_EQ(g->TextMatrix(8, 0), "** Significant at .01 level");
    EXPECT_EQ(window->TukeyRowCount, 7);
    EXPECT_EQ(window->PairLabelWidth, 10);
    EXPECT_FALSE(window->copyrowsitem->isEnabled());
}

// Three groups 0 2 0 2 | 1 3 1 3 | 2.48 4.48 3.48 3.48 3.48 have means 1, 2
// and 3.48 and within-groups SS 4 + 4 + 2 = 10 on 10 df, so MSW = 1. The
// pair 1-3 gives F = 2.48^2 x 20 / 9 and sqrt(2F) = 2.48 sqrt(40/9) =
// 5.2283, between the .99 point 5.201 that a search stopping within .005
// of its probability gives and the exact 5.2702 (the .95 point is 3.8768):
// marked at .05 only. 2-3 gives 1.48 sqrt(40/9) = 3.1201 and 1-2 gives
// sqrt(2 x 2) = 2: neither marked.
TEST_F(DarrowinTukeyTest, APairBetweenTheOldAndTheExactPointIsMarkedAtPointZeroFiveOnly)
{
    calculate({4, 4, 5}, {0, 2, 0, 2, 1, 3, 1, 3, 2.48, 4.48, 3.48, 3.48, 3.48});
    ASSERT_NE(results(), nullptr);
    QTest::mouseClick(results()->TukeyButton, Qt::LeftButton);
    Settle();
    TukeyWindow* window = tukey();
    ASSERT_NE(window, nullptr);
    FlexGrid* g = window->pairsGrid;
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->TextMatrix(1, 1), "2.00  ");
    EXPECT_EQ(g->TextMatrix(2, 1), "5.23 *");
    EXPECT_EQ(g->TextMatrix(3, 1), "3.12  ");
    EXPECT_EQ(g->TextMatrix(4, 0), " * Significant at .05 level");
}

// Return and the close box both unload the window and load the results
// window afresh: the group information shown before is gone.
TEST_F(DarrowinTukeyTest, ReturnAndTheCloseBoxShowAFreshResultsWindow)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        restart();
        calculate(kTukeySizes, kTukeyScores);
        ASSERT_NE(results(), nullptr);
        results()->InfoButton->click();
        QTest::mouseClick(results()->TukeyButton, Qt::LeftButton);
        Settle();
        TukeyWindow* window = tukey();
        ASSERT_NE(window, nullptr);
        if (closeBox)
            window->close();
        else
            QTest::mouseClick(window->Returnbutton, Qt::LeftButton);
        Settle();
        EXPECT_EQ(tukey(), nullptr);
        darrowin::DarrowinResultsWindow* shown = results();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(shown->groupInfoShown());
        EXPECT_TRUE(shown->InfoButton->isEnabled());
        EXPECT_FALSE(ended);
    }
}

TEST_F(DarrowinTukeyTest, ExitCancelledAtTheSaveQuestionKeepsTheWindow)
{
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    prompts.answer(MsgBoxAnswer::Cancel);
    window->Exititem->trigger();
    Settle();
    EXPECT_FALSE(ended);
    ASSERT_EQ(tukey(), window);
    EXPECT_TRUE(window->isVisible());
}

// Every row's cells each followed by a tab, every row by LF, no CR.
TEST_F(DarrowinTukeyTest, CopiesTheWholeTableAndTheSelectedRows)
{
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    const QStringList texts = expectedValueTexts();
    QString whole = "Comparison\tSqrt(2F)\t\n";
    for (int i = 0; i < 6; ++i)
        whole += QString::fromLatin1(kPairs[i].label) + "\t" + texts[i] + "\t\n";
    whole += " * Significant at .05 level\t\t\n** Significant at .01 level\t\t\n";
    window->Copyitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), whole);

    FlexGrid* g = window->pairsGrid;
    // Model row 2 is grid row 3, below the heading row.
    const QModelIndex third = g->model()->index(2, 0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(third).center());
    ASSERT_TRUE(window->copyrowsitem->isEnabled());
    window->copyrowsitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), " 1 vs 4\t" + texts[2] + "\t\n\n");
    EXPECT_FALSE(window->copyrowsitem->isEnabled());

    // A selection whose end lies above its start copies a line feed alone.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(third).center());
    g->setRowSel(1);
    window->copyrowsitem->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\n");
}

// The label, then each row on two lines: its label, then its value.
TEST_F(DarrowinTukeyTest, PrintsEachRowOnTwoLines)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("tukey.pdf");
    outputtest::printToPdf(pdf);
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    prompts.answerPrinter(true);
    window->printitem->trigger();
    EXPECT_EQ(prompts.titles(), QStringList{"Print Tukey's HSD"});
    QStringList expected{"Comparison", "Sqrt(2F)"};
    const QStringList texts = expectedValueTexts();
    for (int i = 0; i < 6; ++i)
        expected << QString::fromLatin1(kPairs[i].label).simplified() << texts[i].simplified();
    expected << "* Significant at .05 level" << "** Significant at .01 level";
    EXPECT_EQ(outputtest::printedLines(pdf), expected);

    prompts.answerPrinter(false);
    window->printitem->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
}

class DarrowinTukeyWordTest : public DarrowinTukeyTest, public ::testing::WithParamInterface<int> {};

// A new document and one appended to: the table as lines of text in
// "Courier New", each label padded to the labels' width before its value
// (a table of labels and values under Word 2).
TEST_P(DarrowinTukeyWordTest, WritesANewDocumentAndAppendsToAnExistingReport)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    const QString v = QString::number(version);
    EXPECT_EQ(window->NewWinword->text(), "Print Table to &New Winword " + v + ".0 Document");
    EXPECT_EQ(window->existingwinword->text(), "Append Table to &Existing Winword " + v + ".0 Document");
    QTemporaryDir dir;
    const QString fresh = dir.filePath("tukey.docx");
    AnswerNewDocumentName(prompts, version, fresh);
    window->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    ASSERT_TRUE(QFile::exists(fresh));
    const auto document = docxtest::reopen(fresh);
    ASSERT_TRUE(document);
    // Every text in "Courier New": 12 points from Word 8 on, the document's
    // own size before.
    EXPECT_EQ(wordouttest::runsNotIn(*document, 0, QStringLiteral("Courier New"), version >= 8 ? 12 : 10),
              QStringList());
    const QStringList created = docxtest::outline(*document);
    const QString joined = created.join('\n');
    const QStringList texts = expectedValueTexts();
    for (int i = 0; i < 6; ++i) {
        const QString label = QString::fromLatin1(kPairs[i].label);
        // Word 2 converts tab-separated cells into a table; the typed table
        // has its values one column after "Comparison".
        const QString line = version == 2 ? label + '|' + texts[i] : label + sp(11 - int(label.size())) + texts[i].trimmed();
        EXPECT_TRUE(joined.contains(line)) << line.toStdString() << '\n' << joined.toStdString();
    }
    EXPECT_TRUE(joined.contains("** Significant at .01 level")) << joined.toStdString();

    ReportCopy report(dir.path());
    prompts.answerFile(report.path);
    window->existingwinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const QString added = report.added().join('\n');
    EXPECT_TRUE(added.contains(version == 2 ? " 3 vs 4|10.26 **" : " 3 vs 4    10.26 **")) << added.toStdString();
    EXPECT_TRUE(prompts.allAnswersUsed());
}

INSTANTIATE_TEST_SUITE_P(WordVersions, DarrowinTukeyWordTest, ::testing::Values(2, 6, 8, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Word" + std::to_string(info.param);
                         });

// The Word copy starts, as the printout does, with the problem label; in
// the typed table (Word 6 and later) the heading "Sqrt(2F)" starts in the
// column of the values, and the values of all pairs in one column.
TEST_P(DarrowinTukeyWordTest, TheCopyCarriesTheLabelAndTheHeadingStandsOverItsColumn)
{
    const int version = GetParam();
    SystemState probe;
    outputtest::WordVersionScope word(probe, version);
    TukeyWindow* window = openTukey({}, QStringLiteral("Pilot study"));
    ASSERT_NE(window, nullptr);
    QTemporaryDir dir;
    const QString fresh = dir.filePath("tukey.docx");
    AnswerNewDocumentName(prompts, version, fresh);
    window->NewWinword->trigger();
    EXPECT_TRUE(messageBoxes().isEmpty());
    const auto document = docxtest::reopen(fresh);
    ASSERT_TRUE(document);
    // The paragraphs, and the first cell of each table row: a new Word 6
    // document holds the typed lines as a table of one filled column.
    const QStringList outline = docxtest::outline(*document);
    QStringList lines;
    for (const QString& block : outline) {
        if (block.startsWith(QStringLiteral("T:"))) {
            for (const QString& row : block.mid(2).split(QLatin1Char('/')))
                lines << row.section(QLatin1Char('|'), 0, 0);
        } else {
            lines << block.mid(2);
        }
    }
    const QString joined = outline.join('\n');
    const qsizetype labelAt = lines.indexOf(QStringLiteral("     Pilot study"));
    EXPECT_GE(labelAt, 0) << joined.toStdString();
    const qsizetype headerAt = lines.indexOf(QRegularExpression(QStringLiteral("^Comparison.*")));
    ASSERT_GE(headerAt, 0) << joined.toStdString();
    EXPECT_LT(labelAt, headerAt);
    if (version == 2)
        return;  // a Word table: the cells make the columns
    const qsizetype heading = lines[headerAt].indexOf(QStringLiteral("Sqrt(2F)"));
    const QStringList texts = expectedValueTexts();
    for (int i = 0; i < 6; ++i) {
        const QString value = texts[i].trimmed();
        const qsizetype row = lines.indexOf(QRegularExpression(
            QStringLiteral("^") + QRegularExpression::escape(QString::fromLatin1(kPairs[i].label)) + QStringLiteral(" +")
            + QRegularExpression::escape(value) + QStringLiteral("$")));
        ASSERT_GE(row, 0) << value.toStdString() << '\n' << joined.toStdString();
        EXPECT_EQ(lines[row].indexOf(value), heading) << lines[row].toStdString();
    }
}

// The office suite reads each new document (after the program's last
// test, with the documents of the other tests): every pair on one line.
TEST_F(DarrowinTukeyTest, TheOfficeSuiteReadsEveryNewDocument)
{
    if (docxtest::officeSuite().isEmpty())
        GTEST_SKIP() << "no office suite";
    QTemporaryDir dir;
    const QStringList documents =
        NewDocumentPerVersion({6, 8, 16}, dir.path(), QStringLiteral("tukey"), [&](int version, const QString& path) {
            TukeyWindow* window = openTukey();
            ASSERT_NE(window, nullptr);
            AnswerNewDocumentName(prompts, version, path);
            window->NewWinword->trigger();
            restart();
        });
    for (const QString& path : documents)
        docxtest::checkOfficePdf(path, [](const docxtest::OfficePdf& converted) {
            const QStringList values = expectedValueTexts();
            const QStringList lines = readback::officeLines(converted.text);
            for (int i = 0; i < 6; ++i) {
                const QString row = QString::fromLatin1(kPairs[i].label).simplified() + ' ' + values[i].simplified();
                EXPECT_TRUE(lines.contains(row)) << row.toStdString() << '\n' << converted.text.toStdString();
            }
        });
}

// The grid follows the window: its place and its columns inside it, above
// the Return button, its columns within its width, in Arial after the
// first resize.
TEST_F(DarrowinTukeyTest, TheGridFollowsTheWindowsSize)
{
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    FlexGrid* g = window->pairsGrid;
    const QSize loaded = window->size();
    for (const QSize size : {loaded * 3 / 2, loaded * 2 / 3, loaded}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        Settle();
        const QRect columns(g->pos(), QSize(g->frameWidth() + g->columnWidth(0) + g->columnWidth(1), g->height()));
        EXPECT_TRUE(window->centralWidget()->rect().contains(columns));
        EXPECT_LE(g->geometry().bottom(), window->Returnbutton->y());
        EXPECT_LE(g->columnWidth(0) + g->columnWidth(1), g->width());
        EXPECT_EQ(g->font().family(), QFont(QStringLiteral("Arial")).family());
    }
}

// A resize gives each column its share of the grid's width as the window
// places the grid, half each, whatever widths the table gave them, and the
// grid, at the left edge and height of its place, no longer centred as the
// table showed it, the width of its columns and a margin of 35 pixels, or
// as far as the window's edge where that margin would reach past it: made
// larger, smaller and back to the size it opened at, the window shows both
// columns half as wide as the grid's place.
TEST_F(DarrowinTukeyTest, AResizeGivesEachColumnHalfTheGridsWidth)
{
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    FlexGrid* g = window->pairsGrid;
    double widthFraction = 0;
    double leftFraction = 0;
    double heightFraction = 0;
    for (const ProportionalLayout::Control& placed : window->layout().controls())
        if (placed.widget == g) {
            widthFraction = placed.widthFraction;
            leftFraction = placed.leftFraction;
            heightFraction = placed.heightFraction;
        }
    ASSERT_GT(widthFraction, 0.5);
    const QSize loaded = window->size();
    for (const QSize size : {loaded * 3 / 2, loaded * 4 / 5, loaded}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        Settle();
        const double half = std::lround(window->centralWidget()->width() * widthFraction) / 2.0;
        EXPECT_NEAR(g->columnWidth(0), half, 1);
        EXPECT_NEAR(g->columnWidth(1), half, 1);
        const int columns = g->columnWidth(0) + g->columnWidth(1);
        EXPECT_NEAR(g->x(), window->centralWidget()->width() * leftFraction, 1);
        EXPECT_NEAR(g->height(), window->centralWidget()->height() * heightFraction, 1);
        EXPECT_EQ(g->width(), std::min(columns + 35, window->centralWidget()->width() - g->x()));
    }
}

// Where half the grid's width would cut the pair column's labels, a resize
// keeps it as wide as its widest label, and no wider: the window given four
// fifths of its width, labels of two 12-letter group names stay whole, the
// column as wide as the widest text (to the pixel above) and its margins,
// and the value column keeps its half.
TEST_F(DarrowinTukeyTest, AResizeNeverNarrowsThePairColumnBelowItsLabels)
{
    TukeyWindow* window = openTukey({"Experimental", "Waiting list", "Control", "Placebo pill"});
    ASSERT_NE(window, nullptr);
    FlexGrid* g = window->pairsGrid;
    ASSERT_EQ(g->TextMatrix(1, 0), " Experimental vs Waiting list");
    window->resize(window->size() * 4 / 5);
    Settle();
    const QFontMetrics metrics(g->font());
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    ASSERT_LT(g->columnWidth(1), metrics.horizontalAdvance(g->TextMatrix(1, 0)) + margins);
    double widest = 0;
    for (int row = 0; row < g->Rows(); ++row) {
        const QString text = g->TextMatrix(row, 0);
        SCOPED_TRACE(text.toStdString());
        EXPECT_GE(g->columnWidth(0), metrics.horizontalAdvance(text) + margins);
        widest = std::max(widest, QFontMetricsF(g->font()).horizontalAdvance(text));
    }
    EXPECT_EQ(g->columnWidth(0), int(std::ceil(widest)) + margins);
    EXPECT_LE(g->x() + g->frameWidth() + g->columnWidth(0) + g->columnWidth(1), window->centralWidget()->width());
}

// On a screen of each size the screen tests run on, labels of two 12-letter
// group names and the notes on the marks show whole as the window opened,
// maximized and restored: at 640 x 480, half the grid's width would cut
// " Experimental vs Waiting list" once the window is restored.
TEST_F(DarrowinTukeyTest, ScreenSizesShowLongLabelsWholeOpenedMaximizedAndRestored)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    TukeyWindow* window = openTukey({"Experimental", "Waiting list", "Control", "Placebo pill"});
    ASSERT_NE(window, nullptr);
    CheckOpenedMaximizedAndRestored(window, "the pairs of long group names", [window](const std::string& where) {
        screensizes::expectWhole(*window, where);
        expectPairsWholeInSight(*window, where);
    });
}

// A table of six groups, 15 pairs, scrolls in the window of the size it
// opens at, and shows every text whole opened, maximized, restored, made
// smaller and back at its size, with the whole scroll bar of its rows in
// the window: at 800 x 600, restored, a grid fitted within the window
// would be narrower than its columns beside the scroll bar, a sideways
// scroll bar hiding the right edge of the values and their marks, and a
// grid of its columns' width and its margin would put its scroll bar past
// the window's edge.
TEST_F(DarrowinTukeyTest, ASixGroupTableShowsEveryTextWholeOpenedMaximizedRestoredAndMadeSmaller)
{
    expectSixGroupTablesWholeAlong();
}

// The same on a screen of each size the screen tests run on: at 640 x 480
// a grid fitted within the window would hide the values' right edge once
// the window is given four fifths of its width; made smaller on 1024 x 768,
// and maximized with names in capitals, a grid of its columns' width and
// its margin would put its scroll bar past the window's edge.
TEST_F(DarrowinTukeyTest, ScreenSizesShowASixGroupTableWholeOpenedMaximizedRestoredAndMadeSmaller)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    expectSixGroupTablesWholeAlong();
}

// Tables whose columns and scroll bar are wider than a narrow window keep
// the grid inside the window, reached from the results window and made
// narrow: the room left of the grid gives way, and where even the whole
// window is too narrow the grid scrolls sideways, its vertical bar whole
// beside the sideways one, every label, value, mark and note within reach.
// Restored at 800 x 600, the thirty groups' columns and scroll bar beside
// the grid's place 18 pixels in would run 14 pixels past the window's
// edge, one pixel of the bar in sight; made narrow, a grid past the edge
// would hide the rows below its foot and the right part of the values,
// with no bar to show them; and a value column wider than its widest value
// (five digits written whole, where three decimals are shown) would take
// room from the bar.
TEST_F(DarrowinTukeyTest, ATableWiderThanANarrowWindowScrollsSidewaysWithinIt)
{
    expectWideTablesReachableAlong();
}

// The same on a screen of each size the screen tests run on.
TEST_F(DarrowinTukeyTest, ScreenSizesScrollATableWiderThanANarrowWindowSidewaysWithinIt)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    expectWideTablesReachableAlong();
}

// A table opens with every label, value, mark and note in view, with no
// sideways bar, where a resize to the window's size fits its columns beside
// the scroll bar of its rows; where even their least and the bar do not
// fit, within the window, both bars whole and every text within reach; and
// it opens again the same after Return. At 800 x 600 the five groups' pair
// column of 234 pixels and value column of 72, as the table first gives
// them, are wider than the window's 300 within the grid's frame: a
// sideways bar would hide every mark, and take the room of the last row,
// the note's; the thirty groups' value column would end out of view behind
// the scroll bar of their rows, where 48 pixels of it hold its widest value
// and mark.
TEST_F(DarrowinTukeyTest, ATableOpensWithEveryTextInViewWhereAResizeWouldFitIt)
{
    expectTablesWholeAsTheyOpen();
}

// The same on a screen of each size the screen tests run on: at 640 x 480
// the thirty groups' value column of 64 pixels beside labels of 187, where
// 39 hold its widest value and mark, would hide "Sqrt(2F)" and the second
// star of the marks behind a sideways bar.
TEST_F(DarrowinTukeyTest, ScreenSizesOpenATableWithEveryTextInViewWhereAResizeWouldFitIt)
{
    SKIP_UNLESS_ON_SCREEN_TEST_SIZE();
    expectTablesWholeAsTheyOpen();
}

// A window made narrow beside labels of long names, where the value
// column's half of the grid would put the grid's scroll bar past the
// window's edge, ends that column where the bar begins, the bar whole at
// the window's edge: every value and mark whole and in sight. Made
// narrower still, the value column keeps its heading and its widest value
// with its mark whole: as wide as the wider of them and its margins (the
// grid's digits all as wide), and no wider.
TEST_F(DarrowinTukeyTest, AWindowMadeNarrowEndsTheValueColumnWhereTheScrollBarBegins)
{
    TukeyWindow* window = openSixGroups(kSixGroupNames[0].names);
    ASSERT_NE(window, nullptr);
    const QSize normal = window->size();
    screensizes::resizeTo(*window, QSize(normal.width() * 11 / 20, normal.height()));
    FlexGrid* g = window->pairsGrid;
    ASSERT_TRUE(g->verticalScrollBar()->isVisible());
    const int barStart = g->x() + g->frameWidth() + g->columnWidth(0) + g->columnWidth(1);
    EXPECT_EQ(barStart + g->verticalScrollBar()->width() + g->frameWidth(), window->centralWidget()->width());
    resizelooks::checkTukeyLook(*window, "made narrow");
    expectPairsWholeInSight(*window, "made narrow");

    screensizes::resizeTo(*window, QSize(normal.width() * 2 / 5, normal.height()));
    const QFontMetricsF metrics(g->font());
    double widest = std::ceil(metrics.horizontalAdvance(g->TextMatrix(0, 1))) + 2 * HeadingTextMargin(*g);
    for (int row = 1; row < g->Rows(); ++row)
        widest = std::max(widest, std::ceil(metrics.horizontalAdvance(g->TextMatrix(row, 1))) + 2 * CellTextMargin(*g));
    EXPECT_EQ(g->columnWidth(1), int(widest));
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    resizelooks::checkTukeyLook(*window, "made narrower");
}

// A table that fits shows every row without scrolling.
TEST_F(DarrowinTukeyTest, TheGridShowsEveryRow)
{
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    FlexGrid* g = window->pairsGrid;
    const QModelIndex last = g->model()->index(g->model()->rowCount() - 1, 0);
    EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(last))) << g->visualRect(last).bottom();
    EXPECT_FALSE(g->verticalScrollBar()->isVisible());
}

// Without a word processor the Word items are hidden.
TEST_F(DarrowinTukeyTest, WordItemsAreHiddenWithoutAWordProcessor)
{
    SystemState probe;
    outputtest::WordVersionScope word(probe, -1);
    TukeyWindow* window = openTukey();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->NewWinword->isVisible());
    EXPECT_FALSE(window->existingwinword->isVisible());
}

// The first column holds its longest text whole: labels of two 12-letter
// group names and the notes on the marks, in the grid's own font with the
// cell's margins, and it is never narrower than ten "W" of that font.
TEST_F(DarrowinTukeyTest, TheFirstColumnHoldsEveryLabelAndNoteWhole)
{
    TukeyWindow* window = openTukey({"Experimental", "Waiting list", "Control", "Placebo pill"});
    ASSERT_NE(window, nullptr);
    FlexGrid* g = window->pairsGrid;
    ASSERT_EQ(g->TextMatrix(1, 0), " Experimental vs Waiting list");
    const QFontMetrics metrics(g->font());
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (int row = 0; row < g->Rows(); ++row) {
        const QString text = g->TextMatrix(row, 0);
        SCOPED_TRACE(text.toStdString());
        EXPECT_GE(g->columnWidth(0), metrics.horizontalAdvance(text) + margins);
    }
    EXPECT_GE(g->columnWidth(0), 10 * metrics.horizontalAdvance(QLatin1Char('W')) - 1);
    EXPECT_LE(g->geometry().right(), window->centralWidget()->width());
}
