#include "platform/saving/resolvedfile.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <deque>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMostLinks = 40;  // the kernel's own limit on the links of one lookup
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

std::deque<QByteArray> partsOf(const QByteArray& path)
{
    std::deque<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (!part.isEmpty() && part != ".")
            parts.push_back(part);
    }
    return parts;
}

// The current folder's path, or none where it has no name: removed, or
// deeper than a path the system gives back.
std::optional<QByteArray> currentFolderPath()
{
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder) == nullptr || folder[0] != '/')
        return std::nullopt;
    return QByteArray(folder);
}

// Whether the path must name a folder, as the system reads a path that ends
// in "/" or "/." ("file/" is no file, and "new/" makes none).
bool namesFolder(const QByteArray& path)
{
    return path.endsWith('/') || path.endsWith("/.") || path == ".";
}

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace

ResolvedFile::ResolvedFile(const QString& path) : ResolvedFile(QFile::encodeName(path)) {}

ResolvedFile::ResolvedFile(const QByteArray& path)
{
    resolve(path);
}

ResolvedFile::~ResolvedFile()
{
    if (folder_ >= 0)
        ::close(folder_);
}

ResolvedFile::ResolvedFile(ResolvedFile&& other) noexcept
    : folder_(other.folder_), error_(other.error_), folderLoops_(other.folderLoops_),
      folderPath_(std::move(other.folderPath_)), name_(std::move(other.name_))
{
    other.folder_ = -1;
}

// Walks the path one name at a time from a folder held open, so that each
// step stands where the one before it really led; a name is opened as a
// folder only with O_NOFOLLOW, after it was read not to be a link (a name
// that turns into a link between the two is read again as the link it now
// is, and counted).
void ResolvedFile::resolve(QByteArray path)
{
    // A relative path starts from the current folder itself, held open, not
    // from its name: a folder that was removed, or is too deep to be named,
    // is still where the path starts (and a removed one takes no file).
    const bool relative = !path.startsWith('/');
    const std::optional<QByteArray> current = relative ? currentFolderPath() : std::nullopt;
    const QByteArray shown = relative ? joined(current.value_or(QByteArrayLiteral(".")), path) : path;
    const qsizetype slash = shown.lastIndexOf('/');
    // What is shown when the file cannot be found: the path as given.
    folderPath_ = slash == 0 ? QByteArrayLiteral("/") : shown.left(slash);
    name_ = shown.mid(slash + 1);
    int at = relative ? ::open(".", kFolderFlags) : ::open("/", kFolderFlags);
    if (at < 0) {
        error_ = errno;
        return;
    }
    if (relative && !current) {
        struct stat folder {};
        if (::fstat(at, &folder) == 0 && folder.st_nlink == 0) {
            ::close(at);
            error_ = ENOENT;  // removed: nothing can be made in it
            return;
        }
    }
    const bool mustBeFolder = namesFolder(path);
    // The names of the folder `at` from the root; `named` is false while
    // they are not known (a current folder without a name).
    std::deque<QByteArray> here = relative && current ? partsOf(*current) : std::deque<QByteArray>{};
    bool named = !relative || current.has_value();
    std::deque<QByteArray> todo = partsOf(path);
    QByteArray found;
    int links = 0;
    const auto stop = [&](int why, bool inFolder) {
        ::close(at);
        error_ = why;
        folderLoops_ = inFolder;
    };
    while (!todo.empty()) {
        const QByteArray part = todo.front();
        todo.pop_front();
        if (part == "..") {
            const int up = ::openat(at, "..", kFolderFlags);
            if (up < 0)
                return stop(errno, false);
            ::close(at);
            at = up;
            if (!here.empty())
                here.pop_back();
            else if (!named)
                here.push_back("..");
            continue;
        }
        char text[PATH_MAX + 1];
        const ssize_t length = ::readlinkat(at, part.constData(), text, sizeof text);
        if (length >= 0) {
            if (++links > kMostLinks || length > PATH_MAX)
                return stop(ELOOP, !todo.empty());
            const QByteArray linkText(text, length);
            if (linkText.isEmpty())
                return stop(ENOENT, !todo.empty());
            if (linkText.startsWith('/')) {
                const int root = ::open("/", kFolderFlags);
                if (root < 0)
                    return stop(errno, false);
                ::close(at);
                at = root;
                here.clear();
                named = true;
            }
            const std::deque<QByteArray> more = partsOf(linkText);
            todo.insert(todo.begin(), more.begin(), more.end());
            continue;
        }
        const int why = errno;
        if (todo.empty() && mustBeFolder && why == ENOENT)
            return stop(EISDIR, false);
        if (todo.empty() && !mustBeFolder && (why == EINVAL || why == ENOENT)) {
            found = part;  // the file itself, or the new file a save makes
            break;
        }
        if (why != EINVAL)
            return stop(why, false);
        const int next = ::openat(at, part.constData(), kFolderFlags | O_NOFOLLOW);
        if (next < 0) {
            const int openError = errno;
            // Made a link since it was read: read again, as a link.
            if ((openError == ENOTDIR || openError == ELOOP) && ++links <= kMostLinks) {
                struct stat now {};
                if (::fstatat(at, part.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(now.st_mode)) {
                    --links;
                    todo.push_front(part);
                    continue;
                }
            }
            return stop(openError == ELOOP ? ENOTDIR : openError, false);
        }
        ::close(at);
        at = next;
        here.push_back(part);
    }
    if (found.isEmpty()) {  // the path names a folder: its name in the folder above
        if (here.empty())
            return stop(EISDIR, false);
        found = here.back();
        here.pop_back();
        const int up = ::openat(at, "..", kFolderFlags);
        if (up < 0)
            return stop(errno, false);
        ::close(at);
        at = up;
    }
    folder_ = at;
    name_ = found;
    folderPath_ = named ? QByteArrayLiteral("/") : QByteArrayLiteral(".");
    for (const QByteArray& part : here)
        folderPath_ = joined(folderPath_, part);
}

QByteArray ResolvedFile::path() const
{
    return joined(folderPath_, name_);
}

QString ResolvedFile::displayPath() const
{
    return QFile::decodeName(path());
}

QString ResolvedFile::displayFolder() const
{
    return QFile::decodeName(folderPath_);
}

bool ResolvedFile::lstat(struct stat& info) const
{
    return lstatBeside(name_, info);
}

bool ResolvedFile::lstat(FileStatus& info) const
{
    if (folder_ < 0) {
        errno = error_;
        return false;
    }
    return info.readAt(folder_, name_.constData());
}

bool ResolvedFile::lstatBeside(const QByteArray& other, struct stat& info) const
{
    if (folder_ < 0) {
        errno = error_;
        return false;
    }
    return ::fstatat(folder_, other.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

int ResolvedFile::open(int flags, mode_t mode) const
{
    if (folder_ < 0) {
        errno = error_;
        return -1;
    }
    return ::openat(folder_, name_.constData(), flags | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
}

ResolvedFile ResolvedFile::beside(const QByteArray& other) const
{
    ResolvedFile file;
    file.error_ = error_;
    file.folderPath_ = folderPath_;
    file.name_ = other;
    if (folder_ >= 0) {
        file.folder_ = ::fcntl(folder_, F_DUPFD_CLOEXEC, 0);
        if (file.folder_ < 0)
            file.error_ = errno;
    }
    return file;
}

HeldDescriptor::~HeldDescriptor()
{
    if (fd >= 0)
        ::close(fd);
}
