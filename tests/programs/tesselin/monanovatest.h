#pragma once
// The monotone transformation driven the user's way: the design window's
// MONANOVA choice on a design with replicates (or subjects), the MONANOVA
// window, and the windows it leads to.

#include "tests/programs/tesselin/designtest.h"

#include "programs/tesselin/tesselintablewindow.h"
#include "programs/tesselin/monanovawindow.h"

#include "platform/basic.h"
#include "platform/flexgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <functional>
#include <vector>

namespace tesselin {

// Scores in grid order (factor 1 fastest) of levels[0] x levels[1] x r.
inline std::vector<double> gridScores(int a, int b, int r, const std::function<double(int, int, int)>& score)
{
    std::vector<double> scores;
    for (int k = 0; k < r; ++k)
        for (int j = 0; j < b; ++j)
            for (int i = 0; i < a; ++i)
                scores.push_back(score(i, j, k));
    return scores;
}

class MonanovaTest : public DesignTest {
protected:
    // The design window's choices: the Subjects and the Replicates factor
    // (designation buttons, 6 for none), the analysis and, under the
    // additive model, MONANOVA.
    void chooseMonanova(int subjects, int replicates, int analysis)
    {
        designWindow->Designate[size_t(subjects)]->click();
        designWindow->Designate[size_t(replicates)]->click();
        designWindow->AnovType[size_t(analysis)]->click();
        designWindow->Model[0]->click();
        designWindow->Residual[1]->click();
    }

    MonanovaWindow* applyTransformation()
    {
        designWindow->TransformationButton->click();
        settle();
        return program->shell.windows.find<MonanovaWindow>();
    }

    // Alpha x Beta x Rep, no Subjects factor, the group analysed.
    MonanovaWindow* openMonanova(int a, int b, int r, const std::vector<double>& scores)
    {
        openOn({a, b, r}, {"Alpha", "Beta", "Rep"}, scores, QStringLiteral("Pilot"));
        chooseMonanova(6, 2, 2);
        return applyTransformation();
    }

    // Alpha (3) x Beta (3) x Subj x Rep (2), `subjects` subjects, each
    // subject's scores from `score`.
    MonanovaWindow* openSubjects(int subjects, int analysis, const std::function<double(int, int, int)>& score)
    {
        std::vector<double> scores;
        for (int r = 0; r < 2; ++r)
            for (int s = 0; s < subjects; ++s)
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i)
                        scores.push_back(score(i, j, s) + 0.01 * r);
        openOn({3, 3, subjects, 2}, {"Alpha", "Beta", "Subj", "Rep"}, scores, QStringLiteral("Pilot"));
        chooseMonanova(2, 3, analysis);
        return applyTransformation();
    }

    // Opens the boxes, retypes one and applies the adjustment.
    void adjust(MonanovaWindow* m, QLineEdit* box, const QString& text)
    {
        m->Adjustbutton->click();
        box->clear();
        typeInto(box, text);
        m->Adjustbutton->click();
        settle();
    }

    void calculate(MonanovaWindow* m)
    {
        prompts.answer(MsgBoxAnswer::OK);
        m->CalculateButton->click();
        settle();
    }

    TesselinTableWindow* table() { return program->shell.windows.find<TesselinTableWindow>(); }

    // The grid row whose source is `source`, or -1.
    int gridRow(const QString& source)
    {
        FlexGrid* grid = table()->tableGrid;
        for (int row = 1; row < grid->Rows(); ++row)
            if (grid->TextMatrix(row, 0).trimmed() == source)
                return row;
        return -1;
    }

    double tableSS(const QString& source)
    {
        const int row = gridRow(source);
        EXPECT_GT(row, 0) << source.toStdString();
        return row > 0 ? CDbl(table()->tableGrid->TextMatrix(row, 2)) : NAN;
    }
};

// exp of an additive model: additive again after a monotone transformation.
inline double additiveScore(int i, int j, int)
{
    const double a[] = {0, 0.7, 1.6};
    const double b[] = {0, 0.4, 1.3};
    return std::exp(a[i] + b[j]);
}

}  // namespace tesselin
