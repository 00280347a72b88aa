// Every group of options in Tesselin's windows, clicked option by option
// the way a user goes through the window: the option clicked is the only
// one of its group that is on, and no other group changes (the analyses'
// frame holds the structure's frame, yet each keeps its own choice).

#include "tests/programs/tesselin/designtest.h"

#include "programs/tesselin/kelvorn.h"
#include "programs/tesselin/monanova.h"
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
    Form3* openFourFactors()
    {
        return openOn({3, 3, 2, 2}, {"A", "B", "S", "R"}, counting(36), QStringLiteral("Groups"));
    }
    // The design window on A x B with replicates, the group analysed under
    // the additive model, and the transformation `residual` (0 Kelvorn,
    // 1 MONANOVA) applied.
    void applyTransformation(int residual)
    {
        openOn({3, 4, 2}, {"Alpha", "Beta", "Rep"}, counting(24), QStringLiteral("Pilot"));
        form3->Designate[6]->click();
        form3->Designate[2]->click();
        form3->AnovType[2]->click();
        form3->Model[0]->click();
        form3->Residual[size_t(residual)]->click();
        form3->TransformationButton->click();
        settle();
    }
};

TEST_F(OptionGroupsTest, DesignWindowOptionsExcludeOnlyWithinTheirGroup)
{
    Form3* form = openFourFactors();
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
    Kelvorn* kelvorn = program->shell.windows.find<Kelvorn>();
    ASSERT_NE(kelvorn, nullptr);
    for (const Group& group : {Group{"stopping rule", all(kelvorn->Criterion), {1, 2, 0}},
                               Group{"view", all(kelvorn->View), {1, 0}}})
        optiongroups::Check(kelvorn, group);
}

TEST_F(OptionGroupsTest, MonanovaOptionsExcludeOnlyWithinTheirGroup)
{
    applyTransformation(1);
    Monanova* monanova = program->shell.windows.find<Monanova>();
    ASSERT_NE(monanova, nullptr);
    monanova->Adjustbutton->click();  // the parameters open for change
    optiongroups::Check(monanova, {"ties", all(monanova->Ties), {1, 0}});
}
