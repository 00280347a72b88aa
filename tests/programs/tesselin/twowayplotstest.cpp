#include "tests/programs/tesselin/twowayplotstest.h"

namespace tesselin {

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

}  // namespace tesselin
