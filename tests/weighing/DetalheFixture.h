#pragma once

// The hook-rail weighing screen as the operator meets it: the demo plant on the suite's
// backend, a stand-in for the production list (plain values the test can change), the real
// screen shown offscreen, and the simulator's scale and barcode reader on pseudo-terminals
// that the station's COM3 and COM4 resolve to.

#include "weighing/IListaPesagem.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "HostDatabase.h"
#include "ScaleSimulator.h"
#include "TestDatabase.h"

#include "platform/core/DeviceNames.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SoundService.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace detalhe {

// The production list reduced to what the screen reads. Column names are kept upper case.
class ListaDupla : public IListaPesagem {
public:
    QHash<QString, QVariant> linha, parametros, balanca;
    int idTabelaPcp = 5001;
    int idFamilia = 2;
    QString codigoFamilia = QStringLiteral("PA");
    QString descricaoFamilia = QStringLiteral("PONTA DE AGULHA");
    bool ativa = true;
    QDate dataMovimento = QDate::currentDate();
    QString permissaoEstorno;
    int reaberturasParametros = 0;
    QList<double> enderecosValidados;

    QVariant CampoLinha(const QString& campo) const override { return linha.value(campo.toUpper()); }
    QVariant Parametro(const QString& campo) const override { return parametros.value(campo.toUpper()); }
    void ReabreParametros() override { ++reaberturasParametros; }
    QVariant ParametroBalanca(const QString& campo) const override { return balanca.value(campo.toUpper()); }
    QString TipoPermissaoEstorno() override { return permissaoEstorno; }
    bool ValidaEnderecamentoBloqueado(double id) override {
        enderecosValidados << id;
        return true;
    }
    int IdTabelaPcp() const override { return idTabelaPcp; }
    int IdFamilia() const override { return idFamilia; }
    QString CodigoFamilia() const override { return codigoFamilia; }
    QString DescricaoFamilia() const override { return descricaoFamilia; }
    bool Ativa() const override { return ativa; }
    QDate DataMovimento() const override { return dataMovimento; }
};

class DetalheFixture {
public:
    static constexpr const char* kTerminal = "ESTACAO01";

    DetalheFixture() {
        qputenv("ClientName", kTerminal);
        QVERIFY_THROWS_NO_EXCEPTION(setUp());
    }
    ~DetalheFixture() {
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
    ListaDupla lista;
    std::unique_ptr<TF_PesagemGancheiraDetalhe> tela;

    platform::db::TDatabase& db() { return banco->db(); }

    void exec(const QString& sql, const QVariantList& valores = {}) {
        platform::db::TQuery q(db());
        q.SQL = {sql};
        const QStringList nomes = q.ParamNames();
        for (int i = 0; i < nomes.size() && i < valores.size(); ++i)
            q.ParamByName(nomes[i]).SetValue(valores[i]);
        q.ExecSQL();
    }

    // Loads the list's values from the demo plant: line 1, company 1, this station's scale.
    void carregaLista(int idLinha = 1) {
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

    // The station: scale by serial line ('S', COM3) or network ('I', the simulator's TCP
    // port); reader typed ('L') or on COM4 ('S'); the wait per scale text in ms.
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

    // Creates and shows the screen; waits until it is the active window.
    TF_PesagemGancheiraDetalhe& abre() {
        tela = std::make_unique<TF_PesagemGancheiraDetalhe>(lista);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        if (!QTest::qWaitForWindowActive(tela.get()))
            qWarning("the weighing screen did not become active");
        return *tela;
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

    // Stands in for the reading of a label and of a product: the cycle looks only at the
    // hook identity text and at whether the two datasets are open with a row.
    void etiquetaAceita(const QString& identidade = QStringLiteral("R0000000000101A2")) {
        tela->edtManualID->setText(identidade);
        abreComUmaLinha(tela->Q_DadosEtiqueta);
    }
    void produtoAceito() { abreComUmaLinha(tela->Q_Produto); }

    // --- helpers of the label and product suites ---
    // --- end of helpers of the label and product suites ---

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

    void abreComUmaLinha(platform::db::TQuery* q) {
        const QStringList sql = q->SQL;
        q->Close();
        q->SQL = {
            QStringLiteral("SELECT e.codigo_empresa AS tipo, 0 AS id_especie FROM kovra_fis.empresa e WHERE "
                           "e.codigo_empresa = 1")};
        q->Open();
        q->SQL = sql; // the open rows stay; the screen's own statement is back for its next reading
    }
};

} // namespace detalhe
