#pragma once

#include <QByteArray>
#include <QList>

#include <utility>
#include <vector>

#include <sys/socket.h>

// A socket that a bus address leads to.
struct SocketAddress {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

// One entry of a D-Bus address list as libdbus reads DBUS_SESSION_BUS_ADDRESS and
// AT_SPI_BUS_ADDRESS: "unix:path=/run/user/1000/bus", "unix:abstract=NAME",
// "tcp:host=HOST,port=PORT[,family=ipv4|ipv6]", each value percent-escaped.
class BusAddress {
public:
    explicit BusAddress(QByteArray text);

    const QByteArray& text() const { return text_; }
    // The sockets that libdbus tries for the entry, in its order; none for a kind that is not looked
    // into here (nonce-tcp, unixexec, autolaunch, ...) or an entry that libdbus cannot read.
    std::vector<SocketAddress> sockets() const;

private:
    QByteArray value(const QByteArray& key) const;

    QByteArray text_;
    QByteArray kind_;
    QList<std::pair<QByteArray, QByteArray>> values_;
};

// The entries of an address list, in the order in which libdbus tries them until one connects.
QList<BusAddress> busAddresses(const QByteArray& list);
