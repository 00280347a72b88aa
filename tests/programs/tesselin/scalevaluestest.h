#pragma once
// The scale values and coefficient entry windows opened from the design
// window on a Dose (3) x Time (2) x Subject (2) x Rep (2) problem, as a user
// opens them.

#include "tests/programs/tesselin/designtest.h"

#include "platform/flexgrid.h"
#include "programs/tesselin/scalevalueswindow.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tesselin {

class ScaleValuesTest : public DesignTest {
protected:
    // Scores by Rep, Subject, Time and Dose, Dose fastest. Rep 2 is Rep 1
    // plus 2. Subject 1: Time 1 2, 4, 8; Time 2 4, 6, 14. Subject 2: Time 1
    // 1, 5, 9; Time 2 3, 7, 11.
    static std::vector<double> scores()
    {
        return {2, 4, 8, 4, 6, 14, 1, 5, 9, 3, 7, 11, 4, 6, 10, 6, 8, 16, 3, 7, 11, 5, 9, 13};
    }

    // Subjects and replicates designated, both analyses, the model chosen.
    void designate(int model)
    {
        openOn({3, 2, 2, 2}, {"Dose", "Time", "Subject", "Rep"}, scores(), QStringLiteral("Pilot"));
        designWindow->Designate[2]->click();
        designWindow->Designate[3]->click();
        designWindow->AnovType[1]->click();
        designWindow->Model[model]->click();
    }

    // The design with the additive model, and Show Scale Values.
    ScaleValuesWindow* openScaleValues()
    {
        designate(0);
        designWindow->ScaleValues->click();
        return scaleValues();
    }

    // Starts the rescaling and gives `first` to Dose level 1 and `third`
    // to level 3, accepted with Inputs OK.
    void rescaleDose(ScaleValuesWindow* w, const QString& first, const QString& third)
    {
        prompts.answer(MsgBoxAnswer::OK);
        w->RescaleButton->click();
        typeAt(w->valuesGrid, 1, 2, first);
        typeAt(w->valuesGrid, 3, 2, third);
        w->RescaleButton->click();
    }

    ScaleValuesWindow* scaleValues()
    {
        settle();
        return program->shell.windows.find<ScaleValuesWindow>();
    }

    static QStringList column(const FlexGrid* grid, int col)
    {
        QStringList texts;
        for (int row = 0; row < grid->Rows(); ++row)
            texts << grid->TextMatrix(row, col);
        return texts;
    }

    // The user clicks a level's cell and types into it.
    static void typeAt(FlexGrid* grid, int row, int col, const QString& text)
    {
        const QModelIndex index = grid->model()->index(row - grid->FixedRows(), col);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QTest::keyClicks(grid, text);
    }
};

}  // namespace tesselin
