// The data grid's Open command on files that are no data files or hold a
// score no single can keep: each is refused with nothing taken from it.

#include "tests/common/dataentry/datagridtest.h"
#include "tests/support/namedpipe.h"
#include "tests/support/speciallinks.h"
#include "tests/support/unixsocket.h"

#include "platform/prompter.h"
#include "tests/support/sourcefiles.h"

#include <QAction>
#include <QPushButton>

// A pipe would hold the program until someone writes to it, a device or a
// file of millions of lines would fill the memory, and a socket cannot be
// opened as a file: none is read, and the refusal says what the file is.
TEST_F(DataGridTest, OpenRefusesAPipeADeviceASocketAndAFileLargerThanAnyDesignCanFill)
{
    open({2, 2});
    NamedPipe pipe("1\r\n2\r\n3\r\n4\r\n");
    const SpecialLinks links;
    const UnixSocket socket;
    ASSERT_TRUE(socket.bound());
    const QString large = writeFile(QStringLiteral("large.dat"),
                                    QByteArray("1\r\n").repeated(2'000'000));
    // The pipe first: a reader that waits for it takes its four scores.
    QList<std::pair<QString, QString>> cases{
        {pipe.path(), pipe.path() + QStringLiteral(" is no ordinary file")},
        {large, large + QStringLiteral(" is too large for a data file")},
        {socket.path(), socket.path() + QStringLiteral(" is no ordinary file")}};
    for (const SpecialLinks::Target& target : links.targets())
        cases.append({target.link, target.node + QStringLiteral(" is no ordinary file")});
    for (const auto& [path, what] : std::as_const(cases)) {
        SCOPED_TRACE(what.toStdString());
        prompts.clear();
        prompts.answerFile(path);
        prompts.answer(MsgBoxAnswer::OK);
        form->Openitem->trigger();
        ASSERT_EQ(prompts.boxes().size(), 2);
        ASSERT_EQ(prompts.boxes()[1].title, QStringLiteral("File Not Read!"));
        EXPECT_EQ(prompts.boxes()[1].prompt, QStringLiteral("The file ") + path + QStringLiteral(" could not be read (")
                                                 + what + QStringLiteral(").  No score has been taken from it."));
        EXPECT_EQ(gridScores(), QStringList(4, QString()));
        EXPECT_FALSE(flags().DataFromFile);
    }
}

// 1E-320 was shown as 0 and 1E-40 as 9.999946E-41.
TEST_F(DataGridTest, OpenRefusesANonzeroScoreNearerZeroThanASingleCanHold)
{
    open({2, 2});
    const struct {
        const char* fixture;
        const char* refusal;
    } cases[] = {
        {"tiny-score.dat", "Line 2 of %1, \"1e-320\", is a number beyond the range of scores"},
        {"tiny-single.dat", "Line 3 of %1, \"1e-40\", is a number beyond the range of scores"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QString path = FixturePath(QStringLiteral("data/") + QLatin1String(c.fixture));
        prompts.clear();
        prompts.answerFile(path);
        prompts.answer(MsgBoxAnswer::OK);
        form->Openitem->trigger();
        ASSERT_EQ(prompts.boxes().size(), 2);
        EXPECT_EQ(prompts.boxes()[1].title, QStringLiteral("File Corrupted!"));
        EXPECT_TRUE(prompts.boxes()[1].prompt.startsWith(QString::fromLatin1(c.refusal).arg(path)))
            << prompts.boxes()[1].prompt.toStdString();
        EXPECT_EQ(gridScores(), QStringList(4, QString()));
    }
}

TEST_F(DataGridTest, DataOKRefusesATypedScoreNearerZeroThanASingleCanHold)
{
    const QString tiny = QStringLiteral("0.") + QString(40, QLatin1Char('0')) + QStringLiteral("1");
    open({2, 2});
    typeScores({"1", tiny, "3", "4"});
    prompts.answer(MsgBoxAnswer::OK);
    form->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), 1);
    EXPECT_EQ(prompts.boxes()[0].title, QStringLiteral("Data Entry Error!"));
    EXPECT_TRUE(prompts.boxes()[0].prompt.startsWith(
        QStringLiteral("The score in row 2, \"%1\", is beyond the range of scores").arg(tiny)))
        << prompts.boxes()[0].prompt.toStdString();
    EXPECT_FALSE(form->AnovaButton->isEnabled());
    EXPECT_TRUE(flags().NoDataAccepted);
}
