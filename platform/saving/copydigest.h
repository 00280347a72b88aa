#pragma once
// The digest that pins the bytes of a copy of a file's old contents.

#include <QByteArray>

// The name of the digest's form, as a mark writes it before the digest.
inline constexpr char kCopyDigestForm[] = "sha256";
inline constexpr int kCopyDigestBytes = 32;

// The SHA-256 digest of `bytes`, from the system's cryptography library,
// which hashes with the processor's own instructions where it has them,
// several times faster than a portable implementation. Throws BasicError
// when the library cannot hash.
QByteArray CopyDigest(const QByteArray& bytes);
