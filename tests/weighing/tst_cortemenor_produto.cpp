// Product, order and tare entry and the toolbar of the smaller-cut weighing screen, through
// its own window on the deboning line of the demo plant (order 5002, products 2001 and 2002):
// what an accepted product sets up, each refusal, the order taken over by the production
// list, the piece-control box, the reversal of the user's own last weighing, the last label
// printed again within its time limit, the rights, and the pallet label that F9 opens even
// with its button disabled. Labels are read back from the files their port names.

#include "host-bridge/U_KOVRA.h" // before the fixture, which uses it

#include "CorteMenorFixture.h"
#include "NoDialogo.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "forms/U_VerificaSenha.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraDetalheEtiqueta.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/core/Exception.h"
#include "platform/io/ComPort.h"
#include "platform/io/DeviceFactory.h"
#include "platform/text/IniFiles.h"
#include "platform/ui/DBControls.h"
#include "weighing/U_PesagemGancheiraDetalheEstorno.h"
#include "weighing/U_PesagemGancheiraDetalheEtiquetaPallet.h"
#include "weighing/U_PesagemGancheiraSegundaViaGarrao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace Qt::StringLiterals;
using cortemenor::CorteMenorFixture;
using testsupport::NoDialogo;
using Tela = TF_PesagemGancheiraDetalheCorteMenor;

namespace {

const QString kSemPermissaoEtiquetas =
    u"ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de "
    "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção."_s;
const QString kSemPermissaoUltima =
    u"ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de "
    "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção."_s;
const QString kNaoEncontrado = u"Produto não Encontrado!"_s;
const QString kSemPesoBruto =
    u"Produto sem Peso Bruto Informado no cadastro!\rAcesse o cadastro de Produtos e informe o Peso Bruto"_s;
const QString kTaraNegativa =
    u"ATENÇÃO! Valor da tara do produto não pode ser menor que zero! Verifique no "
    "cadastro do produto as embalagens cadastradas, embalagem individual e coletiva"_s;
const QString kAguardando = u"Aguardando Pesagem Produto..."_s;

} // namespace

class tst_CorteMenorProduto : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CorteMenorFixture> f;
    QString m_usuario;

    Tela& t() { return *f->tela; }

    QString mensagens() const { return f->mensagens().join(u" | "_s).replace(u'\r', u' '); }

    QVariant valor(const QString& sql, const QVariantList& chaves = {}) {
        return testsupport::scalar(f->db(), sql, chaves);
    }

    QString porta(const QString& nome) const { return f->pasta.filePath(nome); }

    // The bytes a label port received once the label workers are done.
    QByteArray impresso(const QString& arquivo) {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(arquivo).size() > 0, 15000); }();
        TGeraEtiquetaTesteira::AguardaGeradores(15000);
        QFile a(arquivo);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    // Types into a field and leaves it, as the operator does.
    void digita(QLineEdit* campo, const QString& texto) {
        QApplication::setActiveWindow(f->tela.get());
        campo->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(campo->hasFocus(), 2000);
        campo->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
        else
            QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // The screen shown with the labels going to a file.
    void abre() {
        QVERIFY(f->abre());
        t().F_Impressora->cmbPortaImpressora->setEditText(porta(u"etiquetas.prn"_s));
    }

    // The same with the weighing opened (F1).
    void abreComPesagem() {
        abre();
        f->tecla(Qt::Key_F1);
        QVERIFY2(t().btnAbrirPesagem->text() == u"F1-E&ncerrar Pesagem"_s, qPrintable(mensagens()));
    }

    // A piece weighed on the deboning line for order 5002 by `usuario`, labelled `idade`
    // seconds ago by the server clock, on pallet `pallet`.
    void peca(int id, const QString& usuario, int idade = 10, int produto = 2001, int pallet = 0,
              double peso = 12.5) {
        const QDateTime feita = DataServidor().addSecs(-idade);
        const QVariant idPallet = pallet ? QVariant(pallet) : QVariant();
        if (pallet &&
            valor(u"SELECT COUNT(*) FROM kovra_pcp.pallet WHERE id_pallet = :id"_s, {pallet}).toInt() == 0)
            f->exec(u"INSERT INTO kovra_pcp.pallet (id_pallet, id_endereco_almoxarifado, data_abertura, "
                    u"usuario_abertura, situacao, codigo_almoxarifado, tipo, desmontar_automatico, "
                    u"nome_terminal) "
                    u"VALUES (:id, 101, :feita, :usuario, 'E', 10, 'M', 1, 'ESTACAO01')"_s,
                    {pallet, feita, usuario});
        f->exec(
            u"INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, "
            u"sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, "
            u"tipo_embalagem, tara_total, producao, codigo_sif, codigo_almoxarifado, quarteio, "
            u"id_tabela_pcp, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, "
            u"id_item_tabela_pcp, data_etiqueta, cancelado, expedido, segunda_via, usuario_criacao, "
            u"id_idioma) VALUES (:id, :caixa, :producao, :produto, :peso, 501, 'PRD', :validade, 1, 1, "
            u"0.9, 1, '1234', 10, 1, 5002, :pallet, 'ESTACAO01', 2, 1, 4, :feita, 0, 0, 0, :usuario, 0)"_s,
            {id, u"%1"_s.arg(id, 11, 10, QChar(u'0')), QDateTime(feita.date(), QTime()), produto, peso,
             QDateTime(feita.date().addDays(30), QTime()), idPallet, feita, usuario});
        f->exec(
            u"INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, "
            u"sequencial_produto, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, "
            u"forma_pesagem, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada) VALUES "
            u"(:id, 10, 101, :produto, :feita, :peso, 0.9, :usuario, 2, 'Q', 'C', :pallet, 'ESTACAO01', "
            u"5002, :id)"_s,
            {id, produto, feita, peso, usuario, idPallet});
    }

    // Two more orders of the deboning line: 5004 running (product 2001 on item 40), 5005
    // stopped.
    void outrasOrdens() {
        for (const auto& [id, situacao] : {std::pair{5004, u"A"_s}, std::pair{5005, u"P"_s}}) {
            f->exec(u"INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, "
                    u"id_familia, descricao, origem, situacao, prioridade, operacao) VALUES (:id, 1, 2, 4, "
                    u"'DESOSSA TARDE', 'P', 'A', 2, 'P')"_s,
                    {id});
            f->exec(u"INSERT INTO kovra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, "
                    u"id_tabela_pcp, situacao, data_inicio) VALUES (:id, :id, :s, :inicio)"_s,
                    {id, situacao, DataServidor().addSecs(-3600)});
        }
        f->exec(
            u"INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, "
            u"id_parametro_lote, fator_rastreabilidade_desossa, quantidade) VALUES (40, 5004, 2001, 1, 2, 10)"_s);
    }

private slots:
    void init() {
        f = std::make_unique<CorteMenorFixture>();
        m_usuario = UsuarioBanco();
        f->lista.permissaoEstorno = u"T"_s;
        f->lista.parametros.insert(u"LIMITE_TEMPO_ESTORNO_ETIQUETA"_s, 600);
    }
    void cleanup() {
        if (f && f->tela)
            f->tela->close();
        TGeraEtiquetaTesteira::AguardaGeradores(15000);
        f.reset();
    }

    // --- product entry ---

    // The product typed into an open weighing: accepted, it shows its description, sets the
    // least rise of a new piece from its gross weight, puts its tare into the tare field and
    // lets the scale in; refused, it says why and keeps the scale out.
    void productEntry_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("preparo"); // SQL run before the screen opens
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<double>("tara"); // the tare field once accepted
        QTest::addColumn<double>("minimo");

        // 2001: net 18, packaging 0.05 + 0.85: gross 18.9 kg; the line's limit is 50 %.
        QTest::newRow("product of the order") << "2001"
                                              << ""
                                              << "" << 0 << 0.9 << 9.45;
        QTest::newRow("with leading and trailing blanks") << " 2002 "
                                                          << ""
                                                          << "" << 0 << 0.9 << 11.45;
        QTest::newRow("product of another order") << "1001"
                                                  << "" << kNaoEncontrado << 24 << 0.0 << 0.0;
        QTest::newRow("unknown code") << "99999"
                                      << "" << kNaoEncontrado << 24 << 0.0 << 0.0;
        QTest::newRow("product moved as a service")
            << "2001"
            << "UPDATE kovra_ven.produto SET forma_movimentacao = 'S' WHERE sequencial_produto = 2001"
            << kNaoEncontrado << 24 << 0.0 << 0.0;
        QTest::newRow("no gross weight") << "2001"
                                         << "UPDATE kovra_ven.produto SET peso_liquido = 0, "
                                            "embalagem_individual = 0, embalagem_coletiva = 0 "
                                            "WHERE sequencial_produto = 2001"
                                         << kSemPesoBruto << 22 << 0.0 << 0.0;
        // Sold with its trolley and hook and without tares of its own: the parameters' 1.5 and
        // 3.2 kg join the packaging's 0.9.
        QTest::newRow("CCO on a hook takes the parameters' tares")
            << "2001"
            << "UPDATE kovra_ven.produto SET tipo_classificacao = 'CCO', utiliza_gancheira = 1, "
               "tara_carretilha "
               "= 0, tara_gancheira = 0 WHERE sequencial_produto = 2001"
            << "" << 0 << 5.6 << 9.45;
        QTest::newRow("CCO with its own trolley tare, no hook")
            << "2001"
            << "UPDATE kovra_ven.produto SET tipo_classificacao = 'CCO', utiliza_gancheira = 0, "
               "tara_carretilha "
               "= 2.0, tara_gancheira = 7 WHERE sequencial_produto = 2001"
            << "" << 0 << 2.9 << 9.45;
        QTest::newRow("negative tare")
            << "2001"
            << "UPDATE kovra_ven.produto SET embalagem_individual = -2 WHERE sequencial_produto = 2001"
            << kTaraNegativa << 0 << 0.0 << 8.425;
    }
    void productEntry() {
        QFETCH(QString, codigo);
        QFETCH(QString, preparo);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);
        QFETCH(double, tara);
        QFETCH(double, minimo);
        if (!preparo.isEmpty())
            f->exec(preparo);
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        QVERIFY(!tela.Pesando());
        digita(tela.edtProduto, codigo);

        if (mensagem.isEmpty()) {
            QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
            QVERIFY(!tela.erro);
            QVERIFY(tela.Pesando());
            QCOMPARE(tela.txtProduto->text(),
                     valor(u"SELECT descricao FROM kovra_ven.produto WHERE codigo_produto = :c"_s,
                           {codigo.trimmed()})
                         .toString());
            QCOMPARE(qRound(tela.edtTara->Value() * 1000), qRound(tara * 1000));
            QCOMPARE(qRound(tela.valor_tara * 1000), 900);
            QCOMPARE(qRound(double(tela.PesoMinimoNovaPesagem) * 1000), qRound(minimo * 1000));
            QCOMPARE(tela.dias_validade, 30);
            QCOMPARE(tela.lblMensagem->text(), kAguardando);
            return;
        }
        QCOMPARE(f->dialogos.shown.size(), 1);
        QCOMPARE(f->dialogos.shown.first().text, mensagem);
        if (fonte)
            QCOMPARE(f->dialogos.shown.first().fontSize, fonte);
        QVERIFY(!tela.Pesando());
        QVERIFY(tela.lblMensagem->text().isEmpty());
        if (mensagem == kTaraNegativa) {
            // The entry stops at the tare: the description is shown, the scale stays out.
            QCOMPARE(qRound(double(tela.PesoMinimoNovaPesagem) * 1000), qRound(minimo * 1000));
            return;
        }
        QVERIFY(tela.erro);
        QVERIFY(tela.txtProduto->text().isEmpty());
        // A refused product keeps the scale from arming a piece.
        QVERIFY(f->pesa(5.0));
        QVERIFY(f->pesa(30.0));
        QVERIFY(!tela.btnConfirma->isEnabled());
    }

    // Leaving the field with the code it had on entry runs nothing; a weighing that is not
    // open takes no product; an emptied field stops the scale.
    void productUnchangedClosedOrEmptied() {
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        digita(tela.edtProduto, u"2001"_s);
        QVERIFY(tela.Pesando());
        // Even a product that has meanwhile left the order is not looked up again.
        f->exec(u"DELETE FROM kovra_pcp.item_tabela_pcp WHERE sequencial_produto = 2001"_s);
        tela.edtProduto->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(tela.edtProduto->hasFocus(), 2000);
        QTest::keyClick(tela.edtProduto, Qt::Key_Tab);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QVERIFY(tela.Q_Produto->Active() && !tela.Q_Produto->IsEmpty());
        QVERIFY(tela.Pesando());

        digita(tela.edtProduto, QString());
        QVERIFY(!tela.Pesando());
        QVERIFY(!tela.Q_Produto->Active());
        QVERIFY(tela.txtProduto->text().isEmpty());
        QVERIFY(tela.lblMensagem->text().isEmpty());

        // Weighing closed: the field is read-only and nothing is looked up.
        f->tecla(Qt::Key_F1);
        QVERIFY(tela.edtProduto->isReadOnly());
        tela.edtProduto->setText(u"2002"_s);
        tela.edtProdutoExit();
        QVERIFY(!tela.Q_Produto->Active());
        QVERIFY(!tela.Pesando());
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
    }

    // F3 in the order field lists the line's running orders, F3 in the product field the
    // products of the order in the field; a choice is entered as if typed.
    void searchesOfferTheLinesOrdersAndTheOrdersProducts() {
        TF_PesquisaGlobal5 dialogo;
        F_PesquisaGlobal5 = &dialogo;
        const auto restaura = qScopeGuard([] { F_PesquisaGlobal5 = nullptr; });
        outrasOrdens();
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        // Lists every row containing a 0 in its first column, then takes the row `escolha`.
        QStringList vistos;
        const auto escolhe = [&](const QString& escolha) {
            return [&, escolha](TF_PesquisaGlobal5* d) {
                const auto fecha = qScopeGuard([d] {
                    if (d->isVisible())
                        d->B_CancelaClick();
                });
                d->Word_Search->setText(u"0"_s);
                d->ComboBox1->setCurrentIndex(0);
                d->ComboBox2->setCurrentIndex(d->ComboBox2->findText(u"Contendo"_s));
                d->B_Localiza->click();
                int linha = 0;
                for (d->Query1->First(); !d->Query1->Eof(); d->Query1->Next()) {
                    vistos << d->Query1->Field(0).AsString();
                    if (vistos.last() == escolha)
                        linha = d->Query1->RecNo();
                }
                QVERIFY2(linha > 0, qPrintable(vistos.join(u' ')));
                d->Query1->SetRecNo(linha);
                d->B_OK->click();
            };
        };

        {
            NoDialogo<TF_PesquisaGlobal5> pesquisa(escolhe(u"5004"_s));
            tela.edtOrdemProducao->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(tela.edtOrdemProducao->hasFocus(), 2000);
            f->tecla(Qt::Key_F3);
            QVERIFY(pesquisa.aberto && !pesquisa.esgotado);
        }
        vistos.sort();
        QCOMPARE(vistos, (QStringList{u"5002"_s, u"5004"_s})); // not the stopped one, nor line 1's
        QCOMPARE(tela.edtOrdemProducao->text(), u"5004"_s);
        QCOMPARE(f->lista.IdTabelaPcp(), 5004);

        vistos.clear();
        {
            NoDialogo<TF_PesquisaGlobal5> pesquisa(escolhe(u"2001"_s));
            // The offscreen platform does not hand activation back when a modal dialog closes.
            QApplication::setActiveWindow(f->tela.get());
            tela.edtProduto->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(tela.edtProduto->hasFocus(), 2000);
            f->tecla(Qt::Key_F3);
            QVERIFY(pesquisa.aberto && !pesquisa.esgotado);
        }
        QCOMPARE(vistos, QStringList{u"2001"_s}); // 2002 is not on order 5004
        QCOMPARE(tela.edtProduto->text(), u"2001"_s);
        QVERIFY(tela.Q_Produto->Active() && !tela.Q_Produto->IsEmpty());
        QCOMPARE(tela.Q_Produto->FieldByName(u"ID_ITEM_TABELA_PCP"_s).AsInteger(), 40);
        QVERIFY(tela.Pesando());
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
    }

    // --- order entry ---

    void orderEntry_data() {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("ordemDaLista"); // the list's order afterwards

        QTest::newRow("same order: nothing is looked up") << "5002"
                                                          << "" << 5002;
        QTest::newRow("another active order of the line") << "5004"
                                                          << "" << 5004;
        QTest::newRow("order of another line: told, and still taken over")
            << "5001"
            << "ATENÇÃO! Ordem de Produção não localizada para a linha de produção 2. Por favor verifique."
            << 5001;
        QTest::newRow("stopped order: refused") << "5005"
                                                << "ATENÇÃO! A Ordem de Produção 5005 não está ativa no "
                                                   "controle de produção. Por favor verifique."
                                                << 5002;
        QTest::newRow("letters are not an order") << "50a02"
                                                  << "" << 5002;
    }
    void orderEntry() {
        QFETCH(QString, ordem);
        QFETCH(QString, mensagem);
        QFETCH(int, ordemDaLista);
        outrasOrdens();
        peca(970001, u"OUTRO"_s, 60, 2001, 910001); // a piece of 5002 in the lists
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        QCOMPARE(tela.edtOrdemProducao->text(), u"5002"_s);
        digita(tela.edtProduto, u"2001"_s);
        QVERIFY(tela.Pesando());
        QVERIFY(tela.Q_Pallet->Locate(u"ID_PALLET"_s, 910001));

        digita(tela.edtOrdemProducao, ordem);
        QCOMPARE(f->lista.IdTabelaPcp(), ordemDaLista);
        if (mensagem.isEmpty())
            QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        else
            QCOMPARE(f->mensagens(), QStringList{mensagem});
        const bool mudou = QString::number(ordemDaLista) != u"5002"_s || ordem == u"5005"_s;
        if (!mudou) {
            // The product stays.
            QVERIFY(tela.Q_Produto->Active() && !tela.Q_Produto->IsEmpty());
            QVERIFY(tela.Pesando());
            return;
        }
        // The product of the old order is gone with its field, and the scale with it.
        QVERIFY(tela.edtProduto->text().isEmpty());
        QVERIFY(!tela.Q_Produto->Active());
        QVERIFY(!tela.Pesando());
        if (ordemDaLista != 5002) {
            // The lists are the new order's.
            QVERIFY(!tela.Q_Pallet->Locate(u"ID_PALLET"_s, 910001));
            QVERIFY(tela.Q_PesagemQuarteio->IsEmpty());
        }
        if (ordem == u"5004"_s) {
            // Products are now those of the new order.
            digita(tela.edtProduto, u"2002"_s);
            QCOMPARE(f->mensagens(), QStringList{kNaoEncontrado});
            f->dialogos.shown.clear();
            digita(tela.edtProduto, u"2001"_s);
            QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
            QCOMPARE(tela.Q_Produto->FieldByName(u"ID_ITEM_TABELA_PCP"_s).AsInteger(), 40);
        }
    }

    // --- address ---

    // Leaving the address list asks the production list whether the chosen address is
    // blocked; a look at the list's own popup is not leaving it.
    void addressIsCheckedOnLeavingTheList() {
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        f->lista.enderecosValidados.clear();
        f->tecla(Qt::Key_F4);
        QTRY_VERIFY_WITH_TIMEOUT(tela.cbxEnderecamento->hasFocus(), 2000);
        QVERIFY(f->lista.enderecosValidados.isEmpty());
        tela.edtTara->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(tela.edtTara->hasFocus(), 2000);
        QCOMPARE(f->lista.enderecosValidados, QList<double>{101});
    }

    // --- piece control ---

    // The box shows the counters of the product's order item exactly when the destination uses
    // piece control and the line does not switch it off.
    void pieceControlBox_data() {
        QTest::addColumn<int>("destino"); // UTILIZA_CONTROLE_PECA of the domestic deboning destination
        QTest::addColumn<int>("desativadoNaLinha");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("destination and line use it") << 1 << 0 << true;
        QTest::newRow("the line switches it off") << 1 << 1 << false;
        QTest::newRow("the destination does not use it") << 0 << 0 << false;
    }
    void pieceControlBox() {
        QFETCH(int, destino);
        QFETCH(int, desativadoNaLinha);
        QFETCH(bool, visivel);
        f->exec(u"UPDATE kovra_pec.destino_abate SET utiliza_controle_peca = :d"_s, {destino});
        f->lista.linha.insert(u"DESATIVAR_CONTROLE_PC_PRODUZ"_s, desativadoNaLinha);
        peca(970001, u"OUTRO"_s, 60, 2001);
        peca(970002, u"OUTRO"_s, 50, 2001);
        peca(970003, u"OUTRO"_s, 40, 2002);
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        digita(tela.edtProduto, u"2001"_s);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QCOMPARE(tela.utilizaControlePC, visivel);
        QCOMPARE(tela.gbRastreabilidadePc->isVisible(), visivel);
        if (!visivel)
            return;
        QVERIFY(tela.Q_Rastreabilidade->Active() && !tela.Q_Rastreabilidade->IsEmpty());
        const auto pecas = [&](int produto) {
            return valor(u"SELECT COALESCE(SUM(quantidade), 0) FROM kovra_pcp.lote_entrada WHERE "
                         u"id_tabela_pcp = "
                         u"5002 AND sequencial_produto = :p"_s,
                         {produto})
                .toDouble();
        };
        QVERIFY(pecas(2001) >= 2);
        QCOMPARE(tela.Q_Rastreabilidade->FieldByName(u"QUANTIDADE_PC_SAIDA_PRODUTO"_s).AsFloat(),
                 pecas(2001));
        // The other product of the group, divided by its item's factor (2) and multiplied by
        // this item's (2).
        QCOMPARE(tela.Q_Rastreabilidade->FieldByName(u"QUANTIDADE_PC_SAIDA_GRUPO"_s).AsFloat(), pecas(2002));

        // Another product: the counters follow it.
        digita(tela.edtProduto, u"2002"_s);
        QCOMPARE(tela.Q_Rastreabilidade->FieldByName(u"QUANTIDADE_PC_SAIDA_PRODUTO"_s).AsFloat(),
                 pecas(2002));
    }

    // --- reversal (Ctrl+F2) ---

    // The last weighing reversed from this screen is the user's own, even when someone else
    // weighed after them for the same order on the line; the screen then waits for the piece
    // to come off.
    void reversalOfTheUsersOwnLastWeighing() {
        peca(970001, m_usuario, 120, 2001, 910001, 12.5);
        peca(970002, m_usuario, 60, 2001, 910001, 11.0);
        peca(970003, u"OUTRO"_s, 30, 2001, 910002, 14.0);
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        digita(tela.edtProduto, u"2001"_s);
        QVERIFY(tela.Pesando());
        bool viu = false;
        NoDialogo<TF_PesagemGancheiraDetalheEstorno> estorno([&](TF_PesagemGancheiraDetalheEstorno* d) {
            QVERIFY(!tela.Pesando()); // no scale text is used while the dialog is open
            QCOMPARE(d->Origem, u"C"_s);
            QCOMPARE(d->id_linha_producao, 2.0);
            viu = true;
            d->SpeedButton2->click(); // the last weighing
        });
        f->tecla(Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(viu && !estorno.esgotado);
        QVERIFY2(f->mensagens().contains(u"Estorno de Etiqueta realizado com sucesso!"_s),
                 qPrintable(mensagens()));
        const auto estornada = [&](int id) {
            return !valor(u"SELECT data_estorno FROM kovra_pcp.quarteio WHERE id_quarteio = :id"_s, {id})
                        .isNull();
        };
        QVERIFY(estornada(970002));
        QVERIFY(!estornada(970003)); // another user's weighing is not the user's last
        QVERIFY(!estornada(970001));
        QVERIFY(tela.Estorno);
        QCOMPARE(tela.lblMensagem->text(), u"Modo de Estorno, retire a peça da Balança...."_s);
        QVERIFY(tela.Pesando());
        QVERIFY(!tela.Q_PesagemQuarteio->Locate(u"ID_LOTE_ENTRADA"_s, 970002)); // lists refreshed
        QVERIFY(tela.Q_PesagemQuarteio->Locate(u"ID_LOTE_ENTRADA"_s, 970003));

        // A second reversal takes the user's previous weighing, never the other user's.
        f->dialogos.shown.clear();
        NoDialogo<TF_PesagemGancheiraDetalheEstorno> outro(
            [](TF_PesagemGancheiraDetalheEstorno* d) { d->SpeedButton2->click(); });
        f->tecla(Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(outro.aberto && !outro.esgotado);
        QVERIFY(estornada(970001));
        QVERIFY(!estornada(970003));
    }

    // Rights: without any reversal right neither the reversal nor the reprint opens or prints
    // anything; a reversal answered No leaves the screen as it was. With the product field
    // empty, the scale stays off after the dialog.
    void reversalRightsAndAnswers_data() {
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("comProduto");
        QTest::newRow("no right") << "" << true << true;
        QTest::newRow("answered No") << "T" << false << true;
        QTest::newRow("confirmed, no product typed") << "P" << true << false;
    }
    void reversalRightsAndAnswers() {
        QFETCH(QString, permissao);
        QFETCH(bool, confirma);
        QFETCH(bool, comProduto);
        peca(970001, m_usuario, 3, 2001, 910001);
        f->lista.permissaoEstorno = permissao;
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        if (comProduto)
            digita(tela.edtProduto, u"2001"_s);
        f->dialogos.answer = [confirma](const platform::ui::MessageRequest& m) {
            if (m.kind == platform::ui::MessageKind::Confirmation)
                return confirma ? int(platform::ui::mrYes) : int(platform::ui::mrNo);
            return int(platform::ui::mrOk);
        };
        NoDialogo<QDialog> dialogo(
            [](QDialog* d) {
                if (auto* e = qobject_cast<TF_PesagemGancheiraDetalheEstorno*>(d))
                    e->SpeedButton2->click();
                else
                    d->reject();
            },
            permissao.isEmpty() ? 3000 : 20000);
        f->tecla(Qt::Key_F2, Qt::ControlModifier);
        const bool estornou =
            !valor(u"SELECT data_estorno FROM kovra_pcp.quarteio WHERE id_quarteio = 970001"_s).isNull();
        if (permissao.isEmpty()) {
            QVERIFY(!dialogo.aberto);
            QCOMPARE(f->mensagens(), QStringList{kSemPermissaoEtiquetas});
            QCOMPARE(f->dialogos.shown.first().caption, u"Atenção"_s);
            QVERIFY(!estornou);
            QVERIFY(tela.Pesando());
            // Nor the user's last label printed again.
            f->dialogos.shown.clear();
            f->tecla(Qt::Key_F3, Qt::ControlModifier);
            QCOMPARE(f->mensagens(), QStringList{kSemPermissaoUltima});
            QVERIFY(!QFileInfo::exists(porta(u"etiquetas.prn"_s)));
            return;
        }
        QVERIFY(dialogo.aberto && !dialogo.esgotado);
        QCOMPARE(estornou, confirma);
        QCOMPARE(tela.Estorno, confirma);
        QCOMPARE(tela.Pesando(), comProduto);
    }

    // --- the user's last label (Ctrl+F3) ---

    void lastLabelReprint_data() {
        QTest::addColumn<QVariant>("limite");   // LIMITE_TEMPO_ESTORNO_ETIQUETA; invalid = not set
        QTest::addColumn<QStringList>("pecas"); // "id age user [reversed]"
        QTest::addColumn<QString>("mensagem");  // "" = printed; "IDADE" = the time-limit warning
        QTest::addColumn<int>("impressa");      // the label printed

        QTest::newRow("within the limit")
            << QVariant(600) << QStringList{u"970001 3600 USER"_s, u"970002 10 USER"_s} << "" << 970002;
        QTest::newRow("over the limit") << QVariant(600) << QStringList{u"970002 700 USER"_s} << "IDADE" << 0;
        QTest::newRow("no limit set: 5 seconds, within")
            << QVariant() << QStringList{u"970002 0 USER"_s} << "" << 970002;
        QTest::newRow("no limit set: 5 seconds, over")
            << QVariant() << QStringList{u"970002 30 USER"_s} << "IDADE" << 0;
        QTest::newRow("another user's label is not the user's last")
            << QVariant(600) << QStringList{u"970002 10 OUTRO"_s} << "Etiqueta Inexistente !" << 0;
        QTest::newRow("the newest was reversed: the one before it")
            << QVariant(600) << QStringList{u"970001 20 USER"_s, u"970002 10 USER estornada"_s} << ""
            << 970001;
    }
    void lastLabelReprint() {
        QFETCH(QVariant, limite);
        QFETCH(QStringList, pecas);
        QFETCH(QString, mensagem);
        QFETCH(int, impressa);
        if (limite.isValid())
            f->lista.parametros.insert(u"LIMITE_TEMPO_ESTORNO_ETIQUETA"_s, limite);
        else
            f->lista.parametros.remove(u"LIMITE_TEMPO_ESTORNO_ETIQUETA"_s);
        for (const QString& linha : pecas) {
            const QStringList p = linha.split(u' ');
            peca(p[0].toInt(), p[2] == u"USER" ? m_usuario : p[2], p[1].toInt());
            if (p.contains(u"estornada"_s))
                f->exec(
                    u"UPDATE kovra_pcp.quarteio SET data_estorno = data_movimentacao WHERE id_quarteio = :id"_s,
                    {p[0].toInt()});
        }
        abre();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        QVERIFY(tela.btnUltimaEtiqueta->isVisible());
        QString original;
        // What the label looked like when it was made (not where the 5 seconds are counted:
        // printing takes longer than that on a loaded machine).
        if (impressa && limite.isValid()) {
            tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"original.prn"_s));
            tela.Imprime_Etiquetas(impressa, 0, 0, 0);
            original = QString::fromUtf8(impresso(porta(u"original.prn"_s)));
            QVERIFY(original.contains(u"%1"_s.arg(impressa, 11, 10, QChar(u'0'))));
        }
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"ultima.prn"_s));
        f->tecla(Qt::Key_F3, Qt::ControlModifier);
        if (mensagem.isEmpty()) {
            const QString reimpressa = QString::fromUtf8(impresso(porta(u"ultima.prn"_s)));
            if (original.isEmpty())
                QVERIFY(reimpressa.contains(u"%1"_s.arg(impressa, 11, 10, QChar(u'0'))));
            else
                QCOMPARE(reimpressa, original);
            QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
            // An ordinary print: no second copy recorded.
            QCOMPARE(valor(u"SELECT COUNT(*) FROM kovra_pcp.segunda_via"_s).toInt(), 0);
            return;
        }
        QCOMPARE(f->dialogos.shown.size(), 1);
        const auto& m = f->dialogos.shown.first();
        if (mensagem == u"IDADE") {
            QCOMPARE(m.caption, u"Atenção"_s);
            QVERIFY2(
                m.text.startsWith(u"ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\rA mesma "
                                  "ultrapassou o limite de "_s +
                                  (limite.isValid() ? limite.toString() : u"5"_s) +
                                  u" segundos parametrizados. Data Produção Etiqueta: "_s),
                qPrintable(m.text));
        } else {
            QCOMPARE(m.text, mensagem);
            QCOMPARE(m.fontSize, 24);
        }
        QVERIFY(!QFileInfo::exists(porta(u"ultima.prn"_s)));
    }

    // A production-label layout missing or out of use prints nothing and says so.
    void productionLabelLayoutRefusals_data() {
        QTest::addColumn<QVariant>("layout");
        QTest::addColumn<int>("ativo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no layout")
            << QVariant() << 1
            << "É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de "
               "Parâmetros de Produção!!!";
        QTest::newRow("layout out of use")
            << QVariant(1) << 0 << "O Layout (1) encontra-se inativo! Por favor, verifique! ";
    }
    void productionLabelLayoutRefusals() {
        QFETCH(QVariant, layout);
        QFETCH(int, ativo);
        QFETCH(QString, mensagem);
        peca(970002, m_usuario, 10);
        f->lista.parametros.insert(u"LAYOUT_QUARTEIO"_s, layout);
        f->lista.parametros.insert(u"ATIVO_QUARTEIO"_s, ativo);
        abre();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"ultima.prn"_s));
        f->tecla(Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(f->mensagens(), QStringList{mensagem});
        QCOMPARE(f->dialogos.shown.first().fontSize, 15);
        TGeraEtiquetaTesteira::AguardaGeradores(15000);
        QVERIFY(!QFileInfo::exists(porta(u"ultima.prn"_s)));
    }

    // --- pallet label (F9) ---

    // F9 opens the pallet label dialog with the newest pallet of the list even while its button
    // is disabled (single-piece mode), and its OK prints that pallet's label.
    void palletLabelEvenWithItsButtonDisabled() {
        peca(970001, u"OUTRO"_s, 60, 2001, 910001);
        peca(970002, u"OUTRO"_s, 30, 2002, 910002);
        abre();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"pallet.prn"_s));
        if (tela.chkGancheira->isChecked())
            tela.chkGancheira->click();
        QVERIFY(!tela.btnEtiquetaPallet->isEnabled());
        QString origem;
        NoDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet> pallet(
            [&](TF_PesagemGancheiraDetalheEtiquetaPallet* d) {
                QCOMPARE(d->edtEtiqueta->text(), u"910002"_s);
                origem = d->origem;
                QCOMPARE(d->lblPallet->text(), u"910002"_s);
                d->SpeedButton2->click(); // prints and closes
            });
        f->tecla(Qt::Key_F9);
        QVERIFY(pallet.aberto && !pallet.esgotado);
        QCOMPARE(origem, u"C"_s);
        QVERIFY(impresso(porta(u"pallet.prn"_s)).contains("910002"));
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
    }

    // --- the reader handed over ---

    // While a dialog that reads barcodes is open, the reader's port is the dialog's and no
    // scale text is used; afterwards the screen has its reader back, also when the dialog
    // raised.
    void readerGoesToTheDialogAndComesBack_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<bool>("falha");
        QTest::newRow("pallet label (F9)") << int(Qt::Key_F9) << 0 << false;
        QTest::newRow("reversal (Ctrl+F2)") << int(Qt::Key_F2) << int(Qt::ControlModifier) << false;
        QTest::newRow("stock label second copy (F11)") << int(Qt::Key_F11) << 0 << false;
        QTest::newRow("a dialog that raises") << 0 << 0 << true;
    }
    void readerGoesToTheDialogAndComesBack() {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        QFETCH(bool, falha);
        f->estacao(u"S"_s, u"S"_s);
        f->carregaLista();
        peca(970001, m_usuario, 30, 2001, 910001);
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        QVERIFY(tela.ComPortLeitor->Connected());
        digita(tela.edtProduto, u"2001"_s);
        QVERIFY(tela.Pesando());
        const qint64 processados = tela.TextosProcessados();
        const auto noDialogo = [&](QDialog* d) {
            QVERIFY(!tela.ComPortLeitor->Connected());
            QVERIFY(!tela.Pesando());
            QVERIFY(f->pesa(40.0)); // arrives, and is not used
            QCOMPARE(tela.TextosProcessados(), processados);
            if (auto* p = qobject_cast<TF_PesagemGancheiraDetalheEtiquetaPallet*>(d)) {
                QVERIFY(p->ComPortLeitor->Connected());
                f->leitor.read("P910001");
                QTRY_COMPARE_WITH_TIMEOUT(p->edtEtiqueta->text(), u"910001"_s, 5000);
            } else if (auto* e = qobject_cast<TF_PesagemGancheiraDetalheEstorno*>(d)) {
                QVERIFY(e->ComPortLeitor->Connected());
            } else if (auto* c = qobject_cast<TF_PesagemGancheiraDetalheEtiqueta*>(d)) {
                QCOMPARE(c->Edit1->text(), u"00000970001"_s); // the newest weighing of the day
                c->AdrockRadioButton1->setChecked(true);
                c->AdrockRadioButton1Click();
                QVERIFY(c->ComPort3->Connected());
            } else {
                QFAIL(d->metaObject()->className());
            }
        };
        if (falha) {
            QVERIFY_THROWS_EXCEPTION(platform::Exception, tela.ComLeitorEntregue([&] {
                auto& fabrica = platform::io::TDeviceFactory::instance();
                std::unique_ptr<platform::io::TComPort> p(fabrica.CreateComPort(nullptr));
                std::unique_ptr<platform::io::TComDataPacket> pacote(fabrica.CreateComDataPacket(nullptr));
                QVERIFY(!tela.ComPortLeitor->Connected());
                QVERIFY(!tela.Pesando());
                QVERIFY(tela.AbreLeitor(p.get(), pacote.get()));
                throw platform::Exception(u"falha no diálogo"_s);
            }));
        } else {
            bool viu = false;
            NoDialogo<QDialog> dialogo([&](QDialog* d) {
                const auto fecha = qScopeGuard([d] { d->reject(); });
                noDialogo(d);
                viu = true;
            });
            f->tecla(Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
            QVERIFY(viu && !dialogo.esgotado);
            QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        }
        QVERIFY(tela.ComPortLeitor->Connected());
        QVERIFY(tela.Pesando());
        QVERIFY(!tela.Estorno);
    }

    // --- hock-label second copy (F10) and printer port ---

    // Whoever asks for a hock-label copy logs in; their own right counts, not the station's.
    void hockLabelCopyNeedsALoginWithTheRight_data() {
        QTest::addColumn<QString>("usuario"); // "" = the login is cancelled
        QTest::addColumn<int>("direito");     // PERMITE_IMPRESSAO_2_VIA
        QTest::addColumn<bool>("abre");
        QTest::newRow("cancelled") << "" << 1 << false;
        QTest::newRow("supervisor with the right") << "KV_SUPERVISOR" << 1 << true;
        QTest::newRow("supervisor without the right") << "KV_SUPERVISOR" << 0 << false;
    }
    void hockLabelCopyNeedsALoginWithTheRight() {
        QFETCH(QString, usuario);
        QFETCH(int, direito);
        QFETCH(bool, abre);
        const QString senha = u"segredo"_s;
        if (!usuario.isEmpty()) {
            // The shared PostgreSQL server admits any role without a password: no login is
            // proved there.
            if (f->banco->backend() == platform::db::Backend::PostgreSQL)
                QSKIP("a login needs a server that checks passwords");
            TF_VerificaSenha::GravaSenhaUsuario(f->db(), usuario, senha);
            f->exec(u"INSERT INTO kovra_rh.funcionario (id_funcionario, nome, username, codigo_empresa, "
                    u"permite_impressao_2_via) VALUES (77, 'SUPERVISOR', :u, 1, :d)"_s,
                    {usuario, direito});
        }
        f->exec(u"UPDATE kovra_rh.funcionario SET permite_impressao_2_via = 1 WHERE id_funcionario = 1"_s);
        abreComPesagem();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        digita(tela.edtProduto, u"2001"_s);
        NoDialogo<TF_VerificaSenha> login([&](TF_VerificaSenha* d) {
            QVERIFY(!tela.Pesando()); // no piece is weighed behind the login
            if (usuario.isEmpty()) {
                d->SpeedButton1->click();
                return;
            }
            d->Usuario->setText(usuario);
            d->Senha->setText(senha);
            d->SpeedButton2->click();
        });
        QVariant empresa;
        NoDialogo<TF_PesagemGancheiraSegundaViaGarrao> garrao([&](TF_PesagemGancheiraSegundaViaGarrao* d) {
            empresa = d->codigoEmpresa;
            d->reject();
        });
        f->tecla(Qt::Key_F10);
        QVERIFY2(login.aberto && !login.esgotado, qPrintable(mensagens()));
        QCOMPARE(garrao.aberto, abre);
        if (abre)
            QCOMPARE(empresa.toInt(), 1);
        const bool recusado = !usuario.isEmpty() && !abre;
        QCOMPARE(f->mensagens().size(), recusado ? 1 : 0);
        if (recusado)
            QCOMPARE(f->dialogos.shown.first().fontSize, 27);
        QVERIFY(tela.Pesando());
    }

    // The port chosen in the printer dialog is kept at once under this screen's name and used
    // by the next label.
    void printerPortIsStoredAndUsedByTheNextLabel() {
        peca(970001, u"OUTRO"_s, 60, 2001, 910001);
        abre();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        const QString nova = porta(u"nova.prn"_s);
        NoDialogo<TF_PesagemGancheiraImpressora> impressora([&](TF_PesagemGancheiraImpressora* d) {
            d->cmbPortaImpressora->setEditText(nova);
            d->accept();
        });
        tela.btnImpressora->click();
        QVERIFY(impressora.aberto && !impressora.esgotado);
        const platform::text::TIniFile ini(f->pasta.filePath(u"PORTIMPRESSORA.INI"_s));
        QCOMPARE(ini.ReadString(u"F_PesagemGancheiraDetalheCorteMenor"_s, u"PORTIMPRESSORA"_s, {}), nova);
        tela.ImprimeEtiquetaPallet(910001);
        QVERIFY(impresso(nova).contains("910001"));
    }

    // --- second copy of a stock label (F11) ---

    void stockLabelSecondCopy() {
        peca(970001, u"OUTRO"_s, 60, 2001, 910001);
        peca(970002, u"OUTRO"_s, 30, 2002, 910001);
        abre();
        if (QTest::currentTestFailed())
            return;
        auto& tela = t();
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"segunda.prn"_s));
        NoDialogo<TF_PesagemGancheiraDetalheEtiqueta> etiqueta([&](TF_PesagemGancheiraDetalheEtiqueta* d) {
            const auto fecha = qScopeGuard([d] { d->reject(); });
            // The newest weighing of the day, whoever made it.
            QCOMPARE(d->Edit1->text(), u"00000970002"_s);
            QVERIFY(d->SpeedButton2->isEnabled());
            d->edtMotivo->setText(u"2"_s);
            d->SpeedButton2->click();
        });
        f->tecla(Qt::Key_F11);
        QVERIFY(etiqueta.aberto && !etiqueta.esgotado);
        QVERIFY(impresso(porta(u"segunda.prn"_s)).contains("00000970002"));
        QCOMPARE(
            valor(u"SELECT id_motivo_segunda_via FROM kovra_pcp.segunda_via WHERE id_lote_entrada = 970002"_s)
                .toInt(),
            2);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
    }
};

QTEST_MAIN(tst_CorteMenorProduto)
#include "tst_cortemenor_produto.moc"
