// The label printer's port gone while the station weighs: the printer's device (a
// pseudo-terminal standing for it) disappears before the confirmation. The weighing stays
// recorded, the operator is told the port could not be opened, and once the device is back
// the last label is reprinted (Ctrl+F3) to it, whole.

#include "DetalheFixture.h"

#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraImpressora.h"

#include <QComboBox>
#include <QPushButton>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using detalhe::DetalheFixture;

namespace {

// A printer on a pseudo-terminal, linked as LPT1 of the device folder.
class Impressora {
public:
    explicit Impressora(const QString& porta) {
        if (::openpty(&m_mestre, &m_escravo, nullptr, nullptr, nullptr) != 0)
            return;
        termios tio{};
        ::tcgetattr(m_escravo, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_escravo, TCSANOW, &tio);
        QFile::remove(porta);
        QFile::link(QString::fromLocal8Bit(::ttyname(m_escravo)), porta);
    }
    ~Impressora() { desliga(); }
    // The device goes away: the link is left pointing at nothing.
    void desliga() {
        if (m_escravo >= 0)
            ::close(m_escravo);
        if (m_mestre >= 0)
            ::close(m_mestre);
        m_escravo = m_mestre = -1;
    }
    QByteArray le(int silencioMs = 500) {
        QByteArray r;
        for (;;) {
            pollfd p{m_mestre, POLLIN, 0};
            if (::poll(&p, 1, silencioMs) <= 0)
                break;
            char buf[4096];
            const ssize_t n = ::read(m_mestre, buf, sizeof buf);
            if (n <= 0)
                break;
            r.append(buf, qsizetype(n));
        }
        return r;
    }

private:
    int m_mestre = -1;
    int m_escravo = -1;
};

} // namespace

class TstPortaImpressora : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DetalheFixture> f;

    TF_PesagemGancheiraDetalhe& t() { return *f->tela; }

    qint64 conta(const QString& sql) { return testsupport::scalar(f->db(), sql).toLongLong(); }

private slots:
    void cleanup() {
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        f.reset();
    }

    void portaSomeEVolta() {
        f = std::make_unique<DetalheFixture>();
        const QString porta = f->pasta.filePath(QStringLiteral("LPT1"));
        auto primeira = std::make_unique<Impressora>(porta);
        f->abre();
        t().F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        f->tecla(Qt::Key_F1);
        f->tecla(Qt::Key_F6);

        // The piece armed, then the printer's device goes away.
        QVERIFY(f->pesa(30.05));
        t().edtProduto->setText(QStringLiteral("1002"));
        t().edtManualID->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(t().edtManualID->hasFocus(), 2000);
        QTest::keyClicks(t().edtManualID, QStringLiteral("R0000000000105A2"));
        QTest::keyClick(t().edtManualID, Qt::Key_Tab);
        QVERIFY(f->pesa(30.05));
        QVERIFY2(t().btnConfirma->isEnabled(), qPrintable(f->mensagens().join(u'|')));
        primeira->desliga();
        const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio"));
        f->tecla(Qt::Key_F5);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));

        // Recorded all the same; the operator read why nothing came out.
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio")), antes + 1);
        const QStringList mensagens = f->mensagens();
        QVERIFY(!mensagens.isEmpty());
        for (const QString& m : mensagens)
            QVERIFY2(m.contains(QStringLiteral("porta LPT1 da impressora !")), qPrintable(m));
        f->dialogos.shown.clear();

        // The printer back: the last label once more, whole, with the piece's box number.
        Impressora segunda(porta);
        const QString caixa =
            testsupport::scalar(f->db(),
                                QStringLiteral("SELECT l.numero_caixa FROM kovra_pcp.quarteio q JOIN "
                                               "kovra_pcp.lote_entrada l ON l.id_lote_entrada = "
                                               "q.id_lote_entrada WHERE q.id_registro_abate = 105 AND "
                                               "q.banda = 1 AND q.data_estorno IS NULL"))
                .toString();
        QVERIFY(!caixa.isEmpty());
        f->lista.permissaoEstorno = QStringLiteral("T"); // may reprint the last label
        f->tecla(Qt::Key_F3, Qt::ControlModifier);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        const QByteArray etiqueta = segunda.le();
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(f->mensagens().join(u'|')));
        QVERIFY2(etiqueta.startsWith("^XA") && etiqueta.trimmed().endsWith("^XZ"), etiqueta.constData());
        QVERIFY2(etiqueta.contains(caixa.toLatin1()), etiqueta.constData());
    }
};

QTEST_MAIN(TstPortaImpressora)
#include "tst_porta_impressora.moc"
