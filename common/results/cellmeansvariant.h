#pragma once
// How a program's cell means window differs from the common one: its
// title, where its means come from, how it heads levels and names factors,
// its designed places, the panels of a third factor, its close box, Next
// Set and Word output, and where Return goes. The common window takes every
// default.

#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "common/results/cellmeanstext.h"
#include "common/shell/formevents.h"
#include "common/shell/layout.h"
#include "common/wordout/wordoutput.h"

#include <QString>

#include <optional>
#include <span>

class QWidget;
class ResultsNavigator;

class CellMeansVariant {
public:
    virtual ~CellMeansVariant() = default;

    // The window's title.
    virtual QString caption(const Analysis& analysis) const { return analysis.meansCaption(); }
    // The means of the pair on show for a step: .at({column level, row level}).
    virtual CellArray pairMeans(const Analysis& analysis, int columns, int rows, const AnalysisStep& step) const
    {
        return analysis.pairMeans(columns, rows, step);
    }
    // The marginal means of the pair, where they are not the plain averages
    // of its cell means.
    virtual std::optional<CellMarginals> marginals(int, int) const { return std::nullopt; }
    // Whether the window keeps the pair as given: otherwise the factor with
    // more levels runs down the rows.
    virtual bool keepsPairOrder() const { return false; }
    // The heading of a level when level labels are not in use.
    virtual QString levelNumber(int level) const { return QString::number(level); }
    // The name the label of `factor` shows; a program may let the name of
    // `decidingFactor` choose between full and short names.
    virtual QString labelName(const Design& d, int factor, int decidingFactor) const;
    // The designed places of the controls, in twips, and the height at load.
    virtual std::span<const ControlPlace> places() const;
    virtual double loadHeight() const { return 6800; }
    // How the grid is sized to its table. Columns: each data column takes a
    // share of the grid's width, the grid keeps its designed place. Fitted:
    // at load the grid shrinks to the room its columns ask for (or, smaller
    // than that, narrows its columns) and its height to its rows; the
    // columns keep the shares of the grid's width they then have, on Next
    // Set and on resizing, and resizing fits the grid again.
    enum class GridFit { Columns, Fitted };
    virtual GridFit gridFit() const { return GridFit::Columns; }
    // The share of the grid's width each data column takes at load.
    virtual double loadColumnShare() const { return 0.14; }

    // Whether the window offers panels of a third factor.
    virtual bool offersPanels() const { return false; }
    // The third factor for the panels of the pair on show, as the user
    // chooses it; nullopt when none was chosen.
    virtual std::optional<int> choosePanelFactor(int, int) { return std::nullopt; }
    // The pair's means at one level of the panel factor:
    // .at({column level, row level}).
    virtual CellArray panelMeans(int, int, int, int) const { return {}; }
    // The help topic a right click on the panels button shows (0: none).
    virtual int panelsHelpTopic() const { return 0; }

    // Whether the window offers the simple-effects table of the pair on
    // show, and shows it, leaving `window` for the table.
    enum class SimpleTable { Shown, Kept, NotAppropriate };
    virtual bool offersSimpleTable() const { return false; }
    virtual SimpleTable showSimpleTable(int, int, QWidget*) { return SimpleTable::Kept; }

    // The end of the list of pairs: the message's title and text, and
    // whether Return to Grid then takes the focus from the disabled Next Set.
    virtual QString endOfSetTitle() const { return QStringLiteral("Cell Means"); }
    virtual QString endOfSetText() const { return QStringLiteral("The requested set of cell means has been shown."); }
    virtual bool focusesReturnAfterTheSet() const { return false; }
    // Whether Next Set is hidden, not only disabled, because the design has
    // no pair but the one on show.
    virtual bool hidesNextSetForTheOnlyPair(const Design&) const { return false; }

    // The close box: back to the grid, or the exit routine.
    virtual CloseBox closeBox() const { return CloseBox::RunsCancel; }
    // Whether the printout gives its heading (the problem label or the
    // panel's heading) a second time after it changes to the fixed-pitch
    // font, or once, in that font.
    virtual bool repeatsPrintedHeading() const { return true; }
    // Whether the Word heading carries the problem label, and how the Word
    // commands differ in their small points.
    virtual bool wordHeadingWithLabel() const { return true; }
    virtual WordWindow wordWindow() const { return WordWindow::CellMeans; }

    // Return leaves the window for the window the data were entered in.
    virtual void returnToGrid(ResultsNavigator& navigator);
};

// The common window's variant.
CellMeansVariant& CommonCellMeans();
