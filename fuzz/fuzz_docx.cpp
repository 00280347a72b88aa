// Opens each input as a .docx file, appends to it as the programs do and
// writes the package back in memory. Any outcome but a document or a
// refusal (a crash, a leak, undefined behaviour, memory beyond the
// fuzzer's limit) is a fault.

#include "fuzz/acceptedinputs.h"
#include "platform/basicerror.h"
#include "platform/word/docxformat.h"
#include "platform/word/wordselection.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// The input is handed to the reader as an ordinary file in a folder, as a
// user's document is: the reader finds a file by its path and refuses
// anything else. The folder is this run's own, made on the first input and
// removed with what it holds when the run ends.
const QString& inputPath()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/fuzz_docx-XXXXXX"));
    static const QString path = folder.filePath(QStringLiteral("input.docx"));
    return path;
}

bool putInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(inputPath());
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!putInput(data, size))
        return 0;
    try {
        auto document = word::Document::open(inputPath());
        word::Selection& selection = document->selection();
        selection.startOfDocument();
        selection.typeText(QStringLiteral("a"));
        selection.endOfDocument();
        selection.typeText(QStringLiteral("b\tc\r\nd"));
        QStringList pictureIds;
        word::writePackage(*document, pictureIds).zipBytes();
        ++fuzzseeds::acceptedInputs;
    } catch (const BasicError&) {
        // A refusal is a correct answer to a damaged file.
    }
    return 0;
}
