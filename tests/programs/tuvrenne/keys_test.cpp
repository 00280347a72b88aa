// Tuvrenne from the keyboard: the focus starts on the square button, so
// that Enter shows the first square, and stays on it through the button's
// states, so that each further Enter shows the next square.

#include "tests/programs/tuvrenne/tuvrennetest.h"

#include "tests/support/qstringprint.h"

#include <QApplication>
#include <QLabel>

using namespace tuvrenne;

namespace {

// Enter where the focus is, as the user presses it.
void pressEnter()
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "nothing has the focus";
    QTest::keyClick(focused, Qt::Key_Return);
}

// The control that has the focus, by name.
QString focusedName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("nothing");
}

}  // namespace

TEST_F(TuvrenneTest, TheFocusStartsOnTheSquareButton)
{
    startSeeded();
    EXPECT_EQ(focusedName(), "squareButton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "sizeBox");
}

// Four Enters: standard, randomized, the standard again, newly randomized;
// the focus stays on the square button throughout, and Tab leads on from
// it to the size box as the tab order gives.
TEST_F(TuvrenneTest, EnterFollowsTheSquareButtonThroughItsStates)
{
    startSeeded();
    const struct {
        QString header;
        QString nextCaption;
    } steps[] = {
        {"Standard Latin Square", "&Display Randomized Square"},
        {"Randomized Latin Square", "&Re-display Standard Square"},
        {"Standard Latin Square", "&Display Newly Randomized Square"},
        {"Randomized Latin Square", "&Re-display Standard Square"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.nextCaption.toStdString());
        pressEnter();
        waitForBuild();
        EXPECT_EQ(form->squareHeader->text(), step.header);
        EXPECT_EQ(form->squareButton->text(), step.nextCaption);
        EXPECT_EQ(focusedName(), "squareButton");
    }
}

// After Restart the focus is back on the square button for the next
// standard square.
TEST_F(TuvrenneTest, AfterRestartEnterBuildsANewStandardSquare)
{
    startSeeded();
    pressEnter();
    waitForBuild();
    pressEnter();
    form->restartButton->click();
    EXPECT_EQ(focusedName(), "squareButton");
    pressEnter();
    waitForBuild();
    EXPECT_EQ(form->squareHeader->text(), "Standard Latin Square");
    EXPECT_TRUE(form->squareGrid->isVisible());
}
