#include "pollchannel/SocketWrite.h"

#include <QByteArray>
#include <QLocalSocket>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace pollchannel {

namespace {

// How many bytes the system took now; it stops at a full socket or any failure, which the socket's
// own write then meets and reports.
qsizetype sendNow(qintptr descriptor, const char* data, qsizetype size)
{
    qsizetype sent = 0;
    while (sent < size) {
        const ssize_t n =
            ::send(int(descriptor), data + sent, size_t(size - sent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    return sent;
}

} // namespace

bool WriteNow(QLocalSocket& socket, const QByteArray& bytes)
{
    if (bytes.isEmpty() || socket.state() != QLocalSocket::ConnectedState) return false;
    qsizetype sent = 0;
    if (socket.bytesToWrite() == 0)
        sent = sendNow(socket.socketDescriptor(), bytes.constData(), bytes.size());
    if (sent == bytes.size()) return true;
    const qsizetype rest = bytes.size() - sent;
    if (socket.write(bytes.constData() + sent, rest) != rest) return false;
    socket.flush();
    return true;
}

// The hang-up shows at once, even with what the other end sent before it still unread.
bool PeerHasClosed(QLocalSocket& socket)
{
    pollfd entry{int(socket.socketDescriptor()), POLLRDHUP, 0};
    for (;;) {
        const int n = ::poll(&entry, 1, 0);
        if (n >= 0) return n > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
        if (errno != EINTR) return true;
    }
}

} // namespace pollchannel
