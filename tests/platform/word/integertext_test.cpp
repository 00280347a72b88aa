// Whole numbers as text: the shortest decimal form, appended or on its
// own, checked against the standard library's own conversion.

#include "platform/integertext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

TEST(IntegerText, AppendsTheShortestDecimalForm)
{
    const std::int64_t cases[] = {0, 7, -7, 10, -10, 1440, 4320, 65535, -32768, 2147483647, -2147483648LL,
                                  9007199254740992LL, std::numeric_limits<std::int64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t value : cases) {
        SCOPED_TRACE(value);
        QString text = QStringLiteral("w=");
        AppendInteger(text, value);
        EXPECT_EQ(text.toStdString(), "w=" + std::to_string(value));
        EXPECT_EQ(IntegerText(value).toStdString(), std::to_string(value));
    }
}
