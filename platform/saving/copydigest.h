#pragma once
// The digest that pins the bytes of a copy of a file's old contents.

#include <QByteArray>
#include <QtGlobal>

// The name of the digest's form, as a mark writes it before the digest.
inline constexpr char kCopyDigestForm[] = "sha256";
inline constexpr int kCopyDigestBytes = 32;
// The bytes a copy is read in while its digest is checked: all that is held
// of a copy that has not yet proved itself. A copy of one block (a data or
// values file of the largest design is smaller) is read once, into what is
// held.
inline constexpr qint64 kCopyBlockBytes = qint64(1) << 20;

// The SHA-256 digest of `bytes`, from the system's cryptography library,
// which hashes with the processor's own instructions where it has them,
// several times faster than a portable implementation. Throws BasicError
// when the library cannot hash.
QByteArray CopyDigest(const QByteArray& bytes);

// The SHA-256 digest of the first `length` bytes of the open file `fd`,
// read from its start in blocks of kCopyBlockBytes, one block held at a
// time; empty when the file holds another number of bytes or cannot be
// read. Throws BasicError when the library cannot hash.
// When `into` is an open file, each block read is written there at the
// same place as it is hashed, so that the bytes are read once to be both
// checked and copied; empty also when a write fails (errno says why).
QByteArray CopyDigestOfFile(int fd, qint64 length, int into = -1);
