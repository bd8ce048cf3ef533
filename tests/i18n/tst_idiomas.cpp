// Every window and the messages of the module in Spanish and in English: no text the
// operator can read may still be Portuguese. The language is taken from the host session by
// DBSync before any screen is built, as the host does it; the windows are the real ones on
// the demo plant, and every message is recorded instead of shown. Messages that need a long
// set-up to come up are proven through the catalogues: no translation of either one reads
// as Portuguese.
//
// A text counts as Portuguese when, without accelerators, digits and punctuation, it is a
// source text of the catalogue (i18n/*.ts) whose translation differs, or when it holds a
// word or a letter only Portuguese has. Texts that are data of the demo plant (product,
// line and layout names, the values filled into the windows) are left out.
//
// KOVRA_I18N_DIR names a folder with gancheira_es/en .ts and .qm files to check instead of
// the built-in ones (to try a catalogue before it is built in).

#include "CaminhoDoTeste.h"
#include "HostDatabase.h"
#include "TestDatabase.h"
#include "TextoImpresso.h"

#include "devices/AvisoDispositivo.h"
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "forms/NumEdit.h"
#include "forms/U_ImpressaoEtiquetasMensagem.h"
#include "forms/U_Mensagem.h"
#include "forms/U_MensagemPadrao.h"
#include "forms/U_VerificaSenha.h"
#include "host-bridge/U_Datamodule_Library.h"
#include "host-bridge/U_Erro.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF.h"
#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/U_PesagemGancheiraDetalheEtiqueta.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "labels/U_PortaImpressao.h"
#include "module/PesagemGancheira.h"
#include "platform/core/DeviceNames.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ClientSocket.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SoundService.h"
#include "weighing/IListaPesagem.h"
#include "weighing/U_PesagemGancheira.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"
#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"
#include "weighing/U_PesagemGancheiraDetalheEstorno.h"
#include "weighing/U_PesagemGancheiraDetalheEtiquetaPallet.h"
#include "weighing/U_PesagemGancheiraMontagemPallet.h"
#include "weighing/U_PesagemGancheiraSegundaViaGarrao.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using platform::db::TDatabase;
using platform::db::TQuery;
using platform::ui::MessageRequest;
using platform::ui::ScopedRecordingDialogs;

namespace {

constexpr const char* kTerminal = "ESTACAO01";

// ---- what counts as Portuguese ------------------------------------------------------------

// The letters and the words of Portuguese that neither Spanish nor English write.
const QString kLetrasPortuguesas = QStringLiteral("ãõçâêôàÃÕÇÂÊÔÀ");
const QSet<QString> kPalavrasPortuguesas{
    QStringLiteral("não"),
    QStringLiteral("nao"),
    QStringLiteral("sim"),
    QStringLiteral("pesagem"),
    QStringLiteral("pesagens"),
    QStringLiteral("gancheira"),
    QStringLiteral("gancheiras"),
    QStringLiteral("balança"),
    QStringLiteral("impressora"),
    QStringLiteral("endereço"),
    QStringLiteral("endereçamento"),
    QStringLiteral("peça"),
    QStringLiteral("peças"),
    QStringLiteral("produção"),
    QStringLiteral("ordem"),
    QStringLiteral("descrição"),
    QStringLiteral("almoxarifado"),
    QStringLiteral("senha"),
    QStringLiteral("usuário"),
    QStringLiteral("sair"),
    QStringLiteral("fechar"),
    QStringLiteral("erro"),
    QStringLiteral("atenção"),
    QStringLiteral("aguarde"),
    QStringLiteral("aguardando"),
    QStringLiteral("leitura"),
    QStringLiteral("leitor"),
    QStringLiteral("nenhum"),
    QStringLiteral("nenhuma"),
    QStringLiteral("obrigatório"),
    QStringLiteral("estorno"),
    QStringLiteral("estornar"),
    QStringLiteral("garrão"),
    QStringLiteral("tente"),
    QStringLiteral("novamente"),
    QStringLiteral("deseja"),
    QStringLiteral("você"),
    QStringLiteral("é"),
    QStringLiteral("ao"),
    QStringLiteral("aos"),
    QStringLiteral("pela"),
    QStringLiteral("pelo"),
    QStringLiteral("detalhes"),
    QStringLiteral("pesquisa"),
    QStringLiteral("pesquisar"),
    QStringLiteral("quantidade"),
    QStringLiteral("linha"),
    QStringLiteral("ativa"),
    QStringLiteral("ativo"),
    QStringLiteral("inativo"),
    QStringLiteral("cadastro"),
    QStringLiteral("necessário"),
    QStringLiteral("selecione"),
    QStringLiteral("arquivo"),
    QStringLiteral("porta"),
    QStringLiteral("caixa"),
    QStringLiteral("produto"),
    QStringLiteral("produtos"),
    QStringLiteral("impressão"),

    QStringLiteral("também"),
    QStringLiteral("então"),
    QStringLiteral("já"),
    QStringLiteral("só"),
    QStringLiteral("cópia"),
    QStringLiteral("conexão"),
    QStringLiteral("confirmação"),
    QStringLiteral("encerrar"),
};
// Portuguese words that Spanish shares but English does not: wrong only in English.
const QSet<QString> kPalavrasIbericas{
    QStringLiteral("etiqueta"), QStringLiteral("peso"),      QStringLiteral("tara"),
    QStringLiteral("lote"),     QStringLiteral("imprimir"),  QStringLiteral("cancelar"),
    QStringLiteral("confirma"), QStringLiteral("registro"),  QStringLiteral("hora"),
    QStringLiteral("de"),       QStringLiteral("para"),      QStringLiteral("etiquetas"),
    QStringLiteral("código"),   QStringLiteral("informado"), QStringLiteral("informada"),
    QStringLiteral("último"),   QStringLiteral("última"),    QStringLiteral("localizado"),
};

// A text as it is compared: no accelerators, digits or punctuation, blanks collapsed.
QString normaliza(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c != u'&')
            r += (c.isLetter() ? c : QChar(u' '));
    return r.simplified();
}

QString semMarcacao(const QString& texto) {
    return Qt::mightBeRichText(texto) ? QTextDocumentFragment::fromHtml(texto).toPlainText() : texto;
}

// One message of a catalogue as the file has it.
struct Entrada {
    QString contexto;
    QString fonte;
    QString traducao;
    bool valida = false; // finished and not empty: the operator sees the translation
};

// The catalogue of one language: every source text whose translation differs, and every
// translation (a translation may be a source text elsewhere, as "Pallet" is).
struct Catalogo {
    QSet<QString> portugues;
    QSet<QString> traducoes;
    QList<Entrada> entradas;
    int mensagens = 0;

    bool carrega(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QXmlStreamReader xml(&f);
        QString contexto, fonte, traducao, *alvo = nullptr;
        bool valida = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                const auto nome = xml.name();
                if (nome == u"context") {
                    contexto.clear();
                    alvo = nullptr;
                } else if (nome == u"name") {
                    alvo = &contexto;
                } else if (nome == u"message") {
                    fonte.clear();
                    traducao.clear();
                    valida = true;
                } else if (nome == u"source") {
                    alvo = &fonte;
                } else if (nome == u"translation") {
                    alvo = &traducao;
                    const auto tipo = xml.attributes().value(QLatin1String("type"));
                    valida = tipo.isEmpty();
                } else if (nome == u"byte" && alvo) {
                    // "xd" is hexadecimal, "13" decimal.
                    const QString valor = xml.attributes().value(QLatin1String("value")).toString();
                    *alvo +=
                        QChar(valor.startsWith(u'x') ? valor.mid(1).toUInt(nullptr, 16) : valor.toUInt());
                } else if (nome != u"numerusform") {
                    alvo = nullptr;
                }
            } else if (xml.isCharacters() && alvo) {
                *alvo += xml.text();
            } else if (xml.isEndElement()) {
                const auto nome = xml.name();
                if (nome == u"source" || nome == u"translation" || nome == u"name") {
                    alvo = nullptr;
                } else if (nome == u"message") {
                    ++mensagens;
                    entradas.append({contexto, fonte, traducao, valida && !traducao.isEmpty()});
                    const QString nf = normaliza(fonte).toLower();
                    const QString nt = normaliza(traducao).toLower();
                    if (valida && !traducao.isEmpty()) {
                        traducoes.insert(nt);
                        if (nt != nf)
                            portugues.insert(nf);
                    } else {
                        // Left untranslated: it shows in Portuguese.
                        portugues.insert(nf);
                    }
                }
            }
        }
        return !xml.hasError();
    }
};

struct Texto {
    QString onde;
    QString texto;
};

// ---- the production list, as the screens read it ------------------------------------------

class Lista : public IListaPesagem {
public:
    QHash<QString, QVariant> linha, parametros, balanca;
    int idTabelaPcp = 5001;
    int idFamilia = 2;
    QString codigoFamilia = QStringLiteral("PA");
    QString descricaoFamilia = QStringLiteral("PONTA DE AGULHA");
    QString permissaoEstorno = QStringLiteral("T");

    QVariant CampoLinha(const QString& campo) const override { return linha.value(campo.toUpper()); }
    QVariant Parametro(const QString& campo) const override { return parametros.value(campo.toUpper()); }
    void ReabreParametros() override {}
    QVariant ParametroBalanca(const QString& campo) const override { return balanca.value(campo.toUpper()); }
    QString TipoPermissaoEstorno() override { return permissaoEstorno; }
    bool ValidaEnderecamentoBloqueado(double) override { return true; }
    int IdTabelaPcp() const override { return idTabelaPcp; }
    void SetIdTabelaPcp(int id) override { idTabelaPcp = id; }
    int IdFamilia() const override { return idFamilia; }
    QString CodigoFamilia() const override { return codigoFamilia; }
    QString DescricaoFamilia() const override { return descricaoFamilia; }
    bool Ativa() const override { return true; }
    QDate DataMovimento() const override { return QDate::currentDate(); }
};

} // namespace

class tst_Idiomas : public QObject {
    Q_OBJECT

public:
    // What one case collects: the texts of its windows and of the messages it raised.
    class Coleta {
    public:
        Coleta(const QString& caso, platform::ui::RecordingDialogService& dialogos)
            : dialogos(dialogos), m_caso(caso) {
            // A dialog that comes up modally inside the case (the printer choice, a search)
            // has its texts taken and is closed, so nothing waits for a click.
            QObject::connect(&m_sonda, &QTimer::timeout, [this] {
                // Closed at once: the same dialog may come up again in the case.
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!d || !d->isVisible())
                    return;
                janela(d);
                d->reject();
            });
            m_sonda.start(5);
        }

        // Every text of a window and of its children.
        void janela(QWidget* w) {
            const QString classe = QString::fromLatin1(w->metaObject()->className());
            lidas.append(classe);
            // A dialog without a class of its own (a plain QDialog) is known by its name.
            if (!w->objectName().isEmpty())
                lidas.append(w->objectName());
            const QString onde = m_caso + QStringLiteral(" / ") + classe;
            QList<QWidget*> todos = w->findChildren<QWidget*>();
            todos.prepend(w);
            texto(onde, w->windowTitle());
            for (QWidget* c : todos) {
                const QString aqui = c->objectName().isEmpty() ? onde : onde + u'.' + c->objectName();
                texto(aqui, c->toolTip());
                texto(aqui, c->statusTip());
                if (auto* b = qobject_cast<QAbstractButton*>(c))
                    texto(aqui, b->text());
                if (auto* l = qobject_cast<QLabel*>(c))
                    texto(aqui, semMarcacao(l->text()));
                if (auto* g = qobject_cast<QGroupBox*>(c))
                    texto(aqui, g->title());
                if (auto* e = qobject_cast<QLineEdit*>(c))
                    texto(aqui, e->placeholderText());
                if (auto* e = qobject_cast<QTextEdit*>(c)) {
                    texto(aqui, e->placeholderText());
                    texto(aqui, e->toPlainText());
                }
                if (auto* e = qobject_cast<QPlainTextEdit*>(c)) {
                    texto(aqui, e->placeholderText());
                    texto(aqui, e->toPlainText());
                }
                if (auto* p = qobject_cast<TPanel*>(c))
                    texto(aqui, p->Caption());
                if (auto* cb = qobject_cast<QComboBox*>(c))
                    for (int i = 0; i < cb->count(); ++i)
                        texto(aqui, cb->itemText(i));
                if (auto* t = qobject_cast<QTabWidget*>(c))
                    for (int i = 0; i < t->count(); ++i)
                        texto(aqui, t->tabText(i));
                if (auto* v = qobject_cast<QAbstractItemView*>(c); v && v->model()) {
                    for (int i = 0; i < v->model()->columnCount(); ++i)
                        texto(aqui, v->model()->headerData(i, Qt::Horizontal).toString());
                }
                for (QAction* a : c->actions()) {
                    texto(aqui, a->text());
                    texto(aqui, a->toolTip());
                }
            }
        }

        // Builds nothing: shows the window, takes its texts once it is up, and hides it.
        void mostra(QWidget* w) {
            w->show();
            QApplication::setActiveWindow(w);
            // The texts are there once the window is shown; being drawn only matters for what a
            // window sets when it is first exposed, so a machine too busy to expose it in time
            // still has its texts read.
            if (!QTest::qWaitForWindowExposed(w, 20000))
                qWarning("%s: not exposed within 20 s; its texts are read as they are",
                         qPrintable(w->objectName()));
            QCoreApplication::processEvents();
            janela(w);
            w->hide();
        }

        void mensagens(const QList<MessageRequest>& mostradas) {
            for (const MessageRequest& m : mostradas) {
                const QString onde = m_caso + QStringLiteral(" / message ") +
                                     (m.form.isEmpty() ? QStringLiteral("box") : m.form);
                texto(onde, m.caption);
                texto(onde, m.headline);
                texto(onde, m.text);
            }
        }

        void texto(const QString& onde, const QString& t) {
            if (!t.trimmed().isEmpty())
                textos.append({onde, t});
        }

        // How many times a window of this class or name had its texts taken.
        qsizetype leu(const char* classe) const { return lidas.count(QString::fromLatin1(classe)); }

        // The custom message windows of these forms come up for real, so the probe takes their
        // texts; every other message is only recorded, answered with its first button.
        void abreJanelasDe(const QStringList& formularios) {
            dialogos.answer = [formularios](const MessageRequest& r) {
                if (r.exec && formularios.contains(r.form))
                    return r.exec();
                platform::ui::RecordingDialogService primeiroBotao;
                return primeiroBotao.show(r);
            };
        }

        QList<Texto> textos;
        QStringList lidas;
        platform::ui::RecordingDialogService& dialogos;

    private:
        QString m_caso;
        QTimer m_sonda;
    };

    using Caso = std::function<void(tst_Idiomas&, Coleta&)>;

private:
    std::unique_ptr<testsupport::TestDatabase> m_host;
    QTemporaryDir m_pasta;
    QString m_pastaAnterior = QDir::currentPath();
    QHash<int, Catalogo> m_catalogos;
    QList<std::shared_ptr<QTranslator>> m_tradutoresDeTeste;
    // Data of the demo plant, exactly as stored, longest first.
    QStringList m_dados;
    QSet<QString> m_dadosInteiros;

    TDatabase& host() { return m_host->db(); }

    void exec(const QString& sql) {
        TQuery q(host());
        q.SQL = {sql};
        q.ExecSQL();
    }

    QHash<QString, QVariant> registro(const QString& sql, int id) {
        TQuery q(host());
        q.SQL = {sql};
        q.ParamByName(QStringLiteral("id")).SetAsFloat(id);
        q.Open();
        QHash<QString, QVariant> r;
        if (!q.IsEmpty())
            for (int i = 0; i < q.FieldCount(); ++i)
                r.insert(q.Field(i).FieldName().toUpper(), q.Field(i).Value());
        return r;
    }

    // The language of the host session, taken over by DBSync.
    void idiomaDaSessao(int idioma) {
        TQuery ins(host());
        ins.SQL = {QStringLiteral(
            "INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', :v, 1)")};
        ins.ParamByName(QStringLiteral("v")).SetAsString(QString::number(idioma));
        ins.ExecSQL();
        gancheira::DBSync(host().Handle());
        QCOMPARE(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), idioma);
        const QString pasta = qEnvironmentVariable("KOVRA_I18N_DIR");
        m_tradutoresDeTeste.clear();
        if (!pasta.isEmpty()) {
            auto t = std::make_shared<QTranslator>();
            QVERIFY(t->load(idioma == 2 ? QStringLiteral("gancheira_es") : QStringLiteral("gancheira_en"),
                            pasta));
            QCoreApplication::installTranslator(t.get());
            m_tradutoresDeTeste.append(t);
        }
    }

    // Whether a text reads as Portuguese in this language: `chave` is the whole text as
    // normalized, `semDados` what is left of it without the demo plant's data.
    bool lePortugues(int idioma, const QString& chave, const QString& semDados) const {
        const Catalogo& cat = m_catalogos[idioma];
        bool pt = cat.portugues.contains(chave) && !cat.traducoes.contains(chave);
        if (!pt && cat.portugues.contains(semDados.toLower()) && !cat.traducoes.contains(semDados.toLower()))
            pt = true;
        for (const QChar c : semDados)
            pt = pt || kLetrasPortuguesas.contains(c);
        for (const QString& p : semDados.toLower().split(u' ', Qt::SkipEmptyParts))
            pt = pt || kPalavrasPortuguesas.contains(p) || (idioma == 3 && kPalavrasIbericas.contains(p));
        return pt;
    }

    // The texts of a case that are Portuguese, as "where: text".
    QStringList portugueses(int idioma, const QList<Texto>& textos) const {
        QStringList r;
        for (const Texto& t : textos) {
            const QString linha = t.texto;
            if (m_dadosInteiros.contains(linha.trimmed()))
                continue;
            QString semDados = u' ' + normaliza(linha) + u' ';
            for (const QString& d : m_dados)
                semDados.replace(u' ' + d + u' ', QStringLiteral("  "));
            semDados = semDados.simplified();
            if (semDados.isEmpty())
                continue;
            if (lePortugues(idioma, normaliza(linha).toLower(), semDados))
                r << QStringLiteral("%1: %2").arg(t.onde,
                                                  QString(linha).replace(u'\r', u' ').replace(u'\n', u' '));
        }
        r.removeDuplicates();
        return r;
    }

public:
    // The lists the two weighing screens are opened from, loaded from the demo plant.
    std::unique_ptr<Lista> lista(int idLinha, int ordem) {
        auto l = std::make_unique<Lista>();
        l->idTabelaPcp = ordem;
        if (idLinha == 2) {
            l->idFamilia = 4;
            l->codigoFamilia = QStringLiteral("CORTES");
            l->descricaoFamilia = QStringLiteral("CORTES DESOSSA");
        }
        l->linha = registro(
            QStringLiteral("SELECT * FROM kovra_pcp.linha_producao WHERE id_linha_producao = :id"), idLinha);
        const int empresa = l->linha.value(QStringLiteral("CODIGO_EMPRESA")).toInt();
        l->parametros = registro(
            QStringLiteral(
                "SELECT t.*, COALESCE(t.limite_peso_minimo_quarteio, 50) AS limite_peso_minimo_quarteio, "
                "'PRD' AS especie_mov_entrada, lg.ativo AS ativo_gancheira, lq.ativo AS "
                "ativo_quarteio FROM kovra_pcp.parametros t LEFT JOIN kovra_ven.layout_exp lq ON "
                "lq.id_layout_exp = t.layout_quarteio LEFT JOIN kovra_ven.layout_exp lg ON "
                "lg.id_layout_exp = t.layout_gancheira WHERE t.codigo_empresa = :id"),
            empresa);
        l->balanca =
            registro(QStringLiteral("SELECT p.*, COALESCE(pbi.id_parametro_balanca_item, 0) AS "
                                    "id_parametro_balanca_item FROM kovra_pcp.parametro_balanca p LEFT "
                                    "JOIN kovra_pcp.parametro_balanca_item pbi ON "
                                    "pbi.id_parametro_balanca = p.id_parametro_balanca WHERE "
                                    "p.codigo_empresa = :id AND p.estacao = '%1'")
                         .arg(QString::fromLatin1(kTerminal)),
                     empresa);
        return l;
    }

private slots:
    void initTestCase() {
        qputenv("ClientName", kTerminal);
        QVERIFY(m_pasta.isValid());
        // The screens keep their printer port in the working folder.
        QDir::setCurrent(m_pasta.path());
        kovra::hostdb::registerSqliteFunctions();
        m_host = std::make_unique<testsupport::TestDatabase>(QStringLiteral("HOST"));
        kovra::hostdb::loadSchema(host());
        kovra::hostdb::loadDemoData(host(), QString::fromLatin1(kTerminal));
        TQuery q(host());
        q.SQL << host().dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                                {QStringLiteral("e")});
        q.ParamByName(QStringLiteral("e")).SetAsFloat(1);
        q.ExecSQL();
        // No scale or reader port is opened: the texts do not depend on them.
        exec(QStringLiteral(
            "UPDATE kovra_pcp.parametro_balanca SET tipo_leitor = 'L', terminal_sem_porta_serial = 1"));

        const QString pasta =
            qEnvironmentVariable("KOVRA_I18N_DIR", testsupport::caminhoDoTeste(KOVRA_I18N_SOURCE_DIR));
        QVERIFY2(m_catalogos[2].carrega(pasta + QStringLiteral("/gancheira_es.ts")), qPrintable(pasta));
        QVERIFY2(m_catalogos[3].carrega(pasta + QStringLiteral("/gancheira_en.ts")), qPrintable(pasta));

        // The demo plant's values: every quoted text of its script.
        QFile demo(testsupport::caminhoDoTeste(KOVRA_DEMO_DATA));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        const QString script = QString::fromUtf8(demo.readAll());
        static const QRegularExpression literal(QStringLiteral("'((?:[^']|'')*)'"));
        for (auto it = literal.globalMatch(script); it.hasNext();) {
            const QString v = it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
            m_dadosInteiros.insert(v.trimmed());
            const QString n = normaliza(v);
            // Codes of a letter or two ('F', 'PA') would take the keys of captions with them.
            if (n.size() > 2)
                m_dados << n;
        }
        m_dadosInteiros.insert(QString::fromLatin1(kTerminal));
        m_dados.removeDuplicates();
        std::sort(m_dados.begin(), m_dados.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        gancheira::Load();
    }

    void cleanupTestCase() {
        m_tradutoresDeTeste.clear();
        gancheira::LibExit();
        m_host.reset();
        QDir::setCurrent(m_pastaAnterior);
    }

    // Each window of the module and each operation that raises the main messages, in each
    // language.
    void textos_data();
    void textos() {
        QFETCH(int, idioma);
        QFETCH(int, caso);
        idiomaDaSessao(idioma);
        ScopedRecordingDialogs dialogos;
        platform::ui::ScopedSoundLog sons;
        Coleta coleta(QString::fromUtf8(QTest::currentDataTag()), dialogos);
        casos()[caso].second(*this, coleta);
        coleta.mensagens(dialogos.shown);
        QVERIFY2(!coleta.textos.isEmpty(), "the case showed no text at all");
        const QStringList achados = portugueses(idioma, coleta.textos);
        QVERIFY2(achados.isEmpty(),
                 qPrintable(QStringLiteral("\n  ") + achados.join(QStringLiteral("\n  "))));
    }

    // Every translation of both catalogues, the messages no case raises among them: none may
    // read as Portuguese. An entry without a finished translation shows its source.
    void traducoes_data() {
        QTest::addColumn<int>("idioma");
        QTest::newRow("es") << 2;
        QTest::newRow("en") << 3;
    }
    void traducoes() {
        QFETCH(int, idioma);
        const Catalogo& cat = m_catalogos[idioma];
        QVERIFY(!cat.entradas.isEmpty());
        QStringList achados;
        for (const Entrada& e : cat.entradas) {
            const QString visto = normaliza(semMarcacao(e.valida ? e.traducao : e.fonte));
            if (lePortugues(idioma, visto.toLower(), visto))
                achados << QStringLiteral("[%1] %2 -> %3")
                               .arg(e.contexto, e.fonte,
                                    e.valida ? e.traducao : QStringLiteral("(untranslated)"))
                               .replace(u'\r', u' ')
                               .replace(u'\n', u' ');
        }
        QVERIFY2(achados.isEmpty(),
                 qPrintable(QStringLiteral("\n  ") + achados.join(QStringLiteral("\n  "))));
    }

public:
    static const QList<QPair<const char*, Caso>>& casos();
};

namespace {

using Coleta = tst_Idiomas::Coleta;

// A weighing screen built for its list and, unless told otherwise, shown with its texts taken.
template <class Tela> std::unique_ptr<Tela> abreTela(Lista& l, Coleta& c, bool mostra = true) {
    auto tela = std::make_unique<Tela>(l);
    if (mostra) {
        tela->show();
        QApplication::setActiveWindow(tela.get());
        if (!QTest::qWaitForWindowExposed(tela.get()))
            qWarning("%s was not shown", tela->metaObject()->className());
        QElapsedTimer t;
        t.start();
        while (QApplication::activeModalWidget() && t.elapsed() < 10000)
            QTest::qWait(5);
        c.janela(tela.get());
    }
    return tela;
}

template <class T, class... A> void mostraDialogo(Coleta& c, A&&... args) {
    auto d = std::make_unique<T>(std::forward<A>(args)...);
    c.mostra(d.get());
}

} // namespace

const QList<QPair<const char*, tst_Idiomas::Caso>>& tst_Idiomas::casos() {
    static const QList<QPair<const char*, Caso>> lista{
        // --- windows ---
        {"production list",
         [](tst_Idiomas&, Coleta& c) {
             auto f = std::make_unique<TF_PesagemGancheira>(nullptr);
             c.mostra(f.get());
         }},
        {"hook-rail screen",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(1, 5001);
             abreTela<TF_PesagemGancheiraDetalhe>(*l, c);
         }},
        {"smaller-cut screen",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             auto tela = abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c);
             // An open weighing shows its other captions.
             tela->btnAbrirPesagemClick();
             tela->chkGancheira->setChecked(false);
             tela->gbRastreabilidadePc->show();
             c.janela(tela.get());
             tela->btnAbrirPesagemClick();
             c.janela(tela.get());
         }},
        {"product search",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             auto tela = abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c, false);
             tela->show();
             tela->btnAbrirPesagemClick();
             tela->btnProdutoClick();
             tela->btnOrdemProducaoClick();
         }},
        {"reversal",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             auto tela = abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c, false);
             mostraDialogo<TF_PesagemGancheiraDetalheEstorno>(c, *l, *tela);
         }},
        {"pallet assembly",
         [](tst_Idiomas&, Coleta& c) { mostraDialogo<TF_PesagemGancheiraMontagemPallet>(c, nullptr); }},
        {"pallet port set-up and searches",
         [](tst_Idiomas& t, Coleta& c) {
             // The reader's COM1 resolved in the session folder, where no device is: the port
             // set-up ends with the screen's reader-port warning.
             platform::setDeviceDirectory(t.m_pasta.path());
             const auto restaura = qScopeGuard([] { platform::setDeviceDirectory(QString()); });
             auto tela = std::make_unique<TF_PesagemGancheiraMontagemPallet>(nullptr);
             c.mostra(tela.get());
             c.abreJanelasDe({QStringLiteral("TComSetupDialog")});
             tela->parametroPeriferico.TipoLeitor = QStringLiteral("S");
             tela->btnConfigurarClick();
             QCOMPARE(c.leu("F_ConfiguracaoPorta"), 1);
             tela->b_CamaraClick();
             tela->b_enderecoClick();
             QCOMPARE(c.leu("TF_PesquisaGlobal5"), 2);
         }},
        {"pallet label entry",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             auto tela = abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c, false);
             mostraDialogo<TF_PesagemGancheiraDetalheEtiquetaPallet>(c, tela.get(), nullptr);
         }},
        {"hock label second copy",
         [](tst_Idiomas&, Coleta& c) { mostraDialogo<TF_PesagemGancheiraSegundaViaGarrao>(c, nullptr); }},
        {"label entry and reprint",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             auto tela = abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c, false);
             mostraDialogo<TF_PesagemGancheiraDetalheEtiqueta>(c, tela.get(), nullptr);
         }},
        {"second-copy reason search",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             auto tela = abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c, false);
             auto etiqueta = std::make_unique<TF_PesagemGancheiraDetalheEtiqueta>(tela.get(), nullptr);
             etiqueta->btnMotivoClick();
             QCOMPARE(c.leu("TF_PesquisaGlobal5"), 1);
         }},
        {"hook-rail product search",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(1, 5001);
             auto tela = abreTela<TF_PesagemGancheiraDetalhe>(*l, c);
             tela->btnAbrirPesagemClick();
             // Without a label the search is refused; after one it lists the order's products.
             tela->btnProduto->setEnabled(true);
             tela->btnProdutoClick();
             tela->edtManualID->setText(QStringLiteral("R0000000000105A2"));
             tela->edtManualIDExit();
             QVERIFY(tela->Q_DadosEtiqueta->Active());
             tela->btnProdutoClick();
             QCOMPARE(c.leu("TF_PesquisaGlobal5"), 1);
         }},
        {"printer",
         [](tst_Idiomas&, Coleta& c) { mostraDialogo<TF_PesagemGancheiraImpressora>(c, nullptr); }},
        {"graphics upload",
         [](tst_Idiomas&, Coleta& c) { mostraDialogo<TF_ImpressaoEtiquetaInternaGRF>(c, nullptr); }},
        {"graphics upload port and files",
         [](tst_Idiomas& t, Coleta& c) {
             // The port file of the working folder is the printer case's too: left as found.
             QByteArray portaAntes;
             QFile arquivoPorta(ArquivoPortaImpressao());
             const bool tinhaPorta = arquivoPorta.open(QIODevice::ReadOnly);
             if (tinhaPorta) {
                 portaAntes = arquivoPorta.readAll();
                 arquivoPorta.close();
             }
             const auto restaura = qScopeGuard([&] {
                 QFile::remove(ArquivoPortaImpressao());
                 if (tinhaPorta && arquivoPorta.open(QIODevice::WriteOnly))
                     arquivoPorta.write(portaAntes);
             });
             QFile::remove(ArquivoPortaImpressao());

             auto pacotes = std::make_unique<TF_ImpressaoEtiquetaInternaGRF>(nullptr);
             c.mostra(pacotes.get());
             pacotes->btnPortaClick();
             QCOMPARE(c.leu("TF_PortaImpressao"), 1);
             pacotes->b_SelecionarTodosClick();
             // No port chosen yet: refused with the printer-port message.
             QVERIFY_THROWS_EXCEPTION(platform::EAbort, pacotes->btnConfirmarClick());
             GravaPortaImpressao(QStringLiteral("GENERIC"));
             pacotes->btnConfirmarClick();
             QCOMPARE(c.leu("TF_ImpressaoEtiquetaInternaGRF_Enviar"), 1);

             // The files sent to a port that takes none (each failure in the log), then to a
             // file (each success in the log).
             TF_ImpressaoEtiquetaInternaGRF_Enviar envio(pacotes->Q_GrfItem, pacotes.get());
             envio.sPorta = QStringLiteral("GENERIC");
             envio.btnConfirmarClick();
             c.mostra(&envio);
             envio.sPorta = QDir(t.m_pasta.path()).filePath(QStringLiteral("grf.prn"));
             envio.btnConfirmarClick();
             c.mostra(&envio);
             QVERIFY(QFileInfo(envio.sPorta).size() > 0);
         }},
        {"password", [](tst_Idiomas&, Coleta& c) { mostraDialogo<TF_VerificaSenha>(c, nullptr); }},
        {"lookup dialogs",
         [](tst_Idiomas&, Coleta& c) {
             // Built when the module loads, before the session's language is known.
             for (QWidget* w : std::initializer_list<QWidget*>{F_PesquisaGlobal, F_PesquisaGlobal2,
                                                               F_PesquisaGlobal5, F_PesquisaGlobal5Report})
                 c.mostra(w);
             // The searches of the screens, with their column titles, are the product search case.
         }},
        {"message windows",
         [](tst_Idiomas&, Coleta& c) {
             mostraDialogo<TF_Mensagem>(c, nullptr);
             mostraDialogo<TF_MensagemPadrao>(c, nullptr);
             mostraDialogo<TF_ImpressaoEtiquetasMensagem>(c, nullptr);
         }},
        {"error window",
         [](tst_Idiomas&, Coleta& c) {
             F_Erro->Translate(nullptr, QStringLiteral("UNIQUE constraint failed: quarteio.id_quarteio"));
             c.mostra(F_Erro);
         }},
        {"accounting inconsistencies and their report",
         [](tst_Idiomas& t, Coleta& c) {
             // Codes only: what the rows say is data, not the module's text.
             const auto grava = [&t](const char* tabela) {
                 for (int i = 1; i <= 2; ++i)
                     t.exec(QStringLiteral("INSERT INTO kovra_fis.%1 (codigo_empresa, data, chave, especie, "
                                           "documento, descricao_erro) VALUES (1, CURRENT_TIMESTAMP, 'L%2', "
                                           "'NF', '100%2', 'CTB-44%2')")
                                .arg(QString::fromLatin1(tabela))
                                .arg(i));
             };
             const auto limpa = qScopeGuard([&t] {
                 t.exec(QStringLiteral("DELETE FROM kovra_fis.inconsistencia_contabil_pendente"));
                 t.exec(QStringLiteral("DELETE FROM kovra_fis.inconsistencia_contabilizacao"));
             });
             // A failed posting of the host's online accounting opens the list.
             grava("inconsistencia_contabil_pendente");
             c.abreJanelasDe({QStringLiteral("TF_ProcessarContabilizacaoInconsistencia")});
             F_Erro->Translate(nullptr, QStringLiteral("ORA-20001: CTB_ONLINE: CTB-4401"));
             QCOMPARE(c.leu("TF_ProcessarContabilizacaoInconsistencia"), 1);

             // The printed list, read back from the page.
             if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
                 qWarning("pdftotext (poppler-utils) is not installed: the printed list is not read");
                 return;
             }
             grava("inconsistencia_contabilizacao");
             TF_ProcessarContabilizacaoInconsistencia relacao;
             relacao.Q_Inconsistencia->Open();
             const QString pagina = testsupport::textoImpresso(
                 QDir(t.m_pasta.path()).filePath(QStringLiteral("inconsistencias.pdf")),
                 [&](QPrinter& impressora) { relacao.ImprimeRelatorio(impressora); });
             QVERIFY(!pagina.isEmpty());
             QVERIFY2(pagina.contains(QStringLiteral("CTB-441")), qPrintable(pagina));
             QVERIFY2(pagina.contains(QCoreApplication::translate("TF_ProcessarContabilizacaoInconsistencia",
                                                                  "Relação Inconsistências Contabilização")),
                      qPrintable(pagina));
             // Each piece the layout set apart is one text: a title, a caption, a value.
             static const QRegularExpression separacao(QStringLiteral("\\s{2,}|\\n"));
             for (const QString& pedaco : pagina.split(separacao, Qt::SkipEmptyParts))
                 c.texto(QStringLiteral("accounting report"), pedaco);
         }},
        // --- messages ---
        {"smaller-cut screen without its line's set-up",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             l->parametros.clear();
             l->linha.remove(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
             l->linha.remove(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
             abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c);
         }},
        {"smaller-cut confirmation refused",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             auto tela = abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c);
             tela->btnAbrirPesagemClick();
             tela->edtTara->SetValue(-1);
             tela->VerificaConfirmacao();
             tela->edtOrdemProducao->clear();
             tela->VerificaConfirmacao();
         }},
        {"smaller-cut unknown product and order",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(2, 5002);
             auto tela = abreTela<TF_PesagemGancheiraDetalheCorteMenor>(*l, c);
             tela->btnAbrirPesagemClick();
             tela->edtProduto->setText(QStringLiteral("999999"));
             tela->edtProdutoExit();
             tela->edtOrdemProducao->setText(QStringLiteral("999999"));
             try {
                 tela->edtOrdemProducaoExit();
             } catch (const std::exception&) {
             }
         }},
        {"hook-rail screen without its line's set-up",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(1, 5001);
             l->parametros.clear();
             l->linha.remove(QStringLiteral("CODIGO_ALMOXARIFADO_PRODUCAO"));
             l->linha.remove(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"));
             abreTela<TF_PesagemGancheiraDetalhe>(*l, c);
         }},
        {"hook-rail confirmation refused",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(1, 5001);
             auto tela = abreTela<TF_PesagemGancheiraDetalhe>(*l, c);
             tela->VerificaConfirmacao();
         }},
        {"hook-rail labels refused",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(1, 5001);
             auto tela = abreTela<TF_PesagemGancheiraDetalhe>(*l, c);
             tela->btnAbrirPesagemClick();
             // Not a traceability label, a wrong side, a wrong piece type, then a short code that
             // completes into a label nothing was weighed for.
             for (const char* lida : {"X0000000000105A2", "R0000000000105C2", "R0000000000105A1"}) {
                 tela->edtManualID->setText(QString::fromLatin1(lida));
                 tela->edtManualIDExit();
             }
             tela->edtManualID->setText(QStringLiteral("123"));
             tela->LerEtiqueta();
             QCOMPARE(c.dialogos.shown.size(), 4);
         }},
        {"reversal refused",
         [](tst_Idiomas& t, Coleta& c) {
             auto l = t.lista(1, 5001);
             auto tela = abreTela<TF_PesagemGancheiraDetalhe>(*l, c, false);
             TF_PesagemGancheiraDetalheEstorno estorno(*l, *tela);
             c.mostra(&estorno); // its statements are the screen's once it is shown
             // A user without the right, then a label that does not exist.
             l->permissaoEstorno.clear();
             estorno.rdbUltimaPesagem->setChecked(true);
             QVERIFY_THROWS_EXCEPTION(platform::EAbort, estorno.SpeedButton2Click());
             l->permissaoEstorno = QStringLiteral("T");
             estorno.rdbEtiqueta->setChecked(true);
             estorno.MostraDadosEtiqueta(QStringLiteral("99999999"));
             QVERIFY_THROWS_EXCEPTION(platform::EAbort, estorno.SpeedButton2Click());
             // The last three: the question, then the refusal of the label that is not there.
             QVERIFY(c.dialogos.shown.size() >= 3);
             const auto texto = [&c](qsizetype i) {
                 return c.dialogos.shown.at(c.dialogos.shown.size() - i).text;
             };
             const auto traduz = [](const char* fonte) {
                 return QCoreApplication::translate("TF_PesagemGancheiraDetalheEstorno", fonte);
             };
             QCOMPARE(texto(2), traduz("Confirma o estorno da Etiqueta Informada?"));
             QCOMPARE(texto(1), traduz("Número de Etiqueta inexistente ou já expedida!"));
             QCOMPARE(texto(3), texto(1));
         }},
        {"supervisor password refused",
         [](tst_Idiomas&, Coleta& c) {
             TF_VerificaSenha senha(nullptr);
             senha.Usuario->setText(QStringLiteral("NINGUEM"));
             senha.Senha->setText(QStringLiteral("errada"));
             senha.SpeedButton2Click();
             QVERIFY(!senha.Conectou);
             QCOMPARE(c.dialogos.shown.size(), 1);
         }},
        {"device lost",
         [](tst_Idiomas&, Coleta& c) {
             // The scale and the reader on loopback connections that the far end drops.
             QTcpServer equipamento;
             QVERIFY(equipamento.listen(QHostAddress::LocalHost));
             std::vector<std::unique_ptr<platform::io::TClientSocket>> portas;
             for (const QString& dispositivo : {TAvisoDispositivo::Balanca(), TAvisoDispositivo::Leitor()}) {
                 auto porta = std::make_unique<platform::io::TClientSocket>();
                 porta->SetHost(QStringLiteral("127.0.0.1"));
                 porta->SetPort(equipamento.serverPort());
                 porta->SetReconnectInterval(0);
                 TAvisoDispositivo::Vigia(porta.get(), dispositivo);
                 porta->Open();
                 portas.push_back(std::move(porta));
             }
             QList<QTcpSocket*> lados;
             const auto ligados = [&] {
                 while (equipamento.hasPendingConnections())
                     lados << equipamento.nextPendingConnection();
                 return lados.size() == 2 && portas[0]->Active() && portas[1]->Active();
             };
             QTRY_VERIFY_WITH_TIMEOUT(ligados(), 10000);
             equipamento.close();
             for (QTcpSocket* lado : lados)
                 lado->abort();
             QTRY_COMPARE_WITH_TIMEOUT(c.dialogos.shown.size(), 2, 10000);
         }},
    };
    return lista;
}

void tst_Idiomas::textos_data() {
    QTest::addColumn<int>("idioma");
    QTest::addColumn<int>("caso");
    for (const auto& [idioma, nome] : {std::pair{2, "es"}, std::pair{3, "en"}})
        for (int i = 0; i < casos().size(); ++i)
            QTest::addRow("%s: %s", nome, casos()[i].first) << idioma << i;
}

QTEST_MAIN(tst_Idiomas)
#include "tst_idiomas.moc"
