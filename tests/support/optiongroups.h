#pragma once
// Groups of options checked the way a user meets them: each option of a
// group clicked in turn on its button, then the left and right arrow keys
// pressed on it. After each click or key the option reached is the only
// one of its group that is on, and no option of the window outside the
// group has changed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace optiongroups {

// A group of options and the order in which the user clicks them (indices
// into `options`); an option the user cannot reach is left out of `clicks`.
struct Group {
    const char* name;
    std::vector<QRadioButton*> options;
    std::vector<int> clicks;
};

// Where a mouse chooses an option: the middle of its button and caption,
// which may be narrower than the control.
inline QPoint ClickPoint(QRadioButton* option)
{
    QStyleOptionButton style;
    style.initFrom(option);
    style.text = option->text();
    style.icon = option->icon();
    style.iconSize = option->iconSize();
    return option->style()->subElementRect(QStyle::SE_RadioButtonClickRect, &style, option).center();
}

inline std::vector<bool> States(const std::vector<QRadioButton*>& options)
{
    std::vector<bool> states;
    for (const QRadioButton* option : options)
        states.push_back(option->isChecked());
    return states;
}

inline std::string Names(const std::vector<QRadioButton*>& options)
{
    std::string names;
    for (const QRadioButton* option : options)
        if (option->isChecked())
            names += option->objectName().toStdString() + " ";
    return names;
}

// The options of `window` outside `group`.
inline std::vector<QRadioButton*> Outside(QWidget* window, const std::vector<QRadioButton*>& group)
{
    std::vector<QRadioButton*> outside;
    for (QRadioButton* option : window->findChildren<QRadioButton*>())
        if (std::find(group.begin(), group.end(), option) == group.end())
            outside.push_back(option);
    return outside;
}

inline int CountOn(const std::vector<QRadioButton*>& options)
{
    return int(std::count_if(options.begin(), options.end(),
                             [](const QRadioButton* option) { return option->isChecked(); }));
}

// The arrow keys pressed on the option that has the focus; they may move
// the choice within the group. The option is chosen again after them.
inline void PressArrows(QWidget* window, QRadioButton* option, const Group& group,
                        const std::vector<QRadioButton*>& outside)
{
    QRadioButton* const clicked = option;
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {
        SCOPED_TRACE(key == Qt::Key_Left ? "left arrow" : "right arrow");
        window->activateWindow();
        option->setFocus();
        const std::vector<bool> before = States(outside);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : option, key);
        EXPECT_EQ(CountOn(group.options), 1) << "on: " << Names(group.options);
        EXPECT_EQ(States(outside), before) << "on outside the group: " << Names(outside);
        QRadioButton* reached = nullptr;
        for (QRadioButton* candidate : group.options)
            if (candidate->isChecked())
                reached = candidate;
        if (reached)
            option = reached;
    }
    if (!clicked->isChecked())
        QTest::mouseClick(clicked, Qt::LeftButton, {}, ClickPoint(clicked));
}

inline void Check(QWidget* window, const Group& group)
{
    SCOPED_TRACE(group.name);
    const std::vector<QRadioButton*> outside = Outside(window, group.options);
    for (int index : group.clicks) {
        QRadioButton* option = group.options[size_t(index)];
        SCOPED_TRACE(option->objectName().toStdString());
        ASSERT_TRUE(option->isVisible()) << "the user cannot see the option";
        ASSERT_TRUE(option->isEnabled()) << "the user cannot choose the option";
        const std::vector<bool> before = States(outside);
        QTest::mouseClick(option, Qt::LeftButton, {}, ClickPoint(option));
        for (QRadioButton* other : group.options)
            EXPECT_EQ(other->isChecked(), other == option) << other->objectName().toStdString();
        EXPECT_EQ(States(outside), before) << "on outside the group: " << Names(outside);
        PressArrows(window, option, group, outside);
    }
}

}  // namespace optiongroups
