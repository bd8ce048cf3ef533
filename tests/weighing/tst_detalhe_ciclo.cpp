// The hook-rail weighing screen through its own window: set-up, keys, F1 and F6, the grids,
// and the weighing cycle fed by the simulator's scale over a pseudo-terminal and over
// loopback TCP.

#include "DetalheFixture.h"

#include "weighing/U_PesagemGancheira.h"

#include "devices/U_RotinaBalanca.h"
#include "forms/NumEdit.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/io/ClientSocket.h"
#include "platform/io/ComPort.h"
#include "platform/text/IniFiles.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DBGrid.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using detalhe::DetalheFixture;

namespace {

// The weight a text of the simulator's default layout carries, in grams.
qint64 gramasDoTexto(const QString& texto) {
    // Skips two characters and reads the next seven as a whole number, so digits 0040001 give
    // 40001, which is 40.001 kg. QString::toLongLong returns 0 for anything that is not a number,
    // which would show up as a break in a rising series.
    return texto.mid(2, 7).toLongLong();
}

} // namespace

// Qt Test runs the private slots as tests and calls init() and cleanup() around every data row, so
// a window or setting changed by one row does not reach the next. Tests change the line,
// parameters, station or database through the fixture first and call abre() afterwards, because
// the screen takes those values in while it opens.
class tst_DetalheCiclo : public QObject {
    Q_OBJECT

private:
    // Owns the window under test through its tela member. Destroying the fixture, or resetting
    // tela, ends the life of every reference a test took from abre().
    std::unique_ptr<DetalheFixture> f;

    // Usable only after abre() has created the window, since it dereferences tela without a check.
    TF_PesagemGancheiraDetalhe& t() { return *f->tela; }

    // The confirmation is recorded instead of run: the cycle's part ends where it clicks
    // the confirmation button.
    void confirmacaoGravada() { QObject::disconnect(t().btnConfirma, &QPushButton::clicked, &t(), nullptr); }

    // Weighing opened (F1) and texts flowing, as after a label has been accepted.
    void abrePesagem() {
        // F1 is a toggle, so this helper expects weighing to be closed. Called with weighing open
        // it would close it, and the caption check below would fail.
        f->tecla(Qt::Key_F1);
        QCOMPARE(t().btnAbrirPesagem->text(), QStringLiteral("F1-E&ncerrar Pesagem"));
        // F1 alone does not make the screen read the scale: it waits for a label or product.
        // Setting the flag here spares the tests that step, and nothingIsReadWhileNotWeighing
        // checks the difference.
        t().SetPesando(true);
    }

    // A hook of today at this terminal with `pecas` pieces of `peso` kg each.
    void gancheira(int idPallet, int pecas, double peso, int primeiroId) {
        // Writes one pallet row and, for each piece, an entry lot and a weighing that share one
        // id. Ids run from primeiroId to primeiroId + pecas - 1, so callers must leave room
        // between hooks: 910001, 910011 and 910021 do not collide. With zero pieces only the
        // pallet is written.
        f->exec(QStringLiteral("INSERT INTO kovra_pcp.pallet (id_pallet, data_abertura, tipo, nome_terminal, "
                               "codigo_almoxarifado) VALUES (:id, :agora, 'M', 'ESTACAO01', 10)"),
                {idPallet, QDateTime::currentDateTime()});
        for (int i = 0; i < pecas; ++i) {
            const int id = primeiroId + i;
            f->exec(QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                                   "sequencial_produto, peso, quantidade, id_tabela_pcp, id_pallet, "
                                   "nome_terminal) VALUES (:id, :caixa, 1002, :peso, 1, 5001, :pallet, "
                                   "'ESTACAO01')"),
                    {id, QString::number(id), peso, idPallet});
            // The tare is 0, so a hook's net weight is simply pecas times peso: two pieces of 25
            // kg make the 50 kg that the F6 and grid tests count on.
            f->exec(
                QStringLiteral("INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, "
                               "sequencial_produto, data_movimentacao, peso, tara, id_linha_producao, "
                               "origem, id_pallet, id_lote_entrada, nome_terminal) VALUES (:id, 10, 1002, "
                               ":agora, :peso, 0, 1, 'G', :pallet, :id, 'ESTACAO01')"),
                {id, QDateTime::currentDateTime(), peso, idPallet});
        }
    }

private slots:
    void init() { f = std::make_unique<DetalheFixture>(); }
    void cleanup() { f.reset(); }

    // --- set-up ---

    void showsTheOrderTheTerminalAndAClosedWeighing() {
        auto& tela = f->abre();
        QCOMPARE(f->mensagens(), QStringList());
        QCOMPARE(tela.windowTitle(), QStringLiteral("Detalhes da Pesagem Gancheira"));
        QCOMPARE(tela.txtOrdemProducao->text(), QStringLiteral("5001"));
        QCOMPARE(tela.txtTerminal->text(), QStringLiteral("ESTACAO01"));
        QCOMPARE(tela.btnAbrirPesagem->text(), QStringLiteral("F1-&Abrir Pesagem"));
        QVERIFY(!tela.Pesando());
        QVERIFY(!tela.btnConfirma->isEnabled());
        QVERIFY(!tela.LedConfirma->Active());
        QVERIFY(!tela.chkPesagemAuto->isEnabled());
        QVERIFY(!tela.edtTara->isEnabled());
        QCOMPARE(tela.lblContador->text(), QStringLiteral("0"));
        QCOMPARE(tela.cbxEnderecamento->currentText(), QStringLiteral("TRILHO 01"));
        QCOMPARE(tela.codigo_almox, 10.0);
        QCOMPARE(tela.id_layout, 2.0);
        QVERIFY(tela.ComPortBalanca->Connected()); // COM3 is the simulator's pseudo-terminal
        QCOMPARE(tela.F_Impressora->Porta(), QStringLiteral("PRN"));
    }

    // The real production list opens the screen for a hook-rail line and the screen reads
    // the list's line, parameters, scale row and order through it.
    void openedFromTheProductionList() {
        f->lista.idTabelaPcp = 0; // the stand-in is not used here
        auto lista = std::make_unique<TF_PesagemGancheira>(nullptr);
        lista->show();
        lista->cmbLinha->SetKeyValue(1);
        // Filled from inside the dialog's own event loop and compared only after that loop has
        // ended, because the window may no longer exist by then.
        QStringList visto;
        QTimer vigia;
        // The click on btnPesagem does not return while the screen is open as a modal dialog, so
        // its fields have to be read by a timer that fires inside that nested loop.
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto* d = qobject_cast<TF_PesagemGancheiraDetalhe*>(QApplication::activeModalWidget());
            // The timer may fire before the dialog is up, or again after the values were taken.
            // Both cases are skipped, so the list holds one set of values.
            if (!d || !visto.isEmpty())
                return;
            visto << d->txtOrdemProducao->text() << QString::number(d->tipo_movimento_entrada)
                  << QString::number(d->tipo_movimento_saida) << d->especie_movimento
                  << QString::number(d->id_layout) << QString::number(d->codigo_almox)
                  << QString::number(d->id_linha_producao) << QString::number(d->Q_Pallet->Active())
                  << QString::number(d->ComPortBalanca->Connected());
            // Ends the modal loop. Without it the click below would never return and the test
            // would hang.
            d->close();
        });
        // Must be running before the click, since no statement after the click is reached until
        // the dialog has closed.
        vigia.start(10);
        lista->btnPesagem->click();
        QCOMPARE(visto, (QStringList{"5001", "501", "502", "PRD", "2", "10", "1", "1", "1"}));
        QCOMPARE(f->mensagens(), QStringList());
    }

    // Each row changes a single value in the line or the parameters before the screen opens. An
    // empty QVariant stands for a setting nobody filled in; the other rows give a value that is
    // present but not usable, such as address 999 or a limit of 0.
    void missingSettingsAreReportedAndTheScreenStillOpens_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("production store")
            << "linha"
            << "CODIGO_ALMOXARIFADO_PRODUCAO" << QVariant()
            << "É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! ";
        QTest::newRow("store address")
            << "linha"
            << "ID_ENDERECO_ALMOXARIFADO" << QVariant()
            << "É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! ";
        QTest::newRow("address that is not active")
            << "linha"
            << "ID_ENDERECO_ALMOXARIFADO" << QVariant(999.0) << "Endereço do Almoxarifado Inválido";
        QTest::newRow("entry movement") << "parametros"
                                        << "TIPO_MOV_QUARTEIO_ENTRADA" << QVariant()
                                        << "É necessário informar o Tipo de Movimento de Entrada do Quarteio "
                                           "no Cadastro de Parâmetros de "
                                           "Produção! ";
        QTest::newRow("exit movement")
            << "parametros"
            << "TIPO_MOV_QUARTEIO_SAIDA" << QVariant()
            << "É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de "
               "Produção! ";
        QTest::newRow("hook label layout") << "parametros"
                                           << "LAYOUT_GANCHEIRA" << QVariant()
                                           << "É necessário configurar o Layout de Etiqueta da Gancheira no "
                                              "Cadastro de Parâmetros de Produção! ";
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
        // The changed value has to be in place before this call, because the checks that report it
        // run while the screen opens.
        auto& tela = f->abre();
        // Comparing the whole list also proves that one missing setting does not set off further
        // messages.
        QCOMPARE(f->mensagens(), QStringList{mensagem});
        QVERIFY(tela.isVisible());
        QVERIFY(tela.Q_Pallet->Active());
        // This text also has its font size checked: the request must ask for size 18.
        if (campo == QStringLiteral("LIMITE_PESO_MINIMO_QUARTEIO"))
            QCOMPARE(f->dialogos.shown.first().fontSize, 18);
    }

    void printerPortIsStoredOnCloseAndThePortsClose() {
        auto& tela = f->abre();
        QCOMPARE(tela.F_Impressora->Porta(), QStringLiteral("PRN")); // nothing stored yet
        // The combo is editable, so a port can be typed that its list does not offer.
        tela.F_Impressora->cmbPortaImpressora->setEditText(QStringLiteral("LPT1"));
        // Escape closes the window, and closing is what writes the INI file and releases the
        // scale's port. The file can be read only after this.
        f->tecla(Qt::Key_Escape);
        QVERIFY(tela.isHidden());
        QVERIFY(!tela.ComPortBalanca->Connected());
        QVERIFY(!tela.Pesando());
        const platform::text::TIniFile ini(f->pasta.filePath(QStringLiteral("PORTIMPRESSORA.INI")));
        QCOMPARE(
            ini.ReadString(QStringLiteral("F_PesagemGancheiraDetalhe"), QStringLiteral("PORTIMPRESSORA"), {}),
            QStringLiteral("LPT1"));
        // The next screen finds it.
        f->tela.reset();
        // The reference tela points to a destroyed window from here on, so the new window is
        // reached through the value abre() returns.
        QCOMPARE(f->abre().F_Impressora->Porta(), QStringLiteral("LPT1"));
    }

    // --- keys ---

    void f1TwiceClosesWeighingAgain() {
        // Opening and closing are checked as a pair: what the first F1 enables and fills, the
        // second must undo, down to the texts of the weight labels.
        auto& tela = f->abre();
        f->tecla(Qt::Key_F1);
        QCOMPARE(tela.btnAbrirPesagem->text(), QStringLiteral("F1-E&ncerrar Pesagem"));
        QVERIFY(tela.Nova_Pesagem);
        QVERIFY(tela.lblPesagemDesativada->isHidden());
        QCOMPARE(tela.txtPesoBruto->text(), QStringLiteral("0.000"));
        QCOMPARE(tela.lblPesoPeca->text(), QStringLiteral("Peso Peça"));
        QVERIFY(tela.chkPesagemAuto->isEnabled());
        QVERIFY(tela.edtTara->isEnabled());

        f->tecla(Qt::Key_F1);
        QCOMPARE(tela.btnAbrirPesagem->text(), QStringLiteral("F1-&Abrir Pesagem"));
        QVERIFY(!tela.Pesando());
        QVERIFY(!tela.Nova_Pesagem);
        QVERIFY(tela.lblPesagemDesativada->isVisible());
        QCOMPARE(tela.lblPesagemDesativada->text(), QStringLiteral("Pesagem Desativada"));
        QCOMPARE(tela.lblPesagemDesativada->width(), tela.pnlPeso->width() - 4);
        // Closing empties these labels instead of writing zeros. F6 depends on it: with no number
        // in the weight label its conversion fails, and no hook is started while weighing is
        // closed.
        for (QLabel* l : {tela.txtPesoBruto, tela.txtTara, tela.txtPesoLiquido, tela.lblPesoBruto,
                          tela.lblTara, tela.lblPesoPeca})
            QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
        QCOMPARE(f->mensagens(), QStringList());
    }

    // Each key reaches its control or its button; what the toolbar buttons then do is theirs,
    // so here the buttons are only watched.
    void keyMap_data() {
        // An empty foco or botao means that part is not checked in the row. Ctrl+F2 and Ctrl+F3
        // name both, because they move the focus just as the plain key does and also click a
        // button.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QString>("botao");
        QTest::newRow("F2") << int(Qt::Key_F2) << 0 << "chkManual"
                            << "";
        QTest::newRow("Ctrl+F2") << int(Qt::Key_F2) << int(Qt::ControlModifier) << "chkManual"
                                 << "btnEstorno";
        QTest::newRow("F3") << int(Qt::Key_F3) << 0 << "edtProduto"
                            << "";
        QTest::newRow("Ctrl+F3") << int(Qt::Key_F3) << int(Qt::ControlModifier) << "edtProduto"
                                 << "btnUltimaEtiqueta";
        QTest::newRow("F4") << int(Qt::Key_F4) << 0 << "cbxEnderecamento"
                            << "";
        QTest::newRow("F6") << int(Qt::Key_F6) << 0 << ""
                            << "btnGancheira";
        QTest::newRow("F7") << int(Qt::Key_F7) << 0 << "edtManualID"
                            << "";
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << "edtTara"
                            << "";
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << ""
                            << "btnEtiquetaPallet";
        QTest::newRow("F10") << int(Qt::Key_F10) << 0 << ""
                             << "btnSegundaViaGarrao";
        QTest::newRow("F11") << int(Qt::Key_F11) << 0 << ""
                             << "btnSegundaVia";
    }
    void keyMap() {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        QFETCH(QString, foco);
        QFETCH(QString, botao);
        auto& tela = f->abre();
        abrePesagem(); // enables the tare edit
        std::unique_ptr<QSignalSpy> cliques;
        if (!botao.isEmpty()) {
            auto* b = tela.findChild<QAbstractButton*>(botao);
            QVERIFY(b);
            // Removes only the connections from this signal to the screen, so the button's real
            // action does not run. The spy is a different receiver and still counts the click.
            QObject::disconnect(b, &QAbstractButton::clicked, &tela, nullptr);
            cliques = std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked);
        }
        // Sent after the spy is in place, or the click would be missed.
        f->tecla(Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        if (!foco.isEmpty()) {
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        }
        if (cliques)
            QCOMPARE(cliques->size(), 1);
        QCOMPARE(f->mensagens(), QStringList());
    }

    // F5 is pressed twice, before and after a weight above the minimum of 2 kg. The first press
    // must do nothing although weighing is open and a label is accepted, which shows that the key
    // follows the state of the confirmation button.
    void f5ConfirmsOnlyWhenArmed() {
        auto& tela = f->abre();
        abrePesagem();
        f->etiquetaAceita();
        // Set after the label has been accepted, so that the test's own minimum is the one in
        // force when the weight arrives.
        tela.PesoMinimoNovaPesagem = 2;
        confirmacaoGravada();
        QSignalSpy cliques(tela.btnConfirma, &QPushButton::clicked);
        f->tecla(Qt::Key_F5);
        QCOMPARE(cliques.size(), 0);
        QVERIFY(f->pesa(5));
        QVERIFY(tela.btnConfirma->isEnabled());
        f->tecla(Qt::Key_F5);
        QCOMPARE(cliques.size(), 1);
        QCOMPARE(f->mensagens(), QStringList());
    }

    // The rows cover three outcomes of the timer's handler: it writes the waiting text, clears the
    // bar, or leaves the bar alone in reversal mode. An error clears the bar even while weighing
    // is on.
    void messageBarAfterAConfirmation_data() {
        QTest::addColumn<bool>("estorno");
        QTest::addColumn<bool>("pesando");
        QTest::addColumn<bool>("erro");
        QTest::addColumn<QString>("texto");
        QTest::newRow("weighing") << false << true << false << "Aguardando Pesagem Produto...";
        QTest::newRow("not weighing") << false << false << false << "";
        QTest::newRow("after an error") << false << true << true << "";
        QTest::newRow("reversal keeps its own message") << true << true << false << "Modo de Estorno";
    }
    void messageBarAfterAConfirmation() {
        QFETCH(bool, estorno);
        QFETCH(bool, pesando);
        QFETCH(bool, erro);
        QFETCH(QString, texto);
        auto& tela = f->abre();
        // Gives the bar a known text beforehand, so a cleared bar can be told from one that was
        // left untouched.
        tela.Mensagem(QStringLiteral("Modo de Estorno"));
        tela.Estorno = estorno;
        tela.SetPesando(pesando);
        tela.erro = erro;
        // Starts the screen's own timer with a delay of 1 ms, so its handler runs almost at once.
        // The wait below ends when the timer is no longer active, which means it has fired.
        tela.tmMensagem->start(1);
        QTRY_VERIFY_WITH_TIMEOUT(!tela.tmMensagem->isActive(), 2000);
        QCOMPARE(tela.lblMensagem->text(), texto);
    }

    // Locking only disables the controls, while unlocking also wipes the previous product. The
    // texts are therefore filled in between the two calls, so that the checks for empty fields
    // have something to prove.
    void weighingEntryLocksAndUnlocks() {
        auto& tela = f->abre();
        tela.HabilitaEntradaPesagem(false);
        QVERIFY(!tela.cbxEnderecamento->isEnabled());
        QVERIFY(tela.edtProduto->isReadOnly());
        QVERIFY(!tela.edtTara->isEnabled());
        QVERIFY(!tela.btnProduto->isEnabled());
        f->produtoAceito();
        tela.edtProduto->setText(QStringLiteral("1002"));
        tela.txtProduto->setText(QStringLiteral("PONTA DE AGULHA"));
        tela.HabilitaEntradaPesagem(true);
        QVERIFY(tela.cbxEnderecamento->isEnabled());
        QVERIFY(!tela.edtProduto->isReadOnly());
        QVERIFY(tela.edtTara->isEnabled());
        QVERIFY(tela.btnProduto->isEnabled());
        QVERIFY(tela.edtProduto->text().isEmpty());
        QVERIFY(tela.txtProduto->text().isEmpty());
        // Both queries must be closed as well. A label or product left open would count as
        // accepted for the next piece.
        QVERIFY(!tela.Q_Produto->Active());
        QVERIFY(!tela.Q_DadosEtiqueta->Active());
    }

    // --- F6: a new hook, or the last one still on the scale ---

    void f6NewHookOrLastHook_data() {
        // The offset is added to a hook of 50 kg. The limit of 0.1 kg belongs to the range on both
        // sides, so 49.9 and 50.1 continue the hook while 49.89 and 50.11 start a new one. In
        // doubles 50.1 - 50 comes out slightly above 0.1, so a bare comparison of that difference
        // with 0.1 would fail the first row.
        QTest::addColumn<double>("acima");
        QTest::addColumn<bool>("continua");
        QTest::newRow("+0.1 continues") << 0.1 << true;
        QTest::newRow("-0.1 continues") << -0.1 << true;
        QTest::newRow("exactly the hook continues") << 0.0 << true;
        QTest::newRow("+0.11 is a new hook") << 0.11 << false;
        QTest::newRow("-0.11 is a new hook") << -0.11 << false;
    }
    void f6NewHookOrLastHook() {
        QFETCH(double, acima);
        QFETCH(bool, continua);
        // Two pieces of 25 kg: the last hook in the database weighs 50 kg, the figure the scale's
        // weight is compared with.
        gancheira(900001, 2, 25.0, 910001);
        auto& tela = f->abre();
        abrePesagem();
        QVERIFY(f->pesa(50.0 + acima));
        // No reference has been taken yet and the tare is zero, so the net label shows the full
        // load, for example 50.110.
        QCOMPARE(tela.txtPesoLiquido->text(), QString::number(50.0 + acima, 'f', 3));
        f->tecla(Qt::Key_F6);
        QVERIFY(tela.edtProduto->isEnabled() && !tela.edtProduto->isReadOnly());
        if (continua) {
            // The screen asks before it takes up the old hook. No answer is set in this test, so
            // the fixture's default reply applies, and it lets the hook continue.
            QCOMPARE(f->mensagens(),
                     QStringList{QStringLiteral(
                         "Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?")});
            QCOMPARE(tela.id_pallet, 900001.0);
            QCOMPARE(tela.lblPallet->text(), QStringLiteral("900001"));
            QCOMPARE(tela.lblContador->text(), QStringLiteral("2"));
            QVERIFY(!tela.IniciandoNovoPallet);
            QVERIFY(!tela.pesandoNovoPallet);
            // The reference becomes the weight on the scale, 50.1 in the first row, and not the
            // 50.0 added up from the database. The next piece is then measured from the real load,
            // and the small difference is not charged to it.
            QCOMPARE(tela.pesoGancheiraOLD, 50.0 + acima);
        } else {
            QCOMPARE(f->mensagens(), QStringList());
            // The new hook has an id of its own at once, before any piece is weighed.
            QVERIFY(tela.id_pallet > 0 && tela.id_pallet != 900001.0);
            QCOMPARE(tela.lblPallet->text(), QString::number(qint64(tela.id_pallet)));
            QCOMPARE(tela.lblContador->text(), QStringLiteral("0"));
            QVERIFY(tela.IniciandoNovoPallet);
            QVERIFY(tela.pesandoNovoPallet);
            // With a reference of 0 the first piece is measured against the tare alone, as the
            // last row of cycle_data works out.
            QCOMPARE(tela.pesoGancheiraOLD, 0.0);
        }
    }

    void f6AnsweredNoLeavesTheHookAsItWas() {
        gancheira(900001, 2, 25.0, 910001);
        auto& tela = f->abre();
        abrePesagem();
        QVERIFY(f->pesa(50.05));
        // Replaces the fixture's default reply, so the same question that continues the hook in
        // f6NewHookOrLastHook is now refused.
        f->dialogos.answer = [](const platform::ui::MessageRequest&) { return int(platform::ui::mrNo); };
        f->tecla(Qt::Key_F6);
        QCOMPARE(f->mensagens().size(), 1);
        // An id of 0 means no hook is chosen: the refusal neither takes up hook 900001 nor opens a
        // new one.
        QCOMPARE(tela.id_pallet, 0.0);
        QVERIFY(tela.lblPallet->text().isEmpty());
    }

    void f6WithWeighingClosedStartsNoHook() {
        auto& tela = f->abre();
        f->tecla(Qt::Key_F1);
        f->tecla(Qt::Key_F1); // closed again: the weight labels are empty
        // Drops whatever was shown so far, so the count at the end covers F6 alone.
        f->dialogos.shown.clear();
        f->tecla(Qt::Key_F6);
        // The weight is converted before a hook is created, so the failed conversion leaves no
        // half-started hook behind.
        QCOMPARE(tela.id_pallet, 0.0);
        QCOMPARE(f->mensagens().size(), 1); // the conversion error, through the error handler
    }

    // --- grids ---

    void gridKeepsTheFocusedHookAndListsANewOneFirst() {
        gancheira(900001, 2, 25.0, 910001);
        gancheira(900002, 1, 30.0, 910011);
        auto& tela = f->abre();
        // On opening, the cursor stands on the newest hook, which is why the test has to move it
        // away before refreshing.
        QCOMPARE(tela.Q_Pallet->FieldByName(QStringLiteral("ID_PALLET")).AsFloat(), 900002.0);
        QVERIFY(tela.Q_Pallet->Locate(QStringLiteral("ID_PALLET"), 900001.0));
        // Written straight to the database, as another session would do it, so the screen learns
        // of it only through AtualizaGrid().
        gancheira(900003, 1, 28.0, 910021);
        tela.AtualizaGrid();
        // The refresh finds the focused hook again by its id and not by its row number: 900001 was
        // second in the list and is third once 900003 has been added on top.
        QCOMPARE(tela.Q_Pallet->FieldByName(QStringLiteral("ID_PALLET")).AsFloat(), 900001.0);
        QCOMPARE(tela.Q_Pallet->FieldByName(QStringLiteral("QTD_PECAS")).AsFloat(), 2.0);
        QCOMPARE(tela.Q_Pallet->FieldByName(QStringLiteral("PESO_LIQUIDO")).AsFloat(), 50.0);
        tela.Q_Pallet->First();
        QCOMPARE(tela.Q_Pallet->FieldByName(QStringLiteral("ID_PALLET")).AsFloat(), 900003.0);
        // Every weighing of these hooks, newest first.
        tela.Q_PesagemGancheira->First();
        QCOMPARE(tela.Q_PesagemGancheira->FieldByName(QStringLiteral("PALLET")).AsFloat(), 900003.0);
    }

    // Piece control: the counters show when the order's destination asks for them (the
    // domestic destination for an order without a sales order, else the sales order's) and
    // the line does not switch them off.
    void pieceControl_data() {
        // The first number belongs to destination 1, the domestic one. The last row sets it to 0
        // and still expects the counters, because the order is tied to a sales order whose
        // destination 77 has piece control on.
        QTest::addColumn<int>("controleInterno");
        QTest::addColumn<int>("desativadoNaLinha");
        QTest::addColumn<bool>("ordemDeVenda");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("domestic destination with piece control") << 1 << 0 << false << true;
        QTest::newRow("domestic destination without it") << 0 << 0 << false << false;
        QTest::newRow("switched off on the line") << 1 << 1 << false << false;
        QTest::newRow("the sales order's destination decides") << 0 << 0 << true << true;
    }
    void pieceControl() {
        QFETCH(int, controleInterno);
        QFETCH(int, desativadoNaLinha);
        QFETCH(bool, ordemDeVenda);
        QFETCH(bool, visivel);
        f->exec(QStringLiteral("UPDATE kovra_pec.destino_abate SET utiliza_controle_peca = :c WHERE "
                               "id_destino_abate = 1"),
                {controleInterno});
        if (ordemDeVenda) {
            f->exec(QStringLiteral(
                "INSERT INTO kovra_pec.destino_abate (id_destino_abate, descricao, "
                "mercado_interno, tipo_destino, utiliza_controle_peca, modelo_rastreabilidade) "
                "VALUES (77, 'EXPORTACAO', 0, 'E', 1, 'S')"));
            f->exec(QStringLiteral("INSERT INTO kovra_ven.ordem_venda (id_ordem_venda, codigo_empresa, "
                                   "id_destino_abate) VALUES (770, 1, 77)"));
            f->exec(
                QStringLiteral("UPDATE kovra_pcp.tabela_pcp SET id_ordem_venda = 770 WHERE id_tabela_pcp = "
                               "5001"));
        }
        // The line's switch wins over the destination: in the third row the destination asks for
        // the counters and they stay hidden.
        f->lista.linha.insert(QStringLiteral("DESATIVAR_CONTROLE_PC_PRODUZ"), desativadoNaLinha);
        gancheira(900001, 1, 25.0, 910001);
        auto& tela = f->abre();
        tela.AtualizaGrid();
        QCOMPARE(tela.utilizaControlePC, visivel);
        QCOMPARE(tela.gbRastreabilidadePc->isVisible(), visivel);
        // With piece control off there are no counters to check, so the rest of the test applies
        // to visible rows only.
        if (!visivel)
            return;
        QVERIFY(tela.Q_Rastreabilidade->Active());
        QCOMPARE(tela.Q_Rastreabilidade->RecordCount(), 1);
        // Reads the query's current record at each call, so the same lambda gives fresh figures
        // after a refresh. The figures from before are kept in plain doubles for that comparison.
        const auto contador = [&](const char* campo) {
            return tela.Q_Rastreabilidade->FieldByName(QString::fromLatin1(campo)).AsFloat();
        };
        const double produzidas = contador("QUANTIDADE_PC_SAIDA_PRODUTO");
        const double restante = contador("QUANTIDADE_PC_RESTANTE");
        // The remaining pieces are what came in less all that went out, whether as this product,
        // through its group or through a composition.
        QCOMPARE(restante, contador("QUANTIDADE_PC_ENTRADA_CONV") -
                               (produzidas + contador("QUANTIDADE_PC_SAIDA_GRUPO") +
                                contador("QUANTIDADE_PC_COMPOSICAO")));
        // One more piece of the product on a new hook.
        gancheira(900002, 1, 26.0, 910011);
        tela.AtualizaGrid();
        // One more piece raises the produced count by one and lowers the remainder by one,
        // whatever it weighs. A hook of 26 kg with one piece counts as 1.
        QCOMPARE(contador("QUANTIDADE_PC_SAIDA_PRODUTO"), produzidas + 1);
        QCOMPARE(contador("QUANTIDADE_PC_RESTANTE"), restante - 1);
        QCOMPARE(f->mensagens(), QStringList());
    }

    // --- the weighing cycle ---

    // Steps: "M=", "R=", "tara=" set the minimum, the reference and the tare edit; "etiqueta"
    // and "produto" stand for an accepted label and product; "auto" checks automatic mode;
    // "estorno", "novo" and "erro" set the reversal, new-hook and error states; "e:<kg>" and
    // "i:<kg>" are steady and unsteady texts from the scale; "confirmada" is what a
    // successful confirmation does to the cycle.
    void cycle_data() {
        // After the steps come the expected end state of the LED, the clicks on the confirmation
        // button, the reference weight and the net label.
        QTest::addColumn<QStringList>("passos");
        QTest::addColumn<bool>("led");
        QTest::addColumn<int>("cliques");
        QTest::addColumn<double>("referencia");
        QTest::addColumn<QString>("liquido");

        // With a reference of 100 kg and a minimum of 2.5 kg, the scale has to show 102.5 kg to
        // arm. The net label is the gross weight less the reference, so 102.499 shows 2.499 and
        // falls one gram short.
        const QStringList base{"M=2.5", "R=100", "etiqueta"};
        QTest::newRow("exactly M above R arms")
            << base + QStringList{"e:102.5"} << true << 0 << 100.0 << "2.500";
        QTest::newRow("M - 0.001 above R does not")
            << base + QStringList{"e:102.499"} << false << 0 << 100.0 << "2.499";
        QTest::newRow("no label never arms")
            << QStringList{"M=2.5", "R=100", "e:103"} << false << 0 << 100.0 << "3.000";
        QTest::newRow("an error blocks arming")
            << base + QStringList{"erro", "e:103"} << false << 0 << 100.0 << "3.000";
        // The unsteady text still updates the net label, which stays at 2.500, but it puts the LED
        // out again.
        QTest::newRow("unsteady weight disarms")
            << base + QStringList{"e:102.5", "i:102.5"} << false << 0 << 100.0 << "2.500";
        // The confirmation moves the reference to 102.5, so the same weight now gives a net of
        // 0.000. However often the scale repeats it, there is still one click.
        QTest::newRow("the confirmed weight does not arm again")
            << base + QStringList{"auto", "produto", "e:102.5", "confirmada", "e:102.5", "e:102.5"} << false
            << 1 << 102.5 << "0.000";
        // From the new reference of 102.5, the unsteady 104 does not arm, and the steady 105 gives
        // exactly 2.500 and clicks a second time. No confirmation follows that click, so the
        // reference stays at 102.5 and the LED stays lit.
        QTest::newRow("the next piece arms after the confirmed one")
            << base + QStringList{"auto", "produto", "e:102.5", "confirmada", "i:104", "e:105"} << true << 2
            << 102.5 << "2.500";
        QTest::newRow("automatic mode without a product lights the LED only")
            << base + QStringList{"auto", "e:102.5"} << true << 0 << 100.0 << "2.500";
        // In reversal the weight has to fall by the minimum. 98 is only 2 kg below the reference
        // of 100, so the reference stays and the mode goes on.
        QTest::newRow("reversal: the piece is still on the scale")
            << base + QStringList{"estorno", "e:98"} << false << 0 << 100.0 << "-2.000";
        // 97.5 is the full 2.5 kg below 100, so it becomes the reference and ends the reversal.
        // The following 100 is then an ordinary piece with a net of 2.500, and it arms.
        QTest::newRow("reversal: the piece taken off becomes the reference")
            << base + QStringList{"estorno", "e:97.5", "e:100"} << true << 0 << 97.5 << "2.500";
        // The reference of a new hook is 0, so the tare edit is taken off instead: 30 - 3 =
        // 27.000. Arming does not change the reference, only a confirmation does.
        QTest::newRow("first piece of a new hook weighs against the tare")
            << QStringList{"novo", "R=0", "tara=3", "M=2.5", "etiqueta", "e:30"} << true << 0 << 0.0
            << "27.000";
    }
    void cycle() {
        QFETCH(QStringList, passos);
        QFETCH(bool, led);
        QFETCH(int, cliques);
        QFETCH(double, referencia);
        QFETCH(QString, liquido);
        auto& tela = f->abre();
        abrePesagem();
        // Disconnects the real handler, so a click is only counted. The step "confirmada" decides
        // when the piece joins the hook.
        confirmacaoGravada();
        QSignalSpy confirmacoes(tela.btnConfirma, &QPushButton::clicked);
        // Remembers that the row began in reversal, because the screen may clear its own Estorno
        // flag while the steps run.
        bool estornoNoInicio = false;
        for (const QString& p : passos) {
            // Takes the part after '=', or after ':' when there is no '='. "M=2.5" gives 2.5,
            // "e:98" gives 98, and a bare word such as "auto" gives an empty text that is not
            // used.
            const QString v = p.section(u'=', 1).isEmpty() ? p.section(u':', 1) : p.section(u'=', 1);
            if (p.startsWith(QStringLiteral("M=")))
                tela.PesoMinimoNovaPesagem = v.toDouble();
            else if (p.startsWith(QStringLiteral("R=")))
                tela.pesoGancheiraOLD = v.toDouble();
            else if (p.startsWith(QStringLiteral("tara=")))
                tela.edtTara->SetValue(v.toDouble());
            else if (p == QStringLiteral("etiqueta"))
                f->etiquetaAceita();
            else if (p == QStringLiteral("produto"))
                f->produtoAceito();
            else if (p == QStringLiteral("auto"))
                tela.chkPesagemAuto->setChecked(true);
            else if (p == QStringLiteral("estorno"))
                tela.Estorno = estornoNoInicio = true;
            else if (p == QStringLiteral("novo"))
                tela.pesandoNovoPallet = true;
            else if (p == QStringLiteral("erro"))
                tela.erro = true;
            else if (p == QStringLiteral("confirmada"))
                tela.PecaConfirmada();
            else if (p.startsWith(QStringLiteral("e:")) || p.startsWith(QStringLiteral("i:")))
                QVERIFY2(f->pesa(v.toDouble(), p.startsWith(u'e')), qPrintable(p));
            else
                QFAIL(qPrintable(QStringLiteral("unknown step ") + p));
        }
        QCOMPARE(tela.LedConfirma->Active(), led);
        // The LED and the button must agree, since the button's state decides whether F5 confirms.
        QCOMPARE(tela.btnConfirma->isEnabled(), led);
        QCOMPARE(confirmacoes.size(), cliques);
        QCOMPARE(tela.pesoGancheiraOLD, referencia);
        QCOMPARE(tela.txtPesoLiquido->text(), liquido);
        QCOMPARE(f->mensagens(), QStringList());
        if (estornoNoInicio) {
            // The reversal rows start from a reference of 100, so any other value at the end shows
            // that the piece was seen leaving the scale.
            const bool retirada = referencia != 100.0;
            QCOMPARE(tela.Estorno, !retirada);
            // The text is the same in both reversal rows: ending the mode does not wipe the
            // message at once.
            QCOMPARE(tela.lblMensagem->text(),
                     QStringLiteral("Modo de Estorno, retire a peça da Balança...."));
        }
        // The new-hook state lasts as long as the reference is 0, that is, until a first piece has
        // been confirmed.
        if (passos.contains(QStringLiteral("novo")))
            QCOMPARE(tela.pesandoNovoPallet, referencia == 0.0);
    }

    // A text that arrives while the automatic confirmation is still running (its windows let
    // events through) is read after it, never inside it: the same steady weight cannot be
    // confirmed twice.
    void aTextArrivingDuringAConfirmationWaitsForIt() {
        auto& tela = f->abre();
        abrePesagem();
        tela.PesoMinimoNovaPesagem = 2.5;
        tela.pesoGancheiraOLD = 100;
        tela.chkPesagemAuto->setChecked(true);
        f->etiquetaAceita();
        f->produtoAceito();
        confirmacaoGravada();
        QSignalSpy confirmacoes(tela.btnConfirma, &QPushButton::clicked);
        // Starts at a value no count can have, so the check for 0 below fails if the handler never
        // ran.
        qint64 lidosDentro = -1;
        // A confirmation whose windows let events run: meanwhile the scale sends the same
        // weight again; at its end the piece joins the hook, as a recorded weighing does.
        connect(tela.btnConfirma, &QPushButton::clicked, this, [&] {
            const qint64 antes = tela.TextosProcessados();
            // Created before the text is sent, so that its arrival cannot slip past. Waiting on it
            // runs a nested event loop, much as an open window would.
            QSignalSpy pacote(tela.ComDataPacketBalanca, &platform::io::TComDataPacket::Packet);
            f->balanca.sendOne();
            pacote.wait(3000);
            // Gives a reading queued by the arrival time to run here if the screen allowed it.
            // Without this pause a count of zero would prove little.
            QTest::qWait(20);
            lidosDentro = tela.TextosProcessados() - antes;
            // Takes 102.5 as the reference before the handler returns. The held-back text is
            // therefore read with a net of 0 and cannot arm again.
            tela.PecaConfirmada();
        });
        QVERIFY(f->pesa(102.5));
        QCOMPARE(lidosDentro, 0);
        // The second text is delayed and not lost: once the handler has returned it is read too,
        // which makes two.
        QTRY_COMPARE_WITH_TIMEOUT(tela.TextosProcessados(), 2, 5000);
        QCOMPARE(confirmacoes.size(), 1);
        QVERIFY(!tela.LedConfirma->Active());
        QCOMPARE(tela.pesoGancheiraOLD, 102.5);
    }

    // The operator's road: weighing opened, a new hook, a label from the reader, the only
    // product that fits chosen by itself, and the scale arming at the product's minimum.
    void labelFromTheReaderThenTheScaleArms() {
        // Leaves a single product that suits the label, so the screen can choose it without
        // asking.
        f->exec(QStringLiteral("DELETE FROM kovra_pcp.item_tabela_pcp WHERE id_item_tabela_pcp IN (7, 8)"));
        f->estacao(QStringLiteral("S"), QStringLiteral("S"));
        auto& tela = f->abre();
        QCOMPARE(f->mensagens(), QStringList());
        f->tecla(Qt::Key_F1);
        f->tecla(Qt::Key_F6);
        QVERIFY(tela.pesandoNovoPallet);
        f->leitor.read("R0000000000105A2");
        // The reader's text arrives through the event loop, so the label's data and then the
        // product are waited for in the order the screen fills them.
        QTRY_VERIFY_WITH_TIMEOUT(tela.Q_DadosEtiqueta->Active() && tela.Q_DadosEtiqueta->RecordCount() > 0,
                                 5000);
        QTRY_COMPARE_WITH_TIMEOUT(tela.edtProduto->text(), QStringLiteral("1002"), 5000);
        // The screen set this flag itself once label and product were in. Unlike the tests built
        // on abrePesagem(), this one never calls SetPesando().
        QVERIFY(tela.Pesando());
        const double m = double(tela.PesoMinimoNovaPesagem);
        QVERIFY(m > 0);
        // The product's minimum may have more decimals than the scale sends, so it is rounded up
        // to a whole gram. A minimum of 2.4167 would give 2.417, which arms, while 2.416 one gram
        // below does not.
        const double acima = std::ceil(m * 1000) / 1000;
        QVERIFY(f->pesa(acima - 0.001));
        QVERIFY(!tela.LedConfirma->Active());
        QVERIFY(f->pesa(acima));
        QVERIFY(tela.LedConfirma->Active());
        QVERIFY(tela.btnConfirma->isEnabled());
        QCOMPARE(f->mensagens(), QStringList());
    }

    void nothingIsReadWhileNotWeighing() {
        auto& tela = f->abre();
        QVERIFY(f->pesa(12.0));
        f->tecla(Qt::Key_F1); // weighing open, but no label or product yet
        QVERIFY(f->pesa(13.0));
        // Both weights reached the screen and neither was read, the first with weighing closed and
        // the second for want of a label or product.
        QCOMPARE(tela.TextosProcessados(), 0);
        QCOMPARE(tela.txtPesoBruto->text(), QStringLiteral("0.000"));
        tela.SetPesando(true);
        QVERIFY(f->pesa(14.0));
        // Only the text sent after the flag was set is counted. The two earlier ones were dropped
        // and not kept for later.
        QCOMPARE(tela.TextosProcessados(), 1);
        QCOMPARE(tela.txtPesoBruto->text(), QStringLiteral("14.000"));
    }

    void networkScaleOverLoopback() {
        // Chosen before the screen opens, because the station's settings decide how it connects to
        // the scale.
        f->estacao(QStringLiteral("I"), QStringLiteral("L"));
        auto& tela = f->abre();
        QCOMPARE(f->mensagens(), QStringList());
        abrePesagem();
        f->etiquetaAceita();
        tela.PesoMinimoNovaPesagem = 1;
        QVERIFY(f->pesa(12.345));
        QCOMPARE(tela.txtPesoBruto->text(), QStringLiteral("12.345"));
        // The tare is shown as a deduction, with its minus sign even when it is zero.
        QCOMPARE(tela.txtTara->text(), QStringLiteral("-0.000"));
        QVERIFY(tela.LedConfirma->Active());
        tela.close();
        QVERIFY(!tela.ssClientBalanca->Active());
    }

    // A steady stream while the operator types: every text is read, in order, and the typing
    // gets through between texts; nothing is read while weighing is closed. Driven by counts,
    // not by the clock, so a loaded machine only makes it slower.
    void steadyStreamWhileTyping() {
        f->estacao(QStringLiteral("S"), QStringLiteral("L"), 5);
        auto& tela = f->abre();
        abrePesagem();
        f->etiquetaAceita();
        tela.PesoMinimoNovaPesagem = 2.5;
        tela.pesoGancheiraOLD = 40;
        tela.edtTara->setFocus();
        // The screen drops texts that waited over a second behind a stalled loop (a stale weight
        // is worse than none); a busy test machine can stall that long, and this case is about
        // order and typing, so here nothing goes stale.
        auto* leitura = tela.findChild<TLeituraBalanca*>();
        QVERIFY(leitura);
        leitura->SetAtrasoMaximo(600000);

        QList<qint64> gramas;
        // Collects from the signal for texts that were read, not for those that merely arrived, so
        // what comes in during the pause leaves no entry.
        connect(&tela, &TF_PesagemGancheiraDetalhe::TextoProcessado, this,
                [&](const QString& texto) { gramas << gramasDoTexto(texto); });
        int teclas = 0;
        QTimer digita;
        // Typing runs on the same event loop as the reading, so teclas can grow only if the screen
        // gives the loop a turn between texts. Backspace followed by 7 keeps the field from
        // growing and leaves it ending in 7.
        connect(&digita, &QTimer::timeout, this, [&] {
            QTest::keyClick(tela.edtTara, Qt::Key_Backspace);
            QTest::keyClick(tela.edtTara, Qt::Key_7);
            teclas += 2;
        });

        f->balanca.setWeight(40);
        f->balanca.setStable(true);
        // Each text weighs one gram more than the one before, so the weight doubles as a serial
        // number: 40001 must be followed by 40002.
        f->balanca.setStep(0.001);
        f->balanca.setRate(100);
        digita.start(20);
        f->balanca.start();

        // Both counts have to be reached, so neither a reader that starves the keyboard nor a
        // keyboard that holds up the reading can pass.
        QTRY_VERIFY_WITH_TIMEOUT(tela.TextosProcessados() >= 300 && teclas >= 40, 60000);
        // Weighing closed by the operator: texts still arrive, none is read.
        f->tecla(Qt::Key_F1);
        tela.edtTara->setFocus();
        const qint64 lidosAoFechar = tela.TextosProcessados();
        // Arrivals are counted apart from readings. Waiting for more than 100 further arrivals
        // proves that the scale kept sending while the count of readings stood still.
        const qint64 recebidosAoFechar = tela.TextosRecebidos();
        QTRY_VERIFY_WITH_TIMEOUT(tela.TextosRecebidos() > recebidosAoFechar + 100, 30000);
        QCOMPARE(tela.TextosProcessados(), lidosAoFechar);
        f->tecla(Qt::Key_F1);
        // Opening with F1 is not enough to read again. The label and the weighing flag are set
        // once more, as they were at the start.
        f->etiquetaAceita();
        tela.SetPesando(true);
        tela.edtTara->setFocus();
        // Typing is measured afresh from here, so the second stretch has to let its own 40 keys
        // through.
        const int teclasAoReabrir = teclas;
        QTRY_VERIFY_WITH_TIMEOUT(
            tela.TextosProcessados() >= lidosAoFechar + 300 && teclas >= teclasAoReabrir + 40, 60000);

        f->balanca.stop();
        digita.stop();
        // The scale is stopped first, so its count of sent texts is final. Waiting until as many
        // have arrived drains what was still under way before the list is checked.
        QTRY_COMPARE_WITH_TIMEOUT(tela.TextosRecebidos(), f->balanca.textsSent(), 60000);

        QVERIFY(tela.edtTara->text().endsWith(u'7'));
        // In order and without a gap, except across the pause.
        int saltos = 0;
        for (int i = 1; i < gramas.size(); ++i) {
            // Strictly rising weights rule out both a text read twice and texts read out of order.
            QVERIFY2(gramas[i] > gramas[i - 1], qPrintable(QString::number(i)));
            if (gramas[i] != gramas[i - 1] + 1)
                ++saltos;
        }
        // The one jump allowed is the pause: if the last reading before it was 40310 and the first
        // after it 40420, that is a single jump, however many texts were dropped between. A text
        // lost anywhere else would make it two.
        QCOMPARE(saltos, 1);
        QCOMPARE(gramas.size(), tela.TextosProcessados());
        QCOMPARE(f->mensagens(), QStringList());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_DetalheCiclo)
#include "tst_detalhe_ciclo.moc"
