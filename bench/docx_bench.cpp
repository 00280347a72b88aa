// Opening crafted .docx files: the time each takes and the memory it needs
// beyond what the program held before (the counter peak_MB, the growth of
// the peak resident set while the file is opened). The files are written
// to a temporary folder first, and the peak is reset after writing them,
// so that making a file does not count.
//
//   Deep/styles, Deep/main   elements nested 100,000 deep in the style
//                            sheet or in the main text: refused
//   TooLarge                 an 8 MB file whose main text of tiny
//                            paragraphs unpacks to 95 MB: refused
//   Largest/...              main texts just within the limits: lines of
//                            a report in Courier New, and the shapes that
//                            cost the most per byte: opened
//   TypedTable/rows          a data grid's table of five columns filled
//                            cell by cell through the application object,
//                            as the grid's Word command fills it

#include "bench/residentset.h"
#include "tests/platform/word/crafteddocx.h"

#include "platform/basicerror.h"
#include "platform/word/wordapplication.h"
#include "platform/word/worddocument.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace crafteddocx;

namespace {

// The largest main text a file may hold, in bytes and in elements; kept
// equal to the reader's limits.
constexpr qsizetype kMainTextLimit = qsizetype(8) << 20;
constexpr qsizetype kMainTextElements = 500000;

void openFile(benchmark::State& state, const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("crafted.docx"));
    if (!writeFile(path, bytes)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    const qint64 before = statusKilobytes("VmRSS");
    resetPeak();
    bool opened = false;
    QString refusal;
    for (auto _ : state) {
        try {
            auto document = word::Document::open(path);
            opened = true;
            benchmark::DoNotOptimize(document->blocks.size());
        } catch (const BasicError& e) {
            refusal = e.description();
        }
    }
    state.counters["peak_MB"] = double(statusKilobytes("VmHWM") - before) / 1024.0;
    state.counters["file_MB"] = double(bytes.size()) / (1 << 20);
    state.SetLabel(opened ? std::string("opened") : ("refused: " + refusal.toStdString()));
}

void Deep(benchmark::State& state, const char* where)
{
    const QByteArray nested = nestedElements(100000);
    const QByteArray main = mainText(QByteArrayLiteral("<w:p><w:r><w:t>x</w:t></w:r></w:p>")
                                     + (QByteArray(where) == "main" ? nested : QByteArray()));
    QList<QPair<QString, QByteArray>> extra;
    if (QByteArray(where) == "styles")
        extra.append({QStringLiteral("word/styles.xml"), nested});
    openFile(state, package(main, extra));
}

void TooLarge(benchmark::State& state)
{
    openFile(state, package(mainText(paddedParagraphs("<w:p><w:r><w:t>%1</w:t></w:r></w:p>", 95 << 20))));
}

// `elements` is the number of elements in one `shape`.
void Largest(benchmark::State& state, const char* shape, int elements)
{
    const qsizetype frame = mainText({}).size();
    const qsizetype count = (kMainTextElements - 2) / elements;
    openFile(state, package(mainText(paddedParagraphs(shape, kMainTextLimit - frame - 512, count))));
}

void TypedTable(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        word::om::Application app;
        app.Documents().Add();
        word::om::Selection s = app.Selection();
        word::om::Table table = s.Tables().Add(s.Range(), rows, 5);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= 5; ++c) {
                table.Cell(r, c).Range().Select();
                s.TypeText(QString::number(r * 5 + c));
            }
        app.Quit();
    }
}

}  // namespace

BENCHMARK(TypedTable)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Deep, styles, "styles")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Deep, main, "main")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TooLarge)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Largest, text, "<w:p><w:r><w:t>%1</w:t></w:r></w:p>", 3)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Largest, report,
                  "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:r><w:rPr><w:rFonts w:ascii=\"Courier New\" "
                  "w:hAnsi=\"Courier New\"/><w:sz w:val=\"20\"/></w:rPr><w:t xml:space=\"preserve\">"
                  "Error      4.6875    12     0.3906    %1</w:t></w:r></w:p>", 8)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Largest, empty, "<w:p/><w:p>%1</w:p>", 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Largest, runs, "<w:p><w:r/><w:r/><w:r/><w:r>%1</w:r></w:p>", 5)
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Largest, cells, "<w:tbl><w:tr><w:tc/><w:tc/><w:tc>%1</w:tc></w:tr></w:tbl>", 5)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
