#include "tests/programs/tesselin/twowayplotstest.h"

// The mean of the scores at level a of factor `first` and level b of
// factor `second` (levels from 1), over every other factor; with
// `subjectFactor` set, only the scores of subject `subject`.
double cellMean(const std::vector<double>& scores, const Levels& levels, int first, int a, int second, int b,
                int subjectFactor, int subject)
{
    double sum = 0;
    int count = 0;
    for (size_t r = 0; r < scores.size(); ++r) {
        size_t rest = r;
        std::vector<int> at(levels.size() + 1);
        for (size_t f = 0; f < levels.size(); ++f) {
            at[f + 1] = int(rest % size_t(levels[f])) + 1;
            rest /= size_t(levels[f]);
        }
        if (at[size_t(first)] != a || at[size_t(second)] != b)
            continue;
        if (subjectFactor && at[size_t(subjectFactor)] != subject)
            continue;
        sum += scores[r];
        ++count;
    }
    return sum / count;
}

// Dose (3) x Time (4) x Light (2), all substantive, the group analysed.
std::vector<double> betweenScores()
{
    std::vector<double> s;
    for (int c = 0; c < 2; ++c)
        for (int b = 0; b < 4; ++b)
            for (int a = 0; a < 3; ++a)
                s.push_back(10 + 2 * a + b * b + 3 * c + (a * b) % 3);
    return s;
}

