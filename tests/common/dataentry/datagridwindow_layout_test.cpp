// The name columns of a grid too narrow for the factor names: the names are
// cut for the grid's display, the design keeps them as entered.

#include "tests/common/dataentry/datagridtest.h"

namespace {

const QStringList kLongNames{"Dosage", "Weekday", "Subjects", "Replicates", "Colours", "Heights"};

}  // namespace

TEST_F(DataGridTest, ANarrowGridShowsCutNamesAndLeavesTheDesignsNamesWhole)
{
    // Cut lengths as the grid's rule gives them: three letters up to five
    // factors without level labels, one letter from six factors on.
    const struct {
        int factors;
        int letters;
    } cases[] = {{5, 3}, {6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factors);
        const QStringList names = kLongNames.mid(0, c.factors);
        DataGridWindow* grid = open(QList<int>(c.factors, 2), names);
        ASSERT_NE(grid, nullptr);
        for (int f = 1; f <= c.factors; ++f) {
            const QString& name = names[f - 1];
            EXPECT_EQ(grid->scoresGrid->TextMatrix(0, 2 * (f - 1)), name.left(c.letters));
            EXPECT_EQ(grid->scoresGrid->TextMatrix(grid->scoresGrid->Rows() - 1, 2 * (f - 1)), name.left(c.letters));
            EXPECT_EQ(design().FactorNames[size_t(f)], name);
            EXPECT_EQ(design().FullFactorNames[size_t(f)], QString());
        }
        EXPECT_FALSE(design().NamesShortened);
        shell.windows.unload(grid);
        settle();
    }
}
