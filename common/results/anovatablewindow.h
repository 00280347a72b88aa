#pragma once
// The ANOVA table window every program shows its table in: the heading, the
// "Factors" legend and the table grid below it with its columns sized for
// their texts, the designed positions kept through every resize, the What's
// This topics of the window's controls, and the table printed and sent to
// Word. A program's table window derives from it and adds the controls,
// menus and commands of its own.

#include "common/shell/layout.h"
#include "common/shell/programwindow.h"
#include "common/shell/shell.h"
#include "common/shell/windowregistry.h"

#include <QHash>

#include <array>
#include <span>

class FlexGrid;
class QAction;
class QLabel;
struct AnovaListing;
struct AnovaTableView;

// How a program's table window is sized and how its grid's columns share
// the width.
struct AnovaTableLook {
    double loadWidth = 0;  // the window's designed outer size in twips
    double loadHeight = 0;
    // Blank lines' worth of room the legend keeps below its text.
    double legendSpareLines = 1;
    // The part of the room above the buttons a grid too tall for it takes.
    double scrollingShare = 1;
    // The widths of the columns after the sources, in half widths of "W".
    std::array<double, 5> halfLetters{};
    // Whether each of those widths is first rounded to whole twips.
    enum class Shares { Exact, WholeTwips } shares = Shares::Exact;
    // Twips kept free beside the sources' column when the columns shrink to
    // fit a narrow grid.
    double shrinkMargin = 0;
};

class AnovaTableWindow : public ProgramWindow {
    Q_OBJECT
public:
    // The controls every table window has.
    QLabel* headingLabel;  // the heading
    QLabel* legendLabel;  // the "Factors" legend
    FlexGrid* tableGrid;
    QAction* NewWinword = nullptr;
    QAction* ExistingWinword = nullptr;
    QAction* printsetup = nullptr;

    // Kept while the window is loaded, as the grid was last placed.
    int LegendLineHeight = 0;  // pixels of one legend line
    int LegendHeight = 0;
    int SourceColumnWidth = 0;  // twips of the widest source

    const ProportionalLayout& layout() const { return layout_; }

    void onResized();
    void onNewWordDocumentTriggered();
    void onExistingWordDocumentTriggered();

protected:
    AnovaTableWindow(Shell& shell, const AnovaTableLook& look);

    // The window's designed places loaded for the screen, the legend in
    // "Courier New".
    void loadLayout(std::span<const ControlPlace> places, const QStringList& noFont = {});
    // The legend below the heading (as wide as its longest line where the
    // window has the room), the grid below the legend and above
    // buttonRow() (scrolling when its rows do not fit), and the columns
    // sized for their texts: the sources' column for the widest source, the
    // others in the look's shares of "W", shrunk together when the grid is
    // narrower. A program whose table window is laid out by rules of its
    // own gives them here.
    virtual void placeLegendAndGrid();
    // The legend's width: its designed width, or its longest line's where
    // that is wider and the window has the room.
    int legendWidth() const;
    // Writes the table's texts (row 0 the headings, six columns a row) into
    // the grid's rows from column `firstColumn` on, and aligns the numbers
    // right and the p values centred.
    void showTableTexts(const QList<QStringList>& texts, int firstColumn = 0);
    // The table on the printer from `listing`.
    void printTable(const AnovaListing& listing);
    // The table as the grid shows it, under `heading` and `legend`, for Word.
    AnovaTableView gridTableView(const QString& heading, const QString& legend, int numScores) const;
    // Restart: the save question of a new problem; unless it is cancelled,
    // the window is unloaded and true given back (the caller then shows the
    // start window).
    bool leaveForNewProblem();

    // The control the grid ends above.
    virtual const QWidget* buttonRow() const = 0;
    // The table as Word receives it.
    virtual AnovaTableView tableView() const = 0;
    // The program's own controls placed again after a resize.
    virtual void placeOwnControls() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

    Shell& shell_;
    AnovaTableLook look_;
    ProportionalLayout layout_;
};

// Shows `Window` newly loaded with `args` (one loaded before is unloaded).
template <class Window, class... Args>
Window* ShowNewTableWindow(Shell& shell, Args&... args)
{
    if (Window* loaded = shell.windows.find<Window>())
        shell.windows.unload(loaded);
    auto* form = new Window(args...);
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}
