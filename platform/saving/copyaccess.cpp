#include "platform/saving/copyaccess.h"

#include "platform/saving/inplacewrite.h"

#include <QByteArray>

#include <cerrno>
#include <map>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// posix_acl_xattr_header and _entry, as the system stores an access list.
constexpr char kAccessList[] = "system.posix_acl_access";
constexpr quint32 kAclVersion = 2;
constexpr quint16 kUserObject = 0x01;
constexpr quint16 kUser = 0x02;
constexpr quint16 kGroupObject = 0x04;
constexpr quint16 kGroup = 0x08;
constexpr quint16 kMask = 0x10;
constexpr quint16 kOther = 0x20;
constexpr quint32 kNoId = 0xffffffffu;
constexpr unsigned kRead = 4;
constexpr unsigned kReadWrite = 6;

quint32 littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

void appendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// Who may read a file: its owner, the users and groups its access list
// names, its owning group and everyone else, each with the read permission
// the file really gives them (the list's mask applied).
struct Readers {
    unsigned owner = 0;
    unsigned owningGroup = 0;
    unsigned others = 0;
    std::map<quint32, unsigned> users;
    std::map<quint32, unsigned> groups;
};

// The file's readers from its access list, or from its mode where it has
// none; false when its list cannot be read.
bool readersOf(int file, const struct stat& info, Readers& readers)
{
    readers.owner = (info.st_mode >> 6) & kRead;
    readers.owningGroup = (info.st_mode >> 3) & kRead;
    readers.others = info.st_mode & kRead;
    QByteArray list;
    if (!ReadFileAttribute(file, kAccessList, list))
        return errno == ENODATA || errno == ENOTSUP;
    if (list.size() < 4 || (list.size() - 4) % 8 != 0 || littleEndian(list, 0, 4) != kAclVersion)
        return false;
    unsigned mask = 7;
    for (qsizetype at = 4; at < list.size(); at += 8) {
        if (littleEndian(list, at, 2) == kMask)
            mask = littleEndian(list, at + 2, 2);
    }
    for (qsizetype at = 4; at < list.size(); at += 8) {
        const quint32 tag = littleEndian(list, at, 2);
        const unsigned permissions = littleEndian(list, at + 2, 2);
        const quint32 id = littleEndian(list, at + 4, 4);
        if (tag == kUserObject)
            readers.owner = permissions & kRead;
        else if (tag == kUser)
            readers.users[id] = permissions & mask & kRead;
        else if (tag == kGroupObject)
            readers.owningGroup = permissions & mask & kRead;
        else if (tag == kGroup)
            readers.groups[id] = permissions & mask & kRead;
        else if (tag == kOther)
            readers.others = permissions & kRead;
    }
    return true;
}

void appendEntry(QByteArray& list, quint16 tag, unsigned permissions, quint32 id)
{
    appendLittleEndian(list, tag, 2);
    appendLittleEndian(list, permissions, 2);
    appendLittleEndian(list, id, 4);
}

}  // namespace

bool GiveCopyTheFilesReaders(int copy, int file, const struct stat& info)
{
    Readers readers;
    if (!readersOf(file, info, readers))
        return false;
    (void)::fchown(copy, uid_t(-1), info.st_gid);  // a group this user belongs to
    struct stat made {};
    if (::fstat(copy, &made) != 0)
        return false;
    // The copy's owner is its writer, who read the file to make it. Entries
    // that deny (a user or group with no read) are kept: they stop their
    // users as they stop them on the file, before everyone else's reading.
    std::map<quint32, unsigned> users;
    if (info.st_uid != made.st_uid)
        users[info.st_uid] = readers.owner;
    for (const auto& [user, read] : readers.users) {
        if (user != made.st_uid && user != info.st_uid)
            users[user] = read;
    }
    unsigned copyGroup = 0;  // the copy's own group reads only as the file lets it
    std::map<quint32, unsigned> groups;
    const auto grant = [&](quint32 group, unsigned read) {
        if (group == made.st_gid)
            copyGroup |= read;
        else
            groups[group] |= read;
    };
    grant(info.st_gid, readers.owningGroup);
    for (const auto& [group, read] : readers.groups)
        grant(group, read);
    unsigned mask = copyGroup;
    for (const auto& entries : {users, groups}) {
        for (const auto& entry : entries)
            mask |= entry.second;
    }
    QByteArray list;
    appendLittleEndian(list, kAclVersion, 4);
    appendEntry(list, kUserObject, kReadWrite, kNoId);
    for (const auto& [user, read] : users)
        appendEntry(list, kUser, read, user);
    appendEntry(list, kGroupObject, copyGroup, kNoId);
    for (const auto& [group, read] : groups)
        appendEntry(list, kGroup, read, group);
    appendEntry(list, kMask, mask, kNoId);
    appendEntry(list, kOther, readers.others, kNoId);
    if (::fsetxattr(copy, kAccessList, list.constData(), size_t(list.size()), 0) == 0)
        return true;
    if (errno != ENOTSUP)
        return false;
    // A disk without access lists: the file's mode says all there is, and
    // the copy's mode says the same, but for a file owner who is not its
    // writer, who reads the copy only as one of the others.
    return ::fchmod(copy, mode_t(0600 | (copyGroup << 3) | readers.others)) == 0;
}
