#pragma once
// The list of the four data files used most recently, each with the design
// that belongs to it (data files hold only scores, so the design of a recent
// file exists only here). Entry 1 is the newest. The list is read from the
// settings store at start-up, reordered when a file is saved, opened or
// chosen from the list, and written back in full after every change.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class SettingsStore;
struct Design;
struct ProblemFlags;

// Why a record kept in the list cannot give a design: it names no proper
// number of groups, or its group sizes or names do not fit that number.
enum class RecordFault { None, GroupCount, GroupSizes };

// One entry: a data file and its design. Factor-indexed lists hold factor 1
// first; LevelLabels[f][l] is the label of level l + 1 of factor f + 1.
struct RecentFile {
    QString Path;
    QString ProblemLabel;
    int FactorCount = 0;
    QStringList FactorNames;
    QList<int> Levels;
    bool HasLabels = false;
    QList<QStringList> LevelLabels;
    // For designs whose subjects give their scores over time periods: the
    // scores of each subject ("_Numscores"); empty for other designs.
    QList<int> ScoresPerSubject;
    // For one-way designs of independent groups (FactorCount 1, Levels the
    // number of groups): each group's number of scores and its name (all
    // names empty when the groups have no labels); empty for other designs.
    QList<int> ScoresPerGroup;
    QStringList GroupNames;
    // For one-way designs that may be repeated measures ("_Repmeasures"):
    // "Yes" for treatments given to the same subjects, "No" for independent
    // groups; empty when the record does not say (independent groups).
    QString RepeatedMeasures;
    // A damaged record of the GroupsWithDesignType layout, kept so that
    // choosing it can say what is wrong with it.
    RecordFault Fault = RecordFault::None;

    int maxLevels() const;
};

struct RecentFileList {
    static constexpr int kMaxEntries = 4;

    // Entries 1..4 (slot 0 unused).
    std::array<RecentFile, kMaxEntries + 1> entries;
    int RecentFileCount = 0;
    // The largest level count the stored labels have needed; it only grows.
    int RecentFileMaxLevels = 1;
    // Menu captions of entries 1..4 at 0..3: "&1 /home/ann/pilot.dat".
    std::array<QString, kMaxEntries> RecentFileCaptions;

    RecentFile& entry(int e) { return entries[size_t(e)]; }
    const RecentFile& entry(int e) const { return entries[size_t(e)]; }
};

// The current design as a recent-files record (without its path): the full
// factor names when an analysis has shortened them, the level labels when
// they are in use.
RecentFile DesignRecord(const Design& design);

// The largest count a design question's box takes (counts typed beyond it
// are held at it): no level count of a design can exceed it.
constexpr int kLargestCount = 32767;

// How a program's records describe its designs: factors crossed with each
// other, or between factors followed by "Time" and "Subj" with each
// subject's number of scores.
// Groups: the groups of a one-way design, any number of them, each with its
// name and its number of scores; `maxFactors` is then the most groups.
// GroupsWithDesignType: the same, with whether the groups are independent
// or repeated measures; a damaged record stays in the list with its fault
// (and the entries after it stay too), to be refused when it is chosen.
enum class RecordLayout { Factorial, SubjectsOverTime, Groups, GroupsWithDesignType };

// Reads entries 1 to 4, stopping at the first missing entry. An entry whose
// record is incomplete or out of range (no factor count, a count outside
// 2..`maxFactors` factors (1..`maxFactors` between factors and Time and
// Subj in the SubjectsOverTime layout), names or level counts that do not
// match the count, levels below 2, scores per subject that do not match the
// subjects or exceed the time periods, more than `maxScores` scores, a
// label list of the wrong length) is dropped together with every entry
// after it. Every count is checked before anything is made from it, and
// the scores are counted as they grow, so that no count out of reach (a
// nine-digit number of levels, groups or time periods) is multiplied past
// the scores or allocated: a level count is at most `maxScores` (a Time
// factor's at most kLargestCount, as its question allows), a group count
// at most `maxFactors`.
void ReadRecentFiles(const SettingsStore& store, int maxScores, RecentFileList& list, int maxFactors,
                     RecordLayout layout = RecordLayout::Factorial);

// Brings the list up to date for the current data: refreshes entry 1, moves
// the entry the data came from to the top, or adds a new entry, as the
// markers in `list` and the paths in `flags` say. `current` is the current
// design (its Path is ignored). When nothing was saved in this problem and
// the data were not chosen from the list, the saved path takes the data
// file's path.
void UpdateRecentFiles(RecentFileList& list, const RecentFile& current, ProblemFlags& flags);

// Writes entries 1 to 4; an entry with an empty path, or with the path of an
// earlier entry, is skipped and the store keeps what it held under its number.
// Throws BasicError when the store cannot be written.
void SaveRecentFiles(SettingsStore& store, const RecentFileList& list);

// Writes the list as SaveRecentFiles does; when the store cannot be written
// the user is told ("Error in Saving!") that the list may not be right at
// the next start, with `dataSaved` adding that the data themselves have
// been saved. False when the list was not written.
bool StoreRecentFiles(SettingsStore& store, const RecentFileList& list, bool dataSaved = false);
