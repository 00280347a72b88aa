// Opens each input as a .docx file, appends to it as the programs do and
// writes the package back in memory. Any outcome but a document or a
// refusal (a crash, a leak, undefined behaviour, memory beyond the
// fuzzer's limit) is a fault.

#include "platform/basicerror.h"
#include "platform/word/docxformat.h"
#include "platform/word/wordselection.h"

#include <QString>

#include <cstddef>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// The input is handed to the reader as a file held in memory, with no name
// in any folder: nothing is left behind, however the run ends.
int inputFile()
{
    static const int fd = ::memfd_create("fuzz_docx", 0);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = inputFile();
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size))
        return 0;
    static const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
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
