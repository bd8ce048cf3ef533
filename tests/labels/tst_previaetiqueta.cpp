// Every label layout of the demo plant, composed by the label generator as a preview (the
// bytes a print would send, nothing sent) and drawn at each printer resolution: no command
// the renderer does not know, the barcodes read back with the data of the record, the logo of
// the layout's graphics package on the stock label, and nothing printed or recorded.

#include "DecodificaBarras.h"
#include "LabelFixture.h"

#include "HostDatabase.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PreviaEtiqueta.h"
#include "platform/ui/DialogService.h"

#include <QtTest>

using testsupport::LabelDatabase;

class TstPreviaEtiqueta : public QObject {
    Q_OBJECT
    std::unique_ptr<LabelDatabase> m_db;
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() {
        qputenv("ClientName", "ESTACAO01");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        m_db = std::make_unique<LabelDatabase>();
        kovra::hostdb::loadDemoData(m_db->db(), QStringLiteral("ESTACAO01"));
        m_db->setEmpresa(1);
    }

    void layoutsDaDemo_data() {
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("etiquetas");
        QTest::addColumn<QByteArray>("barras");
        for (const auto& [codigo, dpi] : {std::pair{"1", 203}, std::pair{"2", 300}, std::pair{"3", 600}}) {
            QTest::addRow("estoque %d dpi", dpi)
                << QString::fromLatin1(codigo) << dpi << 1 << 1 << QByteArray("00000201");
            QTest::addRow("gancheira %d dpi", dpi)
                << QString::fromLatin1(codigo) << dpi << 2 << 1 << QByteArray("00000011");
            // Both sides of the carcass, each with its three origins.
            QTest::addRow("garrao %d dpi", dpi)
                << QString::fromLatin1(codigo) << dpi << 3 << 6 << QByteArray("R0000000000101A1");
        }
    }

    void layoutsDaDemo() {
        QFETCH(QString, resolucao);
        QFETCH(int, dpi);
        QFETCH(int, layout);
        QFETCH(int, etiquetas);
        QFETCH(QByteArray, barras);
        platform::ui::ScopedRecordingDialogs dialogs;
        m_db->exec(QStringLiteral("UPDATE kovra_pcp.parametro_balanca SET resolucao_impressora_zebra = :r "
                                  "WHERE estacao = 'ESTACAO01'"),
                   {{QStringLiteral("r"), resolucao}});
        const QString porta = m_tmp.filePath(QStringLiteral("zebra.prn"));
        TEtiqueta e;
        e.qtdEtiquetas = 1;
        e.portaImpressora = porta;
        e.nomeTerminal = QStringLiteral("ESTACAO01");
        e.idLayoutImpressao = layout;
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.codigoEmpresa = 1;
        e.idLoteEntrada = 201;
        e.idPallet = 11;
        e.idCarcacaPesagem = 701;
        const QString uso =
            QStringLiteral("SELECT data_utilizacao FROM kovra_ven.layout_exp WHERE id_layout_exp = %1")
                .arg(layout);
        const QVariant usado = m_db->value(uso);

        const TPreviaEtiqueta previa = PreviaDaImpressao([&] { TGeraEtiquetaTesteira::CriarEtq(e); });
        QCOMPARE(previa.mensagens, QStringList());
        QCOMPARE(previa.dpi, dpi);
        QCOMPARE(previa.envios.size(), etiquetas);
        QCOMPARE(TGeraEtiquetaTesteira::GeradoresExistentes(), 0);
        QVERIFY(!QFile::exists(porta));
        QCOMPARE(m_db->value(uso), usado); // the layout's use is not recorded

        const labels::render::ResultadoRender res = RenderizaPrevia(previa);
        QCOMPARE(res.avisos, QStringList());
        QCOMPARE(res.etiquetas.size(), etiquetas);
        const QList<testsupport::BarrasLidas> lidas = testsupport::leBarras(res.etiquetas.first());
        QCOMPARE(lidas.size(), 1);
        QCOMPARE(lidas.first().tipo, QStringLiteral("CODE-128"));
        QCOMPARE(lidas.first().dados, barras);
        if (layout == 1) {
            // The stock layout's package holds the logo; the label recalls it.
            QCOMPARE(previa.graficos.size(), 1);
            QVERIFY(previa.graficos.first().startsWith("~DGR:LOGO.GRF"));
        }
        QCOMPARE(dialogs.shown.size(), 0);
    }
};

QTEST_MAIN(TstPreviaEtiqueta)
#include "tst_previaetiqueta.moc"
