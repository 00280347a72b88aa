#pragma once
// The unequal cell sizes window reached as the user reaches it: an unequal
// cell size mode in the start window, the factors answered, the designated
// factor (and for unequal group sizes the nesting) chosen in the design
// window, and its "Enter Cell n's" or "Enter Group Sizes" clicked.

#include "tests/programs/brimmeck/brimmecktest.h"

#include "programs/brimmeck/cellsizes/cellsizeentry.h"
#include "programs/brimmeck/cellsizes/unequaldata.h"
#include "programs/brimmeck/design/nestingdialog.h"
#include "programs/brimmeck/table/brimmecktablewindow.h"
#include "common/plot/pairselectiondialog.h"
#include "tests/support/whenshown.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// The run is shared (a virtual base), so that a journey can walk this way
// and the data grid's in one run.
class CellSizesTest : public virtual BrimmeckTest {
protected:
    // Opens the window in `mode` on factors of `levels` and `names` with
    // factor `designated` as the Replicates or Subjects factor. In the
    // group size mode the designated factor is nested under `nesting`.
    brimmeck::CellSizeEntry* openSizes(QAction* (brimmeck::BrimmeckStartWindow::*mode), const QList<int>& levels,
                                       const QStringList& names, int designated, int nesting = 0,
                                       int modeAnswer = MsgBoxAnswer::OK)
    {
        start();
        return openSizesFromStart(mode, levels, names, designated, nesting, modeAnswer);
    }
    // The same from the start window already shown.
    brimmeck::CellSizeEntry* openSizesFromStart(QAction* (brimmeck::BrimmeckStartWindow::*mode), const QList<int>& levels,
                                                const QStringList& names, int designated, int nesting = 0,
                                                int modeAnswer = MsgBoxAnswer::OK)
    {
        using namespace startwindowdriver;
        form = program->startWindow;
        prompts.answer(modeAnswer);
        (form->*mode)->trigger();
        prompts.clear();
        if (form->countBox->isEnabled() && levels.size() != 3)
            TypeInto(form->countBox, QString::number(levels.size()));
        for (int f = 0; f < levels.size(); ++f)
            AnswerFactor(form, levels[f], names.value(f));
        QTest::mouseClick(form->proceedButton, Qt::LeftButton);
        startwindowdriver::Settle();
        auto* design = program->shell.windows.find<brimmeck::DesignWindow>();
        EXPECT_NE(design, nullptr);
        if (!design)
            return nullptr;
        design->Designate[size_t(designated - 1)]->click();
        if (nesting > 0)
            chooseNesting(design, names.value(designated - 1).left(1), names.value(nesting - 1).left(1));
        QTest::mouseClick(design->Calculate, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<brimmeck::CellSizeEntry>();
    }
    void chooseNesting(brimmeck::DesignWindow* design, const QString& nested, const QString& under)
    {
        QTest::mouseClick(design->NestButton, Qt::LeftButton);
        startwindowdriver::Settle();
        auto* dialog = program->shell.windows.find<brimmeck::NestingDialog>();
        ASSERT_NE(dialog, nullptr);
        const QString wanted = nested + QStringLiteral(" nested under ") + under;
        for (int i = 0; i < dialog->choiceList->count(); ++i)
            dialog->choiceList->item(i)->setSelected(dialog->choiceList->item(i)->text() == wanted);
        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        startwindowdriver::Settle();
    }
    // The user types into the grid: "\r" for Enter, "\b" for Backspace.
    static void type(brimmeck::CellSizeEntry* w, const QString& keys)
    {
        for (QChar c : keys) {
            if (c == QLatin1Char('\r'))
                QTest::keyClick(w->entryGrid, Qt::Key_Return);
            else if (c == QLatin1Char('\b'))
                QTest::keyClick(w->entryGrid, Qt::Key_Backspace);
            else
                QTest::keyClicks(w->entryGrid, QString(c));
        }
    }
    // Types each entry followed by Enter, from the top row.
    static void typeEntries(brimmeck::CellSizeEntry* w, const QStringList& entries)
    {
        for (const QString& e : entries)
            type(w, e + QLatin1Char('\r'));
    }
    static QStringList entries(brimmeck::CellSizeEntry* w)
    {
        QStringList texts;
        for (int r = 0; r < w->entryGrid->Rows(); ++r)
            texts << w->entryGrid->TextMatrix(r, w->entryColumn());
        return texts;
    }
    // The fixed texts of `row`, joined by blanks.
    static QString rowText(brimmeck::CellSizeEntry* w, int row)
    {
        QStringList texts;
        for (int c = 0; c < w->entryColumn(); ++c)
            texts << w->entryGrid->TextMatrix(row, c);
        return texts.join(QLatin1Char(' '));
    }
    // The user clicks the entry cell of `row` (twice: a double click).
    static void clickEntry(brimmeck::CellSizeEntry* w, int row, bool twice = false)
    {
        FlexGrid* g = w->entryGrid;
        const QModelIndex index = g->model()->index(row, w->entryColumn());
        g->scrollTo(index);
        const QPoint at = g->visualRect(index).center();
        if (twice)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    }
    // The test for random attrition on A (2) x B (2) with two planned
    // replicates (Rep designated), sizes 2, 2, 1, 0 typed and accepted;
    // null when the window does not open.
    brimmeck::CellSizeEntry* attritionSizes2210()
    {
        brimmeck::CellSizeEntry* w = openSizes(&brimmeck::BrimmeckStartWindow::randomAttritionAction, {2, 2, 2}, {"A", "B", "Rep"}, 3);
        if (w == nullptr)
            return nullptr;
        typeEntries(w, {"2", "2", "1", "0"});
        w->DataOK->click();
        return w;
    }
    // Sizes typed and accepted, the score grid laid out by the analysis
    // button, the scores typed and accepted.
    void enterSizesAndScores(brimmeck::CellSizeEntry* w, const QStringList& sizes, const QStringList& scores)
    {
        typeEntries(w, sizes);
        w->DataOK->click();
        w->AnovaButton->click();
        skipOutlierCheck();
        typeEntries(w, scores);
        w->DataOK->click();
    }
    // The analysis button's table, and its Return to Grid: the means and
    // graph commands are open once an analysis has run.
    void analyseAndReturn(brimmeck::CellSizeEntry* w)
    {
        QTest::mouseClick(w->AnovaButton, Qt::LeftButton);
        startwindowdriver::Settle();
        auto* table = program->shell.windows.find<brimmeck::BrimmeckTableWindow>();
        ASSERT_NE(table, nullptr);
        table->CancelButton->click();
        startwindowdriver::Settle();
        ASSERT_TRUE(w->isVisible());
    }
    // Everything of the design an analysis or a means window could move,
    // as one text.
    QString designState()
    {
        const Design& d = design();
        QStringList parts{QString::number(d.NumFactors), QString::number(d.NumScores),
                          QString::number(choices().DesignatedFactor)};
        for (int f = 1; f <= 8; ++f)
            parts << QString::number(d.FactorLevels[size_t(f)]) << d.FactorNames[size_t(f)]
                  << d.FullFactorNames[size_t(f)] << d.LevelLabels[size_t(f)].join(QLatin1Char('/'));
        return parts.join(QLatin1Char('|'));
    }
    // Answers the pair selection when it shows: the pairs it offers go to
    // `offered`, and row `row` is chosen.
    void choosePairWhenShown(int row, QStringList& offered)
    {
        WhenShown<PairSelectionDialog>([this] { return program->shell.windows.find<PairSelectionDialog>(); },
                            [&offered, row](PairSelectionDialog* dialog) {
                                for (int r = 0; r < dialog->choiceList->count(); ++r)
                                    offered << dialog->choiceList->item(r)->text();
                                dialog->choiceList->item(row)->setSelected(true);
                                dialog->OKButton->click();
                            },
                            &timers_);
    }
    brimmeck::UnequalData& data() { return program->unequal; }

    // The owner of the timers that wait for a dialog.
    QObject timers_;
};
