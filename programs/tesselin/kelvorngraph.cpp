// The transformation graph window: its controls and menus, its load, the
// graph, its resizing and its Return.

#include "programs/tesselin/kelvorngraph.h"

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
    {"Label1",           600,  120,  6252,   492},
    {"Chart1",           480,  812,  6612,  4620},
    {"ReturnButton",    2520, 5760,  2535,   465},
};

constexpr double kKelvorngraphDesignWidth = 7545;
constexpr double kKelvorngraphDesignHeight = 6915;

// The What's This topic of the graph.
constexpr int kGraphTopic = 760;

// The graph's symbol code of a filled square, and its colours as RGB
// numbers: blue for one point per score, red for averaged ties.
constexpr int kFilledSquare = 7;
constexpr int kBlue = 255 * 65536;
constexpr int kRed = 255;

constexpr int kScatter = 9;
constexpr int kKelvorngraphDraw = 2;
constexpr int kAllText = 4;
// The markers' size at load, in twips.
constexpr int kLoadMarkerSize = 100;

// Single precision, as the graph's data are held.
double single(double value)
{
    return double(float(value));
}

}  // namespace

std::vector<GraphPoint> AverageTiedValues(const std::vector<double>& original,
                                          const std::vector<double>& transformed)
{
    const size_t n = std::min(original.size(), transformed.size());
    std::vector<GraphPoint> points;
    std::vector<int> groupSize;
    for (size_t i = 0; i < n; ++i) {
        const auto same = std::find_if(points.begin(), points.end(),
                                       [&](const GraphPoint& p) { return p.original == original[i]; });
        if (same == points.end()) {
            points.push_back({original[i], transformed[i]});
            groupSize.push_back(1);
        } else {
            same->transformed += transformed[i];
            ++groupSize[size_t(same - points.begin())];
        }
    }
    for (size_t k = 0; k < points.size(); ++k)
        points[k].transformed /= groupSize[k];
    return points;
}

KelvornGraph::KelvornGraph(Shell& shell, TesselinNavigator& navigator, TransformationGraphContent content)
    : ProgramWindow(shell),
      shell_(shell),
      navigator_(navigator),
      content_(std::move(content)),
      layout_(shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("KelvornGraph"));
    setWindowTitle(QStringLiteral("Kelvorn Transformation"));
    createControls();
    createMenus();
    // The close box does what Return does.
    finishLoading(&KelvornGraph::connectEvents, &KelvornGraph::Form_Load, CloseBox::RunsCancel,
                  [this] { ReturnButton_Click(); });
}

KelvornGraph::~KelvornGraph()
{
    if (!savedFontName_.isEmpty())
        shell_.layout.UIFontName = savedFontName_;
}

void KelvornGraph::createControls()
{
    QWidget* area = centralWidget();
    Label1 = Named(new QLabel(area), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Chart1 = Named(new GraphControl(area), "Chart1");
    ReturnButton = Named(new QPushButton(QStringLiteral("&Return"), area), "ReturnButton");
    ReturnButton->setAutoDefault(true);
    // A right click anywhere over the graph shows its help.
    Chart1->installEventFilter(this);
    for (QWidget* inner : Chart1->findChildren<QWidget*>())
        inner->installEventFilter(this);
}

void KelvornGraph::createMenus()
{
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
    Appenditem->setEnabled(false);
    Sidewaysitem->setCheckable(true);
    Sidewaysitem->setChecked(true);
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

void KelvornGraph::connectEvents()
{
    connect(ReturnButton, &QPushButton::clicked, this, &KelvornGraph::ReturnButton_Click);
    connect(printitem, &QAction::triggered, this, &KelvornGraph::printitem_Click);
    connect(Printtitem, &QAction::triggered, this, &KelvornGraph::Printtitem_Click);
    connect(Saveitem, &QAction::triggered, this, &KelvornGraph::Saveitem_Click);
    connect(Copyitem, &QAction::triggered, this, &KelvornGraph::Copyitem_Click);
    connect(NewWinword, &QAction::triggered, this, &KelvornGraph::NewWinword_Click);
    connect(ExistingWinword, &QAction::triggered, this, &KelvornGraph::ExistingWinword_Click);
    connect(Copytitem, &QAction::triggered, this, &KelvornGraph::Copytitem_Click);
    connect(Appenditem, &QAction::triggered, this, &KelvornGraph::Appenditem_Click);
    connect(Titleitem, &QAction::triggered, this, &KelvornGraph::Titleitem_Click);
    connect(BottomTitleItem, &QAction::triggered, this, &KelvornGraph::BottomTitleItem_Click);
    connect(Ytitleitem, &QAction::triggered, this, &KelvornGraph::Ytitleitem_Click);
    connect(Sidewaysitem, &QAction::triggered, this, &KelvornGraph::Sidewaysitem_Click);
    connect(Verticalitem, &QAction::triggered, this, &KelvornGraph::Verticalitem_Click);
    connect(adjustmarkeritem, &QAction::triggered, this, &KelvornGraph::adjustmarkeritem_Click);
    connect(notiesitem, &QAction::triggered, this, &KelvornGraph::notiesitem_Click);
}

void KelvornGraph::Form_Load()
{
    busyPointer().showBusy();
    DisableFormWindow(this);
    // The window and the dialogs opened from it use Arial while it is loaded.
    savedFontName_ = shell_.layout.UIFontName;
    shell_.layout.UIFontName = QStringLiteral("Arial");
    layout_.load(shell_.windowDesign(kKelvorngraphDesignWidth, kKelvorngraphDesignHeight, false, {QStringLiteral("Chart1")}), kKelvorngraphPlaces);
    setWindowTitle(content_.Caption);
    Optionsitem->menuAction()->setVisible(content_.AverageTies);
    Appenditem->setEnabled(content_.CurrentSubject > 1);
    Label1->setText(content_.ProblemLabel);
    Label1->setVisible(!content_.ProblemLabel.isEmpty());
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
    ReturnButton->setFocus();
}

// The points, unsorted: each score, or each distinct original score at the
// mean of its transformed scores.
void KelvornGraph::drawChart()
{
    chartPoints_.clear();
    if (content_.AverageTies) {
        chartPoints_ = AverageTiedValues(content_.OriginalScores, content_.TransformedScores);
    } else {
        const size_t n = std::min(content_.OriginalScores.size(), content_.TransformedScores.size());
        for (size_t i = 0; i < n; ++i)
            chartPoints_.push_back({content_.OriginalScores[i], content_.TransformedScores[i]});
    }
    for (GraphPoint& p : chartPoints_)
        p = {single(p.original), single(p.transformed)};

    Chart1->set(GraphType, kScatter);
    Chart1->set(SetCount, 1);
    Chart1->set(PointCount, int(chartPoints_.size()));
    Chart1->set(CurrentSet, 1);
    Chart1->set(Symbol, kFilledSquare);
    Chart1->set(SymbolSize, kLoadMarkerSize);
    Chart1->set(SetColor, content_.AverageTies ? kRed : kBlue);
    for (size_t i = 0; i < chartPoints_.size(); ++i) {
        Chart1->set(CurrentPoint, int(i) + 1);
        Chart1->set(XPosition, chartPoints_[i].original);
        Chart1->set(YValue, chartPoints_[i].transformed);
    }
    Chart1->set(DrawMode, kKelvorngraphDraw);
}

// The titles in the window's font; the y-axis title is psi, the
// transformed response.
void KelvornGraph::letterTitles()
{
    const QString font = shell_.layout.UIFontName;
    Chart1->set(GraphTitle, content_.ChartTitleText);
    Chart1->setTitleFont(GraphTitle, FontOf(font, 10, true, false));
    Chart1->set(BottomTitle, QStringLiteral("Response"));
    Chart1->setTitleFont(BottomTitle, FontOf(font, 8, true, false));
    Chart1->set(LeftTitle, QString(QChar(0x03A8)));
    Chart1->setTitleFont(LeftTitle, FontOf(font, 12, true, false));
    // Psi stands upright until a lettering item is chosen.
    Chart1->setLeftTitleOrientation(GraphControl::Horizontal);
}

// The controls keep their places in proportion to the window; the graph's
// lettering follows the window's width.
void KelvornGraph::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    if (centralWidget()->width() <= 0 || centralWidget()->height() <= 0)
        return;
    layout_.resize(QStringLiteral("Arial"));
    Chart1->set(TextGroup, kAllText);
    Chart1->set(TextSize, 100.0 * shell_.layout.WidthRatio);
    // Averaged points grow and shrink with the window from their load size;
    // the points of single scores keep the size chosen.
    if (content_.AverageTies) {
        Chart1->set(CurrentSet, 1);
        Chart1->set(SymbolSize, kLoadMarkerSize * shell_.layout.WidthRatio);
    }
    Chart1->set(DrawMode, kKelvorngraphDraw);
}

// The check mark has already changed with the click. The graph is drawn
// again from the averaged or the raw points, in the colour of that kind.
void KelvornGraph::notiesitem_Click()
{
    content_.AverageTies = notiesitem->isChecked();
    drawChart();
}

void KelvornGraph::ReturnButton_Click()
{
    shell_.layout.UIFontName = savedFontName_;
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

void KelvornGraph::Chart1_MouseUp(int button)
{
    if (button == Qt::RightButton)
        ShowWhatsThisTopic(Chart1, shell_.system.HelpFilePath, kGraphTopic);
}

bool KelvornGraph::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget()) {
        Form_Resize();
    } else if (event->type() == QEvent::MouseButtonRelease
               && (watched == Chart1 || Chart1->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
        Chart1_MouseUp(static_cast<QMouseEvent*>(event)->button());
    }
    return QMainWindow::eventFilter(watched, event);
}

KelvornGraph* ShowKelvornGraph(Shell& shell, TesselinNavigator& navigator, TransformationGraphContent content)
{
    if (KelvornGraph* loaded = shell.windows.find<KelvornGraph>())
        shell.windows.unload(loaded);
    auto* window = new KelvornGraph(shell, navigator, std::move(content));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace tesselin
