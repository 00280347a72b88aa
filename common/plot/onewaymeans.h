#pragma once
// What the plot of a one-way design's group means draws: each group's mean
// with its 95% and 99% confidence limits, the label of its place on the x
// axis, and the lowest lower and highest upper limit of each level, which
// designated ends of the y axis are checked against. Entries from 1.

#include <QStringList>

#include <vector>

struct ConfidenceBand {
    std::vector<double> lower;  // entries 1..k
    std::vector<double> upper;
    double lowest = 0;          // the lowest lower and the highest upper limit
    double highest = 0;
};

struct OneWayMeansContent {
    std::vector<double> means;  // entries 1..k
    ConfidenceBand limits95;
    ConfidenceBand limits99;
    QStringList labels;         // entries 1..k

    int groups() const { return means.empty() ? 0 : int(means.size()) - 1; }
};
