#include "pollchannel/PollChannel.h"

#include "platform/Registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pollchannel {

namespace {

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

} // namespace

QString ClassKey()
{
    return QStringLiteral("SOFTWARE\\Classes\\") + QLatin1String(kProgID);
}

namespace {

// The user's run-time folder when the session has one; the temporary folder otherwise.
QString baseFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return QDir::cleanPath(!runtime.isEmpty() && QDir::isAbsolutePath(QString::fromLocal8Bit(runtime))
                               ? QString::fromLocal8Bit(runtime)
                               : QDir::tempPath());
}

// The private folder made when the usual one could not be used; empty while none is.
QString& fallbackFolder()
{
    static QString folder;
    return folder;
}

// A real folder of this user that no other account can open.
bool isPrivate(const QByteArray& path)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           qint64(info.st_uid) == OwnUid() && (info.st_mode & 077) == 0;
}

} // namespace

QString DefaultSocketFolder()
{
    return baseFolder() + QStringLiteral("/PollHost-") + QString::number(OwnUid());
}

QString SocketFolder()
{
    return fallbackFolder().isEmpty() ? DefaultSocketFolder() : fallbackFolder();
}

QString SocketName()
{
    return SocketFolder() + QStringLiteral("/PollHost-") + platform::Registry::folderTag();
}

// Anyone may make the usual folder's name first in a shared temporary folder: a folder there that
// is not this user's alone is left as it is, and a private one of a name nobody can foresee serves
// instead.
bool PrepareSocketFolder(QString& why)
{
    const QByteArray path = QFile::encodeName(DefaultSocketFolder());
    if ((::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) && isPrivate(path)) {
        fallbackFolder().clear();
        return true;
    }
    if (!fallbackFolder().isEmpty() && isPrivate(QFile::encodeName(fallbackFolder()))) return true;
    QByteArray pattern = QFile::encodeName(DefaultSocketFolder() + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        fallbackFolder().clear();
        why = QStringLiteral("%1 is not a folder only this user can open, and no private folder can be made "
                             "beside it: %2")
                  .arg(DefaultSocketFolder(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    fallbackFolder() = QFile::decodeName(pattern);
    return true;
}

bool IsPrivateSocketFolder(const QString& socketName, QString& why)
{
    const QString folder = QFileInfo(socketName).absolutePath();
    if (isPrivate(QFile::encodeName(folder))) return true;
    why = folder + QStringLiteral(" is not a folder only this user can open");
    return false;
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
    return randomBytes(32).toHex();
}

QByteArray NewChallenge()
{
    return randomBytes(16).toHex();
}

QString Proof(const QByteArray& secret, const QString& challenge, char side)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(challenge.toLatin1() + side, secret, QCryptographicHash::Sha256)
            .toHex());
}

// Compares every character, so that the time taken tells nothing of where they differ.
bool SameProof(const QString& a, const QString& b)
{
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
