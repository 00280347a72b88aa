#include "platform/saving/copydigest.h"

#include "platform/basicerror.h"
#include "platform/saving/interruptedmark.h"

#include <QString>

#include <openssl/evp.h>

QByteArray CopyDigest(const QByteArray& bytes)
{
    QByteArray digest(kCopyDigestBytes, '\0');
    unsigned int written = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(digest.data()),
                   &written, EVP_sha256(), nullptr)
            != 1
        || written != kCopyDigestBytes)
        throw BasicError(BasicError::PathFileAccessError,
                         QStringLiteral("the cryptography library cannot pin the copy's bytes"));
    return digest;
}

CopyPin CopyPin::of(const QByteArray& bytes)
{
    return {CopyDigest(bytes), qint64(bytes.size())};
}

bool CopyPin::holds(const QByteArray& bytes) const
{
    return bytes.size() == length && CopyDigest(bytes) == digest;
}
