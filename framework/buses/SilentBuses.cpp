#include "SilentBuses.h"

#include "BusAddress.h"
#include "BusProbe.h"

#include <QByteArrayList>
#include <QGuiApplication>
#include <QtGlobal>
#include <qpa/qplatformnativeinterface.h>

#include <memory>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A live bus answers the first line on the spot, before it knows who asks: in about 0.1 ms, and
// within tens of milliseconds on a loaded machine, where the scheduler takes its turns. A bus that
// needs a whole second for it would cost the window more than that anyway, as Qt waits on it several
// times over while it starts; and one second leaves the window, which opens in about a tenth of one,
// well within the two that a user waits for it.
constexpr auto kAnswerTime = std::chrono::seconds(1);

// libdbus fails at once on an address whose path is not a socket.
constexpr char kRefusingAddress[] = "unix:path=/dev/null";

// How far libdbus gets with one entry of a bus's list.
enum class Reach { Pending, Refused, Reached };

struct Entry {
    BusAddress address;
    std::vector<std::size_t> probes;
};

struct Bus {
    const char* variable;
    std::vector<Entry> entries;
};

// libdbus's own choice where the variable is unset: the user's bus in the runtime folder, if there.
QByteArray defaultSessionBus() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return {};
    const QByteArray path = runtime + "/bus";
    struct stat status = {};
    if (::stat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) || status.st_uid != ::getuid())
        return {};
    return "unix:path=" + path.toPercentEncoding("/");
}

Reach reach(const Entry& entry, const std::vector<BusProbe>& probes) {
    // A kind of address that is not asked: libdbus goes there, whatever it finds.
    if (entry.probes.empty())
        return Reach::Reached;
    for (const std::size_t probe : entry.probes) {
        switch (probes[probe].answer()) {
        case BusAnswer::Pending:
            return Reach::Pending;
        case BusAnswer::Answered:
            return Reach::Reached;
        case BusAnswer::Refused:
            break;
        }
    }
    return Reach::Refused;
}

// Whether libdbus's walk down the list is known: it stops at the first entry that connects.
bool settled(const Bus& bus, const std::vector<BusProbe>& probes) {
    for (const Entry& entry : bus.entries) {
        const Reach reached = reach(entry, probes);
        if (reached == Reach::Pending)
            return false;
        if (reached == Reach::Reached)
            return true;
    }
    return true;
}

// The list less the entries still silent before libdbus's walk stops; empty when none was.
QByteArray withoutSilentEntries(const Bus& bus, const std::vector<BusProbe>& probes) {
    QByteArrayList kept;
    bool dropped = false;
    bool reached = false;
    for (const Entry& entry : bus.entries) {
        if (!reached) {
            const Reach found = reach(entry, probes);
            if (found == Reach::Pending) {
                dropped = true;
                continue;
            }
            reached = found == Reach::Reached;
        }
        kept.append(entry.address.text());
    }
    if (!dropped)
        return {};
    return kept.isEmpty() ? QByteArray(kRefusingAddress) : kept.join(';');
}

// Asks every bus of the lists at once and rewrites, in its variable, each list that libdbus would
// find silent.
void refuseSilent(const std::vector<std::pair<const char*, QByteArray>>& lists, Clock::time_point deadline) {
    std::vector<BusProbe> probes;
    std::vector<Bus> buses;
    for (const auto& [variable, list] : lists) {
        Bus& bus = buses.emplace_back(Bus{variable, {}});
        for (const BusAddress& address : busAddresses(list)) {
            Entry& entry = bus.entries.emplace_back(Entry{address, {}});
            for (const SocketAddress& socket : address.sockets()) {
                entry.probes.push_back(probes.size());
                probes.emplace_back(socket);
            }
        }
    }
    awaitAnswers(probes, deadline, [&] {
        for (const Bus& bus : buses)
            if (!settled(bus, probes))
                return false;
        return true;
    });
    for (const Bus& bus : buses)
        if (const QByteArray list = withoutSilentEntries(bus, probes); !list.isEmpty())
            qputenv(bus.variable, list);
}

} // namespace

SilentBuses::SilentBuses() : deadline_(Clock::now() + kAnswerTime) {
    QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty())
        session = defaultSessionBus();
    refuseSilent(
        {{"AT_SPI_BUS_ADDRESS", qgetenv("AT_SPI_BUS_ADDRESS")}, {"DBUS_SESSION_BUS_ADDRESS", session}},
        deadline_);
}

void SilentBuses::refuseSilentScreenBus() const {
    // Qt's bridge looks at the screen only where the variable names no bus.
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr || !qgetenv("AT_SPI_BUS_ADDRESS").isEmpty())
        return;
    const std::unique_ptr<QByteArray> address(
        static_cast<QByteArray*>(native->nativeResourceForIntegration("AtspiBus")));
    if (address)
        refuseSilent({{"AT_SPI_BUS_ADDRESS", *address}}, deadline_);
}
