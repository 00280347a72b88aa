/*
 * Asks how the y axes of several plots are to be ranged and stores the answer in the shared
 * TwoWayPlots. Each click on an option writes the mode at once, so the Show Graph button and the
 * close box merely close the window, and neither undoes a choice. The third option also asks for
 * bounds, checks them against the smallest and largest score, and falls back to the range of all
 * scores when they are not settled. The score limits must therefore be in TwoWayPlots before the
 * dialog opens.
 */
#include "common/plot/yaxismodedialog.h"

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

// Designed positions in twips; the options are placed within their frame.
// The text stands in from the window's top edge, its foot where it was, so
// that its first line keeps clear of the edge on a small screen. The third
// option is as high as the other two: a maximized window's font grows with
// its width faster than the options grow with its height.
constexpr ControlPlace kGrafstylPlaces[] = {
    // name                   left   top  width  height
    {"explanationLabel",       240,  120,  6852,  3014},
    {"rangeMethodFrame",       120, 3240,  7092,  1740},
    {"rangeMethodOptions(0)",  100,  480,  6732,   315},
    {"rangeMethodOptions(1)",  100,  900,  6852,   315},
    {"rangeMethodOptions(2)",  100, 1350,  6732,   315},
    {"GraphButton",           4680, 5095,  2532,   415},
};

constexpr double kGrafstylDesignWidth = 7365;
constexpr double kGrafstylLoadHeight = 6456;

const QString kBoundsTitle = QStringLiteral("Please enter the bounds to be used for all of the plots.  ");

}  // namespace

// Loading comes last because connectEvents and onLoad work on the controls made just before. The
// close box runs the same handler as Show Graph, so closing the window keeps the mode selected at
// that moment.
YAxisModeDialog::YAxisModeDialog(TwoWayPlots& plots)
    : ProgramWindow(plots.windows.shell),
      plots_(plots),
      shell_(plots.windows.shell),
      layout_(plots.windows.shell.layout, this, MakeInnerArea(this), menuBar())
{
    setObjectName(QStringLiteral("YAxisModeDialog"));
    setWindowTitle(QStringLiteral("Select Y-Axis Mode"));
    setWindowModality(Qt::ApplicationModal);
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    createControls();
    finishLoading(&YAxisModeDialog::connectEvents, &YAxisModeDialog::onLoad, CloseBox::RunsCancel,
                  [this] { onShowGraphClicked(); });
}

void YAxisModeDialog::createControls()
{
    QWidget* area = centralWidget();
    explanationLabel = Named(new QLabel(area), "explanationLabel");
    explanationLabel->setWordWrap(true);
    explanationLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rangeMethodFrame = Named(new QGroupBox(QStringLiteral("Designate Method for Range Determination:"), area), "rangeMethodFrame");
    rangeMethodFrame->setStyleSheet(QStringLiteral("QGroupBox { color: red; }"));
    const char* captions[] = {"Allow each plot to have its own range",
                              "Force all plots to use a range based on all of the data ",
                              "Force all plots to use limits to be entered"};
    for (int i = 0; i < 3; ++i) {
        // Sharing the frame as parent makes the buttons exclusive in Qt, so checking one clears
        // the others.
        rangeMethodOptions[size_t(i)] = new QRadioButton(QString::fromUtf8(captions[i]), rangeMethodFrame);
        rangeMethodOptions[size_t(i)]->setObjectName(QStringLiteral("rangeMethodOptions(%1)").arg(i));
    }
    GraphButton = Named(new QPushButton(QStringLiteral("&Show Graph"), area), "GraphButton");
    createHelpMenu({&Helpitem, &contentsitem, &searchitem, &howtoitem});
}

void YAxisModeDialog::connectEvents()
{
    // The clicked signal comes from the user's clicks and not from setChecked, so code that checks
    // an option must store the mode itself. It also comes when the option is already checked,
    // which lets the user click the third one again to enter other bounds.
    for (int i = 0; i < 3; ++i)
        connect(rangeMethodOptions[size_t(i)], &QRadioButton::clicked, this, [this, i] { onRangeMethodClicked(i); });
    connect(GraphButton, &QPushButton::clicked, this, &YAxisModeDialog::onShowGraphClicked);
}

void YAxisModeDialog::onLoad()
{
    layout_.load(shell_.windowDesign(kGrafstylDesignWidth, kGrafstylLoadHeight, false), kGrafstylPlaces);
    letterOptions();
    explanationLabel->setText(ShownParagraph(QStringLiteral(
        "    Because more than one plot will be drawn for this data set, you may wish to depart from the "
        "standard method used to specify the Y-axis. The standard approach uses the range of the cell means "
        "being plotted to determine the range for a plot.  This method allows each plot to have a scale keyed "
        "to the values in it.\r    The other two methods force all of the plots to use the same range.  These "
        "methods facilitate comparison across plots.  You may either use the overall range of the data to "
        "determine the range for the plots, or you may specify particular values to determine the range (for "
        "example, the end points of a response scale might be used).")));
    // Every opening starts from the first option and overwrites the mode stored before. The
    // handler is called directly because setChecked does not emit clicked.
    rangeMethodOptions[0]->setChecked(true);
    onRangeMethodClicked(0);
}

void YAxisModeDialog::exec()
{
    // The caller finds the result in TwoWayPlots, not in this window, which unloads itself on
    // closing.
    ShowModally(this);
}

void YAxisModeDialog::onRangeMethodClicked(int index)
{
    switch (index) {
    case 0: plots_.YAxisRangeMethod = YAxisRange::OwnRange; break;
    case 1: plots_.YAxisRangeMethod = YAxisRange::AllScores; break;
    case 2:
        // The mode is set before the bounds are asked for, so a refusal has to replace both the
        // mode and the checked button.
        plots_.YAxisRangeMethod = YAxisRange::Designated;
        if (!askBounds())
            fallBackToAllScores();
        break;
    default: break;
    }
}

// Returns true when the entered bounds are to be used. With scores from 3 to 17, bounds 0 and 20
// pass without a question, while 5 and 20 leave out the 3 and bring up the warning. Answering Yes
// there gives false and so the fallback; answering No keeps the bounds as entered.
bool YAxisModeDialog::askBounds()
{
    if (!AskBounds(kBoundsTitle, kBoundsTitle, plots_.YAxisLowerBound, plots_.YAxisUpperBound))
        return false;
    // Bounds equal to the extreme scores count as covering them.
    if (plots_.YAxisLowerBound <= plots_.SmallestScore && plots_.YAxisUpperBound >= plots_.LargestScore)
        return true;
    const int answer = prompter().MsgBox(
        QStringLiteral("   At least one of the scores is outside of the bounds specified.  This can produce a "
                       "peculiar graph.  Do you want to try a different method of range determination?"),
        YesNo | Exclamation, QStringLiteral("Possible Problem!"));
    return answer != MsgBoxAnswer::Yes;
}

void YAxisModeDialog::fallBackToAllScores()
{
    // Button and stored mode are changed together, since checking the button from code does not
    // run onRangeMethodClicked. Bounds already stored are left alone.
    rangeMethodOptions[1]->setChecked(true);
    plots_.YAxisRangeMethod = YAxisRange::AllScores;
}

void YAxisModeDialog::onShowGraphClicked()
{
    shell_.windows.unload(this);
}

void YAxisModeDialog::onResized()
{
    if (layout_.resizeSuppressed())
        return;
    layout_.resize(QStringLiteral("Arial"));
    // Repeated after each resize, because the layout has just lettered the frame anew and the
    // options would otherwise keep their earlier font.
    letterOptions();
}

// The frame's red caption comes from a style sheet, under which the option
// buttons do not take the frame's font; they are given it here, so that
// they are lettered like the frame and the text above it.
void YAxisModeDialog::letterOptions()
{
    for (QRadioButton* option : rangeMethodOptions)
        option->setFont(rangeMethodFrame->font());
}

bool YAxisModeDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only the inner area's resizes lead to a new layout; the event is still handed to the base
    // class and not consumed here.
    if (event->type() == QEvent::Resize && watched == centralWidget())
        onResized();
    return QMainWindow::eventFilter(watched, event);
}
