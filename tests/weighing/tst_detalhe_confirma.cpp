// Confirming hook-rail weighings through the weighing screen's own window: the simulator's
// scale on a pseudo-terminal, labels typed in the hook identity field, labels printed to a
// FIFO standing for the printer port, on the demo plant.

#include "CaminhoDoTeste.h"
#include "DetalheFixture.h"

#include "forms/NumEdit.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/print/PortOutput.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using detalhe::DetalheFixture;
using platform::db::TQuery;

namespace {

// What a case changes between arming the weighing and pressing F5.
using Mudanca = std::function<void(DetalheFixture&, TF_PesagemGancheiraDetalhe&)>;

struct Pesagem {
    QString etiqueta;
    double bruto; // gross weight on the scale
};

} // namespace

Q_DECLARE_METATYPE(Mudanca)

class tst_DetalheConfirma : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DetalheFixture> f;
    int m_fifo = -1;

    TF_PesagemGancheiraDetalhe& t() { return *f->tela; }

    // The screen open with weighing on (F1), the labels going to LPT1 (a FIFO the test reads)
    // and a new hook started (F6).
    void abre() {
        const QString porta = f->pasta.filePath(QStringLiteral("LPT1"));
        QVERIFY(::mkfifo(QFile::encodeName(porta).constData(), 0600) == 0);
        m_fifo = ::open(QFile::encodeName(porta).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(m_fifo >= 0);
        // The OK sound's file, so that the log tells it from other beeps.
        QFile ok(f->pasta.filePath(QStringLiteral("ok.wav")));
        QVERIFY(ok.open(QIODevice::WriteOnly));
        ok.close();
        platform::ui::SoundService::SetSoundFolder(f->pasta.path());
        f->abre();
        t().F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        f->tecla(Qt::Key_F1);
        QCOMPARE(t().btnAbrirPesagem->text(), QStringLiteral("F1-E&ncerrar Pesagem"));
        f->tecla(Qt::Key_F6);
        QVERIFY(t().id_pallet > 0);
        QVERIFY(t().IniciandoNovoPallet);
    }

    // Types into a field and leaves it, as the operator does.
    void digita(QLineEdit* campo, const QString& texto) {
        campo->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(campo->hasFocus(), 2000);
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // A label read and a weight hung: the weighing armed (LED on, F5 enabled).
    void arma(const Pesagem& p) {
        // The scale shows the hook alone first: the cycle is ready for a new piece.
        t().edtManualID->clear();
        QVERIFY(f->pesa(p.bruto));
        if (t().edtProduto->text().isEmpty())
            t().edtProduto->setText(QStringLiteral("1002"));
        digita(t().edtManualID, p.etiqueta);
        QVERIFY2(t().Q_DadosEtiqueta->Active() && !t().erro, qPrintable(mensagens()));
        QVERIFY(f->pesa(p.bruto));
        QVERIFY2(t().btnConfirma->isEnabled(), qPrintable(mensagens()));
        QVERIFY(t().LedConfirma->Active());
    }

    void pesaEConfirma(const Pesagem& p) {
        arma(p);
        f->tecla(Qt::Key_F5);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QVERIFY(!t().btnConfirma->isEnabled());
    }

    QString mensagens() const { return f->mensagens().join(u'|').replace(u'\r', u' '); }

    qint64 conta(const QString& sql) {
        TQuery q(f->db());
        q.SQL = {sql};
        q.Open();
        return q.Field(0).AsInteger();
    }

    // Rows of every table a confirmation writes.
    QList<qint64> tabelas() {
        return {conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet")),
                conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio")),
                conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.lote_entrada")),
                conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.conta_corrente_lote"))};
    }

    // Everything printed so far, once the label workers are done.
    QByteArray impresso() {
        if (!TGeraEtiquetaTesteira::AguardaGeradores(30000))
            return "workers still running";
        QByteArray r;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(m_fifo, buf, sizeof buf);
            if (n <= 0)
                break;
            r.append(buf, n);
        }
        return r;
    }

    int sonsOk() const {
        int n = 0;
        for (const QString& s : f->sons.played)
            n += s.contains(QStringLiteral("ok.wav"), Qt::CaseInsensitive);
        return n;
    }

    // The stock label layout's 203 dpi template filled from the layout's own data row, in
    // UTF-8 as its ^CI28 asks.
    QByteArray etiquetaEsperada(double idLoteEntrada) {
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
        return platform::print::encodeText(texto + QStringLiteral("\r\n"),
                                           platform::print::TextEncoding::Utf8);
    }

private slots:
    void init() {
        f = std::make_unique<DetalheFixture>();
        m_fifo = -1;
    }
    void cleanup() {
        if (f && f->tela)
            f->tela->close();
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
        platform::ui::SoundService::SetSoundFolder(QString());
        f.reset();
        if (m_fifo >= 0)
            ::close(m_fifo);
    }

    // Three pieces on one hook: one pallet row, three quartering records and entry lots, the
    // hook label and then three stock labels.
    void umaGancheiraDeTresPecas() {
        f->exec(
            QStringLiteral("UPDATE kovra_pcp.parametro_numero_etiqueta SET formato_numero_caixa = '000000', "
                           "imprime_empresa = 1 WHERE codigo_empresa = 1"));
        abre();
        const double pallet = t().id_pallet;
        const QList<Pesagem> pecas{{QStringLiteral("R0000000000105A2"), 30.05},
                                   {QStringLiteral("R0000000000105B2"), 55.05},
                                   {QStringLiteral("R0000000000107A2"), 75.05}};
        const QList<double> pesos{30.0, 25.0, 20.0};
        const qint64 primeiraCaixa =
            qint64(ProximoSequencial(QStringLiteral("KOVRA_PCP.SQ_NUMERO_CAIXA"))) + 1;
        for (const Pesagem& p : pecas)
            pesaEConfirma(p);
        QCOMPARE(t().lblContador->text(), QStringLiteral("3"));
        QCOMPARE(sonsOk(), 3);
        // The list was asked whether the address is blocked, once per piece.
        QCOMPARE(f->lista.enderecosValidados, (QList<double>{100, 100, 100}));
        QVERIFY(!t().IniciandoNovoPallet);

        TQuery pa(f->db());
        pa.SQL = {QStringLiteral("SELECT * FROM kovra_pcp.pallet WHERE id_pallet = :id")};
        pa.ParamByName(QStringLiteral("id")).SetAsFloat(pallet);
        pa.Open();
        QCOMPARE(pa.RecordCount(), 1);
        QVERIFY(pa.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).IsNull());
        QCOMPARE(pa.FieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).AsInteger(), 100);
        QCOMPARE(pa.FieldByName(QStringLiteral("ID_CAMARA")).AsInteger(), 1);
        QCOMPARE(pa.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).AsInteger(), 10);
        QCOMPARE(pa.FieldByName(QStringLiteral("DESTINO")).AsString(), QStringLiteral("PRD"));
        QCOMPARE(pa.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("C"));
        QCOMPARE(pa.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("M"));
        QCOMPARE(pa.FieldByName(QStringLiteral("DESMONTAR_AUTOMATICO")).AsInteger(), 1);
        QCOMPARE(pa.FieldByName(QStringLiteral("NOME_TERMINAL")).AsString(), QStringLiteral("ESTACAO01"));
        QCOMPARE(pa.FieldByName(QStringLiteral("USUARIO_ABERTURA")).AsString(), UsuarioBanco());
        QCOMPARE(pa.FieldByName(QStringLiteral("USUARIO_ENCERRAMENTO")).AsString(), UsuarioBanco());
        QVERIFY(!pa.FieldByName(QStringLiteral("DATA_ABERTURA")).IsNull());
        QVERIFY(!pa.FieldByName(QStringLiteral("DATA_ENCERRAMENTO")).IsNull());
        for (const char* nulo : {"CODIGO_CLIENTE", "ID_CONTRATO", "PESO", "DATA_ALOCACAO", "USUARIO_ALOCACAO",
                                 "ID_ORDEM_VENDA", "ID_DESTINO_ABATE"})
            QVERIFY2(pa.FieldByName(QLatin1String(nulo)).IsNull(), nulo);

        TQuery dias(f->db());
        dias.SQL = {
            QStringLiteral("SELECT p.dias_validade, r.data_abate, r.id_registro_abate FROM "
                           "kovra_ven.produto p, kovra_pec.registro_abate r WHERE p.sequencial_produto "
                           "= 1002 AND r.id_registro_abate IN (105, 107) ORDER BY 3")};
        dias.Open();
        const int validade = int(dias.Field(0).AsInteger());
        const QDateTime abate105 = dias.Field(1).AsDateTime();
        dias.Next();
        const QDateTime abate107 = dias.Field(1).AsDateTime();
        const QDate hoje = DataServidor().date();

        TQuery q(f->db());
        q.SQL = {
            QStringLiteral("SELECT q.*, l.numero_caixa, l.data_producao, l.sequencial_produto AS l_seq, "
                           "l.peso AS l_peso, l.tipo_movimento, l.especie_movimento, l.data_validade, "
                           "l.quantidade, l.tipo_embalagem, l.tara_total, l.reimpressao, l.producao, "
                           "l.reprocessamento, l.tara_embalagem, l.tara_caixa, l.id_idioma, l.data_impressa, "
                           "l.codigo_sif, l.codigo_almoxarifado AS l_almox, l.id_endereco_almoxarifado AS "
                           "l_endereco, l.id_camara, l.quarteio, l.id_lote_anterior AS l_anterior, "
                           "l.data_abate, l.id_item_recepcao_produto, l.id_tabela_pcp AS l_tabela, "
                           "l.corte_menor, l.quarteio_sem_corte_menor, l.id_gancheira, "
                           "l.quantidade_gancheira, l.id_pallet AS l_pallet, l.nome_terminal AS l_terminal, "
                           "l.id_linha_producao AS l_linha, l.id_parametro_lote, l.id_item_tabela_pcp "
                           "FROM kovra_pcp.quarteio q JOIN kovra_pcp.lote_entrada l ON l.id_lote_entrada = "
                           "q.id_lote_entrada WHERE q.id_pallet = :id ORDER BY q.id_quarteio")};
        q.ParamByName(QStringLiteral("id")).SetAsFloat(pallet);
        q.Open();
        QCOMPARE(q.RecordCount(), 3);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.lote_entrada WHERE id_pallet = %1")
                           .arg(qint64(pallet))),
                 3);
        QByteArray esperado;
        int i = 0;
        for (q.First(); !q.Eof(); q.Next(), ++i) {
            const auto campo = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)); };
            const QDateTime abate = i < 2 ? abate105 : abate107;
            QCOMPARE(qRound(campo("PESO").AsFloat() * 1000), qRound(pesos[i] * 1000));
            QCOMPARE(qRound(campo("L_PESO").AsFloat() * 1000), qRound(pesos[i] * 1000));
            QCOMPARE(qRound(campo("TARA").AsFloat() * 1000), 50);
            QCOMPARE(campo("CODIGO_ALMOXARIFADO").AsInteger(), 10);
            QCOMPARE(campo("ID_ENDERECO_ALMOXARIFADO").AsInteger(), 100);
            QCOMPARE(campo("SEQUENCIAL_PRODUTO").AsInteger(), 1002);
            QCOMPARE(campo("ID_CARCACA_PESAGEM").AsInteger(), i < 2 ? 705 : 707);
            QCOMPARE(campo("DATA_MOVIMENTACAO").AsDateTime().date(), hoje);
            QCOMPARE(campo("USUARIO_CRIACAO").AsString(), UsuarioBanco());
            QCOMPARE(campo("ID_LINHA_PRODUCAO").AsInteger(), 1);
            QCOMPARE(campo("FORMA_PESAGEM").AsString(), QStringLiteral("Q"));
            QCOMPARE(campo("TIPO_PECA").AsInteger(), 2);
            QVERIFY(campo("ID_LOTE_ENTRADA_SAIDA").IsNull());
            QCOMPARE(campo("ID_REGISTRO_ABATE").AsInteger(), i < 2 ? 105 : 107);
            QCOMPARE(campo("BANDA").AsInteger(), i == 1 ? 2 : 1);
            QCOMPARE(campo("ORIGEM").AsString(), QStringLiteral("G"));
            QVERIFY(campo("HISTORICO_ESTOQUE").IsNull());
            QCOMPARE(campo("NOME_TERMINAL").AsString(), QStringLiteral("ESTACAO01"));
            QCOMPARE(campo("ID_TABELA_PCP").AsInteger(), 5001);
            QVERIFY(campo("ID_LOTE_ANTERIOR").IsNull());

            QCOMPARE(campo("NUMERO_CAIXA").AsString(),
                     QStringLiteral("%1").arg(primeiraCaixa + i, 6, 10, QLatin1Char('0')) +
                         QStringLiteral("001"));
            QCOMPARE(campo("DATA_PRODUCAO").AsDateTime(), hoje.startOfDay());
            QCOMPARE(campo("L_SEQ").AsInteger(), 1002);
            QCOMPARE(campo("TIPO_MOVIMENTO").AsInteger(), 501);
            QCOMPARE(campo("ESPECIE_MOVIMENTO").AsString(), QStringLiteral("PRD"));
            QCOMPARE(campo("DATA_VALIDADE").AsDateTime(),
                     abate.date().addDays(validade < 1 ? 0 : validade).startOfDay());
            QCOMPARE(campo("QUANTIDADE").AsInteger(), 1);
            QCOMPARE(campo("TIPO_EMBALAGEM").AsInteger(), 1);
            QCOMPARE(qRound(campo("TARA_TOTAL").AsFloat() * 1000), qRound(t().tara_produto * 1000));
            QCOMPARE(campo("REIMPRESSAO").AsInteger(), 0);
            QCOMPARE(campo("PRODUCAO").AsInteger(), 1);
            QCOMPARE(campo("REPROCESSAMENTO").AsInteger(), 0);
            QCOMPARE(qRound(campo("TARA_EMBALAGEM").AsFloat() * 1000), qRound(t().tara_embalagem * 1000));
            QCOMPARE(qRound(campo("TARA_CAIXA").AsFloat() * 1000), qRound(t().tara_caixa * 1000));
            QVERIFY(campo("ID_IDIOMA").IsNull()); // the hook layout has language 0
            QCOMPARE(campo("DATA_IMPRESSA").AsDateTime(), abate);
            QCOMPARE(campo("DATA_ABATE").AsDateTime(), abate);
            QCOMPARE(campo("CODIGO_SIF").AsString(), QStringLiteral("1234"));
            QCOMPARE(campo("L_ALMOX").AsInteger(), 10);
            QCOMPARE(campo("L_ENDERECO").AsInteger(), 100);
            QCOMPARE(campo("ID_CAMARA").AsInteger(), 1);
            QCOMPARE(campo("QUARTEIO").AsInteger(), 1);
            QVERIFY(campo("L_ANTERIOR").IsNull());
            QVERIFY(campo("ID_ITEM_RECEPCAO_PRODUTO").IsNull());
            QCOMPARE(campo("L_TABELA").AsInteger(), 5001);
            QCOMPARE(campo("CORTE_MENOR").AsInteger(), 0);
            QCOMPARE(campo("QUARTEIO_SEM_CORTE_MENOR").AsInteger(), 1);
            QVERIFY(campo("ID_GANCHEIRA").IsNull());
            QVERIFY(campo("QUANTIDADE_GANCHEIRA").IsNull());
            QCOMPARE(campo("L_PALLET").AsFloat(), pallet);
            QCOMPARE(campo("L_TERMINAL").AsString(), QStringLiteral("ESTACAO01"));
            QCOMPARE(campo("L_LINHA").AsInteger(), 1);
            QCOMPARE(campo("ID_PARAMETRO_LOTE").AsInteger(), 1);
            QCOMPARE(campo("ID_ITEM_TABELA_PCP").AsInteger(), 1);
            esperado += etiquetaEsperada(campo("ID_LOTE_ENTRADA").AsFloat());
        }

        // The hook label comes first, then the three stock labels, byte for byte.
        const QByteArray saida = impresso();
        QVERIFY2(saida.endsWith(esperado), saida.constData());
        const QByteArray gancheira = saida.left(saida.size() - esperado.size());
        QVERIFY2(gancheira.contains("GANCHEIRA") && gancheira.contains(QByteArray::number(qint64(pallet))),
                 gancheira.constData());
        QCOMPARE(f->mensagens(), QStringList());
    }

    // Stock labels only for products that ask for them: without one, the label number is the
    // hook identity and the message bar tells what was saved; the hook label still prints.
    void semEtiquetaDeEstoque() {
        f->exec(QStringLiteral("UPDATE kovra_ven.produto SET imprime_etiqueta_quarteio = 0 WHERE "
                               "sequencial_produto = 1002"));
        f->lista.parametros.insert(QStringLiteral("IMPRIME_ETIQ_ESTOQUE_QUARTOS"), 2);
        abre();
        QVERIFY(t().ProcessoEtiquetaProduto);
        pesaEConfirma({QStringLiteral("R0000000000105A2"), 30.05});
        QCOMPARE(t().lblMensagem->text(), QStringLiteral("Etiqueta : R0000000000105A2. Banda: A - PA. Peso "
                                                         "Liquido: 30.00, Gravada com Sucesso"));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.lote_entrada WHERE numero_caixa = "
                                      "'R0000000000105A2'")),
                 1);
        const QByteArray saida = impresso();
        QVERIFY2(saida.contains("GANCHEIRA") && !saida.contains("PESO LIQ."), saida.constData());
    }

    // Each check refuses with its own message and writes nothing.
    void verificacoes_data() {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QStringList>("textos"); // the messages shown, in order (parts of them)
        QTest::addColumn<int>("fonte");          // font size of the first
        QTest::addColumn<bool>("pesando");       // weighing still on afterwards

        const auto sql = [](const QString& s) {
            return Mudanca([s](DetalheFixture& fx, TF_PesagemGancheiraDetalhe&) { fx.exec(s); });
        };
        QTest::newRow("a negative tare")
            << Mudanca([](DetalheFixture&, TF_PesagemGancheiraDetalhe& t) { t.edtTara->SetValue(-0.001); })
            << QStringList{QStringLiteral("Valor Tara (0.00) não pode ser menor que zero!")} << 12 << false;
        QTest::newRow("a, c and g: every one told, in order")
            << Mudanca([](DetalheFixture&, TF_PesagemGancheiraDetalhe& t) {
                   t.edtTara->SetValue(-0.001);
                   t.id_pallet = 0;
                   t.edtProduto->clear();
               })
            << QStringList{QStringLiteral("Valor Tara ("),
                           QStringLiteral("É Necessário Iniciar uma Nova Gancheira!"),
                           QStringLiteral("É necessário informar o Produto!")}
            << 12 << false;
        QTest::newRow("b blank address") << Mudanca([](DetalheFixture&, TF_PesagemGancheiraDetalhe& t) {
            t.cbxEnderecamento->setCurrentIndex(-1);
        }) << QStringList{QStringLiteral("Atenção! Informe o Endereçamento")}
                                         << 16 << true;
        QTest::newRow("c no hook") << Mudanca([](DetalheFixture&, TF_PesagemGancheiraDetalhe& t) {
            t.id_pallet = 0;
        }) << QStringList{QStringLiteral("É Necessário Iniciar uma Nova Gancheira!")}
                                   << 18 << false;
        QTest::newRow("e order no longer active")
            << sql(QStringLiteral("UPDATE kovra_pcp.historico_horas_tabela_pcp SET data_fim = data_inicio "
                                  "WHERE id_tabela_pcp = 5001"))
            << QStringList{QStringLiteral(
                   "Não é possível Realizar a Pesagem, pois a Ordem de Produção 5001, não esta Ativa!")}
            << 12 << false;
        QTest::newRow("e' no order") << Mudanca([](DetalheFixture& fx, TF_PesagemGancheiraDetalhe&) {
            fx.lista.idTabelaPcp = 0;
        }) << QStringList{QStringLiteral("Não existe Ordem de Produção de Tendal ativa!")}
                                     << 12 << false;
        QTest::newRow("f no factory code")
            << Mudanca([](DetalheFixture& fx, TF_PesagemGancheiraDetalhe&) {
                   fx.lista.linha.insert(QStringLiteral("CODIGO_FABRICA"), QVariant());
               })
            << QStringList{QStringLiteral(
                   "É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!")}
            << 14 << false;
        QTest::newRow("g no product")
            << Mudanca([](DetalheFixture&, TF_PesagemGancheiraDetalhe& t) { t.edtProduto->clear(); })
            << QStringList{QStringLiteral("É necessário informar o Produto!")} << 24 << false;
        QTest::newRow("h no hook identity")
            << Mudanca([](DetalheFixture&, TF_PesagemGancheiraDetalhe& t) { t.edtManualID->clear(); })
            << QStringList{QStringLiteral("É necessário informar o Código de Barras!")} << 24 << false;
        QTest::newRow("i no entry movement") << Mudanca([](DetalheFixture& fx, TF_PesagemGancheiraDetalhe&) {
            fx.lista.parametros.insert(QStringLiteral("TIPO_MOV_QUARTEIO_ENTRADA"), QVariant());
        }) << QStringList{QStringLiteral("Informe o Tipo de Movimento de Entrada do Quarteio")}
                                             << 12 << false;
        QTest::newRow("j no exit movement") << Mudanca([](DetalheFixture& fx, TF_PesagemGancheiraDetalhe&) {
            fx.lista.parametros.insert(QStringLiteral("TIPO_MOV_QUARTEIO_SAIDA"), QVariant());
        }) << QStringList{QStringLiteral("Informe o Tipo de Movimento de Saída do Quarteio")}
                                            << 12 << false;
        QTest::newRow("k no hook layout") << Mudanca([](DetalheFixture& fx, TF_PesagemGancheiraDetalhe&) {
            fx.lista.parametros.insert(QStringLiteral("LAYOUT_GANCHEIRA"), QVariant());
        }) << QStringList{QStringLiteral("É necessário configurar o Layout de Etiqueta do Quarteio")}
                                          << 12 << false;
        QTest::newRow("k' hook layout inactive")
            << Mudanca([](DetalheFixture& fx, TF_PesagemGancheiraDetalhe&) {
                   fx.lista.parametros.insert(QStringLiteral("ATIVO_GANCHEIRA"), 0);
               })
            << QStringList{QStringLiteral("O Layout (2) encontra-se inativo! Por favor, verifique! ")} << 12
            << false;
        QTest::newRow("m address no longer active")
            << sql(QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET ativo = 0 WHERE "
                                  "id_endereco_almoxarifado = 100"))
            << QStringList{QStringLiteral("Endereço do Almoxarifado Inválido!!")} << 12 << false;
        QTest::newRow("o no weight") << Mudanca([](DetalheFixture&, TF_PesagemGancheiraDetalhe& t) {
            t.peso_liquido = 0;
        }) << QStringList{QStringLiteral("Peso Zerado(0)! Peso Inválido!!")}
                                     << 24 << false;
        QTest::newRow("p label weighed meanwhile")
            << sql(QStringLiteral("INSERT INTO kovra_pcp.quarteio (id_quarteio, id_registro_abate, banda, "
                                  "tipo_peca, origem) VALUES (99001, 105, 1, 2, 'G')"))
            << QStringList{QStringLiteral("Esta Etiqueta já foi lida!")} << 28 << false;
        QTest::newRow("r above the order's maximum")
            << sql(QStringLiteral("UPDATE kovra_pcp.item_tabela_pcp SET limite_maximo_peso = 20 WHERE "
                                  "id_item_tabela_pcp = 1"))
            << QStringList{QStringLiteral("Peso Inválido!! O peso deve estar entre 10.000 Kg e 20.000 Kg.")}
            << 24 << true;
        QTest::newRow("s collective address full")
            << sql(QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET numero_posicoes = 1 WHERE "
                                  "id_endereco_almoxarifado = 100"))
            << QStringList{QStringLiteral(
                   "Operação não permitida! O Endereço \"T01 - TRILHO 01\" é do tipo Coletivo "
                   "com Capacidade para 1 Pallets, e já existem 1 Pallets endereçadas!")}
            << 15 << true;
        QTest::newRow("s products not to be mixed") << Mudanca([](DetalheFixture& fx,
                                                                  TF_PesagemGancheiraDetalhe&) {
            fx.exec(QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET permite_misturar_produtos = 0 "
                                   "WHERE id_endereco_almoxarifado = 100"));
            fx.exec(QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, id_endereco_almoxarifado, tipo) "
                                   "VALUES (99200, 100, 'M')"));
            fx.exec(QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, id_pallet, "
                                   "cancelado, expedido) VALUES (99200, 99200, 0, 0)"));
            fx.exec(QStringLiteral("INSERT INTO kovra_pcp.quarteio (id_quarteio, id_pallet, id_lote_entrada, "
                                   "sequencial_produto, forma_pesagem, origem) VALUES (99200, 99200, 99200, "
                                   "1001, 'Q', 'G')"));
        }) << QStringList{QStringLiteral("Já existem 1 Pallets do Produto 1001 - ")}
                                                    << 15 << true;
    }
    void verificacoes() {
        QFETCH(Mudanca, mudanca);
        QFETCH(QStringList, textos);
        QFETCH(int, fonte);
        QFETCH(bool, pesando);

        abre();
        arma({QStringLiteral("R0000000000105A2"), 30.05});
        mudanca(*f, t());
        const QList<qint64> antes = tabelas();
        f->tecla(Qt::Key_F5);

        const auto& shown = f->dialogos.shown;
        QVERIFY2(shown.size() == textos.size(), qPrintable(mensagens()));
        for (int i = 0; i < textos.size(); ++i)
            QVERIFY2(QString(shown[i].text).replace(u'\r', u' ').contains(textos[i]),
                     qPrintable(mensagens()));
        QCOMPARE(shown.first().fontSize, fonte);
        QCOMPARE(t().Pesando(), pesando);
        QCOMPARE(tabelas(), antes);
        QVERIFY(!t().btnConfirma->isEnabled());
        QVERIFY(!t().LedConfirma->Active());
        QCOMPARE(t().lblContador->text(), QStringLiteral("0"));
        QCOMPARE(sonsOk(), 0);
        QVERIFY(t().IniciandoNovoPallet);
        QCOMPARE(impresso(), QByteArray());
    }

    // Weight limits with only a minimum: no maximum, the piece is recorded.
    void somenteMinimo() {
        f->exec(QStringLiteral("UPDATE kovra_pcp.item_tabela_pcp SET limite_maximo_peso = 0 WHERE "
                               "id_item_tabela_pcp = 1"));
        f->exec(QStringLiteral(
            "UPDATE kovra_ven.produto SET limite_peso_maximo = 0 WHERE sequencial_produto = 1002"));
        abre();
        pesaEConfirma({QStringLiteral("R0000000000105A2"), 30.05});
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_registro_abate = 105")),
            1);

        // The minimum still holds.
        f->exec(QStringLiteral("UPDATE kovra_pcp.item_tabela_pcp SET limite_minimo_peso = 30 WHERE "
                               "id_item_tabela_pcp = 1"));
        arma({QStringLiteral("R0000000000105B2"), 50.05});
        f->tecla(Qt::Key_F5);
        QCOMPARE(f->mensagens(), QStringList{QStringLiteral(
                                     "Peso Inválido!!\rO peso deve estar entre 30.000 Kg e 0.000 Kg.")});
        QCOMPARE(
            conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_registro_abate = 105")),
            1);
    }

    // A failure inside the transaction: nothing of the piece stays, the operator reads the
    // translated error with the error sound, the counter stays, and the next piece writes
    // the hook's pallet row.
    void falhaNaGravacao() {
        abre();
        const bool pg = f->banco->backend() == platform::db::Backend::PostgreSQL;
        if (pg) {
            f->db().ExecuteScript(QStringLiteral("CREATE FUNCTION kovra_pcp.falha_injetada() RETURNS trigger "
                                                 "LANGUAGE plpgsql AS $$ BEGIN RAISE "
                                                 "EXCEPTION 'falha injetada'; END $$"));
            f->db().ExecuteScript(QStringLiteral("CREATE TRIGGER falha_injetada BEFORE INSERT ON "
                                                 "kovra_pcp.lote_entrada FOR EACH ROW EXECUTE FUNCTION "
                                                 "kovra_pcp.falha_injetada()"));
        } else {
            f->db().ExecuteScript(
                QStringLiteral("CREATE TRIGGER kovra_pcp.falha_injetada BEFORE INSERT ON "
                               "lote_entrada BEGIN SELECT RAISE(ABORT, 'falha injetada'); END"));
        }
        const QList<qint64> antes = tabelas();
        arma({QStringLiteral("R0000000000105A2"), 30.05});
        f->tecla(Qt::Key_F5);
        QCOMPARE(tabelas(), antes);
        QCOMPARE(f->dialogos.shown.size(), 1);
        const auto& m = f->dialogos.shown.first();
        QVERIFY2(m.text.contains(QStringLiteral("falha injetada")), qPrintable(m.text));
        QCOMPARE(m.text, TraduzMensagemErro(m.text));
        QCOMPARE(m.fontSize, 12);
        QVERIFY(!m.sound.isEmpty());
        QCOMPARE(sonsOk(), 0);
        QCOMPARE(t().lblContador->text(), QStringLiteral("0"));
        QVERIFY(t().IniciandoNovoPallet);
        QCOMPARE(impresso(), QByteArray());

        f->db().ExecuteScript(pg ? QStringLiteral("DROP TRIGGER falha_injetada ON kovra_pcp.lote_entrada")
                                 : QStringLiteral("DROP TRIGGER kovra_pcp.falha_injetada"));
        f->dialogos.shown.clear();
        pesaEConfirma({QStringLiteral("R0000000000105A2"), 30.05});
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet WHERE id_pallet = %1")
                           .arg(qint64(t().id_pallet))),
                 1);
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE id_pallet = %1")
                           .arg(qint64(t().id_pallet))),
                 1);
        QCOMPARE(t().lblContador->text(), QStringLiteral("1"));
        QCOMPARE(sonsOk(), 1);
    }

    // A PA piece and the hindquarter of the same side exclude each other; the other side is free.
    void paETraseiro() {
        f->exec(QStringLiteral(
            "UPDATE kovra_ven.produto SET quarto_traseiro = 1 WHERE sequencial_produto = 1001"));
        f->exec(QStringLiteral(
                    "INSERT INTO kovra_pcp.quarteio (id_quarteio, id_registro_abate, banda, tipo_peca, "
                    "sequencial_produto, origem, data_estorno) VALUES (99001, 105, 1, 1, 1001, 'G', "
                    ":d)"),
                {QDateTime::currentDateTime()});
        abre();
        arma({QStringLiteral("R0000000000105A2"), 30.05});
        const QList<qint64> antes = tabelas();
        f->tecla(Qt::Key_F5);
        QCOMPARE(f->mensagens(),
                 QStringList{QStringLiteral("Operação não permitida! Etiqueta de P.A. já baixada, "
                                            "foi produzido o quarto traseiro dessa carcaça.")});
        QCOMPARE(f->dialogos.shown.first().fontSize, 15);
        QCOMPARE(tabelas(), antes);
        // The refusal leaves the weighing armed, as the operator left it.
        QVERIFY(t().btnConfirma->isEnabled());

        // The reverse: a hindquarter after the PA of the same side.
        f->exec(QStringLiteral(
            "INSERT INTO kovra_pcp.quarteio (id_quarteio, id_registro_abate, banda, tipo_peca, "
            "sequencial_produto, origem) VALUES (99002, 106, 2, 2, 1002, 'G')"));
        f->dialogos.shown.clear();
        QVERIFY(!t().ValidaQuartoTraseiro(1, 2, 1001, 106));
        QCOMPARE(f->mensagens(),
                 QStringList{QStringLiteral("Operação não permitida! Não é possivel produzir quarto "
                                            "traseiro dessa carcaça pois a etiqueta de P.A já foi "
                                            "baixada")});
        f->dialogos.shown.clear();
        QVERIFY(t().ValidaQuartoTraseiro(1, 1, 1001, 106)); // the other side
        QVERIFY(t().ValidaQuartoTraseiro(3, 2, 1002, 106)); // not a hindquarter
        QVERIFY(t().ValidaQuartoTraseiro(2, 2, 1002, 105)); // PA, no hindquarter on side B
        QCOMPARE(f->mensagens(), QStringList());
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
            arma({QStringLiteral("R0000000000105A2"), 30.05});
            f->tecla(Qt::Key_F5);
            f->tecla(Qt::Key_F5);
        } else if (modo == QStringLiteral("auto")) {
            t().chkPesagemAuto->setChecked(true);
            t().edtManualID->clear();
            QVERIFY(f->pesa(30.05));
            t().edtProduto->setText(QStringLiteral("1002"));
            digita(t().edtManualID, QStringLiteral("R0000000000105A2"));
            QVERIFY(t().Q_Produto->Active());
            const qint64 lidos = t().TextosRecebidos();
            f->balanca.setWeight(30.05);
            f->balanca.setStable(true);
            for (int i = 0; i < 8; ++i)
                f->balanca.sendOne();
            QTRY_VERIFY_WITH_TIMEOUT(t().TextosRecebidos() >= lidos + 8, 60000);
        } else {
            arma({QStringLiteral("R0000000000105A2"), 30.05});
            // The pallet label is refused with a message; while it shows, another click comes.
            int cliques = 0;
            f->dialogos.answer = [&](const platform::ui::MessageRequest&) {
                ++cliques;
                t().btnConfirma->click();
                return int(platform::ui::mrOk);
            };
            f->lista.parametros.insert(QStringLiteral("LAYOUT_QUARTEIO"), QVariant());
            f->tecla(Qt::Key_F5);
            QCOMPARE(cliques, 1);
        }
        QCOMPARE(tabelas()[1], antes[1] + 1);
        QCOMPARE(tabelas()[2], antes[2] + 1);
        QCOMPARE(t().lblContador->text(), QStringLiteral("1"));
        QCOMPARE(sonsOk(), 1);
    }

    // Two stations, one free place at the address: the station that locked the address first
    // takes it; the other, whose check passed before, is refused inside its transaction and
    // writes nothing.
    void ultimaPosicaoDisputada_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("posicoes");
        QTest::addColumn<bool>("outroProduto"); // the other station's hook is of another product
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("collective")
            << "C" << 1 << false
            << "Operação não permitida! O Endereço \"T01 - TRILHO 01\" é do tipo Coletivo "
               "com Capacidade para 1 Pallets, e já existem 1 Pallets endereçadas!";
        QTest::newRow("single")
            << "U" << 1 << false
            << "Operação não permitida! O Endereço \"T01 - TRILHO 01\" é do tipo Único e já "
               "existe um Pallet endereçado!";
        QTest::newRow("another product where products are not mixed")
            << "C" << 60 << true
            << "Já existem 1 Pallets do Produto 1001 - %1 endereçadas neste endereço, e não é permitido "
               "misturar Produtos! Por favor, verifique!";
    }
    void ultimaPosicaoDisputada() {
        QFETCH(QString, tipo);
        QFETCH(int, posicoes);
        QFETCH(bool, outroProduto);
        QFETCH(QString, mensagem);
        if (mensagem.contains(QStringLiteral("%1")))
            mensagem =
                mensagem.arg(BuscaValor(QStringLiteral("KOVRA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                        QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1001"))
                                 .toString());
        if (f->banco->backend() != platform::db::Backend::PostgreSQL)
            QSKIP(
                "SQLite's transactions take the write lock at their start: one station waits for the other");
        f->exec(QStringLiteral(
            "UPDATE kovra_pcp.pallet SET data_alocacao = NULL WHERE id_endereco_almoxarifado = 100"));
        f->exec(QStringLiteral(
                    "UPDATE kovra_mat.endereco_almoxarifado SET tipo_endereco = :t, numero_posicoes = :n, "
                    "permite_misturar_produtos = :m WHERE id_endereco_almoxarifado = 100"),
                {tipo, posicoes, outroProduto ? 0 : 1});
        abre();
        arma({QStringLiteral("R0000000000105A2"), 30.05});
        const QList<qint64> antes = tabelas();

        // The other station: holds the address, places its pallet there, commits once this
        // station waits for the address.
        std::atomic<bool> pronto{false};
        QString erroOutra;
        const QStringList params = f->banco->connectionParams();
        std::thread outra([&] {
            try {
                platform::db::TDatabase db(QStringLiteral("Outra_Estacao"));
                db.Params = params;
                db.Open();
                db.StartTransaction();
                const auto exec = [&db](const QString& s) {
                    TQuery q(db);
                    q.SQL = {s};
                    q.ExecSQL();
                };
                TQuery trava(db);
                trava.SQL = {
                    QStringLiteral("SELECT id_endereco_almoxarifado FROM kovra_mat.endereco_almoxarifado "
                                   "WHERE id_endereco_almoxarifado = 100 FOR UPDATE")};
                trava.Open();
                if (outroProduto) {
                    // A hook being weighed, not placed, with a piece of another product.
                    exec(QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, id_endereco_almoxarifado, "
                                        "tipo) VALUES (99100, 100, 'M')"));
                    exec(QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, id_pallet, "
                                        "cancelado, expedido) VALUES (99100, 99100, 0, 0)"));
                    exec(QStringLiteral(
                        "INSERT INTO kovra_pcp.quarteio (id_quarteio, id_pallet, id_lote_entrada, "
                        "sequencial_produto, forma_pesagem, origem) VALUES (99100, 99100, 99100, "
                        "1001, 'Q', 'G')"));
                } else {
                    exec(QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, id_endereco_almoxarifado, "
                                        "data_alocacao, tipo) VALUES (99100, 100, LOCALTIMESTAMP(0), 'M')"));
                    exec(QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, "
                                        "id_item_tabela_pcp, id_pallet) VALUES (99100, 1, 99100)"));
                    exec(QStringLiteral(
                        "INSERT INTO kovra_pcp.quarteio (id_quarteio, id_pallet, id_lote_entrada, "
                        "origem) VALUES (99100, 99100, 99100, 'G')"));
                }
                pronto = true;
                // Until this station's confirmation waits for the address row.
                QElapsedTimer relogio;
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
        f->tecla(Qt::Key_F5);
        outra.join();
        QCOMPARE(erroOutra, QString());
        QCOMPARE(f->mensagens(), QStringList{mensagem});
        QCOMPARE(f->dialogos.shown.first().fontSize, 15);
        // Only the other station's pallet, record and lot were added.
        QCOMPARE(tabelas(), (QList<qint64>{antes[0] + 1, antes[1] + 1, antes[2] + 1, antes[3]}));
        QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet WHERE id_pallet = %1")
                           .arg(qint64(t().id_pallet))),
                 0);
        QVERIFY(t().IniciandoNovoPallet);
    }

    // Two station processes, each with its own screen and connection, weigh a new hook of a
    // different product at an address that does not mix products, 50 rounds: both pass the
    // address check, then both write at the same moment; every round exactly one records its
    // hook and the other is refused inside its transaction (on PostgreSQL after waiting for
    // the address row, on SQLite for the write lock).
    void duasEstacoesDisputamOEndereco() {
        f->exec(QStringLiteral("UPDATE kovra_mat.endereco_almoxarifado SET permite_misturar_produtos = 0 "
                               "WHERE id_endereco_almoxarifado = 100"));
        const auto limpa = [this] {
            f->exec(QStringLiteral("UPDATE kovra_pcp.quarteio SET data_estorno = data_movimentacao WHERE "
                                   "id_endereco_almoxarifado = 100 AND data_estorno IS NULL"));
            f->exec(
                QStringLiteral("UPDATE kovra_pcp.quarteio SET data_estorno = :d WHERE id_pallet IN (SELECT "
                               "id_pallet FROM kovra_pcp.pallet WHERE id_endereco_almoxarifado = 100) AND "
                               "data_estorno IS NULL"),
                {QDateTime::currentDateTime()});
        };
        limpa();

        std::vector<std::unique_ptr<QProcess>> estacoes;
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(testsupport::caminhoDoTeste(ESTACAO_CORRIDA), f->banco->connectionParams());
            QVERIFY(p->waitForStarted(10000));
            estacoes.push_back(std::move(p));
        }
        const QList<int> produtos{1002, 1001};
        for (int rodada = 0; rodada < 50; ++rodada) {
            for (int i = 0; i < 2; ++i)
                estacoes[i]->write(QByteArray::number(990000 + rodada * 2 + i) + ' ' +
                                   QByteArray::number(produtos[i]) + '\n');
            for (auto& p : estacoes)
                QVERIFY(p->waitForBytesWritten(5000));
            const auto resposta = [](QProcess& p) {
                QElapsedTimer relogio;
                relogio.start();
                while (!p.canReadLine() && relogio.elapsed() < 20000)
                    p.waitForReadyRead(100);
                return p.canReadLine() ? QString::fromUtf8(p.readLine()).trimmed()
                                       : QStringLiteral("(silence)");
            };
            // Both pass the address check before either writes.
            for (auto& p : estacoes)
                QCOMPARE(resposta(*p), QStringLiteral("pronto"));
            for (auto& p : estacoes)
                p->write("grava\n");
            // Out of QProcess's buffer into both pipes before either answer is awaited.
            for (auto& p : estacoes)
                QVERIFY(p->waitForBytesWritten(5000));
            QStringList respostas;
            for (auto& p : estacoes)
                respostas << resposta(*p);
            QCOMPARE(respostas.filter(QRegularExpression(QStringLiteral("^ok$"))).size(), 1);
            QVERIFY2(respostas.filter(QStringLiteral("não é permitido misturar Produtos")).size() == 1,
                     qPrintable(respostas.join(u'|')));
            QCOMPARE(
                conta(QStringLiteral("SELECT COUNT(DISTINCT q.sequencial_produto) FROM kovra_pcp.quarteio q "
                                     "JOIN kovra_pcp.pallet p ON p.id_pallet = q.id_pallet WHERE "
                                     "p.id_endereco_almoxarifado = 100 AND q.data_estorno IS NULL")),
                1);
            limpa();
        }
        for (auto& p : estacoes) {
            p->closeWriteChannel();
            QVERIFY(p->waitForFinished(10000));
        }
    }

    // A factory code that is not a number ends the confirmation before anything is written.
    void codigoFabricaNaoNumerico() {
        f->exec(QStringLiteral("UPDATE kovra_pcp.parametro_numero_etiqueta SET imprime_empresa = 1"));
        abre();
        f->lista.linha.insert(QStringLiteral("CODIGO_FABRICA"), QStringLiteral("AB"));
        arma({QStringLiteral("R0000000000105A2"), 30.05});
        const QList<qint64> antes = tabelas();
        f->tecla(Qt::Key_F5);
        QCOMPARE(tabelas(), antes);
        QVERIFY2(mensagens().contains(QStringLiteral("'AB'")), qPrintable(mensagens()));
        QCOMPARE(t().lblContador->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_DetalheConfirma)
#include "tst_detalhe_confirma.moc"
