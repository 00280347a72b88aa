#pragma once
// A program's analysis as the shared windows see it, without any program's
// engine: the scores in force in one cell array shaped by the design, the
// analyses and the Subjects factor the test chooses, headings and captions
// of its own, and the means of a pair worked out by brute force over every
// cell (of one subject's cells for a subject's step). Tests of common/ run
// the shared windows on it.

#include "common/problem/analysis.h"
#include "common/problem/problem.h"
#include "common/stats/cellarray.h"
#include "platform/basic.h"

#include <QString>

#include <vector>

class FakeAnalysis : public Analysis {
public:
    explicit FakeAnalysis(Problem& problem) : problem_(problem) {}

    void loadScores() override
    {
        ++loads;
        cells_ = CellArray(designLevels());
        cells_.values() = CurrentScores(problem_);
    }
    void clearScores() override { cells_ = CellArray(designLevels()); }
    std::vector<double> workingScores() const override { return cells_.values(); }
    // The working cell array, at({level of factor 1, level of factor 2 ...}).
    const CellArray& cells() const { return cells_; }

    AnalysisChoice analysisChoice() const override { return choice; }
    int subjectCount() const override
    {
        const Design& d = problem_.design;
        return subjectsFactor > 0 && subjectsFactor <= d.NumFactors ? d.FactorLevels[size_t(subjectsFactor)] : 0;
    }
    // "<label>  Subject n", "<label>  Group", or the label for the whole.
    QString stepHeading(const AnalysisStep& step) const override
    {
        const QString& base = problem_.design.ProblemLabel;
        switch (step.kind) {
        case AnalysisStep::Kind::Subject: return base + QStringLiteral("  Subject") + Str(step.subject);
        case AnalysisStep::Kind::Group: return base + QStringLiteral("  Group");
        case AnalysisStep::Kind::Whole: break;
        }
        return base;
    }
    QString meansCaption() const override { return caption; }

    CellArray pairMeans(int first, int second, const AnalysisStep& step) const override
    {
        const Design& d = problem_.design;
        const bool oneSubject = step.kind == AnalysisStep::Kind::Subject;
        CellArray sums({d.FactorLevels[size_t(first)], d.FactorLevels[size_t(second)]});
        CellArray counts = sums;
        const std::vector<int> levels = designLevels();
        std::vector<int> at(levels.size() + 1, 1);
        for (size_t cell = 0; cell < cells_.size(); ++cell) {
            size_t rest = cell;
            for (size_t f = 0; f < levels.size(); ++f) {
                at[f + 1] = int(rest % size_t(levels[f])) + 1;
                rest /= size_t(levels[f]);
            }
            if (oneSubject && at[size_t(subjectsFactor)] != step.subject)
                continue;
            sums.at({at[size_t(first)], at[size_t(second)]}) += cells_[cell];
            counts.at({at[size_t(first)], at[size_t(second)]}) += 1;
        }
        for (size_t p = 0; p < sums.size(); ++p)
            sums[p] /= counts[p];
        return sums;
    }

    PlotContext plotContext() const override
    {
        PlotContext context = plot;
        context.subjectsFactor = subjectsFactor;
        context.replicatesFactor = replicatesFactor;
        return context;
    }

    // What the test chooses: the analyses, the Subjects and Replicates
    // factors (0 for none), the means window's caption and the rest of the
    // plot context.
    AnalysisChoice choice = AnalysisChoice::Group;
    int subjectsFactor = 0;
    int replicatesFactor = 0;
    QString caption = QStringLiteral("Cell Means");
    PlotContext plot;
    // How many times the scores in force were loaded.
    int loads = 0;

private:
    std::vector<int> designLevels() const
    {
        std::vector<int> levels;
        for (int f = 1; f <= problem_.design.NumFactors; ++f)
            levels.push_back(problem_.design.FactorLevels[size_t(f)]);
        return levels;
    }

    Problem& problem_;
    CellArray cells_;
};
