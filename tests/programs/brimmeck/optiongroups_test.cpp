// Every group of options in Brimmeck's windows, clicked option by option
// the way a user goes through the window: the option clicked is the only
// one of its group that is on, and no other group changes (the analysis
// type's frame holds the structure's frame, yet each keeps its own
// choice).

#include "tests/programs/brimmeck/brimmecktest.h"

#include "common/dataentry/screeningdialog.h"
#include "common/dataentry/transformationdialog.h"
#include "tests/support/optiongroups.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace brimmeck;
using optiongroups::Group;
using startwindowdriver::Settle;

namespace {

template <size_t N>
std::vector<QRadioButton*> all(const std::array<QRadioButton*, N>& options)
{
    return {options.begin(), options.end()};
}

}  // namespace

class OptionGroupsTest : public BrimmeckTest {
protected:
    // Age x Block x Cues with the scores .04, .08 ... .96 accepted by Data
    // OK: between 0 and 1, so that every transformation may be chosen.
    DataGridWindow* acceptedGrid()
    {
        DataGridWindow* grid = openGrid({2, 3, 4}, {"Age", "Block", "Cues"});
        program->shell.preferences.OutlierCheckSetting = QStringLiteral("False");
        for (int score = 4; score <= 96; score += 4)
            typeKeys(grid, QStringLiteral(".%1\r").arg(score, 2, 10, QLatin1Char('0')));
        QTest::mouseClick(grid->DataOK, Qt::LeftButton);
        Settle();
        return grid;
    }
    template <class Window>
    Window* open(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
        return program->shell.windows.find<Window>();
    }
};

TEST_F(OptionGroupsTest, EachWindowsOptionsExcludeOnlyWithinTheirGroup)
{
    DataGridWindow* grid = acceptedGrid();
    ASSERT_NE(grid, nullptr);

    auto* transformer = open<TransformationDialog>(grid->Transform);
    ASSERT_NE(transformer, nullptr);
    optiongroups::Check(transformer, {"transformations", all(transformer->transformationOptions), {0, 1, 2, 3, 4, 5}});
    QTest::mouseClick(transformer->CancelButton, Qt::LeftButton);
    Settle();

    auto* screen = open<ScreeningDialog>(grid->screenDataButton);
    ASSERT_NE(screen, nullptr);
    optiongroups::Check(screen, {"screens", all(screen->ruleOptions), {0, 1, 2, 3}});
    QTest::mouseClick(screen->CancelButton, Qt::LeftButton);
    Settle();

    auto* design = open<DesignWindow>(grid->AnovaButton);
    ASSERT_NE(design, nullptr);
    const std::vector<Group> groups = {
        {"analysis type", all(design->AnovType), {0, 1, 2, 0}},
        {"structure", all(design->Structype), {1, 0}},
        {"designation", all(design->Designate), {0, 1, 2}},
    };
    for (const Group& group : groups)
        optiongroups::Check(design, group);
    EXPECT_TRUE(messageBoxes().isEmpty());
}

// The user's order: the structure chosen first, then the analysis type
// twice. Only the last type shows as chosen, with the structure kept.
TEST_F(OptionGroupsTest, NestedThenTwoAnalysisTypesShowOnlyTheLastType)
{
    start();
    answerDesign({2, 3, 4}, {"Age", "Block", "Cues"});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    DesignWindow* design = program->showDesignWindow();
    Settle();
    for (QRadioButton* option : {design->Structype[1], design->AnovType[1], design->AnovType[0]})
        QTest::mouseClick(option, Qt::LeftButton, {}, optiongroups::ClickPoint(option));
    EXPECT_TRUE(design->Structype[1]->isChecked());
    EXPECT_FALSE(design->Structype[0]->isChecked());
    EXPECT_TRUE(design->AnovType[0]->isChecked());
    EXPECT_FALSE(design->AnovType[1]->isChecked());
    EXPECT_FALSE(design->AnovType[2]->isChecked());
    EXPECT_EQ(choices().AnovaType, AnovaKind::IndependentGroups);
}
