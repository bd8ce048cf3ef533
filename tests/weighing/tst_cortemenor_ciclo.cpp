// The smaller-cut weighing screen through its own window: set-up, opening from the production
// list, keys, F1 and F6, the reader, the lists, and the weighing cycle fed by the simulator's
// scale over a pseudo-terminal, in hook and single-piece mode.

#include "CorteMenorFixture.h"

#include "weighing/U_PesagemGancheira.h"

#include "host-bridge/U_KOVRA.h"
#include "platform/io/ComPort.h"
#include "platform/text/IniFiles.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using cortemenor::CorteMenorFixture;

class tst_CorteMenorCiclo : public QObject {
    Q_OBJECT

private:
    // Set in init() and released in cleanup(), so it is null between tests and a reference taken
    // from it must not outlive the test.
    std::unique_ptr<CorteMenorFixture> f;
    // Counts clicks on the replaced confirmation button; it lives in the test object because the
    // lambdas that raise it capture this.
    int m_confirmacoes = 0;

    TF_PesagemGancheiraDetalheCorteMenor& t() { return *f->tela; }

    // The confirmation is counted instead of run: the cycle's part ends where it clicks the
    // confirmation button, and a recorded piece moves the cycle as a real one does.
    void confirmacaoContada() {
        // A null slot removes every connection from clicked to the window, so the window's own
        // recording cannot run beside the counter. This has to happen after the window has made
        // its connections.
        QObject::disconnect(t().btnConfirma, &QPushButton::clicked, &t(), nullptr);
        connect(t().btnConfirma, &QPushButton::clicked, this, [this] {
            ++m_confirmacoes;
            // PecaConfirmada moves the baseline to the weight just confirmed, for example from
            // 10.0 to 11.0. LimpaPesagem then disarms Confirm, so the next armed state can come
            // only from a new reading.
            t().PecaConfirmada();
            t().LimpaPesagem();
        });
    }

    // QVERIFY returns only from the function it stands in: a failed opening is recorded here, and
    // control still goes back to the calling test.
    void abre() { QVERIFY(f->abre()); }

    // F1 opens the weighing.
    void abrePesagem() {
        // F1 is a toggle, so this helper must be called with the weighing closed; the button's
        // text, mnemonic mark included, proves which way it went.
        f->tecla(Qt::Key_F1);
        QCOMPARE(t().btnAbrirPesagem->text(), QStringLiteral("F1-E&ncerrar Pesagem"));
    }

    // A piece of origin 'C' of today on line 2 for order 5002.
    void peca(int id, int pallet, double peso, const QString& origem = QStringLiteral("C"),
              bool estornada = false, int ordem = 5002) {
        // The same id keys both rows and links the weighing to its box through id_lote_entrada, so
        // each call needs an unused id. The box number is the id padded to eight digits: 9001
        // gives "00009001".
        f->exec(QStringLiteral(
                    "INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, "
                    "peso, quantidade, id_tabela_pcp, id_pallet, nome_terminal) VALUES (:id, :caixa, "
                    "2001, :peso, 1, :ordem, :pallet, 'ESTACAO01')"),
                {id, QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')), peso, ordem, pallet});
        // The values follow the first appearance of each placeholder; the second :id reuses the
        // first value and has no entry of its own in the list. The fixed tare of 0.5 is what the
        // gross totals of the list test build on.
        f->exec(QStringLiteral(
                    "INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, "
                    "data_movimentacao, peso, tara, id_linha_producao, origem, id_pallet, id_lote_entrada, "
                    "nome_terminal, data_estorno) VALUES (:id, 10, 2001, :agora, :peso, 0.5, 2, :origem, "
                    ":pallet, :id, 'ESTACAO01', :estorno)"),
                {id, QDateTime::currentDateTime(), peso, origem, pallet,
                 estornada ? QVariant(QDateTime::currentDateTime()) : QVariant()});
    }

private slots:
    void init() {
        // Qt Test runs init() before each data row as well, so neither the count nor the window
        // carries over from one row to the next.
        m_confirmacoes = 0;
        f = std::make_unique<CorteMenorFixture>();
    }
    // Runs after a failed test too, so a window left open by an early return is still destroyed
    // before the next fixture is built.
    void cleanup() { f.reset(); }

    // --- set-up ---

    void showsTheOrderAndAClosedWeighing() {
        abre();
        auto& tela = t();
        // Joining the messages makes a failure print their text instead of just a list size; an
        // empty string stands for no message.
        QCOMPARE(f->mensagens().join(QLatin1Char('|')), QString());
        QCOMPARE(tela.windowTitle(), QStringLiteral("Detalhes da Pesagem Gancheira Corte Menor"));
        QCOMPARE(tela.edtOrdemProducao->text(), QStringLiteral("5002"));
        QCOMPARE(tela.btnAbrirPesagem->text(), QStringLiteral("F1-&Abrir Pesagem"));
        QVERIFY(tela.btnAbrirPesagem->isEnabled());
        QVERIFY(!tela.Pesando());
        QVERIFY(!tela.btnConfirma->isEnabled());
        QVERIFY(!tela.LedConfirma->Active());
        QVERIFY(!tela.chkPesagemAuto->isEnabled());
        QVERIFY(tela.chkGancheira->isChecked());
        QVERIFY(!tela.btnGancheira->isEnabled()); // F6 belongs to an open weighing
        QVERIFY(tela.edtProduto->isReadOnly());
        QVERIFY(tela.edtOrdemProducao->isReadOnly());
        QVERIFY(!tela.btnProduto->isEnabled());
        QVERIFY(!tela.btnOrdemProducao->isEnabled());
        QVERIFY(tela.btnUltimaEtiqueta->isVisible());
        QVERIFY(tela.btnSegundaVia->isVisible());
        QVERIFY(tela.btnImpressora->isVisible());
        QCOMPARE(f->escolhasImpressora, 1); // the printer is chosen once the screen is up
        QCOMPARE(tela.codigo_almox, 10.0);
        QCOMPARE(tela.id_endereco_almox, 101.0);
        QCOMPARE(tela.cbxEnderecamento->KeyValue().toDouble(), 101.0);
        QCOMPARE(tela.id_linha_producao, 2.0);
        QCOMPARE(tela.nomeTerminal, QStringLiteral("ESTACAO01"));
        QVERIFY(tela.ComPortBalanca->Connected());
        QVERIFY(tela.Q_Pallet->Active());
        QVERIFY(tela.Q_PesagemGancheira->Active());
        QVERIFY(tela.Q_PesagemQuarteio->Active());
        QVERIFY(tela.Q_ParametroNumeroEtiqueta->Active());
        QVERIFY(tela.id_pallet > 0); // the hook mode drew the first pallet number
        QVERIFY(tela.IniciandoNovoPallet);
    }

    // Each row spoils one setting: tabela picks the map of the fixture's list, campo the key and
    // valor the bad value, and mensagem is the full text expected in return.
    void missingSettingsAreReportedAndTheScreenStillOpens_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        // A null QVariant stands for a setting that was never filled in, unlike the zeros of the
        // later rows, which are present but not acceptable.
        QTest::newRow("production store")
            << "linha"
            << "CODIGO_ALMOXARIFADO_PRODUCAO" << QVariant()
            << "É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! ";
        QTest::newRow("address that is not active")
            << "linha"
            << "ID_ENDERECO_ALMOXARIFADO" << QVariant(999.0) << "Endereço do Almoxarifado Inválido";
        QTest::newRow("inactive hook label layout")
            << "parametros"
            << "ATIVO_GANCHEIRA" << QVariant(0) << "O Layout (2) encontra-se inativo! Por favor, verifique! ";
        QTest::newRow("minimum weight limit of zero")
            << "parametros"
            << "LIMITE_PESO_MINIMO_QUARTEIO" << QVariant(0)
            << "Limite de Peso Mínimo muito baixo (0.00 %) informado nos Parâmetros de Produção(Pesagem "
               "Quarteio)!\rA abertura de Novas Pesagens pode demorar mais tempo com valores baixos.";
    }
    void missingSettingsAreReportedAndTheScreenStillOpens() {
        QFETCH(QString, tabela);
        QFETCH(QString, campo);
        QFETCH(QVariant, valor);
        QFETCH(QString, mensagem);
        (tabela == QStringLiteral("linha") ? f->lista.linha : f->lista.parametros).insert(campo, valor);
        // The bad value has to be in the map before the window opens, because the opening is what
        // reads and reports it.
        abre();
        // The whole list is compared, so a second message caused by the same bad setting fails the
        // row as well.
        QCOMPARE(f->mensagens(), QStringList{mensagem});
        QVERIFY(t().isVisible());
        QVERIFY(t().Q_Pallet->Active());
    }

    // The real production list opens this screen for the deboning line, with its order.
    void openedFromTheProductionListForADeboningLine() {
        auto lista = std::make_unique<TF_PesagemGancheira>(nullptr);
        lista->show();
        lista->cmbLinha->SetKeyValue(2);
        QStringList visto;
        // The click on btnPesagem does not return while the weighing window is open modally, so
        // the checks run from a timer inside that window's event loop.
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, this, [&] {
            // This is the topmost modal window. The printer dialog opens over the weighing window,
            // so it is accepted on one tick and the weighing window is reached on a later one.
            auto* w = QApplication::activeModalWidget();
            if (qobject_cast<TF_PesagemGancheiraImpressora*>(w)) {
                static_cast<QDialog*>(w)->accept();
                return;
            }
            auto* d = qobject_cast<TF_PesagemGancheiraDetalheCorteMenor*>(w);
            // Once visto is filled the later ticks do nothing, so the values are recorded a single
            // time even if the window takes a few ticks to go.
            if (!d || !visto.isEmpty())
                return;
            // The values are copied out as text while the window is alive; the booleans become "1"
            // or "0". They are compared after the click returns, since by then the window is
            // closed.
            visto << d->edtOrdemProducao->text() << QString::number(d->id_linha_producao)
                  << QString::number(d->codigo_almox) << QString::number(d->btnAbrirPesagem->isEnabled())
                  << QString::number(d->ComPortBalanca->Connected());
            // Closing ends the modal loop and lets the click below return; without it the test
            // would hang there.
            d->close();
        });
        vigia.start(10);
        lista->btnPesagem->click();
        QCOMPARE(visto, (QStringList{"5002", "2", "10", "1", "1"}));
        QCOMPARE(lista->telaPesagem(), QStringLiteral("TF_PesagemGancheiraDetalheCorteMenor"));
        QCOMPARE(f->mensagens().join(QLatin1Char('|')), QString());
    }

    // Opened for an order that is not active, nothing of the weighing can be started.
    void inactiveOrderLeavesTheControlsDisabled() {
        // Set before opening, because the window settles which controls to offer while it is being
        // set up.
        f->lista.ativa = false;
        abre();
        QVERIFY(!t().btnAbrirPesagem->isEnabled());
        QVERIFY(t().btnUltimaEtiqueta->isHidden());
        QVERIFY(t().btnImpressora->isHidden());
        QCOMPARE(f->escolhasImpressora, 0);
        QVERIFY(!t().edtTara->isEnabled());
        QVERIFY(!t().cbxEnderecamento->isEnabled());
        QVERIFY(!t().btnEtiquetaPallet->isEnabled());
        QVERIFY(!t().btnProduto->isEnabled());
        // Either way of keeping the product from being typed is accepted: a read-only field or a
        // disabled one.
        QVERIFY(t().edtProduto->isReadOnly() || !t().edtProduto->isEnabled());
        f->tecla(Qt::Key_F1);
        QCOMPARE(t().btnAbrirPesagem->text(), QStringLiteral("F1-&Abrir Pesagem"));
        // Asking for the scale directly must be refused too, so the guard lies in SetPesando and
        // not just in the disabled button.
        t().SetPesando(true);
        QVERIFY(!t().Pesando()); // no scale texts without an open weighing
        f->tecla(Qt::Key_Escape);
        QVERIFY(t().isHidden());
    }

    void printerPortIsStoredOnCloseAndThePortsClose() {
        abre();
        // The port is typed as free text, not chosen from the list, so the value read back from
        // the file can come only from this edit.
        t().F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        f->tecla(Qt::Key_Escape);
        QVERIFY(t().isHidden());
        QVERIFY(!t().ComPortBalanca->Connected());
        // Opened after Escape, because the closing of the window is what stores the port; the
        // section carries the window's own name.
        const platform::text::TIniFile ini(f->pasta.filePath(QStringLiteral("PORTIMPRESSORA.INI")));
        QCOMPARE(ini.ReadString(QStringLiteral("F_PesagemGancheiraDetalheCorteMenor"),
                                QStringLiteral("PORTIMPRESSORA"), {}),
                 QStringLiteral("LPT1"));
    }

    // --- F1, F6, modes ---

    void f1OpensAndClosesTheWeighing() {
        abre();
        // The number drawn when the window opened. F1 must draw a higher one, so a weighing never
        // continues on the pallet prepared at set-up.
        const double primeiro = t().id_pallet;
        abrePesagem();
        auto& tela = t();
        QVERIFY(tela.btnAbrirPesagem->styleSheet().contains(QStringLiteral("red")));
        QVERIFY(tela.lblPesagemDesativada->isHidden());
        QCOMPARE(tela.lblPesoBruto->text(), QStringLiteral("Peso Bruto"));
        QCOMPARE(tela.lblTara->text(), QStringLiteral("Tara Gancheira"));
        QCOMPARE(tela.lblPesoLiquido->text(), QStringLiteral("Peso Peça"));
        for (QLabel* l : {tela.txtPesoBruto, tela.txtTara, tela.txtPesoLiquido})
            QCOMPARE(l->text(), QStringLiteral("0.000"));
        QVERIFY(!tela.edtProduto->isReadOnly());
        QVERIFY(!tela.edtOrdemProducao->isReadOnly());
        QVERIFY(tela.btnProduto->isEnabled());
        QVERIFY(tela.btnOrdemProducao->isEnabled());
        QVERIFY(tela.chkPesagemAuto->isEnabled());
        QVERIFY(tela.edtTara->isEnabled());
        QVERIFY(tela.btnGancheira->isEnabled());
        QCOMPARE(QApplication::focusWidget(), tela.edtProduto);
        QVERIFY(tela.id_pallet > primeiro); // a new pallet for the weighing
        QVERIFY(tela.IniciandoNovoPallet);
        QVERIFY(tela.pesandoNovoPallet);
        QVERIFY(!tela.Pesando()); // until a product is accepted

        // The argument is the minimum rise M in kg that a reading must show before it counts as a
        // new piece.
        f->produtoAceito(1.0);
        QVERIFY(tela.Pesando());
        f->tecla(Qt::Key_F1);
        QCOMPARE(tela.btnAbrirPesagem->text(), QStringLiteral("F1-&Abrir Pesagem"));
        QVERIFY(tela.btnAbrirPesagem->styleSheet().contains(QStringLiteral("green")));
        QVERIFY(!tela.Pesando());
        QVERIFY(tela.lblPesagemDesativada->isVisible());
        QCOMPARE(tela.lblPesagemDesativada->text(), QStringLiteral("Pesagem Desativada"));
        QCOMPARE(tela.lblPesagemDesativada->width(), tela.pnlPeso->width() - 4);
        // A closed weighing blanks the figures instead of showing zeros, so an empty scale and a
        // switched-off panel cannot be confused.
        for (QLabel* l : {tela.txtPesoBruto, tela.txtTara, tela.txtPesoLiquido, tela.lblPesoBruto})
            QVERIFY(l->text().isEmpty());
        QVERIFY(tela.edtProduto->isReadOnly());
        QVERIFY(!tela.btnProduto->isEnabled());
        QVERIFY(!tela.btnGancheira->isEnabled());
        // Taken before the weight is sent: pesa() succeeds although the weighing is closed, and
        // the unchanged counter shows that the window let the text go by.
        const qint64 lidos = tela.TextosProcessados();
        QVERIFY(f->pesa(12.0));
        QCOMPARE(tela.TextosProcessados(), lidos); // a closed weighing reads nothing
    }

    void singlePieceModeDisablesF6() {
        abre();
        abrePesagem();
        const double antes = t().id_pallet;
        // A click switches the mode as the operator does; it comes after F1 because the mode's
        // effect on F6 shows only while a weighing is open.
        t().chkGancheira->click();
        QVERIFY(!t().chkGancheira->isChecked());
        QVERIFY(!t().btnGancheira->isEnabled());
        QVERIFY(!t().btnEtiquetaPallet->isEnabled());
        QVERIFY(t().id_pallet > antes); // switching modes starts a new pallet
        const double depois = t().id_pallet;
        f->tecla(Qt::Key_F6);
        // F6 would draw a new number if it still worked, so an unchanged pallet number proves that
        // the key was ignored.
        QCOMPARE(t().id_pallet, depois);
        t().chkGancheira->click();
        QVERIFY(t().btnGancheira->isEnabled());
        QVERIFY(t().btnEtiquetaPallet->isEnabled());
    }

    // --- the weighing cycle ---

    // Steps: a weight in kg ("11.0" steady, "11.0~" unsteady), "F5" (Confirm pressed when
    // enabled), "F6" (new hook), "E" (a reversal was just written). After every weight the
    // screen shows Confirm armed (1) or not (0); "-" after the other steps.
    void cycle_data() {
        QTest::addColumn<bool>("gancheira");
        QTest::addColumn<double>("totalGancheira");
        QTest::addColumn<double>("tara");
        QTest::addColumn<QString>("passos");
        QTest::addColumn<QString>("armado");
        QTest::addColumn<double>("totalFinal");

        // M = 1.0 kg throughout (limit 50 % of a product of 2.0 kg gross).
        QTest::newRow("hook of 10.0: 10.8 does not arm, 11.0 does") << true << 10.0 << 0.0 << "10.8 11.0"
                                                                    << "0 1" << 10.0;
        // F5 moves the baseline from 10.0 to 11.0. From there 11.0 rises by 0 and 11.9 by 0.9,
        // both under M, while 12.0 rises by exactly 1.0 and arms.
        QTest::newRow("after the piece the same 11.0 re-arms nothing, 12.0 does")
            << true << 10.0 << 0.0 << "11.0 F5 11.0 11.0 11.9 12.0"
            << "1 - 0 0 0 1" << 11.0;
        QTest::newRow("an unsteady weight never arms") << true << 10.0 << 0.0 << "11.5~ 11.5"
                                                       << "0 1" << 10.0;
        // F6 keeps the baseline at 11.0, so 11.5 is a rise of just 0.5. At 10.0 the weight has
        // fallen by M and becomes the new baseline: 10.8 rises by 0.8 and does not arm, 11.0 rises
        // by 1.0 and does. A baseline of zero after F6 would have armed at 10.5.
        QTest::newRow("new hook: increases from the old total until the hook is off")
            << true << 10.0 << 0.0 << "11.0 F5 F6 10.5 11.5 10.0 10.8 11.0"
            << "1 - - 0 0 0 0 1" << 10.0;
        // The baseline starts at 0.0, so 1.0 arms as a full rise of M. F5 makes it 1.0; the same
        // 1.0 is then no piece, and 2.0 is the next one.
        QTest::newRow("first piece of the first hook: the gross weight over the empty scale")
            << true << 0.0 << 0.0 << "0.5 1.0 F5 1.0 2.0"
            << "0 1 - 0 1" << 1.0;
        // With a tare of 0.5 the reading of 1.2 leaves 0.7, under M, so it does not arm. After 0.9
        // and 0.0 the scale counts as cleared and 8.0 is a new piece.
        QTest::newRow("single piece: the same piece never twice, the next after it was taken off")
            << false << 0.0 << 0.5 << "11.0 F5 11.0 11.0 1.2 0.9 0.0 8.0"
            << "1 - 0 0 0 0 0 1" << 0.0;
        // Here 1.0 follows the confirmed 11.0 directly and arms with no lower reading between
        // them; the limit is inclusive, as it is for the rise on a hook.
        QTest::newRow("single piece: a reading of exactly M is a piece")
            << false << 0.0 << 0.0 << "11.0 F5 1.0"
            << "1 - 1" << 0.0;
        QTest::newRow("single piece: an unsteady reading below M also frees the next piece")
            << false << 0.0 << 0.0 << "11.0 F5 0.4~ 9.0"
            << "1 - 0 1" << 0.0;
        // The hook still shows 11.0 with the reversed piece on it. 10.5 is a fall of just 0.5;
        // 10.0 is a fall of M and becomes the baseline, so 11.0 arms again as a rise of 1.0.
        QTest::newRow("reversal: the reversed piece must leave the scale")
            << true << 11.0 << 0.0 << "E 11.0 10.5 10.0 10.8 11.0"
            << "- 0 0 0 0 1" << 10.0;
    }
    void cycle() {
        QFETCH(bool, gancheira);
        QFETCH(double, totalGancheira);
        QFETCH(double, tara);
        QFETCH(QString, passos);
        QFETCH(QString, armado);
        QFETCH(double, totalFinal);
        abre();
        confirmacaoContada();
        abrePesagem();
        // The mode is switched before the product and the baseline are set, because switching
        // starts a new pallet and would disturb values set earlier.
        if (!gancheira)
            t().chkGancheira->click();
        // The tare goes into both the field and valor_tara, so the shown tare and the one held by
        // the window agree from the first reading.
        t().edtTara->SetValue(tara);
        t().valor_tara = tara;
        f->produtoAceito(1.0);
        t().pesoGancheiraOLD = totalGancheira;
        t().pesandoNovoPallet = false; // the hook on the scale is the one weighed

        const QStringList p = passos.split(QLatin1Char(' '));
        const QStringList esperado = armado.split(QLatin1Char(' '));
        // Guards the table itself: a row whose script and answers differ in length would otherwise
        // fail later with a less clear message.
        QCOMPARE(p.size(), esperado.size());
        QStringList visto;
        // Starts with the number of the first piece; each F5 in single-piece mode adds the number
        // drawn for the next one.
        QList<double> pallets{t().id_pallet};
        for (const QString& passo : p) {
            if (passo == QStringLiteral("F5")) {
                f->tecla(Qt::Key_F5);
                if (!gancheira)
                    pallets << t().id_pallet;
                visto << QStringLiteral("-");
            } else if (passo == QStringLiteral("F6")) {
                f->tecla(Qt::Key_F6);
                visto << QStringLiteral("-");
            } else if (passo == QStringLiteral("E")) {
                // Sets the flag alone, with no reversal written to the database, because the cycle
                // looks at the flag on its next reading.
                t().Estorno = true;
                visto << QStringLiteral("-");
            } else {
                const bool estavel = !passo.endsWith(QLatin1Char('~'));
                QVERIFY(f->pesa(QString(passo).remove(QLatin1Char('~')).toDouble(), estavel));
                // The button and the lamp must agree after each weight, not just at the end of the
                // script.
                QCOMPARE(t().btnConfirma->isEnabled(), t().LedConfirma->Active());
                visto << (t().btnConfirma->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
            }
        }
        QCOMPARE(visto.join(QLatin1Char(' ')), armado);
        QCOMPARE(m_confirmacoes, int(p.count(QStringLiteral("F5"))));
        // Compared in whole grams, because sums of doubles may differ in their last bits:
        // 10.9999999 and 11.0 both give 11000.
        QCOMPARE(qRound64(t().pesoGancheiraOLD * 1000), qRound64(totalFinal * 1000));
        if (!gancheira) {
            // Every piece got its own pallet number.
            QCOMPARE(QSet<double>(pallets.begin(), pallets.end()).size(), pallets.size());
        }
        // Binds just the scripts that begin with "E": by their end the window must have left the
        // reversal state by itself. The other rows pass here whatever the flag holds.
        QVERIFY(!t().Estorno || !passos.startsWith(QLatin1Char('E')));
        QCOMPARE(f->mensagens().join(QLatin1Char('|')), QString());
    }

    // What the weight panel shows: gross, the tare field and the piece, which is the gross
    // less the tare on an empty hook and the increase over the hook's total otherwise.
    void weightPanel_data() {
        QTest::addColumn<double>("totalGancheira");
        QTest::addColumn<double>("tara");
        QTest::addColumn<double>("bruto");
        QTest::addColumn<QString>("peca");
        // An empty hook takes the tare off: 12.5 - 0.750 = 11.750.
        QTest::newRow("no hook total") << 0.0 << 0.750 << 12.5 << "11.750";
        // With a total on the hook the tare is not taken off again: 23.25 - 20.0 = 3.250, where
        // subtracting it would show 2.500.
        QTest::newRow("over the hook's total") << 20.0 << 0.750 << 23.25 << "3.250";
    }
    void weightPanel() {
        QFETCH(double, totalGancheira);
        QFETCH(double, tara);
        QFETCH(double, bruto);
        QFETCH(QString, peca);
        abre();
        confirmacaoContada();
        abrePesagem();
        t().edtTara->SetValue(tara);
        f->produtoAceito(1.0);
        t().pesoGancheiraOLD = totalGancheira;
        t().pesandoNovoPallet = false;
        QVERIFY(f->pesa(bruto));
        QCOMPARE(t().txtPesoBruto->text(), QString::number(bruto, 'f', 3));
        QCOMPARE(t().txtTara->text(), QStringLiteral("-") + QString::number(tara, 'f', 3));
        QCOMPARE(t().txtPesoLiquido->text(), peca);
        QCOMPARE(t().lblMensagem->text(), QStringLiteral("Aguardando Pesagem"));
        // The message changes with the next reading, so the same weight is sent again after the
        // flag is set.
        t().Estorno = true;
        QVERIFY(f->pesa(bruto));
        QCOMPARE(t().lblMensagem->text(), QStringLiteral("Modo de Estorno, retire a peça da Balança...."));
    }

    // Automatic weighing: one steady weight, read again and again, confirms once.
    void automaticWeighingConfirmsOnePiecePerSteadyWeight() {
        abre();
        confirmacaoContada();
        abrePesagem();
        t().chkPesagemAuto->setChecked(true);
        f->produtoAceito(1.0);
        t().pesoGancheiraOLD = 10.0;
        t().pesandoNovoPallet = false;
        // The first 11.0 is a rise of 1.0 over 10.0 and confirms. That makes 11.0 the baseline, so
        // the other four readings rise by 0.
        for (int i = 0; i < 5; ++i)
            QVERIFY(f->pesa(11.0));
        QCOMPARE(m_confirmacoes, 1);
        // A further rise of M over the new baseline shows that the automatic mode is still at work
        // and was not just stopped by the first confirmation.
        QVERIFY(f->pesa(12.0));
        QCOMPARE(m_confirmacoes, 2);
    }

    // Texts that arrive while one is being handled (here: while the automatic confirmation
    // shows a message) wait for it and are not a second piece.
    void textsArrivingDuringAConfirmationWaitTheirTurn() {
        abre();
        abrePesagem();
        QString ultimo;
        connect(&t(), &TF_PesagemGancheiraDetalheCorteMenor::TextoProcessado, this,
                [&](const QString& texto) { ultimo = texto; });
        QObject::disconnect(t().btnConfirma, &QPushButton::clicked, &t(), nullptr);
        // dentro is the current nesting depth of the confirmation and maximo the deepest one seen;
        // a maximum of 1 means that no confirmation began inside another.
        int dentro = 0;
        int maximo = 0;
        connect(t().btnConfirma, &QPushButton::clicked, this, [&] {
            ++m_confirmacoes;
            maximo = std::max(maximo, ++dentro);
            // The same steady weight keeps arriving while the piece is being recorded.
            for (int i = 0; i < 3; ++i)
                t().LeituraGenerica(ultimo);
            // Called after the three texts have arrived. Handled at once they would meet the old
            // baseline of 10.0 and look like new pieces; having waited, they meet 11.0 and rise by
            // 0.
            t().PecaConfirmada();
            --dentro;
        });
        t().chkPesagemAuto->setChecked(true);
        f->produtoAceito(1.0);
        t().pesoGancheiraOLD = 10.0;
        t().pesandoNovoPallet = false;
        const qint64 antes = t().TextosProcessados();
        QVERIFY(f->pesa(11.0));
        // One text from pesa() and the three sent from inside the confirmation make four, so the
        // waiting texts are delayed but not dropped.
        QCOMPARE(t().TextosProcessados(), antes + 4); // the three waited and were read after it
        QCOMPARE(m_confirmacoes, 1);
        QCOMPARE(maximo, 1);
    }

    // A key typed in the product field stops the reading of the scale until a product is
    // accepted again.
    void typingInTheProductFieldStopsTheScale() {
        abre();
        confirmacaoContada();
        abrePesagem();
        f->produtoAceito(1.0);
        t().edtProduto->setFocus();
        // The cursor key goes first, while the scale is being read; after the digit a wrong stop
        // could no longer be told apart.
        QTest::keyClick(t().edtProduto, Qt::Key_Right); // moving the cursor is no typing
        QVERIFY(t().Pesando());
        QTest::keyClick(t().edtProduto, Qt::Key_5);
        QVERIFY(!t().Pesando());
        // The reading after the digit would be a rise that arms Confirm; the unchanged counter
        // shows that it was not even looked at.
        const qint64 lidos = t().TextosProcessados();
        QVERIFY(f->pesa(11.0));
        QCOMPARE(t().TextosProcessados(), lidos);
        QVERIFY(!t().btnConfirma->isEnabled());
    }

    // The real product entry: a product of the order is accepted, its minimum rise comes from
    // the production parameters and its gross weight, and the scale is read.
    void anAcceptedProductStartsTheScale() {
        abre();
        abrePesagem();
        t().edtProduto->setFocus();
        QTest::keyClicks(t().edtProduto, QStringLiteral("2001"));
        // Typing alone accepts nothing. Leaving the field with Tab runs the product check, and
        // that is what starts the scale.
        QVERIFY(!t().Pesando());
        f->tecla(Qt::Key_Tab);
        QCOMPARE(f->mensagens().join(QLatin1Char('|')), QString());
        QCOMPARE(t().txtProduto->text(), QStringLiteral("PICANHA BOVINA RESFRIADA A VACUO"));
        QVERIFY(t().PesoMinimoNovaPesagem > 0);
        QVERIFY(t().Pesando());
        QVERIFY(t().ProdutoInformado());
        // An empty scale sends a text as well, so 0.0 is enough to show that the window is
        // reading; the counter began at zero with this new window.
        QVERIFY(f->pesa(0.0));
        QCOMPARE(t().TextosProcessados(), qint64(1));
    }

    // --- end to end: the real confirmation ---

    // Single-piece mode through the real product entry and confirmation: each piece is
    // written with a pallet row of its own, and the lists show both.
    void singlePieceModeWritesAPalletPerPiece() {
        // The labels go to a file the test reads.
        QFile porta(f->pasta.filePath(QStringLiteral("LPT1")));
        // Opening for writing leaves the file empty, so a label found in it later was printed
        // during this test.
        QVERIFY(porta.open(QIODevice::WriteOnly));
        porta.close();
        abre();
        t().F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        // The label of the newest piece reached the printer (the generator writes each job
        // on its own thread, over the last one).
        const auto etiquetaImpressa = [&] {
            // A query without rows gives a null, which becomes an empty text; the check below
            // turns that into "not printed yet" instead of matching a bare "^FD", the mark that
            // opens a field's data in ZPL.
            const QByteArray caixa =
                f
                    ->scalar(QStringLiteral(
                        "SELECT MAX(numero_caixa) FROM kovra_pcp.lote_entrada WHERE id_linha_producao = 2"))
                    .toString()
                    .toLatin1();
            // Opened anew on each poll, so it sees what the printing thread has written since the
            // last try.
            QFile arquivo(porta.fileName());
            return !caixa.isEmpty() && arquivo.open(QIODevice::ReadOnly) &&
                   arquivo.readAll().contains("^FD" + caixa);
        };
        abrePesagem();
        t().chkGancheira->click();
        t().edtProduto->setFocus();
        QTest::keyClicks(t().edtProduto, QStringLiteral("2001"));
        f->tecla(Qt::Key_Tab);
        QVERIFY(t().Pesando());
        // Minimum and tare come from the real product entry here, so the weights are built from
        // them: tara + m + 5.0 clears the limit whatever the parameters hold.
        const double m = double(t().PesoMinimoNovaPesagem);
        const double tara = t().edtTara->Value();
        const double primeiro = t().id_pallet;
        QVERIFY(f->pesa(tara + m + 5.0));
        QVERIFY(t().btnConfirma->isEnabled());
        f->tecla(Qt::Key_F5);
        QCOMPARE(f->mensagens().join(QLatin1Char('|')), QString());
        // Waits for the first label before going on, because the job of the second piece writes
        // over it.
        QTRY_VERIFY_WITH_TIMEOUT(etiquetaImpressa(), 10000);
        // Read after F5, when the window has already drawn the number that the second piece will
        // use.
        const double segundo = t().id_pallet;
        QVERIFY(segundo != primeiro);
        QVERIFY(f->pesa(tara + m + 5.0)); // the same piece still on the scale
        QVERIFY(!t().btnConfirma->isEnabled());
        // Without this empty reading the second piece would follow the first directly, and the row
        // would not show that lifting a piece off frees the next.
        QVERIFY(f->pesa(0.0)); // taken off
        QVERIFY(f->pesa(tara + m + 3.0));
        QVERIFY(t().btnConfirma->isEnabled());
        f->tecla(Qt::Key_F5);
        QCOMPARE(f->mensagens().join(QLatin1Char('|')), QString());
        QTRY_VERIFY_WITH_TIMEOUT(etiquetaImpressa(), 10000);

        // Looks for the two exact numbers seen in the window, which proves that a number drawn in
        // advance is the one its piece is stored under.
        QCOMPARE(
            f->scalar(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet WHERE id_pallet IN (:a, :b)"),
                      {primeiro, segundo})
                .toInt(),
            2);
        QCOMPARE(f->scalar(QStringLiteral(
                               "SELECT COUNT(DISTINCT id_pallet) FROM kovra_pcp.quarteio WHERE origem = "
                               "'C' AND id_linha_producao = 2"))
                     .toInt(),
                 2);
        QCOMPARE(t().Q_Pallet->RecordCount(), 2);
        QCOMPARE(t().Q_PesagemGancheira->RecordCount(), 2);
        QCOMPARE(t().Q_PesagemQuarteio->RecordCount(), 2);
    }

    // --- lists ---

    // The pallets of the day of the line and order with origin 'C', not reversed, the newest
    // first, each with its labels.
    void listsShowTheDaysPalletsOfTheOrder() {
        // Two pallets should be listed, 801 with two pieces and 802 with one; the last three
        // pieces each break a single condition of the list.
        peca(9001, 801, 2.5);
        peca(9002, 801, 3.0);
        peca(9003, 802, 4.0);
        peca(9004, 802, 9.0, QStringLiteral("C"), true);        // reversed
        peca(9005, 803, 7.0, QStringLiteral("G"));              // hook-rail weighing
        peca(9006, 804, 6.0, QStringLiteral("C"), false, 5001); // another order
        abre();
        auto* q = t().Q_Pallet;
        QCOMPARE(q->RecordCount(), 2);
        q->First();
        QCOMPARE(q->FieldByName(QStringLiteral("ID_PALLET")).AsFloat(), 802.0);
        // Pallet 802 has two pieces in the database, but 9004 is reversed and is not counted.
        QCOMPARE(q->FieldByName(QStringLiteral("QTD_PECAS")).AsFloat(), 1.0);
        q->Next();
        QCOMPARE(q->FieldByName(QStringLiteral("ID_PALLET")).AsFloat(), 801.0);
        QCOMPARE(q->FieldByName(QStringLiteral("QTD_PECAS")).AsFloat(), 2.0);
        // Tenths are compared as whole numbers: 2.5 + 3.0 = 5.5 gives 55.
        QCOMPARE(qRound64(q->FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat() * 10), 55);
        // The tare of 0.5 is added for each piece: 5.5 + 2 x 0.5 = 6.5 gives 65.
        QCOMPARE(qRound64(q->FieldByName(QStringLiteral("PESO_BRUTO")).AsFloat() * 10), 65);
        QCOMPARE(t().Q_PesagemGancheira->RecordCount(), 3);
        // Pieces 9001 to 9003 and the hook-rail piece 9005; the reversed 9004 and 9006 of the
        // other order stay out.
        QCOMPARE(t().Q_PesagemQuarteio->RecordCount(), 4); // the day's weighings of the order, any origin

        // A refresh keeps the pallet in view.
        q->Locate(QStringLiteral("ID_PALLET"), 801.0);
        // Pallet 805 sorts ahead of the others, so a refresh that went back to the first row, or
        // kept the row's position, would land on another pallet than 801.
        peca(9007, 805, 1.0);
        t().AtualizaPallets();
        QCOMPARE(q->RecordCount(), 3);
        QCOMPARE(q->FieldByName(QStringLiteral("ID_PALLET")).AsFloat(), 801.0);
    }

    // --- keys and reader ---

    void keysMoveTheFocus_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("foco");
        QTest::newRow("F2 order") << int(Qt::Key_F2) << "edtOrdemProducao";
        QTest::newRow("F3 product") << int(Qt::Key_F3) << "edtProduto";
        QTest::newRow("F4 address") << int(Qt::Key_F4) << "cbxEnderecamento";
        QTest::newRow("F8 tare") << int(Qt::Key_F8) << "edtTara";
    }
    void keysMoveTheFocus() {
        QFETCH(int, tecla);
        QFETCH(QString, foco);
        abre();
        abrePesagem();
        // The focus starts away from the target, on the order field when the tare is the target,
        // so a key that did nothing would fail the row.
        t().edtTara->setFocus();
        if (foco == QStringLiteral("edtTara"))
            t().edtOrdemProducao->setFocus();
        f->tecla(Qt::Key(tecla));
        QVERIFY(QApplication::focusWidget());
        QWidget* w = QApplication::focusWidget();
        // The focus may sit on an inner editor of a compound control, so the search climbs the
        // parents until the name matches; w ends up null when none does.
        while (w && w->objectName() != foco)
            w = w->parentWidget();
        QVERIFY2(w, qPrintable(QApplication::focusWidget()->objectName()));
        QCOMPARE(f->mensagens().join(QLatin1Char('|')), QString());
    }

    void f5ConfirmsOnlyWhenArmedAndF6StartsANewHook() {
        abre();
        confirmacaoContada();
        abrePesagem();
        f->produtoAceito(1.0);
        // No weight has been read yet, so Confirm is not armed and the key must pass without a
        // click.
        f->tecla(Qt::Key_F5);
        QCOMPARE(m_confirmacoes, 0);
        const double antes = t().id_pallet;
        // These lines put the window into the middle of a hook, with a reversal pending and the
        // product entry locked, so that each check after F6 shows a change made by that key.
        t().IniciandoNovoPallet = false;
        t().pesandoNovoPallet = false;
        t().pesoGancheiraOLD = 15.0;
        t().Estorno = true;
        t().HabilitaEntradaPesagem(false);
        f->tecla(Qt::Key_F6);
        QVERIFY(t().id_pallet > antes);
        QVERIFY(t().IniciandoNovoPallet);
        QVERIFY(t().pesandoNovoPallet);
        QVERIFY(!t().Estorno);
        QCOMPARE(t().pesoGancheiraOLD, 15.0); // the baseline waits for the hook to come off
        QVERIFY(t().edtProduto->isEnabled());
        QVERIFY(t().btnProduto->isEnabled());
        // No pallet row is written for a number drawn without a piece.
        QCOMPARE(
            f->scalar(QStringLiteral("SELECT COUNT(*) FROM kovra_pcp.pallet WHERE id_pallet >= :p"), {antes})
                .toInt(),
            0);
    }

    // The serial reader only moves the focus on; it reads no label on this screen.
    void theReaderMovesTheFocusOn() {
        // The station is set up before the window opens, since the window connects the reader's
        // port while opening.
        f->estacao(QStringLiteral("S"), QStringLiteral("S"));
        abre();
        abrePesagem();
        QVERIFY(t().ComPortLeitor->Connected());
        // A known text is put in the message label first; finding it empty later shows that the
        // reading cleared it.
        t().Mensagem(QStringLiteral("antes"));
        t().edtOrdemProducao->setFocus();
        QWidget* antes = QApplication::focusWidget();
        f->leitor.read("789123");
        // The bytes come through a port and are handled in the event loop, so the test polls for
        // the code before it looks at the focus.
        QTRY_VERIFY_WITH_TIMEOUT(t().CodBarra == QStringLiteral("789123"), 5000);
        QVERIFY(QApplication::focusWidget() != antes);
        QVERIFY(t().lblMensagem->text().isEmpty());
        // The order field had the focus when the code came in; its unchanged text shows that the
        // digits were not typed into it.
        QCOMPARE(t().edtOrdemProducao->text(), QStringLiteral("5002"));
        QCOMPARE(f->mensagens().join(QLatin1Char('|')), QString());
    }

    void limpaPesagemLeavesTheScreenReadyForTheNextPiece() {
        abre();
        abrePesagem();
        // An error flag and an armed Confirm are set by hand, so that the checks below show what
        // LimpaPesagem itself puts back.
        t().erro = true;
        t().btnConfirma->setEnabled(true);
        t().LedConfirma->SetActive(true);
        // Written straight to the database behind the open window; the list can show it only
        // because LimpaPesagem reads the weighings again.
        peca(9101, 901, 2.0);
        t().LimpaPesagem();
        QVERIFY(!t().erro);
        QVERIFY(!t().btnConfirma->isEnabled());
        QVERIFY(!t().LedConfirma->Active());
        QCOMPARE(t().Q_PesagemQuarteio->RecordCount(), 1);
        QCOMPARE(QApplication::focusWidget(), t().edtProduto);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The class is declared in a .cpp file, so its generated moc code has to be included after
// it.
QTEST_MAIN(tst_CorteMenorCiclo)
#include "tst_cortemenor_ciclo.moc"
