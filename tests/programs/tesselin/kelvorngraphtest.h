#pragma once
// A fixture that opens the transformation graph after the polynomial
// transformation the user's way, from the table window, with the reference
// transformed scores of the engine tests (the independent least-squares
// fit's coefficients applied to the scores and rescaled to their range).

#include "tests/programs/tesselin/kelvorntest.h"

#include "programs/tesselin/kelvorngraph.h"

#include <vector>

class KelvornGraphTest : public KelvornTest {
protected:
    // The final table of the polynomial of `degree`, then the graph opened
    // from it.
    KelvornGraph* openGraph(const TwoWay& w, int degree)
    {
        Kelvorn* kelvorn = openKelvorn(w);
        if (!kelvorn)
            return nullptr;
        kelvorn->Criterion[2]->click();
        retype(kelvorn->CriterionValue, QString::number(degree));
        kelvorn->View[1]->click();
        prompts.answer(MsgBoxAnswer::OK);  // "Final requested degree!"
        kelvorn->ReturnButton->click();
        settle();
        if (!table())
            return nullptr;
        table()->KelvorngraphButton->click();
        settle();
        return graph();
    }

    KelvornGraph* graph() { return program->shell.windows.find<KelvornGraph>(); }

    // The reference's transformed scores at degree 3.
    static std::vector<double> referenceScores(const TwoWay& w)
    {
        std::vector<double> values;
        for (Real v : ReferenceTransform(w, ReferenceCoefficients(w, 3)))
            values.push_back(double(v));
        return values;
    }

    const TwoWay design_ = CurvedDesign(3, 4, 2, 0.3);
};
