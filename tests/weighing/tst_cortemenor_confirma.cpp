// Confirming smaller-cut pieces through the screen's own window on the deboning line of the
// demo plant: the simulator's scale on a pseudo-terminal, the product typed as the operator
// types it, labels printed to a FIFO standing for the printer port.

#include "CorteMenorFixture.h"

#include "forms/NumEdit.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/print/PortOutput.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using cortemenor::CorteMenorFixture;
using platform::db::TQuery;
using Tela = TF_PesagemGancheiraDetalheCorteMenor;

namespace {

// What a case changes between arming the weighing and pressing F5.
using Mudanca = std::function<void(CorteMenorFixture&, Tela&)>;

} // namespace

// The macro specialises a Qt template, so it stands at global scope, outside the unnamed
// namespace. Without it a QVariant could not carry a Mudanca, and the data tables below could not
// hold one in a column or hand it back through QFETCH.
Q_DECLARE_METATYPE(Mudanca)

class tst_CorteMenorConfirma : public QObject {
    Q_OBJECT

private:
    // Owned here and rebuilt for every run: init makes it and cleanup destroys it, once per data
    // row as well. Nothing a case changes in the database, the line's row or the parameters is
    // meant to outlive that case.
    std::unique_ptr<CorteMenorFixture> f;
    // Read end of the printer FIFO, or -1 while abre has not opened it. cleanup closes it only
    // when it is 0 or more.
    int m_fifo = -1;

    // Usable only once the fixture holds a screen, that is after f->abre(). cleanup tests f->tela
    // itself instead of calling this, because a case may end before the screen exists.
    Tela& t() { return *f->tela; }

    // The screen open on the deboning line with weighing on (F1), the labels going to LPT1
    // (a FIFO the test reads) and the product accepted as typed.
    void abre(const QString& produto = QStringLiteral("2001")) {
        // The FIFO lives in the fixture's folder under the same name that is later typed as the
        // port. mkfifo fails when the name already exists, so abre can run only once per fixture.
        const QString porta = f->pasta.filePath(QStringLiteral("LPT1"));
        QVERIFY(::mkfifo(QFile::encodeName(porta).constData(), 0600) == 0);
        // A blocking open for reading would wait here until a writer came, and the writer is
        // started by this same test. O_NONBLOCK avoids that and also lets impresso stop when the
        // pipe is empty. Opening the reader before anything prints means a writer finds one
        // waiting. Labels stay in the pipe's buffer until impresso reads them.
        m_fifo = ::open(QFile::encodeName(porta).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(m_fifo >= 0);
        // The OK sound's file, so that the log tells it from other beeps.
        QFile ok(f->pasta.filePath(QStringLiteral("ok.wav")));
        // An empty file is enough, as sonsOk only looks for the name in the list of sounds played.
        QVERIFY(ok.open(QIODevice::WriteOnly));
        ok.close();
        platform::ui::SoundService::SetSoundFolder(f->pasta.path());
        QVERIFY(f->abre());
        t().F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        // Weighing is turned on before the product is typed. At this point id_pallet already has a
        // number while IniciandoNovoPallet is true: the number is reserved, but the pallet's row
        // is written only with its first piece. Several cases rely on that pair to tell that
        // nothing was recorded.
        f->tecla(Qt::Key_F1);
        QCOMPARE(t().btnAbrirPesagem->text(), QStringLiteral("F1-E&ncerrar Pesagem"));
        QVERIFY(t().id_pallet > 0);
        QVERIFY(t().IniciandoNovoPallet);
        digita(t().edtProduto, produto);
        QVERIFY2(t().Q_Produto->Active() && !t().Q_Produto->IsEmpty(), qPrintable(mensagens()));
        QVERIFY2(t().Pesando(), qPrintable(mensagens()));
        // The weights used by the cases depend on this range. 0.5 stands for an empty hook and
        // must stay below the minimum, while 20.5 and the later increase of 20.25 must lie above
        // it. With a minimum between 1 and 15 both hold.
        QVERIFY(t().PesoMinimoNovaPesagem > 1 && t().PesoMinimoNovaPesagem < 15);
    }

    // Types into a field and leaves it, as the operator does.
    void digita(QLineEdit* campo, const QString& texto) {
        // Focus may arrive only after the event loop has run, so it is awaited; keys sent earlier
        // could miss the field's focus handling. Selecting the old text makes the typed text
        // replace it, and Tab makes the field lose focus, which is when the entry is taken as
        // finished.
        campo->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(campo->hasFocus(), 2000);
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // The scale comes back to `antes` (the cycle ready for a new piece), then shows `bruto`:
    // the weighing armed (LED on, F5 enabled).
    void arma(double antes, double bruto) {
        // Both readings are needed: the first brings the cycle back to its resting weight, the
        // second presents the piece. A first piece uses 0.5 then 20.5; a second one on the same
        // hook uses 20.5 then 40.75, since the hook never goes back to empty.
        QVERIFY(f->pesa(antes));
        QVERIFY(f->pesa(bruto));
        QVERIFY2(t().btnConfirma->isEnabled(), qPrintable(mensagens()));
        QVERIFY(t().LedConfirma->Active());
    }

    // For confirmations expected to succeed without a word. The message log must be empty
    // afterwards, counting what was shown earlier in the case, so falhaNaGravacao clears the log
    // before calling this. Cases that expect a refusal call arma and press F5 themselves.
    void pesaEConfirma(double antes, double bruto) {
        arma(antes, bruto);
        f->tecla(Qt::Key_F5);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QVERIFY(!t().btnConfirma->isEnabled());
    }

    // Joins the messages into one line for failure output. Carriage returns become spaces, so a
    // text broken over two lines on screen can be searched for as one.
    QString mensagens() const { return f->mensagens().join(u'|').replace(u'\r', u' '); }

    // toLongLong gives 0 for a value it cannot convert, so a query that yields null counts as 0
    // here.
    qint64 conta(const QString& sql) { return testsupport::scalar(f->db(), sql).toLongLong(); }

    // Rows of every table a confirmation writes.
    QList<qint64> tabelas() {
        // The order is part of the contract: index 0 is pallet, 1 is quarteio and 2 is
        // lote_entrada, and later cases pick entries by index. Whole tables are counted, so the
        // numbers mean something only as a difference between two calls. An update of an existing
        // row does not show.
        return {conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet")),
                conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio")),
                conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.lote_entrada"))};
    }

    // Everything printed so far, once the label workers are done.
    QByteArray impresso() {
        // Labels are produced by background workers, so reading before they finish could miss
        // bytes. On a timeout the returned text matches no expected label, and the comparison then
        // fails with the reason in view.
        if (!TGeraEtiquetaTesteira::AguardaGeradores(30000))
            return "workers still running";
        QByteArray r;
        char buf[4096];
        for (;;) {
            // read gives 0 when no writer holds the FIFO and -1 when one does but has nothing
            // waiting; both end the loop. Reading takes the bytes out of the pipe, so a second
            // call returns only what was printed since the first.
            const ssize_t n = ::read(m_fifo, buf, sizeof buf);
            if (n <= 0)
                break;
            r.append(buf, n);
        }
        return r;
    }

    // Each match adds true, that is 1. The count covers the whole case, not only the last
    // confirmation, which is why two pieces give 2 and a failure followed by a good retry gives 1.
    int sonsOk() const {
        int n = 0;
        for (const QString& s : f->sons.played)
            n += s.contains(QStringLiteral("ok.wav"), Qt::CaseInsensitive);
        return n;
    }

    // The production label layout's 203 dpi template filled from the layout's own data row,
    // in UTF-8 as its ^CI28 asks.
    QByteArray etiquetaEsperada(double idLoteEntrada) {
        // Field 0 is the layout's query and field 1 its template. The query is run for one label,
        // and every column then replaces its own marker: a column PESO holding 20.25 turns
        // <<PESO>> into 20.25. The replacement is case-sensitive, so the column names must be
        // spelt as in the template.
        TQuery l(f->db());
        l.SQL = {
            QStringLiteral("SELECT sql, layout_etiqueta FROM kovra_ven.layout_exp WHERE id_layout_exp = 1")};
        l.Open();
        QString texto = l.Field(1).AsString();
        TQuery d(f->db());
        d.SQL = {l.Field(0).AsString()};
        d.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).SetAsFloat(idLoteEntrada);
        d.Open();
        for (int i = 0; i < d.FieldCount(); ++i)
            texto.replace(QStringLiteral("<<%1>>").arg(d.Field(i).FieldName()), d.Field(i).AsString());
        // The line end is added to the template's text before encoding, as
        // duasPecasNaMesmaGancheira compares the printed bytes exactly, terminators included.
        return platform::print::encodeText(texto + QStringLiteral("\r\n"),
                                           platform::print::TextEncoding::Utf8);
    }

    // The next value of the box-number sequence.
    void proximaCaixa(qint64 valor) {
        // With false as the third argument, setval leaves the value unused, so the next draw
        // returns valor itself and not valor + 1. The other backend keeps its sequences as rows of
        // a table, and there the row is overwritten.
        if (f->banco->backend() == platform::db::Backend::PostgreSQL)
            testsupport::scalar(
                f->db(), QStringLiteral("SELECT setval('kovra_pcp.sq_numero_caixa', %1, false)").arg(valor));
        else
            f->exec(QStringLiteral("UPDATE kovra_pcp.kovra_sequence SET value = %1 WHERE name = "
                                   "'sq_numero_caixa'")
                        .arg(valor));
    }

    // A pallet at the line's address (101) holding one weighing of `produto` with its label.
    void palletNoEndereco(int id, int produto, int cancelado = 0, int expedido = 0, bool alocado = false) {
        // One id serves as key of the pallet, its label and its weighing, so every call in a case
        // needs a fresh one. palletNoEndereco(99401, 2002, 1, 0) gives pallet 99401 with a
        // cancelled label of product 2002. The allocation date is left null unless alocado is set;
        // that null is what makes the pallet count against the address. The timestamp is bound as
        // a parameter, so no date format has to suit both backends.
        if (alocado)
            f->exec(QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, id_endereco_almoxarifado, tipo, "
                                   "data_alocacao) VALUES (%1, 101, 'M', :d)")
                        .arg(id),
                    {QDateTime::currentDateTime()});
        else
            f->exec(QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, id_endereco_almoxarifado, tipo) "
                                   "VALUES (%1, 101, 'M')")
                        .arg(id));
        // arg fills every occurrence of the lowest marker at once, so the first call puts id in
        // both %1 places. The row goes in after the pallet and before the weighing, since the
        // weighing carries the ids of both.
        f->exec(QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, id_pallet, "
                               "sequencial_produto, cancelado, expedido) VALUES (%1, %1, %2, %3, %4)")
                    .arg(id)
                    .arg(produto)
                    .arg(cancelado)
                    .arg(expedido));
        f->exec(QStringLiteral("INSERT INTO kovra_pcp.quarteio (id_quarteio, id_pallet, id_lote_entrada, "
                               "id_endereco_almoxarifado, sequencial_produto, forma_pesagem, origem) VALUES "
                               "(%1, %1, %1, 101, %2, 'Q', 'C')")
                    .arg(id)
                    .arg(produto));
    }

    // Piece control on for the order's items (line and domestic deboning destination).
    void controlePecas() {
        // The column says whether control is switched off, so 0 turns it on. The setting is
        // changed in the table and again in the fixture's own copy of the line's row, because both
        // exist side by side and must agree.
        f->exec(QStringLiteral("UPDATE kovra_pcp.linha_producao SET desativar_controle_pc_produz = 0 WHERE "
                               "id_linha_producao = 2"));
        f->lista.linha.insert(QStringLiteral("DESATIVAR_CONTROLE_PC_PRODUZ"), 0);
        // No WHERE clause: every destination gets piece control, whichever the order uses.
        f->exec(QStringLiteral("UPDATE kovra_pec.destino_abate SET utiliza_controle_peca = 1"));
    }

private slots:
    void init() {
        f = std::make_unique<CorteMenorFixture>();
        m_fifo = -1;
    }
    // The order matters. The screen closes first, then the label workers finish, and only then
    // does the FIFO lose its reader, because a write to a pipe without a reader raises SIGPIPE.
    // The sound folder is set through a static call and would otherwise carry over into the next
    // case, pointing into a folder of this one.
    void cleanup() {
        if (f && f->tela)
            f->tela->close();
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        platform::ui::SoundService::SetSoundFolder(QString());
        f.reset();
        if (m_fifo >= 0)
            ::close(m_fifo);
    }

    // Two pieces on one hook: one pallet row written with the first, two quartering records
    // of origin 'C' with their labels, the second weighing the hook's increase; two
    // production labels, byte for byte.
    void duasPecasNaMesmaGancheira() {
        abre();
        QVERIFY(t().chkGancheira->isChecked());
        const double pallet = t().id_pallet;
        const double tara = t().edtTara->Value();
        // Asking for the sequence uses up a number, so the first piece gets the one after it. If
        // 41 is drawn here, the two boxes are 00000042 and 00000043. The draw comes after the
        // screen is open and directly before the weighings, so no other draw falls in between.
        const qint64 primeiraCaixa =
            qint64(ProximoSequencial(QStringLiteral("KOVRA_PCP.SQ_NUMERO_CAIXA"))) + 1;
        pesaEConfirma(0.5, 20.5);
        // Once the first piece is recorded the flag drops, and the second piece joins the existing
        // pallet instead of writing another row.
        QVERIFY(!t().IniciandoNovoPallet);
        QCOMPARE(t().id_pallet, pallet);
        pesaEConfirma(20.5, 40.75);
        QCOMPARE(t().id_pallet, pallet);
        QCOMPARE(sonsOk(), 2);
        // The address is validated once for each of the two confirmations, not only when the
        // pallet begins.
        QCOMPARE(f->lista.enderecosValidados, (QList<double>{101, 101}));

        TQuery pa(f->db());
        pa.SQL = {QStringLiteral("SELECT * FROM kovra_pcp.pallet WHERE id_pallet = :id")};
        pa.ParamByName(QStringLiteral("id")).SetAsFloat(pallet);
        pa.Open();
        QCOMPARE(pa.RecordCount(), 1);
        // The pallet names no product; that is kept on the rows of its pieces. DATA_ALOCACAO,
        // checked further down, is null because the pallet has not been placed yet, and so it
        // still takes up room at the address.
        QVERIFY(pa.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).IsNull());
        QCOMPARE(pa.FieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).AsInteger(), 101);
        QVERIFY(pa.FieldByName(QStringLiteral("ID_CAMARA")).IsNull());
        QCOMPARE(pa.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).AsInteger(), 10);
        QCOMPARE(pa.FieldByName(QStringLiteral("DESTINO")).AsString(), QStringLiteral("PRD"));
        QCOMPARE(pa.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("E"));
        QCOMPARE(pa.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("M"));
        QCOMPARE(pa.FieldByName(QStringLiteral("DESMONTAR_AUTOMATICO")).AsInteger(), 1);
        QCOMPARE(pa.FieldByName(QStringLiteral("NOME_TERMINAL")).AsString(),
                 QString::fromLatin1(CorteMenorFixture::kTerminal));
        QCOMPARE(pa.FieldByName(QStringLiteral("USUARIO_ABERTURA")).AsString(), UsuarioBanco());
        QVERIFY(!pa.FieldByName(QStringLiteral("DATA_ABERTURA")).IsNull());
        QVERIFY(pa.FieldByName(QStringLiteral("DATA_ALOCACAO")).IsNull());

        const QDate movimento = f->lista.dataMovimento;
        TQuery q(f->db());
        // Both tables share column names such as peso and id_pallet, so the label's copies get an
        // l_ alias and can be told apart by name. Sorting by id_quarteio gives the pieces in the
        // order they were confirmed, which the loop needs to match weights, box numbers and labels
        // by position.
        q.SQL = {
            QStringLiteral("SELECT q.*, l.numero_caixa, l.data_producao, l.sequencial_produto AS l_seq, "
                           "l.peso AS l_peso, l.tipo_movimento, l.especie_movimento, l.data_validade, "
                           "l.quantidade, l.tipo_embalagem, l.tara_total, l.producao, l.id_idioma, "
                           "l.data_impressa, l.codigo_sif, l.id_camara, l.quarteio, l.data_abate, "
                           "l.id_tabela_pcp AS l_tabela, l.corte_menor, l.quarteio_sem_corte_menor, "
                           "l.id_pallet AS l_pallet, l.id_linha_producao AS l_linha, l.id_parametro_lote, "
                           "l.id_item_tabela_pcp FROM kovra_pcp.quarteio q JOIN kovra_pcp.lote_entrada l "
                           "ON l.id_lote_entrada = q.id_lote_entrada WHERE q.id_pallet = :id ORDER BY "
                           "q.id_quarteio")};
        q.ParamByName(QStringLiteral("id")).SetAsFloat(pallet);
        q.Open();
        QCOMPARE(q.RecordCount(), 2);
        // The tare is taken off only once. The first piece weighs 20.5 less the tare; the second
        // is the increase, 40.75 - 20.5 = 20.25, in which the tare has already cancelled out.
        const QList<double> pesos{20.5 - tara, 20.25};
        QByteArray esperado;
        int i = 0;
        for (q.First(); !q.Eof(); q.Next(), ++i) {
            const auto campo = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)); };
            // Weights are compared as whole thousandths, so 20.25 becomes 20250 and tiny
            // floating-point differences between backends do not matter.
            QCOMPARE(qRound(campo("PESO").AsFloat() * 1000), qRound(pesos[i] * 1000));
            QCOMPARE(qRound(campo("L_PESO").AsFloat() * 1000), qRound(pesos[i] * 1000));
            // The full tare is stored on both rows, although the second weight had none deducted.
            // Weight plus tare therefore does not give the scale reading for the second piece.
            QCOMPARE(qRound(campo("TARA").AsFloat() * 1000), qRound(tara * 1000));
            QCOMPARE(campo("ORIGEM").AsString(), QStringLiteral("C"));
            QCOMPARE(campo("FORMA_PESAGEM").AsString(), QStringLiteral("Q"));
            QCOMPARE(campo("SEQUENCIAL_PRODUTO").AsInteger(), 2001);
            QCOMPARE(campo("CODIGO_ALMOXARIFADO").AsInteger(), 10);
            QCOMPARE(campo("ID_ENDERECO_ALMOXARIFADO").AsInteger(), 101);
            QCOMPARE(campo("ID_LINHA_PRODUCAO").AsInteger(), 2);
            QCOMPARE(campo("DATA_MOVIMENTACAO").AsDateTime().date(), movimento);
            QCOMPARE(campo("USUARIO_CRIACAO").AsString(), UsuarioBanco());
            for (const char* nulo : {"ID_CARCACA_PESAGEM", "TIPO_PECA", "ID_LOTE_ENTRADA_SAIDA",
                                     "ID_REGISTRO_ABATE", "BANDA", "HISTORICO_ESTOQUE", "ID_LOTE_ANTERIOR"})
                QVERIFY2(campo(nulo).IsNull(), nulo);

            // Eight digits, filled with zeros on the left, rising by one per piece in confirmation
            // order.
            QCOMPARE(campo("NUMERO_CAIXA").AsString(),
                     QStringLiteral("%1").arg(primeiraCaixa + i, 8, 10, QLatin1Char('0')));
            QCOMPARE(campo("DATA_PRODUCAO").AsDateTime(), movimento.startOfDay());
            QCOMPARE(campo("DATA_VALIDADE").AsDateTime(), movimento.addDays(30).startOfDay());
            QCOMPARE(campo("L_SEQ").AsInteger(), 2001);
            QCOMPARE(campo("TIPO_MOVIMENTO").AsInteger(), 501);
            QCOMPARE(campo("QUANTIDADE").AsInteger(), 1);
            QCOMPARE(campo("PRODUCAO").AsInteger(), 1);
            // TARA_TOTAL comes from the product's own tare, while TARA above comes from the tare
            // field on the screen. The two are separate values and must not be swapped.
            QCOMPARE(qRound(campo("TARA_TOTAL").AsFloat() * 1000), qRound(t().tara_produto * 1000));
            QVERIFY(campo("ID_IDIOMA").IsNull()); // the hook layout has language 0
            QVERIFY(campo("DATA_IMPRESSA").IsNull());
            QVERIFY(campo("DATA_ABATE").IsNull());
            QCOMPARE(campo("CODIGO_SIF").AsString(), QStringLiteral("1234"));
            QCOMPARE(campo("ID_CAMARA").AsInteger(), 1);
            QCOMPARE(campo("QUARTEIO").AsInteger(), 1);
            QCOMPARE(campo("L_TABELA").AsInteger(), 5002);
            QCOMPARE(campo("CORTE_MENOR").AsInteger(), 0);
            QCOMPARE(campo("QUARTEIO_SEM_CORTE_MENOR").AsInteger(), 1);
            QCOMPARE(campo("L_PALLET").AsFloat(), pallet);
            QCOMPARE(campo("L_LINHA").AsInteger(), 2);
            QCOMPARE(campo("ID_PARAMETRO_LOTE").AsInteger(), 1);
            QCOMPARE(campo("ID_ITEM_TABELA_PCP").AsInteger(), 4);
            // Labels are appended in the order of the pieces, so the comparison after the loop
            // checks their sequence and that nothing else was printed, as well as their content.
            esperado += etiquetaEsperada(campo("ID_LOTE_ENTRADA").AsFloat());
        }
        QCOMPARE(impresso(), esperado);
        QCOMPARE(f->mensagens(), QStringList());
    }

    // Single-piece mode: the pallet row and the piece are written together, and the next
    // piece goes to a new pallet.
    void pecaAvulsa() {
        abre();
        // click runs the same handlers as the operator's mouse, and it toggles: the box has to be
        // ticked beforehand, as it is when the screen opens.
        t().chkGancheira->click();
        QVERIFY(!t().chkGancheira->isChecked());
        const double primeiro = t().id_pallet;
        pesaEConfirma(0.5, 20.5);
        // The next pallet number is reserved as soon as the piece is recorded, and
        // IniciandoNovoPallet is true again. The row of that second pallet appears only with the
        // piece weighed next. That weighing starts from 0.5 again because the first piece has left
        // the hook.
        const double segundo = t().id_pallet;
        QVERIFY(segundo != primeiro);
        QVERIFY(t().IniciandoNovoPallet);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet WHERE id_pallet = %1")
                           .arg(qint64(primeiro))),
                 1);
        pesaEConfirma(0.5, 22.5);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_pallet = %1 AND "
                                      "origem = 'C'")
                           .arg(qint64(segundo))),
                 1);
    }

    // Empty format, factory code printed: sequence value 1234 and factory code 7 make the box
    // number 00001234007, printed on the label.
    void numeroDaCaixa() {
        f->exec(QStringLiteral("UPDATE kovra_pcp.parametro_numero_etiqueta SET formato_numero_caixa = NULL, "
                               "imprime_empresa = 1 WHERE codigo_empresa = 1"));
        f->lista.linha.insert(QStringLiteral("CODIGO_FABRICA"), QStringLiteral("7"));
        abre();
        // Set after the screen has opened and just before the piece, so that a number drawn during
        // opening could not use up 1234. The result is 1234 in eight digits, 00001234, followed by
        // the factory code in three, 007.
        proximaCaixa(1234);
        pesaEConfirma(0.5, 20.5);
        QCOMPARE(t().numero_etiqueta, QStringLiteral("00001234007"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.lote_entrada WHERE numero_caixa = "
                                      "'00001234007' AND id_pallet = %1")
                           .arg(qint64(t().id_pallet))),
                 1);
        QVERIFY(impresso().contains("00001234007"));
    }

    // A factory code that is not a number ends the confirmation before anything is written;
    // the screen is still made ready for the next reading.
    void codigoFabricaNaoNumerico() {
        f->exec(QStringLiteral("UPDATE kovra_pcp.parametro_numero_etiqueta SET imprime_empresa = 1"));
        f->lista.linha.insert(QStringLiteral("CODIGO_FABRICA"), QStringLiteral("AB"));
        abre();
        // Arming and confirming are separate here because a message is expected. The counts are
        // taken between the two, so they cover only what F5 does.
        arma(0.5, 20.5);
        const QList<qint64> antes = tabelas();
        f->tecla(Qt::Key_F5);
        QCOMPARE(tabelas(), antes);
        QVERIFY2(mensagens().contains(QStringLiteral("'AB'")), qPrintable(mensagens()));
        QVERIFY(!t().btnConfirma->isEnabled());
        QVERIFY(t().IniciandoNovoPallet);
        QCOMPARE(sonsOk(), 0);
    }

    // Each check refuses with its own message, in order, and writes nothing.
    void verificacoes_data() {
        // Qt Test calls a data function before init, when no fixture exists yet. Each change is
        // therefore stored as a function and run later by verificacoes against that row's own
        // screen. In the last column, the checks on the address's contents and on piece control
        // leave weighing on; the other refusals listed here turn it off.
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QStringList>("textos"); // the messages shown, in order (parts of them)
        QTest::addColumn<int>("fonte");          // font size of the first
        QTest::addColumn<bool>("pesando");       // weighing still on afterwards

        // The statement is captured by value, as the function runs long after the string passed in
        // is gone.
        const auto sql = [](const QString& s) {
            return Mudanca([s](CorteMenorFixture& fx, Tela&) { fx.exec(s); });
        };
        // -0.001 is below zero yet prints as 0.00 with two decimals, so the check must work on the
        // value and not on its displayed text. The missing product is reported too, which shows
        // that the first refusal does not cut the later check short.
        QTest::newRow("negative tare, no product: both told in order")
            << Mudanca([](CorteMenorFixture&, Tela& t) {
                   t.edtTara->SetValue(-0.001);
                   t.edtProduto->clear();
               })
            << QStringList{QStringLiteral("Valor Tara (0.00) não pode ser menor que zero!"),
                           QStringLiteral("É necessário informar o Produto!")}
            << 12 << false;
        // Ending the order's period at the moment it began leaves no time in which it is running.
        QTest::newRow("order no longer active")
            << sql(QStringLiteral("UPDATE kovra_pcp.historico_horas_tabela_pcp SET data_fim = data_inicio "
                                  "WHERE id_tabela_pcp = 5002"))
            << QStringList{QStringLiteral(
                   "Não é possível Realizar a Pesagem, pois a Ordem de Produção 5002, não esta Ativa!")}
            << 12 << false;
        // The product is emptied with the order: the product check tells it too.
        QTest::newRow("no order") << Mudanca([](CorteMenorFixture&, Tela& t) { t.edtOrdemProducao->clear(); })
                                  << QStringList{QStringLiteral(
                                                     "Não existe Ordem de Produção de Tendal ativa!"),
                                                 QStringLiteral("É necessário informar o Produto!")}
                                  << 12 << false;
        QTest::newRow("no factory code")
            << Mudanca([](CorteMenorFixture& fx, Tela&) {
                   fx.lista.linha.insert(QStringLiteral("CODIGO_FABRICA"), QVariant());
               })
            << QStringList{QStringLiteral(
                   "É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!")}
            << 14 << false;
        QTest::newRow("no entry movement") << Mudanca([](CorteMenorFixture& fx, Tela&) {
            fx.lista.parametros.insert(QStringLiteral("TIPO_MOV_QUARTEIO_ENTRADA"), QVariant());
        }) << QStringList{QStringLiteral("Informe o Tipo de Movimento de Entrada do Quarteio")}
                                           << 12 << false;
        QTest::newRow("hook layout inactive") << Mudanca([](CorteMenorFixture& fx, Tela&) {
            fx.lista.parametros.insert(QStringLiteral("ATIVO_GANCHEIRA"), 0);
        }) << QStringList{QStringLiteral("O Layout (2) encontra-se inativo! Por favor, verifique! ")}
                                              << 12 << false;
        QTest::newRow("address no longer active")
            << sql(QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET ativo = 0 WHERE "
                                  "id_endereco_almoxarifado = 101"))
            << QStringList{QStringLiteral("Endereço do Almoxarifado Inválido!!")} << 12 << false;
        // The net weight is zeroed after arming, while F5 is still enabled. The confirmation has
        // to test the weight itself and cannot rely on the button's state.
        QTest::newRow("no weight") << Mudanca([](CorteMenorFixture&, Tela& t) { t.peso_liquido = 0; })
                                   << QStringList{QStringLiteral("Peso Zerado(0)! Peso Inválido!!")} << 24
                                   << false;
        // Three places and three pallets not yet placed: 3 is already full, so the limit is
        // reached at equality and not only when it is passed. The pallets hold the same product as
        // the screen, which keeps the mixing check out of this row.
        QTest::newRow("collective address full")
            << Mudanca([this](CorteMenorFixture& fx, Tela&) {
                   fx.exec(QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET numero_posicoes = 3 "
                                          "WHERE id_endereco_almoxarifado = 101"));
                   for (int id : {99301, 99302, 99303})
                       palletNoEndereco(id, 2001);
               })
            << QStringList{QStringLiteral("Operação não permitida! O Endereço \"T02 - TRILHO 02\" é do tipo "
                                          "Coletivo com Capacidade para 3 Pallets, e já existem 3 Pallets "
                                          "endereçadas!")}
            << 15 << true;
        // The screen weighs 2001 and the single pallet at the address holds 2002. The message
        // names the product already there, not the one being weighed.
        QTest::newRow("another product where products are not mixed")
            << Mudanca([this](CorteMenorFixture& fx, Tela&) {
                   fx.exec(
                       QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET "
                                      "permite_misturar_produtos = 0 WHERE id_endereco_almoxarifado = 101"));
                   palletNoEndereco(99401, 2002);
               })
            << QStringList{QStringLiteral("Já existem 1 Pallets do Produto 2002 - ALCATRA BOVINA RESFRIADA A "
                                          "VACUO endereçadas neste endereço, e não é permitido misturar "
                                          "Produtos! Por favor, verifique!")}
            << 15 << true;
        // Control is switched on after the screen opened, so the screen must be told to read it
        // again. No raw material has entered the order, which leaves a remainder of 0, and that is
        // refused.
        QTest::newRow("piece control: no piece left")
            << Mudanca([this](CorteMenorFixture&, Tela& t) {
                   controlePecas();
                   t.AtualizaControlePecas();
                   QVERIFY(t.utilizaControlePC);
               })
            << QStringList{QStringLiteral(
                   "Rastreabilidade Ativada para esta OP!  Quantidade de Peças informada "
                   "(0) ultrapassou a quantidade restante possível(0) em Relação a "
                   "Matéria Prima que Entrou na Produção!")}
            << 24 << true;
    }
    void verificacoes() {
        QFETCH(Mudanca, mudanca);
        QFETCH(QStringList, textos);
        QFETCH(int, fonte);
        QFETCH(bool, pesando);

        // The change comes after arming, so the weighing is armed under valid conditions and only
        // the confirmation meets the fault. The counts follow the change because some rows insert
        // pallets of their own.
        abre();
        arma(0.5, 20.5);
        mudanca(*f, t());
        const QList<qint64> antes = tabelas();
        f->tecla(Qt::Key_F5);

        // The number of messages is checked first: it catches an extra message and also keeps the
        // indexing below within the list.
        const auto& shown = f->dialogos.shown;
        QVERIFY2(shown.size() == textos.size(), qPrintable(mensagens()));
        for (int i = 0; i < textos.size(); ++i)
            QVERIFY2(QString(shown[i].text).replace(u'\r', u' ').contains(textos[i]),
                     qPrintable(mensagens()));
        QCOMPARE(shown.first().fontSize, fonte);
        QCOMPARE(t().Pesando(), pesando);
        QCOMPARE(tabelas(), antes);
        // Whether weighing stays on or not, a refusal disarms the screen: button and LED go off,
        // and a new reading is needed before F5 works again. IniciandoNovoPallet stays true, as
        // the pallet still has no row.
        QVERIFY(!t().btnConfirma->isEnabled());
        QVERIFY(!t().LedConfirma->Active());
        QCOMPARE(sonsOk(), 0);
        QVERIFY(t().IniciandoNovoPallet);
        QCOMPARE(impresso(), QByteArray());
    }

    // The address refusals do not count what must not count: the same product where products
    // are not mixed, other products whose labels are cancelled or shipped, and pallets already
    // placed (allocated).
    void enderecoAceito_data() {
        QTest::addColumn<Mudanca>("mudanca");
        // The two last arguments are cancelado and expedido: 1, 0 is a cancelled label and 0, 1 a
        // shipped one. The rows of product 2002 would be refused, as in verificacoes, without
        // those marks.
        QTest::newRow("other product's label cancelled")
            << Mudanca([this](CorteMenorFixture&, Tela&) { palletNoEndereco(99401, 2002, 1, 0); });
        QTest::newRow("other product's label shipped")
            << Mudanca([this](CorteMenorFixture&, Tela&) { palletNoEndereco(99401, 2002, 0, 1); });
        QTest::newRow("same product")
            << Mudanca([this](CorteMenorFixture&, Tela&) { palletNoEndereco(99401, 2001); });
        // One place and one pallet, but the pallet has an allocation date. The count of pallets
        // waiting at the address is then 0, below the limit of 1, and the piece is accepted.
        QTest::newRow("a full address's pallets placed already")
            << Mudanca([this](CorteMenorFixture& fx, Tela&) {
                   fx.exec(QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET numero_posicoes = 1 "
                                          "WHERE id_endereco_almoxarifado = 101"));
                   palletNoEndereco(99402, 2001, 0, 0, true);
               });
    }
    void enderecoAceito() {
        QFETCH(Mudanca, mudanca);
        // Mixing is forbidden for every row, so the first three rows pass because of what they
        // insert and not because the address allows it.
        f->exec(
            QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET permite_misturar_produtos = 0 WHERE "
                           "id_endereco_almoxarifado = 101"));
        abre();
        mudanca(*f, t());
        pesaEConfirma(0.5, 20.5);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_pallet = %1")
                           .arg(qint64(t().id_pallet))),
                 1);
    }

    // Piece control: a remainder of exactly 0 refuses (see verificacoes); one piece over
    // (-1) passes.
    void controlePecasRestanteNegativo() {
        // Switched on before the screen opens, so opening it picks the setting up and no
        // AtualizaControlePecas call is needed, unlike in verificacoes.
        controlePecas();
        // One label of the product on the order already, with no raw material in: -1 left.
        f->exec(QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, sequencial_produto, "
                               "id_tabela_pcp, id_item_tabela_pcp, quantidade, cancelado, expedido) VALUES "
                               "(99501, 2001, 5002, 4, 1, 0, 0)"));
        abre();
        // Without this check the case would also pass with control switched off, and would then
        // prove nothing about the remainder of -1.
        QVERIFY(t().utilizaControlePC);
        pesaEConfirma(0.5, 20.5);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_pallet = %1")
                           .arg(qint64(t().id_pallet))),
                 1);
    }

    // Confirm in reversal mode runs the checks, writes nothing and leaves Confirm off.
    void modoEstornoNaoGrava() {
        abre();
        arma(0.5, 20.5);
        // Set directly on the screen after arming, so that the only difference from a normal
        // confirmation is the mode.
        t().Estorno = true;
        const QList<qint64> antes = tabelas();
        f->tecla(Qt::Key_F5);
        QCOMPARE(f->mensagens(), QStringList());
        QCOMPARE(tabelas(), antes);
        QVERIFY(!t().btnConfirma->isEnabled());
        QVERIFY(t().IniciandoNovoPallet);
        QCOMPARE(sonsOk(), 0);
        QCOMPARE(impresso(), QByteArray());
    }

    // A failure inside the transaction: nothing of the piece stays, the operator reads the
    // translated error with the error sound and no OK sound, no label is asked for, and the
    // next piece of the hook still writes the hook's pallet row.
    void falhaNaGravacao() {
        abre();
        const bool pg = f->banco->backend() == platform::db::Backend::PostgreSQL;
        if (pg) {
            // The trigger fires on the label's insert, so pallet or weighing rows written before
            // it in the transaction must vanish with it; equal counts in all three tables show
            // that. PostgreSQL needs a function for the trigger to call.
            f->db().ExecuteScript(QStringLiteral("CREATE FUNCTION kovra_pcp.falha_injetada() RETURNS trigger "
                                                 "LANGUAGE plpgsql AS $$ BEGIN RAISE "
                                                 "EXCEPTION 'falha injetada'; END $$"));
            f->db().ExecuteScript(QStringLiteral("CREATE TRIGGER falha_injetada BEFORE INSERT ON "
                                                 "kovra_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION "
                                                 "kovra_pcp.falha_injetada()"));
        } else {
            // SQLite raises the error inside the trigger itself. ABORT undoes only the failing
            // statement and leaves the transaction open, so removing the earlier rows depends on
            // the screen rolling back. SQLite takes the schema on the trigger's name, and the
            // table is written without one.
            f->db().ExecuteScript(
                QStringLiteral("CREATE TRIGGER kovra_pcp.falha_injetada BEFORE INSERT ON "
                               "lote_entrada BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
        }
        const double pallet = t().id_pallet;
        const QList<qint64> antes = tabelas();
        arma(0.5, 20.5);
        f->tecla(Qt::Key_F5);
        QCOMPARE(tabelas(), antes);
        QCOMPARE(f->dialogos.shown.size(), 1);
        const auto& m = f->dialogos.shown.first();
        QVERIFY2(m.text.contains(QStringLiteral("falha injetada")), qPrintable(m.text));
        QCOMPARE(m.fontSize, 12);
        QVERIFY(!m.sound.isEmpty());
        QCOMPARE(sonsOk(), 0);
        // The flag still says the pallet has no row, and its number is kept. If the flag dropped
        // here, the retry below would add a piece to a pallet that was never written.
        QVERIFY(t().IniciandoNovoPallet);
        QCOMPARE(t().id_pallet, pallet);
        QCOMPARE(impresso(), QByteArray());

        f->db().ExecuteScript(pg ? QStringLiteral("DROP TRIGGER falha_injetada ON kovra_pcp.lote_entrada")
                                 : QStringLiteral("DROP TRIGGER kovra_pcp.falha_injetada"));
        // pesaEConfirma demands an empty message log, and the error shown above is still in it.
        f->dialogos.shown.clear();
        // The operator takes the piece off and hangs it again.
        pesaEConfirma(0.5, 20.5);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet WHERE id_pallet = %1")
                           .arg(qint64(pallet))),
                 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_pallet = %1")
                           .arg(qint64(pallet))),
                 1);
        QCOMPARE(sonsOk(), 1);
    }

    // Two stations, one free place at the address (or products not to be mixed): the other
    // station, holding the address, puts its pallet there after this one's check passed and
    // commits while this one waits for the address inside its transaction; this one is then
    // refused by the check it repeats there and writes nothing.
    void enderecoDisputado_data() {
        QTest::addColumn<bool>("outroProduto");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("last place taken")
            << false
            << "Operação não permitida! O Endereço \"T02 - TRILHO 02\" é do tipo "
               "Coletivo com Capacidade para 1 Pallets, e já existem 1 Pallets "
               "endereçadas!";
        QTest::newRow("another product where products are not mixed")
            << true
            << "Já existem 1 Pallets do Produto 2002 - ALCATRA BOVINA RESFRIADA A VACUO endereçadas neste "
               "endereço, e não é permitido misturar Produtos! Por favor, verifique!";
    }
    void enderecoDisputado() {
        QFETCH(bool, outroProduto);
        QFETCH(QString, mensagem);
        if (f->banco->backend() != platform::db::Backend::PostgreSQL)
            QSKIP(
                "SQLite's transactions take the write lock at their start: one station waits for the other");
        // Each row leaves just one reason to refuse. The first has 1 place and allows mixing, so
        // only capacity can stop the piece; the second has 60 places and forbids mixing, so only
        // the product can.
        f->exec(QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET numero_posicoes = :n, "
                               "permite_misturar_produtos = :m WHERE id_endereco_almoxarifado = 101"),
                {outroProduto ? 60 : 1, outroProduto ? 0 : 1});
        abre();
        arma(0.5, 20.5);
        const QList<qint64> antes = tabelas();

        // The only variable both threads touch while they run, hence atomic. erroOutra is written
        // by the other thread and read only after join, and the connection parameters are copied
        // before the thread starts.
        std::atomic<bool> pronto{false};
        QString erroOutra;
        const QStringList params = f->banco->connectionParams();
        std::thread outra([&] {
            // An exception leaving a std::thread's function ends the whole program. It is caught
            // and its text passed on instead, and pronto is set there too so that the main thread
            // stops waiting.
            try {
                platform::db::TDatabase db(QStringLiteral("Outra_Estacao"));
                db.Params = params;
                db.Open();
                db.StartTransaction();
                const auto exec = [&db](const QString& sql) {
                    TQuery q(db);
                    q.SQL = {sql};
                    q.ExecSQL();
                };
                // FOR UPDATE holds the address row until the commit. A confirmation that wants the
                // same row in its own transaction has to wait at that point.
                exec(QStringLiteral("SELECT id_endereco_almoxarifado FROM kovra_mat.endereco_almoxarifado "
                                    "WHERE id_endereco_almoxarifado = 101 FOR UPDATE"));
                exec(
                    QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, id_endereco_almoxarifado, tipo) "
                                   "VALUES (99600, 101, 'M')"));
                exec(QStringLiteral(
                    "INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, id_pallet, "
                    "sequencial_produto, cancelado, expedido) VALUES (99600, 99600, 2002, 0, 0)"));
                exec(QStringLiteral(
                    "INSERT INTO kovra_pcp.quarteio (id_quarteio, id_pallet, id_lote_entrada, "
                    "id_endereco_almoxarifado, sequencial_produto, forma_pesagem, origem) VALUES "
                    "(99600, 99600, 99600, 101, 2002, 'Q', 'C')"));
                // Raised after the three inserts but before the commit. Other connections cannot
                // see uncommitted rows, so the confirmation's first check still finds the address
                // free.
                pronto = true;
                // Until this station's confirmation waits for the address row.
                QElapsedTimer relogio;
                // The time limit guarantees that the commit is reached. The main thread sits
                // inside F5 waiting for the row, so without a limit neither thread might ever go
                // on.
                relogio.start();
                for (;;) {
                    TQuery w(db);
                    w.SQL = {QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                            "current_database() AND wait_event_type = 'Lock'")};
                    w.Open();
                    if (w.Field(0).AsInteger() > 0 || relogio.elapsed() > 15000)
                        break;
                    std::this_thread::yield();
                }
                db.Commit();
            } catch (const std::exception& e) {
                erroOutra = QString::fromUtf8(e.what());
                pronto = true;
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(pronto.load(), 15000);
        // The call returns only when the confirmation has ended, including its wait for the
        // address. That is why the other station has to commit from its own thread.
        f->tecla(Qt::Key_F5);
        outra.join();
        QCOMPARE(erroOutra, QString());
        QCOMPARE(f->mensagens(), QStringList{mensagem});
        // 15 is the size used by the address refusals in verificacoes, so the repeated check
        // inside the transaction speaks in the same way as the first.
        QCOMPARE(f->dialogos.shown.first().fontSize, 15);
        // Only the other station's pallet, weighing and label were added.
        QCOMPARE(tabelas(), (QList<qint64>{antes[0] + 1, antes[1] + 1, antes[2] + 1}));
        QVERIFY(t().IniciandoNovoPallet);
        QCOMPARE(sonsOk(), 0);
        QCOMPARE(impresso(), QByteArray());
    }

    // One steady weight is one piece: F5 twice, a burst of the same steady text in automatic
    // mode, or a click that arrives while the confirmation shows a message.
    void umPesoUmaPeca_data() {
        QTest::addColumn<QString>("modo");
        QTest::newRow("F5 twice") << "f5";
        QTest::newRow("automatic burst") << "auto";
        QTest::newRow("click during the confirmation") << "reentrada";
    }
    void umPesoUmaPeca() {
        QFETCH(QString, modo);
        abre();
        const QList<qint64> antes = tabelas();
        if (modo == QStringLiteral("f5")) {
            // The first F5 records the piece and turns the button off; the second arrives with no
            // new weight in between and must find nothing to confirm.
            arma(0.5, 20.5);
            f->tecla(Qt::Key_F5);
            f->tecla(Qt::Key_F5);
        } else if (modo == QStringLiteral("auto")) {
            // In automatic mode no key is pressed: a steady weight confirms itself. The reading of
            // 0.5 first makes the cycle ready, and the text counter is taken after it so that only
            // the burst moves it.
            t().chkPesagemAuto->setChecked(true);
            QVERIFY(f->pesa(0.5));
            const qint64 lidos = t().TextosRecebidos();
            f->balanca.setWeight(20.5);
            f->balanca.setStable(true);
            // The readings are sent one after another without waiting for the screen to take each,
            // unlike pesa, so several can be queued while the first is being confirmed.
            for (int i = 0; i < 8; ++i)
                f->balanca.sendOne();
            // The label request clears the scale's buffer: some of the burst may never arrive.
            QTRY_VERIFY_WITH_TIMEOUT(t().TextosRecebidos() > lidos && tabelas()[1] == antes[1] + 1, 10000);
            // The same steady weight goes on arriving after the piece was recorded.
            for (int i = 0; i < 3; ++i)
                QVERIFY(f->pesa(20.5));
        } else {
            arma(0.5, 20.5);
            // The production label is refused with a message; while it shows, another click comes.
            int cliques = 0;
            // The answer runs while the message is up, inside the confirmation that F5 started, so
            // the click tries to start a second one within the first. The counter must end at 1: a
            // second confirmation getting through would meet the same missing layout and show
            // another message.
            f->dialogos.answer = [&](const platform::ui::MessageRequest&) {
                ++cliques;
                t().btnConfirma->click();
                return int(platform::ui::mrOk);
            };
            // Removing this layout makes the label fail after the piece is recorded, so the piece
            // still counts once and the OK sound is still heard.
            f->lista.parametros.insert(QStringLiteral("LAYOUT_QUARTEIO"), QVariant());
            f->tecla(Qt::Key_F5);
            QCOMPARE(cliques, 1);
        }
        QCOMPARE(tabelas()[1], antes[1] + 1);
        QCOMPARE(tabelas()[2], antes[2] + 1);
        QCOMPARE(sonsOk(), 1);
    }
};

// Supplies main with an application object and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_CorteMenorConfirma)
#include "tst_cortemenor_confirma.moc"
