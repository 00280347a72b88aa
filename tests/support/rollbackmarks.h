#pragma once
// What the rollback tests share: a mark as a write in place leaves it, set
// by hand as anyone who may write the file can set it, the real folder a
// mark names, and a reading whose question about the mark the user answers.

#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/regularfile.h"
#include "platform/scriptedprompter.h"
#include "tests/support/inplacesave.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include <sys/xattr.h>

namespace rollback {

inline constexpr qint64 kReadLimit = 64 * 1024 * 1024;

// A mark as a write in place leaves it, naming `copy` in `folder`.
inline QByteArray markNaming(const QString& folder, const QString& copy, const char* state = "writing")
{
    return QByteArray(state) + '\0' + QByteArray(32, 'a') + '\0' + native(folder) + '\0' + native(copy);
}

inline void setMark(const QString& path, const QByteArray& mark)
{
    ASSERT_EQ(::setxattr(native(path).constData(), kInterruptedSaveMark, mark.constData(),
                         size_t(mark.size()), 0),
              0)
        << strerror(errno);
}

// Reads the file as a program opening it would, the user answering the
// question about its mark with `answer`; the bytes read, or none when the
// user left it (the error then says so).
inline std::optional<QByteArray> openAnswering(const QString& path, int answer, ScriptedPrompter& prompter)
{
    prompter.answer(answer);
    try {
        return ReadRegularFile(path, kReadLimit);
    } catch (const BasicError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("left as it is")))
            << error.description().toStdString();
        return std::nullopt;
    }
}

// The file's realpath folder, as marks name it.
inline QString realFolder(const QTemporaryDir& dir)
{
    return QFileInfo(dir.path()).canonicalFilePath();
}

}  // namespace rollback
