/*
 * Gives the names and checks by which the two ends of the channel find and recognise each other.
 * The socket's path comes from the user's id and the registry folder's tag, so both ends work it
 * out alone. A peer is then judged by the process and user the system reports for it, and by an
 * HMAC-SHA256 of a fresh challenge under a shared secret.
 */
#include "pollserver/channel/PollChannel.h"

#include "platform/Registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pollchannel {

namespace {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // fillRange writes whole 32-bit words, so count must be a multiple of 4, or the last bytes
    // stay uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

} // namespace

QString ClassKey()
{
    return QStringLiteral("SOFTWARE\\Classes\\") + QLatin1String(kProgID);
}

// The user's run-time folder when the session has one; the temporary folder otherwise.
QString SocketFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // A relative path is passed over, as it would depend on each program's working folder.
    const QString base = !runtime.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(runtime))
                             ? QString::fromLocal8Bit(runtime)
                             : QDir::tempPath();
    return QDir::cleanPath(base) + QStringLiteral("/PollHost-") + QString::number(OwnUid());
}

QString SocketName()
{
    return SocketFolder() + QStringLiteral("/PollHost-") + platform::Registry::folderTag();
}

bool PrepareSocketFolder(QString& why)
{
    const QByteArray path = QFile::encodeName(SocketFolder());
    // A folder that exists already is no failure here; the test below decides whether it will do.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        why = QStringLiteral("cannot make %1: %2")
                  .arg(SocketFolder(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat info = {};
    // lstat does not follow a symbolic link, so a link fails the folder test. Mode 0750 leaves 050
    // under the mask and is refused; 0700 passes.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || qint64(info.st_uid) != OwnUid() ||
        (info.st_mode & 077) != 0) {
        why = SocketFolder() + QStringLiteral(" is not a folder only this user can open");
        return false;
    }
    return true;
}

bool PeerOf(qintptr descriptor, PeerCredentials& peer)
{
    struct ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (descriptor < 0 || ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    peer.pid = credentials.pid;
    peer.uid = credentials.uid;
    return true;
}

qint64 OwnUid()
{
    return qint64(::getuid());
}

QByteArray NewSecret()
{
    // Hex text, so 32 random bytes become 64 characters.
    return randomBytes(32).toHex();
}

QByteArray NewChallenge()
{
    return randomBytes(16).toHex();
}

QString Proof(const QByteArray& secret, const QString& challenge, char side)
{
    // The side's letter is hashed with the challenge, so one end's proof cannot be sent back as
    // the other's.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(challenge.toLatin1() + side, secret, QCryptographicHash::Sha256)
            .toHex());
}

// Compares every character, so that the time taken tells nothing of where they differ.
bool SameProof(const QString& a, const QString& b)
{
    // Two empty texts do not match, so a missing proof is refused.
    if (a.size() != b.size() || a.isEmpty()) return false;
    ushort differ = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differ |= a.at(i).unicode() ^ b.at(i).unicode();
    return differ == 0;
}

QString LostConnectionText()
{
    return QStringLiteral("The remote server machine does not exist or is unavailable");
}

QString UnreadableMessageText(const QString& problem)
{
    return QStringLiteral("The remote procedure call failed: ") + problem;
}

} // namespace pollchannel
