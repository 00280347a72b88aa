#include "platform/settingsstore.h"

#include "platform/atomicfile.h"
#include "platform/basicerror.h"
#include "platform/inifile.h"
#include "platform/prompter.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// How long a write waits for another program's write to end. A write holds
// the lock for as long as it takes to read and write the file once.
constexpr auto kLockWait = std::chrono::seconds(10);
constexpr auto kLockRetry = std::chrono::milliseconds(5);

QString foldedName(const QString& fullName)
{
    return fullName.toCaseFolded();
}

// A value as a text. One written by hand with unquoted commas is read as a
// list: its items are joined again.
QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

std::optional<SettingsStore::FileIdentity> identityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return SettingsStore::FileIdentity{qint64(info.st_dev), qint64(info.st_ino),
                                       qint64(info.st_size), qint64(info.st_mtim.tv_sec),
                                       qint64(info.st_mtim.tv_nsec)};
}

// The exclusive advisory lock on the lock file beside the settings file,
// held while it lives. Without a lock file (a folder that cannot be
// written) there is nothing to hold, and the write that follows reports
// what keeps it from the folder.
class WriteLock {
public:
    explicit WriteLock(const QString& settingsPath)
    {
        const QByteArray name = QFile::encodeName(settingsPath + QStringLiteral(".lock"));
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC,
                     0666);
        if (fd_ < 0)
            return;
        const auto end = std::chrono::steady_clock::now() + kLockWait;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;  // a file system without locks: written as without a lock file
            if (std::chrono::steady_clock::now() >= end) {
                ::close(fd_);
                throw BasicError(BasicError::PermissionDenied,
                                 QStringLiteral("The settings file %1 is being written by "
                                                "another program")
                                     .arg(settingsPath));
            }
            std::this_thread::sleep_for(kLockRetry);
        }
    }
    ~WriteLock()
    {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
};

// The file of `application` in the user's settings folder, the folder
// QSettings gives its ini files (a test may move it with QSettings::setPath).
// It is asked for the file of a name no program uses, which it finds
// missing and so reads nothing: asked for the application's own file it
// would read that whole.
QString settingsFilePath(const QString& application)
{
    const QFileInfo probe(
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral(".settings-folder"))
            .fileName());
    return probe.absolutePath() + QLatin1Char('/') + application + QStringLiteral(".ini");
}

}  // namespace

SettingsStore::SettingsStore(const QString& application, const QString& section)
    : section_(section), path_(settingsFilePath(application))
{
}

SettingsStore::Values SettingsStore::readFile() const
{
    // The identity is taken first: a file replaced while it is read is then
    // read again at the next value asked for.
    identity_ = identityOf(path_);
    damaged_ = false;
    Values values;
    std::optional<QByteArray> bytes;
    try {
        bytes = ReadRegularFile(path_, kLargestSettingsFile);
    } catch (const BasicError& error) {
        if (error.number() == BasicError::FileNotFound) {
            identity_.reset();  // no settings yet
            return values;
        }
        damaged_ = true;
        return values;
    }
    if (!bytes) {
        damaged_ = true;
        return values;
    }
    ReadIniFile(*bytes, [&](QString name, QVariant value) {
        const QString key = foldedName(name);
        auto it = values.find(key);
        if (it == values.end())
            values.insert(key, StoredValue{std::move(name), std::move(value)});
        else
            it->value = std::move(value);
    });
    return values;
}

void SettingsStore::refresh() const
{
    if (values_ && identityOf(path_) == identity_)
        return;
    values_ = readFile();
}

bool SettingsStore::damaged() const
{
    refresh();
    return damaged_;
}

QString SettingsStore::value(const QString& name) const
{
    refresh();
    const auto it = values_->constFind(foldedName(section_ + QLatin1Char('/') + name));
    return it == values_->cend() ? QString() : textOf(it->value);
}

void SettingsStore::setValue(const QString& name, const QString& text)
{
    setValues({{name, text}});
}

bool SettingsStore::mayReplaceDamagedFile()
{
    if (!replaceDamaged_) {
        const int answer = prompter().MsgBox(
            QStringLiteral("The settings file %1 could not be read (it may be damaged, too large or "
                           "no ordinary file), so the program started with its default settings.  "
                           "Replace that file with your new settings?")
                .arg(path_),
            MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
            QStringLiteral("Settings File Not Read!"));
        replaceDamaged_ = answer == MsgBoxAnswer::Yes;
    }
    return *replaceDamaged_;
}

void SettingsStore::setValues(const QList<std::pair<QString, QString>>& namesAndTexts)
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const WriteLock lock(path_);
    try {
        writeMerged(namesAndTexts);
    } catch (...) {
        values_.reset();  // read again at the next value asked for
        identity_.reset();
        throw;
    }
}

void SettingsStore::writeMerged(const QList<std::pair<QString, QString>>& namesAndTexts)
{
    Values values = readFile();
    if (damaged_ && !mayReplaceDamagedFile())
        throw BasicError(BasicError::PathFileAccessError,
                         QStringLiteral("The settings file %1 could not be read and is left as it "
                                        "is")
                             .arg(path_));
    for (const auto& [name, text] : namesAndTexts) {
        const QString fullName = section_ + QLatin1Char('/') + name;
        StoredValue& stored = values[foldedName(fullName)];
        if (stored.name.isEmpty())
            stored.name = fullName;
        stored.value = text;
    }
    QMap<QString, QVariant> byName;
    for (const StoredValue& stored : std::as_const(values))
        byName.insert(stored.name, stored.value);
    try {
        WriteFileAtomically(path_, IniFileBytes(byName));
    } catch (const BasicError& error) {
        throw BasicError(error.number(),
                         QStringLiteral("The settings file %1 could not be written (%2)")
                             .arg(path_, error.description()));
    }
    identity_ = identityOf(path_);
    damaged_ = false;
    values_ = std::move(values);
}
