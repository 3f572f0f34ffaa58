#include "framework/buses/SilentBuses.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstddef>
#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket of the test's own that takes connections into its queue (when it listens) and never
// answers, as a bus whose daemon is stopped; or, when it does not listen, refuses them.
class QuietSocket {
public:
    // A local socket at the path, or under the abstract name where the path is empty.
    QuietSocket(const QByteArray& path, const QByteArray& abstract, bool listening)
        : socket_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), path_(path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray& name = path.isEmpty() ? abstract : path;
        const std::size_t offset = path.isEmpty() ? 1 : 0;
        std::copy(name.begin(), name.end(), address.sun_path + offset);
        open(reinterpret_cast<const sockaddr*>(&address),
             static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + std::size_t(name.size())),
             listening);
    }
    // A TCP socket on the loopback address, at a port of the system's choice.
    explicit QuietSocket(bool listening) : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        open(reinterpret_cast<const sockaddr*>(&address), sizeof address, listening);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~QuietSocket() {
        ::close(socket_);
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    QuietSocket(const QuietSocket&) = delete;
    QuietSocket& operator=(const QuietSocket&) = delete;

    bool ready() const { return ready_; }
    unsigned port() const { return port_; }

private:
    void open(const sockaddr* address, socklen_t length, bool listening) {
        ready_ = socket_ >= 0 && ::bind(socket_, address, length) == 0 &&
                 (!listening || ::listen(socket_, 16) == 0);
    }

    int socket_;
    QByteArray path_;
    unsigned port_ = 0;
    bool ready_ = false;
};

// What a row's variable names: a list of the addresses below by name ("silent-path;live-tcp"),
// empty when set empty, or unset ("-").
const QString kUnset = QStringLiteral("-");
// A value that names none of the row's silent addresses and on which Qt's connection fails at once.
const QString kRefused = QStringLiteral("refused");

} // namespace

class SilentBusesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QProcess> liveBus_;
    std::vector<std::unique_ptr<QuietSocket>> quietSockets_;
    QMap<QString, QByteArray> addresses_;
    int connections_ = 0;

    QString path(const QString& name) const { return folder_->filePath(name); }

    void addQuiet(const QString& name, std::unique_ptr<QuietSocket> socket, const QByteArray& address) {
        QVERIFY2(socket->ready(), qPrintable(name));
        quietSockets_.push_back(std::move(socket));
        addresses_[name] = address;
    }

    QByteArray list(const QString& names) const {
        QByteArrayList entries;
        for (const QString& name : names.split(';'))
            entries.append(addresses_.value(name, name.toUtf8()));
        return entries.join(';');
    }

    static void set(const char* variable, const QString& value, const QByteArray& list) {
        if (value == kUnset)
            qunsetenv(variable);
        else
            qputenv(variable, list);
    }

    // The variable as the row expects it, and whether Qt reaches a bus there.
    void verify(const char* variable, const QString& given, const QString& expected, bool connects) {
        const bool isSet = qEnvironmentVariableIsSet(variable);
        const QByteArray value = qgetenv(variable);
        if (expected == kUnset) {
            QVERIFY2(!isSet, qPrintable(QString("%1=%2").arg(variable, value)));
            return;
        }
        if (expected == kRefused) {
            QVERIFY2(!value.isEmpty(), variable);
            for (const QString& name : given.split(';'))
                if (name.startsWith("silent"))
                    QVERIFY2(!value.contains(addresses_.value(name)),
                             qPrintable(QString("%1=%2").arg(variable, value)));
        } else {
            QCOMPARE(value, list(expected));
        }
        const QString connection = QString("row%1").arg(++connections_);
        QCOMPARE(QDBusConnection::connectToBus(QString::fromUtf8(value), connection).isConnected(), connects);
        QDBusConnection::disconnectFromBus(connection);
    }

private slots:
    void initTestCase() {
        // Local sockets' paths may not pass 107 bytes: the runtime folder's are short.
        folder_ = std::make_unique<QTemporaryDir>(
            QDir(qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath())).filePath("buses-XXXXXX"));
        QVERIFY(folder_->isValid());
        // Abstract names are shared by every process in the network, which this test shares with
        // others: named by the folder's random part too, not by a process number alone.
        const QByteArray abstract = "pipecalc-test-" + QByteArray::number(::getpid()) + "-" +
                                    QFile::encodeName(QFileInfo(folder_->path()).fileName());
        QVERIFY(QDir(path("live")).mkpath("."));
        // A bus daemon of the test's own on each kind of socket, and at a runtime folder's "bus".
        QFile config(path("bus.conf"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Over TCP a client has no credentials to show: it is let in without.
        config.write(QByteArray(R"(<busconfig>
  <listen>unix:path=PATH</listen>
  <listen>unix:abstract=NAME</listen>
  <listen>tcp:host=127.0.0.1,port=0</listen>
  <auth>EXTERNAL</auth>
  <auth>ANONYMOUS</auth>
  <allow_anonymous/>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                         .replace("PATH", QFile::encodeName(path("live/bus")).toPercentEncoding("/"))
                         .replace("NAME", abstract + "-live"));
        config.close();
        liveBus_ = std::make_unique<QProcess>();
        liveBus_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        liveBus_->start("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + config.fileName()});
        QVERIFY2(liveBus_->waitForStarted(20000), "dbus-daemon did not start");
        while (!liveBus_->canReadLine() && liveBus_->waitForReadyRead(20000)) {
        }
        QVERIFY2(liveBus_->canReadLine(), "dbus-daemon gave no addresses");
        for (const QByteArray& address : liveBus_->readLine().trimmed().split(';')) {
            if (address.startsWith("unix:path="))
                addresses_["live-path"] = address;
            else if (address.startsWith("unix:abstract="))
                addresses_["live-abstract"] = address;
            else if (address.startsWith("tcp:"))
                addresses_["live-tcp"] = address;
        }
        QCOMPARE(addresses_.size(), 3);

        const auto local = [&](const QString& name, bool listening) {
            const QByteArray file = QFile::encodeName(path(name));
            addQuiet(name, std::make_unique<QuietSocket>(file, QByteArray(), listening),
                     "unix:path=" + file.toPercentEncoding("/"));
        };
        local("silent-path", true);
        local("silent path", true);
        local("refusing-path", false);
        QVERIFY(QDir(path("silent")).mkpath("."));
        local("silent/bus", true);
        addresses_["missing-path"] = "unix:path=" + QFile::encodeName(path("missing")).toPercentEncoding("/");
        addQuiet("silent-abstract", std::make_unique<QuietSocket>(QByteArray(), abstract + "-silent", true),
                 "unix:abstract=" + abstract + "-silent");
        for (const bool listening : {true, false}) {
            auto socket = std::make_unique<QuietSocket>(listening);
            const QByteArray address = "tcp:host=127.0.0.1,port=" + QByteArray::number(socket->port());
            addQuiet(listening ? "silent-tcp" : "refusing-tcp", std::move(socket), address);
        }
        QVERIFY(QDir(path("none")).mkpath("."));
    }

    void cleanupTestCase() {
        quietSockets_.clear();
        if (liveBus_) {
            liveBus_->terminate();
            if (!liveBus_->waitForFinished(10000))
                liveBus_->kill();
        }
    }

    // One bus's list of addresses: libdbus takes the first that connects and waits there, for ever
    // where it is silent, so those go, up to the first that answers.
    void silentAddressesLeaveTheList_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("connects");
        // The rows as written: releases' clang-format lay out a row of adjacent strings each its own way.
        // clang-format off
        QTest::newRow("live local socket") << "live-path"
                                           << "live-path" << true;
        QTest::newRow("live abstract socket") << "live-abstract"
                                              << "live-abstract" << true;
        QTest::newRow("live TCP socket") << "live-tcp"
                                         << "live-tcp" << true;
        QTest::newRow("silent local socket") << "silent-path" << kRefused << false;
        QTest::newRow("silent abstract socket") << "silent-abstract" << kRefused << false;
        QTest::newRow("silent TCP socket") << "silent-tcp" << kRefused << false;
        QTest::newRow("silent socket with an escaped path") << "silent path" << kRefused << false;
        QTest::newRow("refusing socket kept") << "refusing-path"
                                              << "refusing-path" << false;
        QTest::newRow("no socket kept") << "missing-path"
                                        << "missing-path" << false;
        QTest::newRow("refusing port kept") << "refusing-tcp"
                                            << "refusing-tcp" << false;
        QTest::newRow("silent before live") << "silent-path;live-abstract"
                                            << "live-abstract" << true;
        QTest::newRow("refusing, silent, live") << "refusing-path;silent-tcp;live-path"
                                                << "refusing-path;live-path" << true;
        QTest::newRow("live before silent: never reached") << "live-path;silent-path"
                                                           << "live-path;silent-path" << true;
        QTest::newRow("a kind not asked") << "silent-abstract;disabled:"
                                          << "disabled:" << false;
        QTest::newRow("all silent") << "silent-path;silent-abstract;silent-tcp" << kRefused << false;
        // clang-format on
    }
    void silentAddressesLeaveTheList() {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QFETCH(bool, connects);
        qunsetenv("AT_SPI_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", list(given));
        const SilentBuses buses;
        verify("DBUS_SESSION_BUS_ADDRESS", given, expected, connects);
    }

    // Both buses that Qt reaches, the session bus also where libdbus finds it by itself: the runtime
    // folder's "bus".
    void eachBusThatQtReaches_data() {
        QTest::addColumn<QString>("accessibility");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("expectedAccessibility");
        QTest::addColumn<QString>("expectedSession");
        // clang-format off
        QTest::newRow("silent accessibility bus") << "silent-path"
                                                  << "live-path"
                                                  << "none" << kRefused << "live-path";
        QTest::newRow("silent session bus") << "live-abstract"
                                            << "silent-tcp"
                                            << "none"
                                            << "live-abstract" << kRefused;
        QTest::newRow("both silent") << "silent-abstract"
                                     << "silent-path"
                                     << "none" << kRefused << kRefused;
        QTest::newRow("silent default session bus") << kUnset << kUnset << "silent" << kUnset << kRefused;
        QTest::newRow("silent default, the variable empty") << kUnset << ""
                                                            << "silent" << kUnset << kRefused;
        QTest::newRow("live default session bus") << kUnset << kUnset << "live" << kUnset << kUnset;
        QTest::newRow("no bus at all") << kUnset << kUnset << "none" << kUnset << kUnset;
        // clang-format on
    }
    void eachBusThatQtReaches() {
        QFETCH(QString, accessibility);
        QFETCH(QString, session);
        QFETCH(QString, runtime);
        QFETCH(QString, expectedAccessibility);
        QFETCH(QString, expectedSession);
        set("AT_SPI_BUS_ADDRESS", accessibility, list(accessibility));
        set("DBUS_SESSION_BUS_ADDRESS", session, session.isEmpty() ? QByteArray() : list(session));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path(runtime)));
        const SilentBuses buses;
        verify("AT_SPI_BUS_ADDRESS", accessibility, expectedAccessibility, expectedAccessibility != kRefused);
        verify("DBUS_SESSION_BUS_ADDRESS", session == kUnset || session.isEmpty() ? "silent/bus" : session,
               expectedSession, expectedSession != kRefused);
    }
};

QTEST_GUILESS_MAIN(SilentBusesTest)
#include "SilentBusesTest.moc"
