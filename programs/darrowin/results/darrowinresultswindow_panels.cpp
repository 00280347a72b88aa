// The effect-size panels of the results window: a click on a panel or any
// of its labels shows omega squared, or computes and shows the post hoc
// power of the F test, afresh each time.

#include "programs/darrowin/results/darrowinresultswindow.h"

#include "platform/formatnumber.h"
#include "programs/darrowin/darrowinprogram.h"
#include "programs/darrowin/engine/onewaypower.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace darrowin {

void DarrowinResultsWindow::onOmegaSquaredPanelClicked()
{
    omegaSquaredValueLabel->setText(QStringLiteral("= ") + FormatShortNumber(program_.results.anova.omegaSquared, 3, false));
}

void DarrowinResultsWindow::onPowerPanelClicked()
{
    const double power = OneWayPostHocPower(program_.results.anova, program_.results.stats);
    powerValueLabel->setText(QStringLiteral("= ") + FormatShortNumber(power, 2, false));
    powerPanel->setFocus();
}

bool DarrowinResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == omegaSquaredPanel || watched == OmegaSymbol || watched == omegaExponentLabel || watched == omegaSquaredValueLabel)
            onOmegaSquaredPanelClicked();
        else if (watched == powerPanel || watched == powerCaptionLabel || watched == powerValueLabel)
            onPowerPanelClicked();
    }
    return AnovaTableWindow::eventFilter(watched, event);
}

}  // namespace darrowin
