// The effect-size panels of the results window: a click on a panel or any
// of its labels shows omega squared, or computes and shows the post hoc
// power of the F test, afresh each time.

#include "programs/darrowin/results/form3.h"

#include "platform/formatnumber.h"
#include "programs/darrowin/darrowinprogram.h"
#include "programs/darrowin/engine/onewaypower.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace darrowin {

void Form3::Picture1_Click()
{
    Label4->setText(QStringLiteral("= ") + FormatShortNumber(program_.results.anova.omegaSquared, 3, false));
}

void Form3::Picture2_Click()
{
    const double power = OneWayPostHocPower(program_.results.anova, program_.results.stats);
    Label6->setText(QStringLiteral("= ") + FormatShortNumber(power, 2, false));
    Picture2->setFocus();
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Picture1 || watched == OmegaSymbol || watched == Label3 || watched == Label4)
            Picture1_Click();
        else if (watched == Picture2 || watched == Label5 || watched == Label6)
            Picture2_Click();
    }
    return AnovaTableWindow::eventFilter(watched, event);
}

}  // namespace darrowin
