// The label entry and reprint dialog, shown offscreen on the backend the suite runs on. The
// weighing screen is a small stand-in that prints the way the screens do, through the
// label generator to a real port (a file, a file in a missing folder, or a pseudo-terminal).

#include "DecodificaBarras.h"
#include "LabelFixture.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/U_ImpressaoEtiquetasMensagem.h"
#include "labels/ITelaImpressao.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraDetalheEtiqueta.h"
#include "labels/U_PreviaEtiqueta.h"
#include "labels/render/RenderZpl.h"
#include "platform/io/ComPort.h"
#include "platform/text/FormatSettings.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SoundService.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using platform::ui::ScopedRecordingDialogs;
using platform::ui::ScopedSoundLog;
using testsupport::LabelDatabase;
using testsupport::PtyPrinter;

namespace {

// init() stores the test template under this id and Imprime_Etiquetas puts it in each request, so
// both sides must use it. The UPDATE in previewIsWhatThePortReceives spells it out as 40 and has
// to change with it.
constexpr double kLayoutEstoque = 40;

// The weighing screen as the dialog sees it: its list of boxes, and its printing of a stock
// label, which hands the generator the same request the screens build.
class TelaDupla : public ITelaImpressao {
public:
    // Ids that LocalizaCaixa accepts. init() lists 903 although that box hangs on a hook-rail, so
    // its refusal in refusals() cannot come from this list.
    QList<double> caixasDaTela;
    QString porta;
    QString tipoLeitor = QStringLiteral("S");
    QString portaLeitor; // device a reader port opens
    // Makes Imprime_Etiquetas throw after it has logged the call, so a failed request still counts
    // as one in chamadas.
    bool falhaPedido = false;
    // The box last located. Imprime_Etiquetas reads the number of a second copy through this field
    // and not through its id argument, so LocalizaCaixa must have succeeded for the same box
    // first.
    double caixaAtual = 0;
    // Real print requests in the order they came, as "id|language|second copy|reason": "901|0|1|2"
    // is box 901 in language 0, a second copy for reason 2.
    QStringList chamadas;
    QStringList previas; // the same, asked by the dialog's preview

    // An id that is not listed leaves caixaAtual on the box located before.
    bool LocalizaCaixa(double id) override {
        if (!caixasDaTela.contains(id))
            return false;
        caixaAtual = id;
        return true;
    }
    // Preview and real print run the same body and differ only in the list that logs them, chosen
    // by whether a capture is active at the time of the call. This shared path is what lets a test
    // compare the preview with the printed bytes.
    void Imprime_Etiquetas(double id, double idioma, double setar2Via, double motivo) override {
        (TCapturaRequisicoes::Ativa() ? previas : chamadas)
            << QStringLiteral("%1|%2|%3|%4").arg(id).arg(idioma).arg(setar2Via).arg(motivo);
        // Thrown after the logging and before CriarEtq: the call can be counted, yet no request
        // reaches the generator.
        if (falhaPedido)
            throw platform::Exception(QStringLiteral("sem gerador"));
        TEtiqueta e;
        e.qtdEtiquetas = 1;
        e.portaImpressora = porta;
        e.nomeTerminal = QStringLiteral("ESTACAO01");
        e.idLayoutImpressao = kLayoutEstoque;
        e.idLoteEntrada = id;
        e.idIdioma = idioma;
        // Kept only when no second copy is asked for; the branch below replaces it with the number
        // stored for the box.
        e.numeroCaixa = QStringLiteral("ISENTO");
        if (setar2Via == 1) {
            platform::db::TQuery q;
            q.SQL << QStringLiteral(
                "SELECT numero_caixa FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = :id");
            // Field(0) is read without testing for a row, so caixaAtual has to be the id of a box
            // in lote_entrada.
            q.ParamByName(QStringLiteral("id")).SetAsFloat(caixaAtual);
            q.Open();
            e.numeroCaixa = q.Field(0).AsString();
            e.seta2ViaImpressa = true;
            e.idMotivoSegundaVia = motivo;
        }
        // The label may still be in the works when this returns. Tests therefore call
        // AguardaGeradores before they read the output file or the second copy mark.
        TGeraEtiquetaTesteira::CriarEtq(e, false);
    }
    void ImprimeEtiquetaPallet(double) override {}
    QString OrigemQuarteio() const override { return QStringLiteral("G"); }
    QString TipoLeitor() const override { return tipoLeitor; }
    // Points the dialog's own port at the test's device and opens it; the packet component is left
    // as it came.
    bool AbreLeitor(platform::io::TComPort* p, platform::io::TComDataPacket*) override {
        p->SetPort(portaLeitor);
        p->Open();
        return true;
    }
    void FechaLeitor(platform::io::TComPort* p) override { p->Close(); }
};

// A file that cannot be opened gives "<nada>", so a label that was never written is told apart
// from an empty file in the failure message.
QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nada>");
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so each row starts with a new database
// and a reset TelaDupla. Only m_tmp, the environment and the settings made in initTestCase() last
// for the whole run.
class TestEtiquetaSegundaVia : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<LabelDatabase> m_db;
    QTemporaryDir m_tmp;
    TelaDupla m_tela;

    // A box of the stock; `marca` sets one more column ("coluna = valor").
    void caixa(int id, const QString& numero, const QString& marca = QString()) {
        // Product 1001 and lot parameter 7 are the rows init() inserts first. The dialog's
        // expected texts come from these values: net 61.4 and tare 1.5 give the gross 62.9.
        // segunda_via starts at 0, so a SUM over the column counts the marked boxes.
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                           "data_producao, sequencial_produto, peso, tara_total, quantidade, id_idioma, "
                           "id_parametro_lote, usuario_criacao, segunda_via) VALUES (:id, :n, :d, 1001, "
                           "61.4, 1.5, 1, 0, 7, 'OPERADOR', 0)"),
            {{QStringLiteral("id"), id},
             {QStringLiteral("n"), numero},
             {QStringLiteral("d"), QDateTime(QDate(2026, 12, 14), QTime(6, 15))}});
        // The assignment is spliced into the statement because a column name cannot be bound:
        // "expedido = 1" becomes SET expedido = 1. Pass only fixed texts, as init() does; the id
        // is still bound.
        if (!marca.isEmpty())
            m_db->exec(
                QStringLiteral("UPDATE kovra_pcp.lote_entrada SET %1 WHERE id_lote_entrada = :id").arg(marca),
                {{QStringLiteral("id"), id}});
    }
    int contagem(const QString& sql) { return m_db->value(sql).toInt(); }
    // The path is the same for all rows, so init() deletes the file; one found later was written
    // by the current row.
    QString porta() const { return m_tmp.filePath(QStringLiteral("zebra.prn")); }

    // Opens the dialog the way the screens do: the box of their current row in Edit1.
    std::unique_ptr<TF_PesagemGancheiraDetalheEtiqueta> abre(const QString& numero) {
        // The number goes in before show(), and callers read the filled labels right after this
        // returns. show() does not block, which leaves the test free to drive the buttons. An
        // empty number opens the dialog with no box. The dialog keeps using m_tela, so it must not
        // outlive the test object.
        auto d = std::make_unique<TF_PesagemGancheiraDetalheEtiqueta>(&m_tela);
        d->Edit1->setText(numero);
        d->show();
        return d;
    }
    // Flattens the recorded messages to one string each, "headline|text" or just the text, so that
    // a single comparison checks their number, order and wording.
    static QStringList textos(const ScopedRecordingDialogs& dialogs) {
        QStringList r;
        for (const auto& m : dialogs.shown)
            r << (m.headline.isEmpty() ? m.text : m.headline + u'|' + m.text);
        return r;
    }

private slots:
    void initTestCase() {
        // The same station name TelaDupla puts into its requests; secondCopy looks for it in the
        // estacao column. TMPDIR sends temporary files into m_tmp, which is removed at the end.
        qputenv("ClientName", "ESTACAO01");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        // The station's OK sound is installed.
        QFile ok(m_tmp.filePath(QStringLiteral("ok.wav")));
        // Opening for writing is enough to create the file. It stays empty, as the tests compare
        // only the path that was played.
        QVERIFY(ok.open(QIODevice::WriteOnly));
        platform::ui::SoundService::SetSoundFolder(m_tmp.path());
        // As the weighing screens set them when created.
        platform::text::setDecimalSeparator(u'.');
        // Expected weights such as "62.9" and "0.0" hold only with the point as decimal separator.
        platform::text::setThousandSeparator(u',');
    }
    void init() {
        m_db = std::make_unique<LabelDatabase>();
        m_db->setEmpresa(1);
        m_db->exec(QStringLiteral("INSERT INTO kovra_mat.material (codigo_material, descricao) VALUES (9001, "
                                  "'QUARTO TRASEIRO')"));
        // The code '101' appears in the dialog padded to five digits, "00101 - QUARTO TRASEIRO
        // BOI".
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, "
                           "codigo_material) VALUES (1001, '101', 'QUARTO TRASEIRO BOI', 9001)"));
        m_db->exec(QStringLiteral("INSERT INTO kovra_pcp.parametro_lote (id_parametro_lote, descricao, "
                                  "numero_lote) VALUES (7, 'LOTE', 345)"));
        // reasonFromTheLookup expects exactly two reasons in the list, and refusals() relies on 99
        // not being one of them. Keep both in mind when adding a row.
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pcp.motivo_segunda_via VALUES (1, 'ETIQUETA DANIFICADA')"));
        m_db->exec(
            QStringLiteral("INSERT INTO kovra_pcp.motivo_segunda_via VALUES (2, 'FALHA NA IMPRESSAO')"));
        // With imprime_empresa at 0 a box number is read without the factory code; the tests for
        // 14-digit labels set it to 1.
        m_db->exec(QStringLiteral("INSERT INTO kovra_pcp.parametro_numero_etiqueta (codigo_empresa, "
                                  "formato_numero_caixa, imprime_empresa) VALUES (1, '00000000', 0)"));
        // Box labels of 8 digits, and 14 with the factory code after the number.
        m_db->exec(QStringLiteral("INSERT INTO kovra_pcp.parametro_codigo_barras VALUES (1, 'CAIXA', 8, 1)"));
        // The last two values are the start, counted from 1, and the length. This layout takes
        // characters 1 to 8 as the number and 9 to 11 as the factory code, which an 8-character
        // label does not reach.
        m_db->exec(QStringLiteral("INSERT INTO kovra_pcp.item_parametro_codigo_barras VALUES (1, 1, "
                                  "'NUMERO_CAIXA', 1, 8)"));
        m_db->exec(QStringLiteral("INSERT INTO kovra_pcp.item_parametro_codigo_barras VALUES (2, 1, "
                                  "'CODIGO_FABRICA', 9, 3)"));
        m_db->exec(QStringLiteral(
            "INSERT INTO kovra_pcp.parametro_codigo_barras VALUES (2, 'CAIXA FABRICA', 14, 1)"));
        // In "XX00000901123Z" characters 3 to 10 are "00000901" and 11 to 13 are "123"; joined
        // they give "00000901123", the number of box 906.
        m_db->exec(QStringLiteral("INSERT INTO kovra_pcp.item_parametro_codigo_barras VALUES (3, 2, "
                                  "'NUMERO_CAIXA', 3, 8)"));
        m_db->exec(QStringLiteral("INSERT INTO kovra_pcp.item_parametro_codigo_barras VALUES (4, 2, "
                                  "'CODIGO_FABRICA', 11, 3)"));
        // The generator puts the query's column C in place of <<C>>, so box 901 comes out as
        // ^XA^FD00000901^FS^XZ.
        const QString modelo = QStringLiteral("^XA^FD<<C>>^FS^XZ");
        m_db->templateLayout(int(kLayoutEstoque),
                             QStringLiteral("SELECT numero_caixa AS \"C\" FROM kovra_pcp.lote_entrada "
                                            "WHERE id_lote_entrada = :ID_LOTE_ENTRADA"),
                             modelo, modelo, modelo);
        caixa(901, QStringLiteral("00000901"));
        // Boxes 902, 903 and 904 each differ from a printable box in one column only, so each
        // refusal can be traced to that column.
        caixa(902, QStringLiteral("00000902"), QStringLiteral("expedido = 1"));
        caixa(903, QStringLiteral("00000903"), QStringLiteral("id_gancheira = 77"));
        caixa(904, QStringLiteral("00000904"), QStringLiteral("id_item_pedido_lote = 5"));
        caixa(905, QStringLiteral("00000905"));
        // This number is box 901's with 123 added. A reading that lost its factory code would find
        // 901, and the comparison with the full number would catch it.
        caixa(906, QStringLiteral("00000901123"));
        // Assigning a new object clears the call logs, the reader kind, the failure flag and the
        // current box left by the row before.
        m_tela = TelaDupla();
        m_tela.caixasDaTela = {901, 903, 905, 906};
        m_tela.porta = porta();
        QFile::remove(porta());
    }
    void cleanup() {
        // Generators may still be using the database, so they must finish before it is dropped.
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        m_db.reset();
    }

    // The second copy is recorded with its reason and marks the box; a print that fails at
    // the port takes the mark back and keeps the record.
    void secondCopy_data() {
        QTest::addColumn<bool>("portaFalha");
        QTest::addColumn<int>("segundaVia");
        QTest::newRow("printed") << false << 1;
        // Here the mark has to end at 0, while the record in segunda_via is expected in both rows.
        QTest::newRow("port fails") << true << 0;
    }
    void secondCopy() {
        QFETCH(bool, portaFalha);
        QFETCH(int, segundaVia);
        // Created before the dialog, so that messages shown while it opens are recorded too.
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        // The folder does not exist, so the file cannot be created and the print fails at the
        // port, after the request was accepted.
        if (portaFalha)
            m_tela.porta = m_tmp.filePath(QStringLiteral("sem-pasta/zebra.prn"));
        auto d = abre(QStringLiteral("00000901"));
        QCOMPARE(textos(dialogs), QStringList());
        QVERIFY(d->SpeedButton2->isEnabled());
        QCOMPARE(d->Label4->text(), QStringLiteral("00101 - QUARTO TRASEIRO BOI"));
        QCOMPARE(d->Label6->text(), QStringLiteral("14/12/2026"));
        QCOMPARE(d->Label10->text(), QStringLiteral("00000901"));
        // Gross weight: 61.4 net plus 1.5 tare.
        QCOMPARE(d->Label14->text(), QStringLiteral("62.9"));
        QCOMPARE(d->Label15->text(), QStringLiteral("1.5"));
        QCOMPARE(d->Label16->text(), QStringLiteral("61.4"));
        QCOMPARE(d->Label18->text(), QStringLiteral("345"));
        QCOMPARE(d->Label20->text(), QStringLiteral("OPERADOR"));

        d->edtMotivo->setText(QStringLiteral("2"));
        d->SpeedButton2->click();
        // The request reaches the screen within the click itself, so it can be checked before
        // waiting for the generator.
        QCOMPARE(m_tela.chamadas, QStringList{QStringLiteral("901|0|1|2")});
        // Both the output file and the taking back of the mark are results of the generator's
        // work; read earlier, they could still show the state in between.
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(contagem(QStringLiteral(
                     "SELECT segunda_via FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = 901")),
                 segundaVia);
        QCOMPARE(
            contagem(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.segunda_via WHERE id_lote_entrada = 901 "
                                    "AND id_motivo_segunda_via = 2 AND estacao = 'ESTACAO01'")),
            1);
        if (portaFalha) {
            QCOMPARE(dialogs.shown.size(), 1); // the generator told the operator
            QVERIFY2(dialogs.shown[0].text.contains(QStringLiteral("impressora")),
                     qPrintable(dialogs.shown[0].text));
        } else {
            QCOMPARE(textos(dialogs), QStringList());
            // The template has no line end; the CR LF is added on the way to the port.
            QCOMPARE(conteudo(porta()), QByteArray("^XA^FD00000901^FS^XZ\r\n"));
        }
        // Ready for the next box, with the same reason.
        QVERIFY(d->Edit1->text().isEmpty());
        QVERIFY(!d->SpeedButton2->isEnabled());
        QCOMPARE(d->Label16->text(), QStringLiteral("0.0"));
        QCOMPARE(d->edtMotivo->text(), QStringLiteral("2"));
        QCOMPARE(d->txtMotivo->text(), QStringLiteral("FALHA NA IMPRESSAO"));
    }

    // The preview draws the very bytes OK then sends: composed through the screen's printing
    // without sending, numbering or recording anything.
    void previewIsWhatThePortReceives() {
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        // The number is printed twice, as text and as a Code 128 bar code, so the test can read it
        // back from the picture. The template is changed before the dialog opens, because the
        // preview is composed from it.
        const QString modelo = QStringLiteral("^XA^CI28^FO40,30^A0N,40,40^FDCAIXA <<C>>^FS"
                                              "^FO40,90^BY2^BCN,80,Y,N,N^FD<<C>>^FS^XZ");
        m_db->exec(
            QStringLiteral("UPDATE kovra_ven.layout_exp SET layout_etiqueta = :m WHERE id_layout_exp = 40"),
            {{QStringLiteral("m"), modelo}});
        auto d = abre(QStringLiteral("00000901"));
        // Both are copies taken before OK, since printing empties the dialog's preview.
        const TPreviaEtiqueta previa = d->VisualizaEtiqueta->Previa();
        const QList<QImage> mostradas = d->VisualizaEtiqueta->Imagens();
        QCOMPARE(textos(dialogs), QStringList());
        // The preview asks for a second copy, so it carries the real box number and not "ISENTO".
        // The reason is still 0 because none has been entered.
        QCOMPARE(m_tela.previas, QStringList{QStringLiteral("901|0|1|0")});
        QVERIFY(m_tela.chamadas.isEmpty());
        QCOMPARE(previa.envios.size(), 1);
        QCOMPARE(mostradas.size(), 1);
        QCOMPARE(d->VisualizaEtiqueta->Texto(), QString());
        QVERIFY(!QFile::exists(porta()));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.segunda_via")), 0);
        QCOMPARE(contagem(QStringLiteral(
                     "SELECT segunda_via FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = 901")),
                 0);
        // value(0) yields an empty entry when no bar code was found, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(testsupport::leBarras(mostradas.first()).value(0).dados, QByteArray("00000901"));

        d->edtMotivo->setText(QStringLiteral("2"));
        d->SpeedButton2->click();
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(textos(dialogs), QStringList());
        const QByteArray recebido = conteudo(porta());
        QCOMPARE(recebido, previa.envios.first());
        // The received bytes are drawn at the preview's own resolution; at another one the images
        // would differ even with equal bytes.
        labels::render::RenderZpl impressora(previa.dpi);
        QCOMPARE(impressora.renderiza(recebido).etiquetas.value(0), mostradas.first());
        // The dialog is ready for the next box; its preview went with the details.
        QVERIFY(d->VisualizaEtiqueta->Imagens().isEmpty());
    }

    // A box not made on this screen shows why there is no label instead of a picture.
    void previewOfABoxFromElsewhere() {
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        // Box 901 is in stock but not on this screen's list, so LocalizaCaixa turns it down.
        m_tela.caixasDaTela = {903};
        auto d = abre(QStringLiteral("00000901"));
        QVERIFY(d->VisualizaEtiqueta->Imagens().isEmpty());
        QVERIFY2(d->VisualizaEtiqueta->Texto().contains(QStringLiteral("neste quarteio")),
                 qPrintable(d->VisualizaEtiqueta->Texto()));
        // The box is refused before the screen is asked for a label.
        QVERIFY(m_tela.previas.isEmpty());
    }

    void severalBoxesInARowKeepTheReason() {
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        auto d = abre(QStringLiteral("00000901"));
        d->edtMotivo->setText(QStringLiteral("1"));
        d->SpeedButton2->click();
        // The first OK emptied Edit1 but kept the reason. SpeedButton4 looks up the number typed
        // into the open dialog, and the second OK follows without waiting for the first label.
        d->Edit1->setText(QStringLiteral("00000905"));
        d->SpeedButton4->click();
        d->SpeedButton2->click();
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(textos(dialogs), QStringList());
        QCOMPARE(m_tela.chamadas, (QStringList{QStringLiteral("901|0|1|1"), QStringLiteral("905|0|1|1")}));
        QCOMPARE(contagem(QStringLiteral(
                     "SELECT COUNT(*) FROM kovra_pcp.segunda_via WHERE id_motivo_segunda_via = 1")),
                 2);
        // One mark each for boxes 901 and 905; any other marked box would raise the sum.
        QCOMPARE(contagem(QStringLiteral("SELECT SUM(segunda_via) FROM kovra_pcp.lote_entrada")), 2);
    }

    // F3 in the reason box looks the reasons up; the one chosen is checked and described.
    void reasonFromTheLookup() {
        ScopedRecordingDialogs dialogs;
        // The dialog reaches its lookup through this global, so it has to exist before F3 is
        // pressed. The guard deletes and clears it on each way out, including a failed check; the
        // dialog, declared later, is destroyed before it.
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
        const auto libera = qScopeGuard([] {
            delete F_PesquisaGlobal5;
            F_PesquisaGlobal5 = nullptr;
        });
        auto d = abre(QStringLiteral("00000901"));
        bool mostrada = false;
        // Acts once the lookup's modal loop shows it; a lookup still open then is cancelled,
        // so a failing case never hangs.
        QTimer vigia;
        int tentativas = 0;
        vigia.setInterval(10);
        // The lookup is the connection's context object, so the handler can no longer run once it
        // is deleted.
        QObject::connect(&vigia, &QTimer::timeout, F_PesquisaGlobal5, [&] {
            TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
            // While the lookup is hidden each tick counts one try: at 10 ms a tick, try 500 comes
            // after about five seconds and falls through. Ticks spent waiting for the window to
            // become active count as well.
            if (!p->isVisible() && ++tentativas < 500)
                return;
            vigia.stop();
            // The expected count is the two reasons from init(). The result is kept in a variable
            // and checked after the modal loop has ended.
            mostrada = p->isVisible() && p->Query1->RecordCount() == 2;
            // Leaves the query on reason 2, the row that OK then takes as the choice.
            for (p->Query1->First(); !p->Query1->Eof(); p->Query1->Next())
                if (p->Query1->Field(0).AsFloat() == 2) {
                    p->B_OKClick();
                    break;
                }
            // Reached with the lookup still open when reason 2 was not found; closing it lets the
            // key press return.
            if (p->isVisible())
                p->B_CancelaClick();
        });
        // Has to start before the key press, which does not return until the lookup closes.
        vigia.start();
        d->activateWindow();
        // Keyboard focus takes effect only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        d->edtMotivo->setFocus();
        QTest::keyClick(d->edtMotivo, Qt::Key_F3);
        QVERIFY(mostrada);
        QCOMPARE(d->edtMotivo->text(), QStringLiteral("2"));
        QCOMPARE(d->txtMotivo->text(), QStringLiteral("FALHA NA IMPRESSAO"));
        QCOMPARE(textos(dialogs), QStringList());
    }

    // Nothing is printed or recorded; the operator is told why.
    void refusals_data() {
        // pedidos is the number of real print requests that reach the screen: 0 where the dialog
        // itself refuses, 1 where the request fails afterwards.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("falhaPedido");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("pedidos");
        // One message covers four cases: a number not in stock, a shipped box, one on a hook-rail
        // and one tied to an order lot.
        const QStringList inexistente{QStringLiteral("Número de Etiqueta inexistente ou já expedida!")};
        QTest::newRow("unknown box") << "00000999"
                                     << "2" << false << inexistente << 0;
        QTest::newRow("shipped box") << "00000902"
                                     << "2" << false << inexistente << 0;
        QTest::newRow("box on a hook-rail") << "00000903"
                                            << "2" << false << inexistente << 0;
        QTest::newRow("box tied to an order lot") << "00000904"
                                                  << "2" << false << inexistente << 0;
        const QStringList semMotivo{QStringLiteral("Motivo Impressão 2ª Via não informado!")};
        // A reason of 0 counts as none entered and gives the same message as an empty box.
        QTest::newRow("reason 0") << "00000901"
                                  << "0" << false << semMotivo << 0;
        QTest::newRow("no reason") << "00000901"
                                   << "" << false << semMotivo << 0;
        const QStringList naoLocalizado{QStringLiteral("Motivo Impressão 2ª Via não Localizado!")};
        QTest::newRow("unknown reason") << "00000901"
                                        << "99" << false << naoLocalizado << 0;
        // Text that is not a number must end as a reason not found, and its quote must not disturb
        // the query.
        QTest::newRow("reason that is no number") << "00000901"
                                                  << "x'1" << false << naoLocalizado << 0;
        // The only row that gets as far as the screen; TelaDupla logs the call and then throws.
        QTest::newRow("request fails at once")
            << "00000901"
            << "2" << true << QStringList{QStringLiteral("Erro ao imprimir Segunda Via da Etiqueta!")} << 1;
    }
    void refusals() {
        QFETCH(QString, numero);
        QFETCH(QString, motivo);
        QFETCH(bool, falhaPedido);
        QFETCH(QStringList, mensagens);
        QFETCH(int, pedidos);
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        // Set before the dialog opens, so a preview request would fail too; the one message
        // expected is the one for OK.
        m_tela.falhaPedido = falhaPedido;
        auto d = abre(numero);
        d->edtMotivo->setText(motivo);
        d->SpeedButton2->click();
        // The list covers opening and click together, so a box refused at one step must not be
        // reported again at the other.
        QCOMPARE(textos(dialogs), mensagens);
        QCOMPARE(m_tela.chamadas.size(), pedidos);
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.segunda_via")), 0);
        QCOMPARE(contagem(QStringLiteral("SELECT SUM(segunda_via) FROM kovra_pcp.lote_entrada")), 0);
    }

    void boxMadeOnAnotherScreenIsRefused() {
        ScopedRecordingDialogs dialogs;
        // The box exists and a valid reason is given, leaving the screen's list as the only ground
        // for refusal.
        m_tela.caixasDaTela = {905};
        auto d = abre(QStringLiteral("00000901"));
        d->edtMotivo->setText(QStringLiteral("2"));
        d->SpeedButton2->click();
        QCOMPARE(dialogs.shown.size(), 1);
        // This refusal uses the message form, with all its wording in the headline and a single OK
        // button, so the fields are checked one by one and not through textos().
        QCOMPARE(dialogs.shown[0].form, QStringLiteral("TF_ImpressaoEtiquetasMensagem"));
        QCOMPARE(dialogs.shown[0].headline,
                 QStringLiteral("Operação não Permitida! \rEssa etiqueta não foi gerada neste quarteio!"));
        QCOMPARE(dialogs.shown[0].text, QString());
        QCOMPARE(dialogs.shown[0].buttons, int(platform::ui::mbOK));
        QVERIFY(m_tela.chamadas.isEmpty());
        QVERIFY(!d->SpeedButton2->isEnabled());
        QCOMPARE(contagem(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.segunda_via")), 0);
    }

    // Readings in "Leitor" mode: the box number is cut out of the barcode by the layout of
    // its length.
    void barcodeReadings_data() {
        // An empty caixa means that the reading must leave the dialog without a box.
        QTest::addColumn<int>("imprimeEmpresa");
        QTest::addColumn<QString>("leitura");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QStringList>("mensagens");
        // The blanks must be trimmed before the length picks the layout: with them the text has 10
        // characters, and no layout has that length.
        QTest::newRow("box label") << 0 << " 00000901 "
                                   << "00000901" << QStringList();
        QTest::newRow("unknown box") << 0 << "00000999"
                                     << "" << QStringList{QStringLiteral("Número de Etiqueta inexistente !")};
        // No layout is 5 characters long, so the reading is dropped without a message, unlike a
        // well-formed number that is not in stock.
        QTest::newRow("length without a layout is ignored") << 0 << "12345"
                                                            << "" << QStringList();
        // The 14-character layout skips "XX", takes "00000901" and "123", and leaves out the final
        // "Z".
        QTest::newRow("number with the factory code") << 1 << "XX00000901123Z"
                                                      << "00000901123" << QStringList();
        // With imprime_empresa at 1 the 8-character layout also needs characters 9 to 11, which
        // this text does not have, so it is dropped silently.
        QTest::newRow("text ends before the factory code") << 1 << "00000901"
                                                           << "" << QStringList();
    }
    void barcodeReadings() {
        QFETCH(int, imprimeEmpresa);
        QFETCH(QString, leitura);
        QFETCH(QString, caixa);
        QFETCH(QStringList, mensagens);
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        m_db->exec(QStringLiteral("UPDATE kovra_pcp.parametro_numero_etiqueta SET imprime_empresa = :i"),
                   {{QStringLiteral("i"), imprimeEmpresa}});
        m_tela.tipoLeitor = QStringLiteral("N");
        auto d = abre(QString());
        d->AdrockRadioButton1->click();
        QVERIFY(d->Edit1->isReadOnly());
        // Hands the reading straight to the packet handler, so no device is needed.
        d->ComDataPacket1Packet(leitura);
        QCOMPARE(textos(dialogs), mensagens);
        QCOMPARE(d->Edit1->text(), caixa);
        QCOMPARE(d->SpeedButton2->isEnabled(), !caixa.isEmpty());
        QCOMPARE(d->Label10->text(), caixa);
        QVERIFY(d->Label20->text().isEmpty()); // a reading leaves the user out
        // The OK sound, only for a box found.
        QCOMPARE(sons.played.contains(m_tmp.filePath(QStringLiteral("ok.wav"))), !caixa.isEmpty());
    }

    // A keyboard reader types the barcode into the box; a box number typed by hand still works.
    void keyboardReader_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("caixa");
        // Same cut as in barcodeReadings, but on text that stands in Edit1 when the dialog opens;
        // it leads to box 906.
        QTest::newRow("barcode with the factory code") << "XX00000901123Z"
                                                       << "00000901123";
        // Its length matches the 8-character layout, but the factory code is missing, so the text
        // is taken as the box number just as typed.
        QTest::newRow("box number") << "00000905"
                                    << "00000905";
    }
    void keyboardReader() {
        QFETCH(QString, texto);
        QFETCH(QString, caixa);
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        m_db->exec(QStringLiteral("UPDATE kovra_pcp.parametro_numero_etiqueta SET imprime_empresa = 1"));
        m_tela.tipoLeitor = QStringLiteral("L");
        auto d = abre(texto);
        QCOMPARE(textos(dialogs), QStringList());
        QCOMPARE(d->Label10->text(), caixa);
        // A number from Edit1 fills in the user, which a reading through the packet handler leaves
        // empty.
        QCOMPARE(d->Label20->text(), QStringLiteral("OPERADOR"));
        QVERIFY(d->SpeedButton2->isEnabled());
    }

    // The serial reader: opened in "Leitor" mode, closed in "Manual" mode and with the dialog.
    void serialReaderOverAPseudoTerminal() {
        ScopedRecordingDialogs dialogs;
        ScopedSoundLog sons;
        int master = -1, slave = -1;
        // Bytes written to the master end arrive at the slave end as if a reader had sent them.
        QVERIFY(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
        // Set up after openpty has succeeded, so both descriptors are valid. The slave stays open
        // here for the whole test, which keeps the terminal alive while the dialog closes and
        // reopens its port.
        const auto fecha = qScopeGuard([&] {
            ::close(master);
            ::close(slave);
        });
        // Raw mode turns off echo, line buffering and the change of CR to newline, so the packet
        // arrives byte for byte.
        termios tio{};
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
        m_tela.portaLeitor = QString::fromLocal8Bit(::ttyname(slave));
        auto d = abre(QString());
        QVERIFY(!d->ComPort3->Connected());
        d->AdrockRadioButton1->click();
        QVERIFY(d->ComPort3->Connected());
        QVERIFY(d->ComLed3->property("ligado").toBool());
        // CR LF ends the packet and must not show up in Edit1.
        const QByteArray pacote("00000905\r\n");
        QCOMPARE(::write(master, pacote.constData(), size_t(pacote.size())), ssize_t(pacote.size()));
        // The bytes come in through the event loop, so the text is polled for up to five seconds;
        // a direct comparison would run too early.
        QTRY_COMPARE_WITH_TIMEOUT(d->Edit1->text(), QStringLiteral("00000905"), 5000);
        QVERIFY(d->SpeedButton2->isEnabled());
        QCOMPARE(textos(dialogs), QStringList());
        d->AdrockRadioButton2->click();
        QVERIFY(!d->ComPort3->Connected());
        QVERIFY(!d->ComLed3->property("ligado").toBool());
        // Opened again so that the cancel below has a connected port to close.
        d->AdrockRadioButton1->click();
        QVERIFY(d->ComPort3->Connected());
        d->SpeedButton1->click();
        QVERIFY(d->cancelou);
        QVERIFY(!d->ComPort3->Connected());
        QCOMPARE(d->result(), int(platform::ui::mrCancel));
    }
};

// Supplies a main() with the QApplication the widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestEtiquetaSegundaVia)
#include "tst_etiquetasegundavia.moc"
