// Keys of the hook-rail weighing screen that lead to a dialog, pressed as the operator presses
// them: F3 in the product field opens the product search, and F11 prints the second copy of
// the box the operator names in the label dialog, wherever the list of hooks stands. Labels
// are read back from the file their port names.

#include "DetalheFixture.h"
#include "NoDialogo.h"

#include "forms/C_PesquisaGlobal5.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraDetalheEtiqueta.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/ui/DBGrid.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using detalhe::DetalheFixture;

namespace {

using testsupport::NoDialogo;

} // namespace

class tst_DetalheTeclas : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DetalheFixture> f;

    TF_PesagemGancheiraDetalhe& t() { return *f->tela; }
    QString mensagens() const { return f->mensagens().join(u" | "_s); }

    QVariant valor(const QString& sql, const QVariant& chave = QVariant()) {
        return testsupport::scalar(f->db(), sql, chave.isValid() ? QVariantList{chave} : QVariantList{});
    }

    // The screen active again (the offscreen platform does not hand activation back when a
    // modal dialog closes) and the focus in `campo`.
    void foca(QWidget* campo) {
        QApplication::setActiveWindow(f->tela.get());
        QVERIFY(QTest::qWaitForWindowActive(f->tela.get()));
        campo->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(campo->hasFocus(), 2000);
    }

    // Types a label into the identity field and leaves it.
    void leEtiqueta(const QString& etiqueta) {
        t().edtManualID->clear();
        foca(t().edtManualID);
        QTest::keyClicks(t().edtManualID, etiqueta);
        QTest::keyClick(t().edtManualID, Qt::Key_Tab);
        QVERIFY2(t().Q_DadosEtiqueta->Active() && !t().erro, qPrintable(mensagens()));
    }

    // A label typed and a piece hung: the weighing armed, then confirmed with F5.
    void pesaEConfirma(const QString& etiqueta, double bruto) {
        QVERIFY(f->pesa(bruto));
        if (t().edtProduto->text().isEmpty())
            t().edtProduto->setText(u"1002"_s);
        leEtiqueta(etiqueta);
        QVERIFY(f->pesa(bruto));
        QVERIFY2(t().btnConfirma->isEnabled(), qPrintable(mensagens()));
        f->tecla(Qt::Key_F5);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QVERIFY(!t().btnConfirma->isEnabled());
        QVERIFY(TGeraEtiquetaTesteira::AguardaGeradores(30000));
    }

    // The bytes a label port received once the label workers are done.
    QByteArray impresso(const QString& arquivo) {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(arquivo).size() > 0, 15000); }();
        TGeraEtiquetaTesteira::AguardaGeradores(15000);
        QFile a(arquivo);
        return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
    }

    // Weighing open (F1) and a new hook started (F6): the product field and its search
    // button are enabled.
    void abreComGancheira() {
        f->abre();
        t().F_Impressora->cmbPortaImpressora->setEditText(f->pasta.filePath(u"pecas.prn"_s));
        f->tecla(Qt::Key_F1);
        QCOMPARE(t().btnAbrirPesagem->text(), u"F1-E&ncerrar Pesagem"_s);
        f->tecla(Qt::Key_F6);
        QVERIFY(t().id_pallet > 0);
    }

private slots:
    void init() { f = std::make_unique<DetalheFixture>(); }
    void cleanup() {
        f.reset();
        TGeraEtiquetaTesteira::AguardaGeradores(15000);
    }

    // F3 where the focus is: in the product field it opens the product search; anywhere
    // else it only takes the focus to the product field.
    void f3InTheProductFieldOpensTheSearch_data() {
        QTest::addColumn<bool>("noProduto");
        QTest::newRow("focus in the product field") << true;
        QTest::newRow("focus in the label field") << false;
    }
    void f3InTheProductFieldOpensTheSearch() {
        QFETCH(bool, noProduto);
        TF_PesquisaGlobal5 pesquisa;
        F_PesquisaGlobal5 = &pesquisa;
        const auto restaura = qScopeGuard([] { F_PesquisaGlobal5 = nullptr; });
        abreComGancheira();
        leEtiqueta(u"R0000000000105A2"_s);
        foca(noProduto ? static_cast<QWidget*>(t().edtProduto) : t().edtManualID);

        NoDialogo<TF_PesquisaGlobal5> busca([](TF_PesquisaGlobal5* d) { d->B_CancelaClick(); },
                                            noProduto ? 20000 : 3000);
        QWidget* alvo = QApplication::focusWidget();
        QVERIFY(alvo);
        QTest::keyClick(alvo, Qt::Key_F3);
        // The search is modal: had it opened, the key press would have returned only once
        // the watcher closed it.
        QVERIFY(!busca.esgotado);
        QCOMPARE(busca.aberto, noProduto);
        if (!noProduto)
            QTRY_VERIFY_WITH_TIMEOUT(t().edtProduto->hasFocus(), 2000);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
    }

    // Two hooks weighed through the screen; the grid stands on the second, the operator asks
    // for a second copy of the first hook's piece: that box is printed and recorded, and
    // nothing is marked on the box the grid stands on, also when OK (F5) is pressed with
    // the focus still in the number field.
    void f11PrintsTheBoxTypedInTheDialog_data() {
        QTest::addColumn<bool>("motivoAntes");
        QTest::newRow("number, Tab, reason, F5") << false;
        QTest::newRow("reason, then number and F5 in the number field") << true;
    }
    void f11PrintsTheBoxTypedInTheDialog() {
        QFETCH(bool, motivoAntes);
        abreComGancheira();
        const QString arquivo = f->pasta.filePath(u"segunda.prn"_s);
        pesaEConfirma(u"R0000000000105A2"_s, 30.05);
        const double ganchoA = t().id_pallet;
        const QVariant loteA = valor(u"SELECT MAX(id_lote_entrada) FROM kovra_pcp.quarteio"_s);
        const QString caixaA =
            valor(u"SELECT numero_caixa FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = :k"_s, loteA)
                .toString();
        QVERIFY(!caixaA.isEmpty());

        // The scale empty: F6 starts another hook.
        QVERIFY(f->pesa(0));
        f->tecla(Qt::Key_F6);
        QVERIFY(t().id_pallet != ganchoA);
        const double ganchoB = t().id_pallet;
        t().edtProduto->setText(u"1002"_s);
        pesaEConfirma(u"R0000000000105B2"_s, 25.05);
        const QVariant loteB = valor(u"SELECT MAX(id_lote_entrada) FROM kovra_pcp.quarteio"_s);
        QVERIFY(loteB != loteA);
        const QString caixaB =
            valor(u"SELECT numero_caixa FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = :k"_s, loteB)
                .toString();

        // The grid on hook B.
        auto* grade = t().grdPesagemQuarteio;
        int linhaB = -1;
        for (t().Q_Pallet->First(); !t().Q_Pallet->Eof(); t().Q_Pallet->Next())
            if (t().Q_Pallet->FieldByName(u"ID_PALLET"_s).AsFloat() == ganchoB)
                linhaB = t().Q_Pallet->RecNo() - 1;
        QVERIFY(linhaB >= 0);
        grade->setCurrentIndex(grade->model()->index(grade->viewRow(linhaB), 0));
        QCOMPARE(t().Q_Pallet->FieldByName(u"ID_PALLET"_s).AsFloat(), ganchoB);

        t().F_Impressora->cmbPortaImpressora->setEditText(arquivo);
        f->dialogos.shown.clear();
        NoDialogo<TF_PesagemGancheiraDetalheEtiqueta> etiqueta([&](TF_PesagemGancheiraDetalheEtiqueta* d) {
            const auto fecha = qScopeGuard([d] { d->reject(); });
            QCOMPARE(d->Edit1->text(), caixaB); // the grid's row
            QApplication::setActiveWindow(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            const auto digita = [](QLineEdit* campo, const QString& texto) {
                campo->setFocus();
                QTRY_VERIFY_WITH_TIMEOUT(campo->hasFocus(), 2000);
                campo->selectAll();
                QTest::keyClicks(campo, texto);
            };
            if (motivoAntes) {
                digita(d->edtMotivo, u"2"_s);
                digita(d->Edit1, caixaA);
            } else {
                digita(d->Edit1, caixaA);
                QTest::keyClick(d->Edit1, Qt::Key_Tab);
                digita(d->edtMotivo, u"2"_s);
            }
            QWidget* alvo = QApplication::focusWidget();
            QVERIFY(alvo);
            QTest::keyClick(alvo, Qt::Key_F5);
        });
        f->tecla(Qt::Key_F11);
        QVERIFY(etiqueta.aberto && !etiqueta.esgotado);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));

        const QByteArray bytes = impresso(arquivo);
        QVERIFY2(bytes.contains(caixaA.toLatin1()), bytes.constData());
        QVERIFY(!bytes.contains(caixaB.toLatin1()));
        QCOMPARE(valor(u"SELECT segunda_via FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = :k"_s, loteA)
                     .toInt(),
                 1);
        QCOMPARE(valor(u"SELECT segunda_via FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = :k"_s, loteB)
                     .toInt(),
                 0);
        QCOMPARE(valor(u"SELECT COUNT(*) FROM kovra_pcp.segunda_via"_s).toInt(), 1);
        QCOMPARE(
            valor(u"SELECT id_motivo_segunda_via FROM kovra_pcp.segunda_via WHERE id_lote_entrada = :k"_s,
                  loteA)
                .toInt(),
            2);
    }
};

QTEST_MAIN(tst_DetalheTeclas)
#include "tst_detalhe_teclas.moc"
