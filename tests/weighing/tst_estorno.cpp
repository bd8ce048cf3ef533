// The reversal dialog on the module's connection, against the demo plant's hook-rail line 1
// and its order 5001, with the weighings of each case added in the fixture. The production
// list is the real one; the weighing screen that opens the dialog is a small stand-in
// carrying the main screen's statements.

#include "weighing/U_PesagemGancheiraDetalheEstorno.h"

#include "HostDatabase.h"
#include "PseudoTerminal.h"
#include "TestDatabase.h"

#include "forms/U_ImpressaoEtiquetasMensagem.h"
#include "platform/core/DeviceNames.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ComPort.h"
#include "platform/ui/DialogService.h"
#include "weighing/ITelaPesagemEstorno.h"
#include "weighing/U_PesagemGancheira.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::db::TQuery;
using platform::ui::MessageKind;
using platform::ui::MessageRequest;
using platform::ui::ScopedRecordingDialogs;

namespace {

// The dialog shows this same text for a label it will not offer and for an opening that finds no
// last weighing, so cases that look up a label clear the recorded messages after opening.
const QString kNaoEncontrada = u"Número de Etiqueta inexistente ou já expedida!"_s;
const QString kSucesso = u"Estorno de Etiqueta realizado com sucesso!"_s;
constexpr int kLinha = 1;
// pesagem() and the other-order message carry 5001 as a literal, so a change here has to be made
// there as well.
constexpr int kOrdem = 5001;

// Holds in plain public fields what the dialog asks of its opener. A case changes them before
// abre(), so that the values are in place when the dialog opens.
class TelaFake : public ITelaPesagemEstorno {
public:
    // Decides which weighings the dialog offers: with "G" here, a label weighed with origin "C" is
    // reported as not found.
    QString origem = u"G"_s;
    TParametrizacaoPeriferico parametros;
    int atualizacoes = 0;

    // "L" opens the dialog in manual entry on the last weighing. The reader cases replace it with
    // "K" or "S".
    TelaFake() { parametros.TipoLeitor = u"L"_s; }
    QString OrigemEstorno() const override { return origem; }
    TParametrizacaoPeriferico ParametroPerifericoEstorno() const override { return parametros; }
    // One statement serves two lookups. With :id_quarteio zero or null it takes the highest
    // unreversed G or C weighing of the order on the line; with any other value it takes exactly
    // that row, reversed or not. With 90001 and 90002 both weighed, 0 yields 90002 and 90001
    // yields 90001. The order is matched on the label, not on the weighing's own id_tabela_pcp.
    QStringList SqlUltimoPeso() const override {
        return {
            u"SELECT q.id_quarteio, q.peso, q.origem, q.forma_pesagem, q.id_lote_entrada"_s,
            u"  FROM kovra_pcp.quarteio q"_s,
            u"  JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"_s,
            u" WHERE q.id_linha_producao = :id_linha"_s,
            u"   AND ((COALESCE(:id_quarteio, 0) = 0 AND le.id_tabela_pcp = :id_tabela_pcp"_s,
            u"         AND q.id_quarteio = (SELECT MAX(q2.id_quarteio) FROM kovra_pcp.quarteio q2"_s,
            u"                                JOIN kovra_pcp.lote_entrada l2 ON l2.id_lote_entrada = "
            "q2.id_lote_entrada"_s,
            u"                               WHERE q2.data_estorno IS NULL AND l2.id_tabela_pcp = :id_tabela_pcp"_s,
            u"                                 AND q2.origem IN ('G', 'C') AND q2.id_linha_producao = :id_linha))"_s,
            u"        OR q.id_quarteio = :id_quarteio)"_s,
        };
    }
    // Yields the label only while at least one G or C weighing of it is unreversed. Further
    // weighings of other origins do not hide it, so a label that went on to shipping still gets as
    // far as the check that refuses it.
    QStringList SqlVerificaEtiqueta() const override {
        return {
            u"SELECT le.* FROM kovra_pcp.lote_entrada le"_s,
            u" WHERE le.id_lote_entrada = :id_lote_entrada"_s,
            u"   AND EXISTS (SELECT 1 FROM kovra_pcp.quarteio q WHERE q.id_lote_entrada = le.id_lote_entrada"_s,
            u"                  AND q.origem IN ('C', 'G') AND q.data_estorno IS NULL)"_s,
        };
    }
    // Counting the calls lets a case prove that the grids are refreshed once after a reversal and
    // not at all after a refusal.
    void AtualizaGridsEstorno() override { ++atualizacoes; }
};

} // namespace

class tst_Estorno : public QObject {
    Q_OBJECT

private:
    // Created first and released last, because the list screen and the dialogs run their queries
    // on this database.
    std::unique_ptr<testsupport::TestDatabase> m_test;
    std::unique_ptr<ScopedRecordingDialogs> m_dialogs;
    std::unique_ptr<TF_PesagemGancheira> m_lista;
    // Installed as the device directory for the whole run, so that a link named COM7 placed here
    // is what the dialog opens as port COM7.
    QTemporaryDir m_devices;
    // The dialog's clock returns this fixed moment and the labels are dated relative to it, so
    // elapsed times are exact however slowly the test runs.
    const QDateTime m_agora = QDateTime(QDate::currentDate(), QTime(10, 0, 0));

    platform::db::TDatabase& db() { return m_test->db(); }
    void exec(const QString& sql, const QVariantList& values = {}) { testsupport::exec(db(), sql, values); }
    // The statement must name its key :k. Only the first row is read, and no row gives an empty
    // list, on which value(0) is an invalid QVariant rather than an error.
    QVariantList linha(const QString& sql, const QVariant& key) {
        TQuery q(db());
        q.SQL = {sql};
        q.ParamByName(u"k"_s).SetValue(key);
        q.Open();
        QVariantList r;
        if (!q.IsEmpty())
            for (int i = 0; i < q.FieldCount(); ++i)
                r << q.Field(i).Value();
        return r;
    }
    // An unreversed weighing compares equal to QVariant(), and so does an id that does not exist.
    // A comparison with QVariant() therefore proves "not reversed" only where the case has
    // inserted the row.
    QVariant estorno(int idQuarteio) {
        return linha(u"SELECT data_estorno FROM kovra_pcp.quarteio WHERE id_quarteio = :k"_s, idQuarteio)
            .value(0);
    }
    // Asked of the database itself, since the same name must key the rights row and appear in
    // usuario_estorno after a reversal.
    QString usuarioSessao() {
        TQuery q(db());
        q.SQL = {u"SELECT %1 FROM dual"_s.arg(db().dialect().currentUser())};
        q.Open();
        return q.Field(0).AsString();
    }
    // Replaces whatever right was there, so at most one row exists. An invalid QVariant leaves the
    // table empty, which is the user without any right. Company 1 matches the one init() selects.
    void direito(const QVariant& tipo) {
        exec(u"DELETE FROM kovra_pcp.parametro_usuario_estorno"_s);
        if (tipo.isValid())
            exec(u"INSERT INTO kovra_pcp.parametro_usuario_estorno (codigo_empresa, usuario, "
                 u"tipo_permissao_estorno, "
                 "forma_leitura) VALUES (1, :u, :t, 'L')"_s,
                 {usuarioSessao(), tipo});
    }
    // A label with one weighing of the given origin on the hook-rail line.
    void etiqueta(int id, const QString& numero, const QDateTime& dataEtiqueta, int ordem = kOrdem) {
        // Writes the lote_entrada row; pesagem() adds the quarteio row that points to it.
        // data_producao gets midnight of the day, because an invalid QTime beside a valid date
        // means 00:00, while data_etiqueta keeps the full time that the five-second limit needs.
        exec(u"INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, "
             u"sequencial_produto, "
             "peso, quantidade, tara_total, id_tabela_pcp, id_linha_producao, id_parametro_lote, "
             "data_etiqueta, "
             "cancelado, expedido, usuario_criacao) VALUES (:id, :numero, :producao, 1001, 80.5, 1, 1.2, "
             ":ordem, "
             ":linha, 1, :data, 0, 0, 'OPERADOR')"_s,
             {id, numero, QDateTime(dataEtiqueta.date(), QTime()), ordem, kLinha, dataEtiqueta});
    }
    void pesagem(int id, int lote, const QString& origem = u"G"_s, int linhaProducao = kLinha,
                 const QVariant& dataEstorno = QVariant()) {
        // The movement date is m_agora and the order 5001 whatever the label says, so the age and
        // the order a case wants to test must be set on the label through etiqueta().
        exec(u"INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, "
             "data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, forma_pesagem, origem, "
             "id_tabela_pcp, id_lote_entrada, data_estorno) VALUES (:id, 10, 1001, :dia, 80.5, 1.2, "
             "'OPERADOR', "
             ":linha, 'A', :origem, 5001, :lote, :estorno)"_s,
             {id, m_agora, linhaProducao, origem, lote, dataEstorno});
    }
    // The line and the clock are set before show(), so that anything that runs on opening already
    // sees them. The dialog is shown modelessly, which lets the test click and then inspect it. It
    // calls back into tela, so tela must be declared first and outlive it.
    std::unique_ptr<TF_PesagemGancheiraDetalheEstorno> abre(TelaFake& tela) {
        auto d = std::make_unique<TF_PesagemGancheiraDetalheEstorno>(*m_lista, tela);
        d->id_linha_producao = kLinha;
        d->Relogio = [this] { return m_agora; };
        d->show();
        return d;
    }
    // Goes through the real buttons, so the search runs as it would for an operator. It only
    // selects the label; pressing OK is left to the caller.
    void escolheEtiqueta(TF_PesagemGancheiraDetalheEstorno& d, const QString& numero) {
        d.rdbEtiqueta->click();
        d.edtEtiqueta->setText(numero);
        d.btnPesquisar->click();
    }
    QStringList textos() const {
        QStringList r;
        for (const auto& m : m_dialogs->shown)
            r << m.text;
        return r;
    }
    const MessageRequest* mensagem(const QString& texto) const {
        for (const auto& m : m_dialogs->shown)
            if (m.text == texto)
                return &m;
        return nullptr;
    }

private slots:
    void initTestCase() {
        // The same station name is passed to loadDemoData() in init(), and must stay equal to it
        // for the list to open on the expected line.
        qputenv("ClientName", "ESTACAO01");
        platform::setDeviceDirectory(m_devices.path());
    }
    void cleanupTestCase() { platform::setDeviceDirectory(QString()); }
    // Every case and every data row gets a new database, which is why a case may alter tables or
    // rename a column without restoring them.
    void init() {
        m_test = std::make_unique<testsupport::TestDatabase>(u"Data_Base"_s);
        kovra::hostdb::loadSchema(db());
        kovra::hostdb::loadDemoData(db(), u"ESTACAO01"_s, QDate::currentDate());
        // The company is chosen in the session before any screen opens, so the screens' first
        // queries already run under it.
        TQuery q(db());
        q.SQL = {db().dialect().callProcedure(u"KOVRA.PKG_KOVRA.SET_EMPRESA"_s, {u"e"_s})};
        q.ParamByName(u"e"_s).SetAsFloat(1);
        q.Open();
        // Not set on the production parameters: five seconds.
        exec(u"UPDATE kovra_pcp.parametros SET limite_tempo_estorno_etiqueta = NULL"_s);
        // The widest right is the default, so that cases about other checks are not stopped by
        // permissions; direitos() replaces it.
        direito(u"T"_s);
        // The recorder goes in before the list is built, so a message raised while the list opens
        // is caught by the check at the end instead of blocking the run.
        m_dialogs = std::make_unique<ScopedRecordingDialogs>();
        m_lista = std::make_unique<TF_PesagemGancheira>(nullptr);
        m_lista->show();
        QCOMPARE(m_lista->Q_Linha->FieldByName(u"id_linha_producao"_s).AsInteger(), kLinha);
        // Set by hand in place of a selection in the list. It is the order whose last weighing the
        // dialog looks for and against which a typed label is compared.
        m_lista->id_tabela_pcp = kOrdem;
        QCOMPARE(textos(), QStringList());
    }
    // Releases in the reverse order of init(): the screen before the recorder and the database it
    // uses.
    void cleanup() {
        m_lista.reset();
        m_dialogs.reset();
        m_test.reset();
    }

    // The last weighing may be reversed while at most the limit has passed since its label
    // was made; only the reversal columns of that one row change.
    void ultimaPesagemNoLimiteDeTempo_data() {
        QTest::addColumn<int>("decorridoMs");
        QTest::addColumn<bool>("estorna");
        // Exactly 5000 ms is still inside the limit. 5200 ms must be refused, which would fail if
        // the elapsed time were cut to whole seconds, since 5.2 would become 5 and pass.
        QTest::newRow("5.0 s") << 5000 << true;
        QTest::newRow("5.2 s") << 5200 << false;
    }
    void ultimaPesagemNoLimiteDeTempo() {
        QFETCH(int, decorridoMs);
        QFETCH(bool, estorna);
        // An older weighing of the same order lies beside the one to be reversed, so the case also
        // shows that the newest is picked and the other left alone.
        etiqueta(90001, u"000090001"_s, m_agora.addSecs(-60));
        pesagem(90001, 90001);
        etiqueta(90002, u"000090002"_s, m_agora.addMSecs(-decorridoMs));
        pesagem(90002, 90002);
        const QString loteSql = u"SELECT * FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = :k"_s;
        const QString pesagemSql =
            u"SELECT id_quarteio, peso, tara, origem, id_lote_entrada, id_linha_producao, usuario_criacao, "
            "data_movimentacao FROM kovra_pcp.quarteio WHERE id_quarteio = :k"_s;
        // Both rows are copied before the dialog opens and compared afterwards. The weighing's
        // statement leaves out the reversal columns, as those are meant to change.
        const QVariantList loteAntes = linha(loteSql, 90002);
        const QVariantList pesagemAntes = linha(pesagemSql, 90002);

        TelaFake tela;
        auto d = abre(tela);
        QVERIFY(d->rdbEntradaManual->isChecked());
        QVERIFY(d->rdbUltimaPesagem->isChecked());
        QCOMPARE(d->lblSerie->text(), u"000090002"_s);
        QCOMPARE(d->lblProduto->text().section(u" - "_s, 0, 0).size(), 5);
        QCOMPARE(d->lblPesoLiquido->text(), u"80.500"_s);
        QVERIFY(d->SpeedButton2->isEnabled());
        d->SpeedButton2->click();

        // No answer is set in this case, so the recorder's default has to confirm the question for
        // the reversal to go on.
        QCOMPARE(m_dialogs->shown.first().text, u"Confirma o estorno da Última Pesagem?"_s);
        QCOMPARE(d->confirmaEstorno, estorna);
        QCOMPARE(estorno(90001), QVariant()); // the earlier weighing stays
        if (estorna) {
            QCOMPARE(textos().last(), kSucesso);
            QCOMPARE(m_dialogs->shown.last().fontSize, 20);
            QVERIFY(!d->isVisible());
            QCOMPARE(d->result(), int(platform::ui::mrOk));
            QCOMPARE(tela.atualizacoes, 1);
            QVERIFY(estorno(90002).isValid() && !estorno(90002).isNull());
            QCOMPARE(linha(u"SELECT usuario_estorno FROM kovra_pcp.quarteio WHERE id_quarteio = :k"_s, 90002)
                         .value(0)
                         .toString(),
                     usuarioSessao());
            QCOMPARE(linha(loteSql, 90002), loteAntes);
            QCOMPARE(linha(pesagemSql, 90002), pesagemAntes);
        } else {
            const auto& aviso = m_dialogs->shown.last();
            QCOMPARE(aviso.caption, u"Atenção"_s);
            // Only the beginning is compared, because the message goes on with the label's
            // production date. The \r is part of the expected text.
            QVERIFY2(aviso.text.startsWith(
                         u"ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\rA "
                         "mesma ultrapassou o limite de 5 segundos parametrizados. Data Produção "
                         "Etiqueta: "_s),
                     qPrintable(aviso.text));
            // A refusal for lateness leaves the dialog open, unlike answering No, which closes it.
            QVERIFY(d->isVisible());
            QCOMPARE(tela.atualizacoes, 0);
            QCOMPARE(estorno(90002), QVariant());
        }
    }

    // Rights are read when OK is pressed. A typed label needs 'T' and has no time limit; the
    // last weighing needs any right; reader mode works on the last weighing but counts as a
    // typed label.
    void direitos_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QVariant>("direito");
        // An empty refusal means the reversal must succeed; otherwise it is the single message
        // expected.
        QTest::addColumn<QString>("recusa");
        const QString semEtiquetas =
            u"ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de "
            "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção."_s;
        const QString semUltima = u"ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar "
                                  u"Permissões no cadastro de "
                                  "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção."_s;
        QTest::newRow("label T") << u"etiqueta"_s << QVariant(u"T"_s) << QString();
        QTest::newRow("label P") << u"etiqueta"_s << QVariant(u"P"_s) << semEtiquetas;
        QTest::newRow("last P") << u"ultima"_s << QVariant(u"P"_s) << QString();
        QTest::newRow("last none") << u"ultima"_s << QVariant() << semUltima;
        QTest::newRow("reader T") << u"leitor"_s << QVariant(u"T"_s) << QString();
        // The reader row is refused with the typed-label text although the dialog shows the last
        // weighing, because the right is judged by the entry mode and not by the weighing shown.
        QTest::newRow("reader P") << u"leitor"_s << QVariant(u"P"_s) << semEtiquetas;
    }
    void direitos() {
        QFETCH(QString, modo);
        QFETCH(QVariant, direito);
        QFETCH(QString, recusa);
        // Made an hour ago: only a last-weighing reversal would be too late.
        etiqueta(90001, u"000090001"_s, m_agora.addSecs(-3600));
        pesagem(90001, 90001);
        // Two seconds old, so within the limit of five: a refusal in the last-weighing rows can
        // only come from the rights.
        etiqueta(90002, u"000090002"_s, m_agora.addSecs(-2));
        pesagem(90002, 90002);
        // The fetched value is a local variable that hides the method of the same name, hence the
        // explicit this.
        this->direito(direito);

        TelaFake tela;
        if (modo == u"leitor")
            tela.parametros.TipoLeitor = u"K"_s; // a reader that is not on a serial port
        auto d = abre(tela);
        int alvo = 90002;
        if (modo == u"etiqueta") {
            escolheEtiqueta(*d, u"000090001"_s);
            alvo = 90001;
        }
        if (modo == u"leitor") {
            QVERIFY(d->rdbEntradaLeitor->isChecked());
            QVERIFY(!d->rdbUltimaPesagem->isChecked() && !d->rdbEtiqueta->isChecked());
            // Reader mode shows the last weighing but leaves OK for a label read.
            QCOMPARE(d->lblSerie->text(), u"000090002"_s);
        }
        QVERIFY(d->SpeedButton2->isEnabled());
        d->SpeedButton2->click();
        if (recusa.isEmpty()) {
            QCOMPARE(textos().last(), kSucesso);
            QVERIFY(d->confirmaEstorno);
            QVERIFY(!estorno(alvo).isNull());
        } else {
            // The whole list is compared, which proves that the right is checked before the
            // confirmation question: that question is never shown.
            QCOMPARE(textos(), QStringList{recusa});
            QCOMPARE(m_dialogs->shown.first().caption, u"Atenção"_s);
            QVERIFY(d->isVisible());
            QVERIFY(!d->confirmaEstorno);
            QCOMPARE(estorno(alvo), QVariant());
        }
    }

    // Answering No closes the dialog with mrOk, the same result as a completed reversal. Only
    // confirmaEstorno, the untouched row and the missing refresh tell the two apart, so a caller
    // cannot go by the result alone.
    void naoFechaSemEstorno() {
        etiqueta(90001, u"000090001"_s, m_agora);
        pesagem(90001, 90001);
        m_dialogs->answer = [](const MessageRequest&) { return int(platform::ui::mrNo); };
        TelaFake tela;
        auto d = abre(tela);
        d->SpeedButton2->click();
        QCOMPARE(textos(), QStringList{u"Confirma o estorno da Última Pesagem?"_s});
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(platform::ui::mrOk));
        QVERIFY(!d->confirmaEstorno);
        QCOMPARE(tela.atualizacoes, 0);
        QCOMPARE(estorno(90001), QVariant());
    }

    // Labels the checks send elsewhere: the dialog closes with the message and reverses nothing.
    void recusadasPelasVerificacoes_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::newRow("shipping") << u"E"_s
                                  << u"Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!"_s
                                  << 20;
        QTest::newRow("receiving")
            << u"R"_s << u"Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!"_s << 14;
        QTest::newRow("cancelled") << u"cancelada"_s << u"Esta etiqueta está cancelada no sistema!"_s << 24;
        // The date in this text is that of the label, which the case dates one day before m_agora,
        // and not the current day.
        QTest::newRow("other order")
            << u"ordem"_s
            << u"Não foi possível estornar! Etiqueta não foi produzida na OP 5001, \rpertence a OP 4999 do dia "_s +
                   m_agora.date().addDays(-1).toString(u"dd/MM/yyyy"_s)
            << 18;
    }
    void recusadasPelasVerificacoes() {
        QFETCH(QString, caso);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        // The label belongs to order 4999, so the last-weighing lookup for 5001 finds nothing on
        // opening and reports it.
        if (caso == u"ordem") {
            etiqueta(90001, u"000090001"_s, m_agora.addDays(-1), 4999);
        } else {
            etiqueta(90001, u"000090001"_s, m_agora);
        }
        pesagem(90001, 90001);
        if (caso == u"E" || caso == u"R")
            pesagem(90003, 90001, caso); // the label moved on through shipping or receiving
        if (caso == u"cancelada")
            exec(u"UPDATE kovra_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 90001"_s);

        TelaFake tela;
        auto d = abre(tela);
        m_dialogs->shown.clear(); // the last weighing of the order may not exist here
        escolheEtiqueta(*d, u"000090001"_s);
        QCOMPARE(d->lblSerie->text(), u"000090001"_s);
        d->SpeedButton2->click();
        // These checks run after the operator has confirmed, so the question comes first and the
        // refusal second, while missing rights are reported without any question.
        QCOMPARE(textos(), (QStringList{u"Confirma o estorno da Etiqueta Informada?"_s, texto}));
        QCOMPARE(m_dialogs->shown.last().fontSize, fonte);
        QCOMPARE(m_dialogs->shown.last().form, u"TF_Mensagem"_s);
        QVERIFY(!d->isVisible());
        QVERIFY(!d->confirmaEstorno);
        QCOMPARE(tela.atualizacoes, 0);
        // The label's own weighing must stay unreversed, and so must the shipping or receiving
        // one. In the other two cases 90003 was not inserted and reads as QVariant() too.
        QCOMPARE(estorno(90001), QVariant());
        QCOMPARE(estorno(90003), QVariant());
    }

    // Labels that are not offered at all.
    void naoEncontradas_data() {
        QTest::addColumn<QString>("caso");
        QTest::newRow("shipped") << u"expedido"_s;
        QTest::newRow("on a hook") << u"gancheira"_s;
        QTest::newRow("order item") << u"pedido"_s;
        QTest::newRow("reversed") << u"estornado"_s;
        QTest::newRow("other line") << u"linha"_s;
        QTest::newRow("other origin") << u"origem"_s;
        QTest::newRow("unknown") << u"inexistente"_s;
    }
    void naoEncontradas() {
        QFETCH(QString, caso);
        // A sound weighing sits beside the label under test, so the dialog has something to show
        // on opening even where 90002 is reversed, on another line or absent from the lookup.
        etiqueta(90001, u"000090001"_s, m_agora.addSecs(-1));
        pesagem(90001, 90001);
        etiqueta(90002, u"000090002"_s, m_agora);
        // Each branch adds a single weighing to 90002 that differs in one respect from an
        // acceptable one. The cases below change the label instead, and the unknown case leaves
        // both sound and searches for another number.
        if (caso == u"estornado")
            pesagem(90002, 90002, u"G"_s, kLinha, m_agora);
        else if (caso == u"linha")
            pesagem(90002, 90002, u"G"_s, 2);
        else if (caso == u"origem")
            pesagem(90002, 90002, u"C"_s);
        else
            pesagem(90002, 90002);
        if (caso == u"expedido")
            exec(u"UPDATE kovra_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 90002"_s);
        if (caso == u"gancheira")
            exec(u"UPDATE kovra_pcp.lote_entrada SET id_gancheira = 1 WHERE id_lote_entrada = 90002"_s);
        if (caso == u"pedido")
            exec(
                u"UPDATE kovra_pcp.lote_entrada SET id_item_pedido_lote = 1 WHERE id_lote_entrada = 90002"_s);

        TelaFake tela;
        auto d = abre(tela);
        m_dialogs->shown.clear();
        escolheEtiqueta(*d, caso == u"inexistente" ? u"999999"_s : u"000090002"_s);
        QCOMPARE(textos(), QStringList{kNaoEncontrada});
        // This message comes from a different form than the refusals after OK, which use
        // TF_Mensagem.
        QCOMPARE(m_dialogs->shown.first().form, u"TF_ImpressaoEtiquetasMensagem"_s);
        QCOMPARE(m_dialogs->shown.first().buttons, int(platform::ui::mbOK));
        // The opening had filled in a last weighing, so a failed search must clear it and disable
        // OK; otherwise OK could reverse a weighing the operator did not ask for.
        QVERIFY(!d->SpeedButton2->isEnabled());
        QVERIFY(d->lblSerie->text().isEmpty());
    }

    // The case adds no weighing, so the lookup made on opening comes back empty: the dialog
    // reports it at once and leaves OK disabled.
    void semPesagemNaLinha() {
        TelaFake tela;
        tela.origem = u"C"_s;
        auto d = abre(tela);
        QCOMPARE(textos(), QStringList{kNaoEncontrada});
        QVERIFY(!d->SpeedButton2->isEnabled());
    }

    // A failed update is reported and leaves nothing reversed, and the screen is not put
    // into reversal mode.
    void falhaNaGravacao() {
        etiqueta(90001, u"000090001"_s, m_agora);
        pesagem(90001, 90001);
        TelaFake tela;
        auto d = abre(tela);
        // Renamed only after the dialog has opened, so its lookup succeeds and the failure falls
        // on the update. data_estorno keeps its name, so estorno() can still read the row.
        exec(u"ALTER TABLE kovra_pcp.quarteio RENAME COLUMN usuario_estorno TO usuario_estorno_x"_s);
        d->SpeedButton2->click();
        // The confirmation question and then the error: the failure is reported once.
        QCOMPARE(m_dialogs->shown.size(), 2);
        QCOMPARE(m_dialogs->shown.last().kind, MessageKind::Error);
        QVERIFY(!d->confirmaEstorno);
        QVERIFY(d->isVisible());
        QCOMPARE(tela.atualizacoes, 0);
        QCOMPARE(estorno(90001), QVariant());
        // A transaction left open here would carry over into the next operation on the same
        // connection.
        QVERIFY(!db().InTransaction());
    }

    // Two stations reverse the same weighing: the second one's checks pass while the first
    // one writes, and its update then finds the row reversed already.
    void duasEstacoesAoMesmoTempo() {
        etiqueta(90001, u"000090001"_s, m_agora);
        pesagem(90001, 90001);
        // Each dialog has its own opener, so the refresh counts show which of the two reversed.
        TelaFake telaA;
        TelaFake telaB;
        auto a = abre(telaA);
        auto b = abre(telaB);
        bool primeira = true;
        // The clock is the hook into the middle of the second dialog's checks: the first time it
        // is read, the first dialog runs its whole reversal, and the time is returned as if
        // nothing had happened. The flag is cleared before the click, so later readings of the
        // clock do not press the button again.
        b->Relogio = [&] {
            if (primeira) {
                primeira = false;
                a->SpeedButton2->click();
            }
            return m_agora;
        };
        b->SpeedButton2->click();
        QVERIFY(a->confirmaEstorno);
        QVERIFY(!b->confirmaEstorno);
        QCOMPARE(telaA.atualizacoes, 1);
        QCOMPARE(telaB.atualizacoes, 0);
        QCOMPARE(textos().count(kSucesso), 1);
        // The second update must notice that it changed no row, and say so instead of reporting
        // success.
        QCOMPARE(textos().last(), u"Esta pesagem já foi estornada em outra estação! Nada foi alterado."_s);
        QVERIFY(!estorno(90001).isNull());
    }

    // As a weighing screen opens it: modally, for its line, freed afterwards.
    void modal() {
        etiqueta(90001, u"000090001"_s, m_agora);
        pesagem(90001, 90001);
        TelaFake tela;
        QPointer<TF_PesagemGancheiraDetalheEstorno> aberto;
        // Estorna() blocks in its own event loop, so the click has to be queued beforehand; it
        // runs once that loop is turning and the dialog is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            aberto = qobject_cast<TF_PesagemGancheiraDetalheEstorno*>(QApplication::activeModalWidget());
            if (!aberto)
                return;
            QCOMPARE(aberto->id_linha_producao, double(kLinha));
            // Estorna() creates the dialog itself, so the clock can only be replaced once it is
            // open, but still before OK reads the time.
            aberto->Relogio = [this] { return m_agora; };
            aberto->SpeedButton2->click();
        });
        // Whatever happens, the modal loop ends.
        QTimer seguranca;
        seguranca.setSingleShot(true);
        // If the queued step finds no dialog or OK does not close it, this rejects the modal
        // dialog after 20 seconds, so the case fails instead of hanging. The timer is local and
        // ends with the case.
        connect(&seguranca, &QTimer::timeout, this, [] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                w->reject();
        });
        seguranca.start(20000);
        QVERIFY(TF_PesagemGancheiraDetalheEstorno::Estorna(*m_lista, tela, kLinha));
        // A QPointer turns null when its object is deleted. It would also be null had the dialog
        // never been found, but then no reversal would have happened and the other checks would
        // fail.
        QVERIFY(aberto.isNull()); // freed
        QCOMPARE(tela.atualizacoes, 1);
        QVERIFY(!estorno(90001).isNull());
    }

    // F2 and F3 choose what is reversed, F5 is OK and F4 cancels.
    void teclas() {
        etiqueta(90001, u"000090001"_s, m_agora);
        pesagem(90001, 90001);
        TelaFake tela;
        auto d = abre(tela);
        // Without an active window focusWidget() may be null, and the keys would have no target.
        QApplication::setActiveWindow(d.get());
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QWidget* foco = QApplication::focusWidget();
        QVERIFY(foco);
        QTest::keyClick(foco, Qt::Key_F3);
        QVERIFY(d->rdbEtiqueta->isChecked());
        QVERIFY(!d->edtEtiqueta->isReadOnly());
        // The focus widget is asked for again at each key, since the previous one may have moved
        // the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QVERIFY(d->rdbUltimaPesagem->isChecked());
        QCOMPARE(d->lblSerie->text(), u"000090001"_s);
        // With No as the answer, F5 proves that it reaches OK while the weighing stays unreversed
        // for the second dialog.
        m_dialogs->answer = [](const MessageRequest&) { return int(platform::ui::mrNo); };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(textos(), QStringList{u"Confirma o estorno da Última Pesagem?"_s});
        QCOMPARE(d->result(), int(platform::ui::mrOk));

        auto outro = abre(tela);
        QApplication::setActiveWindow(outro.get());
        QVERIFY(QTest::qWaitForWindowActive(outro.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QVERIFY(!outro->isVisible());
        // F4 ends with mrCancel, unlike OK followed by No, which ends with mrOk.
        QCOMPARE(outro->result(), int(platform::ui::mrCancel));
        QCOMPARE(estorno(90001), QVariant());
    }

    // A label read while the dialog holds the reader is looked up in manual label mode.
    void leituraDoLeitor() {
        etiqueta(90001, u"000090001"_s, m_agora);
        pesagem(90001, 90001);
        etiqueta(90002, u"000090002"_s, m_agora);
        pesagem(90002, 90002);
        // Stands in for the serial reader. It is opened and linked before the dialog, which
        // connects to its port on opening, and declared before it, so the port outlives the
        // dialog.
        kovrasim::PseudoTerminal pty;
        pty.open();
        pty.linkAs(m_devices.filePath(u"COM7"_s));
        TelaFake tela;
        tela.parametros.Parametrizado = true;
        tela.parametros.TipoLeitor = u"S"_s;
        tela.parametros.PortaComunicacaoLeitor = u"COM7"_s;
        tela.parametros.BitsSegundosLeitor = 9600;
        tela.parametros.BitsDadosLeitor = 8;
        tela.parametros.BitsParadaLeitor = 1;
        tela.parametros.StringFimLeitor = u"\r"_s;
        auto d = abre(tela);
        QVERIFY(d->ComPortLeitor->Connected());
        // Manual entry is chosen while the port stays connected, so a reading must still arrive
        // and fill the label field.
        d->rdbEntradaManual->click();
        d->rdbEtiqueta->click();
        // The reading ends at the configured \r, and the blanks around the number must be dropped:
        // " 000090001 " is looked up as 000090001.
        pty.write(QByteArray(" 000090001 \r"));
        QTRY_COMPARE_WITH_TIMEOUT(d->lblSerie->text(), u"000090001"_s, 5000);
        QCOMPARE(d->edtEtiqueta->text(), u"000090001"_s);
        // The label read belongs to the older weighing, so this would be 90002 if the dialog had
        // stayed on the last one.
        QCOMPARE(d->idQuarteio, 90001.0);
        QVERIFY(d->SpeedButton2->isEnabled());
        d->SpeedButton2->click();
        QVERIFY(d->confirmaEstorno);
        QVERIFY(!estorno(90001).isNull());
        QCOMPARE(estorno(90002), QVariant());
    }
};

QTEST_MAIN(tst_Estorno)
#include "tst_estorno.moc"
