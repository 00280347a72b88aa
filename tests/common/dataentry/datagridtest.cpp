/*
 * Drives a real data grid window through simulated keys and clicks, with its surroundings set up
 * by the constructor. A test first calls open, which fills the shared design, shows the window and
 * keeps it in form; the typing, clicking and accepting helpers all work on form and need that call
 * before them. settle delivers pending events after opening and before teardown.
 */
#include "tests/common/dataentry/datagridtest.h"

#include "platform/basic.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// The most scores a design of the test profile may have.
constexpr int kProfileMaxScores = 16352;

ProgramProfile testProfile()
{
    ProgramProfile profile;
    profile.programName = QStringLiteral("Tesselin");
    profile.settingsApplication = QStringLiteral("Tesselin_Setup");
    profile.helpFileName = QStringLiteral("Tesselin.html");
    profile.maxScores = kProfileMaxScores;
    return profile;
}

}  // namespace

DataGridTest::DataGridTest()
    : shell(testProfile(), program), dataEntry(shell, problem, analysis, navigator)
{
    setDecimalSeparator(QLatin1Char('.'));
    shell.loadHelperWindow();
    // The lambdas stored here capture this and look at the members when called, so designRecord
    // reports the design as it then stands, not as it was at construction.
    program.saveQuestion = [this] { dataEntry.PromptSaveChanges(); };
    shell.preferences.OutlierCheckSetting = QStringLiteral("True");
    navigator.designRecord = [this] {
        RecentFile record;
        record.ProblemLabel = problem.design.ProblemLabel;
        record.FactorCount = problem.design.NumFactors;
        for (int f = 1; f <= problem.design.NumFactors; ++f) {
            record.FactorNames << problem.design.FactorNames[size_t(f)];
            record.Levels << problem.design.FactorLevels[size_t(f)];
        }
        return record;
    };
}

DataGridTest::~DataGridTest()
{
    // Runs while the members still exist. Left until later, pending events and deletions could
    // reach windows whose shell or problem is already gone.
    settle();
}

void DataGridTest::settle()
{
    QApplication::processEvents();
    // processEvents leaves out objects waiting for deleteLater, so their deletion is requested
    // explicitly; the null receiver means every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

DataGridWindow* DataGridTest::open(const QList<int>& levels, const QStringList& names)
{
    Design& d = problem.design;
    d.NumFactors = int(levels.size());
    d.NumScores = 1;
    d.DesignMaxLevels = 0;
    // Factors count from 1 in the design but from 0 in the lists. Levels {3, 2} give 6 scores and
    // a maximum of 3; a factor without a given name gets its letter, A for the first.
    for (int f = 1; f <= d.NumFactors; ++f) {
        const int l = levels[f - 1];
        d.FactorLevels[size_t(f)] = l;
        d.DesignLevels[size_t(f)] = l;
        d.FactorNames[size_t(f)] = names.value(f - 1, QString(QChar(char16_t('A' + f - 1))));
        d.NumScores *= l;
        d.DesignMaxLevels = std::max(d.DesignMaxLevels, l);
    }
    d.DesignScoreCount = d.NumScores;
    form = dataEntry.show();
    settle();
    return form;
}

void DataGridTest::type(const QString& keys)
{
    for (QChar c : keys) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(form->scoresGrid, Qt::Key_Return);
        else if (c == QLatin1Char('\b'))
            QTest::keyClick(form->scoresGrid, Qt::Key_Backspace);
        else
            QTest::keyClick(form->scoresGrid, c.toLatin1());
    }
}

void DataGridTest::clickRow(int row)
{
    FlexGrid* grid = form->scoresGrid;
    const QModelIndex index = grid->model()->index(row, form->scoreColumn());
    // Scrolling comes first because visualRect gives the place in the viewport as currently
    // scrolled; a row out of view would be clicked outside it.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void DataGridTest::typeScores(const QStringList& scores)
{
    // Typing goes on from the current row, so a test can leave a gap by sending a bare Enter
    // between two calls.
    for (const QString& score : scores)
        type(score + QLatin1Char('\r'));
}

void DataGridTest::acceptScores(const QStringList& scores)
{
    typeScores(scores);
    // Counted after typing, so that only boxes raised by Data OK itself fail the check.
    const qsizetype asked = prompts.boxes().size();
    form->DataOK->click();
    ASSERT_EQ(prompts.boxes().size(), asked) << "Data OK asked something";
    ASSERT_TRUE(form->AnovaButton->isEnabled());
}

QString DataGridTest::writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = files.filePath(name);
    QFile file(path);
    // Opened without text mode, so line ends reach the disk exactly as given. The file is closed
    // when the function returns, before the caller uses the path.
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray DataGridTest::readFile(const QString& path) const
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
