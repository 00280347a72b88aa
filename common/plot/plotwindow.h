#pragma once
// The two-way plot window: the cell means of one pair of factors, the
// levels of the abscissa factor along the x axis and one curve for each
// level of the curve factor, for one subject or for the group. The levels
// stand equally spaced on the chart (plot mode 1), at their functional
// scale values (mode 2) or at entered abscissa values (mode 3) on the
// graph. Flip exchanges the two factors, Next Set goes on to the next pair
// of the list and Next Subject steps through the subjects and the group.
//
// Two other forms of the window (TwoWayPlots::Variant) draw on the chart
// only: the means of between-subject factors (a single factor's group means
// as markers, or a pair's cell means as curves, with Flip and Next set),
// and a one-way design's group means with their confidence limits.
//
// The window works in the design's factor numbers throughout and asks the
// program's analysis for the means of every pair and step; it never
// changes the shared design.

#include "common/plot/chartcommands.h"
#include "common/plot/twowayplots.h"
#include "common/problem/analysis.h"
#include "common/stats/cellarray.h"
#include "common/shell/layout.h"
#include "common/shell/programwindow.h"

#include <QRectF>
#include <QStringList>

#include <vector>

class ChartControl;
class GraphControl;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class Shell;
struct Problem;

class PlotWindow : public ProgramWindow {
    Q_OBJECT
public:
    explicit PlotWindow(TwoWayPlots& plots);
    ~PlotWindow() override;

    // Controls, in the order of the designed positions.
    ChartControl* plotChart;
    GraphControl* plotGraph;
    QLabel* stepLabel;
    QPushButton* Nextpair;
    QPushButton* Flip;
    QPushButton* CancelButton;
    QPushButton* NextSubjectButton;
    QPushButton* RestartButton;

    QMenu* FileItem;
    QAction* PrintItem;
    QAction* NewWinword;
    QAction* ExistingWinword;
    QAction* printsetup;
    QAction* ExitItem;
    QMenu* EditItem;
    QAction* CopyItem;
    QAction* DecolorizeItem;
    QAction* Legenditem;
    QAction* Titleitem;
    QAction* Bottomtitleitem;
    QAction* Ytitleitem;
    QAction* sidewaysitem;
    QAction* Verticalitem;
    QAction* AdjustMarkerItem;
    QAction* AdjustLineItem;
    QMenu* adjustitem;
    QAction* Cellitem;
    QAction* enteritem;
    QAction* Margscaleitem;
    QMenu* Confitem;
    QAction* noneitem;
    QAction* Ninetyfiveitem;
    QAction* Ninetynineitem;
    QMenu* Ordinateitem;
    QAction* logitem;
    QAction* Griditem;
    QAction* Presetitem;
    QAction* Tickitem;
    QAction* Rightitem;
    QMenu* HelpItem;
    QAction* ContentsItem;
    QAction* SearchItem;
    QAction* Howtoitem;

    // Brimmeck's third-factor panels; hidden in the common variant. The
    // program drives it (DrawPanel).
    QPushButton* PanelsButton;

    // The window's state.
    bool PerSubjectPlot = false;   // one subject's means on show
    bool TransformedPlot = false;  // means of a transformation toward additivity
    QString ChartTitle;
    QStringList AbscissaLabels;    // entries from 1: "(label)" of each abscissa level
    bool AbscissaReordered = false;
    int CurrentSubject = 1;

    // The means on show: means().at({abscissa level, curve level}) and the
    // abscissa levels' marginal means (entries from 1), in the order drawn.
    const CellArray& means() const { return means_; }
    const std::vector<double>& levelMeans() const { return levelMeans_; }

    const ProportionalLayout& layout() const { return layout_; }

    // Window events and the buttons.
    void onLoad();
    void onResized();
    void onCancelClicked();
    void onFlipClicked();
    void onFlipMouseReleased(int button);
    void onPlotChartMouseReleased(int button);
    void onNextPairClicked();
    void onNextSubjectClicked();
    void onRestartClicked();
    // Confidence Intervals of the one-way plot.
    void onNoIntervalsTriggered();
    void onNinetyFivePercentTriggered();
    void onNinetyNinePercentTriggered();
    // File: the plot into Word.
    void onNewWordDocumentTriggered();
    void onExistingWordDocumentTriggered();
    // The abscissa modes.
    void onCellIndicesTriggered();
    void onEnteredValuesTriggered();
    void onScaleValuesTriggered();
    // File.
    void onPrintTriggered();
    // Edit.
    void onCopyTriggered();
    void onDecolorizeTriggered();
    void onLegendTriggered();
    void onTitleTriggered();
    void onBottomTitleTriggered();
    void onYAxisTitleTriggered();
    void onSidewaysLetteringTriggered();
    void onVerticalLetteringTriggered();
    void onAdjustMarkerSizeTriggered();
    void onAdjustLineWidthTriggered();
    // Y-Axis Options.
    void onLogarithmicScaleTriggered();
    void onShowGridTriggered();
    void onDesignateRangeTriggered();
    void onTickCountTriggered();
    void onRightAxisTriggered();
    // The plot's picture on the clipboard: the graph copies itself (modes 2
    // and 3), the chart is painted by CopyWindowPicture; throws BasicError
    // when the clipboard does not take it.
    void CopyPlotPicture();

    // The plot of the between factors' means: a single factor's group means,
    // or the cell means of the pair on show.
    void DrawGroupMeansChart();
    void DrawPairChart();
    // The group means on show (entries from 1); empty on a pair plot.
    const std::vector<double>& groupMeans() const { return groupMeans_; }
    QString PairTitle;

    // The drawings.
    void RedrawFlipped();
    void RedrawNextPair();
    void RedrawForSubject();
    void RedrawWithScaleValues();
    // One panel of the pair on show: `means` in the orientation drawn
    // (means.at({abscissa level, curve level})) under `title`, on the chart.
    void DrawPanel(const CellArray& means, const QString& title);
    void EnableMenusForPlotMode();
    void CheckAbscissaOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectEvents();

    // The plot of the between factors' means.
    bool twoWay() const { return plots_.Variant == PlotWindowVariant::TwoWay; }
    bool betweenMeans() const;
    void captionVariant();
    bool loadVariantLayout(const QStringList& charts);
    bool groupMeansChart() const { return !groupMeans_.empty(); }
    void loadMeansPlot();
    void drawMeansPairContent();
    void flipMeansPlot();
    void nextMeansPair();
    int seriesOnShow() const;

    // The plot of a one-way design's group means, with confidence limits or
    // from a comparison table.
    bool oneWayMeans() const
    {
        return plots_.Variant == PlotWindowVariant::OneWayMeans || comparisonMeans();
    }
    void loadOneWayPlot();
    // The plot of the group means from a comparison table: over the groups,
    // or at their abscissa values after trend tests.
    bool comparisonMeans() const { return plots_.Variant == PlotWindowVariant::ComparisonMeans; }
    bool trendPlot() const { return comparisonMeans() && !plots_.OneWayMeans.abscissas.empty(); }
    void loadComparisonPlot();
    void drawComparisonCategories();
    void drawComparisonTrend();
    void comparisonDecolorize(bool black);
    enum class Intervals { None, Percent95, Percent99 };
    void showIntervals(Intervals intervals);
    void drawOneWay(Intervals intervals);
    PlottedRange rangeOnShow() const;
    Intervals intervals_ = Intervals::None;

    // Load steps.
    void loadCaptions();
    void startSubjects();
    void firstDrawing();
    void recordChartDesign();
    void scaleChartTexts();

    // The means of the pair on show for the step on show.
    void computeMeans();
    void showStepLabel();
    bool subjectStepping() const;
    bool groupAnalysis() const;
    int levels(int factor) const;
    QString abscissaName() const;
    QString legendEntry(int curve) const;
    QString levelLabel(int factor, int level) const;
    QString titleOfPair(const QString& prefix) const;
    void buildHeading();

    // The chart (mode 1).
    enum class ChartDrawing { Load, Subject, Flipped, NextPair };
    void drawChart(ChartDrawing kind);
    void chartRowsAndColumns();
    void chartAppearance();
    // The value axis's scale on the right (or the left) of the chart.
    void placeValueAxis(bool toRight);
    void showYAxisItems();
    void applyYRange(bool toGraph, bool wholeTicks);

    // The graph (modes 2 and 3).
    enum class XPositions { Indices, LevelMeans, Entered };
    struct GraphDrawing {
        XPositions x = XPositions::Indices;
        bool pointLabels = false;
        QString bottomTitle;
        QString title;
        int drawMode = 3;
    };
    void drawGraph(const GraphDrawing& drawing);
    XPositions positionsOfMode() const;
    void showReorderMessage();

    // The abscissa order.
    void buildAbscissaLabels();
    bool orderBroken() const;
    void checkOrder(bool reorderDrawnMeans);

    QWidget* chartSurface() const;
    // The commands' steps.
    void connectCommands();
    void editChartAxisTitle(int axis, QAction* item, double defaultSize);
    void editGraphTitle(int property, QAction* item);
    void openMarkerDialog(const QString& mode);
    void colourYGridFromCheck();
    void hideForPrinting();
    void showAfterPrinting();
    bool brimmeck() const { return context_.variant == PlotContext::Variant::Brimmeck; }
    void brimmeckCaptions();
    void brimmeckLastPair();
    void brimmeckHideForPrinting();
    void brimmeckShowAfterPrinting();

    // Shared steps of the commands.
    void twoLevelQuestions();
    void setAbscissaChecks(PlotMode mode);
    void restartSubjects();
    void disableAfterLastPair();
    void takeListedPair();
    void writePlotToWord(bool existingDocument);

    TwoWayPlots& plots_;
    AnalysisWindows& windows_;
    Shell& shell_;
    Problem& problem_;
    Analysis& analysis_;
    PlotContext context_;
    ProportionalLayout layout_;
    AnalysisStep step_;
    CellArray means_;
    std::vector<double> levelMeans_;
    std::vector<double> groupMeans_;
    // Whether CheckAbscissaOrder may re-order the means drawn; the chart
    // always draws the levels in their own order.
    bool reorderDrawnMeans_ = true;
    QString savedFontName_;
    // The buttons and menus Print hid, to be shown again (Brimmeck).
    std::vector<QWidget*> hiddenForPrint_;
    std::vector<QAction*> menusHiddenForPrint_;
    QString graphHeading_;

    // The chart's sizes as the load drew them, for the resize.
    double designTickLength_ = 0;
    double designXTickLength_ = 0;
    double designMarkerSize_ = 0;
    double designLineWidth_ = 0;
    QRectF designPlotRect_;
    bool chartDesignRecorded_ = false;
};

// Opens the plot window on the pair list, loading it anew.
PlotWindow* ShowTwoWayPlot(TwoWayPlots& plots);
