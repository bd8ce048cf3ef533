// A scale or barcode reader unplugged while its weighing screen is open, and plugged back at
// the same port (the simulator's pseudo-terminal closed, then a new one linked under the same
// name): the operator is told once, in the station's port warning, nothing crashes, and the
// next scale text or label read reaches the screen as before.

#include "CorteMenorFixture.h"
#include "DetalheFixture.h"
#include "PseudoTerminal.h"

#include "devices/AvisoDispositivo.h"
#include "platform/io/ComPort.h"

#include <QSignalSpy>

namespace {

constexpr int kEspera = 10000;

// The warnings about a lost device among what the operator was shown.
QStringList avisos(const platform::ui::ScopedRecordingDialogs& dialogos) {
    QStringList r;
    for (const auto& m : dialogos.shown)
        if (m.kind == platform::ui::MessageKind::Warning &&
            m.text.startsWith(QStringLiteral("A comunicação com")))
            r << m.text;
    return r;
}

// Unplugs the device behind `pty`, checks the one warning, plugs it back and waits for the port.
template <class Fixture>
void desligaEReliga(Fixture& f, kovrasim::PseudoTerminal* pty, platform::io::TComPort* porta,
                    const QString& dispositivo, const QString& nome) {
    QVERIFY(porta->Connected());
    const QString link = pty->linkPath();
    pty->close();
    QTRY_VERIFY_WITH_TIMEOUT(!avisos(f.dialogos).isEmpty(), kEspera);
    QCOMPARE(avisos(f.dialogos), QStringList{TAvisoDispositivo::TextoPerda(dispositivo, nome)});
    QCOMPARE(f.dialogos.shown.last().caption, QStringLiteral(".:: Advertência ::."));
    QVERIFY(!porta->Connected());
    QVERIFY(porta->Reconnecting());

    pty->open();
    pty->linkAs(link);
    QTRY_VERIFY_WITH_TIMEOUT(porta->Connected(), kEspera);
    QCOMPARE(avisos(f.dialogos).size(), 1);
}

template <class Fixture> void balancaVolta(Fixture& f) {
    QVERIFY(f.pesa(10.0));
    desligaEReliga(f, f.balanca.pty(), f.tela->ComPortBalanca, TAvisoDispositivo::Balanca(),
                   QStringLiteral("COM3"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(f.pesa(12.5));
    QVERIFY(f.pesa(12.5));
    QCOMPARE(avisos(f.dialogos).size(), 1);

    // Unplugged again and the screen closed: its port stops waiting, and leaves the device
    // free for whatever opens it next.
    f.balanca.pty()->close();
    QTRY_VERIFY_WITH_TIMEOUT(f.tela->ComPortBalanca->Reconnecting(), kEspera);
    f.tela->close();
    QVERIFY(!f.tela->ComPortBalanca->Reconnecting());
}

template <class Fixture> void leitorVolta(Fixture& f) {
    QSignalSpy lidos(f.tela->ComDataPacketLeitor, &platform::io::TComDataPacket::Packet);
    desligaEReliga(f, f.leitor.pty(), f.tela->ComPortLeitor, TAvisoDispositivo::Leitor(),
                   QStringLiteral("COM4"));
    if (QTest::currentTestFailed())
        return;
    f.leitor.read("R0000000000105A2");
    QTRY_COMPARE_WITH_TIMEOUT(lidos.count(), 1, kEspera);
    QCOMPARE(lidos.first().first().toString().trimmed(), QStringLiteral("R0000000000105A2"));
    QCOMPARE(avisos(f.dialogos).size(), 1);
}

} // namespace

class TstDispositivoVolta : public QObject {
    Q_OBJECT

private slots:
    void dispositivoDesligadoEReligado_data() {
        QTest::addColumn<bool>("corteMenor");
        QTest::addColumn<bool>("leitor");
        QTest::newRow("hook-rail screen, scale") << false << false;
        QTest::newRow("hook-rail screen, reader") << false << true;
        QTest::newRow("smaller-cut screen, scale") << true << false;
        QTest::newRow("smaller-cut screen, reader") << true << true;
    }
    void dispositivoDesligadoEReligado() {
        QFETCH(bool, corteMenor);
        QFETCH(bool, leitor);
        if (corteMenor) {
            cortemenor::CorteMenorFixture f;
            f.estacao(QStringLiteral("S"), QStringLiteral("S"));
            QVERIFY(f.abre());
            leitor ? leitorVolta(f) : balancaVolta(f);
        } else {
            detalhe::DetalheFixture f;
            f.estacao(QStringLiteral("S"), QStringLiteral("S"));
            f.abre();
            leitor ? leitorVolta(f) : balancaVolta(f);
        }
    }
};

QTEST_MAIN(TstDispositivoVolta)
#include "tst_dispositivo_volta.moc"
