/*
 * Finds out whether the recent-files list ties a data file to another design, and words the
 * question that follows. The check compares entries field by field and the question only returns
 * the answer, so acting on it is left to the caller.
 */
#include "common/dataentry/namingconflict.h"

#include "common/shell/recentfiles.h"
#include "platform/prompter.h"

namespace {

// A one-way record counts as repeated measures only when it says "Yes".
bool isRepeatedMeasures(const RecentFile& record)
{
    // Any other text, an empty one included, counts as not repeated, so such entries agree with
    // each other in sameDesign.
    return record.RepeatedMeasures == QLatin1String("Yes");
}

// Whether a recent-files entry holds the same design as `current`.
bool sameDesign(const RecentFile& entry, const RecentFile& current)
{
    // HasLabels is known to be equal by the time the labels are reached, so labels left in an
    // unlabelled entry make no conflict.
    return entry.ProblemLabel == current.ProblemLabel && entry.FactorCount == current.FactorCount
           && entry.HasLabels == current.HasLabels && entry.FactorNames == current.FactorNames
           && entry.Levels == current.Levels && entry.ScoresPerSubject == current.ScoresPerSubject
           && (!current.HasLabels || entry.LevelLabels == current.LevelLabels)
           && entry.ScoresPerGroup == current.ScoresPerGroup && entry.GroupNames == current.GroupNames
           && isRepeatedMeasures(entry) == isRepeatedMeasures(current);
}

}  // namespace

bool ListedWithOtherDesign(const RecentFileList& recent, const QString& path, const RecentFile& current)
{
    // Entries count from 1, and the search goes on past an entry that agrees, since a later one
    // with the same path may differ.
    for (int i = 1; i <= recent.RecentFileCount; ++i)
        if (recent.entry(i).Path == path && !sameDesign(recent.entry(i), current))
            return true;
    return false;
}

int AskFileNamingConflict()
{
    using namespace MsgBoxStyle;
    return prompter().MsgBox(
        QStringLiteral("   This data file has recently been accessed (and is available via the "
                       "File Menu on the opening screen) with different parameters than those "
                       "currently designated.")
            + QLatin1Char('\r')
            + QStringLiteral("  Would you like to assign another name to the file so that the "
                             "current parameters may be attached to the newly named file? (No = "
                             "Assign the current parameters to the file, keeping the file name)"),
        YesNoCancel | Exclamation, QStringLiteral("File naming conflict!"));
}
