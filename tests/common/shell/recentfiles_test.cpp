/*
 * Checks how the list of recent files is read from settings, updated when a file is opened or
 * saved, and written back. Tests of reading write raw keys into a sandboxed store and look at
 * which entries survive, while tests of updating start from a list in memory and set the problem
 * flags as a caller would. A caller adding a file raises the count before it calls
 * UpdateRecentFiles, which then settles order, captions and the final count. Records come in
 * several layouts: plain factors, subjects over time, and groups with or without a design type. In
 * all but the last, a damaged record ends the list; there it stays, marked with its fault.
 */
#include "common/shell/recentfiles.h"

#include "common/shell/shellstate.h"
#include "platform/settingsstore.h"
#include "tests/support/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Upper bound on scores handed to the reader. A design of 200 by 100 levels needs 20000 and is
// refused.
constexpr int kMaxScores = 16352;
// Bound on the factor count for the plain factor layout; a record that claims seven is treated as
// damaged.
constexpr int kMaxFactors = 6;

// The factor count comes from the names and the labels flag from whether labels were given.
// Nothing compares the lengths, so the caller must pass as many levels as names, and labels
// grouped by factor.
RecentFile design(const QString& path, const QStringList& names, const QList<int>& levels,
                  const QList<QStringList>& labels = {}, const QString& label = {})
{
    RecentFile r;
    r.Path = path;
    r.ProblemLabel = label;
    r.FactorCount = int(names.size());
    r.FactorNames = names;
    r.Levels = levels;
    r.HasLabels = !labels.isEmpty();
    r.LevelLabels = labels;
    return r;
}

// A list of `count` entries with paths /d/1.dat ... and two-factor designs.
RecentFileList listOf(int count)
{
    // Entries are numbered from 1 but the caption array starts at 0, hence the e - 1. The second
    // factor has e + 1 levels, so entry 3 holds {2, 4} and a design can be recognised after its
    // entry has moved.
    RecentFileList list;
    for (int e = 1; e <= count; ++e) {
        list.entry(e) = design(QStringLiteral("/d/%1.dat").arg(e), {QStringLiteral("A"),
                               QStringLiteral("B")}, {2, e + 1});
        list.RecentFileCaptions[size_t(e - 1)] = QStringLiteral("&%1 /d/%1.dat").arg(e);
    }
    // The count is a separate field that filling entries does not raise here, so it is set by
    // hand.
    list.RecentFileCount = count;
    return list;
}

// Stops at RecentFileCount, so whatever lies in the places beyond the count does not affect a
// comparison.
QStringList paths(const RecentFileList& list)
{
    QStringList out;
    for (int e = 1; e <= list.RecentFileCount; ++e)
        out << list.entry(e).Path;
    return out;
}

// Values are matched to the suffixes by position, and there must be no more than seven. A null
// string, such as {} in a list, leaves its key unwritten, and a shorter list leaves out the keys
// at the end. That is how records with missing parts are made.
void writeEntry(SettingsStore& store, int e, const QStringList& values)
{
    const char* suffixes[] = {"", "_Probname", "_NFactors", "_FactorNames", "_Nlevels",
                              "_LevLabels", "_LevelLabels"};
    for (int i = 0; i < values.size(); ++i)
        if (!values[i].isNull())
            store.setValue(QStringLiteral("Recent_File%1%2").arg(e).arg(QLatin1String(suffixes[i])),
                           values[i]);
}

}  // namespace

// The stored form of one entry, as the store's layout gives it for a data
// file pilot.dat with problem label Pilot and design A (2) x B (3) labelled
// a1, a2 and b1, b2, b3.
TEST(SaveRecentFiles, WritesTheStoredLayout)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Test_Setup"));
    RecentFileList list;
    // Labels are nested by factor in memory but stored as one flat list. The levels 2 and 3 are
    // what let the reader cut a1,a2,b1,b2,b3 back into two labels for A and three for B.
    list.entry(1) = design(QStringLiteral("/data/pilot.dat"), {QStringLiteral("A"),
                           QStringLiteral("B")}, {2, 3},
                           {{QStringLiteral("a1"), QStringLiteral("a2")},
                            {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3")}},
                           QStringLiteral("Pilot"));
    list.RecentFileCount = 1;
    SaveRecentFiles(store, list);
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1")), QStringLiteral("/data/pilot.dat"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_Probname")), QStringLiteral("Pilot"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_NFactors")), QStringLiteral("2"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_FactorNames")), QStringLiteral("A,B"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_Nlevels")), QStringLiteral("2,3"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_LevLabels")), QStringLiteral("True"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1_LevelLabels")),
              QStringLiteral("a1,a2,b1,b2,b3"));

    // Reading into a second list makes the comparison go through the store and not through memory.
    RecentFileList read;
    ReadRecentFiles(store, kMaxScores, read, kMaxFactors);
    ASSERT_EQ(read.RecentFileCount, 1);
    EXPECT_EQ(read.entry(1).LevelLabels, list.entry(1).LevelLabels);
    EXPECT_EQ(read.entry(1).Levels, list.entry(1).Levels);
    // The written list had no caption set, so this one was made by the reader from the entry's
    // place and path.
    EXPECT_EQ(read.RecentFileCaptions[0], QStringLiteral("&1 /data/pilot.dat"));
    // The larger of the two level counts, 2 and 3.
    EXPECT_EQ(read.RecentFileMaxLevels, 3);
}

TEST(ReadRecentFiles, StopsAtTheFirstMissingEntry)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Test_Setup"));
    // Entry 3 is left out. Entry 4 is sound but lies behind the gap, so it must not appear. The
    // problem label is null in these records, which shows that a missing label does not end the
    // list.
    for (int e : {1, 2, 4})
        writeEntry(store, e, {QStringLiteral("/d/%1.dat").arg(e), {}, QStringLiteral("2"),
                              QStringLiteral("A,B"), QStringLiteral("2,2"), QStringLiteral("False")});
    RecentFileList list;
    ReadRecentFiles(store, kMaxScores, list, kMaxFactors);
    EXPECT_EQ(paths(list), (QStringList{QStringLiteral("/d/1.dat"), QStringLiteral("/d/2.dat")}));
}

TEST(ReadRecentFiles, ADamagedRecordIsDroppedWithTheEntriesAfterIt)
{
    // Entry 2 is damaged in each case; entries 1 and 3 are sound.
    struct Case {
        // Holds the values in the order writeEntry expects, with {} for a key that is to be
        // absent.
        QStringList entry2;
        const char* damage;
    };
    const QString n2 = QStringLiteral("2");
    const QString ab = QStringLiteral("A,B");
    const QString f = QStringLiteral("False");
    // Most cases spoil one value of an otherwise sound 2 x 2 record. In the score case 200 x 100 =
    // 20000 exceeds 16352, and in the label case two factors of two levels need 2 + 2 = 4 labels
    // but three are given.
    const Case cases[] = {
        {{QStringLiteral("/d/2.dat"), {}, {}, ab, QStringLiteral("2,2"), f}, "no factor count"},
        {{QStringLiteral("/d/2.dat"), {}, QStringLiteral("two"), ab, QStringLiteral("2,2"), f},
         "count not a number"},
        {{QStringLiteral("/d/2.dat"), {}, QStringLiteral("7"), ab, QStringLiteral("2,2"), f},
         "more than six factors"},
        {{QStringLiteral("/d/2.dat"), {}, n2, QStringLiteral("A"), QStringLiteral("2,2"), f},
         "too few names"},
        {{QStringLiteral("/d/2.dat"), {}, n2, ab, QStringLiteral("2,x"), f}, "level not a number"},
        {{QStringLiteral("/d/2.dat"), {}, n2, ab, QStringLiteral("2,1"), f}, "one level"},
        {{QStringLiteral("/d/2.dat"), {}, n2, ab, QStringLiteral("200,100"), f},
         "20000 scores"},
        {{QStringLiteral("/d/2.dat"), {}, n2, ab, QStringLiteral("2,2"), QStringLiteral("Maybe")},
         "labels flag not a truth value"},
        {{QStringLiteral("/d/2.dat"), {}, n2, ab, QStringLiteral("2,2"), QStringLiteral("True"),
          QStringLiteral("a,b,c")},
         "three labels for four levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // A new sandbox and store for each case matter because writeEntry skips null values and
        // does not remove keys, so a key from an earlier case could fill the very gap under test.
        SettingsSandbox sandbox;
        SettingsStore store(QStringLiteral("Test_Setup"));
        const QStringList sound{QString(), {}, n2, ab, QStringLiteral("2,3"), f};
        QStringList first = sound;
        first[0] = QStringLiteral("/d/1.dat");
        QStringList third = sound;
        third[0] = QStringLiteral("/d/3.dat");
        writeEntry(store, 1, first);
        writeEntry(store, 2, c.entry2);
        writeEntry(store, 3, third);
        RecentFileList list;
        ReadRecentFiles(store, kMaxScores, list, kMaxFactors);
        // Entry 3 is sound, yet it goes too, because reading ends at the damage.
        EXPECT_EQ(paths(list), QStringList{QStringLiteral("/d/1.dat")});
    }
}

TEST(ReadRecentFiles, LabelsOnWithAnEmptyListAreEmptyLabels)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Test_Setup"));
    writeEntry(store, 1, {QStringLiteral("/d/1.dat"), {}, QStringLiteral("2"),
                          QStringLiteral("A,B"), QStringLiteral("2,3"), QStringLiteral("True"),
                          QString()});
    RecentFileList list;
    ReadRecentFiles(store, kMaxScores, list, kMaxFactors);
    ASSERT_EQ(list.RecentFileCount, 1);
    EXPECT_TRUE(list.entry(1).HasLabels);
    // QStringList(2) is a list of two empty strings. The shape follows the levels, so code that
    // looks up a label by factor and level finds an empty one and not a missing element.
    EXPECT_EQ(list.entry(1).LevelLabels,
              (QList<QStringList>{QStringList(2), QStringList(3)}));
}

TEST(UpdateRecentFiles, AChosenEntryMovesToTheTopWithItsOwnDesign)
{
    // The count is not raised here, since choosing a listed file adds no entry.
    RecentFileList list = listOf(4);
    ProblemFlags flags;
    flags.DataFilePath = QStringLiteral("/d/3.dat");
    flags.RecentFileIndex = 3;
    flags.OpenedFromRecent = false;  // set only after the update
    // Made different from every listed design on purpose: had the update taken the current design,
    // entry 1 would show {9}.
    const RecentFile current = design({}, {QStringLiteral("X")}, {9});
    UpdateRecentFiles(list, current, flags);
    EXPECT_EQ(paths(list), (QStringList{QStringLiteral("/d/3.dat"), QStringLiteral("/d/1.dat"),
                                        QStringLiteral("/d/2.dat"), QStringLiteral("/d/4.dat")}));
    EXPECT_EQ(list.entry(1).Levels, (QList<int>{2, 4}));  // entry 3's stored design
    EXPECT_EQ(list.RecentFileCaptions[0], QStringLiteral("&1 /d/3.dat"));
    // Captions are renumbered by place: /d/2.dat moved from second to third and now carries &3.
    EXPECT_EQ(list.RecentFileCaptions[2], QStringLiteral("&3 /d/2.dat"));
}

TEST(UpdateRecentFiles, ANewFileOnAFullListPushesTheOldestOut)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Test_Setup"));
    RecentFileList list = listOf(4);
    // Saved once before the update, so the store holds /d/4.dat in fourth place and the later
    // check shows that it was overwritten.
    SaveRecentFiles(store, list);
    ProblemFlags flags;
    flags.SavedFilePath = QStringLiteral("/d/new.dat");
    // Five lies past the four entries of the full list, so it points at none of them; the file
    // comes from a save and not from a choice in the list.
    flags.RecentFileIndex = 5;
    list.RecentFileCount += 1;  // the caller counts the new entry
    UpdateRecentFiles(list, design({}, {QStringLiteral("S"), QStringLiteral("T")}, {3, 3}), flags);
    SaveRecentFiles(store, list);
    // The count was raised to 5 for the call, and four paths here mean that the update brought it
    // back.
    EXPECT_EQ(paths(list), (QStringList{QStringLiteral("/d/new.dat"), QStringLiteral("/d/1.dat"),
                                        QStringLiteral("/d/2.dat"), QStringLiteral("/d/3.dat")}));
    EXPECT_EQ(list.entry(1).Levels, (QList<int>{3, 3}));  // the current design
    EXPECT_EQ(store.value(QStringLiteral("Recent_File4")), QStringLiteral("/d/3.dat"));
}

// A file listed below the top, saved or opened again, goes to the top from
// its own place: it is listed once, and the others keep their order.
TEST(UpdateRecentFiles, AFileListedBelowTheTopMovesUpAndIsListedOnce)
{
    struct Case {
        int listed;      // entries before
        bool saved;      // saved under the path, else opened by File Open
        const char* path;
        QStringList after;
    };
    // In the third case the list 1, 2, 3, 4 becomes 4, 1, 2, 3: the file leaves its old place, the
    // ones above it move down by one, and nothing is pushed out. In the second case 3.dat lies
    // below the moved file and keeps its place.
    const Case cases[] = {
        {3, false, "/d/3.dat", {"/d/3.dat", "/d/1.dat", "/d/2.dat"}},
        {3, true, "/d/2.dat", {"/d/2.dat", "/d/1.dat", "/d/3.dat"}},
        {4, true, "/d/4.dat", {"/d/4.dat", "/d/1.dat", "/d/2.dat", "/d/3.dat"}},
        {4, false, "/d/2.dat", {"/d/2.dat", "/d/1.dat", "/d/3.dat", "/d/4.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RecentFileList list = listOf(c.listed);
        // One of the two paths is set, depending on the case, and the other stays at its default.
        // The update has to find the listed file from that path, as the index 5 does not point to
        // it.
        ProblemFlags flags;
        (c.saved ? flags.SavedFilePath : flags.DataFilePath) = QLatin1String(c.path);
        flags.RecentFileIndex = 5;
        // A list of three is counted as four although its file is already listed, so the update
        // must take the count back to three. A list of four is held at the maximum and stays
        // there.
        list.RecentFileCount = std::min(list.RecentFileCount + 1, RecentFileList::kMaxEntries);  // the caller counts it
        UpdateRecentFiles(list, design({}, {QStringLiteral("N")}, {6}), flags);
        EXPECT_EQ(paths(list), c.after);
        EXPECT_EQ(list.entry(1).Levels, (QList<int>{6}));  // the current design
        // Checks the captions in every place, since those of the entries that moved down must be
        // renumbered as well.
        for (int e = 1; e <= list.RecentFileCount; ++e)
            EXPECT_EQ(list.RecentFileCaptions[size_t(e - 1)], QStringLiteral("&%1 ").arg(e) + c.after[e - 1]);
    }
}

// Settings that record a file twice (written before the list kept files
// once) list it once, at its first place.
TEST(ReadRecentFiles, AFileRecordedTwiceIsListedOnce)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Test_Setup"));
    const QString n2 = QStringLiteral("2");
    const QString ab = QStringLiteral("A,B");
    const QString f = QStringLiteral("False");
    // Record 3 repeats the path of record 1. Unlike a damaged record, a repeat is skipped without
    // ending the list, so record 4 is still read.
    for (const auto& [e, path] : std::initializer_list<std::pair<int, const char*>>{
             {1, "/d/3.dat"}, {2, "/d/1.dat"}, {3, "/d/3.dat"}, {4, "/d/2.dat"}})
        writeEntry(store, e, {QLatin1String(path), {}, n2, ab, QStringLiteral("2,3"), f});
    RecentFileList list;
    ReadRecentFiles(store, kMaxScores, list, kMaxFactors);
    EXPECT_EQ(paths(list), (QStringList{QStringLiteral("/d/3.dat"), QStringLiteral("/d/1.dat"),
                                        QStringLiteral("/d/2.dat")}));
    // The number follows the place in the list, not the record: /d/2.dat was stored as record 4
    // but is shown as &3.
    EXPECT_EQ(list.RecentFileCaptions[2], QStringLiteral("&3 /d/2.dat"));
}

TEST(UpdateRecentFiles, SavingUnderTheTopEntrysPathRefreshesItsDesign)
{
    RecentFileList list = listOf(3);
    ProblemFlags flags;
    flags.SavedFilePath = QStringLiteral("/d/1.dat");
    flags.RecentFileIndex = 5;
    // The saved path is already at the top and the count was not raised, so the order stays the
    // same and the design changes from {2, 2} to {5, 5}.
    UpdateRecentFiles(list, design({}, {QStringLiteral("P"), QStringLiteral("Q")}, {5, 5}), flags);
    EXPECT_EQ(paths(list), (QStringList{QStringLiteral("/d/1.dat"), QStringLiteral("/d/2.dat"),
                                        QStringLiteral("/d/3.dat")}));
    EXPECT_EQ(list.entry(1).Levels, (QList<int>{5, 5}));
}

TEST(UpdateRecentFiles, TheFirstSavedFileStartsTheList)
{
    RecentFileList list;
    ProblemFlags flags;
    flags.SavedFilePath = QStringLiteral("/d/first.dat");
    flags.RecentFileIndex = 5;
    // The caller has counted the entry before it is filled, so until the update runs, entry 1 is
    // counted but blank.
    list.RecentFileCount = 1;
    UpdateRecentFiles(list, design({}, {QStringLiteral("A"), QStringLiteral("B")}, {2, 2}), flags);
    EXPECT_EQ(paths(list), QStringList{QStringLiteral("/d/first.dat")});
    EXPECT_EQ(list.RecentFileCaptions[0], QStringLiteral("&1 /d/first.dat"));
}

TEST(UpdateRecentFiles, TheTopFileOpenedAgainChangesNothing)
{
    RecentFileList list = listOf(2);
    ProblemFlags flags;
    flags.DataFilePath = QStringLiteral("/d/1.dat");
    // With the file opened from the list and already on top, its stored design {2, 2} must
    // survive. The {7, 7} passed as the current design would show up if it were copied.
    flags.OpenedFromRecent = true;
    UpdateRecentFiles(list, design({}, {QStringLiteral("Z"), QStringLiteral("Y")}, {7, 7}), flags);
    EXPECT_EQ(list.entry(1).Levels, (QList<int>{2, 2}));
}

TEST(SaveRecentFiles, ARepeatedPathIsWrittenOnlyOnce)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Test_Setup"));
    // A marker in second place. If it is still there after the save, the repeated entry was
    // skipped and the key of its place was left alone.
    store.setValue(QStringLiteral("Recent_File2"), QStringLiteral("/d/older.dat"));
    RecentFileList list = listOf(2);
    // Only the path is repeated; the designs still differ, {2, 2} against {2, 3}. The path alone
    // therefore decides what counts as a repeat.
    list.entry(2).Path = list.entry(1).Path;
    SaveRecentFiles(store, list);
    EXPECT_EQ(store.value(QStringLiteral("Recent_File1")), QStringLiteral("/d/1.dat"));
    EXPECT_EQ(store.value(QStringLiteral("Recent_File2")), QStringLiteral("/d/older.dat"));
}

// Records of subjects over time (between factors, Time, Subjects) whose
// counts no design question accepts are dropped before anything is made
// from them: a Time of 999,999,999 levels with labels on and an empty
// label list (a list of a billion empty labels), between factors whose
// product overflows, more subjects than scores. The sound record beside
// them: A (2) x Time (3) x Subjects (2), scores per subject 3 and 2, so
// 2 x (3 + 2) = 10 scores.
TEST(ReadRecentFiles, SubjectsOverTimeCountsBeyondTheScoresAreDropped)
{
    // Levels are given for the between factors, then Time, then Subjects. The scores per subject
    // are a list with one number for each subject.
    struct Case {
        const char* factors;
        const char* levels;
        const char* scoresPerSubject;
        const char* damage;
    };
    // Three factors of 999,999,999 levels multiply to about 10^27, far beyond a 64-bit integer, so
    // a bound checked after multiplying could be passed by a wrapped value. In the last case 9000
    // x (3 + 2) = 45000 scores exceed 16352.
    const Case cases[] = {
        {"A,Time,Subjects", "2,999999999,2", "3,2", "a billion time periods"},
        {"A,B,C,Time,Subjects", "999999999,999999999,999999999,3,2", "3,2",
         "between factors whose product overflows"},
        {"A,Time,Subjects", "2,3,999999999", "3,2", "a billion subjects"},
        {"A,Time,Subjects", "9000,3,2", "3,2", "more cells than scores"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        SettingsSandbox sandbox;
        SettingsStore store(QStringLiteral("Test_Setup"));
        // Writes the keys directly because writeEntry has no suffix for _Numscores. The factor
        // count is the number of commas plus one, so "A,Time,Subjects" gives 3.
        auto write = [&](int e, const char* factors, const char* levels, const char* perSubject) {
            const QString key = QStringLiteral("Recent_File%1").arg(e);
            store.setValue(key, QStringLiteral("/d/%1.dat").arg(e));
            store.setValue(key + "_NFactors", QString::number(QString(factors).count(',') + 1));
            store.setValue(key + "_FactorNames", factors);
            store.setValue(key + "_Nlevels", levels);
            store.setValue(key + "_Numscores", perSubject);
            store.setValue(key + "_LevLabels", QStringLiteral("True"));
            store.setValue(key + "_LevelLabels", QString());
        };
        write(1, "A,Time,Subjects", "2,3,2", "3,2");
        write(2, c.factors, c.levels, c.scoresPerSubject);
        RecentFileList list;
        ReadRecentFiles(store, kMaxScores, list, kMaxFactors, RecordLayout::SubjectsOverTime);
        EXPECT_EQ(paths(list), QStringList{QStringLiteral("/d/1.dat")});
        ASSERT_EQ(list.RecentFileCount, 1);
        // The record before the damaged one must come through whole, with its counts in the order
        // they were stored.
        EXPECT_EQ(list.entry(1).Levels, (QList<int>{2, 3, 2}));
    }
}

// One-way records that say whether the groups are repeated measures: the
// design type goes out and comes back; a damaged record stays in the list
// with its fault and the entries after it, and written back it stays
// damaged, so that the file's design is never guessed.
TEST(ReadRecentFiles, GroupsWithDesignTypeKeepDamagedRecordsWithTheirFault)
{
    SettingsSandbox sandbox;
    SettingsStore store(QStringLiteral("Recent_Test"));
    RecentFileList written;
    RecentFile treatments;
    treatments.Path = QStringLiteral("/d/within.dat");
    // Three groups of four scores, with as many names as sizes.
    treatments.ScoresPerGroup = {4, 4, 4};
    treatments.GroupNames = {QString(), QString(), QString()};
    treatments.RepeatedMeasures = QStringLiteral("Yes");
    written.entry(1) = treatments;
    written.RecentFileCount = 1;
    // The save is not told a layout, unlike the read, so the keys it writes must follow from the
    // entry's own fields.
    SaveRecentFiles(store, written);
    EXPECT_EQ(store.value("Recent_File1_Repmeasures"), "Yes");
    // In a record of groups this key holds the scores in each group, not the levels of factors.
    EXPECT_EQ(store.value("Recent_File1_Nlevels"), "4,4,4");

    // Has a path and nothing else, so its fault is the missing group count.
    store.setValue("Recent_File2", "/d/nocount.dat");
    store.setValue("Recent_File3", "/d/badsizes.dat");
    store.setValue("Recent_File3_Ngroups", "2");
    // A single comma stands for two empty names, which agrees with the group count of 2. The names
    // are thus in order, and the group of one score in the sizes is what gets the record refused.
    store.setValue("Recent_File3_GroupNames", ",");
    store.setValue("Recent_File3_Nlevels", "2,1");
    store.setValue("Recent_File4", "/d/between.dat");
    store.setValue("Recent_File4_Ngroups", "2");
    store.setValue("Recent_File4_GroupNames", "Low,High");
    store.setValue("Recent_File4_Nlevels", "3,5");
    RecentFileList read;
    // The fourth argument bounds the number of groups here, where the factor layouts pass their
    // largest number of factors.
    ReadRecentFiles(store, kMaxScores, read, 300, RecordLayout::GroupsWithDesignType);
    ASSERT_EQ(read.RecentFileCount, 4);
    EXPECT_EQ(read.entry(1).RepeatedMeasures, "Yes");
    EXPECT_EQ(read.entry(1).ScoresPerGroup, (QList<int>{4, 4, 4}));
    EXPECT_EQ(read.entry(2).Fault, RecordFault::GroupCount);
    EXPECT_EQ(read.entry(3).Fault, RecordFault::GroupSizes);
    EXPECT_EQ(read.entry(4).Fault, RecordFault::None);
    EXPECT_EQ(read.entry(4).GroupNames, (QStringList{"Low", "High"}));
    // Record 4 was written without a design type. That is not a fault: the field stays empty and
    // the entry is read as sound.
    EXPECT_EQ(read.entry(4).RepeatedMeasures, "");

    // In the Groups layout the same store ends the list at the damage.
    RecentFileList dropped;
    ReadRecentFiles(store, kMaxScores, dropped, 300, RecordLayout::Groups);
    EXPECT_EQ(dropped.RecentFileCount, 1);

    // Written back one place down, the damaged record is still refused.
    std::swap(read.entry(2), read.entry(3));
    SaveRecentFiles(store, read);
    RecentFileList again;
    ReadRecentFiles(store, kMaxScores, again, 300, RecordLayout::GroupsWithDesignType);
    ASSERT_EQ(again.RecentFileCount, 4);
    EXPECT_EQ(again.entry(2).Path, "/d/badsizes.dat");
    // Asks only that the record is still refused, not that it comes back with the same kind of
    // fault.
    EXPECT_NE(again.entry(2).Fault, RecordFault::None);
    EXPECT_EQ(again.entry(3).Fault, RecordFault::GroupCount);
}

// A Time factor takes any count its question's box takes (up to 32767
// periods): a design of A (2) x Time (20000) x Subjects (2), one score a
// subject (2 x (1 + 1) = 4 scores), is kept; one period more than the box
// takes, and a nine-digit count, are dropped.
TEST(ReadRecentFiles, ATimeFactorIsBoundedByItsQuestion)
{
    struct Case {
        const char* levels;
        bool kept;
    };
    // 32767 and 32768 lie on either side of the bound, so a shift by one in the check fails one of
    // these cases. Labels are on with no list in all four, so a kept record also has to cope with
    // labels for thousands of periods.
    const Case cases[] = {{"2,20000,2", true}, {"2,32767,2", true}, {"2,32768,2", false},
                          {"2,999999999,2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        SettingsSandbox sandbox;
        SettingsStore store(QStringLiteral("Test_Setup"));
        store.setValues({{QStringLiteral("Recent_File1"), QStringLiteral("/d/1.dat")},
                         {QStringLiteral("Recent_File1_NFactors"), QStringLiteral("3")},
                         {QStringLiteral("Recent_File1_FactorNames"), QStringLiteral("A,Time,Subj")},
                         {QStringLiteral("Recent_File1_Nlevels"), c.levels},
                         {QStringLiteral("Recent_File1_Numscores"), QStringLiteral("1,1")},
                         {QStringLiteral("Recent_File1_LevLabels"), QStringLiteral("True")},
                         {QStringLiteral("Recent_File1_LevelLabels"), QString()}});
        RecentFileList list;
        // The largest number of factors is 3 here, which the record just reaches with its three
        // names.
        ReadRecentFiles(store, kMaxScores, list, 3, RecordLayout::SubjectsOverTime);
        EXPECT_EQ(list.RecentFileCount, c.kept ? 1 : 0);
    }
}

// Records of groups whose counts no design question accepts are dropped,
// the scores counted as they grow: nine-digit sizes, a nine-digit number
// of groups, more groups than the program takes (300), more scores than
// it takes (16352). The sound record beside them: groups a, b, c of 2, 3
// and 4 scores.
TEST(ReadRecentFiles, GroupCountsBeyondTheQuestionsAreDropped)
{
    struct Case {
        QString groups;
        QString names;
        QString sizes;
        const char* damage;
    };
    // One more than the 300 groups allowed. At two scores a group they make 602 scores, well under
    // 16352, so the number of groups is the reason for the refusal.
    const QString manyNames = QStringList(301, QStringLiteral("g")).join(u',');
    const QString manySizes = QStringList(301, QStringLiteral("2")).join(u',');
    // Three sizes of 999,999,999 add up to 2,999,999,997, more than a signed 32-bit integer holds,
    // so the sum has to be checked while it grows. In the last case the sizes are each within the
    // bound, but 9000 + 8000 = 17000 is not.
    const Case cases[] = {
        {"3", ",,", "999999999,999999999,999999999", "nine-digit sizes"},
        {"999999999", "", "999999999,999999999", "a nine-digit number of groups"},
        {"301", manyNames, manySizes, "more groups than the program takes"},
        {"2", ",", "9000,8000", "more scores than the program takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        SettingsSandbox sandbox;
        SettingsStore store(QStringLiteral("Test_Setup"));
        // Writes a record of groups in a single setValues call, without a design type, as the
        // Groups layout is the one being read.
        auto write = [&](int e, const QString& groups, const QString& names, const QString& sizes) {
            const QString key = QStringLiteral("Recent_File%1").arg(e);
            store.setValues({{key, QStringLiteral("/d/%1.dat").arg(e)},
                             {key + "_Ngroups", groups},
                             {key + "_GroupNames", names},
                             {key + "_Nlevels", sizes}});
        };
        write(1, QStringLiteral("3"), QStringLiteral("a,b,c"), QStringLiteral("2,3,4"));
        write(2, c.groups, c.names, c.sizes);
        RecentFileList list;
        ReadRecentFiles(store, kMaxScores, list, 300, RecordLayout::Groups);
        // The sound record has 2 + 3 + 4 = 9 scores and comes first, so it must be kept although
        // the one after it is refused.
        EXPECT_EQ(paths(list), QStringList{QStringLiteral("/d/1.dat")});
        ASSERT_EQ(list.RecentFileCount, 1);
        EXPECT_EQ(list.entry(1).ScoresPerGroup, (QList<int>{2, 3, 4}));
    }
}
