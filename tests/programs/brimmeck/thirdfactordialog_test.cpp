// The third-factor chooser on a started Brimmeck: which factors it offers,
// and what OK, Cancel and the close box give back.

#include "tests/programs/brimmeck/brimmecktest.h"
#include "tests/support/whenshown.h"

#include "programs/brimmeck/means/thirdfactordialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace brimmeck;

// Sets up a design of five two-level factors and runs the chooser against it, with the answers
// scripted in advance. The tests adjust the design or the nested flags first, then pass choose() a
// callback that works the window while ChoosePanelFactor is still running. Values read inside the
// callback are kept in locals and checked after the call returns.
class ThirdFactorDialogTest : public BrimmeckTest {
protected:
    void SetUp() override
    {
        start();
        Design& d = design();
        d.NumFactors = 5;
        const char* names[] = {"", "Dose", "Time", "Light", "Age", "Block"};
        for (int f = 1; f <= 5; ++f) {
            d.FactorNames[size_t(f)] = QString::fromLatin1(names[f]);
            // With the full name empty the chooser shows the short one; a test that fills it in
            // sees the full name instead.
            d.FullFactorNames[size_t(f)] = QString();
            d.FactorLevels[size_t(f)] = 2;
        }
    }
    // Shows the chooser for the pair, hands it to `act`, and returns the
    // factor chosen.
    std::optional<int> choose(int first, int second, std::function<void(ThirdFactorDialog*)> act)
    {
        // This has to come before the call below, which gives back a factor only after the window
        // has been answered.
        WhenShown<ThirdFactorDialog>([this] { return program->shell.windows.find<ThirdFactorDialog>(); }, std::move(act), &timers_);
        return ChoosePanelFactor(program->shell, design(), nested, first, second);
    }
    static QStringList shownOptions(ThirdFactorDialog* s)
    {
        QStringList shown;
        // Visibility holds only while the window is on the screen, so call this from inside the
        // callback.
        for (QRadioButton* option : s->Thirdfac)
            if (option->isVisible())
                shown << option->text();
        return shown;
    }

    // Indexed by factor number from 1, like the names.
    std::array<bool, kFactorSlots> nested{};
    QObject timers_;
};

TEST_F(ThirdFactorDialogTest, OffersTheFactorsOutsideThePairThatAreNotNestedAndGivesTheOneConfirmed)
{
    nested[4] = true;  // Age nested under another factor
    design().FullFactorNames[5] = QStringLiteral("Blocks of trials");
    QStringList shown;
    QString frame;
    bool okBeforeClick = true;
    const std::optional<int> chosen = choose(3, 1, [&](ThirdFactorDialog* s) {
        shown = shownOptions(s);
        frame = s->thirdFactorFrame->title();
        okBeforeClick = s->OKButton->isEnabled();
        // Pair 3 and 1 leaves 2, 4 and 5; nested 4 drops out, so option 1 stands for factor 5.
        s->Thirdfac[1]->click();
        s->OKButton->click();
    });
    EXPECT_EQ(shown, (QStringList{"Time", "Blocks of trials"}));
    EXPECT_EQ(frame, QStringLiteral("Select Third Factor for Panels showing Light and Dose:"));
    EXPECT_FALSE(okBeforeClick);
    EXPECT_EQ(chosen, std::optional<int>(5));
    EXPECT_EQ(program->shell.windows.find<ThirdFactorDialog>(), nullptr);
}

TEST_F(ThirdFactorDialogTest, CancelAndTheCloseBoxChooseNothing)
{
    const std::function<void(ThirdFactorDialog*)> ends[] = {
        [](ThirdFactorDialog* s) {
            // An option is picked first, so an empty result means the pick was discarded.
            s->Thirdfac[0]->click();
            s->CancelButton->click();
        },
        [](ThirdFactorDialog* s) {
            s->Thirdfac[0]->click();
            s->close();
        },
    };
    for (const auto& end : ends)
        EXPECT_EQ(choose(1, 2, end), std::nullopt);
    EXPECT_TRUE(prompts.boxes().isEmpty());
}

TEST_F(ThirdFactorDialogTest, ThreeFactorsTakeTheThirdWithoutAsking)
{
    design().NumFactors = 3;
    // Each pair leaves one factor, 6 - first - second: 3 and 1 leave 2.
    const struct { int first, second, third; } cases[] = {{1, 2, 3}, {3, 1, 2}, {2, 3, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ChoosePanelFactor(program->shell, design(), nested, c.first, c.second),
                  std::optional<int>(c.third));
    EXPECT_EQ(program->shell.windows.find<ThirdFactorDialog>(), nullptr);
}
