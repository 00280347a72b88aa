#pragma once
// A Quendle run for a window test: settings in a sandbox, the scripted
// prompter answering every box, and the program started as from its
// executable, with the help file beside the test.

#include "common/dataentry/datagridwindow.h"
#include "platform/flexgrid.h"
#include "platform/prompter.h"
#include "platform/scriptedprompter.h"
#include "platform/settingsstore.h"
#include "programs/quendle/quendleprogram.h"
#include "programs/quendle/shell/quendlestartwindow.h"
#include "tests/common/output/windowoutputtest.h"
#include "tests/support/gridkeys.h"
#include "tests/support/samplereport.h"
#include "tests/support/programtest.h"
#include "tests/support/testedprogram.h"
#include "tests/support/sandbox.h"
#include "tests/support/startwindowdriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// A design as the user answers the questions: the levels of each between
// factor, the time periods, and each subject's number of scores (one entry
// per subject in a treatment combination).
struct QuendleDesign {
    QList<int> levels;
    int periods = 2;
    QList<int> scoresPerSubject;
};

// One grid row as the test works it out: subject, time period and the level
// of each between factor, time running fastest, then subject, then factor
// 1, 2, 3.
struct GridRowLevels {
    int subject = 0;
    int time = 0;
    QList<int> levels;
};

inline QList<GridRowLevels> GridOrderOf(const QuendleDesign& d)
{
    int combinations = 1;
    for (int l : d.levels)
        combinations *= l;
    QList<GridRowLevels> rows;
    for (int c = 0; c < combinations; ++c) {
        QList<int> levels;
        int rest = c;
        for (int l : d.levels) {
            levels << rest % l + 1;
            rest /= l;
        }
        for (int s = 0; s < d.scoresPerSubject.size(); ++s)
            for (int t = 1; t <= d.scoresPerSubject[s]; ++t)
                rows.push_back({s + 1, t, levels});
    }
    return rows;
}

// The mean of the scores typed in the grid rows whose between factors stand
// at every given (factor, level); `scoreOfRow(r)` is the score of row r.
template <typename ScoreOfRow>
double MeanOfRows(const QList<GridRowLevels>& rows, ScoreOfRow scoreOfRow,
                  std::initializer_list<std::pair<int, int>> where)
{
    double sum = 0;
    int n = 0;
    for (int r = 0; r < rows.size(); ++r) {
        bool in = true;
        for (auto [factor, level] : where)
            in = in && rows[r].levels[factor - 1] == level;
        if (in) {
            sum += scoreOfRow(r);
            ++n;
        }
    }
    return sum / n;
}

using TestedQuendle = TestedProgram<quendle::QuendleProgram>;

class QuendleTest : public ProgramTest<quendle::QuendleProgram, quendle::QuendleStartWindow, quendle::Main> {
protected:
    QuendleTest() : ProgramTest(QStringLiteral("Quendle_Setup")) {}

    // Types `value` into the answer box and clicks OK.
    void answer(int value)
    {
        startwindowdriver::TypeInto(form->answerBox, QString::number(value));
        QTest::mouseClick(form->okButton, Qt::LeftButton);
    }
    // Answers every question of `d`; names given replace the generic ones.
    void answerDesign(const QuendleDesign& d, const QStringList& names = {})
    {
        if (!form)
            start();
        startwindowdriver::TypeInto(form->countBox, QString::number(d.levels.size()));
        for (int f = 0; f < d.levels.size(); ++f)
            startwindowdriver::AnswerFactor(form, d.levels[f], names.value(f));
        answer(d.periods);
        answer(int(d.scoresPerSubject.size()));
        for (int n : d.scoresPerSubject)
            answer(n);
    }
    DataGridWindow* openGrid(const QuendleDesign& d, const QStringList& names = {})
    {
        answerDesign(d, names);
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->dataEntry.dataGridWindow();
    }
    // A recent-files record as a save leaves it: the data file `path` of the
    // design with `names` and `levels` (Time and Subj included, comma
    // separated) and each subject's number of scores.
    void storeRecentFile(const QString& path, const QString& label, const QString& names, const QString& levels,
                         const QString& perSubject)
    {
        SettingsStore& s = store();
        s.setValue("Recent_File1", path);
        s.setValue("Recent_File1_Probname", label);
        s.setValue("Recent_File1_NFactors", QString::number(names.count(u',') + 1));
        s.setValue("Recent_File1_FactorNames", names);
        s.setValue("Recent_File1_Nlevels", levels);
        s.setValue("Recent_File1_Numscores", perSubject);
        s.setValue("Recent_File1_LevLabels", "False");
    }
    // A fresh start, the first recent file opened from its list; the grid.
    DataGridWindow* openRecentFile()
    {
        start();
        if (!form->recentFileActions[0]->isVisible())
            return nullptr;
        form->recentFileActions[0]->trigger();
        startwindowdriver::Settle();
        return program->dataEntry.dataGridWindow();
    }
    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The pair of factors the means windows show: abscissa (columns), curve
    // (rows).
    std::pair<int, int> pairOnShow() const
    {
        const AnalysisWindows& w = program->analysisWindows;
        return {w.AbscissaFactor, w.CurveFactor};
    }
    // A new document under each Word version in `versions`, each in a run
    // of the program of its own: `open()` brings the window up under that
    // version and gives its new document command. The documents are named
    // `stem` and the version, in `folder`.
    template <typename Open>
    QStringList newDocumentUnderEachVersion(const QString& folder, const QString& stem, Open open,
                                            std::initializer_list<int> versions = {6, 8, 16})
    {
        QStringList documents;
        for (int version : versions) {
            SystemState probe;
            outputtest::WordVersionScope word(probe, version);
            QAction* newDocument = open();
            EXPECT_NE(newDocument, nullptr) << "Word " << version;
            if (!newDocument)
                return documents;
            const QString path = QDir(folder).filePath(stem + QString::number(version) + QStringLiteral(".docx"));
            AnswerNewDocumentName(prompts, version, path);
            newDocument->trigger();
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            documents << path;
            restart();
        }
        return documents;
    }
};
