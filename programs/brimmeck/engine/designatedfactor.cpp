#include "programs/brimmeck/engine/designatedfactor.h"

#include <QtGlobal>

namespace brimmeck {

namespace {

// Moves entry i to i - 1 for every i above `from` up to `last`.
template <typename T>
void moveDown(std::vector<T>& v, int from, int last)
{
    for (int i = from + 1; i <= last && size_t(i) < v.size(); ++i)
        v[size_t(i - 1)] = v[size_t(i)];
}

template <typename T>
void moveUp(std::vector<T>& v, int from, int last)
{
    for (int i = last; i > from && size_t(i) < v.size(); --i)
        v[size_t(i)] = v[size_t(i - 1)];
}

}  // namespace

DesignatedFactorExtraction::DesignatedFactorExtraction(BrimmeckDesign& design, std::vector<double>* proportionalFactorSS)
    : design_(design), proportionalFactorSS_(proportionalFactorSS)
{
    const int k = design.NumFactors;
    const int s = design.DesignatedFactor;
    Q_ASSERT(s >= 1 && s <= k);
    levelsBackup_ = design.Levels;
    namesBackup_ = design.FactorNames;
    fullNamesBackup_ = design.FullFactorNames;
    labelsBackup_ = design.LevelLabels;
    moveDown(design.Levels, s, k);
    moveDown(design.FactorNames, s, k);
    moveDown(design.FullFactorNames, s, k);
    if (design.UseLevelLabels)
        moveDown(design.LevelLabels, s, k);
    if (proportionalFactorSS_)
        moveDown(*proportionalFactorSS_, s, k);
    designatedBackup_ = s;
    design.DesignatedFactor = k;
    design.NumFactors = k - 1;
    design.NumScores = design.NumCells;
}

DesignatedFactorExtraction::~DesignatedFactorExtraction()
{
    restore();
}

void DesignatedFactorExtraction::restore()
{
    if (restored_)
        return;
    restored_ = true;
    const int k = ++design_.NumFactors;
    const int s = designatedBackup_;
    design_.DesignatedFactor = s;
    for (int i = k; i >= s; --i) {
        design_.Levels[size_t(i)] = i == s ? design_.PlannedScoresPerCell : levelsBackup_[size_t(i)];
        design_.FactorNames[size_t(i)] = namesBackup_[size_t(i)];
        design_.FullFactorNames[size_t(i)] = fullNamesBackup_[size_t(i)];
        if (design_.UseLevelLabels)
            design_.LevelLabels[size_t(i)] = labelsBackup_[size_t(i)];
    }
    if (proportionalFactorSS_)
        moveUp(*proportionalFactorSS_, s, k);
}

}  // namespace brimmeck
