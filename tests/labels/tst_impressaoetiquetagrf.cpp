// The graphics upload, through its two forms shown offscreen, on the backend the suite runs
// on: packages and files written into the host tables, the port in ".\PORT.INI" of a scratch
// working folder, and the files read back where the port put them (a file, a printer on a
// pseudo-terminal reached as LPT1, a raw queue of a private print scheduler).

#include "CaminhoDoTeste.h"
#include "CupsTestServer.h"
#include "GraficoGrf.h"
#include "LabelFixture.h"
#include "NoDialogo.h"

#include "host-bridge/U_KOVRA.h"
#include "labels/U_EtiquetaZPL.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/U_PortaImpressao.h"
#include "platform/db/Database.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::db::TQuery;
using platform::ui::MessageKind;
using platform::ui::ScopedRecordingDialogs;
using testsupport::NoDialogo;
using TEnviar = TF_ImpressaoEtiquetaInternaGRF_Enviar;

namespace {

// The stored files: line ends of both kinds, a last line without one, a character outside
// ASCII in a comment; they must arrive exactly as stored.
const QString kLogo = u"~DGR:LOGO.GRF,00004,001,\r\nF0\r\n0F\r\nFF\r\n81\r\n"_s;
const QString kSelo = u"^XA^FXSelo de inspeção^FS\n~DGR:SELO.GRF,00002,001,\n3C\n3C"_s;
const QString kFonte = u"~DGR:FONTE.GRF,00001,001,AA\r\n"_s;
const QString kOutro = u"~DGR:OUTRO.GRF,00001,001,55"_s;

struct Mensagem {
    MessageKind kind;
    QString text;
    bool operator==(const Mensagem&) const = default;
};

char* toString(const Mensagem& m) {
    return QTest::toString(u"%1: %2"_s.arg(int(m.kind)).arg(m.text));
}

} // namespace

class TstImpressaoEtiquetaGrf : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TestDatabase> m_test;
    std::unique_ptr<ScopedRecordingDialogs> m_dialogs;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QString m_cwd;

    platform::db::TDatabase& db() { return m_test->db(); }
    void exec(const QString& sql, const QVariantList& values = {}) { testsupport::exec(db(), sql, values); }
    QVariant scalar(const QString& sql, const QVariantList& values = {}) {
        return testsupport::scalar(db(), sql, values);
    }

    void pacote(int id, const QString& descricao) {
        exec(u"INSERT INTO kovra_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (:id, :d)"_s,
             {id, descricao});
    }
    void arquivo(int id, int pacote, const QString& nome, const QString& conteudo) {
        exec(u"INSERT INTO kovra_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) "
             "VALUES (:id, :p, :n, :a)"_s,
             {id, pacote, nome, conteudo});
    }
    void layout(int id, const QString& descricao, const QList<int>& pacotes) {
        exec(u"INSERT INTO kovra_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES (:id, :d, 1)"_s,
             {id, descricao});
        for (int p : pacotes)
            exec(u"INSERT INTO kovra_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (:l, :p)"_s,
                 {id, p});
    }
    static void porta(const QByteArray& primeiraLinha) {
        QFile f(QDir::current().filePath(u"PORT.INI"_s));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(primeiraLinha + "\r\n[F_PesagemGancheiraSegundaViaGarrao]\r\nPORT=LPT2\r\n");
    }
    static QByteArray lido(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // The package form as the production list opens it, for the stock layout (10) and the
    // hook layout (11) of the fixture.
    std::unique_ptr<TF_ImpressaoEtiquetaInternaGRF> abrePacotes() {
        auto f = std::make_unique<TF_ImpressaoEtiquetaInternaGRF>();
        LimpaClausulaIn(99);
        InsereClausulaIn(99, 10.0);
        InsereClausulaIn(99, 11.0);
        f->show();
        return f;
    }
    static QList<int> marcas(TQuery* q) {
        QList<int> r;
        const int i = q->FieldIndex(u"SELECIONADO"_s);
        for (int linha = 0; linha < q->RecordCount(); ++linha)
            r << q->Value(linha, i).toInt();
        return r;
    }
    static QStringList coluna(TQuery* q, const QString& campo) {
        QStringList r;
        const int i = q->FieldIndex(campo);
        for (int linha = 0; linha < q->RecordCount(); ++linha)
            r << q->Value(linha, i).toString();
        return r;
    }
    QList<Mensagem> mensagens() const {
        QList<Mensagem> r;
        for (const auto& m : m_dialogs->shown)
            r << Mensagem{m.kind, m.text};
        return r;
    }
    QStringList memo(TEnviar* d) const { return d->Memo1->toPlainText().split(u'\n', Qt::SkipEmptyParts); }

    // Presses "&Arquivos" and runs `acao` on the files form it shows; false when it never showed.
    bool naTelaDeArquivos(TF_ImpressaoEtiquetaInternaGRF& f, const std::function<void(TEnviar*)>& acao) {
        NoDialogo<TEnviar> no([&](TEnviar* d) {
            acao(d);
            d->close();
        });
        f.btnConfirmar->click();
        return no.aberto && !no.esgotado;
    }
    // The log rows as "file|package|name|user|station|port", by file.
    QStringList registros() {
        TQuery q(db());
        q.SQL = {
            u"SELECT id_arquivos_grf, descricao_pacote, nome_arquivo, usuario_impressao, estacao_trabalho, "
            "porta_impressao, data_impressao FROM kovra_pcp.arquivos_grf_impressao ORDER BY "
            "id_arquivos_grf_impressao"_s};
        q.Open();
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) {
            r << u"%1|%2|%3|%4|%5|%6"_s.arg(q.Field(0).AsInteger())
                     .arg(q.Field(1).AsString(), q.Field(2).AsString(), q.Field(3).AsString(),
                          q.Field(4).AsString(), q.Field(5).AsString());
            if (q.Field(6).IsNull())
                r.last() += u"|no time"_s;
        }
        return r;
    }
    QString registro(int idArquivo, const QString& pacoteDesc, const QString& nome,
                     const QString& portaNome) {
        return u"%1|%2|%3|%4|ESTACAO01|%5"_s.arg(idArquivo).arg(pacoteDesc, nome, UsuarioBanco().trimmed(),
                                                                portaNome);
    }

private slots:
    void initTestCase() {
        qputenv("ClientName", "ESTACAO01");
        m_cwd = QDir::currentPath();
        kovra::hostdb::registerSqliteFunctions();
    }
    void init() {
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(m_pasta->path()));
        m_test = std::make_unique<testsupport::TestDatabase>(u"Data_Base"_s);
        kovra::hostdb::loadSchema(db());
        m_dialogs = std::make_unique<ScopedRecordingDialogs>();
        if (QByteArrayView(QTest::currentTestFunction()).startsWith("demo"))
            return; // the demo plant's own packages
        // Layouts 10 and 11 both need package 1; 10 also needs the empty package 2, 11 the
        // fonts of package 3. Package 4 belongs to a layout of another module.
        pacote(1, u"LOGOTIPOS"_s);
        pacote(2, u"VAZIO"_s);
        pacote(3, u"FONTES"_s);
        pacote(4, u"OUTRO MODULO"_s);
        arquivo(1, 1, u"LOGO.GRF"_s, kLogo);
        arquivo(2, 1, u"SELO.GRF"_s, kSelo);
        arquivo(3, 3, u"FONTE.GRF"_s, kFonte);
        arquivo(4, 4, u"OUTRO.GRF"_s, kOutro);
        layout(10, u"ETIQUETA ESTOQUE"_s, {1, 2});
        layout(11, u"ETIQUETA GANCHEIRA"_s, {1, 3});
        layout(12, u"ETIQUETA EXPEDICAO"_s, {4});
    }
    void cleanup() {
        m_dialogs.reset();
        m_test.reset();
        QDir::setCurrent(m_cwd);
        m_pasta.reset();
    }

    // Two layouts sharing a package: every package either links is ticked, the shared one
    // listed once; the layouts tab lists the two layouts.
    void showPreselectsTheLayoutsPackages() {
        auto f = abrePacotes();
        QCOMPARE(mensagens(), QList<Mensagem>());
        QCOMPARE(coluna(f->Q_Grf, u"ID_PACOTE_GRF"_s), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(marcas(f->Q_Grf), (QList<int>{1, 1, 1, 0}));
        QCOMPARE(f->Q_Grf->RecNo(), 1);
        QCOMPARE(coluna(f->Q_Layout, u"DESCRICAO"_s),
                 (QStringList{"ETIQUETA ESTOQUE", "ETIQUETA GANCHEIRA"}));
        QCOMPARE(f->PageControl1->currentWidget(), f->tsPacotes);
        QVERIFY(f->btnConfirmar->isEnabled());
        QVERIFY(f->grdGRF->dataSetModel()->data(f->grdGRF->model()->index(0, 0), Qt::CheckStateRole) ==
                Qt::Checked);
        // "&Arquivos", "&Porta", "&Sair" from the left.
        QVERIFY(f->btnConfirmar->x() < f->btnPorta->x());
        QVERIFY(f->btnPorta->x() < f->B_Sair->x());

        // The shared package's files come once each.
        porta("[PORTA] saida.prn");
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            QCOMPARE(d->sPorta, u"saida.prn"_s);
            QCOMPARE(coluna(d->Q_GrfItem, u"NOME_ARQUIVO"_s),
                     (QStringList{"LOGO.GRF", "SELO.GRF", "FONTE.GRF"}));
            QCOMPARE(coluna(d->Q_GrfItem, u"DESCRICAO_PACOTE"_s),
                     (QStringList{"LOGOTIPOS", "LOGOTIPOS", "FONTES"}));
            QCOMPARE(marcas(d->Q_GrfItem), (QList<int>{1, 1, 1}));
        }));
        QCOMPARE(scalar(u"SELECT COUNT(*) FROM kovra.clausula_in WHERE chave = 1"_s).toInt(), 3);

        // Leaving empties the layouts' key.
        f->B_Sair->click();
        QCOMPARE(scalar(u"SELECT COUNT(*) FROM kovra.clausula_in WHERE chave = 99"_s).toInt(), 0);
    }

    void noPackageLeavesFilesOff() {
        exec(u"DELETE FROM kovra_pcp.arquivos_grf"_s);
        exec(u"DELETE FROM kovra_pcp.pacote_grf"_s);
        auto f = abrePacotes();
        QCOMPARE(f->Q_Grf->RecordCount(), 0);
        QVERIFY(!f->btnConfirmar->isEnabled());
    }

    void selectionButtons_data() {
        QTest::addColumn<QList<int>>("antes"); // the ticks before, by package
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QList<int>>("depois");
        QTest::newRow("all") << QList<int>{1, 0, 1, 0} << u"b_SelecionarTodos"_s << QList<int>{1, 1, 1, 1};
        QTest::newRow("none") << QList<int>{1, 0, 1, 0} << u"b_DesmarcarTodos"_s << QList<int>{0, 0, 0, 0};
        QTest::newRow("invert") << QList<int>{1, 0, 1, 0} << u"b_InverterSelecao"_s << QList<int>{0, 1, 0, 1};
        // Anything but 0 counts as ticked.
        QTest::newRow("invert odd values")
            << QList<int>{2, 0, -1, 0} << u"b_InverterSelecao"_s << QList<int>{0, 1, 0, 1};
    }
    void selectionButtons() {
        QFETCH(QList<int>, antes);
        QFETCH(QString, botao);
        QFETCH(QList<int>, depois);
        auto f = abrePacotes();
        const int marca = f->Q_Grf->FieldIndex(u"SELECIONADO"_s);
        for (int i = 0; i < antes.size(); ++i)
            f->Q_Grf->SetValue(i, marca, antes[i]);
        f->Q_Grf->SetRecNo(3);
        auto* b = f->findChild<QPushButton*>(botao);
        QVERIFY(b);
        b->click();
        QCOMPARE(marcas(f->Q_Grf), depois);
        QCOMPARE(f->Q_Grf->RecNo(), 3);
        QCOMPARE(mensagens(), QList<Mensagem>());
    }

    // The operator's tick in the grid is the one "&Arquivos" reads.
    void tickInTheGridChoosesThePackage() {
        auto f = abrePacotes();
        f->b_DesmarcarTodos->click();
        auto* modelo = f->grdGRF->model();
        QVERIFY(modelo->setData(modelo->index(3, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(marcas(f->Q_Grf), (QList<int>{0, 0, 0, 1}));
        porta("[PORTA] saida.prn");
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            QCOMPARE(coluna(d->Q_GrfItem, u"NOME_ARQUIVO"_s), QStringList{"OUTRO.GRF"});
        }));
    }

    void filesAreRefused_data() {
        QTest::addColumn<QByteArray>("portIni"); // empty: no file
        QTest::addColumn<QList<int>>("marcas");
        QTest::addColumn<QList<Mensagem>>("esperado");
        const Mensagem semPorta{MessageKind::Error, u"A porta de impressão não foi selecionada!"_s};
        const Mensagem semArquivo{MessageKind::Warning,
                                  u"É Necessário selecionar ao menos um pacote com arquivo!"_s};
        QTest::newRow("no PORT.INI") << QByteArray() << QList<int>{1, 1, 1, 0} << QList<Mensagem>{semPorta};
        QTest::newRow("only the empty package")
            << QByteArray("[PORTA] LPT1") << QList<int>{0, 1, 0, 0} << QList<Mensagem>{semArquivo};
        QTest::newRow("no package") << QByteArray("[PORTA] LPT1") << QList<int>{0, 0, 0, 0}
                                    << QList<Mensagem>{semArquivo};
    }
    void filesAreRefused() {
        QFETCH(QByteArray, portIni);
        QFETCH(QList<int>, marcas);
        QFETCH(QList<Mensagem>, esperado);
        if (!portIni.isEmpty())
            porta(portIni);
        auto f = abrePacotes();
        const int marca = f->Q_Grf->FieldIndex(u"SELECIONADO"_s);
        for (int i = 0; i < marcas.size(); ++i)
            f->Q_Grf->SetValue(i, marca, marcas[i]);
        QVERIFY(!naTelaDeArquivos(*f, [](TEnviar*) {}));
        QCOMPARE(mensagens(), esperado);
    }

    // One file ticked to a file port: the file holds exactly the stored bytes (UTF-8), the
    // row shows its outcome and is no longer ticked, and the sending is recorded.
    void fileToAFilePortArrivesUnchanged() {
        porta("[PORTA]   selo.prn  ");
        auto f = abrePacotes();
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            const int marca = d->Q_GrfItem->FieldIndex(u"SELECIONADO"_s);
            d->Q_GrfItem->SetValue(0, marca, 0);
            d->Q_GrfItem->SetValue(2, marca, 0);
            d->btnConfirmar->click();
            QCOMPARE(memo(d), QStringList{u"SUCESSO: Arquivo SELO.GRF OK!"_s});
            QCOMPARE(marcas(d->Q_GrfItem), (QList<int>{0, 0, 0}));
            QCOMPARE(coluna(d->Q_GrfItem, u"STATUS"_s), (QStringList{"", "Enviado com sucesso!", ""}));
            QCOMPARE(d->Q_GrfItem->RecNo(), 1);
        }));
        QCOMPARE(lido(QDir::current().filePath(u"selo.prn"_s)), kSelo.toUtf8());
        QCOMPARE(mensagens(), QList<Mensagem>{(Mensagem{MessageKind::Information,
                                                        u"Procedimento de Envio concluído!"_s})});
        QCOMPARE(registros(), QStringList{registro(2, u"LOGOTIPOS"_s, u"SELO.GRF"_s, u"selo.prn"_s)});
    }

    // Every ticked file through a printer device, in the list's order and nothing in between;
    // then a second press with a file that failed (it was taken out of the database while
    // the list was open, and put back) sends that file alone.
    void secondPressSendsOnlyTheFailedFiles() {
        testsupport::PtyPrinter impressora;
        QVERIFY(impressora.ok());
        porta("[PORTA] LPT1");
        auto f = abrePacotes();
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            exec(u"DELETE FROM kovra_pcp.arquivos_grf WHERE id_arquivos_grf = 2"_s);
            d->btnConfirmar->click();
            QCOMPARE(impressora.read(), (kLogo + kFonte).toUtf8());
            QCOMPARE(memo(d), (QStringList{u"SUCESSO: Arquivo LOGO.GRF OK!"_s,
                                           u"FALHA: Arquivo GRF 2 não encontrado. Arquivo SELO.GRF"_s,
                                           u"SUCESSO: Arquivo FONTE.GRF OK!"_s}));
            QCOMPARE(marcas(d->Q_GrfItem), (QList<int>{0, 1, 0}));
            QCOMPARE(coluna(d->Q_GrfItem, u"STATUS"_s),
                     (QStringList{"Enviado com sucesso!", "Falhou", "Enviado com sucesso!"}));
            QCOMPARE(mensagens(), QList<Mensagem>{(Mensagem{MessageKind::Warning,
                                                            u"Procedimento de Envio concluído com falhas, "
                                                            "verifique e tente novamente!"_s})});

            arquivo(2, 1, u"SELO.GRF"_s, kSelo);
            m_dialogs->shown.clear();
            d->btnConfirmar->click();
            QCOMPARE(impressora.read(), kSelo.toUtf8());
            QCOMPARE(memo(d), QStringList{u"SUCESSO: Arquivo SELO.GRF OK!"_s});
            QCOMPARE(marcas(d->Q_GrfItem), (QList<int>{0, 0, 0}));
            QCOMPARE(coluna(d->Q_GrfItem, u"STATUS"_s),
                     (QStringList{"Enviado com sucesso!", "Enviado com sucesso!", "Enviado com sucesso!"}));
            QCOMPARE(mensagens(), QList<Mensagem>{(Mensagem{MessageKind::Information,
                                                            u"Procedimento de Envio concluído!"_s})});

            // Nothing left ticked.
            m_dialogs->shown.clear();
            d->btnConfirmar->click();
            QCOMPARE(mensagens(),
                     QList<Mensagem>{(
                         Mensagem{MessageKind::Warning, u"É Necessário selecionar ao menos um arquivo!"_s})});
            QVERIFY(memo(d).isEmpty());
        }));
        QCOMPARE(registros(), (QStringList{registro(1, u"LOGOTIPOS"_s, u"LOGO.GRF"_s, u"LPT1"_s),
                                           registro(3, u"FONTES"_s, u"FONTE.GRF"_s, u"LPT1"_s),
                                           registro(2, u"LOGOTIPOS"_s, u"SELO.GRF"_s, u"LPT1"_s)}));
    }

    // A file whose record cannot be written went to the printer but counts as failed: it
    // stays ticked, so the next press sends it again and records it then.
    void fileWhoseRecordFailsIsSentAgain() {
        // A record that already holds the key the sequence hands out next.
        exec(u"INSERT INTO kovra_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, id_arquivos_grf, "
             "nome_arquivo) VALUES (1, 9, 'ANTIGO.GRF')"_s);
        testsupport::PtyPrinter impressora;
        QVERIFY(impressora.ok());
        porta("[PORTA] LPT1");
        auto f = abrePacotes();
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            d->btnConfirmar->click();
            QCOMPARE(impressora.read(), (kLogo + kSelo + kFonte).toUtf8());
            const QStringList log = memo(d);
            QCOMPARE(log.size(), 3);
            QVERIFY2(log[0].startsWith(u"FALHA: "_s) && log[0].endsWith(u". Arquivo LOGO.GRF"_s),
                     qPrintable(log[0]));
            QCOMPARE(log.mid(1),
                     (QStringList{u"SUCESSO: Arquivo SELO.GRF OK!"_s, u"SUCESSO: Arquivo FONTE.GRF OK!"_s}));
            QCOMPARE(marcas(d->Q_GrfItem), (QList<int>{1, 0, 0}));
            QCOMPARE(coluna(d->Q_GrfItem, u"STATUS"_s),
                     (QStringList{"Falhou", "Enviado com sucesso!", "Enviado com sucesso!"}));

            m_dialogs->shown.clear();
            d->btnConfirmar->click();
            QCOMPARE(impressora.read(), kLogo.toUtf8());
            QCOMPARE(memo(d), QStringList{u"SUCESSO: Arquivo LOGO.GRF OK!"_s});
            QCOMPARE(marcas(d->Q_GrfItem), (QList<int>{0, 0, 0}));
        }));
        QCOMPARE(registros(), (QStringList{u"9||ANTIGO.GRF||||no time"_s,
                                           registro(2, u"LOGOTIPOS"_s, u"SELO.GRF"_s, u"LPT1"_s),
                                           registro(3, u"FONTES"_s, u"FONTE.GRF"_s, u"LPT1"_s),
                                           registro(1, u"LOGOTIPOS"_s, u"LOGO.GRF"_s, u"LPT1"_s)}));
    }

    // GENERIC, as written, is no port for graphics: each file is refused with the error,
    // stays ticked and is not recorded; the run ends with the warning about failures.
    void genericFailsEveryFile() {
        porta("[PORTA] GENERIC");
        auto f = abrePacotes();
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            d->btnConfirmar->click();
            QCOMPARE(memo(d), (QStringList{u"FALHA: Porta inválida! (GENERIC). Arquivo LOGO.GRF"_s,
                                           u"FALHA: Porta inválida! (GENERIC). Arquivo SELO.GRF"_s,
                                           u"FALHA: Porta inválida! (GENERIC). Arquivo FONTE.GRF"_s}));
            QCOMPARE(marcas(d->Q_GrfItem), (QList<int>{1, 1, 1}));
            QCOMPARE(coluna(d->Q_GrfItem, u"STATUS"_s), (QStringList{"Falhou", "Falhou", "Falhou"}));
        }));
        const Mensagem invalida{MessageKind::Error, u"Porta inválida! (GENERIC)"_s};
        QCOMPARE(mensagens(),
                 (QList<Mensagem>{invalida,
                                  invalida,
                                  invalida,
                                  {MessageKind::Warning, u"Procedimento de Envio concluído com falhas, "
                                                         "verifique e tente novamente!"_s}}));
        QCOMPARE(registros(), QStringList());
        QVERIFY(!QFile::exists(u"GENERIC"_s));
    }

    // A first line shorter than "[PORTA] " names no port: nothing can be opened, every file
    // is logged as refused by the port. A missing device is refused the same way.
    void portThatCannotOpenFailsEveryFile_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("porta");
        QTest::newRow("bracketed word only") << QByteArray("[PORTA]") << QString();
        QTest::newRow("short line") << QByteArray("LPT1") << QString();
        QTest::newRow("empty line") << QByteArray() << QString();
        QTest::newRow("device not there") << QByteArray("[PORTA] LPT3") << u"LPT3"_s;
    }
    void portThatCannotOpenFailsEveryFile() {
        QFETCH(QByteArray, linha);
        QFETCH(QString, porta);
        testsupport::PtyPrinter impressora; // LPT1 only
        this->porta(linha);
        auto f = abrePacotes();
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            QCOMPARE(d->sPorta, porta);
            d->btnConfirmar->click();
            QCOMPARE(memo(d), (QStringList{u"FALHA: Acesso Negado. Arquivo LOGO.GRF"_s,
                                           u"FALHA: Acesso Negado. Arquivo SELO.GRF"_s,
                                           u"FALHA: Acesso Negado. Arquivo FONTE.GRF"_s}));
            QCOMPARE(coluna(d->Q_GrfItem, u"STATUS"_s), (QStringList{"Falhou", "Falhou", "Falhou"}));
            QCOMPARE(marcas(d->Q_GrfItem), (QList<int>{1, 1, 1}));
        }));
        QCOMPARE(mensagens(),
                 QList<Mensagem>{(Mensagem{MessageKind::Warning,
                                           u"Procedimento de Envio concluído com falhas, verifique e "
                                           "tente novamente!"_s})});
        QCOMPARE(registros(), QStringList());
    }

    // A shared printer is its raw queue, TSPRN and PRN the default printer: one job per
    // file, each exactly the stored bytes.
    void printQueuesGetOneJobPerFile_data() {
        QTest::addColumn<QByteArray>("linha");
        QTest::addColumn<QString>("fila"); // the queue that must receive the jobs
        QTest::newRow("shared printer") << QByteArray("[PORTA] \\\\SERVIDOR\\ZEBRA_GRF") << u"ZEBRA_GRF"_s;
        QTest::newRow("TSPRN") << QByteArray("[PORTA] TSPRN") << u"Escritorio"_s;
        QTest::newRow("PRN") << QByteArray("[PORTA] PRN") << u"Escritorio"_s;
    }
    void printQueuesGetOneJobPerFile() {
        QFETCH(QByteArray, linha);
        QFETCH(QString, fila);
        if (!testsupport::CupsTestServer::available())
            QSKIP("cupsd is not installed or we are not root");
        testsupport::CupsTestServer cups;
        testsupport::RawPrinterListener zebra;
        testsupport::RawPrinterListener escritorio;
        QString erro;
        QVERIFY2(cups.start(&erro), qPrintable(erro));
        QVERIFY(zebra.listen());
        QVERIFY(escritorio.listen());
        QVERIFY2(cups.addRawQueue(u"ZEBRA_GRF"_s, zebra.uri(), &erro), qPrintable(erro));
        QVERIFY2(cups.addRawQueue(u"Escritorio"_s, escritorio.uri(), &erro), qPrintable(erro));
        QVERIFY2(cups.setDefault(u"Escritorio"_s, &erro), qPrintable(erro));
        testsupport::RawPrinterListener& destino = fila == u"ZEBRA_GRF" ? zebra : escritorio;
        porta(linha);
        auto f = abrePacotes();
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            d->btnConfirmar->click();
            QCOMPARE(coluna(d->Q_GrfItem, u"STATUS"_s),
                     (QStringList{"Enviado com sucesso!", "Enviado com sucesso!", "Enviado com sucesso!"}));
        }));
        QVERIFY(destino.waitForJobs(3));
        QCOMPARE(destino.jobs(), (QList<QByteArray>{kLogo.toUtf8(), kSelo.toUtf8(), kFonte.toUtf8()}));
        const QString nomePorta = QString::fromUtf8(linha.mid(8));
        QCOMPARE(registros(), (QStringList{registro(1, u"LOGOTIPOS"_s, u"LOGO.GRF"_s, nomePorta),
                                           registro(2, u"LOGOTIPOS"_s, u"SELO.GRF"_s, nomePorta),
                                           registro(3, u"FONTES"_s, u"FONTE.GRF"_s, nomePorta)}));
        cups.stop();
    }

    // "&Porta" is the port dialog; the port it keeps is the one the files go to.
    void portButtonKeepsThePort() {
        porta("[PORTA] LPT2");
        auto f = abrePacotes();
        NoDialogo<TF_PortaImpressao> no([](TF_PortaImpressao* d) {
            QCOMPARE(d->ComboBox1->currentText(), u"LPT2"_s);
            d->ComboBox1->setEditText(u"saida.prn"_s);
            d->b_OK->click();
        });
        f->btnPorta->click();
        QVERIFY(no.aberto && !no.esgotado);
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) { QCOMPARE(d->sPorta, u"saida.prn"_s); }));
        QVERIFY(lido(QDir::current().filePath(u"PORT.INI"_s)).contains("PORT=LPT2"));
    }

    // The demo plant's logo: the stored download is the generator's output for the committed
    // image, its hexadecimal bitmap decodes back to that image dot for dot, its package is
    // one the stock label layout needs, and the stock label recalls it at every resolution.
    void demoLogoDecodesToItsImage() {
        kovra::hostdb::loadDemoData(db(), u"ESTACAO01"_s);
        const QImage imagem(testsupport::caminhoDoTeste(KOVRA_LOGO_PNG));
        QVERIFY(!imagem.isNull());
        const QString texto =
            scalar(
                u"SELECT a.arquivo FROM kovra_pcp.arquivos_grf a JOIN kovra_ven.layout_exp_grf e ON "
                "e.id_pacote_grf = a.id_pacote_grf WHERE e.id_layout_exp = 1 AND a.nome_arquivo = 'LOGO.GRF'"_s)
                .toString();

        static const QRegularExpression cabecalho(u"^~DGR:LOGO\\.GRF,(\\d+),(\\d+),"_s);
        const auto m = cabecalho.match(texto);
        QVERIFY2(m.hasMatch(), qPrintable(texto.left(40)));
        const int total = m.captured(1).toInt();
        const int porLinha = m.captured(2).toInt();
        QString hex = texto.mid(m.capturedLength());
        hex.remove(QRegularExpression(u"\\s"_s));
        QVERIFY(hex.contains(QRegularExpression(u"^[0-9A-F]+$"_s)));
        const QByteArray bits = QByteArray::fromHex(hex.toLatin1());
        QCOMPARE(bits.size(), total);
        QCOMPARE(porLinha, (imagem.width() + 7) / 8);
        QCOMPARE(total, porLinha * imagem.height());
        int pontos = 0;
        for (int y = 0; y < imagem.height(); ++y) {
            for (int x = 0; x < porLinha * 8; ++x) {
                const bool ponto = uchar(bits[y * porLinha + x / 8]) & (0x80 >> (x % 8));
                if (x >= imagem.width()) {
                    QVERIFY2(!ponto, qPrintable(u"padding dot at %1,%2"_s.arg(x).arg(y)));
                    continue;
                }
                const QRgb p = imagem.pixel(x, y);
                const bool escuro = qAlpha(p) >= 128 && qGray(p) < 128;
                if (ponto != escuro)
                    QFAIL(qPrintable(u"pixel %1,%2 differs"_s.arg(x).arg(y)));
                pontos += ponto;
            }
        }
        QVERIFY(pontos > 0 && pontos < imagem.width() * imagem.height() / 2);
        QCOMPARE(texto.toLatin1(), kovra::grf::downloadGraphic(imagem, u"R:LOGO.GRF"_s));

        TQuery l(db());
        l.SQL = {u"SELECT layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi FROM "
                 "kovra_ven.layout_exp WHERE id_layout_exp = 1"_s};
        l.Open();
        for (int i = 0; i < 3; ++i) {
            const QString modelo = l.Field(i).AsString();
            QVERIFY2(modelo.contains(u"^XGR:LOGO.GRF,"_s) && modelo.trimmed().endsWith(u"^XZ"_s),
                     qPrintable(modelo));
            QVERIFY(modelo.indexOf(u"^XGR:LOGO.GRF"_s) < modelo.indexOf(u"^XZ"_s));
        }
    }

    // The generator: rows padded to whole bytes with blank bits, only dark opaque pixels as
    // dots, and names that would break the command refused.
    void generatorWritesDotsRowByRow() {
        QImage imagem(10, 3, QImage::Format_ARGB32);
        imagem.fill(Qt::white);
        imagem.setPixel(0, 0, qRgb(0, 0, 0));
        imagem.setPixel(9, 0, qRgb(0, 0, 0));
        imagem.setPixel(1, 1, qRgba(0, 0, 0, 0)); // transparent
        imagem.setPixel(0, 2, qRgb(128, 128, 128));
        imagem.setPixel(8, 2, qRgb(127, 127, 127));
        QCOMPARE(kovra::grf::downloadGraphic(imagem, u"R:T.GRF"_s),
                 QByteArray("~DGR:T.GRF,00006,002,\n8040\n0000\n0080\n"));
        for (const QString& nome : {u"R:A,B.GRF"_s, u"R:A^XZ"_s, u""_s, u"R:A\nB"_s})
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, kovra::grf::downloadGraphic(imagem, nome));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, kovra::grf::downloadGraphic(QImage(), u"R:T.GRF"_s));
    }

    // On the demo plant: the list's two layouts pre-select the logo's package, the upload puts
    // the logo on the printer, and the stock label printed afterwards recalls it.
    void demoUploadThenStockLabelRecallsTheLogo() {
        kovra::hostdb::loadDemoData(db(), u"ESTACAO01"_s);
        testsupport::PtyPrinter impressora;
        QVERIFY(impressora.ok());
        porta("[PORTA] LPT1");
        auto f = std::make_unique<TF_ImpressaoEtiquetaInternaGRF>();
        LimpaClausulaIn(99);
        InsereClausulaIn(99, 1.0); // the stock layout
        InsereClausulaIn(99, 2.0); // the hook layout
        f->show();
        QCOMPARE(coluna(f->Q_Grf, u"DESCRICAO"_s), QStringList{"LOGOTIPOS MATRIZ"});
        QCOMPARE(marcas(f->Q_Grf), QList<int>{1});
        const QString logo =
            scalar(u"SELECT arquivo FROM kovra_pcp.arquivos_grf WHERE nome_arquivo = 'LOGO.GRF'"_s)
                .toString();
        QVERIFY(naTelaDeArquivos(*f, [&](TEnviar* d) {
            d->btnConfirmar->click();
            QCOMPARE(memo(d), QStringList{u"SUCESSO: Arquivo LOGO.GRF OK!"_s});
        }));
        QCOMPARE(impressora.read(), logo.toUtf8());

        TParametrosEtiquetaList parametros;
        parametros.Add(u"ID_LOTE_ENTRADA"_s, 201.0, platform::db::FieldType::Float);
        QVERIFY(ImprimeEtiquetaZPL(parametros, u"LPT1"_s, QString(), u"1"_s, 1));
        const QByteArray etiqueta = impressora.read();
        QVERIFY2(etiqueta.contains("^FD00000201^FS") &&
                     etiqueta.contains("^FO600,250^XGR:LOGO.GRF,1,1^FS\n^XZ"),
                 etiqueta.constData());
    }
};

QTEST_MAIN(TstImpressaoEtiquetaGrf)
#include "tst_impressaoetiquetagrf.moc"
