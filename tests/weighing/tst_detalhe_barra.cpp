// The toolbar of the hook-rail weighing screen through its own window: the reversal and the
// removal of the reversed piece, the reader handed to the dialogs and taken back, the user's
// last label printed again, the hook label, the second copies and the printer port. Labels are
// read back from the files their port names; the reader is the simulator's pseudo-terminal.

#include "DetalheFixture.h"
#include "NoDialogo.h"

#include "forms/U_VerificaSenha.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraDetalheEtiqueta.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/core/Exception.h"
#include "platform/io/ComPort.h"
#include "platform/io/DeviceFactory.h"
#include "platform/text/IniFiles.h"
#include "weighing/U_PesagemGancheiraDetalheEstorno.h"
#include "weighing/U_PesagemGancheiraDetalheEtiquetaPallet.h"
#include "weighing/U_PesagemGancheiraSegundaViaGarrao.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using detalhe::DetalheFixture;
using platform::db::Backend;

namespace {

// The message constants are compared as whole strings, so a change of wording in the screen has to
// be made here as well. This one belongs to Ctrl+F2, the next to Ctrl+F3.
const QString kSemPermissaoEtiquetas =
    u"ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de "
    "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção."_s;
const QString kSemPermissaoUltima =
    u"ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de "
    "Parâmetros Módulo Produção -> Aba Permissões -> Aba Estorno Produção."_s;
const QString kSemSegundaVia = u"Usuário sem permissão para emitir segunda via de etiqueta! Verifique as "
                               "permissões no cadastro de funcionário!"_s;
const QString kEstornoFeito = u"Estorno de Etiqueta realizado com sucesso!"_s;
const QString kRetirePeca = u"Modo de Estorno, retire a peça da Balança...."_s;

using testsupport::NoDialogo;

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as around each plain case, so a
// row starts with a fresh fixture, window and settings. The usual order inside a case is: insert
// rows and adjust f->lista, open the window with f->abre(), choose the printer file, arm a dialog
// handler, then press the key.
class tst_DetalheBarra : public QObject {
    Q_OBJECT

private:
    // Owns the database access, the window, the simulated devices and the temporary folder of one
    // case. It is replaced in init() and released in cleanup(), so references such as `tela` must
    // not outlive the case.
    std::unique_ptr<DetalheFixture> f;
    // The database user. Rows made with this name count as the user's own labels, which is what
    // the last-label cases depend on.
    QString m_usuario;

    // Dereferences the window, so f->abre() has to come first. The helpers that use it are called
    // after that point.
    TF_PesagemGancheiraDetalhe& t() { return *f->tela; }

    // Joins the messages shown so far into one line, to be printed when a check fails.
    QString mensagens() const { return f->mensagens().join(u" | "_s); }

    // Returns the single value of a query. An invalid `chave`, the default, means that the SQL has
    // no parameter; a valid one is bound as its only parameter.
    QVariant valor(const QString& sql, const QVariant& chave = QVariant()) {
        return testsupport::scalar(f->db(), sql, chave.isValid() ? QVariantList{chave} : QVariantList{});
    }

    // A hook of today at this terminal with one piece per weight.
    void gancheira(int idPallet, const QList<double>& pesos, int primeiroId) {
        // The pallet row is inserted first because the boxes made below refer to it. Its opening
        // time comes from the server clock, like the times of the boxes.
        f->exec(u"INSERT INTO kovra_pcp.pallet (id_pallet, data_abertura, tipo, nome_terminal, "
                u"codigo_almoxarifado) VALUES (:id, :agora, 'M', 'ESTACAO01', 10)"_s,
                {idPallet, DataServidor()});
        // Ids run upwards from primeiroId: weights {20.0, 21.5} with 950001 give boxes 950001 and
        // 950002. All have age 0, the current user and product 1002.
        for (int i = 0; i < pesos.size(); ++i)
            lote(primeiroId + i, 0, m_usuario, 1002, idPallet, pesos[i]);
    }

    // A box weighed on line 1 for order 5001, labelled `idade` seconds ago (by the server
    // clock) `dias` days from today, with its weighing.
    void lote(int id, int idade, const QString& usuario, int produto = 1001, int pallet = 0,
              double peso = 61.4, int dias = 0) {
        // The age is subtracted from the server's time, so the screen's time limit is measured
        // against the same clock. Age 700 gives a label made 700 seconds ago, which is 100 beyond
        // the limit of 600 set in init().
        const QDateTime feita = DataServidor().addSecs(-idade).addDays(dias);
        // Zero means a box that hangs on no hook, and is stored as NULL and not as pallet 0.
        const QVariant idPallet = pallet ? QVariant(pallet) : QVariant();
        // The box number is the id padded to eight digits, so id 960002 becomes "00960002". The
        // cases search the printed bytes for that text and send it through the reader.
        f->exec(u"INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, "
                u"sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, "
                u"tipo_embalagem, tara_total, producao, codigo_sif, codigo_almoxarifado, quarteio, "
                u"id_tabela_pcp, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, "
                u"data_etiqueta, cancelado, expedido, segunda_via, usuario_criacao, id_idioma) VALUES (:id, "
                u":caixa, :producao, :produto, :peso, 501, 'PRD', :validade, 1, 1, 1.5, 1, '1234', 10, 1, "
                u"5001, :pallet, 'ESTACAO01', 1, 1, :feita, 0, 0, 0, :usuario, 0)"_s,
                {id, u"%1"_s.arg(id, 8, 10, QChar(u'0')), QDateTime(feita.date(), QTime()), produto, peso,
                 QDateTime(feita.date().addDays(15), QTime()), idPallet, feita, usuario});
        // The weighing takes the same id as its box, so a case can reverse or look up either of
        // them by one number.
        f->exec(u"INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, "
                u"data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, origem, id_pallet, "
                u"nome_terminal, id_tabela_pcp, id_lote_entrada) VALUES (:id, 10, :produto, :feita, :peso, "
                u"1.5, :usuario, 1, 'G', :pallet, 'ESTACAO01', 5001, :id)"_s,
                {id, produto, feita, peso, usuario, idPallet});
    }

    // A label "port" here is a file path inside the fixture's folder. Giving each print its own
    // name keeps the output of one print from being taken for that of another.
    QString porta(const QString& nome) const { return f->pasta.filePath(nome); }

    // The bytes a label port received once the label workers are done.
    QByteArray impresso(const QString& arquivo) {
        // The macro leaves the enclosing function with a plain `return;` on failure, which would
        // not compile in a function that returns a QByteArray, hence the lambda. After a failed
        // wait the code carries on and returns whatever can be read, possibly nothing.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(arquivo).size() > 0, 15000); }();
        // A file that has some bytes may still be being written. Waiting for the workers before
        // reading gives the whole label and also lets the caller change the port afterwards.
        TGeraEtiquetaTesteira::AguardaGeradores(15000);
        QFile a(arquivo);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    // A label typed and a piece hung: the weighing armed, then confirmed with F5.
    void pesaEConfirma(const QString& etiqueta, double bruto) {
        // `bruto` is the full load on the scale: tare, pieces already hanging and the new one. A
        // failed check in here leaves this helper only; the calling case goes on, though the
        // failure is recorded.
        t().edtManualID->clear();
        QVERIFY(f->pesa(bruto));
        if (t().edtProduto->text().isEmpty())
            t().edtProduto->setText(u"1002"_s);
        // The offscreen platform does not hand activation back when a modal dialog closes.
        QApplication::setActiveWindow(f->tela.get());
        // Keyboard focus is granted only inside an active window, so without this wait the focus
        // check below could fail after a dialog has been closed.
        QVERIFY(QTest::qWaitForWindowActive(f->tela.get()));
        t().edtManualID->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(t().edtManualID->hasFocus(), 2000);
        QTest::keyClicks(t().edtManualID, etiqueta);
        // Tab takes the focus off the field. The label data must be loaded by the time this call
        // returns, because the next check does not wait.
        QTest::keyClick(t().edtManualID, Qt::Key_Tab);
        QVERIFY2(t().Q_DadosEtiqueta->Active() && !t().erro, qPrintable(mensagens()));
        // The weight is sent again now that the label is known. The confirm button is required to
        // be enabled after this reading, not after the first.
        QVERIFY(f->pesa(bruto));
        QVERIFY2(t().btnConfirma->isEnabled(), qPrintable(mensagens()));
        f->tecla(Qt::Key_F5);
        // Expects an empty message list, so a caller that has already provoked messages must clear
        // f->dialogos.shown before calling.
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QVERIFY(!t().btnConfirma->isEnabled());
        // Recording a piece also starts label printing in the background. It has to finish before
        // the caller goes on to the next step.
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
    }

    // Expects weighing to be closed. The caption, which now offers to end the weighing, is the
    // proof that F1 opened it.
    void abrePesagem() {
        f->tecla(Qt::Key_F1);
        QCOMPARE(t().btnAbrirPesagem->text(), u"F1-E&ncerrar Pesagem"_s);
    }

private slots:
    void init() {
        f = std::make_unique<DetalheFixture>();
        m_usuario = UsuarioBanco();
        // The demo plant's labels of the day belong to someone else here: each case makes its own.
        f->exec(u"UPDATE kovra_pcp.lote_entrada SET usuario_criacao = 'OUTRO'"_s);
        // Defaults for the cases: the right to reverse, and a limit of 600 seconds. A case that
        // needs other values sets them before f->abre().
        f->lista.permissaoEstorno = u"T"_s;
        f->lista.parametros.insert(u"LIMITE_TEMPO_ESTORNO_ETIQUETA"_s, 600);
    }
    // The window and fixture go first, then up to 15 seconds are allowed for label workers, so
    // that one left over from this case does not run into the next.
    void cleanup() {
        f.reset();
        TGeraEtiquetaTesteira::AguardaGeradores(15000);
    }

    // --- reversal ---

    // A piece weighed and confirmed is reversed with Ctrl+F2; the screen asks for it to be
    // taken off until a steady weight at least M below the hook's reference arrives, and the
    // next piece is recorded with what it adds to the hook without the reversed one.
    void reversalWaitsForThePieceToComeOff() {
        auto& tela = f->abre();
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"etiquetas.prn"_s));
        abrePesagem();
        f->tecla(Qt::Key_F6);
        QVERIFY(tela.IniciandoNovoPallet);
        // The scale shows tare plus piece: 0.05 + 30 = 30.05 gross must be recorded as 30.000.
        const double tara = 0.05; // the hook's tare that the product brings (trolley and hook)
        pesaEConfirma(u"R0000000000105A2"_s, tara + 30);
        const QVariant primeira = valor(u"SELECT MAX(id_quarteio) FROM kovra_pcp.quarteio"_s);
        // Weights are compared as whole thousandths, since 30.05 - 0.05 in floating point need not
        // be exactly 30.
        QCOMPARE(
            qRound(
                valor(u"SELECT peso FROM kovra_pcp.quarteio WHERE id_quarteio = :k"_s, primeira).toDouble() *
                1000),
            30000);
        // The least change of weight that the screen accepts as a new situation. The limits
        // further down are derived from it, so the case holds for whatever positive value the
        // screen uses.
        const double m = double(tela.PesoMinimoNovaPesagem);
        QVERIFY(m > 0);

        // The handler is armed before the key press, because the modal dialog keeps that call from
        // returning until it has been closed.
        NoDialogo<TF_PesagemGancheiraDetalheEstorno> estorno([&](TF_PesagemGancheiraDetalheEstorno* d) {
            QVERIFY(!tela.Pesando()); // no scale text is used while the dialog is open
            QCOMPARE(d->id_linha_producao, 1.0);
            d->SpeedButton2->click(); // the last weighing
        });
        f->tecla(Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(estorno.aberto && !estorno.esgotado);
        // The order matters as well as the text: the question comes first, then the notice of
        // success.
        QVERIFY2(f->mensagens() == (QStringList{u"Confirma o estorno da Última Pesagem?"_s, kEstornoFeito}),
                 qPrintable(mensagens()));
        // pesaEConfirma() below demands an empty message list.
        f->dialogos.shown.clear();
        // A reversal marks the weighing with a date and leaves the row in the table. That is why
        // the later queries can still find it by id.
        QVERIFY(!valor(u"SELECT data_estorno FROM kovra_pcp.quarteio WHERE id_quarteio = :k"_s, primeira)
                     .isNull());
        QVERIFY(tela.Estorno);
        QVERIFY(tela.Pesando());
        QVERIFY(!tela.Q_PesagemGancheira->Locate(u"ID_QUARTEIO"_s, primeira)); // the lists were refreshed

        // The piece still hangs, or is only partly lifted: the screen keeps asking.
        const double r = tela.pesoGancheiraOLD;
        // The reference is still the hook with the reversed piece on it, 30.05, and the removal is
        // measured from there.
        QCOMPARE(qRound(r * 1000), qRound((tara + 30) * 1000));
        // The second weight is one thousandth short of the required drop. If m were 2, the mode
        // would end at 28.05 or less, and 28.051 must still be refused.
        for (double peso : {r, r - m + 0.001}) {
            QVERIFY(f->pesa(peso));
            QVERIFY2(tela.Estorno, qPrintable(QString::number(peso)));
            QCOMPARE(tela.lblMensagem->text(), kRetirePeca);
            QVERIFY(!tela.btnConfirma->isEnabled());
        }
        QVERIFY(f->pesa(tara, false)); // moving: not yet
        QVERIFY(tela.Estorno);
        QVERIFY(f->pesa(tara));
        QVERIFY(!tela.Estorno);
        // The steady reading that ended the mode becomes the new reference, so the reversed piece
        // no longer counts as part of the hook.
        QCOMPARE(tela.pesoGancheiraOLD, tara);

        // The next piece weighs what it adds to the hook as it now hangs.
        pesaEConfirma(u"R0000000000105B2"_s, tara + 25);
        const QVariant segunda = valor(u"SELECT MAX(id_quarteio) FROM kovra_pcp.quarteio"_s);
        // Makes sure a new row was written. Otherwise MAX would return the reversed weighing
        // again, which is still in the table.
        QVERIFY(segunda.toDouble() > primeira.toDouble());
        // 25.05 gross less the new reference of 0.05 gives 25.000. Measured from the old reference
        // of 30.05 the piece would come out at -5.
        QCOMPARE(
            qRound(
                valor(u"SELECT peso FROM kovra_pcp.quarteio WHERE id_quarteio = :k"_s, segunda).toDouble() *
                1000),
            25000);
        // The second weighing must not inherit the reversal of the first.
        QVERIFY(
            valor(u"SELECT data_estorno FROM kovra_pcp.quarteio WHERE id_quarteio = :k"_s, segunda).isNull());
    }

    // Weighing closed during the reversal: the mode stays for the first steady reading once
    // weighing is open again; a reversal answered No leaves the screen as it was.
    void reversalWithWeighingClosedOrNotConfirmed_data() {
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<bool>("confirma");
        QTest::newRow("weighing open, confirmed") << true << true;
        QTest::newRow("weighing closed, confirmed") << false << true;
        QTest::newRow("weighing open, answered No") << true << false;
    }
    void reversalWithWeighingClosedOrNotConfirmed() {
        QFETCH(bool, aberta);
        QFETCH(bool, confirma);
        // One piece made directly in the database, so there is a last weighing to reverse even in
        // the row where weighing is never opened.
        gancheira(900001, {20.0}, 950001);
        auto& tela = f->abre();
        if (aberta)
            abrePesagem();
        // Only the confirmation question gets the answer under test. Other messages, such as the
        // notice of success, are simply acknowledged.
        f->dialogos.answer = [confirma](const platform::ui::MessageRequest& m) {
            if (m.kind == platform::ui::MessageKind::Confirmation)
                return confirma ? int(platform::ui::mrYes) : int(platform::ui::mrNo);
            return int(platform::ui::mrOk);
        };
        NoDialogo<TF_PesagemGancheiraDetalheEstorno> estorno(
            [](TF_PesagemGancheiraDetalheEstorno* d) { d->SpeedButton2->click(); });
        tela.btnEstorno->click();
        QVERIFY(estorno.aberto && !estorno.esgotado);
        // The reversal mode follows the answer alone. It is entered after a Yes even with weighing
        // closed, and a No does not enter it.
        QCOMPARE(tela.Estorno, confirma);
        // Use of the scale returns to what it was before the dialog: on if weighing was open, off
        // if it was closed.
        QCOMPARE(tela.Pesando(), aberta);
        QCOMPARE(valor(u"SELECT data_estorno FROM kovra_pcp.quarteio WHERE id_quarteio = 950001"_s).isNull(),
                 !confirma);
    }

    // --- the reader handed over ---

    // While a dialog that reads barcodes is open the reader's packets reach it and no scale
    // text is used; once it has closed the reader's packets reach the screen again.
    void readerGoesToTheDialogAndComesBack_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificador");
        QTest::newRow("hook label (F9)") << int(Qt::Key_F9) << 0;
        QTest::newRow("reversal (Ctrl+F2)") << int(Qt::Key_F2) << int(Qt::ControlModifier);
        QTest::newRow("stock label second copy (F11)") << int(Qt::Key_F11) << 0;
    }
    void readerGoesToTheDialogAndComesBack() {
        QFETCH(int, tecla);
        QFETCH(int, modificador);
        // The station settings and the list are loaded before the window opens. The check on the
        // port below confirms that the screen did take the reader.
        f->estacao(u"S"_s, u"S"_s);
        f->carregaLista();
        // Two hooks, so that the one proposed by the dialog (900002) differs from the one scanned
        // (900001). The field can then show 900001 only because the packet arrived.
        gancheira(900001, {20.0}, 950001);
        gancheira(900002, {21.0}, 950002);
        auto& tela = f->abre();
        QVERIFY(tela.ComPortLeitor->Connected());
        abrePesagem();
        // Switched on explicitly, so that finding it off inside the dialog and on again afterwards
        // shows a real change and a real return.
        tela.SetPesando(true);
        // Scale texts used so far. If the count is the same after a weight has been sent, that
        // text was ignored.
        const qint64 processados = tela.TextosProcessados();

        // Set on the last line of the handler. A check that fails earlier returns from the lambda
        // and leaves it false, which the case then notices.
        bool viu = false;
        NoDialogo<QDialog> dialogo([&](QDialog* d) {
            // Closes the dialog on whichever path leaves the handler. Without it a failed check
            // would leave the modal dialog open and the key press would not return.
            const auto fecha = qScopeGuard([d] { d->reject(); });
            // The screen must release the port first, since the dialog opens the same reader.
            QVERIFY(!tela.ComPortLeitor->Connected());
            QVERIFY(!tela.Pesando());
            QVERIFY(f->pesa(40.0)); // arrives, and is not used
            QCOMPARE(tela.TextosProcessados(), processados);
            if (auto* p = qobject_cast<TF_PesagemGancheiraDetalheEtiquetaPallet*>(d)) {
                QCOMPARE(p->edtEtiqueta->text(), u"900002"_s); // the terminal's newest hook
                QVERIFY(p->ComPortLeitor->Connected());
                // The leading P marks a hook label and is dropped: "P900001" must appear in the
                // field as 900001.
                f->leitor.read("P900001");
                QTRY_COMPARE_WITH_TIMEOUT(p->edtEtiqueta->text(), u"900001"_s, 5000);
                QCOMPARE(p->lblPallet->text(), u"900001"_s);
            } else if (auto* e = qobject_cast<TF_PesagemGancheiraDetalheEstorno*>(d)) {
                QVERIFY(e->ComPortLeitor->Connected());
                // The box number of weighing 950001, padded to eight digits. Unlike the hook
                // label, it is shown exactly as read.
                f->leitor.read("00950001");
                QTRY_COMPARE_WITH_TIMEOUT(e->edtEtiqueta->text(), u"00950001"_s, 5000);
            } else if (auto* c = qobject_cast<TF_PesagemGancheiraDetalheEtiqueta*>(d)) {
                // Reader entry: the dialog opens the port the screen has let go.
                c->AdrockRadioButton1->setChecked(true);
                // setChecked() does not emit clicked(), so the click handler is called directly.
                c->AdrockRadioButton1Click();
                QVERIFY(c->ComPort3->Connected());
            } else {
                QFAIL(d->metaObject()->className());
            }
            viu = true;
        });
        // The call returns once the dialog has closed, so the lines after it check the screen with
        // the reader already back.
        f->tecla(Qt::Key(tecla), Qt::KeyboardModifiers(modificador));
        QVERIFY(viu && !dialogo.esgotado);
        QVERIFY(tela.ComPortLeitor->Connected());
        QVERIFY(tela.Pesando());
        QVERIFY(!tela.Estorno);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));

        // An open port does not prove that packets are delivered to the screen. A label read now
        // has to fill the field and load its data.
        f->leitor.read("R0000000000105A2");
        QTRY_VERIFY_WITH_TIMEOUT(tela.Q_DadosEtiqueta->Active(), 5000);
        QCOMPARE(tela.edtManualID->text(), u"R0000000000105A2"_s);
    }

    // A dialog that raises still gives the reader back, and the scale resumes as it was.
    void readerComesBackWhenTheDialogRaises() {
        f->estacao(u"S"_s, u"S"_s);
        f->carregaLista();
        auto& tela = f->abre();
        abrePesagem();
        tela.SetPesando(true);
        bool abriu = false;
        // The lambda plays the part of a dialog that takes the reader and then fails. The
        // exception must still reach the caller, not be swallowed on the way.
        QVERIFY_THROWS_EXCEPTION(platform::Exception, tela.ComLeitorEntregue([&] {
            auto& fabrica = platform::io::TDeviceFactory::instance();
            // Both objects are owned here and created without a parent. When the exception leaves
            // the lambda the packet is destroyed first and then the port, so the reader is free
            // when the screen opens it again.
            std::unique_ptr<platform::io::TComPort> porta(fabrica.CreateComPort(nullptr));
            std::unique_ptr<platform::io::TComDataPacket> pacote(fabrica.CreateComDataPacket(nullptr));
            QVERIFY(!tela.Pesando());
            // The result is kept and checked outside, because a failed check at this point would
            // return before the throw and hide the cause.
            abriu = tela.AbreLeitor(porta.get(), pacote.get());
            throw platform::Exception(u"falha no diálogo"_s);
        }));
        QVERIFY(abriu);
        QVERIFY(tela.ComPortLeitor->Connected());
        QVERIFY(tela.Pesando());
        f->leitor.read("R0000000000105A2");
        QTRY_VERIFY_WITH_TIMEOUT(tela.Q_DadosEtiqueta->Active(), 5000);
    }

    // An error inside the dialog (its pallet lookup fails) is reported, and the reader still
    // comes back to the screen when the dialog closes.
    void readerComesBackAfterAnErrorInsideTheDialog() {
        f->estacao(u"S"_s, u"S"_s);
        f->carregaLista();
        // Without weighings the dialog has no hook to propose and starts with an empty field, so
        // the lookup that fails is the one caused by the scan.
        f->exec(u"DELETE FROM kovra_pcp.quarteio"_s);
        auto& tela = f->abre();
        bool viu = false;
        NoDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet> pallet(
            [&](TF_PesagemGancheiraDetalheEtiquetaPallet* d) {
                const auto fecha = qScopeGuard([d] { d->reject(); });
                // Renamed only now that the dialog is open, so that opening it succeeds and the
                // failure falls inside it.
                f->exec(u"ALTER TABLE kovra_pcp.pallet RENAME TO pallet_fora"_s);
                f->leitor.read("P900001");
                // The packet arrives through the event loop, so the report has to be waited for.
                // The dialog is still open then and closes when the handler ends.
                QTRY_VERIFY_WITH_TIMEOUT(!f->dialogos.shown.isEmpty(), 5000);
                viu = true;
            });
        f->tecla(Qt::Key_F9);
        QVERIFY(viu && !pallet.esgotado);
        QCOMPARE(f->dialogos.shown.size(), 1); // the error, once
        QVERIFY2(f->dialogos.shown.first().text.contains(u"pallet"_s, Qt::CaseInsensitive),
                 qPrintable(mensagens()));
        QVERIFY(tela.ComPortLeitor->Connected());
        // The table gets its name back before the screen is asked to look up a label of its own.
        f->exec(u"ALTER TABLE kovra_pcp.pallet_fora RENAME TO pallet"_s);
        f->leitor.read("R0000000000105A2");
        QTRY_VERIFY_WITH_TIMEOUT(tela.Q_DadosEtiqueta->Active(), 5000);
    }

    // --- the user's last label (Ctrl+F3) ---

    void lastLabelIsPrintedAgainWithinTheLimit() {
        // Gives the search something to choose from: of the user's two labels, the one made 10
        // seconds ago must win over the one made an hour ago.
        lote(960001, 3600, m_usuario); // an older one
        lote(960002, 10, m_usuario);
        auto& tela = f->abre();
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"original.prn"_s));
        // Prints the label by the direct route first, to have the bytes that the reprint is
        // compared with.
        tela.Imprime_Etiquetas(960002, 0, 0, 0);
        const QByteArray original = impresso(porta(u"original.prn"_s));
        QVERIFY(original.contains("00960002"));

        // A second file keeps the two prints apart. Changing the port is possible here because
        // impresso() has waited for the workers.
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"reimpressao.prn"_s));
        f->tecla(Qt::Key_F3, Qt::ControlModifier);
        QCOMPARE(tela.Q_UltimaEtiqueta->FieldByName(u"ID_LOTE_ENTRADA"_s).AsFloat(), 960002.0);
        // Byte for byte the same, so the reprint carries no mark that sets it apart from the first
        // label.
        QCOMPARE(impresso(porta(u"reimpressao.prn"_s)), original);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        // An ordinary print: no second copy is recorded.
        QCOMPARE(valor(u"SELECT COUNT(*) FROM kovra_pcp.segunda_via"_s).toInt(), 0);
    }

    void lastLabelRefusals_data() {
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<int>("tipoEtiqueta"); // IMPRIME_ETIQ_ESTOQUE_QUARTOS
        // Each entry reads "id age user product", with optional words after it. USER is replaced
        // by the database user, `estornado` reverses the weighing and `marcado` marks the product
        // for labels.
        QTest::addColumn<QStringList>("preparo");
        QTest::addColumn<int>("dias");         // the list's date, from today
        QTest::addColumn<QString>("mensagem"); // "" = printed; "IDADE" = the time-limit warning
        // Expected font size of the message; 0 leaves it unchecked.
        QTest::addColumn<int>("fonte");

        const QStringList recente{u"960002 10 USER 1001"_s};
        QTest::newRow("no reversal right") << "" << 1 << recente << 0 << kSemPermissaoUltima << 0;
        QTest::newRow("another user's label")
            << "T" << 1 << QStringList{u"960002 10 OUTRO 1001"_s} << 0 << "Etiqueta Inexistente !" << 24;
        // The label is made today while the list shows yesterday, so it is not found although it
        // belongs to the user and is recent.
        QTest::newRow("another movement date") << "T" << 1 << recente << -1 << "Etiqueta Inexistente !" << 24;
        // 700 seconds against a limit of 600. The product is not marked here, yet the label is
        // found, so with type 1 the mark does not count.
        QTest::newRow("older than the limit")
            << "T" << 1 << QStringList{u"960002 700 USER 1001"_s} << 0 << "IDADE" << 0;
        // The reversed 960002 is passed over and 960001 is taken. At 3600 seconds it is beyond the
        // limit, so the answer is the age warning and not "Etiqueta Inexistente !". The right "P"
        // is enough to get that far.
        QTest::newRow("the newest was reversed: the older one is refused")
            << "P" << 1 << QStringList{u"960001 3600 USER 1001"_s, u"960002 10 USER 1001 estornado"_s} << 0
            << "IDADE" << 0;
        // This row and the next differ only in the product's mark. With type 2 the unmarked
        // product's label is not found, and the marked one's is printed.
        QTest::newRow("product not marked for labels is skipped")
            << "T" << 2 << QStringList{u"960002 10 USER 1001"_s} << 0 << "Etiqueta Inexistente !" << 24;
        QTest::newRow("product marked for labels")
            << "T" << 2 << QStringList{u"960002 10 USER 1001 marcado"_s} << 0 << "" << 0;
    }
    void lastLabelRefusals() {
        QFETCH(QString, permissao);
        QFETCH(int, tipoEtiqueta);
        QFETCH(QStringList, preparo);
        QFETCH(int, dias);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);
        for (const QString& linha : preparo) {
            const QStringList p = linha.split(u' ');
            const int id = p[0].toInt();
            lote(id, p[1].toInt(), p[2] == u"USER" ? m_usuario : p[2], p[3].toInt());
            if (p.contains(u"estornado"_s))
                f->exec(
                    u"UPDATE kovra_pcp.quarteio SET data_estorno = data_movimentacao WHERE id_quarteio = :id"_s,
                    {id});
            // Written in both directions for each entry, so the result does not depend on what the
            // demo data holds for the product.
            f->exec(
                u"UPDATE kovra_ven.produto SET imprime_etiqueta_quarteio = :m WHERE sequencial_produto = :p"_s,
                {p.contains(u"marcado"_s) ? 1 : 0, p[3].toInt()});
        }
        // These settings must be in place before the window is opened.
        f->lista.permissaoEstorno = permissao;
        f->lista.parametros.insert(u"IMPRIME_ETIQ_ESTOQUE_QUARTOS"_s, tipoEtiqueta);
        f->lista.dataMovimento = QDate::currentDate().addDays(dias);
        auto& tela = f->abre();
        // The button stays visible even without the right. The refusal comes as a message when the
        // action is used.
        QVERIFY(tela.btnUltimaEtiqueta->isVisible());
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"ultima.prn"_s));
        f->tecla(Qt::Key_F3, Qt::ControlModifier);
        if (mensagem.isEmpty()) {
            QVERIFY(impresso(porta(u"ultima.prn"_s)).contains("00960002"));
            QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
            return;
        }
        QCOMPARE(f->dialogos.shown.size(), 1);
        const auto& m = f->dialogos.shown.first();
        if (mensagem == u"IDADE") {
            QCOMPARE(m.caption, u"Atenção"_s);
            // Only the beginning is compared, because the text goes on with the label's production
            // time, which differs from run to run.
            QVERIFY2(
                m.text.startsWith(u"ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.\rA mesma "
                                  "ultrapassou o limite de 600 segundos parametrizados. Data Produção "
                                  "Etiqueta: "_s),
                qPrintable(m.text));
        } else {
            QCOMPARE(m.text, mensagem);
            if (fonte)
                QCOMPARE(m.fontSize, fonte);
        }
        // A refusal must stop before printing, so the port's file may not even have been created.
        QVERIFY(!QFileInfo::exists(porta(u"ultima.prn"_s)));
    }

    // --- hook label (F9) ---

    void hookLabelOfTheTerminalsNewestHook_data() {
        QTest::addColumn<bool>("comGancheira");
        QTest::newRow("a hook today") << true;
        QTest::newRow("no hook today: empty field") << false;
    }
    void hookLabelOfTheTerminalsNewestHook() {
        QFETCH(bool, comGancheira);
        // Removes the demo weighings, so that the newest hook is the one made here or there is
        // none at all.
        f->exec(u"DELETE FROM kovra_pcp.quarteio"_s);
        if (comGancheira)
            gancheira(900002, {20.0, 21.5}, 950001);
        auto& tela = f->abre();
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"gancheira.prn"_s));
        NoDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet> pallet(
            [&](TF_PesagemGancheiraDetalheEtiquetaPallet* d) {
                // With no hook today the dialog still opens, with an empty field and without a
                // message.
                QCOMPARE(d->edtEtiqueta->text(), comGancheira ? u"900002"_s : QString());
                if (comGancheira)
                    d->SpeedButton2->click(); // prints and closes
                else
                    d->reject();
            });
        f->tecla(Qt::Key_F9);
        QVERIFY(pallet.aberto && !pallet.esgotado);
        if (comGancheira)
            QVERIFY(impresso(porta(u"gancheira.prn"_s)).contains("900002"));
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
    }

    // --- second copy of a hock label (F10) ---

    void hockLabelSecondCopyNeedsALoginWithTheRight_data() {
        QTest::addColumn<QString>("usuario"); // "" = the login is cancelled
        QTest::addColumn<int>("direito");     // PERMITE_IMPRESSAO_2_VIA; -1 = no employee row
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("cancelled") << "" << 1 << false << "";
        QTest::newRow("employee with the right") << "KV_SUPERVISOR" << 1 << true << "";
        QTest::newRow("employee without the right") << "KV_SUPERVISOR" << 0 << false << kSemSegundaVia;
        // -2 inserts the employee row with the right left NULL, as it is neither -1 nor a value
        // from 0 up. NULL must be refused like 0.
        QTest::newRow("right not set") << "KV_SUPERVISOR" << -2 << false << kSemSegundaVia;
        QTest::newRow("no employee row") << "KV_SUPERVISOR" << -1 << false << kSemSegundaVia;
    }
    void hockLabelSecondCopyNeedsALoginWithTheRight() {
        QFETCH(QString, usuario);
        QFETCH(int, direito);
        QFETCH(bool, abre);
        QFETCH(QString, mensagem);
        const QString senha = u"segredo"_s;
        if (!usuario.isEmpty()) {
            // The shared PostgreSQL server admits any role without asking for a password, so no
            // login is proved there (the login suite runs its own password-checking server).
            if (f->banco->backend() == Backend::PostgreSQL)
                QSKIP("a login needs a server that checks passwords");
            // The password is stored through the login form's own routine, so the login below goes
            // through the normal check.
            TF_VerificaSenha::GravaSenhaUsuario(f->db(), usuario, senha);
            if (direito != -1)
                f->exec(u"INSERT INTO kovra_rh.funcionario (id_funcionario, nome, username, codigo_empresa, "
                        u"permite_impressao_2_via) VALUES (77, 'SUPERVISOR', :u, 1, :d)"_s,
                        {usuario, direito >= 0 ? QVariant(direito) : QVariant()});
        }
        // The station's own user has the right: only the one who logs in counts.
        f->exec(u"UPDATE kovra_rh.funcionario SET permite_impressao_2_via = 1 WHERE id_funcionario = 1"_s);
        f->abre();
        // Both handlers are armed before F10, as the second dialog may follow the login within the
        // same key press. Each waits for its own dialog type.
        NoDialogo<TF_VerificaSenha> login([&](TF_VerificaSenha* d) {
            if (usuario.isEmpty()) {
                d->SpeedButton1->click();
                return;
            }
            d->Usuario->setText(usuario);
            d->Senha->setText(senha);
            d->SpeedButton2->click();
        });
        // Copied out of the handler, because the dialog may be gone by the time the case compares
        // it.
        QVariant empresa;
        NoDialogo<TF_PesagemGancheiraSegundaViaGarrao> garrao([&](TF_PesagemGancheiraSegundaViaGarrao* d) {
            empresa = d->codigoEmpresa;
            d->reject();
        });
        f->tecla(Qt::Key_F10);
        QVERIFY2(login.aberto && !login.esgotado, qPrintable(mensagens()));
        QCOMPARE(garrao.aberto, abre);
        // The company comes from the employee who logged in, whose row was inserted with
        // codigo_empresa 1.
        if (abre)
            QCOMPARE(empresa.toInt(), 1);
        // A cancelled login ends silently; a refused one gives exactly one message.
        QCOMPARE(f->mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (!mensagem.isEmpty())
            QCOMPARE(f->dialogos.shown.first().fontSize, 27);
    }

    // --- second copy of a stock label (F11) ---

    void stockLabelSecondCopyIsRecordedWithItsReason() {
        gancheira(900001, {20.0, 21.5}, 950001);
        auto& tela = f->abre();
        tela.F_Impressora->cmbPortaImpressora->setEditText(porta(u"segunda.prn"_s));
        // Taken from the list's current row and not written as a constant, since the dialog must
        // propose whichever box is selected there.
        const QString caixa = tela.Q_PesagemGancheira->FieldByName(u"ETIQUETA"_s).AsString();
        QVERIFY(!caixa.isEmpty());
        NoDialogo<TF_PesagemGancheiraDetalheEtiqueta> etiqueta([&](TF_PesagemGancheiraDetalheEtiqueta* d) {
            const auto fecha = qScopeGuard([d] { d->reject(); });
            QCOMPARE(d->Edit1->text(), caixa);
            QVERIFY(d->SpeedButton2->isEnabled());
            // The reason code typed here has to come back from the database at the end of the
            // case.
            d->edtMotivo->setText(u"2"_s);
            d->SpeedButton2->click();
        });
        f->tecla(Qt::Key_F11);
        QVERIFY(etiqueta.aberto && !etiqueta.esgotado);
        QVERIFY(impresso(porta(u"segunda.prn"_s)).contains(caixa.toLatin1()));
        // The second copy is recorded by the box's id and not by its printed number, so the id is
        // looked up first.
        const QVariant lote =
            valor(u"SELECT id_lote_entrada FROM kovra_pcp.lote_entrada WHERE numero_caixa = :k"_s, caixa);
        QCOMPARE(
            valor(u"SELECT id_motivo_segunda_via FROM kovra_pcp.segunda_via WHERE id_lote_entrada = :k"_s,
                  lote)
                .toInt(),
            2);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
    }

    // F11 with nothing selected must still open the dialog, with an empty label field, and not
    // fail on the missing row.
    void stockLabelSecondCopyWithAnEmptyList() {
        f->exec(u"DELETE FROM kovra_pcp.quarteio"_s);
        auto& tela = f->abre();
        QVERIFY(tela.Q_PesagemGancheira->IsEmpty());
        NoDialogo<TF_PesagemGancheiraDetalheEtiqueta> etiqueta([&](TF_PesagemGancheiraDetalheEtiqueta* d) {
            QVERIFY(d->Edit1->text().isEmpty());
            d->reject();
        });
        f->tecla(Qt::Key_F11);
        QVERIFY(etiqueta.aberto && !etiqueta.esgotado);
    }

    // --- printer port ---

    void printerPortIsStoredAndUsedByTheNextLabel() {
        gancheira(900001, {20.0}, 950001);
        auto& tela = f->abre();
        const QString nova = porta(u"nova.prn"_s);
        NoDialogo<TF_PesagemGancheiraImpressora> impressora([&](TF_PesagemGancheiraImpressora* d) {
            d->cmbPortaImpressora->setEditText(nova);
            d->accept();
        });
        tela.btnImpressora->click();
        QVERIFY(impressora.aberto && !impressora.esgotado);
        // The port is read straight from the INI file, to show that it was stored on disk and not
        // merely kept in the open window.
        const platform::text::TIniFile ini(f->pasta.filePath(u"PORTIMPRESSORA.INI"_s));
        QCOMPARE(ini.ReadString(u"F_PesagemGancheiraDetalhe"_s, u"PORTIMPRESSORA"_s, {}), nova);
        // Printed by the same window without reopening it, so the new port must take effect at
        // once.
        tela.ImprimeEtiquetaPallet(900001);
        QVERIFY(impresso(nova).contains("900001"));
    }

    // --- actions hidden when stock labels are not printed ---

    void hiddenActionsDoNothing() {
        f->lista.ativa = false;
        f->lista.parametros.insert(u"IMPRIME_ETIQ_ESTOQUE_QUARTOS"_s, 0);
        auto& tela = f->abre();
        QVERIFY(!tela.btnUltimaEtiqueta->isVisible());
        QVERIFY(!tela.btnSegundaVia->isVisible());
        // Accepts any dialog and closes it, so one that opens by mistake fails the check below and
        // does not block the run.
        NoDialogo<QDialog> qualquer([](QDialog* d) { d->reject(); }, 3000);
        // Hiding a button does not by itself disable a shortcut that the window handles, so the
        // keys are pressed as well.
        f->tecla(Qt::Key_F3, Qt::ControlModifier);
        f->tecla(Qt::Key_F11);
        QVERIFY(!qualquer.aberto);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
    }

    void reversalWithoutRightOpensNothing() {
        f->lista.permissaoEstorno.clear();
        auto& tela = f->abre();
        abrePesagem();
        // Turned on so that the check at the end can show that a refused reversal leaves the scale
        // in use.
        tela.SetPesando(true);
        NoDialogo<QDialog> qualquer([](QDialog* d) { d->reject(); }, 3000);
        f->tecla(Qt::Key_F2, Qt::ControlModifier);
        QVERIFY(!qualquer.aberto);
        // One warning and nothing else: the right is checked before the dialog and before the
        // confirmation question.
        QCOMPARE(f->mensagens(), QStringList{kSemPermissaoEtiquetas});
        QCOMPARE(f->dialogos.shown.first().caption, u"Atenção"_s);
        QVERIFY(tela.Pesando());
        QVERIFY(!tela.Estorno);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The .moc file is included because the
// Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(tst_DetalheBarra)
#include "tst_detalhe_barra.moc"
