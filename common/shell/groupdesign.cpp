/*
 * Translates between a list of group sizes with optional names and the one-factor Design that a
 * problem stores, and splits a flat run of scores by those sizes. DesignedGroups reads the design
 * and SetGroupsDesign writes it, both keeping labels from index 1. The remaining functions word
 * the prompts for groups, supply placeholder names, and check the names before they serve as
 * one-letter axis labels.
 */
#include "common/shell/groupdesign.h"

#include "common/problem/problem.h"
#include "platform/basic.h"
#include "platform/busypointer.h"
#include "platform/prompter.h"

#include <algorithm>
#include <numeric>

int GroupDesign::scoreCount() const
{
    return std::accumulate(sizes.begin(), sizes.end(), 0);
}

int GroupDesign::largestSize() const
{
    return sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end());
}

bool GroupDesign::unequalSizes() const
{
    // Looks for two neighbours that differ: 5, 5, 4 gives true, while an empty list or a single
    // group gives false.
    return std::adjacent_find(sizes.begin(), sizes.end(), std::not_equal_to<>()) != sizes.end();
}

std::vector<std::vector<double>> ScoresOfGroups(const std::vector<double>& scores, const std::vector<int>& sizes)
{
    std::vector<std::vector<double>> groups;
    size_t next = 0;
    for (int n : sizes) {
        // Clamped so that short data never reads past the end: 7 scores with sizes 3, 3, 3 give
        // groups of 3, 3 and 1. A negative size counts as 0, and scores beyond the last group are
        // left out.
        const size_t end = std::min(scores.size(), next + size_t(std::max(0, n)));
        groups.emplace_back(scores.begin() + std::ptrdiff_t(next), scores.begin() + std::ptrdiff_t(end));
        next = end;
    }
    return groups;
}

GroupDesign DesignedGroups(const Design& design)
{
    GroupDesign groups;
    groups.sizes = design.ScoresPerGroup;
    groups.useLabels = design.UseLevelLabels;
    // Index 0 of the stored labels is a blank slot, so group 1's name is taken from index 1.
    if (groups.useLabels)
        groups.names = design.LevelLabels[1].mid(1, groups.count());
    return groups;
}

void SetGroupsDesign(Design& design, const GroupDesign& groups)
{
    const int k = groups.count();
    design.NumFactors = 1;
    // The tables are emptied before slot 1 is filled, so no factor of an earlier design lingers in
    // the other slots.
    design.FactorLevels = {};
    design.DesignLevels = {};
    design.FactorLevels[1] = k;
    design.DesignLevels[1] = k;
    design.FactorNames = {};
    design.FactorNames[1] = QStringLiteral("Group");
    design.FullFactorNames = {};
    design.ScoresPerGroup = groups.sizes;
    design.UseLevelLabels = groups.useLabels;
    design.LevelLabels = {};
    if (groups.useLabels)
        design.LevelLabels[1] = QStringList{QString()} + groups.names.mid(0, k);
    // Sizes 4, 6, 5 give 6 here and 15 scores in all.
    design.DesignMaxLevels = groups.largestSize();
    design.NumScores = groups.scoreCount();
    design.DesignScoreCount = design.NumScores;
}

// Groups count from 1: with up to 26 groups, group 3 starts with "C"; with more, group 27 starts
// with "G27". IsGenericGroupName recognises the tail by its wording, so the two must change
// together.
QString GenericGroupName(int group, int groups, const QString& unit)
{
    const QString tail = QStringLiteral("(Click here to replace this generic ") + unit
                         + QStringLiteral(" label)");
    if (groups <= 26)
        return QString(QChar(char16_t(u'A' + group - 1))) + QStringLiteral("   ") + tail;
    return QStringLiteral("G") + QString::number(group) + QLatin1Char(' ') + tail;
}

bool IsGenericGroupName(const QString& name)
{
    return name.contains(QLatin1String("(Click here to replace this generic "))
           && name.endsWith(QLatin1String(" label)"));
}

QString GroupLabelCaption(int group, const QString& unit)
{
    return unit + Str(group) + QStringLiteral(" label: (Please use a unique first letter for each label)");
}

QString GroupSizeQuestion(int group)
{
    return QStringLiteral("How many scores are there in Group") + Str(group) + QStringLiteral("?");
}

// Edits the names in place: a placeholder left untouched shrinks to its first letter, and stays so
// even when a later name is refused. The result is empty when all pass; otherwise it holds the
// group's number from 1 and whether its name was blank.
std::optional<RefusedGroupName> CheckGroupNames(QStringList& names, const QString& unit)
{
    using namespace MsgBoxStyle;
    const int k = int(names.size());
    for (int j = 1; j <= k; ++j) {
        QString& name = names[j - 1];
        if (IsGenericGroupName(name))
            name = name.left(1);
        if (name.isEmpty()) {
            busyPointer().showDefault();
            prompter().MsgBox(QStringLiteral("Please enter a name for ") + unit + Str(j),
                              OKOnly | Exclamation, QStringLiteral("Error"));
            return RefusedGroupName{j, true};
        }
    }
    // Beyond 26 groups first letters must repeat.
    if (k > 26)
        return std::nullopt;
    // Compares each pair without regard to case, so "Alpha" and "apple" clash; the earlier group
    // of the pair is the one reported.
    for (int i = 1; i < k; ++i) {
        for (int j = i + 1; j <= k; ++j) {
            if (names[i - 1].left(1).toUpper() != names[j - 1].left(1).toUpper())
                continue;
            busyPointer().showDefault();
            prompter().MsgBox(QStringLiteral("The program requires the first letter of all Group "
                                             "names to be unique.  Please change the name of "
                                             "either ")
                                  + names[i - 1] + QStringLiteral(" or ") + names[j - 1]
                                  + QStringLiteral("."),
                              OKOnly | Critical, QStringLiteral("Change required!"));
            return RefusedGroupName{i, false};
        }
    }
    return std::nullopt;
}

// A blank entry comes first so that group j's label sits at index j. "Control" becomes "C", a
// missing name gives an empty label, and unnamed groups show their numbers.
QStringList GroupAxisLabels(const GroupDesign& groups)
{
    QStringList labels{QString()};
    for (int j = 1; j <= groups.count(); ++j)
        labels << (groups.useLabels ? groups.names.value(j - 1).trimmed().left(1) : QString::number(j));
    return labels;
}
