#pragma once
// The mark a file carries while it is written in place: what stage the
// write has reached, the random key its copy's tag must hold, the folder
// and name of the copy, and the copy as the system saw it once it was
// named (its pin).

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <sys/stat.h>

// What no user can set back on a file: its inode, its length and the time
// of its last change (which the system sets to the present on every write,
// attribute change, rename or link). A copy that still shows its pin is
// the copy the mark was set for, unchanged since.
struct CopyPin {
    quint64 inode = 0;
    qint64 length = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    static CopyPin of(const struct stat& info);
    // Whether `info` is the pinned copy, unchanged.
    bool holds(const struct stat& info) const;
    bool operator==(const CopyPin&) const = default;
};

struct InterruptedMark {
    enum class State {
        Preparing,  // the copy is being made; no byte of the file has changed
        Writing,    // the copy is whole; the file's bytes are changing
        Written,    // the file holds its new bytes (or its old ones back); the copy is being removed
        Kept,       // the user opened the file as it is; the copy is being kept where it is
        KeptAside,  // the same, the copy being renamed to its name without the leading dot
    };
    State state = State::Preparing;
    QByteArray key;
    QByteArray folder;
    QByteArray copyName;
    // None in a mark set before the copy had its name, and in marks of
    // earlier saves, which pinned nothing: their copies prove themselves
    // by their tags alone.
    std::optional<CopyPin> pin = std::nullopt;

    QByteArray encoded() const;
    // False when `bytes` is not a mark this program writes.
    static bool decode(const QByteArray& bytes, InterruptedMark& mark);
    // The name a copy kept aside for the user takes: its own without the
    // leading dot.
    QByteArray keptAsideName() const { return copyName.mid(1); }
};

// A new random key for a mark and its copy.
QByteArray NewMarkKey();
