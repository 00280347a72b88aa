// Saving the transformed-values file at the limit of 16,352 scores, the
// largest design a program accepts: Save writes the file whole, Append
// reads a file of 16,352 lines and writes it back with one subject's lines
// more. Each is timed on an ordinary file, replaced through a new file, and
// on a file with a second name (a hard link), which is written in place
// with its old bytes kept aside. Each round starts from the same file.
// PutBack times the next read of a file whose write in place stopped
// half-way: the old bytes put back from their copy, then the file read.

#include "programs/tesselin/transformedvalues.h"

#include "platform/saving/inplacewrite.h"
#include "platform/prompter.h"
#include "platform/saving/regularfile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

constexpr int kScores = 16352;

std::vector<double> valuesOf(int count)
{
    std::vector<double> values(size_t(count), 0.0);
    for (int i = 0; i < count; ++i)
        values[size_t(i)] = 1000.0 + i / 7.0;
    return values;
}

void BM_SaveValues(benchmark::State& state)
{
    const bool secondName = state.range(0) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const std::vector<double> values = valuesOf(kScores);
    tesselin::SaveTransformedValues(path, values, kScores);
    if (secondName)
        ::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath(QStringLiteral("w.F02"))).constData());
    for (auto _ : state)
        tesselin::SaveTransformedValues(path, values, kScores);
}

void BM_AppendValues(benchmark::State& state)
{
    const bool secondName = state.range(0) != 0;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const std::vector<double> values = valuesOf(kScores);
    const std::vector<double> subject = valuesOf(16);
    for (auto _ : state) {
        state.PauseTiming();
        ::unlink(QFile::encodeName(dir.filePath(QStringLiteral("w.F02"))).constData());
        tesselin::SaveTransformedValues(path, values, kScores);
        if (secondName)
            ::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath(QStringLiteral("w.F02"))).constData());
        state.ResumeTiming();
        tesselin::AppendTransformedValues(path, subject, 16);
    }
}

struct WriteStopped {};

void stopHalfWay(InPlaceWriteStep step)
{
    if (step == InPlaceWriteStep::HalfWritten)
        throw WriteStopped{};
}

void BM_PutBackValues(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v.F02"));
    const std::vector<double> values = valuesOf(kScores);
    tesselin::SaveTransformedValues(path, values, kScores);
    ::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath(QStringLiteral("w.F02"))).constData());
    const std::vector<double> other = valuesOf(kScores / 2);
    for (auto _ : state) {
        state.PauseTiming();
        SetInPlaceWriteObserver(stopHalfWay);
        try {
            tesselin::SaveTransformedValues(path, other, kScores / 2);
        } catch (const WriteStopped&) {
        }
        SetInPlaceWriteObserver(nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadRegularFile(path, 1 << 26));
    }
}

}  // namespace

BENCHMARK(BM_PutBackValues)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveValues)->ArgName("secondName")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendValues)->ArgName("secondName")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
