// What the user sees of Brimmeck's windows: options of a disabled frame
// drawn as disabled, the nesting list's columns apart from each other, and
// the program's icon in the About box.

#include "tests/programs/brimmeck/brimmecktest.h"

#include "common/shell/aboutbox.h"
#include "programs/brimmeck/design/nestingdialog.h"
#include "tests/support/optiongroups.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <map>

using namespace brimmeck;
using startwindowdriver::Settle;

namespace {

QColor disabledText()
{
    return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

}  // namespace

class LooksTest : public BrimmeckTest {};

TEST_F(LooksTest, OptionsOfADisabledFrameAreDrawnDisabled)
{
    // Proportional cell sizes fix the analysis type: its frame is disabled.
    start();
    DesignWindow* design = confirmInMode(form->proportionalCellSizeAction, {"Age", "Block", "Cases"});
    ASSERT_NE(design, nullptr);
    ASSERT_FALSE(design->anovaTypeFrame->isEnabled());
    ASSERT_NE(disabledText(), QColor(Qt::black));
    for (QRadioButton* option : {design->AnovType[0], design->AnovType[1], design->Structype[0]}) {
        SCOPED_TRACE(option->objectName().toStdString());
        EXPECT_FALSE(option->isEnabled());
        EXPECT_EQ(option->palette().color(QPalette::Disabled, QPalette::WindowText), disabledText());
    }
    EXPECT_EQ(design->anovaTypeFrame->palette().color(QPalette::Disabled, QPalette::WindowText), disabledText());
    // Enabled, the designations keep black captions under a red frame caption.
    ASSERT_TRUE(design->designationFrame->isEnabled());
    EXPECT_EQ(design->Designate[0]->palette().color(QPalette::Active, QPalette::WindowText),
              QColor(Qt::black));
    EXPECT_EQ(design->designationFrame->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::red));
}

TEST_F(LooksTest, NestingListColumnsStandApart)
{
    // Five factors, repeated measures with E the Subjects factor: E under
    // each of the four others, and each of A to D under the three others
    // apart from E, sixteen statements.
    start();
    answerDesign({2, 2, 2, 2, 3}, {"A", "B", "C", "D", "E"});
    QTest::mouseClick(form->proceedButton, Qt::LeftButton);
    DesignWindow* design = program->showDesignWindow();
    Settle();
    for (QRadioButton* option : {design->AnovType[1], design->Structype[1], design->Designate[4]})
        QTest::mouseClick(option, Qt::LeftButton, {}, optiongroups::ClickPoint(option));
    QTest::mouseClick(design->NestButton, Qt::LeftButton);
    Settle();
    auto* dialog = program->shell.windows.find<NestingDialog>();
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = dialog->choiceList;
    ASSERT_EQ(list->count(), 16);

    const QFontMetrics metrics(list->font());
    std::map<int, int> columnTextEnds;  // left of a column -> right end of its longest text
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        const int textWidth = metrics.horizontalAdvance(list->item(row)->text());
        EXPECT_GE(rect.width(), textWidth) << "entry " << row << " is cut";
        int& end = columnTextEnds[rect.left()];
        end = std::max(end, rect.left() + textWidth);
        for (int other = 0; other < row; ++other)
            EXPECT_FALSE(rect.intersects(list->visualItemRect(list->item(other))))
                << "entries " << other << " and " << row << " overlap";
    }
    ASSERT_GE(columnTextEnds.size(), 2u);
    // Between the longest entry of a column and the next column: at least
    // the width of two characters.
    for (auto column = columnTextEnds.begin(); std::next(column) != columnTextEnds.end(); ++column)
        EXPECT_GE(std::next(column)->first - column->second, 2 * metrics.averageCharWidth())
            << "column at " << column->first;
}

TEST_F(LooksTest, AboutBoxShowsTheProgramsIcon)
{
    start();
    form->AboutItem->trigger();
    Settle();
    auto* about = program->shell.windows.find<AboutBox>();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(about->isVisible());
    const QPixmap icon = about->iconImage->pixmap();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.toImage();
    EXPECT_GT(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0) << "the icon is empty";
    EXPECT_FALSE(form->windowIcon().isNull());
}
