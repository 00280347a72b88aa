/*
 * Keeps the list of recently used data files, each with a summary of its design. ReadRecentFiles
 * takes numbered records from the settings store and checks their counts against the program's
 * limits before labels are laid out by them. DesignRecord makes a record from the current problem,
 * UpdateRecentFiles brings that record or a chosen entry to the top and renumbers the captions,
 * and StoreRecentFiles writes the list back and reports a failure to the user. Places in the list
 * count from 1, and a record without a path is an empty place.
 */
#include "common/shell/recentfiles.h"

#include "common/problem/problem.h"
#include "common/shell/shellstate.h"
#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/settingsstore.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

QString valueName(int entry, const char* suffix = "")
{
    return QStringLiteral("Recent_File%1%2").arg(entry).arg(QLatin1String(suffix));
}

QString caption(int entry, const QString& path)
{
    // The path is put in last, so a percent sign and digit in a file name are not taken for a
    // marker. The & makes the place number the menu key.
    return QStringLiteral("&%1 %2").arg(entry).arg(path);
}

// A whole number written in decimal digits only.
std::optional<int> wholeNumber(const QString& text)
{
    // At most nine digits keep the value below 1,000,000,000, which fits an int. Blanks around the
    // number are dropped, so " 12 " gives 12, while "-3", "2.5" and an empty text give none.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 9)
        return std::nullopt;
    for (QChar c : trimmed)
        if (!c.isDigit())
            return std::nullopt;
    return trimmed.toInt();
}

// The entry's record as read from the store, or none when it is damaged.
// Reads the scores per subject of a record in the SubjectsOverTime layout
// into `entry` and gives the design's scores: the product of the between
// factors' levels times their sum. None when they do not match the subjects
// or the time periods.
std::optional<long long> readScoresOverTime(RecentFile& entry, const QString& text, int maxScores)
{
    // The last two levels are the time periods and the subjects; those before them are the between
    // factors. With levels 2, 4, 3 the text "4,3,4" has one number for each of 3 subjects, none
    // above 4; they sum to 11 and give 2 x 11 = 22 scores.
    const QStringList items = text.split(QLatin1Char(','));
    const int count = entry.FactorCount;
    if (items.size() != entry.Levels[count - 1])
        return std::nullopt;
    long long perCombination = 0;
    QList<int> scores;
    for (const QString& item : items) {
        const auto n = wholeNumber(item);
        if (!n || *n < 1 || *n > entry.Levels[count - 2])
            return std::nullopt;
        scores << *n;
        perCombination += *n;
        if (perCombination > maxScores)
            return std::nullopt;
    }
    // readEntry has held the between factors' product to maxScores, and the sum was held to it
    // above, so the result fits a long long. The caller still compares it with maxScores.
    long long total = perCombination;
    for (int f = 0; f < count - 2; ++f)
        total *= entry.Levels[f];
    entry.ScoresPerSubject = scores;
    return total;
}

// A record in the Groups layout: 2 to `maxGroups` groups, a name (or all
// names empty) and a size of at least 2 for each, at most `maxScores`
// scores in all. A damaged one is marked with its fault when `keepDamaged`
// is set, else dropped.
std::optional<RecentFile> readGroups(const SettingsStore& store, int e, int maxScores,
                                     int maxGroups, RecentFile entry, bool keepDamaged)
{
    entry.RepeatedMeasures = store.value(valueName(e, "_Repmeasures"));
    // A refused record is rebuilt from its path, label and repeated-measures text, so sizes
    // gathered before the fault was found do not go along.
    const auto damaged = [&](RecordFault fault) -> std::optional<RecentFile> {
        if (!keepDamaged)
            return std::nullopt;
        RecentFile kept;
        kept.Path = entry.Path;
        kept.ProblemLabel = entry.ProblemLabel;
        kept.RepeatedMeasures = entry.RepeatedMeasures;
        kept.Fault = fault;
        return kept;
    };
    const auto count = wholeNumber(store.value(valueName(e, "_Ngroups")));
    if (!count || *count < 2 || *count > maxGroups)
        return damaged(RecordFault::GroupCount);
    const QStringList names = store.value(valueName(e, "_GroupNames")).split(QLatin1Char(','));
    const QStringList sizes = store.value(valueName(e, "_Nlevels")).split(QLatin1Char(','));
    if (names.size() != *count || sizes.size() != *count)
        return damaged(RecordFault::GroupSizes);
    // The first name decides for all: with three groups ",," is a design without names and "A,B,C"
    // one with names, while "A,,C" is refused at the second.
    const bool labels = !names[0].isEmpty();
    long long scores = 0;
    for (int j = 0; j < *count; ++j) {
        const auto n = wholeNumber(sizes[j]);
        if (!n || *n < 2 || names[j].isEmpty() == labels)
            return damaged(RecordFault::GroupSizes);
        scores += *n;
        if (scores > maxScores)
            return damaged(RecordFault::GroupSizes);
        entry.ScoresPerGroup << *n;
    }
    entry.FactorCount = 1;
    entry.FactorNames = {QStringLiteral("Group")};
    entry.Levels = {*count};
    entry.GroupNames = names;
    entry.HasLabels = labels;
    return entry;
}

std::optional<RecentFile> readEntry(const SettingsStore& store, int e, int maxScores,
                                    int maxFactors, RecordLayout layout)
{
    RecentFile entry;
    entry.Path = store.value(valueName(e));
    entry.ProblemLabel = store.value(valueName(e, "_Probname"));
    // In the group layouts maxFactors is the limit on groups. Only GroupsWithDesignType keeps a
    // damaged record; in the other layouts it comes back as none, which ends the reading in
    // ReadRecentFiles.
    if (layout == RecordLayout::Groups || layout == RecordLayout::GroupsWithDesignType)
        return readGroups(store, e, maxScores, maxFactors, entry,
                          layout == RecordLayout::GroupsWithDesignType);
    const auto count = wholeNumber(store.value(valueName(e, "_NFactors")));
    const bool overTime = layout == RecordLayout::SubjectsOverTime;
    // Over time the count includes the time and subject entries, which maxFactors leaves out: with
    // a limit of 3, counts from 3 to 5 pass, against 2 to 3 otherwise.
    const int fewest = overTime ? 3 : 2;
    const int most = overTime ? maxFactors + 2 : maxFactors;
    if (!count || *count < fewest || *count > most)
        return std::nullopt;
    entry.FactorCount = *count;

    entry.FactorNames = store.value(valueName(e, "_FactorNames")).split(QLatin1Char(','));
    const QStringList levels = store.value(valueName(e, "_Nlevels")).split(QLatin1Char(','));
    if (entry.FactorNames.size() != *count || levels.size() != *count)
        return std::nullopt;
    // No design the questions accept has a factor of more levels than it
    // has scores, nor more cells (or, over time, between-factor cells times
    // subjects, each subject having a score at least) than scores: both are
    // checked as the product grows, so that it never overflows and nothing
    // is later made from a count out of reach. The Time factor's levels
    // bound each subject's scores, not their number, and stay out of it;
    // its question takes any count a box takes.
    long long scores = 1;
    for (int f = 0; f < *count; ++f) {
        const auto level = wholeNumber(levels[f]);
        const bool time = overTime && f == *count - 2;
        if (entry.FactorNames[f].isEmpty() || !level || *level < 2
            || *level > (time ? kLargestCount : maxScores))
            return std::nullopt;
        if (!time) {
            scores *= *level;
            if (scores > maxScores)
                return std::nullopt;
        }
        entry.Levels.push_back(*level);
    }
    if (overTime) {
        const auto total = readScoresOverTime(entry, store.value(valueName(e, "_Numscores")), maxScores);
        if (!total || *total > maxScores)
            return std::nullopt;
    }

    const QString hasLabels = store.value(valueName(e, "_LevLabels"));
    // A record without this value is accepted as it stands, without level labels. A value that is
    // there must read True or False, in capitals or not, or the record is dropped.
    if (hasLabels.isEmpty())
        return entry;
    if (hasLabels.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        entry.HasLabels = true;
    else if (hasLabels.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (!entry.HasLabels)
        return entry;

    const QString labelText = store.value(valueName(e, "_Levellabels"));
    // One label for each level of each factor, in factor order: levels 2 and 3 make five labels,
    // the first two for the first factor and the other three for the second.
    const int labelCount = int(std::accumulate(entry.Levels.begin(), entry.Levels.end(), 0));
    QStringList labels = labelText.split(QLatin1Char(','));
    // Splitting an empty text gives one empty item, which would fail the count below, so a blank
    // label is made for each level instead.
    if (labelText.isEmpty())
        labels = QStringList(labelCount, QString());
    if (labels.size() != labelCount)
        return std::nullopt;
    for (int f = 0, next = 0; f < *count; next += entry.Levels[f], ++f)
        entry.LevelLabels.push_back(labels.mid(next, entry.Levels[f]));
    return entry;
}

}  // namespace

int RecentFile::maxLevels() const
{
    // max_element of an empty list is its end, which must not be read, so a record without levels
    // gives 0.
    return Levels.isEmpty() ? 0 : *std::max_element(Levels.begin(), Levels.end());
}

// Copies the design's factors, which count from 1, into lists that count from 0. The path is not
// set here; UpdateRecentFiles fills it in when the record goes to the top.
RecentFile DesignRecord(const Design& design)
{
    RecentFile record;
    record.ProblemLabel = design.ProblemLabel;
    record.FactorCount = design.NumFactors;
    const bool fullNames = !design.FullFactorNames[1].isEmpty();
    for (int f = 1; f <= design.NumFactors; ++f) {
        record.Levels << design.FactorLevels[size_t(f)];
        record.FactorNames << (fullNames ? design.FullFactorNames[size_t(f)]
                                         : design.FactorNames[size_t(f)]);
    }
    for (int n : design.ScoresPerSubject)
        record.ScoresPerSubject << n;
    record.HasLabels = design.UseLevelLabels;
    if (!design.ScoresPerGroup.empty()) {
        for (int j = 1; j <= int(design.ScoresPerGroup.size()); ++j) {
            record.ScoresPerGroup << design.ScoresPerGroup[size_t(j - 1)];
            // Without labels one empty name is stored per group, so that the joined text still
            // splits into as many names as there are groups. LevelLabels stays empty for such a
            // design.
            record.GroupNames << (record.HasLabels ? design.LevelLabels[1].value(j) : QString());
        }
        return record;
    }
    if (record.HasLabels) {
        for (int f = 1; f <= design.NumFactors; ++f) {
            QStringList labels;
            for (int l = 1; l <= design.FactorLevels[size_t(f)]; ++l)
                labels << design.LevelLabels[size_t(f)].value(l);
            record.LevelLabels << labels;
        }
    }
    return record;
}

void ReadRecentFiles(const SettingsStore& store, int maxScores, RecentFileList& list,
                     int maxFactors, RecordLayout layout)
{
    list.RecentFileCount = 0;
    list.RecentFileMaxLevels = 1;
    // Reading ends at the first number without a path or with a refused record; records stored
    // under higher numbers are not looked at.
    for (int e = 1; e <= RecentFileList::kMaxEntries; ++e) {
        if (store.value(valueName(e)).isEmpty())
            return;
        const std::optional<RecentFile> entry = readEntry(store, e, maxScores, maxFactors, layout);
        if (!entry)
            return;
        // A file recorded twice is listed once, with its first record.
        bool repeated = false;
        for (int earlier = 1; earlier <= list.RecentFileCount; ++earlier)
            repeated = repeated || list.entry(earlier).Path == entry->Path;
        if (repeated)
            continue;
        // The place can lag behind e: with A, A, B stored, B has number 3 in the store but place 2
        // in the list, and its caption says 2.
        const int kept = ++list.RecentFileCount;
        list.entry(kept) = *entry;
        list.RecentFileCaptions[size_t(kept - 1)] = caption(kept, entry->Path);
        if (entry->HasLabels || !store.value(valueName(e, "_LevLabels")).isEmpty())
            list.RecentFileMaxLevels = std::max(list.RecentFileMaxLevels, entry->maxLevels());
    }
}

// There are three outcomes: the order stays, the top is overwritten in place, or the chosen or new
// file goes to the top and others move down. An empty SavedFilePath may be filled from
// DataFilePath, which the caller sees in its flags.
void UpdateRecentFiles(RecentFileList& list, const RecentFile& current, ProblemFlags& flags)
{
    list.RecentFileMaxLevels = std::max(list.RecentFileMaxLevels, current.maxLevels());
    RecentFile& top = list.entry(1);
    if (top.Path == flags.DataFilePath && flags.SavedFilePath.isEmpty() && flags.OpenedFromRecent)
        return;

    bool refreshTop = false;
    if (!flags.OpenedFromRecent) {
        if (flags.SavedFilePath.isEmpty())
            flags.SavedFilePath = flags.DataFilePath;
        // A new file is counted before this call, so a count of 1 means there is no other entry to
        // move down.
        refreshTop = list.RecentFileCount == 1;
    }
    if (refreshTop || top.Path == flags.SavedFilePath) {
        top = current;
        top.Path = flags.SavedFilePath;
        list.RecentFileCaptions[0] = caption(1, top.Path);
        return;
    }

    const int index = flags.RecentFileIndex;
    const bool moved = index >= 1 && index <= RecentFileList::kMaxEntries;
    // Copied before the shift below, which overwrites the chosen place.
    const RecentFile aside = moved ? list.entry(index) : RecentFile{};
    // A count raised by the caller can pass the last place; cutting it back lets the last entry
    // fall off the end.
    list.RecentFileCount = std::min(list.RecentFileCount, RecentFileList::kMaxEntries);
    // A file listed already below the top leaves its own place for the top,
    // so that no file is listed twice; the entries below it stay.
    int from = index;
    bool relisted = false;
    if (!moved) {
        const QString path = flags.SavedFilePath.isEmpty() ? flags.DataFilePath : flags.SavedFilePath;
        for (int p = 2; p <= list.RecentFileCount && !relisted; ++p) {
            relisted = list.entry(p).Path == path;
            if (relisted)
                from = p;
        }
    }
    // Runs from the bottom up so that each entry is copied before its place is overwritten. Places
    // below from stay: choosing B from A, B, C gives B, A, C. With from at 0 all move: A and B
    // with a new file N, counted as 3, become N, A, B.
    for (int p = list.RecentFileCount; p >= 2; --p) {
        if (from == 0 || from >= p) {
            list.entry(p) = list.entry(p - 1);
            list.RecentFileCaptions[size_t(p - 1)] = caption(p, list.entry(p).Path);
        }
    }
    if (moved) {
        top = aside;
    } else {
        top = current;
        top.Path = flags.SavedFilePath.isEmpty() ? flags.DataFilePath : flags.SavedFilePath;
    }
    list.RecentFileCaptions[0] = caption(1, top.Path);
    if (relisted) {
        // The callers count a new file before the update; a listed one adds
        // no entry.
        int count = 0;
        // If B is opened again as a file while A, B, C are listed, the caller's count is 4; three
        // places have a path, so the count returns to 3.
        while (count < RecentFileList::kMaxEntries && !list.entry(count + 1).Path.isEmpty())
            ++count;
        list.RecentFileCount = count;
    }
}

namespace {

void appendGroups(QList<std::pair<QString, QString>>& values, int v, const RecentFile& entry)
{
    QStringList sizes;
    for (int n : entry.ScoresPerGroup)
        sizes << QString::number(n);
    // In this layout _Nlevels holds the group sizes, where readGroups looks for them, and the
    // number of groups goes under _Ngroups. Empty names keep their commas: three groups give ",,".
    values.append({valueName(v, "_Ngroups"), QString::number(entry.ScoresPerGroup.size())});
    if (!entry.RepeatedMeasures.isEmpty())
        values.append({valueName(v, "_Repmeasures"), entry.RepeatedMeasures});
    values.append({valueName(v, "_GroupNames"), entry.GroupNames.join(QLatin1Char(','))});
    values.append({valueName(v, "_Nlevels"), sizes.join(QLatin1Char(','))});
}

}  // namespace

void SaveRecentFiles(SettingsStore& store, const RecentFileList& list)
{
    QList<std::pair<QString, QString>> values;
    for (int v = 1; v <= RecentFileList::kMaxEntries; ++v) {
        const RecentFile& entry = list.entry(v);
        if (entry.Path.isEmpty())
            continue;
        bool repeated = false;
        for (int earlier = 1; earlier < v; ++earlier)
            repeated = repeated || list.entry(earlier).Path == entry.Path;
        if (repeated)
            continue;
        QStringList levels;
        for (int level : entry.Levels)
            levels << QString::number(level);
        QStringList labels;
        for (const QStringList& factorLabels : entry.LevelLabels)
            labels << factorLabels;
        if (!entry.HasLabels)
            labels = QStringList(labels.value(0));
        values.append({valueName(v), entry.Path});
        values.append({valueName(v, "_Probname"), entry.ProblemLabel});
        // Tested before the groups and factors, since a damaged record holds neither. With
        // _Ngroups empty it reads back with the fault GroupCount, even if it was GroupSizes
        // before.
        if (entry.Fault != RecordFault::None) {
            // A damaged record moves with its file and stays damaged: no
            // group count, so that it is refused again when chosen.
            for (const char* suffix : {"_Ngroups", "_Repmeasures", "_GroupNames", "_Nlevels"})
                values.append({valueName(v, suffix), QString()});
            continue;
        }
        if (!entry.ScoresPerGroup.isEmpty()) {
            appendGroups(values, v, entry);
            continue;
        }
        values.append({valueName(v, "_NFactors"), QString::number(entry.FactorCount)});
        values.append({valueName(v, "_FactorNames"), entry.FactorNames.join(QLatin1Char(','))});
        values.append({valueName(v, "_Nlevels"), levels.join(QLatin1Char(','))});
        if (!entry.ScoresPerSubject.isEmpty()) {
            QStringList scores;
            for (int n : entry.ScoresPerSubject)
                scores << QString::number(n);
            values.append({valueName(v, "_Numscores"), scores.join(QLatin1Char(','))});
        }
        values.append({valueName(v, "_LevLabels"),
                       entry.HasLabels ? QStringLiteral("True") : QStringLiteral("False")});
        values.append({valueName(v, "_LevelLabels"), labels.join(QLatin1Char(','))});
    }
    // The values go to the store in one call, and a list without paths leaves the store untouched.
    if (!values.isEmpty())
        store.setValues(values);
}

bool StoreRecentFiles(SettingsStore& store, const RecentFileList& list, bool dataSaved)
{
    // Exceptions other than BasicError pass on to the caller. The list is const here, so after a
    // failed write it still holds the same entries.
    try {
        SaveRecentFiles(store, list);
        return true;
    } catch (const BasicError&) {
        const QString problem = QStringLiteral(
            "The program ran into a minor problem attempting to write the file name to the list "
            "of recently accessed files.");
        const QString consequence =
            dataSaved ? QStringLiteral("\n\rThe data have been saved, but the list of recently "
                                       "accessed files may not be correct the next time you start "
                                       "the program.")
                      : QStringLiteral("  The list of recently accessed files may not be correct "
                                       "the next time you start the program.");
        prompter().MsgBox(problem + consequence, MsgBoxStyle::OKOnly,
                          QStringLiteral("Error in Saving!"));
        return false;
    }
}
