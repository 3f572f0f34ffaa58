#include "BusProbe.h"

#include <cerrno>
#include <utility>

#include <poll.h>
#include <unistd.h>

namespace {

// A nul byte, where libdbus passes its credentials, then "AUTH" without a mechanism, which asks the
// bus for the mechanisms it offers: it answers "REJECTED EXTERNAL ..." on the spot.
constexpr char kFirstLine[] = {'\0', 'A', 'U', 'T', 'H', '\r', '\n'};

} // namespace

BusProbe::BusProbe(const SocketAddress& address) {
    socket_ = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
        answer_ = BusAnswer::Refused;
        return;
    }
    if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0)
        ask();
    else if (errno == EINPROGRESS)
        awaited_ = POLLOUT;
    // A local socket whose queue of connections nobody takes is full: libdbus's connect would wait
    // there, as it waits for a silent bus.
    else if (errno != EAGAIN)
        settle(BusAnswer::Refused);
}

BusProbe::BusProbe(BusProbe&& other) noexcept
    : socket_(std::exchange(other.socket_, -1)), awaited_(other.awaited_), answer_(other.answer_) {}

BusProbe::~BusProbe() {
    if (socket_ >= 0)
        ::close(socket_);
}

void BusProbe::ask() {
    awaited_ = POLLIN;
    if (::send(socket_, kFirstLine, sizeof kFirstLine, MSG_NOSIGNAL) !=
        static_cast<ssize_t>(sizeof kFirstLine))
        settle(BusAnswer::Answered);
}

void BusProbe::take(short events) {
    if (awaited_ == 0 || events == 0)
        return;
    if (awaited_ == POLLIN) {
        settle(BusAnswer::Answered);
        return;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
        ask();
    else
        settle(BusAnswer::Refused);
}

void BusProbe::settle(BusAnswer answer) {
    answer_ = answer;
    awaited_ = 0;
    ::close(socket_);
    socket_ = -1;
}

void awaitAnswers(std::vector<BusProbe>& probes, std::chrono::steady_clock::time_point deadline,
                  const std::function<bool()>& settled) {
    using namespace std::chrono;
    std::vector<pollfd> sockets(probes.size());
    while (!settled()) {
        const auto left = ceil<milliseconds>(deadline - steady_clock::now());
        if (left <= milliseconds::zero())
            return;
        for (std::size_t i = 0; i < probes.size(); ++i)
            sockets[i] = {probes[i].socket(), probes[i].awaited(), 0};
        if (::poll(sockets.data(), sockets.size(), static_cast<int>(left.count())) < 0 && errno != EINTR)
            return;
        for (std::size_t i = 0; i < probes.size(); ++i)
            probes[i].take(sockets[i].revents);
    }
}
