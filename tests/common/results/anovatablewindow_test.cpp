// The shared table window on a sample window made on it as the programs'
// table windows are: the legend under the heading, the grid under the
// legend and above the buttons, its columns in the look's shares of "W",
// and a window shown anew in place of the one loaded.

#include "common/results/anovatablewindow.h"

#include "common/shell/shell.h"
#include "common/wordout/anovatoword.h"
#include "platform/flexgrid.h"
#include "platform/scriptedprompter.h"
#include "tests/common/results/resultswindowparts.h"
#include "tests/support/sandbox.h"
#include "tests/support/testshellprogram.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

// Builds a small table window on AnovaTableWindow, fills it with made-up rows and checks where its
// legend, grid and columns end up. SampleTableWindow takes its first positions from kPlaces, sets
// its texts and then has the base class lay out legend and grid; the tests measure the result, or
// narrow the grid and ask for the placement again. The fixture holds the shell the windows are
// loaded in and unloads them before the shell goes. Expected widths and line heights come from the
// font in use, not from fixed numbers.
constexpr ControlPlace kPlaces[] = {
    // name           left   top  width  height
    {"headingLabel",         480,   75,  6495,   315},
    {"legendLabel",           0,  120,  7092,   768},
    {"tableGrid",          240, 1080,  8370,  4050},
    {"ButtonRow",       81, 5231,  1695,   830},
};

// Tesselin's shares: 5, 17, 15, 14 and 9 half widths of "W".
constexpr AnovaTableLook kExactLook{8990, 7300, 1.5, 1.0, {5, 17, 15, 14, 9}, AnovaTableLook::Shares::Exact, 50};
// Brimmeck's: whole twips, 99 hundredths of the room for a tall grid.
constexpr AnovaTableLook kRoundedLook{8900, 7208, 1.0, 0.99, {6, 18, 17, 13, 12}, AnovaTableLook::Shares::WholeTwips,
                                      250};

// Gives sources + 2 rows, the heading first and the total last, so 3 sources make 5 rows. Every
// row has six cells, blank ones included, because the window's filling loop reads six from each.
QList<QStringList> tableRows(int sources)
{
    QList<QStringList> rows{{"Source", "df", "SS", "MS", "F", "p"}};
    for (int i = 1; i <= sources; ++i)
        rows << QStringList{QStringLiteral("S%1").arg(i), "1", "12.50", "12.50", "3.12", ".091"};
    rows << QStringList{"Total", "9", "60.00", "", "", ""};
    return rows;
}

class SampleTableWindow : public AnovaTableWindow {
    Q_OBJECT
public:
    // ButtonRow must exist before loadLayout, which has an entry of that name, and before the
    // placement, which needs the buttons as the grid's lower limit.
    SampleTableWindow(Shell& shell, const AnovaTableLook& look = kExactLook, int sources = 3)
        : AnovaTableWindow(shell, look)
    {
        ButtonRow = Named(new QPushButton(QStringLiteral("&New Problem"), centralWidget()), "ButtonRow");
        watchWindow(CloseBox::EndsProgram);
        markLoaded();
        loadLayout(kPlaces);
        headingLabel->setText(QStringLiteral("Sample heading"));
        headingLabel->show();
        legendLabel->setText(QStringLiteral("  Factors\n  A   2\n  B   3"));
        legendLabel->show();
        const QList<QStringList> rows = tableRows(sources);
        tableGrid->setRows(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row)
            for (int c = 0; c < 6; ++c)
                tableGrid->setTextMatrix(row, c, rows[row][c]);
        // Comes after the texts are set: the legend's height follows its number of lines, and the
        // first column's width follows its widest text.
        placeLegendAndGrid();
    }

    QPushButton* ButtonRow;

    // Opens the base class's placement to the tests, so that they can run it again after changing
    // the grid's size.
    void place() { placeLegendAndGrid(); }

protected:
    const QWidget* buttonRow() const override { return ButtonRow; }
    AnovaTableView tableView() const override { return {}; }
};

class AnovaTableWindowTest : public ::testing::Test {
protected:
    // The helper window is loaded before a test opens its first table window.
    AnovaTableWindowTest() { shell.loadHelperWindow(); }
    ~AnovaTableWindowTest() override
    {
        for (QWidget* window : shell.windows.windows())
            shell.windows.unload(window);
        resultswindows::Settle();
    }

    SampleTableWindow* open(const AnovaTableLook& look = kExactLook, int sources = 3)
    {
        // Nothing here deletes the window; the fixture's destructor unloads the ones the shell
        // still lists.
        auto* window = new SampleTableWindow(shell, look, sources);
        window->show();
        resultswindows::Settle();
        return window;
    }

    SettingsSandbox sandbox;
    ScriptedPrompter prompts;
    // Declared before program, which keeps its address, as program is declared before the shell
    // that uses it; members are destroyed in the reverse order.
    bool ended = false;
    TestShellProgram program{&ended};
    Shell shell{resultswindows::Profile(), program};
};

}  // namespace

TEST_F(AnovaTableWindowTest, LegendLiesUnderTheHeadingAndTheGridUnderTheLegend)
{
    SampleTableWindow* window = open();
    // The layout alone would leave the legend at 120, inside a heading that runs from 75 to 390,
    // so this holds only once the placement has moved it.
    EXPECT_EQ(window->legendLabel->y(), window->headingLabel->y() + window->headingLabel->height());
    // Three legend lines and one and a half to spare.
    const int line = QFontMetrics(window->legendLabel->font()).height();
    EXPECT_EQ(window->legendLabel->height(), int(std::lround(4.5 * line)));
    EXPECT_EQ(window->tableGrid->y(), window->legendLabel->y() + window->legendLabel->height());
    EXPECT_LE(window->tableGrid->y() + window->tableGrid->height(), window->ButtonRow->y());
}

TEST_F(AnovaTableWindowTest, ColumnsTakeTheLooksSharesOfW)
{
    struct ShareCase {
        const AnovaTableLook* look;
        const char* name;
    };
    for (const ShareCase& c : {ShareCase{&kExactLook, "exact"}, ShareCase{&kRoundedLook, "whole twips"}}) {
        SCOPED_TRACE(c.name);
        SampleTableWindow* window = open(*c.look);
        const FlexGrid* grid = window->tableGrid;
        const double twips = grid->twipsPerPixelX();
        // Font metrics are in pixels and ColWidth is in twips, hence the factor.
        const double w = QFontMetrics(grid->font()).horizontalAdvance(QLatin1Char('W')) * twips;
        // The sources' column: its widest text (the heading) and one "W".
        const double source = QFontMetrics(grid->font()).horizontalAdvance(QStringLiteral("Source")) * twips;
        EXPECT_NEAR(grid->ColWidth(0), source + w, 1.0);
        // The look lists no share for column 0, so column 1 reads entry 0. In the exact look that
        // is 5 half widths: a "W" of 150 twips gives 5 x 150 / 2 = 375.
        for (int col = 1; col <= 5; ++col)
            EXPECT_NEAR(grid->ColWidth(col), c.look->halfLetters[size_t(col - 1)] * w / 2, 1.0) << col;
        shell.windows.unload(window);
        resultswindows::Settle();
    }
}

TEST_F(AnovaTableWindowTest, NarrowGridShrinksTheColumnsAfterTheSourcesToFit)
{
    SampleTableWindow* window = open(kRoundedLook);
    FlexGrid* grid = window->tableGrid;
    const int sourceWidth = grid->ColWidth(0);
    // Halves the width only, leaving position and height. A grid 279 pixels wide at 15 twips to
    // the pixel has 4185 twips, so its columns should then total about 3935.
    grid->setGeometry(grid->x(), grid->y(), grid->width() / 2, grid->height());
    window->place();
    EXPECT_EQ(grid->ColWidth(0), sourceWidth);
    int total = 0;
    for (int col = 0; col <= 5; ++col)
        total += grid->ColWidth(col);
    // The shrunk columns leave the look's 250 twips free, give or take a
    // twip for each column's rounding.
    EXPECT_NEAR(total, grid->width() * grid->twipsPerPixelX() - 250, 6.0);
}

TEST_F(AnovaTableWindowTest, TallGridTakesItsShareOfTheRoomAboveTheButtons)
{
    SampleTableWindow* window = open(kRoundedLook, 60);
    const int room = window->ButtonRow->y() - window->tableGrid->y();
    // The cast drops the fraction: a room of 350 pixels gives 346.5 and so a height of 346. The 62
    // rows of this table are there to make the grid want more than its share.
    EXPECT_EQ(window->tableGrid->height(), int(0.99 * room));
}

TEST_F(AnovaTableWindowTest, ShowingTheWindowAgainReplacesTheLoadedOne)
{
    SampleTableWindow* first = ShowNewTableWindow<SampleTableWindow>(shell, shell);
    SampleTableWindow* second = ShowNewTableWindow<SampleTableWindow>(shell, shell);
    EXPECT_NE(first, second);
    // From here on first serves only as an address to look up, since the window behind it has been
    // replaced and may be gone.
    EXPECT_FALSE(shell.windows.isLoaded(first));
    EXPECT_TRUE(shell.windows.isLoaded(second));
    EXPECT_TRUE(second->isVisible());
    // The name is the shared base window's, although the object is a SampleTableWindow.
    EXPECT_EQ(second->objectName(), QStringLiteral("AnovaTableWindow"));
}

#include "anovatablewindow_test.moc"
