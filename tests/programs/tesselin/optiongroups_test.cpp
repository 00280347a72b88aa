// Every group of options in Tesselin's windows, clicked option by option
// the way a user goes through the window: the option clicked is the only
// one of its group that is on, and no other group changes (the analyses'
// frame holds the structure's frame, yet each keeps its own choice).

#include "tests/programs/tesselin/designtest.h"

#include "programs/tesselin/kelvornwindow.h"
#include "programs/tesselin/monanovawindow.h"
#include "tests/support/optiongroups.h"

#include <QPushButton>
#include <QRadioButton>

using namespace tesselin;

using optiongroups::Group;

namespace {

template <size_t N>
std::vector<QRadioButton*> all(const std::array<QRadioButton*, N>& options)
{
    return {options.begin(), options.end()};
}

}  // namespace

class OptionGroupsTest : public DesignTest {
protected:
    // A x B of three levels each, two subjects and two replicates.
    DesignWindow* openFourFactors()
    {
        return openOn({3, 3, 2, 2}, {"A", "B", "S", "R"}, counting(36), QStringLiteral("Groups"));
    }
    // The design window on A x B with replicates, the group analysed under
    // the additive model, and the transformation `residual` (0 Kelvorn,
    // 1 MONANOVA) applied.
    void applyTransformation(int residual)
    {
        openOn({3, 4, 2}, {"Alpha", "Beta", "Rep"}, counting(24), QStringLiteral("Pilot"));
        designWindow->Designate[6]->click();
        designWindow->Designate[2]->click();
        designWindow->AnovType[2]->click();
        designWindow->Model[0]->click();
        designWindow->Residual[size_t(residual)]->click();
        designWindow->TransformationButton->click();
        settle();
    }
};

TEST_F(OptionGroupsTest, DesignWindowOptionsExcludeOnlyWithinTheirGroup)
{
    DesignWindow* form = openFourFactors();
    form->Designate[2]->click();  // the Subjects factor: the question turns to the Replicates
    const std::vector<Group> groups = {
        {"Replicates factor", all(form->Designate), {3}},
        {"analyses", all(form->AnovType), {0, 1, 2}},
        {"structure", all(form->Structype), {1, 0}},
        {"model", all(form->Model), {1, 0}},
        {"additivity", all(form->Residual), {0, 1, 2}},
        {"multiplicative model", all(form->Model), {1}},
        {"deviations", all(form->Residual), {1, 0}},
        {"coefficients", all(form->Coefftype), {0, 3}},  // manual entry opens its own window
    };
    for (const Group& group : groups)
        optiongroups::Check(form, group);
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(OptionGroupsTest, KelvornOptionsExcludeOnlyWithinTheirGroup)
{
    applyTransformation(0);
    KelvornWindow* kelvorn = program->shell.windows.find<KelvornWindow>();
    ASSERT_NE(kelvorn, nullptr);
    for (const Group& group : {Group{"stopping rule", all(kelvorn->Criterion), {1, 2, 0}},
                               Group{"view", all(kelvorn->View), {1, 0}}})
        optiongroups::Check(kelvorn, group);
}

TEST_F(OptionGroupsTest, MonanovaOptionsExcludeOnlyWithinTheirGroup)
{
    applyTransformation(1);
    MonanovaWindow* monanova = program->shell.windows.find<MonanovaWindow>();
    ASSERT_NE(monanova, nullptr);
    monanova->Adjustbutton->click();  // the parameters open for change
    optiongroups::Check(monanova, {"ties", all(monanova->Ties), {1, 0}});
}
