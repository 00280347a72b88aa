#include "programs/tesselin/transformedvalues.h"

#include "platform/saving/atomicfile.h"
#include "platform/basic.h"
#include "platform/basicerror.h"
#include "platform/saving/filewritelock.h"
#include "platform/saving/regularfile.h"
#include "platform/saving/resolvedfile.h"

#include <optional>

#include <cerrno>
#include <sys/stat.h>

namespace tesselin {

namespace {

QByteArray linesOf(const std::vector<double>& values, int count, bool rounded)
{
    if (count < 0 || size_t(count) > values.size())
        throw BasicError(BasicError::SubscriptOutOfRange);
    QString text;
    for (int i = 0; i < count; ++i) {
        const double v = values[size_t(i)];
        text += TransformedValueLine(rounded ? RoundToThousandths(v) : v);
    }
    return text.toLatin1();
}

}  // namespace

QString TransformedValuesExtension(bool kelvornActive, bool monanovaActive, int polynomialDegree)
{
    if (monanovaActive)
        return QStringLiteral("Mon");
    if (kelvornActive)
        return QStringLiteral("F") + QStringLiteral("%1").arg(polynomialDegree, 2, 10, QLatin1Char('0'));
    return QString();
}

QString ProposedTransformedValuesName(const QString& dataFilePath, const QString& savedFilePath,
                                      const QString& extension)
{
    const QString& path = savedFilePath.isEmpty() ? dataFilePath : savedFilePath;
    if (path.isEmpty())
        return QString();
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.indexOf(QLatin1Char('.'), nameStart);
    return (dot < 0 ? path : path.left(dot)) + QLatin1Char('.') + extension;
}

double RoundToThousandths(double value)
{
    return Int(1000.0 * value + 0.5) / 1000.0;
}

QString PrintedValue(double value)
{
    QString text = Str(value);
    const QChar separator = decimalSeparator();
    if (separator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), separator);
    return text + QLatin1Char(' ');
}

QString TransformedValueLine(double value)
{
    return PrintedValue(value) + QStringLiteral("\r\n");
}

void SaveTransformedValues(const QString& path, const std::vector<double>& values, int count)
{
    const QByteArray bytes = linesOf(values, count, true);
    const ResolvedFile file(path);
    struct stat info {};
    if (file.lstat(info) && S_ISDIR(info.st_mode))  // refused before anything is written
        throw BasicError(BasicError::DeviceIOError, QStringLiteral("Filename refers to a directory"));
    WriteFileAtomically(file, bytes, kLargestTransformedValuesFile);
}

// The old lines and the new ones are written together as a new file, so that
// a failed append leaves the file as it was. A file the user may not change
// is refused by the writer as a save over it is (70 for a read-only file).
// Another copy of the program appending at the same moment waits for this
// one, under the lock beside the file, so that neither loses its lines. The
// file is found once: the lock, the read and the write all act on it, even
// when a folder on its path is changed meanwhile.
void AppendTransformedValues(const QString& path, const std::vector<double>& values, int count)
{
    const QByteArray bytes = linesOf(values, count, false);
    const ResolvedFile file(path);
    if (file.loops())
        throw BasicError(BasicError::PathFileAccessError,
                         file.folderLoops()
                             ? QStringLiteral("The links to the folder of the file lead round in a loop.")
                             : QStringLiteral("The links to the file lead round in a loop."));
    if (file.error() == ENOENT || file.error() == ENOTDIR)
        throw BasicError(BasicError::PathNotFound,
                         QStringLiteral("The folder of the file no longer exists."));
    struct stat info {};
    if (file.error() == 0 && !file.lstat(info))  // appending never starts a new file
        throw BasicError(BasicError::FileNotFound, QStringLiteral("The file no longer exists."));
    const FileWriteLock lock(file, FileWriteLock::Kind::Removed,
                             BasicError(BasicError::PermissionDenied,
                                        QStringLiteral("Another program is adding to it; try again "
                                                       "when it is done.")),
                             std::chrono::seconds(10), kLargestTransformedValuesFile);
    const std::optional<QByteArray> old = ReadRegularFile(file, kLargestTransformedValuesFile);
    if (!old)
        throw BasicError(BasicError::PathFileAccessError,
                         QStringLiteral("It is no ordinary file, or is larger than the program "
                                        "adds to."));
    WriteFileAtomically(file, *old + bytes, kLargestTransformedValuesFile);
}

}  // namespace tesselin
