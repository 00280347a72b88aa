/*
 * Keeps at most one word processor object alive in a static, with the documents open in it, and
 * counts the sessions that drive a shared open flag. start() and exit() both go through running(),
 * which first discards a process whose flag was cleared from elsewhere. Documents read from disk
 * come in through openDocumentFile(), which locks a file before reading it; a document without its
 * lock is read afresh the next time it is opened.
 */
#include "platform/word/wordprocess.h"

#include "platform/basicerror.h"
#include "platform/saving/fileinuse.h"
#include "platform/saving/filewritelock.h"
#include "platform/saving/resolvedfile.h"
#include "platform/word/worderrors.h"
#include "platform/wordstandin.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace word {

namespace {

int& openSessions()
{
    static int count = 0;
    return count;
}

std::unique_ptr<WordProcess>& instance()
{
    static std::unique_ptr<WordProcess> process;
    return process;
}

}  // namespace

std::unique_ptr<Document> openDocumentFile(const QString& path)
{
    // Found once: the questions, the lock, the read and the later save all
    // act on one file.
    auto file = std::make_shared<const ResolvedFile>(path);
    struct stat info {};
    if (!file->lstat(info) || S_ISDIR(info.st_mode))
        throw BasicError(WordError::FileNotFound,
                         QStringLiteral("This file could not be found. (%1)").arg(QDir::toNativeSeparators(path)));
    const BasicError inUse(WordError::DocumentInUse,
                           QStringLiteral("This file is in use by another application or user. (%1)")
                               .arg(QDir::toNativeSeparators(path)));
    // A file no one holds but that cannot be written is said to be so, not
    // to be in use.
    if (IsFileReadOnly(*file))
        throw BasicError(BasicError::PermissionDenied,
                         QStringLiteral("This file is read-only. (%1)").arg(QDir::toNativeSeparators(path)));
    if (IsFileLocked(*file))
        throw inUse;
    // Taken before the read, so that the content read cannot already be out of date when the lock
    // is won. If Document::open throws, the local pointer releases the lock. `file` is moved away
    // on the next line and must not be used after it.
    auto lock = std::make_unique<FileWriteLock>(*file, FileWriteLock::Kind::Removed, inUse);
    std::unique_ptr<Document> document = Document::open(path, std::move(file));
    document->writeLock = std::move(lock);
    return document;
}

bool sameDocumentName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void beginWordSession()
{
    ++openSessions();
    setWordSessionOpen(true);
}

void endWordSession()
{
    // Stays at zero when running() has already reset the count and a session counted before that
    // ends later.
    openSessions() = std::max(0, openSessions() - 1);
    setWordSessionOpen(openSessions() > 0);
}

WordProcess* WordProcess::running()
{
    // Whoever closes Word through the shared flag (the exit routine) closes
    // the running word processor with it.
    if (instance() && !WordSessionOpen()) {
        instance().reset();
        // A stale count of 1 would become 2 at the next start, and one exit would then leave the
        // flag set.
        openSessions() = 0;
    }
    return instance().get();
}

WordProcess& WordProcess::start(const QString& path)
{
    if (WordProcess* process = running())
        return *process;
    // Built in a local pointer: if opening the document throws, the half-made process is destroyed
    // and neither the instance nor the session count has changed.
    std::unique_ptr<WordProcess> process(new WordProcess);
    if (path.isEmpty())
        process->newDocument();
    else
        process->openDocument(path);
    instance() = std::move(process);
    // Must come before anything calls running() again, which would discard an instance whose flag
    // is not set.
    beginWordSession();
    return *instance();
}

void WordProcess::exit()
{
    // When the flag was cleared elsewhere, running() has already dropped the process and zeroed
    // the count, so no session is left to end here.
    if (!running())
        return;
    instance().reset();
    endWordSession();
}

Document* WordProcess::find(const QString& pathOrName) const
{
    for (const auto& d : documents_) {
        const QString name = d->path().isEmpty() ? d->name() : d->path();
        if (sameDocumentName(name, pathOrName) || sameDocumentName(d->name(), pathOrName)
            || (!d->path().isEmpty()
                && sameDocumentName(d->path(), QFileInfo(pathOrName).absoluteFilePath())))
            return d.get();
    }
    return nullptr;
}

Document& WordProcess::newDocument()
{
    // The counter is not lowered when a document closes, so after Document1 and Document2 the next
    // is Document3 even if both are gone.
    documents_.push_back(std::make_unique<Document>(QStringLiteral("Document%1").arg(++untitledCount_)));
    active_ = documents_.back().get();
    return *active_;
}

Document& WordProcess::openDocument(const QString& path)
{
    if (Document* open = find(path)) {
        if (!open->writeLock && !open->path().isEmpty()) {
            // The fresh copy takes the old one's slot, which keeps the order of opening. The old
            // Document is destroyed, so pointers to it end here; if the reading throws, it stays
            // in place.
            const auto at = std::find_if(documents_.begin(), documents_.end(),
                                         [open](const auto& d) { return d.get() == open; });
            *at = openDocumentFile(open->path());
            open = at->get();
        }
        active_ = open;
        return *open;
    }
    documents_.push_back(openDocumentFile(path));
    active_ = documents_.back().get();
    return *active_;
}

void WordProcess::letGoOfFiles()
{
    for (const auto& d : documents_)
        d->writeLock.reset();
}

void WordProcess::closeActiveDocument()
{
    for (auto it = documents_.begin(); it != documents_.end(); ++it) {
        if (it->get() == active_) {
            documents_.erase(it);
            break;
        }
    }
    // The most recently opened of the remaining documents becomes active, not the one that was
    // active before.
    active_ = documents_.empty() ? nullptr : documents_.back().get();
}

}  // namespace word
