#pragma once
// The mark a file carries while it is written in place: what stage the
// write has reached, the random key its copy's tag must hold, and the
// folder and name of the copy.

#include <QByteArray>

struct InterruptedMark {
    enum class State {
        Preparing,  // the copy is being made; no byte of the file has changed
        Writing,    // the copy is whole; the file's bytes are changing
        Written,    // the file holds its new bytes; the copy is being removed
    };
    State state = State::Preparing;
    QByteArray key;
    QByteArray folder;
    QByteArray copyName;

    QByteArray encoded() const;
    // False when `bytes` is not a mark this program writes.
    static bool decode(const QByteArray& bytes, InterruptedMark& mark);
};

// A new random key for a mark and its copy.
QByteArray NewMarkKey();
