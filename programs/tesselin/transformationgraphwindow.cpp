// The transformation graph window: its controls and menus, its load, the
// graph, its resizing and its Return.

#include "programs/tesselin/transformationgraphwindow.h"

#include "common/shell/formevents.h"
#include "common/shell/shell.h"
#include "platform/busypointer.h"
#include "platform/fonts.h"
#include "platform/graphcontrol.h"
#include "platform/helpwindow.h"
#include "programs/tesselin/tesselinnavigator.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace tesselin {

namespace {

// Designed positions in twips.
constexpr ControlPlace kKelvorngraphPlaces[] = {
    // name             left   top  width  height
    {"problemLabel",           600,  120,  6252,   492},
    {"transformationChart",           480,  812,  6612,  4620},
    {"ReturnButton",    2520, 5760,  2535,   465},
};

// The places above are measured against this design size. The graph ends at 480 + 6612 = 7092
// across and 812 + 4620 = 5432 down, which leaves the button at 5760 clear below it. A control
// moved past these bounds needs a larger design size too.
constexpr double kKelvorngraphDesignWidth = 7545;
constexpr double kKelvorngraphDesignHeight = 6915;

// The What's This topic of the graph.
constexpr int kGraphTopic = 760;

// The graph's symbol code of a filled square, and its colours as RGB
// numbers: blue for one point per score, red for averaged ties.
constexpr int kFilledSquare = 7;
// Red is the lowest byte, green the next and blue the third, so blue is 255 * 65536 = 16711680.
// This is the reverse of the order Qt uses in a QRgb value.
constexpr int kBlue = 255 * 65536;
constexpr int kRed = 255;

constexpr int kScatter = 9;
constexpr int kKelvorngraphDraw = 2;
// The markers' size at load, in twips.
constexpr int kLoadMarkerSize = 100;

// Single precision, as the graph's data are held.
double single(double value)
{
    // The cast rounds to about seven significant digits, and the double returned keeps that
    // rounding: 0.1 comes back as roughly 0.10000000149.
    return double(float(value));
}

}  // namespace

// Builds running sums in one pass and divides them in a second. Originals 3, 5, 3 with transformed
// scores 1, 2, 2 give first the sums 3 and 2 with group sizes 2 and 1, then the points (3, 1.5)
// and (5, 2).
std::vector<GraphPoint> AverageTiedValues(const std::vector<double>& original,
                                          const std::vector<double>& transformed)
{
    // Scores are paired by index, so the surplus of a longer vector is left out, and an empty
    // vector gives no points.
    const size_t n = std::min(original.size(), transformed.size());
    std::vector<GraphPoint> points;
    std::vector<int> groupSize;
    for (size_t i = 0; i < n; ++i) {
        // The comparison is exact and in double precision. Two scores that differ only in their
        // last digits stay separate points, even when drawChart later rounds both to the same
        // place across.
        const auto same = std::find_if(points.begin(), points.end(),
                                       [&](const GraphPoint& p) { return p.original == original[i]; });
        if (same == points.end()) {
            // points and groupSize grow together, so an index into one is valid for the other. A
            // push to only one of them would divide the sums by the wrong counts.
            points.push_back({original[i], transformed[i]});
            groupSize.push_back(1);
        } else {
            same->transformed += transformed[i];
            ++groupSize[size_t(same - points.begin())];
        }
    }
    // A group is created with a count of 1, so the divisor is never zero.
    for (size_t k = 0; k < points.size(); ++k)
        points[k].transformed /= groupSize[k];
    return points;
}

// The base class is built before the initialiser list runs, so the inner area and the menu bar can
// be made there for layout_. The control and menu pointers have no value until createControls and
// createMenus have run, and connectEvents and loadWindow both use them, so finishLoading comes
// last.
TransformationGraphWindow::TransformationGraphWindow(Shell& shell, TesselinNavigator& navigator, TransformationGraphContent content)
    : ProgramWindow(shell),
      shell_(shell),
      navigator_(navigator),
      content_(std::move(content)),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("TransformationGraphWindow"));
    setWindowTitle(QStringLiteral("Kelvorn Transformation"));
    createControls();
    createMenus();
    // The close box does what Return does.
    finishLoading(&TransformationGraphWindow::connectEvents, &TransformationGraphWindow::loadWindow, CloseBox::RunsCancel,
                  [this] { onReturnClicked(); });
}

TransformationGraphWindow::~TransformationGraphWindow()
{
    // This covers a window that goes without passing through onReturnClicked. An empty name means
    // that no font was saved, and the shared setting is then left alone. After a Return the same
    // name is simply written again.
    if (!savedFontName_.isEmpty())
        shell_.layout.UIFontName = savedFontName_;
}

void TransformationGraphWindow::createControls()
{
    QWidget* area = centralWidget();
    problemLabel = Named(new QLabel(area), "problemLabel");
    problemLabel->setAlignment(Qt::AlignCenter);
    transformationChart = Named(new GraphControl(area), "transformationChart");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return"), area), "ReturnButton");
    // Outside a dialog, a Qt push button answers the Enter key only when it is auto-default. Since
    // loadWindow gives this button the focus, Enter then works as Return.
    ReturnButton->setAutoDefault(true);
    // A right click anywhere over the graph shows its help.
    transformationChart->installEventFilter(this);
    // Qt sends a mouse event to the innermost widget under the pointer, so a filter on the graph
    // alone could miss clicks on its children. Only children that exist by now are covered.
    for (QWidget* inner : transformationChart->findChildren<QWidget*>())
        inner->installEventFilter(this);
}

void TransformationGraphWindow::createMenus()
{
    // The menu members are handed over by address and are used as pointers right after the calls
    // below, so a new item needs both its member here and, unless a MenuCommand serves it, a
    // connection in connectEvents.
    Fileitem = createMenu(QStringLiteral("&File"),
                          {{&printitem, "&Print Graph", "Ctrl+P"},
                           {&NewWinword, "Print &New", "Ctrl+N", MenuCommand::NewWord},
                           {&ExistingWinword, "Print &Existing", "Ctrl+E", MenuCommand::ExistingWord},
                           MenuItem::separator(),
                           {&Printtitem, "Print &Transformed Values", "Ctrl+T"},
                           {&Saveitem, "&Save Transformed Values...", "Ctrl+S"},
                           MenuItem::separator(),
                           {&printsetup, "P&rinter Setup...", "Ctrl+R", MenuCommand::PrinterSetup},
                           MenuItem::separator(),
                           {&Exititem, "E&xit                           Alt + F4", "", MenuCommand::Exit}});
    edititem = createMenu(QStringLiteral("&Edit"),
                          {{&Copyitem, "&Copy Graph to Clipboard", "Ctrl+C"},
                           {&Copytitem, "Copy Transformed &Values to Clipboard", "Ctrl+V"},
                           {&Appenditem, "Appen&d Transformed Values to Clipboard", "Ctrl+D"},
                           MenuItem::separator(),
                           {&Titleitem, "Edit Graph &Title"},
                           {&BottomTitleItem, "Edit &Bottom Title"},
                           {&Ytitleitem, "Edit &Y-Axis Title"},
                           {&Sidewaysitem, "  (&Sideways Lettering)"},
                           {&Verticalitem, "  (&Vertical Lettering)"},
                           MenuItem::separator(),
                           {&adjustmarkeritem, "Adjust &Marker Size"}});
    // Off until loadWindow knows the subject: with CurrentSubject at 1 it stays off, from 2 on it
    // is enabled.
    Appenditem->setEnabled(false);
    Sidewaysitem->setCheckable(true);
    Sidewaysitem->setChecked(true);
    // Both lettering items wait for onYTitleItemTriggered, which enables them when the edited
    // y-axis title shows and disables them when it is emptied.
    Sidewaysitem->setEnabled(false);
    Verticalitem->setCheckable(true);
    Verticalitem->setEnabled(false);
    Optionsitem = createMenu(QStringLiteral("&Options"), {{&notiesitem, "Average transformed values for ties"}});
    notiesitem->setCheckable(true);
    notiesitem->setChecked(true);
    // The tie averaging shows as chosen; its menu is never enabled.
    Optionsitem->menuAction()->setVisible(false);
    Optionsitem->setEnabled(false);
    createHelpMenu({&helpitem, &contentsitem, &Searchitem, &howtoitem});
}

// The menu items are connected through triggered, which Qt emits for a user's choice but not for
// setChecked. The lettering handlers can therefore set both check marks without calling each
// other.
void TransformationGraphWindow::connectEvents()
{
    connect(ReturnButton, &QPushButton::clicked, this, &TransformationGraphWindow::onReturnClicked);
    connect(printitem, &QAction::triggered, this, &TransformationGraphWindow::onPrintItemTriggered);
    connect(Printtitem, &QAction::triggered, this, &TransformationGraphWindow::onPrintValuesItemTriggered);
    connect(Saveitem, &QAction::triggered, this, &TransformationGraphWindow::onSaveItemTriggered);
    connect(Copyitem, &QAction::triggered, this, &TransformationGraphWindow::onCopyItemTriggered);
    connect(NewWinword, &QAction::triggered, this, &TransformationGraphWindow::onNewWinwordTriggered);
    connect(ExistingWinword, &QAction::triggered, this, &TransformationGraphWindow::onExistingWinwordTriggered);
    connect(Copytitem, &QAction::triggered, this, &TransformationGraphWindow::onCopyValuesItemTriggered);
    connect(Appenditem, &QAction::triggered, this, &TransformationGraphWindow::onAppendItemTriggered);
    connect(Titleitem, &QAction::triggered, this, &TransformationGraphWindow::onTitleItemTriggered);
    connect(BottomTitleItem, &QAction::triggered, this, &TransformationGraphWindow::onBottomTitleItemTriggered);
    connect(Ytitleitem, &QAction::triggered, this, &TransformationGraphWindow::onYTitleItemTriggered);
    connect(Sidewaysitem, &QAction::triggered, this, &TransformationGraphWindow::onSidewaysItemTriggered);
    connect(Verticalitem, &QAction::triggered, this, &TransformationGraphWindow::onVerticalItemTriggered);
    connect(adjustmarkeritem, &QAction::triggered, this, &TransformationGraphWindow::onAdjustMarkerItemTriggered);
    connect(notiesitem, &QAction::triggered, this, &TransformationGraphWindow::onNoTiesItemTriggered);
}

// The order matters here: the font name is set before anything reads it, the layout is loaded
// before its scale is asked for, and the titles are set before the graph is drawn.
void TransformationGraphWindow::loadWindow()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    // The window and the dialogs opened from it use Arial while it is loaded.
    savedFontName_ = shell_.layout.UIFontName;
    // The old name must be saved before this line, or Arial itself would be restored later.
    // letterTitles reads the name from the shared layout, so it has to run after this.
    shell_.layout.UIFontName = QStringLiteral("Arial");
    layout_.load(shell_.windowDesign(kKelvorngraphDesignWidth, kKelvorngraphDesignHeight, false, {QStringLiteral("transformationChart")}), kKelvorngraphPlaces);
    transformationChart->setDisplayScale(layout_.displayScale());
    setWindowTitle(content_.Caption);
    Optionsitem->menuAction()->setVisible(content_.AverageTies);
    Appenditem->setEnabled(content_.CurrentSubject > 1);
    problemLabel->setText(content_.ProblemLabel);
    problemLabel->setVisible(!content_.ProblemLabel.isEmpty());
    // The titles go in first because drawChart ends by setting DrawMode, the step that also
    // follows the title and lettering changes made from the Edit menu.
    letterTitles();
    drawChart();
    setWordCaptions(QStringLiteral("Graph"));
    // No Word found at all: this window offers no Word items.
    if (shell_.system.WordVersion == kNoWord) {
        NewWinword->setVisible(false);
        ExistingWinword->setVisible(false);
    }
    busyPointer().showDefault();
    EnableFormWindow(this);
    // Qt ignores setFocus on a disabled widget, so this must follow EnableFormWindow.
    ReturnButton->setFocus();
}

// The points, unsorted: each score, or each distinct original score at the
// mean of its transformed scores.
void TransformationGraphWindow::drawChart()
{
    // drawChart runs again whenever the tie option changes, and the branch for single scores only
    // appends, so old points would otherwise stay.
    chartPoints_.clear();
    if (content_.AverageTies) {
        chartPoints_ = AverageTiedValues(content_.OriginalScores, content_.TransformedScores);
    } else {
        const size_t n = std::min(content_.OriginalScores.size(), content_.TransformedScores.size());
        for (size_t i = 0; i < n; ++i)
            chartPoints_.push_back({content_.OriginalScores[i], content_.TransformedScores[i]});
    }
    // Rounding comes after the averaging, so ties are matched and means are taken in double
    // precision and only the results are narrowed.
    for (GraphPoint& p : chartPoints_)
        p = {single(p.original), single(p.transformed)};

    transformationChart->set(GraphType, kScatter);
    transformationChart->set(SetCount, 1);
    // The counts are set before the points are filled in. With no scores this is 0 and the loop
    // below does nothing.
    transformationChart->set(PointCount, int(chartPoints_.size()));
    transformationChart->set(CurrentSet, 1);
    transformationChart->set(Symbol, kFilledSquare);
    transformationChart->set(SymbolSize, kLoadMarkerSize);
    transformationChart->set(SetColor, content_.AverageTies ? kRed : kBlue);
    for (size_t i = 0; i < chartPoints_.size(); ++i) {
        // The graph counts points from 1 while the vector counts from 0, so chartPoints_[0]
        // becomes point 1. XPosition and YValue apply to the point chosen here, which is why it is
        // set first.
        transformationChart->set(CurrentPoint, int(i) + 1);
        transformationChart->set(XPosition, chartPoints_[i].original);
        transformationChart->set(YValue, chartPoints_[i].transformed);
    }
    transformationChart->set(DrawMode, kKelvorngraphDraw);
}

// The titles in the window's font; the y-axis title is psi, the
// transformed response.
void TransformationGraphWindow::letterTitles()
{
    const QString font = shell_.layout.UIFontName;
    transformationChart->set(GraphTitle, content_.ChartTitleText);
    transformationChart->setTitleFont(GraphTitle, FontOf(font, 10, true, false));
    transformationChart->set(BottomTitle, QStringLiteral("Response"));
    transformationChart->setTitleFont(BottomTitle, FontOf(font, 8, true, false));
    transformationChart->set(LeftTitle, QString(QChar(0x03A8)));
    transformationChart->setTitleFont(LeftTitle, FontOf(font, 12, true, false));
    // Psi stands upright until a lettering item is chosen.
    transformationChart->setLeftTitleOrientation(GraphControl::Horizontal);
}

// The controls keep their places in proportion to the window, and the
// graph's lettering follows the window's scale as their fonts do.
void TransformationGraphWindow::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    // Without a width and a height there is no proportion to place the controls by.
    if (centralWidget()->width() <= 0 || centralWidget()->height() <= 0)
        return;
    // The display scale and the width ratio are read after this call, so that they belong to the
    // new size.
    layout_.resize(QStringLiteral("Arial"));
    transformationChart->setDisplayScale(layout_.displayScale());
    // Averaged points grow and shrink with the window from their load size;
    // the points of single scores keep the size chosen.
    if (content_.AverageTies) {
        // The size is worked out from the load size and not from the present one, so repeated
        // resizing does not compound: ratios of 1.5 and then 2 give 150 and then 200, not 300.
        transformationChart->set(CurrentSet, 1);
        transformationChart->set(SymbolSize, kLoadMarkerSize * shell_.layout.WidthRatio);
    }
    transformationChart->setStrokeScale(content_.AverageTies ? shell_.layout.WidthRatio : 1.0);
    transformationChart->set(DrawMode, kKelvorngraphDraw);
}

// The check mark has already changed with the click. The graph is drawn
// again from the averaged or the raw points, in the colour of that kind.
void TransformationGraphWindow::onNoTiesItemTriggered()
{
    // The choice is stored in content_, so later resizing also follows the new kind of points.
    content_.AverageTies = notiesitem->isChecked();
    drawChart();
}

// Leaves in a fixed order: the shared font is put back, what is needed afterwards is copied, the
// window is unloaded, and only then is the earlier window shown.
void TransformationGraphWindow::onReturnClicked()
{
    shell_.layout.UIFontName = savedFontName_;
    // The way back and the navigator are held in locals because the window may be gone once it is
    // unloaded. No member may be used after that call.
    const GraphReturn back = content_.returnTo;
    TesselinNavigator& navigator = navigator_;
    shell_.windows.unload(this);
    switch (back) {
    case GraphReturn::TableWindow:
        navigator.showTableWindow();
        break;
    case GraphReturn::MonanovaWindow:
        navigator.showMonanova();
        break;
    }
}

void TransformationGraphWindow::onTransformationChartMouseReleased(int button)
{
    if (button == Qt::RightButton)
        ShowWhatsThisTopic(transformationChart, shell_.system.HelpFilePath, kGraphTopic);
}

// Watches two things: a new size of the inner area, which lays the window out again, and a mouse
// release on the graph or a widget inside it.
bool TransformationGraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        onResized();
    } else if (event->type() == QEvent::MouseButtonRelease
               && (watched == transformationChart || transformationChart->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        // The cast is valid because the event type has already been checked, and Qt delivers a
        // MouseButtonRelease as a QMouseEvent.
        onTransformationChartMouseReleased(static_cast<QMouseEvent*>(event)->button());
    }
    // The event is passed on in either case, so the watched widget still handles its own resizing
    // and clicks.
    return QMainWindow::eventFilter(watched, event);
}

TransformationGraphWindow* ShowTransformationGraphWindow(Shell& shell, TesselinNavigator& navigator, TransformationGraphContent content)
{
    // A window loaded earlier goes first because it has Arial in the shared layout. The new one
    // would otherwise save Arial as the font to put back.
    if (TransformationGraphWindow* loaded = shell.windows.find<TransformationGraphWindow>())
        shell.windows.unload(loaded);
    auto* window = new TransformationGraphWindow(shell, navigator, std::move(content));
    window->show();
    window->raise();
    window->activateWindow();
    // The pointer is good only until shell.windows unloads the window, which Return does, so a
    // caller should not keep it beyond that.
    return window;
}

}  // namespace tesselin
