#pragma once
// A message written to a connected local socket at once, and whether the other end is still there. The
// socket's own buffered write arms a write notifier for each message and disarms it once flushed, and each
// change wakes the thread's event loop: twice a message, four times a module of a pass on either side.
class QByteArray;
class QLocalSocket;

namespace pollchannel {

// The bytes go straight to the descriptor when nothing of an earlier write still waits in the
// socket's buffer; what the system does not take at once (or all of it, behind bytes still waiting)
// goes through the socket's buffer and is flushed, so the order on the wire is the order written.
// False when the socket is not connected or refuses the bytes.
bool WriteNow(QLocalSocket& socket, const QByteArray& bytes);
// True when the other end has closed the connection, as the system tells it now, even with what it
// sent before still to be read; the socket's own state knows only once the event loop has looked.
bool PeerHasClosed(QLocalSocket& socket);

} // namespace pollchannel
