// Quendle's table window reached from the grid's Anova Table command, on a
// one-factor design worked by hand: 2 groups, subjects with 1 and 2 scores,
// the scores 2 | 4 6 and 5 | 7 9. G = 33, C = 181.5, sum of squares 211,
// subject term 207, cell term 195: A 13.5 on 1 df (F 2.25), residual 4 on
// 2 df, error 12 on 2 df (MS 6), total 29.5 on 5 df.

#include "tests/programs/quendle/quendletest.h"

#include "tests/common/output/windowoutputtest.h"
#include "tests/platform/word/docxinspect.h"
#include "tests/support/blanks.h"

#include "programs/quendle/table/quendletablewindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using quendle::QuendleTableWindow;

class QuendleTableTest : public QuendleTest {
protected:
    // The design {2 groups, 2 periods, subjects with 1 and 2 scores} named
    // `name`, the scores typed and accepted, and Anova Table pressed.
    QuendleTableWindow* analyse(const QString& scores, const QString& name = QStringLiteral("Drug"))
    {
        grid = openGrid({{2}, 2, {1, 2}}, {name});
        if (!grid)
            return nullptr;
        skipOutlierCheck();
        typeKeys(grid, scores);
        grid->DataOK->click();
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<QuendleTableWindow>();
    }
    QuendleTableWindow* workedExample() { return analyse(QStringLiteral("2\r4\r6\r5\r7\r9\r")); }
    static QStringList row(QuendleTableWindow* table, int r)
    {
        QStringList texts;
        for (int c = 0; c < 6; ++c)
            texts << table->tableGrid->TextMatrix(r, c);
        return texts;
    }

    DataGridWindow* grid = nullptr;
};

}  // namespace

TEST_F(QuendleTableTest, AnovaTableShowsTheWorkedExampleUnderItsLegend)
{
    QuendleTableWindow* table = workedExample();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(grid->isVisible());
    EXPECT_EQ(table->windowTitle(), " 1-Way QUENDLE Analysis of Variance");
    // The full name Drug (cut to D for the sources): w = 4, so no blanks
    // after the name and 10 before the level count.
    EXPECT_EQ(table->legendLabel->text(), "  Factor\n  Drug" + sp(10) + " 2\n(Time Periods)  2\n"
                                     "(Subjects per treatment combination)  2");
    ASSERT_EQ(table->tableGrid->Rows(), 5);
    EXPECT_EQ(row(table, 0), (QStringList{"Source", "df", "SS  ", "MS  ", "F  ", "  p  "}));
    const QString p = table->tableGrid->TextMatrix(1, 5);
    EXPECT_TRUE(p.startsWith('.')) << p.toStdString();
    EXPECT_EQ(row(table, 1), (QStringList{"D", " 1", "13.50", "13.50", "2.25", p}));
    EXPECT_EQ(row(table, 2), (QStringList{"(Residual)", " 2", "4.00", "", "", ""}));
    EXPECT_EQ(row(table, 3), (QStringList{"  Error", " 2", "12.00", "6.00", "", ""}));
    EXPECT_EQ(row(table, 4), (QStringList{"Total", " 5", "29.50", "", "", ""}));
    EXPECT_TRUE(messageBoxes().isEmpty());

    table->CancelButton->click();
    startwindowdriver::Settle();
    EXPECT_EQ(program->shell.windows.find<QuendleTableWindow>(), nullptr);
    EXPECT_TRUE(grid->isVisible());
}

// Every subject's mean at its group's mean leaves no error term: the
// message, the grid again and no table.
TEST_F(QuendleTableTest, AZeroErrorTermShowsItsMessageAndTheGrid)
{
    prompts.answer(MsgBoxAnswer::OK);
    EXPECT_EQ(analyse(QStringLiteral("4\r3\r5\r8\r7\r9\r")), nullptr);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Undefined F-ratio!");
    EXPECT_TRUE(grid->isVisible());
}

// Equal group means: No at the zero-F question still shows the table, with
// the grid in front of it.
TEST_F(QuendleTableTest, NoAtTheZeroFQuestionShowsTheTableAndTheGrid)
{
    prompts.answer(MsgBoxAnswer::No);
    QuendleTableWindow* table = analyse(QStringLiteral("2\r4\r6\r6\r2\r4\r"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(messageBoxes().size(), 1);
    EXPECT_EQ(messageBoxes()[0].title, "Warning!!!");
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(table->tableGrid->TextMatrix(1, 2), "0");
    EXPECT_EQ(table->tableGrid->TextMatrix(1, 3), "0");
}

// The worked example times 1E+20: every sum of squares times 1E+40, beyond
// the single-precision range, written in seven digits and never as an
// overflow; F is unchanged at 2.25.
TEST_F(QuendleTableTest, SumsOfSquaresBeyondTheSingleRangeAreWrittenInFull)
{
    const QString zeros(20, QLatin1Char('0'));
    QString scores;
    for (int x : {2, 4, 6, 5, 7, 9})
        scores += QString::number(x) + zeros + QLatin1Char('\r');
    QuendleTableWindow* table = analyse(scores);
    ASSERT_NE(table, nullptr);
    const QString p = table->tableGrid->TextMatrix(1, 5);
    EXPECT_EQ(row(table, 1), (QStringList{"D", " 1", "1.35E+41", "1.35E+41", "2.25", p}));
    EXPECT_EQ(row(table, 2), (QStringList{"(Residual)", " 2", "4E+40", "", "", ""}));
    EXPECT_EQ(row(table, 3), (QStringList{"  Error", " 2", "1.2E+41", "6E+40", "", ""}));
    EXPECT_EQ(row(table, 4), (QStringList{"Total", " 5", "2.95E+41", "", "", ""}));
}

// Group means .001 apart: SS and MS of A are 1.5e-6, which read as zero at
// the table's three decimals and again at five; the texts grow decimals
// until they show the value, and the window loads.
TEST_F(QuendleTableTest, ATinyEffectIsShownWithMoreDecimalsAndTheLoadEnds)
{
    QuendleTableWindow* table = analyse(QStringLiteral("2\r4\r6\r2.001\r4.001\r6.001\r"));
    ASSERT_NE(table, nullptr);
    for (int c : {2, 3}) {
        const QString text = table->tableGrid->TextMatrix(1, c);
        EXPECT_NEAR(text.toDouble(), 1.5e-6, 0.5e-6) << text.toStdString();
    }
    EXPECT_EQ(table->tableGrid->TextMatrix(1, 4), "<1");
    EXPECT_EQ(table->tableGrid->TextMatrix(3, 3), "6.000");
}

// Three one-letter factors: the names are not cut, so the legend pads them
// to two characters and puts 8 blanks before the level count; the sources
// come in the order A, B, C, AxB, AxC, BxC, AxBxC.
TEST_F(QuendleTableTest, ThreeFactorsListEverySourceInOrder)
{
    grid = openGrid({{2, 2, 2}, 2, {1, 2}}, {"A", "B", "C"});
    ASSERT_NE(grid, nullptr);
    skipOutlierCheck();
    QString scores;
    for (int r = 0; r < 24; ++r)
        scores += QString::number((r * 7) % 11 + r / 3) + QLatin1Char('\r');
    typeKeys(grid, scores);
    grid->DataOK->click();
    QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
    startwindowdriver::Settle();
    QuendleTableWindow* table = program->shell.windows.find<QuendleTableWindow>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->windowTitle(), " 3-Way QUENDLE Analysis of Variance");
    EXPECT_EQ(table->legendLabel->text(), "  Factors\n  A" + sp(9) + " 2\n  B" + sp(9) + " 2\n  C" + sp(9)
                                         + " 2\n(Time Periods)  2\n(Subjects per treatment combination)  2");
    const QStringList sources{"A", "B", "C", "AxB", "AxC", "BxC", "AxBxC", "(Residual)", "  Error", "Total"};
    ASSERT_EQ(table->tableGrid->Rows(), 11);
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(table->tableGrid->TextMatrix(r, 0), sources[r - 1]);
    // df: 1 for each source, residual 24 - 16, error 8 (2 - 1), total 23.
    EXPECT_EQ(table->tableGrid->TextMatrix(8, 1), " 8");
    EXPECT_EQ(table->tableGrid->TextMatrix(9, 1), " 8");
    EXPECT_EQ(table->tableGrid->TextMatrix(10, 1), " 23");
}

// The two unbalanced data sets of the engine's test against the strata of
// aov(score ~ A*B + Error(subject)), formed there in exact arithmetic (R
// was not at hand), typed into the grid; SS and MS shown at the table's
// three decimals (an MS below 1 in each), F at two:
//   2 x 2, subjects with 1 and 3 scores: A 4489/64 = 70.140625 (F
//   36.1046, p .00386), B 441/64 = 6.890625 (F 3.5469, p .13277), AxB
//   25/64 = .390625 (F .2011, p .67707), Within 53/3 on 8 df, subject
//   Residuals 373/48 = 7.770833 on 4 df (MS 1.942708), total 102.859375;
//   2 x 3, subjects with 2, 1 and 3 scores: A 36 (F 50.8235, p 1.2e-5),
//   B 75.5 (MS 37.75, F 53.2941, p 1.1e-6), AxB 1.5 (MS .75, F 1.0588,
//   p .37715), Within 12.75 on 18 df, subject Residuals 8.5 on 12 df (MS
//   .708333), total 134.25.
// SS and MS are rounded half up at three decimals and written in seven
// digits, zeros added only to a text with two decimals (70.141, .750), a
// whole number of one or two digits (36.000) or a single character, so that
// one decimal on three characters or more stays as it is (75.5, 1.5, 8.5).
// The p values come from the table's approximation: within .005 of the
// exact ones, "<.001" below .001.
TEST_F(QuendleTableTest, UnbalancedTwoFactorTablesShowTheStrataOfTheSubjectErrorModel)
{
    struct Row {
        const char* source;
        const char* df;
        const char* ss;
        const char* ms;
        const char* f;
    };
    struct Shown {
        QuendleDesign design;
        QStringList scores;
        QList<Row> rows;
        QList<double> p;  // exact, for the three between rows; 0 for "<.001"
    };
    const Shown cases[] = {
        {{{2, 2}, 3, {1, 3}},
         {"4.5", "6", "7.5", "5", "8", "9.5", "11", "10", "7", "5.5", "6", "8.5", "12.5", "9", "10.5", "13"},
         {{"A", " 1", "70.141", "70.141", "36.10"},
          {"B", " 1", "6.891", "6.891", "3.55"},
          {"AxB", " 1", ".391", ".391", "<1"},
          {"(Residual)", " 8", "17.667", "", ""},
          {"  Error", " 4", "7.771", "1.943", ""},
          {"Total", " 15", "102.859", "", ""}},
         {0.00386195426282, 0.132769991958, 0.677074180955}},
        {{{2, 3}, 3, {2, 1, 3}},
         {"10", "10.5", "11.5", "10", "10.5", "11", "14.5", "12", "13", "14.5", "12", "12.5",
          "13.5", "14", "12", "13.5", "14", "11.5", "15", "15.5", "13.5", "15", "15.5", "16",
          "14", "14.5", "15.5", "14", "14.5", "15", "15.5", "16", "17", "15.5", "16", "16.5"},
         {{"A", " 1", "36.000", "36.000", "50.82"},
          {"B", " 2", "75.5", "37.750", "53.29"},
          {"AxB", " 2", "1.5", ".750", "1.06"},
          {"(Residual)", " 18", "12.750", "", ""},
          {"  Error", " 12", "8.5", ".708", ""},
          {"Total", " 35", "134.250", "", ""}},
         {0, 0, 0.377149515625}},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.scores.size());
        program.reset();
        form = nullptr;
        grid = openGrid(c.design, {"A", "B"});
        ASSERT_NE(grid, nullptr);
        skipOutlierCheck();
        typeKeys(grid, c.scores.join(QLatin1Char('\r')) + QLatin1Char('\r'));
        grid->DataOK->click();
        QTest::mouseClick(grid->AnovaButton, Qt::LeftButton);
        startwindowdriver::Settle();
        QuendleTableWindow* table = program->shell.windows.find<QuendleTableWindow>();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->tableGrid->Rows(), 7);
        for (int r = 1; r <= 6; ++r) {
            SCOPED_TRACE(r);
            const Row& e = c.rows[r - 1];
            const QStringList shown = row(table, r);
            EXPECT_EQ(shown.mid(0, 5), (QStringList{e.source, e.df, e.ss, e.ms, e.f}));
        }
        for (int r = 1; r <= 3; ++r) {
            const QString p = table->tableGrid->TextMatrix(r, 5);
            if (c.p[r - 1] == 0)
                EXPECT_EQ(p, "<.001") << "row " << r;
            else
                EXPECT_NEAR(p.toDouble(), c.p[r - 1], 0.0055) << "row " << r << ": " << p.toStdString();
        }
        EXPECT_TRUE(messageBoxes().isEmpty());
    }
}
