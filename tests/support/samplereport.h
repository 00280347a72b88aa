#pragma once
// The two documents of a window's Word commands as a window test drives
// them: a new document named where the Word version asks for its name, and
// a copy of the sample report that the append command writes to, read back
// with the layer's reader.

#include "platform/scriptedprompter.h"
#include "tests/platform/word/docxinspect.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

// Answers the name the new document command asks for: Word 2 to 7 ask in
// an input box, Word 8 on in a save dialog.
inline void AnswerNewDocumentName(ScriptedPrompter& prompts, int version, const QString& path)
{
    if (version <= 7)
        prompts.answerInput(path);
    else
        prompts.answerFile(path);
}

// The name of a test run under the Word version `info.param`: "Word8".
inline std::string WordVersionTestName(const ::testing::TestParamInfo<int>& info)
{
    return "Word" + std::to_string(info.param);
}

// The sample report before and after a command appended to it.
struct AppendedReport {
    bool copied = false;     // the writable copy was made
    QStringList original;    // its outline before the command
    QStringList appended;    // and after it
    QStringList problems;    // what the package check finds after it
};

// Copies the sample report to `path` (writable, as the user's report is),
// answers the command's file dialog with it, runs `command` and reads the
// report back.
template <typename Command>
AppendedReport AppendToSampleReport(ScriptedPrompter& prompts, const QString& path, Command command)
{
    AppendedReport report;
    report.copied = QFile::copy(docxtest::fixturePath(), path);
    if (!report.copied)
        return report;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    report.original = docxtest::outline(*docxtest::reopen(path));
    prompts.answerFile(path);
    command();
    if (const auto read = docxtest::reopen(path))
        report.appended = docxtest::outline(*read);
    report.problems = docxtest::packageProblems(path);
    return report;
}

// Whether the report grew and kept its paragraphs before what was added
// (its last paragraph may take the first of the added text).
inline ::testing::AssertionResult KeepsTheReportAndAdds(const AppendedReport& report)
{
    if (report.appended.size() <= report.original.size())
        return ::testing::AssertionFailure() << "nothing added: " << report.appended.size() << " paragraphs after, "
                                             << report.original.size() << " before";
    const qsizetype kept = report.original.size() - 1;
    if (report.appended.mid(0, kept) != report.original.mid(0, kept))
        return ::testing::AssertionFailure() << "the report's own paragraphs changed:\n"
                                             << report.appended.mid(0, kept).join('\n').toStdString();
    return ::testing::AssertionSuccess();
}

// What the command added after the report's own paragraphs.
inline QStringList AddedToReport(const AppendedReport& report)
{
    return report.appended.mid(report.original.size());
}
