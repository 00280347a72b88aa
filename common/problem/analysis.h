#pragma once
// What a program tells the shared windows about its own analysis. The data
// grid, its dialogs and the cell means window know the shared problem
// (problem.h) and ask the program, through this interface, for what only
// its engine knows: its cell arrays, how its results step through subjects
// and the group, the headings of those steps and the means of a pair of
// factors. A window never changes the shared design to compute something.

#include "common/stats/cellarray.h"

#include <QString>

#include <vector>

// Which analyses a problem asks for; the values are the codes the design
// windows store.
enum class AnalysisChoice {
    None = 0,
    Individual = 1,          // each subject on its own
    IndividualAndGroup = 2,  // each subject, then the group
    Group = 3,               // the group only
};

// What a result window shows: the whole design as it stands, one subject's
// part of it, or the group of all subjects.
struct AnalysisStep {
    enum class Kind { Whole, Subject, Group };
    Kind kind = Kind::Whole;
    int subject = 0;  // from 1, for Kind::Subject

    static AnalysisStep whole() { return {}; }
    static AnalysisStep ofSubject(int s) { return {Kind::Subject, s}; }
    static AnalysisStep group() { return {Kind::Group, 0}; }
};

// What the two-way plots need to know of a program's analysis beyond the
// shared problem: which factors are not substantive, which model and
// functional scale values were chosen, and, when the scores in use come
// from a transformation toward additivity, how the program titles the plot
// and where its Return goes.
struct PlotContext {
    int subjectsFactor = 0;    // design numbers; 0 (kNoFactor) for none
    int replicatesFactor = 0;
    bool multiplicativeModel = false;
    // Where the functional scale values come from: the factors' marginal
    // means, a least-squares fit, or a source the plots do not draw.
    enum class ScaleValues { Other, MarginalMeans, LeastSquares };
    ScaleValues scaleValues = ScaleValues::Other;
    bool marginalScaleValues() const { return scaleValues == ScaleValues::MarginalMeans; }

    // The plot shows the scores of a transformation toward additivity.
    bool transformed = false;
    // Its window title, named by the program.
    QString transformedCaption;
    // The heading of each pair: "Cell Means for A x B", "(Transf.) Means for
    // A x B", or the one of the two the problem's transformed flag calls
    // for, followed by the suffix.
    enum class MeansHeading { AsScores, CellMeans, TransformedMeans };
    MeansHeading transformedHeading = MeansHeading::AsScores;
    QString headingSuffix;
    // The label of the analysis whose transformed scores are plotted (one
    // subject's or the group's), shown above the plot as above its table.
    QString transformedLabel;
    // Return shows the table of the transformed scores; otherwise the
    // transformation's own window.
    bool returnsToTable = false;

    // A program whose plot window differs from the common one in more than
    // texts names its variant. Brimmeck's: the title of each pair names the
    // analysis mode (pairTitle before "A x B"), the flipped drawing carries
    // single-precision means, Next set and Print leave the other commands
    // as they were, Word pastes the picture specially, and Return goes back
    // to the window that opened the plot.
    enum class Variant { Common, Brimmeck };
    Variant variant = Variant::Common;
    QString pairTitle;
};

// One level of a single factor in a table of group means: the number of
// its scores, their mean and their standard deviation.
struct GroupMeansLine {
    int n = 0;
    double mean = 0.0;
    double sd = 0.0;
};

class Analysis {
public:
    virtual ~Analysis() = default;

    // The problem's scores in force (CurrentScores) go into the program's
    // cell arrays, after the data grid accepted, adjusted or restored them.
    virtual void loadScores() = 0;
    // Empties the program's cell arrays, sized by the design's levels.
    virtual void clearScores() = 0;
    // The scores the analyses now work on, in grid order.
    virtual std::vector<double> workingScores() const = 0;

    // The analyses the user chose, and the number of subjects the results
    // step through one by one (0 when the design has no Subjects factor).
    virtual AnalysisChoice analysisChoice() const = 0;
    virtual int subjectCount() const = 0;
    // Whether the results step through the subjects one by one: individual
    // analyses were chosen and the design has subjects.
    bool stepsThroughSubjects() const
    {
        const AnalysisChoice choice = analysisChoice();
        return (choice == AnalysisChoice::Individual || choice == AnalysisChoice::IndividualAndGroup)
            && subjectCount() > 0;
    }

    // The heading under which a step's results are shown.
    virtual QString stepHeading(const AnalysisStep& step) const = 0;
    // The caption of the cell means window for the scores in force.
    virtual QString meansCaption() const = 0;

    // The cell means of factors `first` and `second` (design numbering) for
    // a step: means.at({level of first, level of second}).
    virtual CellArray pairMeans(int first, int second, const AnalysisStep& step) const = 0;

    // The marginal means of the levels of `first` (entries 1..levels, entry
    // 0 unused) that come with the means of the pair (first, second) for a
    // step: the functional scale values the plots put on the abscissa. By
    // default the mean of each row of pairMeans, which is the marginal mean
    // in a design with equal cell sizes.
    virtual std::vector<double> pairLevelMeans(int first, int second, const AnalysisStep& step) const;

    // The group means the cell means window shows and the plot draws in
    // place of a two-way table when the design has a single factor to
    // compare (one line per level of factor 1); empty when the design has
    // pairs to tabulate.
    virtual std::vector<GroupMeansLine> groupMeans() const { return {}; }

    // What the two-way plots need of the analysis; a program without
    // Subjects or Replicates factors, models or transformations keeps the
    // default.
    virtual PlotContext plotContext() const { return {}; }
};
