// The pallet label entry and the hock-label second copy, shown offscreen on the backend the
// suite runs on. The weighing screen that opens the pallet dialog is a small stand-in that
// prints through the label generator; labels are read back from real ports (a file, and a
// pseudo-terminal standing for LPT1).

#include "../labels/LabelFixture.h"

#include "forms/NumEdit.h"
#include "labels/ITelaImpressao.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PreviaEtiqueta.h"
#include "platform/text/FormatSettings.h"
#include "platform/text/IniFiles.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SoundService.h"
#include "weighing/U_PesagemGancheiraDetalheEtiquetaPallet.h"
#include "weighing/U_PesagemGancheiraSegundaViaGarrao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using platform::ui::MessageKind;
using platform::ui::ScopedRecordingDialogs;
using platform::ui::ScopedSoundLog;
using testsupport::LabelDatabase;
using testsupport::PtyPrinter;

namespace {

// Ties the label request built by TelaDupla to the layout that init() registers under the same id.
// It is a double like the other ids in the request, and init() converts it to int.
constexpr double kLayoutPallet = 41;

// Plays the weighing screen for the pallet dialog: it answers the questions about origin and
// reader from plain fields, records the pallets it is asked to print and sends a real request to
// the label generator. The calls that do not matter here do nothing or answer false. Every field
// has a default, so assigning a new object resets it between cases.
class TelaDupla : public ITelaImpressao {
public:
    QString origem = QStringLiteral("G");
    // With "N" the dialog offers the reader and starts on it. With "L" the reader choice is
    // disabled and manual entry is selected.
    QString tipoLeitor = QStringLiteral("N");
    QString porta;
    // Makes the print call throw, after the call has been recorded.
    bool falha = false;
    QList<double> pallets;
    QList<double> previas; // the same, asked by the dialog's preview

    bool LocalizaCaixa(double) override { return false; }
    void Imprime_Etiquetas(double, double, double, double) override {}
    // Preview and printing take the same path, which is what lets a case compare their bytes. The
    // active capture tells them apart: during a preview the id goes to previas, otherwise to
    // pallets. Recording comes before the failure, so a failed attempt still counts as a call.
    void ImprimeEtiquetaPallet(double idPallet) override {
        (TCapturaRequisicoes::Ativa() ? previas : pallets) << idPallet;
        if (falha)
            throw platform::Exception(QStringLiteral("layout da gancheira inativo"));
        // One copy of one pallet's label, sent to the port the case has set. The layout query
        // binds the pallet id, so id 951 ends up as the text PALLET 951.
        TEtiqueta e;
        e.qtdEtiquetas = 1;
        e.portaImpressora = porta;
        e.idLayoutImpressao = kLayoutPallet;
        e.idPallet = idPallet;
        e.codigoEmpresa = 1.0;
        e.numeroCaixa = QStringLiteral("ISENTO");
        TGeraEtiquetaTesteira::CriarEtq(e, false);
    }
    QString OrigemQuarteio() const override { return origem; }
    QString TipoLeitor() const override { return tipoLeitor; }
    bool AbreLeitor(platform::io::TComPort*, platform::io::TComDataPacket*) override { return false; }
    void FechaLeitor(platform::io::TComPort*) override {}
};

// Reduces the recorded messages to their texts in order of appearance, so one comparison checks
// both the wording and that nothing else was shown.
QStringList textos(const ScopedRecordingDialogs& dialogs) {
    QStringList r;
    for (const auto& m : dialogs.shown)
        r << m.text;
    return r;
}

// The labels that arrived, one per line, in a stable order.
QStringList etiquetas(const QByteArray& bytes) {
    QStringList r = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    r.sort();
    return r;
}

// Written as the host writes its layouts: unquoted names, which each backend spells its own way.
const char* const kSqlGarrao =
    "SELECT 'R' || CAST(r.id_registro_abate AS VARCHAR(13)) || s.banda || CAST(t.origem AS VARCHAR(1)) AS "
    "etiqueta, s.banda AS banda, t.origem AS origem "
    "FROM kovra_pec.registro_abate r "
    "CROSS JOIN (SELECT 'A' AS banda UNION ALL SELECT 'B') s "
    "CROSS JOIN (SELECT 1 AS origem UNION ALL SELECT 2 UNION ALL SELECT 3) t "
    "WHERE r.id_carcaca_pesagem = :ID_CARCACA_PESAGEM AND r.cracha = :CRACHA";

} // namespace

// Checks both label dialogs from the operator's input to the bytes on the port. init() builds a
// database with two pallets, one slaughtered carcass and several layouts, and each case opens a
// dialog through abrePallet() or abreGarrao(). Pallet labels go through TelaDupla into a file,
// hock labels to a pseudo-terminal. Labels may be produced in the background, so cases wait with
// AguardaGeradores before they read a port, and cleanup() waits again before the database is
// dropped.
class TestReimpressaoEtiquetas : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<LabelDatabase> m_db;
    // One folder for the whole run: it holds the pallet port file and serves as the working
    // directory. init() therefore has to delete what an earlier case left in it.
    QTemporaryDir m_tmp;
    // The pallet dialogs keep using this object after they are opened, so it is a member and
    // outlives the dialogs the cases create.
    TelaDupla m_tela;

    QString porta() const { return m_tmp.filePath(QStringLiteral("pallet.prn")); }

    // Adds one weighing to a pallet, together with the entry lot it points to. The lot number
    // doubles as the box number, so it must be different for each call. A reversed weighing is one
    // with a reversal date: any date will do, and a null value leaves the weighing valid.
    void quarteio(int id, int lote, double pallet, double peso, const QString& origem, bool estornado) {
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, quantidade, "
                           "id_pallet) VALUES (:lote, :lote, 1, :pallet)"),
            {{QStringLiteral("lote"), lote}, {QStringLiteral("pallet"), pallet}});
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, peso, origem, "
                           "id_pallet, id_lote_entrada, data_estorno) VALUES (:id, 10, :peso, :origem, "
                           ":pallet, :lote, :estorno)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("peso"), peso},
             {QStringLiteral("origem"), origem},
             {QStringLiteral("pallet"), pallet},
             {QStringLiteral("lote"), lote},
             {QStringLiteral("estorno"),
              estornado ? QVariant(QDateTime(QDate(2026, 12, 15), QTime(7, 0))) : QVariant()}});
    }

    // The text goes in before show(), because the dialog looks up a pallet it finds in the box
    // when it opens. With the default empty text it opens without a lookup and without a message.
    std::unique_ptr<TF_PesagemGancheiraDetalheEtiquetaPallet> abrePallet(const QString& ultimo = QString()) {
        auto d = std::make_unique<TF_PesagemGancheiraDetalheEtiquetaPallet>(&m_tela);
        d->edtEtiqueta->setText(ultimo);
        d->show();
        return d;
    }

    // Stores a layout made of records and fields instead of a text template. Each of the three
    // records has one field: the fixed text ^XA, the ETIQUETA column of the query, and the fixed
    // text ^XZ. Ids are derived as id * 10 + ordem, so layout 52 uses 521 to 523 and cannot clash
    // with another layout as long as there are fewer than ten records.
    void layoutCampos(int id, const QString& sql) {
        m_db->exec(QStringLiteral("INSERT INTO kovra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, "
                                  "novo_layout) VALUES (:id, 'Garrao campos', :sql, 1, NULL)"),
                   {{QStringLiteral("id"), id}, {QStringLiteral("sql"), sql}});
        const QList<QStringList> campos{
            {QStringLiteral("C"), QStringLiteral("^XA"), QStringLiteral("3")},
            {QStringLiteral("V"), QStringLiteral("ETIQUETA"), QStringLiteral("8")},
            {QStringLiteral("C"), QStringLiteral("^XZ"), QStringLiteral("3")}};
        int ordem = 1;
        for (const QStringList& c : campos) {
            m_db->exec(QStringLiteral("INSERT INTO kovra_ven.layout_exp_registro (id_layout_exp_registro, "
                                      "id_layout_exp, ordem, fixo) VALUES (:r, :id, :ordem, 1)"),
                       {{QStringLiteral("r"), id * 10 + ordem},
                        {QStringLiteral("id"), id},
                        {QStringLiteral("ordem"), ordem}});
            m_db->exec(
                QStringLiteral("INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, "
                               "id_layout_exp_registro, ordem, tipo, conteudo, tamanho) VALUES (:c, :r, 1, "
                               ":tipo, :conteudo, :tamanho)"),
                {{QStringLiteral("c"), id * 10 + ordem},
                 {QStringLiteral("r"), id * 10 + ordem},
                 {QStringLiteral("tipo"), c[0]},
                 {QStringLiteral("conteudo"), c[1]},
                 {QStringLiteral("tamanho"), c[2].toInt()}});
            ++ordem;
        }
    }

    // The company is set before show(), so it is already known when the form loads. The form is
    // shown without a modal loop, which lets the case go on and click its buttons directly.
    std::unique_ptr<TF_PesagemGancheiraSegundaViaGarrao> abreGarrao() {
        auto d = std::make_unique<TF_PesagemGancheiraSegundaViaGarrao>();
        d->codigoEmpresa = 1.0;
        d->show();
        return d;
    }

private slots:
    // Settings that hold for the whole process, so they are made once. The separators are fixed
    // because totals are compared as text, such as "121.5", and would otherwise follow the
    // machine's locale. The working directory matters because the hock form looks for its port
    // file there.
    void initTestCase() {
        qputenv("ClientName", "ESTACAO01");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        QDir::setCurrent(m_tmp.path()); // the station's PORT.INI
        platform::text::setDecimalSeparator(u'.');
        platform::text::setThousandSeparator(u',');
    }
    // Rebuilds the data before each case, so a case may change parameters or switch a layout off
    // without undoing it.
    void init() {
        m_db = std::make_unique<LabelDatabase>();
        m_db->setEmpresa(1);
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_mat.almoxarifado (codigo_almoxarifado, codigo_empresa) VALUES "
                           "(10, 1)"));
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, data_abertura, usuario_abertura, tipo) "
                           "VALUES (951, :d, 'OPERADOR', 'M')"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 12, 15), QTime(6, 31, 5))}});
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, data_abertura, usuario_abertura, tipo) "
                           "VALUES (952, :d, 'OPERADOR', 'M')"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 12, 15), QTime(6, 40))}});
        // Pallet 951 gets two valid weighings of origin G, 60.5 + 61.0 = 121.5, one reversed at
        // 59.0 and one of origin C at 58.0. Pallet 952 has a single weighing, and it is reversed,
        // so it must look as if it did not exist. The expected totals of palletTotals come from
        // these rows.
        quarteio(1, 9511, 951, 60.5, QStringLiteral("G"), false);
        quarteio(2, 9512, 951, 61.0, QStringLiteral("G"), false);
        quarteio(3, 9513, 951, 59.0, QStringLiteral("G"), true);
        quarteio(4, 9514, 951, 58.0, QStringLiteral("C"), false);
        quarteio(5, 9521, 952, 62.0, QStringLiteral("G"), true);
        const QString modelo = QStringLiteral("PALLET <<P>>");
        m_db->templateLayout(int(kLayoutPallet), QStringLiteral("SELECT :ID_PALLET AS \"P\" FROM dual"),
                             modelo, modelo, modelo);

        // The one carcass of the hock cases: record 101, slaughtered on 14/12/2026 with sequence
        // 1. The form finds it by that date and sequence, and its label query then uses the
        // carcass id 701 and the badge 0001.
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, "
                           "data_abate, sequencia_abate, cracha, id_carcaca_pesagem) VALUES (101, 1, :d, 1, "
                           "'0001', 701)"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 12, 14), QTime(0, 0))}});
        // The number of labels is left unset here, so cases that do not touch the parameters run
        // with a null quantity.
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pec.parametros (codigo_empresa, layout_etiqueta_classificacao) "
                           "VALUES (1, 50)"));
        const QString rotulo = QStringLiteral("<<ETIQUETA>>");
        // The query pairs the carcass with two sides and three cuts, which gives six labels. Each
        // is built as R, the record id, the side and the cut, so record 101, side A, cut 1 becomes
        // R101A1.
        m_db->templateLayout(50, QString::fromLatin1(kSqlGarrao), rotulo, rotulo, rotulo);
        // Without the cut: every side is printed whatever the choice.
        m_db->templateLayout(
            51,
            QStringLiteral("SELECT 'R' || CAST(r.id_registro_abate AS VARCHAR(13)) || s.banda AS "
                           "\"ETIQUETA\", s.banda AS \"BANDA\" FROM kovra_pec.registro_abate r "
                           "CROSS JOIN (SELECT 'A' AS banda UNION ALL SELECT 'B') s "
                           "WHERE r.id_carcaca_pesagem = :ID_CARCACA_PESAGEM"),
            rotulo, rotulo, rotulo);
        // Same query as layout 50, but written through the field records, so both kinds of layout
        // can be checked for the same choice of labels.
        layoutCampos(52, QString::fromLatin1(kSqlGarrao));
        // The condition 1 = 0 makes this layout valid but empty, for the refusal that reports no
        // data.
        m_db->templateLayout(53, QStringLiteral("SELECT 'X' AS \"ETIQUETA\" FROM dual WHERE 1 = 0"), rotulo);

        // The assignment clears the recorded calls and the failure switch. It also empties the
        // port name, so that has to be set again afterwards.
        m_tela = TelaDupla();
        m_tela.porta = porta();
        // Without this, the port file of an earlier case would break the check that nothing has
        // been sent yet.
        QFile::remove(porta());
        // The hock form stores its port on closing, so the file is removed to let each case start
        // from the default port.
        QFile::remove(TF_PesagemGancheiraSegundaViaGarrao::ArquivoPorta());
    }
    // A generator still running would work on a database that is being destroyed. The wait,
    // limited to 30 seconds, comes first for that reason.
    void cleanup() {
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        m_db.reset();
    }

    // Only the pallet's weighings of the screen's origin that were not reversed count.
    void palletTotals_data() {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("pecas");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("hook-rail screen") << "G"
                                          << "951"
                                          << "2"
                                          << "121.5" << QStringList();
        QTest::newRow("pallet label prefix") << "G"
                                             << " P951"
                                             << "2"
                                             << "121.5" << QStringList();
        QTest::newRow("prefix in lower case") << "G"
                                              << "p951"
                                              << "2"
                                              << "121.5" << QStringList();
        QTest::newRow("smaller-cut screen") << "C"
                                            << "951"
                                            << "1"
                                            << "58" << QStringList();
        const QStringList inexistente{QStringLiteral("Número de Etiqueta inexistente!")};
        QTest::newRow("all weighings reversed") << "G"
                                                << "952"
                                                << ""
                                                << "0.0" << inexistente;
        QTest::newRow("unknown pallet") << "G"
                                        << "999"
                                        << ""
                                        << "0.0" << inexistente;
        QTest::newRow("no number") << "G"
                                   << "P9x"
                                   << ""
                                   << "0.0" << inexistente;
    }
    void palletTotals() {
        QFETCH(QString, origem);
        QFETCH(QString, texto);
        QFETCH(QString, pecas);
        QFETCH(QString, peso);
        QFETCH(QStringList, mensagens);
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        // The origin is set before the dialog is opened because the dialog takes it from the
        // screen at that point, as the next check confirms.
        m_tela.origem = origem;
        auto d = abrePallet();
        QCOMPARE(d->origem, origem);
        QVERIFY(d->rdbEntradaLeitor->isChecked());
        d->rdbEntradaManual->click();
        // Printing is off until a pallet has been found, and stays off after a failed search. The
        // same button is checked again after the search for that reason.
        QVERIFY(!d->SpeedButton2->isEnabled());
        d->edtEtiqueta->setText(texto);
        d->btnPesquisar->click();
        QCOMPARE(textos(dialogs), mensagens);
        QCOMPARE(d->lblQuantidade->text(), pecas);
        QCOMPARE(d->lblPesoLiquido->text(), peso);
        QCOMPARE(d->SpeedButton2->isEnabled(), mensagens.isEmpty());
        if (mensagens.isEmpty()) {
            // The box is rewritten with the bare number, so " P951" and "p951" both end as 951.
            // Printing later reads the number from this box.
            QCOMPARE(d->edtEtiqueta->text(), QStringLiteral("951"));
            QCOMPARE(d->lblPallet->text(), QStringLiteral("951"));
            QCOMPARE(d->lblData->text(), QStringLiteral("15/12/2026 06:31:05"));
            QCOMPARE(d->lblUsuario->text(), QStringLiteral("OPERADOR"));
        } else {
            QCOMPARE(dialogs.shown[0].form, QStringLiteral("TF_ImpressaoEtiquetasMensagem"));
            QCOMPARE(dialogs.shown[0].buttons, int(platform::ui::mbOK));
        }
    }

    // The screen's last pallet is shown at once; OK prints its label through the screen.
    void reprintThroughTheScreen() {
        ScopedRecordingDialogs dialogs;
        auto d = abrePallet(QStringLiteral("951"));
        QCOMPARE(d->lblPesoLiquido->text(), QStringLiteral("121.5"));
        QVERIFY(d->SpeedButton2->isEnabled());
        QTest::keyClick(d->edtEtiqueta, Qt::Key_F5);
        QVERIFY(d->isHidden());
        QCOMPARE(d->result(), int(platform::ui::mrOk));
        QCOMPARE(m_tela.pallets, QList<double>{951});
        // The label is written by the generator on its own time, so the file can be read only
        // after the wait.
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(textos(dialogs), QStringList());
        QFile f(porta());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("PALLET 951\r\n"));
    }

    // The preview of the pallet shown is the label OK sends, byte for byte, and nothing is
    // sent before OK.
    void previewIsWhatThePortReceives() {
        ScopedRecordingDialogs dialogs;
        auto d = abrePallet(QStringLiteral("951"));
        QCOMPARE(m_tela.previas, QList<double>{951});
        QVERIFY(m_tela.pallets.isEmpty());
        QVERIFY(!QFile::exists(porta()));
        // Taken as a copy before OK, so the later comparison uses what the operator saw and not a
        // preview built again afterwards.
        const TPreviaEtiqueta previa = d->VisualizaEtiqueta->Previa();
        QCOMPARE(previa.envios, QList<QByteArray>{QByteArray("PALLET 951\r\n")});
        QTest::keyClick(d->edtEtiqueta, Qt::Key_F5);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(textos(dialogs), QStringList());
        QFile f(porta());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), previa.envios.first());
    }

    // The two failures happen at different points. With "951" the screen is called and throws, so
    // one call is recorded. With "951x" the text does not convert to a number and the screen is
    // not called at all. The operator gets the same warning either way.
    void reprintFailuresAreWarnedAndClose_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("falha");
        QTest::addColumn<int>("chamadas");
        QTest::newRow("printing fails") << "951" << true << 1;
        QTest::newRow("no number in the box") << "951x" << false << 0;
    }
    void reprintFailuresAreWarnedAndClose() {
        QFETCH(QString, texto);
        QFETCH(bool, falha);
        QFETCH(int, chamadas);
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        m_tela.falha = falha;
        auto d = abrePallet();
        d->edtEtiqueta->setText(texto);
        // Drops whatever was shown while the dialog was being set up, so the list holds just the
        // messages of the print attempt.
        dialogs.shown.clear();
        d->SpeedButton2Click(); // F5 runs it even with the button disabled
        QCOMPARE(textos(dialogs),
                 QStringList{QStringLiteral("Erro ao Imprimir a Etiqueta de Pallet, Verifique o layout! ")});
        QCOMPARE(dialogs.shown[0].kind, MessageKind::Warning);
        QCOMPARE(m_tela.pallets.size(), chamadas);
        QVERIFY(d->isHidden());
        // The dialog closes with mrOk even after a failure, so the caller cannot tell from the
        // result whether a label was printed.
        QCOMPARE(d->result(), int(platform::ui::mrOk));
    }

    // The first dialog lives in its own block, so it is gone before the reader type changes and
    // the second one is opened with the new value.
    void readerModes() {
        ScopedRecordingDialogs dialogs;
        m_tela.tipoLeitor = QStringLiteral("L");
        {
            auto d = abrePallet();
            QVERIFY(!d->rdbEntradaLeitor->isEnabled());
            QVERIFY(d->rdbEntradaManual->isChecked());
        }
        // A reading in "Leitor" mode shows the pallet it names.
        m_tela.tipoLeitor = QStringLiteral("N");
        auto d = abrePallet();
        QVERIFY(d->rdbEntradaLeitor->isChecked());
        // The reading arrives raw, with a leading blank and the reader's carriage return. CodBarra
        // keeps the P prefix and loses both, and the lookup then gives the two pieces of pallet
        // 951, the same as typing it would.
        d->ComDataPacketLeitorPacket(QStringLiteral(" P951\r"));
        QCOMPARE(d->CodBarra, QStringLiteral("P951"));
        QCOMPARE(d->lblQuantidade->text(), QStringLiteral("2"));
        QVERIFY(d->SpeedButton2->isEnabled());
        QCOMPARE(textos(dialogs), QStringList());
    }

    // Hock labels of the carcass, limited to the cuts and sides chosen.
    void hockLabels_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QVariant>("quantidade");
        QTest::addColumn<QList<bool>>("escolha"); // Traseiro, Ponta De Agulha, Dianteiro, A, B
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("Traseiro, side A") << 50 << QVariant() << QList<bool>{true, false, false, true, false}
                                          << QStringList{QStringLiteral("R101A1")};
        QTest::newRow("every cut, both sides")
            << 50 << QVariant(0) << QList<bool>{true, true, true, true, true}
            << QStringList{QStringLiteral("R101A1"), QStringLiteral("R101A2"), QStringLiteral("R101A3"),
                           QStringLiteral("R101B1"), QStringLiteral("R101B2"), QStringLiteral("R101B3")};
        QTest::newRow("Ponta De Agulha and Dianteiro, side B")
            << 50 << QVariant() << QList<bool>{false, true, true, false, true}
            << QStringList{QStringLiteral("R101B2"), QStringLiteral("R101B3")};
        // With a quantity of 2 each chosen label arrives twice, so one cut on two sides makes four
        // labels.
        QTest::newRow("two sets") << 50 << QVariant(2) << QList<bool>{true, false, false, true, true}
                                  << QStringList{QStringLiteral("R101A1"), QStringLiteral("R101A1"),
                                                 QStringLiteral("R101B1"), QStringLiteral("R101B1")};
        // Layout 51 returns the side but not the cut. The choice then does not apply at all, and
        // side B is printed although only A is ticked.
        QTest::newRow("rows without the cut ignore the choice")
            << 51 << QVariant() << QList<bool>{true, false, false, true, false}
            << QStringList{QStringLiteral("R101A"), QStringLiteral("R101B")};
        // Two labels of three records each make six lines. After sorting, the two label texts come
        // first, followed by the repeated ^XA and ^XZ.
        QTest::newRow("field layout, Traseiro, both sides")
            << 52 << QVariant() << QList<bool>{true, false, false, true, true}
            << QStringList{QStringLiteral("R101A1"), QStringLiteral("R101B1"), QStringLiteral("^XA"),
                           QStringLiteral("^XA"),    QStringLiteral("^XZ"),    QStringLiteral("^XZ")};
    }
    // Parameters are changed before the form is opened, and the printer exists before LPT1 is
    // chosen. All five boxes are then set explicitly, so the result does not depend on how the
    // form ticks them at the start.
    void hockLabels() {
        QFETCH(int, layout);
        QFETCH(QVariant, quantidade);
        QFETCH(QList<bool>, escolha);
        QFETCH(QStringList, esperado);
        ScopedRecordingDialogs dialogs;
        PtyPrinter impressora;
        QVERIFY(impressora.ok());
        m_db->exec(QStringLiteral("UPDATE kovra_pec.parametros SET layout_etiqueta_classificacao = :l, "
                                  "quantidade_etiquetas = :q"),
                   {{QStringLiteral("l"), layout}, {QStringLiteral("q"), quantidade}});
        auto d = abreGarrao();
        d->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        d->SetDataAbate(QDate(2026, 12, 14));
        d->edtSequencia->SetValue(1);
        // The order has to match the order of the flags in the data rows: three cuts, then the two
        // sides.
        const QList<QCheckBox*> caixas{d->chkTraserio, d->chkPontaAgulha, d->chkDianteiro, d->chkBandaA,
                                       d->chkBandaB};
        for (int i = 0; i < caixas.size(); ++i)
            caixas[i]->setChecked(escolha[i]);
        d->B_Confirmar->click();
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(textos(dialogs), QStringList());
        QCOMPARE(etiquetas(impressora.read()), esperado);
        QVERIFY(d->isVisible()); // open for the next carcass
    }

    // The field layout writes each record of the layout on its own line, in the code page
    // of the workstation.
    void fieldLayoutBytes() {
        ScopedRecordingDialogs dialogs;
        PtyPrinter impressora;
        m_db->exec(QStringLiteral("UPDATE kovra_pec.parametros SET layout_etiqueta_classificacao = 52"));
        auto d = abreGarrao();
        d->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        d->SetDataAbate(QDate(2026, 12, 14));
        d->edtSequencia->SetValue(1);
        // Only three boxes are cleared. Traseiro and side A are already ticked when the form
        // opens, and together they give the single label R101A1.
        d->chkPontaAgulha->setChecked(false);
        d->chkDianteiro->setChecked(false);
        d->chkBandaB->setChecked(false);
        d->B_Confirmar->click();
        QCOMPARE(textos(dialogs), QStringList());
        QCOMPARE(impressora.read(), QByteArray("^XA\r\nR101A1\r\n^XZ\r\n"));
        // Printing also stamps the layout with its date of use, which is null when layoutCampos()
        // creates it.
        QVERIFY(!m_db->value(QStringLiteral(
                                 "SELECT data_utilizacao FROM kovra_ven.layout_exp WHERE id_layout_exp = 52"))
                     .isNull());
    }

    // Every row departs from a valid request in one respect, so the message can be traced to that
    // cause. The adjustment is an SQL statement for rows whose cause lies in the database. A
    // layout that returns nothing gives the same text as an unknown carcass. The kind varies too:
    // Information for incomplete input, Error for no data or an inactive layout, Warning for a
    // layout that is not configured.
    void hockRefusals_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<double>("sequencia");
        QTest::addColumn<QList<bool>>("escolha");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensagem");
        const QList<bool> tudo{true, true, true, true, true};
        const int info = int(MessageKind::Information);
        QTest::newRow("no date") << "" << 1.0 << tudo << "" << info
                                 << "ATENÇÃO! É necessário informar a Data do Abate. Por favor verifique.";
        QTest::newRow("no sequence")
            << "14/12/2026" << 0.0 << tudo << "" << info
            << "ATENÇÃO! É necessário informar a Sequencia do Abate. Por favor verifique.";
        QTest::newRow("no cut") << "14/12/2026" << 1.0 << QList<bool>{false, false, false, true, true} << ""
                                << info << "É necessário informar uma das peças para realizar a impressão!";
        QTest::newRow("no side") << "14/12/2026" << 1.0 << QList<bool>{true, true, true, false, false} << ""
                                 << info << "É necessário informar uma das bandas para realizar a impressão!";
        const QString semDados = QStringLiteral("ATENÇÃO! Não foi encontrado dados para a Data Abate e "
                                                "Sequencia informada. Por favor verifique.");
        QTest::newRow("unknown carcass")
            << "14/12/2026" << 2.0 << tudo << "" << int(MessageKind::Error) << semDados;
        QTest::newRow("other day") << "15/12/2026" << 1.0 << tudo << "" << int(MessageKind::Error)
                                   << semDados;
        QTest::newRow("layout without rows")
            << "14/12/2026" << 1.0 << tudo
            << "UPDATE kovra_pec.parametros SET layout_etiqueta_classificacao = 53" << int(MessageKind::Error)
            << semDados;
        QTest::newRow("no layout") << "14/12/2026" << 1.0 << tudo
                                   << "UPDATE kovra_pec.parametros SET layout_etiqueta_classificacao = NULL"
                                   << int(MessageKind::Warning)
                                   << "É necessário informar o layout e quantidade de etiquetas a ser "
                                      "impressa no programa \"Parâmetros "
                                      "Compra de Gado\" !";
        QTest::newRow("inactive layout")
            << "14/12/2026" << 1.0 << tudo
            << "UPDATE kovra_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 50" << int(MessageKind::Error)
            << "O Layout (50) encontra-se inativo! Por favor, verifique! ";
    }
    void hockRefusals() {
        QFETCH(QString, data);
        QFETCH(double, sequencia);
        QFETCH(QList<bool>, escolha);
        QFETCH(QString, ajuste);
        QFETCH(int, tipo);
        QFETCH(QString, mensagem);
        ScopedRecordingDialogs dialogs;
        PtyPrinter impressora;
        // Run before the form is opened, so the form works with the changed parameters or layout
        // from the start.
        if (!ajuste.isEmpty())
            m_db->exec(ajuste);
        auto d = abreGarrao();
        d->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        // The date is entered as text, since a row needs to leave it empty, which a date value
        // would not express.
        d->edtDataAbate->setText(data);
        d->edtSequencia->SetValue(sequencia);
        const QList<QCheckBox*> caixas{d->chkTraserio, d->chkPontaAgulha, d->chkDianteiro, d->chkBandaA,
                                       d->chkBandaB};
        for (int i = 0; i < caixas.size(); ++i)
            caixas[i]->setChecked(escolha[i]);
        d->B_Confirmar->click();
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(textos(dialogs), QStringList{mensagem});
        QCOMPARE(int(dialogs.shown[0].kind), tipo);
        if (tipo == int(MessageKind::Information))
            QCOMPARE(dialogs.shown[0].caption, QStringLiteral("..::Informação::.."));
        // A refusal must not send even part of a label, so the port has to stay silent. The form
        // stays open for the operator to correct the entry.
        QCOMPARE(impressora.read(100), QByteArray());
        QVERIFY(d->isVisible());
    }

    // The port is the station's: read when the form is shown, written back when it closes.
    void portIsKeptInTheStationsFile() {
        {
            // The block ends the life of this object before the form opens the same file.
            platform::text::TIniFile ini(TF_PesagemGancheiraSegundaViaGarrao::ArquivoPorta());
            ini.WriteString(QStringLiteral("TF_PesagemGancheiraSegundaViaGarrao"), QStringLiteral("PORT"),
                            QStringLiteral("LPT2"));
        }
        auto d = abreGarrao();
        QCOMPARE(d->cmbPortaImpressora->currentText(), QStringLiteral("LPT2"));
        // Selecting by findText requires COM3 to be in the list the form offers. An absent entry
        // would give index -1 and clear the selection.
        d->cmbPortaImpressora->setCurrentIndex(d->cmbPortaImpressora->findText(QStringLiteral("COM3")));
        d->B_Sair->click();
        QVERIFY(d->isHidden());
        const platform::text::TIniFile ini(TF_PesagemGancheiraSegundaViaGarrao::ArquivoPorta());
        QCOMPARE(ini.ReadString(QStringLiteral("TF_PesagemGancheiraSegundaViaGarrao"), QStringLiteral("PORT"),
                                QString()),
                 QStringLiteral("COM3"));
        QFile::remove(TF_PesagemGancheiraSegundaViaGarrao::ArquivoPorta());
        auto novo = abreGarrao();
        QCOMPARE(novo->cmbPortaImpressora->currentText(), QStringLiteral("PRN")); // the first port
    }
};

// Supplies main() with an application object for the widgets. The class is declared with Q_OBJECT
// in this source file, so its moc output has to be included right after.
QTEST_MAIN(TestReimpressaoEtiquetas)
#include "tst_reimpressaoetiquetas.moc"
