#include "common/stats/studentizedrange.h"

#include "common/stats/normaldistribution.h"

#include <array>
#include <cmath>

namespace stats {

namespace {

// Constants of AS 190.
constexpr double kStep = 0.45;            // spacing of the rows and the chi nodes
constexpr double kLargeSample = 120.0;    // above this v counts as infinite
constexpr double kNodeCut = 0.00003;      // a chi node this small ends its side
constexpr double kRowCut = 0.0001;        // two rows this small end the sum
constexpr int kMinNodes = 3;
constexpr int kNodesPerSide = 15;
constexpr int kMinRows = 7;
constexpr int kMaxRows = 15;

// The chi nodes of one call: q and v scaled at each node, worked out on
// first use and kept for the other rows. Side 1 (positive steps) uses
// slots 1..15, side 2 slots 16..30.
struct ChiNodes {
    std::array<double, 2 * kNodesPerSide + 1> qw{};
    std::array<double, 2 * kNodesPerSide + 1> vw{};
    std::array<bool, 2 * kNodesPerSide + 1> known{};
};

// The chi nodes' contribution to one row gk of the outer sum.
double chiNodesOfRow(double gk, double w0, double pz, double q, double v, double h, double r1, int k,
                     ChiNodes& nodes)
{
    double pk = 0.0;
    for (int side = 1; side <= 2; ++side) {
        for (int j = 1; j <= kNodesPerSide; ++j) {
            const int jj = j + (side == 2 ? kNodesPerSide : 0);
            if (!nodes.known[size_t(jj)]) {
                const double hj = side == 1 ? h * j : -h * j;
                const double ehj = std::exp(hj);
                nodes.qw[size_t(jj)] = q * ehj;
                nodes.vw[size_t(jj)] = v * (hj + 0.5 - ehj * ehj / 2.0);
                nodes.known[size_t(jj)] = true;
            }
            double pj = 0.0;
            const double x = NormalTail(gk - nodes.qw[size_t(jj)], true) - pz;
            if (x > 0.0)
                pj = std::exp(w0 + nodes.vw[size_t(jj)] + r1 * std::log(x));
            pk += pj;
            if (pj <= kNodeCut && (jj > kMinNodes || k > kMinRows))
                break;
        }
    }
    return pk;
}

}  // namespace

double StudentizedRangeProb(double q, double v, double r, RangeFault& fault)
{
    fault = (v < 1.0 || r < 2.0) ? RangeFault::BadDegrees : RangeFault::None;
    if (q <= 0.0 || fault != RangeFault::None)
        return 0.0;

    const double g = kStep * std::pow(r, -0.2);
    const double gmid = 0.5 * std::log(r);
    const double r1 = r - 1.0;
    const bool largeSample = v > kLargeSample;
    double h = 0.0;
    double c = 0.0;
    if (largeSample) {
        c = std::log(r * g * 0.39894228);
    } else {
        h = kStep * std::pow(v, -0.5);
        const double vh = v / 2.0;
        double c0 = 0.0;
        if (std::fabs(v - 1.0) <= 1e-7)
            c0 = 0.193064705;
        else if (std::fabs(v - 2.0) <= 1e-7)
            c0 = 0.293525326;
        else
            c0 = std::sqrt(vh) * 0.318309886
                / (1.0 + ((-0.00268132716 / vh + 0.00347222222) / vh + 0.0833333333) / vh);
        c = std::log(c0 * r * g * h);
    }

    ChiNodes nodes;
    double sum = 0.0;
    double pk1 = 1.0;
    double pk2 = 1.0;
    for (int k = 1; k <= kMaxRows; ++k) {
        const int rowsOfK = k == 1 ? 1 : 2;
        for (int row = 0; row < rowsOfK; ++row) {
            const double gk = row == 0 ? gmid + (k - 1) * g : gmid - (k - 1) * g;
            double pk = 0.0;
            if (!(pk2 <= kRowCut && k > kMinRows)) {
                const double w0 = c - gk * gk / 2.0;
                const double pz = NormalTail(gk, true);
                const double x = NormalTail(gk - q, true) - pz;
                if (x > 0.0)
                    pk = std::exp(w0 + r1 * std::log(x));
                if (!largeSample)
                    pk += chiNodesOfRow(gk, w0, pz, q, v, h, r1, k, nodes);
            }
            sum += pk;
            if (k > kMinRows && pk <= kRowCut && pk1 <= kRowCut)
                return sum;
            pk2 = pk1;
            pk1 = pk;
        }
    }
    return sum;
}

double StudentizedRangeStart(double p, double v, double r)
{
    double t = NormalQuantile(0.5 + 0.5 * p);
    if (v < kLargeSample)
        t = t + (t * t * t + t) / v / 4.0;
    double s = 0.8832 - 0.2368 * t;
    if (v < kLargeSample)
        s = s - 1.214 / v + 1.208 * t / v;
    return t * (s * std::log(r - 1.0) + 1.4142);
}

double StudentizedRangeQuantile(double p, double v, double r, RangeFault& fault)
{
    constexpr double kTolerance = 0.001;
    constexpr int kEvaluations = 8;

    fault = RangeFault::None;
    if (v < 1.0 || r < 2.0)
        fault = RangeFault::BadDegrees;
    if (p < 0.90 || p > 0.99)
        fault = RangeFault::BadProbability;
    if (fault != RangeFault::None)
        return 0.0;

    RangeFault inner = RangeFault::None;
    double q1 = StudentizedRangeStart(p, v, r);
    double p1 = StudentizedRangeProb(q1, v, r, inner);
    if (inner != RangeFault::None) {
        fault = RangeFault::InnerFault;
        return 0.0;
    }
    double estimate = q1;
    if (std::fabs(p1 - p) < kTolerance)
        return estimate;
    if (p1 > p)
        p1 = 1.75 * p - 0.75 * p1;
    double p2 = p + (p - p1) * (1.0 - p) / (1.0 - p1) * 0.75;
    p2 = std::fmin(std::fmax(p2, 0.80), 0.995);
    double q2 = StudentizedRangeStart(p2, v, r);

    for (int pass = 2; pass <= kEvaluations; ++pass) {
        p2 = StudentizedRangeProb(q2, v, r, inner);
        if (inner != RangeFault::None) {
            fault = RangeFault::InnerFault;
            return estimate;
        }
        const double e1 = p1 - p;
        const double e2 = p2 - p;
        if (e2 == e1)
            return estimate;
        estimate = (e2 * q1 - e1 * q2) / (e2 - e1);
        if (std::fabs(e1) >= std::fabs(e2)) {
            q1 = q2;
            p1 = p2;
        }
        if (std::fabs(p1 - p) < 5.0 * kTolerance)
            break;
        q2 = estimate;
    }
    return estimate;
}

}  // namespace stats
