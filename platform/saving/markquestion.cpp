// The question a mark that cannot be acted on asks the user, and what a
// no gives.

#include "platform/basicerror.h"
#include "platform/prompter.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/resolvedfile.h"
#include "platform/saving/savehelpers.h"

#include <QString>

namespace {

// What each answer does with the proven copy `copy`.
QString answersFor(const CopyToKeep& copy)
{
    const QString no = QStringLiteral("No leaves the file, its mark and every file beside it as they are.");
    // Comes before the other cases because a yes here restores bytes instead of opening the file
    // as it is. The owner is set in as a whole phrase, with nothing after it, while the branches
    // below add "'s file" to a bare name.
    if (copy.way == CopyToKeep::Way::PutBack)
        return QStringLiteral("Yes puts them back, takes the mark off and opens it, leaving %1, %2, where it "
                              "stands. %3")
            .arg(copy.copy, copy.owner, no);
    // Must be tested before the empty copy path: KeptInMadeFile leaves that path empty when the
    // copy it is given is the made file itself, and the user still has to be told of keptAs.
    if (copy.made) {
        QString copied;
        // Only whether the caveat is empty counts here; its text, which already names the copy and
        // its owner, would repeat them.
        if (!copy.copy.isEmpty())
            copied = copy.caveat.isEmpty()
                         ? QStringLiteral(", and the copy of them, %1, %2's file, is removed").arg(copy.copy, copy.owner)
                         : QStringLiteral(", and the copy of them, %1, %2's file, stays where it is, as this user "
                                          "may not remove it")
                               .arg(copy.copy, copy.owner);
        // One arg call fills all the places in a single pass, so a "%1" inside a file name is not
        // taken for a place to fill.
        return QStringLiteral("Yes opens it as it is, takes the mark off and leaves the bytes its mark pins in %1, "
                              "a file of your own, for you to take them from: no later save removes it%2. %3")
            .arg(copy.keptAs, copied, no);
    }
    if (copy.copy.isEmpty())
        return QStringLiteral("Yes opens it and takes the mark off where this user may; No leaves it as it is.");
    // Reached with a caveat when WhereToKeep found no way, and without one when LeftWhereItStands
    // described the copy, so the reason in brackets is optional.
    if (copy.keptAs.isEmpty())
        return QStringLiteral("Yes opens it as it is and takes the mark off where this user may, leaving the copy "
                              "of its old contents, %1, %2's file, where it stands%3: no later save removes it. "
                              "%4")
            .arg(copy.copy, copy.owner,
                 copy.caveat.isEmpty()
                     ? QString()
                     : QStringLiteral(", as this user can keep it nowhere else (%1)").arg(copy.caveat),
                 no);
    switch (copy.way) {
    // Names no owner, since WhereToKeep returns before setting one when the copy is this user's
    // own.
    case CopyToKeep::Way::InPlace:
        return QStringLiteral("Yes opens it as it is, takes the mark off and keeps the copy of its old "
                              "contents, %1, where it is for you to take them from: no later save removes "
                              "it. %2")
            .arg(copy.copy, no);
    case CopyToKeep::Way::OwnFile:
        // The caveat qualifies the promised removal: KeepForUser removes the copy only where the
        // caveat is empty, so this wording and that test must agree.
        return QStringLiteral("Yes opens it as it is, takes the mark off and keeps the copy of its old "
                              "contents, %1, %2's file, for you to take them from: its bytes go into a file "
                              "of your own, %3, which those who may read the file may read and no later "
                              "save removes, and %1 is then removed%4. %5")
            .arg(copy.copy, copy.owner, copy.keptAs,
                 copy.caveat.isEmpty() ? QString() : QStringLiteral(" (but %1)").arg(copy.caveat), no);
    case CopyToKeep::Way::RenamedAside:
    case CopyToKeep::Way::Nowhere:
    case CopyToKeep::Way::PutBack:
        break;
    }
    // Here the caveat is the reason no file of the user's own could be made, not one about
    // removal, so it follows "as".
    return QStringLiteral("Yes opens it as it is, takes the mark off and keeps the copy of its old "
                          "contents, %1, for you to take them from, renamed %2: no later save removes it. "
                          "It cannot be made a file of your own, as %3, so it stays %4's file, which %4 "
                          "can still change. %5")
        .arg(copy.copy, copy.keptAs, copy.caveat, copy.owner, no);
}

}  // namespace

// Only asks: true means yes, and acting on it is left to the caller. `why` must be a clause that
// reads on after "but" and has no full stop of its own.
bool AskToOpenAsItIs(const ResolvedFile& file, const QString& why, const CopyToKeep& copy)
{
    ShowSaveNotices();
    const QString question = copy.way == CopyToKeep::Way::PutBack
                                 ? QStringLiteral("Put the bytes of that copy back into it?")
                                 : QStringLiteral("Open it as it is?");
    // The second button, No, is the default, so a hasty Enter leaves the file and its mark alone.
    return prompter().MsgBox(QStringLiteral("%1 carries the mark of a save that did not end, but "
                                            "%2. It may be half written.\n\n%3 %4")
                                 .arg(file.displayPath(), why, question, answersFor(copy)),
                             MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton2,
                             QStringLiteral("File Not Restored!"))
           == MsgBoxAnswer::Yes;
}

BasicError LeftAsItIsError(const ResolvedFile& file)
{
    return BasicError(BasicError::PathFileAccessError,
                      QStringLiteral("%1 was left as it is, with the mark of a save that did not end")
                          .arg(file.displayPath()));
}
