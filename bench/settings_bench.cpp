// The settings store on the largest files it admits, and on the file of
// short values that fills its byte bound. Each figure must stay under half
// a second:
//
//   Load/Short     kMostSettingsValues values "k<number>=1": a program's
//                  start-up, the first value asked for reads the file
//   Load/Long      kMostSettingsValues values that fill kLargestSettingsFile
//   Load/Refused   kLargestSettingsFile bytes of "k<number>=1" lines (about
//                  1.6 million values): found damaged without reading them
//   Save/Short, Save/Long
//                  one preference written to those files less their last
//                  value (the store refuses a write that would pass its
//                  bounds), which it fills: the file read again, merged
//                  and rewritten
//
// The files are written to a temporary folder before the timing; Save
// starts every round from the same file.

#include "platform/settingsstore.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString kApplication = QStringLiteral("Bench_Setup");

enum Shape { Short, Long, Refused };

// A file of the shape, `room` values short of it: its values and how many
// it holds.
QByteArray fileOf(Shape shape, qsizetype room, qsizetype& count)
{
    QByteArray bytes = "[Settings]\n";
    const qsizetype most = shape == Refused ? kLargestSettingsFile : kMostSettingsValues;
    // "k<number>=" and a line end take at most 8 bytes of each value's share.
    const qsizetype text = shape == Long ? (kLargestSettingsFile - bytes.size()) / most - 8 : 1;
    count = 0;
    while (count < most - room) {
        const QByteArray line = "k" + QByteArray::number(count) + '=' + QByteArray(text, 'v') + '\n';
        if (bytes.size() + line.size() > kLargestSettingsFile)
            break;
        bytes += line;
        ++count;
    }
    return bytes;
}

class Folder {
public:
    explicit Folder(Shape shape, qsizetype room = 0)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
        bytes_ = fileOf(shape, room, count_);
    }
    void putFile() const
    {
        QFile file(dir_.filePath(kApplication + QStringLiteral(".ini")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes_);
    }
    void count(benchmark::State& state) const
    {
        state.counters["values"] = double(count_);
        state.counters["MB"] = double(bytes_.size()) / (1 << 20);
    }

private:
    QTemporaryDir dir_;
    QByteArray bytes_;
    qsizetype count_ = 0;
};

void Load(benchmark::State& state)
{
    const Shape shape = Shape(state.range(0));
    const Folder folder(shape);
    folder.putFile();
    for (auto _ : state) {
        SettingsStore store(kApplication);
        benchmark::DoNotOptimize(store.value(QStringLiteral("Run_Maximized")));
        if (store.damaged() != (shape == Refused))
            state.SkipWithError("the file was not taken as it should be");
    }
    folder.count(state);
}

void Save(benchmark::State& state)
{
    const Folder folder(Shape(state.range(0)), 1);
    for (auto _ : state) {
        state.PauseTiming();
        folder.putFile();
        SettingsStore store(kApplication);
        benchmark::DoNotOptimize(store.value(QStringLiteral("Run_Maximized")));
        state.ResumeTiming();
        store.setValue(QStringLiteral("Run_Maximized"), QStringLiteral("True"));
    }
    folder.count(state);
}

}  // namespace

BENCHMARK(Load)->ArgName("Short")->Arg(Short)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Load)->ArgName("Long")->Arg(Long)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Load)->ArgName("Refused")->Arg(Refused)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Save)->ArgName("Short")->Arg(Short)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Save)->ArgName("Long")->Arg(Long)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
