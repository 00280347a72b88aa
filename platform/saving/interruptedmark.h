#pragma once
// The mark a file carries while it is written in place: what stage the
// write has reached, the random key its copy's tag must hold, the folder
// and name of the copy, and the copy's bytes as they were written (its
// pin).

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <sys/types.h>

// The bytes of a copy as its writer wrote them: their SHA-256 digest and
// their length. A copy proves itself by its bytes alone, so what changes
// a file without touching its bytes (its mode, group, access list, times,
// links, a snapshot of its folder, a backup restored) leaves the proof
// standing, and one changed byte ends it.
struct CopyPin {
    QByteArray digest;  // 32 bytes
    qint64 length = 0;

    static CopyPin of(const QByteArray& bytes);
    // Whether `bytes` are the pinned bytes.
    bool holds(const QByteArray& bytes) const;
    // Whether the open file `fd` holds exactly the pinned bytes, read and
    // checked in blocks, so that a file that does not is never held whole.
    bool isHeldBy(int fd) const;
    // Copies the pinned bytes from the open file `from` into the open file
    // `into`, reading them once, in blocks checked as they go: true where
    // `from` holds exactly those bytes and every block was written; false
    // otherwise, errno saying why a read or a write failed, or EBADMSG
    // where `from` holds other bytes.
    bool copyInto(int from, int into) const;
    bool operator==(const CopyPin&) const = default;
};

struct InterruptedMark {
    enum class State {
        Preparing,  // the copy is being made; no byte of the file has changed
        Writing,    // the copy is whole; the file's bytes are changing
        Written,    // the file holds its new bytes (or its old ones back); the copy is being removed
        Kept,       // the user opened the file as it is; the copy is being kept where it is
        KeptAside,  // the same, the copy being renamed to its name without the leading dot
        KeptOwn,    // the same, the copy's bytes being written into a file of the user's own at
                    // that name, the copy (another user's) then removed
    };
    State state = State::Preparing;
    QByteArray key;
    QByteArray folder;
    QByteArray copyName;
    // None in marks of earlier versions, which pinned no bytes (or only
    // what the system said of the copy): their copies are never put back,
    // kept or removed by the mark alone; the user is asked.
    std::optional<CopyPin> pin = std::nullopt;
    // In a mark that says a yes is keeping the copy (Kept, KeptAside,
    // KeptOwn): the user whose yes began it, whose file the old contents
    // become where they are kept for that user (in place, or in a file of
    // that user's own). None in keeping marks of earlier versions.
    std::optional<uid_t> keeper = std::nullopt;

    QByteArray encoded() const;
    // False when `bytes` is not a mark this program writes.
    static bool decode(const QByteArray& bytes, InterruptedMark& mark);
    // The name a copy kept aside for the user takes: its own without the
    // leading dot.
    QByteArray keptAsideName() const { return copyName.mid(1); }
    // The name a file of the user's own with the copy's bytes takes: the
    // copy's without any leading dot, which no helper's name has.
    QByteArray ownFileName() const;
    // Where the old contents are kept in the way `keeping` (Kept, KeptAside
    // or KeptOwn) says.
    QByteArray keptName(State keeping) const;
    // Whether the mark says that a yes was keeping its copy.
    bool keeps() const { return state == State::Kept || state == State::KeptAside || state == State::KeptOwn; }
};

// A new random key for a mark and its copy.
QByteArray NewMarkKey();
