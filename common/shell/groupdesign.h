#pragma once
// The groups of a one-way design as the one-way programs ask for them: the
// number of groups (or treatments), each one's size and name, the generic
// names they carry until the user names them, the checks of the names and
// the design they make.

#include <QString>
#include <QStringList>

#include <optional>

#include <vector>

struct Design;

// The groups of a one-way design: the size and the name of group j at j - 1.
struct GroupDesign {
    std::vector<int> sizes;
    QStringList names;
    bool useLabels = false;

    int count() const { return int(sizes.size()); }
    int scoreCount() const;
    int largestSize() const;
    // Whether any two groups differ in size.
    bool unequalSizes() const;
};

// The groups of `design`: each group's size, and its name as the design
// holds it (the grid cuts long names) when the groups are labelled. The
// windows after the grid read the groups from the problem's design, so that
// a design reopened from the recent-files list serves them as one answered
// in the start window does.
GroupDesign DesignedGroups(const Design& design);

// The places of the groups along a group-means plot's x axis, entries
// from 1 (entry 0 empty): the first letter of each group's name when the
// groups are labelled, else the group's number.
QStringList GroupAxisLabels(const GroupDesign& groups);

// The scores in grid order cut into the groups of `sizes`, group 1 first;
// a group past the scores' end is cut short.
std::vector<std::vector<double>> ScoresOfGroups(const std::vector<double>& scores, const std::vector<int>& sizes);

// The confirmed groups as the problem's design: one factor, the groups,
// with each group's size and, when labelled, its name.
void SetGroupsDesign(Design& design, const GroupDesign& groups);

// The generic name of group j of k until the user names it, in the words
// of `unit` ("Group" or "Treatment"): the group's letter for up to 26
// groups, "G" and its number beyond.
QString GenericGroupName(int group, int groups, const QString& unit = QStringLiteral("Group"));
bool IsGenericGroupName(const QString& name);
// "Group 2 label: (Please use ...)" and "How many scores are there in
// Group 2?".
QString GroupLabelCaption(int group, const QString& unit = QStringLiteral("Group"));
QString GroupSizeQuestion(int group);

// The first name refused at confirmation: the group to name again, and
// whether it was left empty (else its first letter repeats an earlier
// group's).
struct RefusedGroupName {
    int group = 0;
    bool empty = false;
};

// Every group named (a generic name becomes its letter) and, up to 26
// groups, every first letter different; the refusal is told to the user,
// in the words of `unit`. None when every name is good.
std::optional<RefusedGroupName> CheckGroupNames(QStringList& names, const QString& unit);
