#pragma once
// Taking the designated factor (Replicates or Subjects) out of the design
// for the analyses that work on one value per cell of the other factors, and
// putting it back.

#include "programs/brimmeck/engine/brimmeckstate.h"

namespace brimmeck {

// Takes the designated factor out of `design`: the factors after it move
// down one place (levels, names, full names, level labels and, in the
// proportional analysis, `proportionalFactorSS`), DesignatedFactor becomes
// the old NumFactors (no factor of the reduced design), NumFactors drops by
// one and NumScores becomes NumCells. The guard puts it back when it goes
// out of scope, on every way out (a completed run, a stop at a question, an
// error thrown), so the design is never left reduced; restore() does it
// earlier. The designated factor comes back with PlannedScoresPerCell levels.
// The cell array is the caller's: it holds the reduced design's cells while
// the factor is out and is left as it is.
class DesignatedFactorExtraction {
public:
    DesignatedFactorExtraction(BrimmeckDesign& design, std::vector<double>* proportionalFactorSS = nullptr);
    ~DesignatedFactorExtraction();
    DesignatedFactorExtraction(const DesignatedFactorExtraction&) = delete;
    DesignatedFactorExtraction& operator=(const DesignatedFactorExtraction&) = delete;

    void restore();

private:
    BrimmeckDesign& design_;
    std::vector<double>* proportionalFactorSS_;
    bool restored_ = false;
    int designatedBackup_ = 0;
    std::vector<int> levelsBackup_;
    std::vector<QString> namesBackup_;
    std::vector<QString> fullNamesBackup_;
    std::vector<QStringList> labelsBackup_;
};

}  // namespace brimmeck
