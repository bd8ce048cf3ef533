#pragma once

// The smaller-cut weighing screen as the operator meets it: the demo plant on the suite's
// backend, a stand-in for the production list on the deboning line 2 (order 5002), the real
// screen shown offscreen, and the simulator's scale and barcode reader on pseudo-terminals
// that the station's COM3 and COM4 resolve to.

#include "DetalheFixture.h"
#include "NoDialogo.h"

#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"

#include "forms/NumEdit.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_PesagemGancheiraImpressora.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace cortemenor {

// The production list on the deboning line: an order chosen on the screen becomes its order.
class ListaCorteMenor : public detalhe::ListaDupla {
public:
    ListaCorteMenor() {
        idTabelaPcp = 5002;
        idFamilia = 4;
        codigoFamilia = QStringLiteral("CORTES");
        descricaoFamilia = QStringLiteral("CORTES DESOSSA");
    }
    void SetIdTabelaPcp(int id) override { idTabelaPcp = id; }
};

class CorteMenorFixture {
public:
    static constexpr const char* kTerminal = "ESTACAO01";

    CorteMenorFixture() {
        qputenv("ClientName", kTerminal);
        QVERIFY_THROWS_NO_EXCEPTION(setUp());
    }
    ~CorteMenorFixture() {
        tela.reset();
        platform::setDeviceDirectory(QString());
        QDir::setCurrent(m_pastaAnterior);
    }

    std::unique_ptr<testsupport::TestDatabase> banco;
    platform::ui::ScopedRecordingDialogs dialogos;
    platform::ui::ScopedSoundLog sons;
    QTemporaryDir pasta; // devices and the working folder (printer port file)
    kovrasim::ScaleSimulator balanca;
    kovrasim::BarcodeReaderSimulator leitor;
    ListaCorteMenor lista;
    std::unique_ptr<TF_PesagemGancheiraDetalheCorteMenor> tela;
    // Times the printer dialog came up while the screen was opening.
    int escolhasImpressora = 0;

    platform::db::TDatabase& db() { return banco->db(); }

    void exec(const QString& sql, const QVariantList& valores = {}) { testsupport::exec(db(), sql, valores); }
    QVariant scalar(const QString& sql, const QVariantList& valores = {}) {
        return testsupport::scalar(db(), sql, valores);
    }

    // Loads the list's values from the demo plant: the line, its company, this station's scale.
    void carregaLista(int idLinha = 2) {
        lista.linha = linha(
            QStringLiteral("SELECT * FROM kovra_pcp.linha_producao WHERE id_linha_producao = :id"), idLinha);
        lista.parametros =
            linha(QStringLiteral("SELECT t.*, COALESCE(t.limite_peso_minimo_quarteio, 50) AS "
                                 "limite_peso_minimo_quarteio, 'PRD' AS especie_mov_entrada, lg.ativo AS "
                                 "ativo_gancheira, lq.ativo AS ativo_quarteio FROM kovra_pcp.parametros t "
                                 "LEFT JOIN kovra_ven.layout_exp lq ON lq.id_layout_exp = t.layout_quarteio "
                                 "LEFT JOIN kovra_ven.layout_exp lg ON lg.id_layout_exp = t.layout_gancheira "
                                 "WHERE t.codigo_empresa = :id"),
                  lista.linha.value(QStringLiteral("CODIGO_EMPRESA")).toInt());
        lista.balanca =
            linha(QStringLiteral("SELECT p.*, COALESCE(pbi.id_parametro_balanca_item, 0) AS "
                                 "id_parametro_balanca_item FROM kovra_pcp.parametro_balanca p LEFT "
                                 "JOIN kovra_pcp.parametro_balanca_item pbi ON "
                                 "pbi.id_parametro_balanca = p.id_parametro_balanca WHERE "
                                 "p.codigo_empresa = :id AND p.estacao = '%1'")
                      .arg(QString::fromLatin1(kTerminal)),
                  lista.linha.value(QStringLiteral("CODIGO_EMPRESA")).toInt());
    }

    // The station: scale by serial line ('S', COM3) or network ('I'); reader typed ('L') or
    // on COM4 ('S'); the wait per scale text in ms.
    void estacao(const QString& comunicacao, const QString& tipoLeitor, int tempoEspera = 0) {
        exec(QStringLiteral("UPDATE kovra_pcp.parametro_balanca SET porta = 'COM3', porta_leitor = 'COM4', "
                            "tipo_leitor = :leitor, sleep = :espera, terminal_sem_porta_serial = 0"),
             {tipoLeitor, tempoEspera});
        quint16 porta = 0;
        if (comunicacao == QStringLiteral("I"))
            porta = balanca.listenTcp();
        exec(QStringLiteral("UPDATE kovra_pcp.parametro_balanca_item SET comunicacao = :c, ip = '127.0.0.1', "
                            "ip_porta = :p, detectar_porta_serial = 0"),
             {comunicacao, int(porta)});
    }

    // Creates and shows the screen as the list does (controls enabled only for an active
    // order), answers the printer choice it asks for once it is up, and waits until it is the
    // active window. False when something did not happen in time.
    bool abre() {
        tela = std::make_unique<TF_PesagemGancheiraDetalheCorteMenor>(lista);
        HabilitaControles(tela.get(), lista.ativa);
        tela->btnUltimaEtiqueta->setEnabled(lista.ativa);
        tela->B_Sair->setEnabled(true);
        testsupport::NoDialogo<TF_PesagemGancheiraImpressora> impressora(
            [this](TF_PesagemGancheiraImpressora* d) {
                ++escolhasImpressora;
                d->accept();
            });
        tela->show();
        QApplication::setActiveWindow(tela.get());
        QElapsedTimer t;
        t.start();
        while (lista.ativa && !impressora.aberto && t.elapsed() < 10000)
            QTest::qWait(5);
        while (QApplication::activeModalWidget() && t.elapsed() < 10000)
            QTest::qWait(5);
        // No window manager gives the activation back once the printer choice closes.
        QApplication::setActiveWindow(tela.get());
        return QTest::qWaitForWindowActive(tela.get()) && (!lista.ativa || impressora.aberto);
    }

    // A key as the operator presses it: to the control that has the focus.
    void tecla(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QWidget* alvo = QApplication::focusWidget();
        QTest::keyClick(alvo ? alvo : tela.get(), k, mod);
    }

    QStringList mensagens() const {
        QStringList r;
        for (const auto& m : dialogos.shown)
            r << m.text;
        return r;
    }

    // One scale text with this weight; returns once the screen has read it (or fails).
    bool pesa(double kg, bool estavel = true, int ms = 5000) {
        const qint64 antes = tela->TextosRecebidos();
        balanca.setWeight(kg);
        balanca.setStable(estavel);
        balanca.sendOne();
        QElapsedTimer t;
        t.start();
        while (tela->TextosRecebidos() == antes && t.elapsed() < ms)
            QTest::qWait(2);
        return tela->TextosRecebidos() > antes;
    }

    // Stands in for product entry: the field holds a code, the product query a row, the
    // minimum rise is `minimo` kg and scale texts are read. The cycle looks at nothing more.
    void produtoAceito(double minimo, const QString& codigo = QStringLiteral("2001")) {
        tela->edtProduto->setText(codigo);
        // As if the product entry had loaded it: leaving the field runs no query.
        tela->produto_anterior = codigo;
        tela->produto_atual = codigo;
        const QStringList sql = tela->Q_Produto->SQL;
        tela->Q_Produto->Close();
        tela->Q_Produto->SQL = {
            QStringLiteral("SELECT e.codigo_empresa AS sequencial_produto FROM kovra_fis.empresa "
                           "e WHERE e.codigo_empresa = 1")};
        tela->Q_Produto->Open();
        tela->Q_Produto->SQL = sql; // the rows stay; the screen's own statement is back for its next use
        tela->PesoMinimoNovaPesagem = minimo;
        tela->SetPesando(true);
    }

private:
    QString m_pastaAnterior = QDir::currentPath();

    void setUp() {
        banco = std::make_unique<testsupport::TestDatabase>(QStringLiteral("Data_Base"));
        kovra::hostdb::loadSchema(db());
        kovra::hostdb::loadDemoData(db(), QString::fromLatin1(kTerminal), QDate::currentDate());
        platform::db::TQuery q(db());
        q.SQL = {db().dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                              {QStringLiteral("e")})};
        q.ParamByName(QStringLiteral("e")).SetAsFloat(1);
        q.Open();
        QDir::setCurrent(pasta.path());
        platform::setDeviceDirectory(pasta.path());
        balanca.openPty(pasta.filePath(QStringLiteral("COM3")));
        leitor.openPty(pasta.filePath(QStringLiteral("COM4")));
        estacao(QStringLiteral("S"), QStringLiteral("L"));
        carregaLista();
    }

    QHash<QString, QVariant> linha(const QString& sql, int id) {
        platform::db::TQuery q(db());
        q.SQL = {sql};
        q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
        q.Open();
        QHash<QString, QVariant> r;
        if (q.IsEmpty())
            return r;
        for (int i = 0; i < q.FieldCount(); ++i)
            r.insert(q.Field(i).FieldName().toUpper(), q.Field(i).Value());
        return r;
    }
};

} // namespace cortemenor
