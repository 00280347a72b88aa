#pragma once
// An independent reference for the polynomial transformation of a
// two-factor design with replicates: the fit as a direct least-squares
// solution in long double from the interaction of the cell means of each
// power (double centring), never from contrasts; and the table rows a run
// must leave, checked against it.

#include "programs/tesselin/engine/state.h"

#include "testdesigns.h"

#include <functional>
#include <vector>

namespace tesselin {

using Real = long double;

// A x B with r replicates, scores in grid order (A fastest, then B, then
// the replicate).
struct TwoWay {
    int a = 0, b = 0, r = 0;
    std::vector<double> scores;
    double at(int i, int j, int k) const { return scores[size_t(i + a * (j + b * k))]; }
};

// Interaction residuals of the cell means of f(y): m_ij - m_i. - m_.j + m_..
std::vector<Real> Interaction(const TwoWay& w, const std::function<Real(Real)>& f);

// Coefficients c2..cd (by power, entries 0 and 1 unused) minimising the
// interaction sum of squares of y + sum c_j y^j.
std::vector<Real> ReferenceCoefficients(const TwoWay& w, int d);

// y + sum c_j y^j mapped linearly onto [min y, max y].
std::vector<Real> ReferenceTransform(const TwoWay& w, const std::vector<Real>& c);

// The interaction sum of squares of values given in grid order.
Real InteractionSS(const TwoWay& w, const std::vector<Real>& values);

// Scores whose interaction a quadratic nearly removes: y solves
// y + 0.05 y^2 = u with u additive in A and B plus a disturbance.
TwoWay CurvedDesign(int a, int b, int r, double disturbance);

// Scores with an interaction that no polynomial removes: the A effect
// reverses between the levels of B.
TwoWay CrossoverDesign(int a, int b, int r);

// The whole design analysed with the Replicates error term, reducing A x B
// under `rule` with `criterion`.
EngineState KelvornProblem(const TwoWay& w, StoppingRule rule, double criterion);

// The first row labelled `source`; none when there is no such row.
const TableRow* FindRow(const std::vector<TableRow>& rows, const QString& source);

// The table's interaction row, transformation row, coefficient rows and the
// transformed scores against the reference at degree d.
void ExpectTableOfDegree(const EngineState& state, const TwoWay& w, int d);

}  // namespace tesselin
