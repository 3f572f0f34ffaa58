#pragma once

#include "BusAddress.h"

#include <chrono>
#include <functional>
#include <vector>

// What a bus's socket said to a probe so far: nothing yet; that it is there and talks (any answer,
// even the connection closed, is one that libdbus takes at once); or that there is nothing there,
// after which libdbus tries the next address.
enum class BusAnswer { Pending, Answered, Refused };

// A connection to one bus socket that asks for the first line of the D-Bus authentication, which a
// live bus answers at once, before it knows who asks. A bus that hangs (its daemon stopped, say)
// accepts the connection and stays silent.
class BusProbe {
public:
    explicit BusProbe(const SocketAddress& address);
    ~BusProbe();
    BusProbe(BusProbe&& other) noexcept;
    BusProbe(const BusProbe&) = delete;
    BusProbe& operator=(const BusProbe&) = delete;
    BusProbe& operator=(BusProbe&&) = delete;

    BusAnswer answer() const { return answer_; }
    // The socket and the events that the probe waits for; no socket when it waits for none.
    int socket() const { return awaited_ != 0 ? socket_ : -1; }
    short awaited() const { return awaited_; }
    // Takes the events that the socket reported.
    void take(short events);

private:
    void ask();
    void settle(BusAnswer answer);

    int socket_ = -1;
    short awaited_ = 0;
    BusAnswer answer_ = BusAnswer::Pending;
};

// Waits until `settled` holds or the deadline passes, passing each socket's events to its probe.
void awaitAnswers(std::vector<BusProbe>& probes, std::chrono::steady_clock::time_point deadline,
                  const std::function<bool()>& settled);
