/*
 * Lets the user choose how the value axis of a set of two-way plots gets its range, in an
 * application-modal window with three options. A click on an option writes at once into the
 * TwoWayPlots object passed in, so closing the window has nothing left to collect. The third
 * option also asks for two bounds, and gives way to the range of all scores when the bounds are
 * not supplied or the user prefers another method. Loading puts the choice back to a range for
 * each plot.
 */
#include "common/plot/grafstyl.h"

#include "common/plot/boundsinput.h"
#include "common/plot/modalwindow.h"
#include "common/plot/twowayplots.h"
#include "common/results/analysiswindows.h"
#include "common/shell/explanationwindow.h"
#include "common/shell/shell.h"
#include "platform/prompter.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace MsgBoxStyle;

// The names are those createControls gives the widgets. The option buttons have no row because
// Form_Load places them inside Frame1 itself.
constexpr ControlPlace kGrafstylPlaces[] = {
    // name          left   top  width  height
    {"Label1",        240,   36,  6852,  3098},
    {"Frame1",        120, 3240,  7092,  1740},
    {"GraphButton",  4680, 5095,  2532,   415},
};

constexpr double kGrafstylDesignWidth = 7365;
constexpr double kGrafstylLoadHeight = 6456;

const QString kBoundsTitle = QStringLiteral("Please enter the bounds to be used for all of the plots.  ");

}  // namespace

Grafstyl::Grafstyl(TwoWayPlots& plots)
    : ProgramWindow(plots.windows.shell),
      plots_(plots),
      shell_(plots.windows.shell),
      layout_(plots.windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("Grafstyl"));
    setWindowTitle(QStringLiteral("Select Y-Axis Mode"));
    setWindowModality(Qt::ApplicationModal);
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    // The controls must exist before finishLoading, which is handed connectEvents and Form_Load;
    // both use them.
    createControls();
    // The close box takes the same path as the button, so closing the window that way keeps the
    // chosen option too.
    finishLoading(&Grafstyl::connectEvents, &Grafstyl::Form_Load, CloseBox::RunsCancel,
                  [this] { GraphButton_Click(); });
}

void Grafstyl::createControls()
{
    QWidget* area = centralWidget();
    Label1 = Named(new QLabel(area), "Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Frame1 = Named(new QGroupBox(QStringLiteral("Designate Method for Range Determination:"), area), "Frame1");
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    // The order matters: the index of a caption is the number Grafmode_Click switches on.
    const char* captions[] = {"Allow each plot to have its own range",
                              "Force all plots to use a range based on all of the data ",
                              "Force all plots to use limits to be entered"};
    for (int i = 0; i < 3; ++i) {
        Grafmode[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), Frame1);
        Grafmode[size_t(i)]->setObjectName(QStringLiteral("Grafmode(%1)").arg(i));
    }
    GraphButton = Named(new QPushButton(QStringLiteral("&Show Graph"), area), "GraphButton");
    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem});
}

void Grafstyl::connectEvents()
{
    for (int i = 0; i < 3; ++i)
        connect(Grafmode[size_t(i)], &QRadioButton::clicked, this, [this, i] { Grafmode_Click(i); });
    connect(GraphButton, &QPushButton::clicked, this, &Grafstyl::GraphButton_Click);
}

void Grafstyl::Form_Load()
{
    layout_.load(shell_.windowDesign(kGrafstylDesignWidth, kGrafstylLoadHeight, false), kGrafstylPlaces);
    const double scale = shell_.layout.LayoutScale;
    // Places are relative to Frame1, and the casts drop fractions: at a LayoutScale of 1 the tops
    // become 32, 60 and 90, and the width 6732 becomes 448.
    const int tops[] = {480, 900, 1350};
    for (int i = 0; i < 3; ++i) {
        Grafmode[size_t(i)]->setGeometry(int(100 * scale / 15), int(tops[i] * scale / 15), int(6732 * scale / 15),
                                         int(315 * scale / 15));
    }
    letterOptions();
    Label1->setText(ShownParagraph(QStringLiteral(
        "    Because more than one plot will be drawn for this data set, you may wish to depart from the "
        "standard method used to specify the Y-axis. The standard approach uses the range of the cell means "
        "being plotted to determine the range for a plot.  This method allows each plot to have a scale keyed "
        "to the values in it.\r    The other two methods force all of the plots to use the same range.  These "
        "methods facilitate comparison across plots.  You may either use the overall range of the data to "
        "determine the range for the plots, or you may specify particular values to determine the range (for "
        "example, the end points of a response scale might be used).")));
    // setChecked does not emit clicked, so the handler is called by hand to store the method as
    // well.
    Grafmode[0]->setChecked(true);
    Grafmode_Click(0);
}

void Grafstyl::exec()
{
    ShowModally(this);
}

void Grafstyl::Grafmode_Click(int index)
{
    switch (index) {
    case 0: plots_.YAxisRangeMethod = YAxisRange::OwnRange; break;
    case 1: plots_.YAxisRangeMethod = YAxisRange::AllScores; break;
    case 2:
        // Stored before the bounds are asked for; a refusal overwrites it with AllScores. Clicking
        // the option again while it is checked asks for the bounds again.
        plots_.YAxisRangeMethod = YAxisRange::Designated;
        if (!askBounds())
            fallBackToAllScores();
        break;
    default: break;
    }
}

// Returns whether the designated bounds are to be used: false when AskBounds fails or the user
// answers Yes to trying a different method. A score equal to a bound counts as inside, so bounds 1
// and 7 pass without a question for scores from 1 to 7, while a score of 7.5 raises it. Bounds
// already stored in plots_ are not put back on refusal.
bool Grafstyl::askBounds()
{
    if (!AskBounds(kBoundsTitle, kBoundsTitle, plots_.YAxisLowerBound, plots_.YAxisUpperBound))
        return false;
    if (plots_.YAxisLowerBound <= plots_.SmallestScore && plots_.YAxisUpperBound >= plots_.LargestScore)
        return true;
    const int answer = prompter().MsgBox(
        QStringLiteral("   At least one of the scores is outside of the bounds specified.  This can produce a "
                       "peculiar graph.  Do you want to try a different method of range determination?"),
        YesNo | Exclamation, QStringLiteral("Possible Problem!"));
    return answer != MsgBoxAnswer::Yes;
}

void Grafstyl::fallBackToAllScores()
{
    // Checking the button only moves the mark, since no clicked signal follows; the method is
    // therefore set separately.
    Grafmode[1]->setChecked(true);
    plots_.YAxisRangeMethod = YAxisRange::AllScores;
}

void Grafstyl::GraphButton_Click()
{
    shell_.windows.unload(this);
}

void Grafstyl::Form_Resize()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    // Repeated after each layout pass, because the options hold a copy of the frame's font and
    // would not follow a change to it.
    letterOptions();
}

// The frame's red caption comes from a style sheet, under which the option
// buttons do not take the frame's font; they are given it here, so that
// they are lettered like the frame and the text above it.
void Grafstyl::letterOptions()
{
    for (QRadioButton* option : Grafmode)
        option->setFont(Frame1->font());
}

bool Grafstyl::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == centralWidget())
        Form_Resize();
    // The resize is only observed; the event still goes on to the base class.
    return QMainWindow::eventFilter(watched, event);
}
