#include "platform/updown.h"

#include <gtest/gtest.h>

#include <QLineEdit>

TEST(UpDown, StepsTheBuddysNumberWithinItsRange)
{
    struct Case {
        const char* start;
        bool up;
        const char* after;
    };
    const Case cases[] = {
        {"3", true, "4"}, {"6", true, "6"}, {"4", false, "3"}, {"3", false, "3"},
        {"2", true, "3"},   // below the range: up goes to the lowest
        {"9", false, "6"},  // above the range: down goes to the highest
        {"9", true, "6"},   // and up stays at the highest
        {"", true, "3"},    {".", false, "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down"));
        QLineEdit box;
        UpDown arrows;
        arrows.setBuddy(&box);
        arrows.setRange(3, 6);
        box.setText(QString::fromLatin1(c.start));
        c.up ? arrows.stepUp() : arrows.stepDown();
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
    }
}
