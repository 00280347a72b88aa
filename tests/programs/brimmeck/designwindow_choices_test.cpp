// The design window shows the choices the problem holds: Prepare Table
// hides it and the table's Return shows it again as it was, and the
// grid's Anova Design loads it again on the kind and the factor chosen
// before, so that the table prepared next is the one the window shows.

#include "tests/programs/brimmeck/tablewindowtest.h"

#include <QGroupBox>

using namespace brimmeck;
using namespace tablereference;

namespace {

class DesignChoicesTest : public TableWindowTest {
protected:
    // Prepare Table on the choices the window holds: the table window.
    BrimmeckTableWindow* clickPrepareTable(DesignWindow* design)
    {
        QTest::mouseClick(design->Calculate, Qt::LeftButton);
        startwindowdriver::Settle();
        return program->shell.windows.find<BrimmeckTableWindow>();
    }
    // The table's Return: the design window it shows; none without a table.
    DesignWindow* returnFromTable(BrimmeckTableWindow* table)
    {
        if (!table)
            return nullptr;
        table->CancelButton->click();
        startwindowdriver::Settle();
        return program->shell.windows.find<DesignWindow>();
    }
};

// The user changes the analysis in one problem, leaving the window by
// Return to Grid each time; the window loaded by the grid's Anova Design
// shows the last choice and Prepare Table computes it. Numbers from
// tablereference::kSubjectScores.
TEST_F(DesignChoicesTest, TheGridsAnovaDesignShowsTheChoicesMadeBefore)
{
    struct Case {
        int kind;        // 0 independent groups, 1 repeated measures, 2 no F ratios
        int designated;  // from 1; 0 for none
        const char* frameTitle;  // null: the designation frame is hidden
        double fOfA;             // NAN: no F column
        const char* errorOfA;    // the row that tests A; null for none
        int errorDf;
    };
    const Case cases[] = {
        {1, 3, "Designate the Subjects Factor:", 289, "SxA", 2},
        {2, 0, nullptr, NAN, nullptr, 0},
        {0, 3, "Designate the Replicates Factor:", 578.0 / 28, "Within", 8},
    };
    DesignWindow* design = acceptScores({2, 2, 3}, {"A", "B", "Subjects"}, kSubjectScores);
    ASSERT_NE(design, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        design->AnovType[size_t(c.kind)]->click();
        if (c.designated > 0)
            design->Designate[size_t(c.designated - 1)]->click();
        QTest::mouseClick(design->CancelButton, Qt::LeftButton);
        startwindowdriver::Settle();
        design = anovaDesignFromGrid();
        ASSERT_NE(design, nullptr);

        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(design->AnovType[size_t(k)]->isChecked(), k == c.kind) << k;
        for (int f = 1; f <= 3; ++f)
            EXPECT_EQ(design->Designate[size_t(f - 1)]->isChecked(), f == c.designated) << f;
        EXPECT_EQ(design->designationFrame->isVisible(), c.frameTitle != nullptr);
        if (c.frameTitle) {
            EXPECT_EQ(design->designationFrame->title(), QString::fromLatin1(c.frameTitle));
        }
        EXPECT_TRUE(design->Structype[0]->isChecked());
        ASSERT_TRUE(design->Calculate->isEnabled());

        BrimmeckTableWindow* table = clickPrepareTable(design);
        ASSERT_NE(table, nullptr);
        const int a = rowOf(table, "A");
        ASSERT_GT(a, 0);
        EXPECT_NEAR(value(table, a, 2), 289.0 / 12, 0.005);
        if (std::isnan(c.fOfA)) {
            EXPECT_TRUE(cell(table, a, 4).trimmed().isEmpty());
        } else {
            EXPECT_NEAR(value(table, a, 4), c.fOfA, 0.005);
            const int error = rowOf(table, c.errorOfA);
            ASSERT_GT(error, 0);
            EXPECT_EQ(value(table, error, 1), c.errorDf);
        }
        design = returnFromTable(table);
        ASSERT_NE(design, nullptr);
    }
}

// Simple effects are offered on a table with F ratios only: a table
// without them leaves the button as it was, hidden before any table and
// disabled once the kind was changed after one.
TEST_F(DesignChoicesTest, ATableWithoutFRatiosLeavesSimpleEffectsAsTheyWere)
{
    DesignWindow* design = acceptScores({2, 2, 3}, {"A", "B", "Subjects"}, kSubjectScores);
    ASSERT_NE(design, nullptr);
    design->AnovType[2]->click();
    design = returnFromTable(clickPrepareTable(design));
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->isVisible());
    EXPECT_TRUE(design->AnovType[2]->isChecked());
    EXPECT_FALSE(design->SimpleButton->isVisible());

    design = returnFromTable(prepareTable(design, 0, 3));
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->SimpleButton->isVisible());
    EXPECT_TRUE(design->SimpleButton->isEnabled());

    design->AnovType[2]->click();
    design = returnFromTable(clickPrepareTable(design));
    ASSERT_NE(design, nullptr);
    EXPECT_TRUE(design->AnovType[2]->isChecked());
    EXPECT_TRUE(design->SimpleButton->isVisible());
    EXPECT_FALSE(design->SimpleButton->isEnabled());
}

}  // namespace
