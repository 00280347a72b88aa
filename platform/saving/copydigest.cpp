/*
 * Pins a copy's bytes by length and SHA-256 digest, and checks bytes in memory or an open file
 * against that pin. The file check hashes block by block and can write each block to a second file
 * in the same pass. Bytes that fail to match give an empty or different digest, while a failure of
 * the cryptography library throws.
 */
#include "platform/saving/copydigest.h"

#include "platform/basicerror.h"
#include "platform/saving/inplacewrite.h"
#include "platform/saving/interruptedmark.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void cannotHash()
{
    throw BasicError(BasicError::PathFileAccessError,
                     QStringLiteral("the cryptography library cannot pin the copy's bytes"));
}

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

QByteArray CopyDigest(const QByteArray& bytes)
{
    QByteArray digest(kCopyDigestBytes, '\0');
    unsigned int written = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(digest.data()),
                   &written, EVP_sha256(), nullptr)
            != 1
        || written != kCopyDigestBytes)
        cannotHash();
    return digest;
}

QByteArray CopyDigestOfFile(int fd, qint64 length, int into)
{
    // A file of another length is told without reading it.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || (S_ISREG(info.st_mode) && info.st_size != length))
        return {};
    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        cannotHash();
    QByteArray block(qsizetype(std::min<qint64>(kCopyBlockBytes, length + 1)), '\0');
    // One byte past the length is asked for at the end, to see that there
    // are none.
    qint64 done = 0;
    for (;;) {
        // With a length of 1048576, the first round asks for a full block and the next for 1 byte;
        // a read of 0 there proves the end.
        const size_t want = size_t(std::min<qint64>(kCopyBlockBytes, length + 1 - done));
        const ssize_t n = ::pread(fd, block.data(), want, off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {};
        }
        if (n == 0)
            break;
        done += n;
        // Tested before hashing and writing, so a surplus byte never reaches `into`.
        if (done > length)
            return {};
        if (EVP_DigestUpdate(context.get(), block.constData(), size_t(n)) != 1)
            cannotHash();
        // `done` already counts this block, so it starts at `done - n`.
        if (into >= 0 && !WriteWholeFile(into, QByteArray::fromRawData(block.constData(), qsizetype(n)), off_t(done - n)))
            return {};
    }
    if (done != length)
        return {};
    QByteArray digest(kCopyDigestBytes, '\0');
    unsigned int written = 0;
    if (EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &written) != 1
        || written != kCopyDigestBytes)
        cannotHash();
    return digest;
}

CopyPin CopyPin::of(const QByteArray& bytes)
{
    return {CopyDigest(bytes), qint64(bytes.size())};
}

bool CopyPin::holds(const QByteArray& bytes) const
{
    // The cheap length test comes first and spares hashing bytes that cannot match.
    return bytes.size() == length && CopyDigest(bytes) == digest;
}

bool CopyPin::isHeldBy(int fd) const
{
    return CopyDigestOfFile(fd, length) == digest;
}

// Blocks are written before the digest is known, so after false `into` may hold some or all of the
// unproven bytes.
bool CopyPin::copyInto(int from, int into) const
{
    // Cleared so that a wrong length, which sets no errno, is reported below as EBADMSG, while a
    // read or write error keeps its own.
    errno = 0;
    const QByteArray found = CopyDigestOfFile(from, length, into);
    if (found == digest)
        return true;
    if (errno == 0 || !found.isEmpty())
        errno = EBADMSG;
    return false;
}
