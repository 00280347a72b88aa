// The main of a fuzz driver in a build without libFuzzer: runs the driver
// once on every file of the folders and files it is given (the seeds), so
// that the ordinary test build compiles the driver and checks its seeds.
// A seed named "valid-..." must be accepted by the driver's reader (it
// counts the inputs it accepts): the run fails when one is refused.
//   DRIVER FOLDER_OR_FILE...

#include "fuzz/acceptedinputs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

int runOn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const long acceptedBefore = fuzzseeds::acceptedInputs;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    const bool accepted = fuzzseeds::acceptedInputs > acceptedBefore;
    std::printf("%s (%lld bytes)%s\n", qPrintable(path), static_cast<long long>(bytes.size()),
                accepted ? " accepted" : "");
    if (!accepted && QFileInfo(path).fileName().startsWith(QStringLiteral("valid-"))) {
        std::fprintf(stderr, "%s is a valid seed, and the reader refused it\n", qPrintable(path));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    int failures = 0;
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                failures += runOn(dir.filePath(name));
                ++runs;
            }
        } else {
            failures += runOn(path);
            ++runs;
        }
    }
    std::printf("%d inputs run\n", runs);
    return failures == 0 && runs > 0 ? 0 : 1;
}
