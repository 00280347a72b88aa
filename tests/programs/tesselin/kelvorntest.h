#pragma once
// The polynomial transformation driven the user's way: the design window's
// Kelvorn choice on A x B with replicates, the Kelvorn window, and the table
// window it leads to.

#include "tests/programs/tesselin/designtest.h"

#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/kelvornwindow.h"
#include "tests/programs/tesselin/engine/kelvornreference.h"

#include "platform/flexgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tesselin {

class KelvornTest : public DesignTest {
protected:
    // The design window on A x B with replicates, the group analysed under
    // the additive model, Kelvorn chosen and applied.
    KelvornWindow* openKelvorn(const TwoWay& w)
    {
        openOn({w.a, w.b, w.r}, {"Alpha", "Beta", "Rep"}, w.scores, QStringLiteral("Pilot"));
        return applyKelvorn();
    }

    // On the design window of a design whose third factor is replicates:
    // the third factor designated as replicates, the group analysed under
    // the additive model, Kelvorn chosen and applied.
    KelvornWindow* applyKelvorn()
    {
        designWindow->Designate[6]->click();
        designWindow->Designate[2]->click();
        designWindow->AnovType[2]->click();
        designWindow->Model[0]->click();
        designWindow->Residual[0]->click();
        designWindow->TransformationButton->click();
        settle();
        return program->shell.windows.find<KelvornWindow>();
    }

    TesselinTableWindow* table() { return program->shell.windows.find<TesselinTableWindow>(); }

    // The search run to the polynomial of `degree` with only its final
    // table shown; the message naming the degree is answered.
    void runToDegree(KelvornWindow* kelvorn, const QString& degree)
    {
        kelvorn->Criterion[2]->click();
        retype(kelvorn->CriterionValue, degree);
        kelvorn->View[1]->click();
        prompts.answer(MsgBoxAnswer::OK);
        kelvorn->ReturnButton->click();
        settle();
    }

    // The user empties the value box and types a new value.
    static void retype(QLineEdit* box, const QString& text)
    {
        box->clear();
        typeInto(box, text);
    }

    // The grid row whose source is `source`, or -1.
    int gridRow(const QString& source)
    {
        FlexGrid* grid = table()->tableGrid;
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, 0) == source)
                return row;
        return -1;
    }
};

}  // namespace tesselin
