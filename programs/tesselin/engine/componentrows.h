#pragma once
// Rows of the multiplicative model: under each two-, three- and four-way
// interaction, its bilinear (linear x linear ...) component and either the
// residual or every further product of polynomial components.

#include "programs/tesselin/engine/anovarows.h"

#include <vector>

namespace tesselin {

// The name of polynomial component c (1 "Linear", 2 "Quad" ... 9 "Nonic");
// higher components, which only factors of more than ten levels have, are
// "Deg10", "Deg11" ...
QString ComponentName(const AnalysisSpec& analysis, int component);

class ComponentRows {
public:
    explicit ComponentRows(TableRows& rows);

    // Appends the component rows of source `mask` when the multiplicative
    // model is chosen and some factor of the source has more than two
    // levels. In the Subjects error layout (called after the source's own
    // error row) each component row gets an error row of its own and is
    // tested against it. Returns false when the user stopped the analysis.
    bool append(unsigned mask);

    // The residual error rows of the Subjects error layout, filled once the
    // table's source and error rows are complete. Returns false when the
    // user stopped the analysis.
    bool completeResiduals();

private:
    struct Contrast {
        std::vector<int> components;  // per factor of the source
        QString label;
    };

    class Contraction;

    std::vector<Contrast> contrastsOf(const std::vector<int>& factors) const;
    const CoefficientTable* coefficientsFor(int factor) const;
    bool appendContrastRow(const std::vector<int>& factors, const Contrast& contrast, Contraction& totals,
                           Contraction& subjectTotals, double perTotal, bool bilinear, double& ss);
    bool testComponent(int row, int errorRow);

    TableRows& rows_;
    EngineState& state_;
    std::vector<int> residualErrorRows_;
};

}  // namespace tesselin
