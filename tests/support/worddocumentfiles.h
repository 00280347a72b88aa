#pragma once
// The files a window test gives the Word commands: a new document named as
// the version asks for it, one such document under each of several
// versions, and a writable copy of the existing report with what an append
// added to it, read back through the document layer's reader.

#include "platform/scriptedprompter.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/samplereport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>

// One new document under each Word version, "<stem><version>.docx" in
// `folder`: `write` is given the version, in force through WORD_VERSION,
// and the path to answer the program's question with. The paths, in order.
inline QStringList NewDocumentPerVersion(const QList<int>& versions, const QString& folder, const QString& stem,
                                         const std::function<void(int, const QString&)>& write)
{
    QStringList documents;
    for (int version : versions) {
        SystemState probe;
        outputtest::WordVersionScope word(probe, version);
        const QString path = QDir(folder).filePath(stem + QString::number(version) + QStringLiteral(".docx"));
        write(version, path);
        documents << path;
    }
    return documents;
}

// The fixture report copied into `folder`, writable, with its outline as
// copied.
class ReportCopy {
public:
    explicit ReportCopy(const QString& folder, const QString& name = QStringLiteral("report.docx"))
        : path(QDir(folder).filePath(name))
    {
        EXPECT_TRUE(QFile::copy(docxtest::fixturePath(), path)) << path.toStdString();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        original = docxtest::outline(*docxtest::reopen(path));
    }

    // The outline from the report's last block on, which an append may have
    // continued; checks that the package is sound, that it grew and that
    // every block before the last is as it was.
    QStringList added() const
    {
        EXPECT_EQ(docxtest::packageProblems(path), QStringList());
        const auto reread = docxtest::reopen(path);
        if (!reread) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            return {};
        }
        const QStringList now = docxtest::outline(*reread);
        EXPECT_GT(now.size(), original.size());
        EXPECT_EQ(now.mid(0, original.size() - 1), original.mid(0, original.size() - 1));
        return now.mid(original.size() - 1);
    }

    QString path;
    QStringList original;
};
