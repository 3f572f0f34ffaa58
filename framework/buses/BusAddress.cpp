#include "BusAddress.h"

#include <cstring>

#include <netdb.h>
#include <sys/un.h>

namespace {

std::vector<SocketAddress> unixSocket(const QByteArray& path, const QByteArray& abstract) {
    SocketAddress address;
    auto& local = reinterpret_cast<sockaddr_un&>(address.storage);
    local.sun_family = AF_UNIX;
    // An abstract name follows a nul byte in place of a path, and counts by its length alone.
    const bool isAbstract = path.isEmpty();
    const QByteArray& name = isAbstract ? abstract : path;
    const std::size_t offset = isAbstract ? 1 : 0;
    if (name.isEmpty() || (!path.isEmpty() && !abstract.isEmpty()) ||
        offset + static_cast<std::size_t>(name.size()) >= sizeof local.sun_path)
        return {};
    std::memcpy(local.sun_path + offset, name.constData(), static_cast<std::size_t>(name.size()));
    address.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                            static_cast<std::size_t>(name.size()) + (isAbstract ? 0 : 1));
    return {address};
}

// As libdbus looks the host up: every address of it, in the resolver's order.
std::vector<SocketAddress> tcpSockets(const QByteArray& host, const QByteArray& port,
                                      const QByteArray& family) {
    addrinfo hints{};
    hints.ai_family = family == "ipv4" ? AF_INET : family == "ipv6" ? AF_INET6 : AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    if (port.isEmpty() || (!family.isEmpty() && hints.ai_family == AF_UNSPEC))
        return {};
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.isEmpty() ? "localhost" : host.constData(), port.constData(), &hints, &found) != 0)
        return {};
    std::vector<SocketAddress> sockets;
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        if (each->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        SocketAddress address;
        std::memcpy(&address.storage, each->ai_addr, each->ai_addrlen);
        address.length = each->ai_addrlen;
        sockets.push_back(address);
    }
    ::freeaddrinfo(found);
    return sockets;
}

} // namespace

BusAddress::BusAddress(QByteArray text) : text_(std::move(text)) {
    const qsizetype colon = text_.indexOf(':');
    if (colon <= 0)
        return;
    kind_ = text_.left(colon);
    for (const QByteArray& pair : text_.mid(colon + 1).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0)
            values_.emplace_back(pair.left(equals), QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
    }
}

QByteArray BusAddress::value(const QByteArray& key) const {
    for (const auto& [name, value] : values_)
        if (name == key)
            return value;
    return {};
}

std::vector<SocketAddress> BusAddress::sockets() const {
    if (kind_ == "unix")
        return unixSocket(value("path"), value("abstract"));
    if (kind_ == "tcp")
        return tcpSockets(value("host"), value("port"), value("family"));
    return {};
}

QList<BusAddress> busAddresses(const QByteArray& list) {
    QList<BusAddress> addresses;
    for (const QByteArray& entry : list.split(';'))
        if (!entry.isEmpty())
            addresses.emplace_back(entry);
    return addresses;
}
