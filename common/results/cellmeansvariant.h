#pragma once
// How a program's cell means window differs from the common one: its
// title, where its means come from, how it heads levels and names factors,
// its designed places, the panels of a third factor and where Return goes.
// The common window takes every default.

#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "common/results/cellmeanstext.h"
#include "common/shell/layout.h"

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

    // The end of the list of pairs: the message's title and text.
    virtual QString endOfSetTitle() const { return QStringLiteral("Cell Means"); }
    virtual QString endOfSetText() const { return QStringLiteral("The requested set of cell means has been shown."); }

    // Return leaves the window for the window the data were entered in.
    virtual void returnToGrid(ResultsNavigator& navigator);
};

// The common window's variant.
CellMeansVariant& CommonCellMeans();
