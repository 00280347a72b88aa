// libFuzzer driver: any bytes as Brimmeck's data file, in either layout and
// with imputed marks. The first byte chooses the mode the file is read for
// (equal cells, unweighted means, proportional cells or group sizes) and the
// next three the design (two or three factors of 2 to 5 levels); the rest is
// the file. A file is refused with a title and a message and nothing taken,
// or accepted with one mark and one text for every score, as many scores as
// the design or the file's own header asks for, each within the range.

#include "common/dataentry/scoretext.h"
#include "programs/brimmeck/shell/brimmeckdatafile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace brimmeck;

namespace {

DataFileExpectation expectationOf(const uint8_t* data)
{
    DataFileExpectation e;
    const int mode = data[0] % 4;
    e.unequal = mode != 0;
    e.unweighted = mode == 1;
    e.groupSizes = mode == 3;
    const int factors = e.groupSizes ? 3 : 2 + data[1] % 2;
    e.NumScores = 1;
    for (int f = 0; f < factors; ++f) {
        e.Levels.push_back(2 + data[1 + f] % 4);
        e.NumScores *= e.Levels.back();
    }
    return e;
}

void checkAccepted(const DataFileReading& read, const DataFileExpectation& expected)
{
    const size_t n = read.Scores.size();
    if (read.Imputed.size() != n || size_t(read.data.ScoreTexts.size()) != n)
        std::abort();
    if (read.data.header.has_value() != expected.unequal)
        std::abort();
    if (!expected.unequal && int(n) != expected.NumScores)
        std::abort();
    for (double score : read.Scores)
        if (!IsScoreInRange(score))
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const DataFileExpectation expected = expectationOf(data);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    const DataFileReading read = ReadBrimmeckDataBytes(bytes, QStringLiteral("/fuzz/x.dat"), expected);
    if (read.accepted) {
        checkAccepted(read, expected);
    } else if (read.title.isEmpty() || read.message.isEmpty() || !read.Scores.empty()
               || !read.data.ScoreTexts.isEmpty()) {
        std::abort();
    }
    return 0;
}
