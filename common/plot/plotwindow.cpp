// The plot window: its controls and menus, its load, its Return and its
// resizing.

#include "common/plot/plotwindow.h"

#include "common/output/windowpicture.h"
#include "common/problem/problem.h"
#include "common/results/analysiswindows.h"
#include "common/shell/hiddenhelperwindow.h"
#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/basicerror.h"
#include "platform/busypointer.h"
#include "platform/chartcontrol.h"
#include "platform/graphcontrol.h"
#include "platform/helpwindow.h"

#include <QAction>
#include <QEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Designed positions in twips.
constexpr ControlPlace kGrapherPlaces[] = {
    // name                  left   top  width  height
    {"plotChart",                480,  550,  6612,  4671},
    {"plotGraph",                480,  550,  6615,  4671},
    {"NextSubjectButton",    1920, 5880,  3735,   330},
    {"CancelButton",         5040, 5312,  2055,   330},
    {"Flip",                 2760, 5312,  2055,   330},
    {"Nextpair",              480, 5312,  2055,   330},
    {"stepLabel",               2280,   46,  3135,   495},
    {"PanelsButton",         2160, 5880,  3255,   330},
};

// The design's full size, in the same unit as the places above: the lowest buttons end at 5880 +
// 330 = 6210 of 6780.
constexpr double kGrapherDesignWidth = 7560;
constexpr double kDesignHeight = 6780;

// The What's This topic of Flip; Revert's is the program's own.
constexpr int kFlipTopic = 350;
// The What's This topic of the chart.
constexpr int kChartTopic = 360;

}  // namespace

PlotWindow::PlotWindow(TwoWayPlots& plots)
    : ProgramWindow(plots.windows.shell),
      plots_(plots),
      windows_(plots.windows),
      shell_(plots.windows.shell),
      problem_(plots.windows.problem),
      analysis_(plots.windows.analysis),
      context_(plots.windows.analysis.plotContext()),
      layout_(plots.windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("PlotWindow"));
    setWindowTitle(QStringLiteral("Two-way Plot"));
    // Set before the controls are made, so that they inherit the bold font as children of the
    // window; createMenus ends by giving the menus a plain one.
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    createMenus();
    captionVariant();
    // The widgets listed last are those whose mouse events eventFilter looks at. chartSurface()
    // needs plotChart, so this has to come after createControls.
    finishLoading(&PlotWindow::connectEvents, &PlotWindow::onLoad, CloseBox::RunsCancel,
                  [this] { onCancelClicked(); }, {Flip, chartSurface(), PanelsButton});
}

PlotWindow::~PlotWindow()
{
    // Puts the program's font name back when the window goes without its Return button, as when
    // ShowTwoWayPlot replaces it. The name is empty as long as onLoad has not saved one, and then
    // nothing is overwritten.
    if (!savedFontName_.isEmpty())
        shell_.layout.UIFontName = savedFontName_;
}

void PlotWindow::createControls()
{
    QWidget* area = centralWidget();
    plotChart = Named(new ChartControl(area), "plotChart");
    plotGraph = Named(new GraphControl(area), "plotGraph");
    stepLabel = Named(new QLabel(area), "stepLabel");
    stepLabel->setAlignment(Qt::AlignCenter);
    Nextpair = Named(new QPushButton(QStringLiteral("Next &Set"), area), "Nextpair");
    Flip = Named(new QPushButton(QStringLiteral("F&lip"), area), "Flip");
    CancelButton = Named(new QPushButton(QStringLiteral("&Return to Grid"), area), "CancelButton");
    NextSubjectButton = Named(new QPushButton(QStringLiteral("&Next Subject"), area), "NextSubjectButton");
    NextSubjectButton->hide();
    NextSubjectButton->setEnabled(false);
    RestartButton = Named(new QPushButton(QStringLiteral("&New Problem"), area), "RestartButton");
    RestartButton->hide();
    // Outside a QDialog a push button is not auto-default by itself; with this set, Enter presses
    // the button that has the focus.
    for (QPushButton* b : {Nextpair, Flip, CancelButton, NextSubjectButton, RestartButton})
        b->setAutoDefault(true);
    // The designed place of this button, 2160 to 5415, lies within that of NextSubjectButton, 1920
    // to 5655, on the same row. Both start hidden, and showing the two together would put one over
    // the other.
    PanelsButton = Named(new QPushButton(QStringLiteral("Show &Panels for third factor"), area), "PanelsButton");
    PanelsButton->hide();
    PanelsButton->setAutoDefault(true);
    setHelpTopic(PanelsButton, plots_.PanelsHelpTopic);
}

void PlotWindow::createMenus()
{
    FileItem = createMenu(QStringLiteral("&File"),
                          {{&PrintItem, "&Print Graph", "Ctrl+P"},
                           {&NewWinword, "Print &New", "Ctrl+N", MenuCommand::NewWord},
                           {&ExistingWinword, "Print &Existing", "Ctrl+E", MenuCommand::ExistingWord},
                           MenuItem::separator(),
                           {&printsetup, "P&rinter Setup...", "Ctrl+R", MenuCommand::PrinterSetup},
                           MenuItem::separator(),
                           {&ExitItem, "E&xit                             Alt+F4", "", MenuCommand::Exit}});
    EditItem = createMenu(QStringLiteral("&Edit"),
                          {{&CopyItem, "Copy Graph to &Clipboard", "Ctrl+C"},
                           MenuItem::separator(),
                           {&DecolorizeItem, "Decolorize"},
                           MenuItem::separator(),
                           {&Legenditem, "Hide &Legend"},
                           {&Titleitem, "Edit Graph &Title"},
                           {&Bottomtitleitem, "Edit &Bottom Title"},
                           {&Ytitleitem, "Edit &Y-Axis Title"},
                           {&sidewaysitem, "   (&Sideways Lettering)"},
                           {&Verticalitem, "   (&Vertical Lettering)"},
                           MenuItem::separator(),
                           {&AdjustMarkerItem, "Adjust &Marker Size"},
                           {&AdjustLineItem, "Adjust Line &Width"}});
    // The two lettering items show a state, with sideways as the starting one. Both stay disabled
    // here.
    sidewaysitem->setCheckable(true);
    sidewaysitem->setChecked(true);
    sidewaysitem->setEnabled(false);
    Verticalitem->setCheckable(true);
    Verticalitem->setEnabled(false);
    adjustitem = createMenu(QStringLiteral("&X-Axis Options"),
                            {{&Cellitem, "Use Cell &Indices (equal spacing)", "Ctrl+I"},
                             {&enteritem, "Use &Manually Entered Values", "Ctrl+M"},
                             {&Margscaleitem, "Use &Functional Scale Values", "Ctrl+F"}});
    // The three items are not in an action group, so Qt does not clear one when another is
    // checked. Code that changes the x axis has to set the checks itself, as firstDrawing does.
    for (QAction* a : {Cellitem, enteritem, Margscaleitem})
        a->setCheckable(true);
    Cellitem->setChecked(true);
    Margscaleitem->setEnabled(false);
    Confitem = createMenu(QStringLiteral("Confidence &Intervals"), {{&noneitem, "&None"},
                                                                  {&Ninetyfiveitem, "9&5%"},
                                                                  {&Ninetynineitem, "9&9%"}});
    for (QAction* a : {noneitem, Ninetyfiveitem, Ninetynineitem})
        a->setCheckable(true);
    noneitem->setChecked(true);
    // A menu is taken off the menu bar through its action; the menu and its items still exist, so
    // they can be checked and connected while it is out of sight.
    Confitem->menuAction()->setVisible(false);
    Ordinateitem = createMenu(QStringLiteral("&Y-Axis Options"),
                              {{&logitem, "&Logarithmic Scale", "Ctrl+L"},
                               {&Griditem, "Show &Grid"},
                               {&Presetitem, "&Designate Min and Max", "Ctrl+D"},
                               {&Tickitem, "Assign Number of &Ticks", "Ctrl+T"},
                               {&Rightitem, "Axis Position on &Right"}});
    Griditem->setCheckable(true);
    Presetitem->setVisible(false);
    Tickitem->setVisible(false);
    Tickitem->setEnabled(false);
    createHelpMenu({&HelpItem, &ContentsItem, &SearchItem, &Howtoitem});
    setPlainMenuFont();
}

void PlotWindow::connectEvents()
{
    connect(Nextpair, &QPushButton::clicked, this, &PlotWindow::onNextPairClicked);
    connect(Flip, &QPushButton::clicked, this, &PlotWindow::onFlipClicked);
    connect(CancelButton, &QPushButton::clicked, this, &PlotWindow::onCancelClicked);
    connect(NextSubjectButton, &QPushButton::clicked, this, &PlotWindow::onNextSubjectClicked);
    connect(NewWinword, &QAction::triggered, this, &PlotWindow::onNewWordDocumentTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &PlotWindow::onExistingWordDocumentTriggered);
    connect(Cellitem, &QAction::triggered, this, &PlotWindow::onCellIndicesTriggered);
    connect(enteritem, &QAction::triggered, this, &PlotWindow::onEnteredValuesTriggered);
    connect(Margscaleitem, &QAction::triggered, this, &PlotWindow::onScaleValuesTriggered);
    connect(CopyItem, &QAction::triggered, this, &PlotWindow::onCopyTriggered);
    connect(RestartButton, &QPushButton::clicked, this, &PlotWindow::onRestartClicked);
    connect(noneitem, &QAction::triggered, this, &PlotWindow::onNoIntervalsTriggered);
    connect(Ninetyfiveitem, &QAction::triggered, this, &PlotWindow::onNinetyFivePercentTriggered);
    connect(Ninetynineitem, &QAction::triggered, this, &PlotWindow::onNinetyNinePercentTriggered);
    connectCommands();
}

bool PlotWindow::subjectStepping() const
{
    return analysis_.stepsThroughSubjects();
}

bool PlotWindow::groupAnalysis() const
{
    // A run with both individual and group analyses counts as a group analysis too.
    const AnalysisChoice choice = analysis_.analysisChoice();
    return choice == AnalysisChoice::IndividualAndGroup || choice == AnalysisChoice::Group;
}

void PlotWindow::onLoad()
{
    busyPointer().showBusy();
    // The old name has to be saved before it is replaced, since onCancelClicked and the destructor
    // give it back to the shell.
    savedFontName_ = shell_.layout.UIFontName;
    shell_.layout.UIFontName = QStringLiteral("Arial");
    DisableFormWindow(this);
    const QStringList charts{QStringLiteral("plotChart"), QStringLiteral("plotGraph")};
    // The variant has the first say; the standard places are loaded just when it reports that it
    // has loaded none.
    if (!loadVariantLayout(charts))
        layout_.load(shell_.windowDesign(kGrapherDesignWidth, kDesignHeight, false, charts), kGrapherPlaces);
    scaleChartTexts();
    // Sizes chosen in an earlier plot are dropped at each load. This comes before the drawing,
    // because recordChartDesign takes these two values as the base for resizing.
    plots_.MarkerSize = 100;
    plots_.LineWidth = 30;
    windows_.CurrentPairIndex = 1;
    // "All pairs" is stored as a count of 0, so the button is turned off for a single chosen pair
    // alone.
    if (shell_.results.NumSelectedItems == 1)
        Nextpair->setEnabled(false);
    // The plots of means branch off here and skip the rest of this method, including the lines at
    // its end that restore the pointer and enable the window; that is left to their own load
    // methods.
    if (betweenMeans()) {
        loadMeansPlot();
        return;
    }
    if (oneWayMeans()) {
        loadOneWayPlot();
        return;
    }
    // Reset before loadCaptions, which turns it on for transformed means. Such a plot does not
    // step through subjects, so startSubjects is passed over.
    TransformedPlot = false;
    loadCaptions();
    if (!TransformedPlot)
        startSubjects();
    // The order matters from here on: the heading becomes the chart's title, and both title and
    // means have to be ready when firstDrawing uses them.
    buildHeading();
    ChartTitle = graphHeading_;
    showStepLabel();
    computeMeans();
    firstDrawing();
    showYAxisItems();
    EnableMenusForPlotMode();
    setWordCaptions(QStringLiteral("Graph"));
    busyPointer().showDefault();
    EnableFormWindow(this);
}

// The captions of a plot of transformed means and of the Return button.
void PlotWindow::loadCaptions()
{
    if (context_.transformed) {
        setWindowTitle(context_.transformedCaption);
        // The x-axis menu is taken away below, so the user has no way there to leave the cell
        // indices.
        plots_.PlotMode = PlotMode::CellIndices;
        TransformedPlot = true;
        adjustitem->menuAction()->setVisible(false);
        NextSubjectButton->hide();
        // onLoad has already disabled the button for a single pair; here it disappears altogether.
        if (shell_.results.NumSelectedItems == 1)
            Nextpair->hide();
    }
    CancelButton->setText(plots_.OpenedFromGrid ? QStringLiteral("&Return") : QStringLiteral("&Return to Table"));
    // Runs after the general captions, so that whatever it sets is what stays.
    if (brimmeck())
        brimmeckCaptions();
}

// With individual analyses of a design with a Subjects factor the plot
// starts on the first subject.
void PlotWindow::startSubjects()
{
    // The step for the whole design is the starting point, and it stays in force when the analysis
    // does not go subject by subject.
    step_ = AnalysisStep::whole();
    PerSubjectPlot = false;
    if (!subjectStepping())
        return;
    NextSubjectButton->show();
    NextSubjectButton->setEnabled(true);
    // While subjects are being stepped through, the way on is the next subject rather than the
    // next set of pairs.
    Nextpair->setEnabled(false);
    CurrentSubject = 1;
    PerSubjectPlot = true;
    // step_ and CurrentSubject name the same subject and have to be changed together.
    step_ = AnalysisStep::ofSubject(CurrentSubject);
}

void PlotWindow::firstDrawing()
{
    plots_.PlotMode = PlotMode::CellIndices;
    // The functional scale is the first view just when the means are untransformed, the model is
    // multiplicative and marginal scale values are available. Otherwise the chart with equally
    // spaced cell indices is drawn.
    if (!TransformedPlot && context_.multiplicativeModel && context_.marginalScaleValues()) {
        plots_.PlotMode = PlotMode::ScaleValues;
        plotChart->hide();
        Margscaleitem->setChecked(true);
        Margscaleitem->setEnabled(false);
        Cellitem->setChecked(false);
        plotGraph->show();
        // The range is settled before the graph is drawn; the second argument tells whether the
        // user has designated the ends of the y axis.
        applyYRange(true, plots_.YAxisRangeMethod == YAxisRange::Designated);
        drawGraph({XPositions::LevelMeans, false, abscissaName() + QStringLiteral(" (Marg. Means)"), ChartTitle, 3});
        return;
    }
    plotGraph->hide();
    plotChart->show();
    Margscaleitem->setEnabled(false);
    drawChart(ChartDrawing::Load);
    // Has to follow the drawing, since it reads the tick lengths and the plot rectangle from the
    // finished chart. The graph's branch above returns without it, so onResized then leaves the
    // chart's measures alone.
    recordChartDesign();
}

void PlotWindow::recordChartDesign()
{
    // These are the fixed base for onResized, which multiplies them by the current ratio instead
    // of scaling the last result. A tick length of 100 becomes 150 at a ratio of 1.5 and 200 at a
    // ratio of 2, not 300.
    designTickLength_ = plotChart->tickLength(ChartControl::YAxis);
    designXTickLength_ = plotChart->tickLength(ChartControl::XAxis);
    designPlotRect_ = plotChart->plotRect();
    designMarkerSize_ = plots_.MarkerSize;
    designLineWidth_ = plots_.LineWidth;
    chartDesignRecorded_ = true;
}

void PlotWindow::onCancelClicked()
{
    // The font name goes back before another window is shown below, so that one does not pick up
    // this window's Arial.
    shell_.layout.UIFontName = savedFontName_;
    shell_.windows.unload(this);
    if (betweenMeans()) {
        windows_.navigator.showDataEntry();
        return;
    }
    if (oneWayMeans()) {
        plots_.navigator.showTableWindow();
        return;
    }
    if (plots_.OpenedFromGrid || !context_.transformed) {
        // A plot that no other window opened returns to the grid rather
        // than leave the program with no window on the screen.
        const bool fromGrid = plots_.OpenedFromGrid;
        // The flag is copied before it is cleared, because the test below still needs it. For a
        // plot from the grid that test stops at fromGrid and does not call showPlotOpener;
        // otherwise the grid is shown when showPlotOpener returns false.
        plots_.OpenedFromGrid = false;
        if (fromGrid || !plots_.navigator.showPlotOpener())
            windows_.navigator.showDataEntry();
    } else if (context_.returnsToTable) {
        // A transformed plot that was not opened from the grid ends up here, and the context says
        // which results window it goes back to.
        plots_.navigator.showTableWindow();
    } else {
        plots_.navigator.showMonotoneWindow();
    }
}

// The chart is clicked on its view's surface.
QWidget* PlotWindow::chartSurface() const
{
    // A QGraphicsView gets its mouse events on its viewport, so a filter on the chart itself would
    // miss the clicks. The constructor and eventFilter both ask here and so mean the same widget.
    // Without a view the chart stands in for it.
    auto* view = plotChart->findChild<QGraphicsView*>();
    return view ? view->viewport() : plotChart;
}

void PlotWindow::onPlotChartMouseReleased(int button)
{
    if (button == Qt::RightButton && twoWay())
        ShowWhatsThisTopic(plotChart, shell_.system.HelpFilePath, kChartTopic);
}

void PlotWindow::onFlipMouseReleased(int button)
{
    // The button's caption tells which of its two roles it has, so the text compared here has to
    // stay the same as the one set in createControls, ampersand included.
    if (button == Qt::RightButton && twoWay())
        ShowWhatsThisTopic(Flip, shell_.system.HelpFilePath,
                           Flip->text() == QStringLiteral("F&lip") ? kFlipTopic : plots_.RevertHelpTopic);
}

// The charts' texts follow the window's scale, as its controls' fonts do.
void PlotWindow::scaleChartTexts()
{
    plotChart->setDisplayScale(layout_.displayScale());
    plotGraph->setDisplayScale(layout_.displayScale());
}

// The controls keep their places in proportion to the window and the
// charts' texts its scale; the chart's tick length, plot rectangle, line
// width and markers follow the window's width: the plots of group and pair
// means scale the line width and markers they loaded with, the two-way plot
// those last chosen; each series says by how much, so that paper and
// documents have its designed strokes. The chart's data are not entered
// again: they do not change with the size.
void PlotWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    // An area without width or height gives no usable proportions, so the last layout is kept.
    if (centralWidget()->width() <= 0 || centralWidget()->height() <= 0)
        return;
    layout_.resize(QStringLiteral("Arial"));
    scaleChartTexts();
    // There is nothing to scale before the first chart has been recorded, and a plot that can show
    // scale values stops here too. The controls and the texts have been adjusted by then.
    if (!chartDesignRecorded_ || (context_.multiplicativeModel && context_.marginalScaleValues()))
        return;
    // Read after layout_.resize, so that the chart follows the ratios in force once the controls
    // have been placed.
    const double widthRatio = shell_.layout.WidthRatio;
    const double heightRatio = shell_.layout.HeightRatio;
    ChartControl::Updates updates(*plotChart);
    plotChart->setTickLength(ChartControl::YAxis, widthRatio * designTickLength_);
    // The trend graph's x axis has ticks of its own.
    if (trendPlot())
        plotChart->setTickLength(ChartControl::XAxis, widthRatio * designXTickLength_);
    // The rectangle is built from its two scaled corners: with a width ratio of 2, edges at 10 and
    // 90 move to 20 and 180, so the margins grow along with the plot.
    plotChart->setPlotRect(QRectF(QPointF(widthRatio * designPlotRect_.left(), heightRatio * designPlotRect_.top()),
                               QPointF(widthRatio * designPlotRect_.right(), heightRatio * designPlotRect_.bottom())));
    const double lineWidth = twoWay() ? plots_.LineWidth : designLineWidth_;
    const double markerSize = twoWay() ? plots_.MarkerSize : designMarkerSize_;
    // The confidence limits of a one-way plot keep their lines as drawn,
    // with the factor they were drawn at.
    const int scaled = oneWayMeans() ? 1 : plotChart->columnCount();
    for (int c = 1; c <= scaled; ++c) {
        ChartControl::SeriesStyle style = plotChart->seriesStyle(c);
        // The factor is passed beside the scaled value so that the designed one can be found
        // again: a width of 30 at a ratio of 1.5 is entered as 45 with 1.5, and 45 / 1.5 gives 30.
        style.setLineWidth(widthRatio * lineWidth, widthRatio);
        style.setMarkerSize(widthRatio * markerSize, widthRatio);
        plotChart->setSeriesStyle(c, style);
    }
}

bool PlotWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The branches for Flip and the chart show help without consuming the event, so the widget
    // still gets its mouse release. PanelsButton has no branch of its own and falls through to the
    // general help check, where true ends the event's way.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    else if (watched == Flip && event->type() == QEvent::MouseButtonRelease)
        onFlipMouseReleased(static_cast<QMouseEvent*>(event)->button());
    else if (watched == chartSurface() && event->type() == QEvent::MouseButtonRelease)
        onPlotChartMouseReleased(static_cast<QMouseEvent*>(event)->button());
    else if (showHelpTopicOnRightClick(watched, event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

PlotWindow* ShowTwoWayPlot(TwoWayPlots& plots)
{
    Shell& shell = plots.windows.shell;
    // A loaded plot window is unloaded before the new one is made, so a second call replaces the
    // plot instead of adding another.
    if (PlotWindow* loaded = shell.windows.find<PlotWindow>())
        shell.windows.unload(loaded);
    auto* form = new PlotWindow(plots);
    // The window is shown without a loop of its own: the caller gets the pointer back at once,
    // while the plot stays open.
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}
