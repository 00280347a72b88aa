// The shared scale table on Lisketh's comparisons: the same F, p and
// questions with the scores in any unit from 1e-30 to 1e30 and on a large
// offset. Every factor of the table's designs has two levels, so each of
// its sources is one comparison of the cells: the product of the +-1 codes
// of its factors, which with equal cell sizes has the factorial sum of
// squares. The Replicates designs are independent groups (the cells), the
// Subjects designs repeated measures (the levels of the other factor).

#include "programs/lisketh/engine/comparisontable.h"

#include "tests/common/stats/scaletable.h"

#include <gtest/gtest.h>

using namespace scaletable;

namespace {

std::vector<AnovaRow> runCase(const ScaleCase& c, const std::vector<double>& scores)
{
    const size_t designated = size_t(c.designated - 1);
    std::vector<size_t> factors;  // the factors other than the designated one
    for (size_t f = 0; f < c.levels.size(); ++f)
        if (f != designated)
            factors.push_back(f);
    const size_t cells = size_t(1) << factors.size();
    lisketh::GroupScores groups(cells);
    for (size_t index = 0; index < scores.size(); ++index) {
        size_t rest = index, cell = 0;
        for (size_t f = 0; f < c.levels.size(); ++f) {
            const size_t level = rest % size_t(c.levels[f]);
            rest /= size_t(c.levels[f]);
            for (size_t position = 0; position < factors.size(); ++position)
                if (factors[position] == f)
                    cell += level << position;
        }
        groups[cell].push_back(scores[index]);
    }
    lisketh::ComparisonRequest request;
    for (size_t subset = 1; subset < cells; ++subset) {
        std::vector<double> set;
        for (size_t cell = 0; cell < cells; ++cell) {
            double code = 1;
            for (size_t position = 0; position < factors.size(); ++position)
                if (subset >> position & 1)
                    code *= (cell >> position & 1) ? 1 : -1;
            set.push_back(code);
        }
        QString name;
        for (size_t position = 0; position < factors.size(); ++position)
            if (subset >> position & 1)
                name += (name.isEmpty() ? QString() : QStringLiteral("x")) + QLatin1Char(c.names[factors[position]]);
        request.sets.push_back(set);
        request.names << name;
    }
    const lisketh::Design design = c.error == ErrorKind::Replicates ? lisketh::Design::IndependentGroups
                                                                     : lisketh::Design::RepeatedMeasures;
    const lisketh::ComparisonTable t = BuildComparisonTable(lisketh::ComputeGroupSums(groups, design), request);
    if (t.lastRow == 0) {
        // Stopped at a zero error term: no row has an F.
        std::vector<AnovaRow> rows;
        for (const QString& name : request.names)
            rows.push_back(AnovaRow{name, {}, {}, {}, {}, {}});
        return rows;
    }
    return AnovaRows(t.table, 2, t.lastRow);
}

}  // namespace

TEST(ScaleTable, SameFPAndQuestionsInEveryUnit)
{
    CheckScaleTable(runCase);
}
