// The chart's number patterns for axis labels, each text worked by hand:
// as many decimals as the pattern has after its point, trailing zeros and
// the zero before the point dropped, the point kept; "#" writes no digit
// for a zero whole part.

#include "platform/chartcontrol.h"

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

const PatternCase kPatterns[] = {
    {1, "#####.##", "1."},
    {0.25, "#####.##", ".25"},
    {2.7333, "#####.##", "2.73"},
    {-2.1, "#####.##", "-2.1"},
    {4, "#####.#", "4."},
    {2.7333, "#####.#", "2.7"},
    {0, "#####.#", "."},
    {-0.5, "#####.#", "-.5"},
    {30.1, "####", "30"},
    {7.6, "####", "8"},
    {-3, "####", "-3"},
    {0, "####", ""},
    {2.5, "", "2.5"},
};

TEST(ChartControl, PatternTextWritesTheAxisLabels)
{
    for (const PatternCase& c : kPatterns) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(ChartControl::patternText(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.text);
    }
}

}  // namespace
