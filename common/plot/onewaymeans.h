#pragma once
// What the plot of a one-way design's group means draws: each group's mean
// with its 95% and 99% confidence limits, the label of its place on the x
// axis, and the lowest lower and highest upper limit of each level, which
// designated ends of the y axis are checked against; or, after trend tests,
// each group's mean at its abscissa value on a numeric x axis, the axis's
// ends and label pattern chosen by the program. Entries from 1.

#include <QString>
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
    // Trend tests: the groups' abscissa values (entries 1..k; empty for a
    // plot over the groups in order), the x axis's ends, cut into k
    // divisions, and the number pattern of its labels.
    std::vector<double> abscissas;
    double xMinimum = 0;
    double xMaximum = 1;
    QString xLabelFormat;

    int groups() const { return means.empty() ? 0 : int(means.size()) - 1; }
};
