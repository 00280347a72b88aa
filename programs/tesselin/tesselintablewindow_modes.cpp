// The table window's buttons and menu items in each transformation mode:
// the polynomial transformation (shown whole or step by step), the
// monotone transformation, or none.

#include "programs/tesselin/tesselintablewindow.h"

#include "programs/tesselin/tesselinwindows.h"
#include "common/shell/shell.h"
#include "programs/tesselin/engine/state.h"
#include "platform/basic.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace tesselin {

namespace {

// Designed positions in twips, before the analysis mode moves the buttons.
constexpr ControlPlace kTableWindowModesPlaces[] = {
    // name                   left   top  width  height
    {"tableGrid",                  240, 1275,  8394,  4065},
    {"headingLabel",                2280,    0,  6372,   580},
    {"legendLabel",                 240,  240,  8292,  1032},
    {"savingImage",                 360,  150,   615,   495},
    {"NextButton",             720, 5400,  3135,   465},
    {"CancelButton",          4440, 5400,  4092,   465},
    {"PlotsButton",           7080, 5918,  1335,   390},
    {"KelvorngraphButton",     240, 5918,  3135,   390},
    {"KelvornButton",         3600, 5918,  3015,   390},
};

// Returns a reference into the vector, so callers edit the entry in place and must not let the
// vector grow while they hold it. An unknown name stops a debug build; otherwise the first entry,
// tableGrid, is returned.
ControlPlace& placeOf(std::vector<ControlPlace>& places, const char* name)
{
    for (ControlPlace& place : places)
        if (qstrcmp(place.name, name) == 0)
            return place;
    Q_ASSERT(false);
    return places.front();
}

// onNextClicked compares the button's text with this same literal, ampersand included, so the two
// must change together.
const QString kTableWindowModesNewProblem = QStringLiteral("&New Problem");

}  // namespace

// Starts from a fresh copy of the designed places on each call, so the shifts for a mode never add
// up over repeated calls.
std::vector<ControlPlace> TesselinTableWindow::placesForMode() const
{
    std::vector<ControlPlace> places(std::begin(kTableWindowModesPlaces), std::end(kTableWindowModesPlaces));
    ControlPlace& next = placeOf(places, "NextButton");
    ControlPlace& cancel = placeOf(places, "CancelButton");
    if (!engine_.transform.KelvornActive) {
        // setButtonsForMode hides the lower row of buttons in this case, so these two can sit 225
        // twips lower.
        next.top = cancel.top = 5625;
        return places;
    }
    next.top = cancel.top = 5400;
    ControlPlace& graph = placeOf(places, "KelvorngraphButton");
    graph.left = 360;
    graph.width = 3615;
    graph.top = 6000;
    placeOf(places, "KelvornButton").top = 6000;
    ControlPlace& plots = placeOf(places, "PlotsButton");
    plots.left = 5500;
    if (shell_.results.NumSelectedItems > 0)
        plots.top = 6000;
    if (windows_.ShowEachStep) {
        // The heading moves left to make room for the step's suffix.
        ControlPlace& label = placeOf(places, "headingLabel");
        const QString text = StepHeading(engine_);
        // A long heading starts a quarter of the way along NextButton: 720 + 0.25 * 3135 =
        // 1503.75, rounded to 1504.
        if (text.size() > 10) {
            label.left = CInt(next.left + 0.25 * next.width);
        } else if (!text.isEmpty()) {
            // Left and width change by the same amount, so the right edge stays at 8652. A text 60
            // pixels wide at 15 twips per pixel and scale 1 gives 900 twips: left 1380, width
            // 7272.
            const double pixels = QFontMetrics(font()).horizontalAdvance(text);
            const int twips = int(std::lround(pixels * shell_.layout.screen.twipsPerPixelX
                                              / shell_.layout.LayoutScale));
            label.left -= twips;
            label.width += twips;
        }
        // Stepping puts KelvornButton, from 3600 to 6615, between the other two. The graph button
        // now ends at 3255 and PlotsButton begins at 6720; at their places set above, both would
        // overlap it.
        graph.left = 120;
        graph.width = 3135;
        plots.left = 6720;
    }
    return places;
}

// Sets up the polynomial's controls or hides them, then lets the MONANOVA part override the
// result. That order matters, since the first part hides Saveitem, which MONANOVA needs visible.
void TesselinTableWindow::setButtonsForMode()
{
    TransformationState& t = engine_.transform;
    const AnalysisSpec& a = engine_.analysis;
    const ResultWindowsState& r = shell_.results;
    const bool both = a.AnalysisChoice == ::AnalysisChoice::IndividualAndGroup;
    if (t.KelvornActive) {
        if (r.NextButtonCaption != kTableWindowModesNewProblem)
            NextButton->setText(r.NextButtonCaption);
        KelvorngraphButton->show();
        if (r.NumSelectedItems > 0) {
            PlotsButton->show();
            if (r.NumSelectedItems == 1)
                PlotsButton->setText(QStringLiteral("&Plot"));
        }
        Saveitem->setVisible(true);
        if (both) {
            separa->setVisible(true);
            Appenditem->setVisible(true);
            Appenditem->setEnabled(false);
        }
        if (windows_.ShowEachStep) {
            // The limit of 10 is the one placesForMode uses to choose the wide heading, so
            // position and alignment must keep the same test.
            if (StepHeading(engine_).size() > 10)
                headingLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            KelvornButton->show();
            KelvornButton->setEnabled(true);
            // Before the first step there is no transformed result to graph or save;
            // onKelvornClicked enables these again after a step that ends in Continue.
            KelvorngraphButton->setEnabled(false);
            Saveitem->setEnabled(false);
            Appenditem->setEnabled(false);
        } else {
            PlotsButton->setEnabled(true);
            KelvorngraphButton->setEnabled(true);
            // Appending needs a file saved earlier and a later subject. Subject 2 of 3 qualifies
            // while the caption is "&Next Subject", but not once the caption is "&First Subject".
            const bool stepping = r.NextButtonCaption == QLatin1String("&Next Subject")
                || r.NextButtonCaption == QLatin1String("&Group");
            if (r.TransformedValuesPath.size() > 1 && both && a.CurrentSubject > 1 && stepping) {
                Appenditem->setEnabled(true);
                Appenditem->setText(r.AppendValuesCaption);
            }
        }
    } else {
        for (QPushButton* b : {KelvornButton, KelvorngraphButton, PlotsButton})
            b->hide();
        for (QAction* item : {Saveitem, separa, Appenditem})
            item->setVisible(false);
    }
    if (!t.MonanovaActive)
        return;
    for (QPushButton* b : {NextButton, PlotsButton, KelvorngraphButton, KelvornButton})
        b->hide();
    Saveitem->setVisible(true);
    // When subjects and group are both analysed, only subject 1 may start a file; subject 2 and
    // later can only append to it.
    Saveitem->setEnabled(!(both && a.CurrentSubject != 1));
    CancelButton->setText(QStringLiteral("&Return to MONANOVA screen"));
    const QString label = StepHeading(engine_);
    // An empty label gives just "Transformed by MONANOVA"; otherwise the words follow the label
    // after "; ".
    engine_.analysis.StepLabel = label + (label.isEmpty() ? QStringLiteral("Transformed by MONANOVA")
                                                          : QStringLiteral("; Transformed by MONANOVA"));
    if (both) {
        separa->setVisible(true);
        Appenditem->setVisible(true);
        Appenditem->setEnabled(false);
        if (r.TransformedValuesPath.size() > 1 && a.CurrentSubject > 1) {
            Appenditem->setEnabled(true);
            Appenditem->setText(r.AppendValuesCaption);
        }
    }
}

}  // namespace tesselin
