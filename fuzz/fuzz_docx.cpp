// Opens each input as a .docx file, appends to it as the programs do and
// writes the package back in memory. Any outcome but a document or a
// refusal (a crash, a leak, undefined behaviour, memory beyond the
// fuzzer's limit) is a fault.

#include "platform/basicerror.h"
#include "platform/word/docxformat.h"
#include "platform/word/wordselection.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace {

QString inputPath()
{
    const QString folder = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                      : QDir::tempPath();
    return folder + QStringLiteral("/fuzz_docx_%1.docx").arg(::getpid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = inputPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        auto document = word::Document::open(path);
        word::Selection& selection = document->selection();
        selection.startOfDocument();
        selection.typeText(QStringLiteral("a"));
        selection.endOfDocument();
        selection.typeText(QStringLiteral("b\tc\r\nd"));
        QStringList pictureIds;
        word::writePackage(*document, pictureIds).zipBytes();
    } catch (const BasicError&) {
        // A refusal is a correct answer to a damaged file.
    }
    return 0;
}
