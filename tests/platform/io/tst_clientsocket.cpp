// The network client on loopback TCP.

#include "platform/io/ClientSocket.h"
#include "platform/io/DeviceFactory.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace platform::io;

// Runs TClientSocket against a QTcpServer living in the same thread, so connects, reads and losses
// progress only while the event loop turns; the QTRY_ macros turn it until a condition holds or
// time runs out. The connecting tests listen first, copy the chosen port into the client, attach
// spies and handlers, and only then call Open. From the server side they write to, or destroy, the
// accepted socket and check what the client signals. The last test needs no network and checks
// that the device factory can be swapped for a scope.
class TestClientSocket : public QObject {
    Q_OBJECT

    static int closedPort() {
        // Port 0 lets the system pick an unused port. The number is read before the destructor
        // stops listening, so a later connect to it finds no listener and is refused.
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort(); // free again once s is gone
    }

private slots:
    void connectsReadsAndCloses() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        TClientSocket client;
        client.SetHost(QStringLiteral("127.0.0.1"));
        client.SetPort(server.serverPort());
        QVERIFY(!client.Active());
        QSignalSpy connected(&client, &TClientSocket::Connect);
        client.Open();
        QVERIFY(!client.Active()); // non-blocking: it completes on the event loop
        QTRY_VERIFY(client.Active());
        QCOMPARE(connected.count(), 1);
        // The two ends finish separately: the client can be active before the server has queued
        // the connection, and nextPendingConnection() returns null on an empty queue.
        QTRY_VERIFY(server.hasPendingConnections());
        QTcpSocket* peer = server.nextPendingConnection();

        QString received;
        connect(&client, &TClientSocket::Read, this, [&] { received += client.ReceiveText(); });
        // The degree sign goes out as the single byte 0xB0 and must arrive as U+00B0, so one byte
        // becomes one character; read as UTF-8 it would be invalid. TCP may split the line, hence
        // the handler appends.
        peer->write("ST,GS,  12.500kg\xb0\r\n");
        peer->flush();
        QTRY_COMPARE(received, QStringLiteral("ST,GS,  12.500kg\u00b0\r\n"));

        QCOMPARE(client.SendText(QStringLiteral("P")), 1);
        QByteArray sent;
        // The macro evaluates its expression again on every poll. readAll() empties the buffer, so
        // += gathers late bytes without counting any twice.
        QTRY_COMPARE((sent += peer->readAll()), QByteArray("P"));

        client.Close();
        QVERIFY(!client.Active());
        QCOMPARE(client.LastError(), QString());
    }

    // A read receiver that throws stays inside the component: the next data is read as usual.
    void throwingReceiverKeepsReading() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        TClientSocket client;
        client.SetHost(QStringLiteral("127.0.0.1"));
        client.SetPort(server.serverPort());
        client.Open();
        QTRY_VERIFY(server.hasPendingConnections());
        QTcpSocket* peer = server.nextPendingConnection();
        QTRY_VERIFY(client.Active());
        QStringList received;
        connect(&client, &TClientSocket::Read, this, [&] {
            // Recorded before the throw, so the first read counts even though its receiver fails.
            received << client.ReceiveText();
            if (received.size() == 1)
                throw std::runtime_error("receiver failed");
        });
        // Must be registered before the data is sent; the test fails if the warning never comes.
        // The text after the colon is the exception's what().
        QTest::ignoreMessage(QtWarningMsg, "TClientSocket::Read receiver failed: receiver failed");
        peer->write("1");
        peer->flush();
        // Waiting here keeps the two writes apart; sent together they could arrive as one read,
        // "12".
        QTRY_COMPARE(received, QStringList{"1"});
        peer->write("2");
        peer->flush();
        QTRY_COMPARE(received, (QStringList{"1", "2"}));
    }

    void errors_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("swallow");
        QTest::newRow("refused, swallowed") << "127.0.0.1" << true;
        QTest::newRow("refused, not swallowed") << "127.0.0.1" << false;
        QTest::newRow("no host") << "" << false;
    }
    void errors() {
        QFETCH(QString, host);
        QFETCH(bool, swallow);
        TClientSocket client;
        client.SetHost(host);
        client.SetPort(closedPort());
        QList<TErrorEvent> events;
        // The handler answers through the event object: setting ErrorCode to 0 marks the error as
        // handled. A failing QVERIFY leaves only this lambda, so the event is stored first and the
        // wait below still ends.
        connect(&client, &TClientSocket::Error, this, [&](TSocketError* e) {
            events << e->ErrorEvent;
            QVERIFY(e->ErrorCode != 0);
            QVERIFY(!e->Message.isEmpty());
            if (swallow)
                e->ErrorCode = 0;
        });
        client.Open();
        QTRY_COMPARE(events.size(), 1);
        QVERIFY(!client.Active());
        // A swallowed error leaves LastError() empty, an unswallowed one leaves its text there.
        QCOMPARE(client.LastError().isEmpty(), swallow);
        if (host.isEmpty())
            QCOMPARE(events.first(), TErrorEvent::eeLookup);
        else
            QCOMPARE(events.first(), TErrorEvent::eeConnect);
    }

    void peerGoingAwayIsReportedOnce() {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        TClientSocket client;
        client.SetHost(QStringLiteral("localhost"));
        client.SetPort(server.serverPort());
        QSignalSpy gone(&client, &TClientSocket::Disconnect);
        int errors = 0;
        connect(&client, &TClientSocket::Error, this, [&](TSocketError* e) {
            ++errors;
            e->ErrorCode = 0;
        });
        client.Open();
        QTRY_VERIFY(server.hasPendingConnections());
        QTRY_VERIFY(client.Active());
        // Destroying the accepted socket closes the connection from the far side while the
        // listener stays up.
        delete server.nextPendingConnection();
        QTRY_COMPARE(gone.count(), 1);
        QVERIFY(!client.Active());
        // The closing may also be raised as an error or not; both are accepted, but not a repeat.
        QVERIFY(errors <= 1);
    }

    // A network scale that goes away (its server stops) and comes back on the same port: the
    // loss is reported once, the client connects again by itself and reads what it sends.
    void droppedConnectionIsTriedAgain() {
        auto server = std::make_unique<QTcpServer>();
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        // Kept in a variable because the second server must listen on the same port after the
        // first is destroyed.
        const quint16 port = server->serverPort();
        TClientSocket client;
        client.SetHost(QStringLiteral("127.0.0.1"));
        client.SetPort(port);
        client.SetReconnectInterval(50);
        connect(&client, &TClientSocket::Error, this, [](TSocketError* e) { e->ErrorCode = 0; });
        QSignalSpy lost(&client, &TClientSocket::DeviceLost);
        QSignalSpy restored(&client, &TClientSocket::DeviceRestored);
        QString received;
        connect(&client, &TClientSocket::Read, this, [&] { received += client.ReceiveText(); });
        client.Open();
        QTRY_VERIFY(server->hasPendingConnections());
        QTRY_VERIFY(client.Active());

        // The accepted socket was never taken from the queue, but it is a child of the server and
        // is deleted with it.
        server.reset(); // closes the listener and the connection it accepted
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 5000);
        QVERIFY(client.Reconnecting());
        QVERIFY(!client.Active());

        server = std::make_unique<QTcpServer>();
        QVERIFY(server->listen(QHostAddress::LocalHost, port));
        QTRY_COMPARE_WITH_TIMEOUT(restored.count(), 1, 5000);
        QVERIFY(client.Active());
        // This is a new server object with its own queue, so the connection waiting here is the
        // one the client made by itself.
        QTRY_VERIFY(server->hasPendingConnections());
        QTcpSocket* peer = server->nextPendingConnection();
        peer->write("  12.500");
        peer->flush();
        QTRY_COMPARE(received, QStringLiteral("  12.500"));
        // Still 1: the attempts made while no server was listening did not count as further
        // losses.
        QCOMPARE(lost.count(), 1);

        // Closed by its owner, it stays closed.
        client.Close();
        QVERIFY(!client.Reconnecting());
        QCOMPARE(lost.count(), 1);
    }

    void factoryCanBeReplaced() {
        struct Counting : TDeviceFactory {
            int sockets = 0;
            TClientSocket* CreateClientSocket(QObject* parent) override {
                // Counts, then hands on to the base class, so the caller still gets a real socket.
                ++sockets;
                return TDeviceFactory::CreateClientSocket(parent);
            }
        } counting;
        {
            // Installs the counting factory until the inner block ends; the check after the block
            // relies on that. Declared before owner, it is destroyed after it.
            ScopedDeviceFactory scope(&counting);
            QObject owner;
            QVERIFY(TDeviceFactory::instance().CreateClientSocket(&owner));
            QCOMPARE(counting.sockets, 1);
        }
        QVERIFY(&TDeviceFactory::instance() != &counting);
    }
};

// Supplies main() with the application object that the event loop needs. The moc output is
// included below because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestClientSocket)
#include "tst_clientsocket.moc"
