/*
 * Prints label requests on worker threads, one request at a time and in the order they were made.
 * CriarEtq takes a ticket on the calling thread and starts a worker; Execute waits for that
 * ticket's turn and then, for each copy, settles the box number, writes the second-copy records
 * and calls ImprimeEtiqueta. Template layouts go to ImprimeEtiquetaZPL; field layouts are composed
 * into one SQL statement, written to a work file and sent by EnviaArquivoPorta. Workers share the
 * ticket lock and the list of live workers. A message blocks its worker until the application
 * thread shows it, so that thread must keep processing events while it waits for workers.
 */
#include "labels/U_GeraEtiquetaProducao.h"

#include "forms/U_MensagemPadrao.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_PortaImpressao.h"
#include "platform/db/Dialect.h"
#include "platform/print/PortOutput.h"
#include "platform/print/Spooler.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <functional>

using platform::db::FieldType;
using platform::db::TQuery;

// One lock serves the whole module, so two requests never print at the same time, even when they
// go to different printers.
TFixCriticalSection SecaoCriticaEtiqueta;

namespace {
// Holds back whole requests, before a worker exists; CriarEtq is where it is consulted. The
// capture of output bytes is a separate object with its own thread-local pointer.
thread_local TCapturaRequisicoes* g_capturaRequisicoes = nullptr;
} // namespace

// Nests like the output capture: the previous one is remembered here and put back by the
// destructor, so captures must end in reverse order on their own thread.
TCapturaRequisicoes::TCapturaRequisicoes() : m_anterior(g_capturaRequisicoes) {
    g_capturaRequisicoes = this;
}

TCapturaRequisicoes::~TCapturaRequisicoes() {
    g_capturaRequisicoes = m_anterior;
}

TCapturaRequisicoes* TCapturaRequisicoes::Ativa() {
    return g_capturaRequisicoes;
}

// Hands out consecutive numbers, which makes the lock fair: turns follow the tickets, not the
// scheduler. Each ticket taken must later go through Enter and Leave, because one that is dropped
// leaves all later tickets waiting forever.
quint64 TFixCriticalSection::TomaSenha() {
    std::lock_guard lock(m_mutex);
    return m_proxima++;
}

void TFixCriticalSection::Enter(quint64 senha) {
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping and after each wake-up, so a Leave that came earlier
    // is not missed. If ticket 6 arrives before ticket 5, it waits here until 5 has left.
    m_cond.wait(lock, [&] { return m_atendendo == senha; });
}

void TFixCriticalSection::Leave() {
    {
        std::lock_guard lock(m_mutex);
        ++m_atendendo;
    }
    // All waiters are woken because each waits for a different number. Waking just one could pick
    // the wrong thread and leave the next ticket asleep.
    m_cond.notify_all();
}

namespace {

// Every started worker until its object is gone. Waiting on the threads themselves (not on a
// count they lower while still running) is what lets LibExit return only when no worker
// thread, and no pending delete of one, can run module code any more.
QMutex g_geradoresMutex;
QList<TGeraEtiquetaTesteira*> g_geradores;

// One name of the parameter vocabulary offered to layouts.
struct Vocabulo {
    const char* nome;
    // The type the value is bound with. MontaParametros overrides it in one case, DATA_VALIDADE on
    // field layouts.
    FieldType tipo;
    bool layoutCampos; // also bound for field layouts
};

// In the order the list is built.
const Vocabulo vocabulario[] = {
    {"ID_LOTE_ENTRADA", FieldType::Float, true},
    {"NUMERO_CAIXA", FieldType::Text, true},
    {"ID_IDIOMA", FieldType::Float, true},
    {"MAQUINA", FieldType::Text, true},
    {"DATA_IMPRESSA", FieldType::DateTime, true},
    {"DATA_PRODUCAO", FieldType::DateTime, true},
    {"DATA", FieldType::DateTime, false},
    {"PESO", FieldType::Float, true},
    {"NUMERO_LOTE", FieldType::Float, true},
    {"DATA_VALIDADE", FieldType::DateTime, true},
    {"QUANTIDADE", FieldType::Float, true},
    {"CODIGO_PRODUTO", FieldType::Text, true},
    {"TARA_CAIXA", FieldType::Float, true},
    {"TARA_EMBALAGEM", FieldType::Float, true},
    {"PESO_BRUTO", FieldType::Float, true},
    {"PESO_LIQUIDO", FieldType::Float, true},
    {"SEQUENCIAL_PRODUTO", FieldType::Float, true},
    {"CODIGO_EMPRESA", FieldType::Float, true},
    {"EMPRESA", FieldType::Float, true},
    {"CLIENTE", FieldType::Float, true},
    {"CODIGO_FABRICA", FieldType::Text, true},
    {"PRODUTO_SIMILAR", FieldType::Text, true},
    {"SEQUENCIAL_PRODUTO_SIMILAR", FieldType::Float, true},
    {"ID_CARCACA_PESAGEM", FieldType::Float, true},
    {"CRACHA", FieldType::Text, true},
    {"DATA_ABATE", FieldType::DateTime, true},
    {"EMPRESA_CONECTADA", FieldType::Float, true},
    {"ID_PALLET", FieldType::Float, true},
    {"ID_GANCHEIRA", FieldType::Float, true},
    {"BANDA", FieldType::Integer, true},
    {"RASTREABILIDADE", FieldType::Text, false},
    {"ID_TABELA_PCP", FieldType::Float, false},
    {"ID_ITEM_TABELA_PCP", FieldType::Float, false},
};

// Layout contents and formats enter the composed SQL through here, so a quote inside them stays
// part of the text.
QString sqlLiteral(const QString& text) {
    return platform::db::Dialect::quoteLiteral(text);
}

QString identificador(const QString& nome) {
    return platform::db::Dialect::quoteIdentifier(nome);
}

bool contemNome(const QStringList& nomes, const QString& nome) {
    return nomes.contains(nome, Qt::CaseInsensitive);
}

// The group of a composed column: its name up to the first "_", so that repeated aliases
// a client renames with a counter still count as one record.
QString grupoDaColuna(const QString& nome) {
    // X3 and X3_1 both give X3. A name without an underscore is its own group, so X3UNICODE stays
    // apart from X3.
    const qsizetype pos = nome.indexOf(QLatin1Char('_'));
    return (pos < 0 ? nome : nome.left(pos)).toUpper();
}

// Lines of a text file, without their line ends (CR LF, LF or a lone CR).
QList<QByteArray> linhasDoArquivo(const QByteArray& conteudo) {
    QList<QByteArray> linhas;
    QByteArray atual;
    for (qsizetype i = 0; i < conteudo.size(); ++i) {
        const char c = conteudo.at(i);
        if (c == '\r' || c == '\n') {
            linhas.append(atual);
            atual.clear();
            // Consumes the LF of a CR LF pair; otherwise the pair would count as two line ends and
            // add an empty line.
            if (c == '\r' && i + 1 < conteudo.size() && conteudo.at(i + 1) == '\n')
                ++i;
        } else {
            atual.append(c);
        }
    }
    // Keeps a last line that has no line end. A file that ends in a line end gets no extra empty
    // line.
    if (!atual.isEmpty())
        linhas.append(atual);
    return linhas;
}

// Work files may carry a box number an operator typed; it must stay a file name.
QString nomeArquivoSeguro(QString nome) {
    // A separator in the name would point to another folder, so 12/34 becomes 12_34.
    for (QChar& c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            c = QLatin1Char('_');
    return nome;
}

} // namespace

// Appends one layout field to the SELECT list in colunas; the first field also writes the word
// SELECT. TIPO V or U reads a column of the data statement, while any other type prints CONTEUDO
// as a fixed text. For example, the fixed text ABC with FIXO 1, TAMANHO 5 and ORDEM_REGISTRO 3
// gives SELECT RPAD('ABC', 5) AS X3.
void MontaColunaLayout(QString& colunas, const QVariantMap& linha,
                       const std::vector<platform::db::Column>& colunasDados) {
    const QString tipoCampo = linha.value(QStringLiteral("TIPO")).toString().trimmed().toUpper();
    const QString conteudo = linha.value(QStringLiteral("CONTEUDO")).toString();
    const QString formato = linha.value(QStringLiteral("FORMATO")).toString();
    // Passing through a number means only digits, with a possible minus sign, can reach the SQL
    // text. A null or unreadable size becomes 0.
    const QString tamanho = QString::number(linha.value(QStringLiteral("TAMANHO")).toLongLong());
    const bool fixo = linha.value(QStringLiteral("FIXO")).toDouble() == 1;
    const bool elimina = linha.value(QStringLiteral("ELIMINA_ESPACO_VAZIO")).toDouble() == 1;
    const bool unicode = tipoCampo == u"U";
    const bool deColuna = tipoCampo == u"V" || unicode;
    // Fields of one record share the alias made from its order. ImprimeLayoutCampos relies on this
    // to put them on the same printed line.
    QString alias = QStringLiteral("X") + TextoDoValor(linha.value(QStringLiteral("ORDEM_REGISTRO")));

    QString expr;
    if (!deColuna) {
        const QString q = sqlLiteral(conteudo);
        // ELIMINA_ESPACO_VAZIO wins over FIXO: padding is applied only when the field is fixed and
        // blanks are kept. RPAD also cuts, so six characters with size 4 keep the first four.
        if (fixo && !elimina)
            expr = QStringLiteral("RPAD(%1, %2)").arg(q, tamanho);
        else if (elimina)
            expr = QStringLiteral("TRIM(%1)").arg(q);
        else
            expr = q;
    } else {
        const platform::db::Column* coluna = nullptr;
        for (const auto& c : colunasDados)
            if (c.name.compare(conteudo.trimmed(), Qt::CaseInsensitive) == 0) {
                coluna = &c;
                break;
            }
        // A field that names a column the data statement lacks stops the label, so it is not
        // printed with that piece left out.
        if (!coluna)
            throw platform::Exception(
                QCoreApplication::translate("TGeraEtiquetaTesteira",
                                            "Campo '%1' não encontrado no SQL do layout.")
                    .arg(conteudo));
        // The suffix tells ImprimeLayoutCampos that this column holds hex digits to be decoded.
        if (unicode)
            alias += QStringLiteral("UNICODE");
        // The data statement's own spelling, so the reference holds on backends that fold
        // unquoted names to lower case.
        const QString c = identificador(coluna->sqlName());
        // The extra argument fixes the comma as decimal separator and the dot as group separator,
        // whatever the database session uses. With the format 9G999D00, the value 1234.5 prints as
        // 1.234,50.
        const QString mascara = sqlLiteral(formato) + QStringLiteral(", 'NLS_NUMERIC_CHARACTERS='',.'''");
        switch (coluna->type) {
        case FieldType::Integer:
        case FieldType::Float: {
            const QString toChar = QStringLiteral("TO_CHAR(%1, %2)").arg(c, mascara);
            // TO_CHAR leaves room for the sign in front of a number. The inner TRIM removes it, so
            // that the padding counts from the first digit.
            if (fixo && !elimina)
                expr = QStringLiteral("RPAD(TRIM(%1), %2)").arg(toChar, tamanho);
            else if (fixo)
                expr = QStringLiteral("TRIM(%1)").arg(toChar);
            else if (!elimina)
                expr = toChar;
            else
                expr = QStringLiteral("TRIM( %1)").arg(toChar);
            break;
        }
        case FieldType::DateTime: {
            // Dates take only the format, as the separator argument applies to numbers.
            const QString toChar = QStringLiteral("TO_CHAR(%1 , %2)").arg(c, sqlLiteral(formato));
            if (fixo && !elimina)
                expr = QStringLiteral("RPAD(%1, %2)").arg(toChar, tamanho);
            else if (fixo)
                expr = QStringLiteral("TRIM(%1)").arg(toChar);
            else if (!elimina)
                expr = toChar;
            else
                expr = QStringLiteral("TRIM( %1)").arg(toChar);
            break;
        }
        case FieldType::Text:
        case FieldType::LongText:
            if (fixo && !elimina)
                expr = QStringLiteral("RPAD(%1, %2)").arg(c, tamanho);
            else if (elimina)
                expr = QStringLiteral("TRIM(%1)").arg(c);
            else
                expr = c;
            break;
        default:
            return; // other kinds of column (a plain date, for one) give no column
        }
    }
    colunas += (colunas.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral(", \n")) + expr +
               QStringLiteral(" AS ") + alias;
}

// Keeps its own copy of the request, because a run changes it: the box number, the copy counter
// and the factory code are all rewritten. A blank connection name falls back to data_base.
TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna)
    : etiqueta(etq), m_etqInterna(etqInterna) {
    dataBaseNameThread = etq.dataBaseName.trimmed();
    if (dataBaseNameThread.isEmpty())
        dataBaseNameThread = QStringLiteral("data_base");
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() {
    // The destructor takes the list's mutex, so a worker must never be deleted by a thread that is
    // holding it. AguardaGeradores therefore collects the finished ones under the lock and deletes
    // them after releasing it.
    QMutexLocker lock(&g_geradoresMutex);
    g_geradores.removeAll(this);
}

// Returns nullptr when the calling thread is capturing requests, since no worker is made then.
// Otherwise the pointer belongs to the worker's own life cycle: once the run ends, the creating
// thread's event loop may delete it, so callers must not keep it.
TGeraEtiquetaTesteira* TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etq, bool etqInterna) {
    if (TCapturaRequisicoes* captura = TCapturaRequisicoes::Ativa()) {
        captura->requisicoes.append(etq);
        return nullptr;
    }
    auto* t = new TGeraEtiquetaTesteira(etq, etqInterna);
    // Taken here and not inside the new thread, so labels come out in the order of the calls,
    // whichever thread the system starts first.
    t->m_senha = SecaoCriticaEtiqueta.TomaSenha();
    t->m_temSenha = true;
    {
        QMutexLocker lock(&g_geradoresMutex);
        // Listed before it starts, so that a shutdown which waits on the list cannot overlook a
        // running worker.
        g_geradores.append(t);
    }
    // The object lives on the creating thread, whose event loop frees it after the run.
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
    return t;
}

// Counts workers that are still waiting for their turn as well as the one that is printing.
int TGeraEtiquetaTesteira::GeradoresAtivos() {
    QMutexLocker lock(&g_geradoresMutex);
    return int(std::count_if(g_geradores.cbegin(), g_geradores.cend(),
                             [](const TGeraEtiquetaTesteira* t) { return !t->isFinished(); }));
}

// Also counts workers that have finished but whose object has not been deleted yet.
int TGeraEtiquetaTesteira::GeradoresExistentes() {
    QMutexLocker lock(&g_geradoresMutex);
    return int(g_geradores.size());
}

// Waits until no worker is running. The timeout measures time without progress, not the total
// wait. On the application thread it also deletes the finished workers and keeps handling events;
// any other thread can only watch the threads end.
bool TGeraEtiquetaTesteira::AguardaGeradores(int timeoutMs) {
    QCoreApplication* app = QCoreApplication::instance();
    const bool naInterface = !app || QThread::currentThread() == app->thread();
    QDeadlineTimer prazo(timeoutMs);
    // The value -1 marks the first pass, which has nothing to compare with and so cannot extend
    // the deadline. Later, going from 5 remaining to 4 starts the full timeout again.
    qsizetype restavam = -1;
    for (;;) {
        QList<TGeraEtiquetaTesteira*> terminados;
        qsizetype emAndamento = 0;
        {
            QMutexLocker lock(&g_geradoresMutex);
            for (TGeraEtiquetaTesteira* t : std::as_const(g_geradores)) {
                // isFinished can already be true while the thread is still in its last steps.
                // wait(0) does not block and confirms that the thread has really ended, so its
                // object can be deleted.
                if (t->isFinished() && t->wait(0))
                    terminados.append(t);
                else
                    ++emAndamento;
            }
        }
        const bool restam = emAndamento > 0;
        // The bound is for a printer that stopped taking labels, not for a queue: workers wait
        // their turn 800 ms apart, so a burst of weighings can hold more labels than any fixed
        // wait. While one still ends now and then, the rest get their turn.
        if (restavam >= 0 && emAndamento < restavam)
            prazo = QDeadlineTimer(timeoutMs);
        restavam = emAndamento;
        // Freed here rather than by their pending deferred delete, which would otherwise run
        // after the module is gone. Only the thread that owns them may do it.
        if (naInterface)
            qDeleteAll(terminados);
        // With no thread left running, the application thread also requires the list to be empty,
        // meaning the objects are gone. Other threads cannot delete them and report only that the
        // runs have ended.
        if (!restam)
            return naInterface ? GeradoresExistentes() == 0 : true;
        if (prazo.hasExpired())
            return false;
        // A worker may be waiting for a message to be shown here.
        if (naInterface && app)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

// Stops in two stages. Workers first get the chance to finish their labels; those left are then
// asked to stop, which ends their loop of copies and keeps Mensagem from opening windows. A send
// already under way is not cut short, hence the second wait. False means a worker is still there.
bool TGeraEtiquetaTesteira::EncerraGeradores(int esperaMs, int interrompidosMs) {
    if (AguardaGeradores(esperaMs))
        return true;
    {
        QMutexLocker lock(&g_geradoresMutex);
        for (TGeraEtiquetaTesteira* t : std::as_const(g_geradores))
            t->requestInterruption();
    }
    return AguardaGeradores(interrompidosMs);
}

void TGeraEtiquetaTesteira::run() {
    Execute();
}

void TGeraEtiquetaTesteira::Synchronize(void (TGeraEtiquetaTesteira::*metodo)()) {
    QCoreApplication* app = QCoreApplication::instance();
    // On the application thread the method runs directly, because a blocking queued call to one's
    // own thread would never return. Without an application object there is no other thread to
    // hand it to.
    if (!app || QThread::currentThread() == app->thread()) {
        (this->*metodo)();
        return;
    }
    QMetaObject::invokeMethod(
        app, [this, metodo] { (this->*metodo)(); }, Qt::BlockingQueuedConnection);
}

// Runs on the application thread while the worker is blocked in Synchronize, so the message fields
// can be read without a lock.
void TGeraEtiquetaTesteira::MostraMensagemSincronizada() {
    forms::MostraMensagemPadrao(mensagemSincronizada.trimmed(), tamanhoFonteMsg, disparaSomErro);
}

// A message has three possible ends, tried in this order: the log when the worker has been asked
// to stop, the capture when one is active, and otherwise a window that holds the worker until it
// is closed.
void TGeraEtiquetaTesteira::Mensagem(const QString& texto, int tamanhoFonte) {
    // Asked to stop because the library is being unloaded: nobody is left to answer a window.
    if (isInterruptionRequested()) {
        qWarning("Etiqueta abandonada no encerramento: %s", qUtf8Printable(texto.trimmed()));
        return;
    }
    if (TCapturaSaidaEtiqueta* captura = TCapturaSaidaEtiqueta::Ativa()) {
        captura->mensagens.append(texto.trimmed());
        return;
    }
    // The synchronized method takes no arguments, so the message travels in these fields and must
    // be complete before the call.
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = true;
    Synchronize(&TGeraEtiquetaTesteira::MostraMensagemSincronizada);
}

// Runs the whole request under one turn, so the copies of one request come out together, with no
// other request's labels between them.
void TGeraEtiquetaTesteira::Execute() {
    // A worker from CriarEtq arrives with its ticket. An object executed directly has none and
    // joins the queue here.
    if (!m_temSenha) {
        m_senha = SecaoCriticaEtiqueta.TomaSenha();
        m_temSenha = true;
    }
    SecaoCriticaEtiqueta.Enter(m_senha);
    // Gives up the turn on each way out, exceptions included; without it the following tickets
    // would wait forever. The ticket is also marked as spent, because a number already served
    // never comes up again and a second Execute needs a new one.
    auto fim = qScopeGuard([this] {
        m_temSenha = false;
        SecaoCriticaEtiqueta.Leave();
    });
    etiqueta.iteracaoEtiquetas = 0;
    // A request for zero or fewer labels still prints one.
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    try {
        for (int i = 0; i < etiqueta.qtdEtiquetas && !isInterruptionRequested(); ++i) {
            ++etiqueta.iteracaoEtiquetas;
            // A number that came with the request serves the first copy only, and each further
            // copy gets a new one. With 123 and three copies, the first prints 123 and the other
            // two get new numbers; with no number, all three are new. ISENTO, in any letter case,
            // is kept for all copies.
            if (etiqueta.numeroCaixa.toUpper() != u"ISENTO" &&
                (etiqueta.numeroCaixa.isEmpty() || etiqueta.iteracaoEtiquetas > 1))
                etiqueta.numeroCaixa = GeraNumeroCaixa();
            // The second-copy flag is set before the label is composed and goes back to 0 when the
            // print fails.
            if (etiqueta.seta2ViaImpressa) {
                MarcaSegundaVia(1);
                RegistraSegundaVia();
            }
            const bool impressa = ImprimeEtiqueta();
            if (!impressa && etiqueta.seta2ViaImpressa)
                MarcaSegundaVia(0);
            // Set for causes that would stop the next copy as well, such as a missing or inactive
            // layout. After other failures the loop goes on to the next copy.
            if (m_encerrar)
                break;
            if (impressa)
                QThread::msleep(800);
        }
    } catch (const std::exception& e) {
        // A database failure in the second-copy records ends the run; the operator has
        // nothing to act on beyond what was already shown.
        qWarning("Geração de etiquetas interrompida: %s", e.what());
    }
}

// Finds the box by the number now in the request, so it must run after the loop has settled that
// number.
void TGeraEtiquetaTesteira::MarcaSegundaVia(int valor) {
    TQuery q(dataBaseNameThread);
    q.SQL << QStringLiteral("update kovra_pcp.lote_entrada set segunda_via = %1").arg(valor)
          << QStringLiteral("where numero_caixa = :numero_caixa");
    q.ParamByName(QStringLiteral("numero_caixa")).SetAsString(etiqueta.numeroCaixa);
    q.ExecSQL();
}

void TGeraEtiquetaTesteira::RegistraSegundaVia() {
    TQuery q(dataBaseNameThread);
    q.SQL << QStringLiteral(
                 "insert into KOVRA_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO)")
          << QStringLiteral("values (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO)");
    // Keeps a missing id as null in the record; converting it directly would store 0.
    const auto comoFloat = [](const QVariant& v, platform::db::TParam& p) {
        if (v.isNull() || !v.isValid())
            p.Clear();
        else
            p.SetAsFloat(v.toDouble());
    };
    comoFloat(etiqueta.idLoteEntrada, q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")));
    comoFloat(etiqueta.idMotivoSegundaVia, q.ParamByName(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA")));
    q.ParamByName(QStringLiteral("ESTACAO")).SetAsString(etiqueta.nomeTerminal);
    q.ExecSQL();
}

// Builds the next box number from the sequence, the company's mask and, if the company asks for
// it, the factory code in three digits. With the default mask, sequence 1234 gives 00001234, and
// factory code 7 makes it 00001234007. Any failure in the numbering returns an empty text instead
// of raising.
QString TGeraEtiquetaTesteira::GeraNumeroCaixa() {
    try {
        TQuery q(dataBaseNameThread);
        q.SQL << QStringLiteral("select codigo_fabrica from kovra_pcp.linha_producao")
              << QStringLiteral("where id_linha_producao = :id_linha_producao");
        q.ParamByName(QStringLiteral("id_linha_producao")).SetAsFloat(etiqueta.idLinhaProducao);
        q.Open();
        // Also serves the CODIGO_FABRICA parameter of the layouts, so numbering a box refreshes
        // the value that its label prints.
        etiqueta.codigoFabricaCodBar =
            q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("codigo_fabrica")).AsString();
    } catch (const std::exception&) {
        // The factory code only matters when the company prints it; numbering goes on.
    }
    try {
        // The mask belongs to the company of the production line, which need not be the company in
        // the request.
        const QVariant empresa =
            BuscaValor(QStringLiteral("KOVRA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                       QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao, QString());
        TQuery q(dataBaseNameThread);
        q.SQL << QStringLiteral("select p.*, e.sif, p.imprime_empresa")
              << QStringLiteral("from kovra_pcp.parametro_numero_etiqueta p")
              << QStringLiteral("join kovra_fis.empresa e on e.codigo_empresa = p.codigo_empresa")
              << QStringLiteral("where p.codigo_empresa = :codigo_empresa");
        // A null company matches no row, so the number falls back to the default mask and carries
        // no factory code.
        if (empresa.isNull() || !empresa.isValid())
            q.ParamByName(QStringLiteral("codigo_empresa")).Clear();
        else
            q.ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(empresa.toDouble());
        q.Open();
        // A sequence value is used up once drawn, so a failure after this point leaves a gap in
        // the numbers.
        const double sequencia = ProximoSequencial(QStringLiteral("KOVRA_PCP.SQ_NUMERO_CAIXA"));
        QString mascara =
            q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("formato_numero_caixa")).AsString();
        if (mascara.isEmpty())
            mascara = QStringLiteral("00000000");
        QString numero = platform::text::FormatFloat(mascara, sequencia);
        if (!q.IsEmpty() && q.FieldByName(QStringLiteral("imprime_empresa")).AsFloat() == 1)
            numero += platform::text::FormatFloat(QStringLiteral("000"),
                                                  platform::text::StrToFloat(etiqueta.codigoFabricaCodBar));
        return numero;
    } catch (const std::exception&) {
        return QString();
    }
}

// Walks the vocabulary and adds just the names that the statement uses, so values that need a
// database query are fetched only when a layout asks for them. A parameter outside the vocabulary
// is not added here, and AtribuiParametrosEtiqueta then refuses it by name.
void TGeraEtiquetaTesteira::MontaParametros(TParametrosEtiquetaList& lista, const QStringList& nomesSql,
                                            bool layoutCampos) {
    const TEtiqueta& e = etiqueta;
    // Without a production line, the company of the request is used. When the line gives no
    // company, field layouts fall back to the request as well, while template layouts keep the
    // empty value.
    const auto empresaDaLinha = [&]() -> QVariant {
        if (e.idLinhaProducao == 0)
            return e.codigoEmpresa;
        QVariant v = BuscaValor(QStringLiteral("KOVRA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                QStringLiteral("ID_LINHA_PRODUCAO"), e.idLinhaProducao, QString());
        if (layoutCampos && TextoDoValor(v).trimmed().isEmpty())
            v = e.codigoEmpresa;
        return v;
    };
    // Compares names exactly, which works because the loop below passes the vocabulary's own
    // upper-case spelling and not the one written in the layout.
    const std::function<QVariant(const QString&)> valor = [&](const QString& nome) -> QVariant {
        if (nome == u"ID_LOTE_ENTRADA")
            return e.idLoteEntrada;
        if (nome == u"NUMERO_CAIXA")
            return e.numeroCaixa;
        if (nome == u"ID_IDIOMA")
            return e.idIdioma;
        // The id of the station's scale parameters, found by station name with both sides in upper
        // case.
        if (nome == u"MAQUINA")
            return TextoDoValor(BuscaValor(
                QStringLiteral("KOVRA_PCP.PARAMETRO_BALANCA"), QStringLiteral("ID_PARAMETRO_BALANCA"),
                QStringLiteral("upper(ESTACAO)"), NomeTerminal().toUpper(), QString()));
        if (nome == u"DATA_IMPRESSA")
            return e.dataImpressa;
        if (nome == u"DATA_PRODUCAO" || nome == u"DATA")
            return e.dataProducao;
        // PESO is the net weight, the same value as PESO_LIQUIDO; the gross weight has its own
        // name.
        if (nome == u"PESO" || nome == u"PESO_LIQUIDO")
            return e.pesoLiquido;
        if (nome == u"NUMERO_LOTE")
            return e.numeroLote;
        if (nome == u"DATA_VALIDADE")
            return e.dataValidade;
        if (nome == u"QUANTIDADE")
            return double(e.qtdPC);
        if (nome == u"CODIGO_PRODUTO")
            return e.codigoProduto;
        if (nome == u"TARA_CAIXA")
            return e.taraCaixa;
        if (nome == u"TARA_EMBALAGEM")
            return e.taraEmbalagem;
        if (nome == u"PESO_BRUTO")
            return e.pesoBruto;
        if (nome == u"SEQUENCIAL_PRODUTO")
            return e.sequencialProduto;
        if (nome == u"CODIGO_EMPRESA" || nome == u"EMPRESA")
            return empresaDaLinha();
        if (nome == u"CLIENTE")
            return e.codigoCliente;
        if (nome == u"CODIGO_FABRICA")
            return e.codigoFabricaCodBar;
        if (nome == u"PRODUTO_SIMILAR")
            return e.codigoProdutoSimilar;
        if (nome == u"SEQUENCIAL_PRODUTO_SIMILAR")
            return e.sequencialProdutoSimilar;
        if (nome == u"ID_CARCACA_PESAGEM")
            return e.idCarcacaPesagem;
        if (nome == u"CRACHA")
            return e.cracha;
        if (nome == u"DATA_ABATE")
            return e.dataAbate;
        if (nome == u"EMPRESA_CONECTADA")
            return EmpresaAtual();
        if (nome == u"ID_PALLET")
            return e.idPallet;
        if (nome == u"ID_GANCHEIRA")
            return e.idGancheira;
        if (nome == u"BANDA")
            return e.banda;
        if (nome == u"RASTREABILIDADE")
            return e.rastreabilidade;
        if (nome == u"ID_TABELA_PCP")
            return e.idTabelaPcp;
        if (nome == u"ID_ITEM_TABELA_PCP")
            return e.idItemTabelaPcp;
        // A name added to the vocabulary also needs a branch above; without one it would reach
        // this point and be bound as null.
        return {};
    };
    for (const Vocabulo& v : vocabulario) {
        const QString nome = QLatin1String(v.nome);
        // Names reserved for template layouts are left out here, so a field layout that uses one,
        // such as RASTREABILIDADE, is refused when its parameters are bound.
        if (layoutCampos && !v.layoutCampos)
            continue;
        if (!contemNome(nomesSql, nome))
            continue;
        FieldType tipo = v.tipo;
        // Field layouts get the expiry as a plain date without time of day, while template layouts
        // keep the full date-time.
        if (layoutCampos && nome == u"DATA_VALIDADE")
            tipo = FieldType::Date;
        lista.Add(nome, valor(nome), tipo);
    }
}

// Prints one copy with the layout's own method and returns whether it went out. The result is also
// kept in etiquetaImpressa, and m_encerrar tells Execute whether trying further copies makes
// sense.
bool TGeraEtiquetaTesteira::ImprimeEtiqueta() {
    m_encerrar = false;
    bool resultado = false;
    const QString id = platform::text::FloatToStr(etiqueta.idLayoutImpressao);
    QVariantMap cabecalho;
    {
        TQuery q(dataBaseNameThread);
        q.SQL << QStringLiteral(
                     "select L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, L.ID_IDIOMA,")
              << QStringLiteral("       L.SQL, L.ATIVO, COALESCE(L.NOVO_LAYOUT, 0) NOVO_LAYOUT")
              << QStringLiteral("from KOVRA_VEN.LAYOUT_EXP L")
              << QStringLiteral("where L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP");
        q.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).SetAsFloat(etiqueta.idLayoutImpressao);
        q.Open();
        if (q.IsEmpty()) {
            Mensagem(tr("Verifique a existência do Layout Informado(%1)!").arg(id), 20);
            // The layout will be just as absent for the next copy, so the run ends here and the
            // operator sees the message once.
            m_encerrar = true;
            etiquetaImpressa = false;
            return false;
        }
        // The row is copied out so that the query can close before printing starts. Upper-case
        // keys let the lookups work however the backend spells the names.
        for (int i = 0; i < q.FieldCount(); ++i)
            cabecalho.insert(q.Field(i).FieldName().toUpper(), q.Field(i).Value());
    }
    if (cabecalho.value(QStringLiteral("NOVO_LAYOUT")).toDouble() == 1) {
        try {
            // This query is never opened; it only parses the layout's SQL so that its parameter
            // names can be read.
            TQuery preparo(dataBaseNameThread);
            preparo.SQL << cabecalho.value(QStringLiteral("SQL")).toString();
            TParametrosEtiquetaList lista;
            MontaParametros(lista, preparo.ParamNames(), false);
            resultado = ImprimeEtiquetaZPL(lista, etiqueta.portaImpressora, etiqueta.sqlFixaImpressao,
                                           QString(), etiqueta.idLayoutImpressao);
        } catch (const platform::Exception& e) {
            Mensagem(e.Message(), 20);
            resultado = false;
        } catch (const std::exception& e) {
            Mensagem(QString::fromUtf8(e.what()), 20);
            resultado = false;
        }
    } else {
        resultado = ImprimeLayoutCampos(cabecalho);
    }
    // ImprimeLayoutCampos raises this flag and does not lower it, so it is cleared here; otherwise
    // the next copy would begin in single-text mode.
    Impressaodll = false;
    etiquetaImpressa = resultado;
    return resultado;
}

// Prints a layout described field by field. The data statement is opened to learn its columns, the
// fields become a SELECT around it, and the rows of that SELECT are written to a work file that
// EnviaArquivoPorta sends. Layouts with a Unicode field skip the file and send one text. Returns
// true when the label went out.
bool TGeraEtiquetaTesteira::ImprimeLayoutCampos(const QVariantMap& cabecalho) {
    const QString id = platform::text::FloatToStr(etiqueta.idLayoutImpressao);
    // The layout's use is recorded whatever happens from here on.
    auto registraUso = qScopeGuard([this] {
        if (etiqueta.idLayoutImpressao == 0 || TCapturaSaidaEtiqueta::Ativa())
            return;
        // This runs while the function is being left, where an escaping exception would end the
        // program, so a failure is only logged.
        try {
            RegistraUtilizacaoLayout(dataBaseNameThread, etiqueta.idLayoutImpressao);
        } catch (const std::exception& e) {
            qWarning("Uso do layout não registrado: %s", e.what());
        }
    });

    QString pasta = QDir::tempPath();
    if (pasta.isEmpty())
        pasta = QStringLiteral("/tmp");
    pasta = QDir(pasta).filePath(QStringLiteral("KOVRA"));
    QDir().mkpath(pasta);
    const QString base = QStringLiteral("etiqueta_") + nomeArquivoSeguro(etiqueta.numeroCaixa);
    QString arquivo = QDir(pasta).filePath(base);
    // The plain name is tried first, then names with the date and time added. After eleven such
    // names have also turned out to be taken, the run ends.
    for (int tentativa = 0; QFileInfo::exists(arquivo); ++tentativa) {
        if (tentativa == 11) {
            m_encerrar = true;
            return false;
        }
        arquivo =
            QDir(pasta).filePath(base + platform::text::FormatDateTime(QStringLiteral("DDMMYY_HH_NN_SS"),
                                                                       QDateTime::currentDateTime()));
    }

    if (cabecalho.value(QStringLiteral("ATIVO")).toDouble() == 0) {
        Mensagem(tr("O Layout Informado(%1) encontra-se inativo! Por favor, verifique!").arg(id), 20);
        m_encerrar = true;
        return false;
    }

    QFile trabalho(arquivo);
    // Removes the work file on each exit from here on. It is set up only after the name was found
    // free, so it does not delete a file that was already there. The file is closed first because
    // some systems refuse to delete an open one.
    auto removeTrabalho = qScopeGuard([&] {
        trabalho.close();
        QFile::remove(arquivo);
    });
    try {
        const QString sqlDados = etiqueta.sqlFixaImpressao.trimmed().isEmpty()
                                     ? cabecalho.value(QStringLiteral("SQL")).toString()
                                     : etiqueta.sqlFixaImpressao.trimmed();
        TQuery dados(dataBaseNameThread);
        dados.SQL << sqlDados;
        TParametrosEtiquetaList lista;
        MontaParametros(lista, dados.ParamNames(), true);
        // A name outside the offered set is refused rather than sent as NULL, which would
        // print a label built on missing data.
        AtribuiParametrosEtiqueta(dados, lista, etiqueta.idLayoutImpressao);
        // Opened for its column names and types, which MontaColunaLayout needs; the printed rows
        // come from the composed statement.
        dados.Open();

        TQuery campos(dataBaseNameThread);
        // The order matters: fields of one record must come next to each other, because the
        // writing loop starts a new line whenever the record changes.
        campos.SQL
            << QStringLiteral(
                   "select r.ordem ordem_registro, r.fixo, l.id_layout_exp_campo, l.id_layout_exp_registro,")
            << QStringLiteral(
                   "       l.ordem, l.nome, l.tipo, l.conteudo, l.formato, l.tamanho, l.elimina_espaco_vazio")
            << QStringLiteral("from KOVRA_VEN.LAYOUT_EXP_CAMPO l")
            << QStringLiteral("join kovra_ven.layout_exp_registro r on r.id_layout_exp_registro = "
                              "l.id_layout_exp_registro")
            << QStringLiteral("where r.id_layout_exp = :id_layout_exp")
            << QStringLiteral("order by r.ordem, l.ordem");
        campos.ParamByName(QStringLiteral("id_layout_exp")).SetAsFloat(etiqueta.idLayoutImpressao);
        campos.Open();
        QString colunas;
        for (campos.First(); !campos.Eof(); campos.Next()) {
            QVariantMap linha;
            for (int i = 0; i < campos.FieldCount(); ++i)
                linha.insert(campos.Field(i).FieldName().toUpper(), campos.Field(i).Value());
            // A single Unicode field switches the whole label to single-text mode, including its
            // ordinary fields.
            if (linha.value(QStringLiteral("TIPO")).toString().trimmed().toUpper() == u"U")
                Impressaodll = true;
            MontaColunaLayout(colunas, linha, dados.Columns());
        }

        // Named so that every backend accepts the derived table.
        const QString composta =
            colunas.isEmpty()
                ? QStringLiteral("SELECT NULL LINHA FROM (") + sqlDados + QStringLiteral(") DADOS")
                : colunas + QStringLiteral("\n   FROM (") + sqlDados + QStringLiteral(") DADOS");
        TQuery montada(dataBaseNameThread);
        montada.SQL << composta;
        // The data statement sits inside the composed one, so its parameters appear again there
        // and take the values already bound and checked above.
        for (platform::db::TParam* p : montada.Params())
            if (platform::db::TParam* origem = dados.FindParam(p->Name()))
                p->AssignValue(*origem);
        montada.Open();

        // With no data there is no label, so the operator gets the parameter values that found
        // nothing. The run is not ended, and a further copy tries again.
        if (montada.IsEmpty()) {
            QString lista2;
            const QList<platform::db::TParam*> params = montada.Params();
            for (const platform::db::TParam* p : params)
                lista2 += p->Name() + QStringLiteral(" = ") + TextoDoValor(p->Value()) + QLatin1Char('\r');
            Mensagem(tr("Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: %2Total "
                        "parametros: %3")
                         .arg(id, lista2, QString::number(params.size())),
                     20);
            return false;
        }

        if (!trabalho.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw platform::Exception(tr("Não foi possível criar o arquivo de impressão \"%1\": %2")
                                          .arg(arquivo, trabalho.errorString()));
        QString unico;
        // Writes one record as a line in the printer's code page. Trimming drops blanks at both
        // ends, so the padding of a record's last field does not reach the file. A short write, as
        // on a full disk, raises and keeps a cut label from being sent.
        const auto escreveLinha = [&](const QString& linha) {
            const QByteArray bytes =
                platform::print::encodeText(linha.trimmed(), platform::print::TextEncoding::Windows1252) +
                "\r\n";
            if (trabalho.write(bytes) != bytes.size())
                throw platform::Exception(tr("Não foi possível gravar o arquivo de impressão \"%1\": %2")
                                              .arg(arquivo, trabalho.errorString()));
        };
        const std::vector<platform::db::Column>& cols = montada.Columns();
        for (montada.First(); !montada.Eof(); montada.Next()) {
            QString pendente;
            QString grupo;
            for (int i = 0; i < int(cols.size()); ++i) {
                const QString valor = TextoDoValor(montada.Field(i).Value());
                // In this mode the values of all rows and columns are joined without line ends,
                // and the hex columns are decoded on the way.
                if (Impressaodll) {
                    unico += cols[size_t(i)].name.contains(QStringLiteral("UNICODE"), Qt::CaseInsensitive)
                                 ? HexParaTexto(valor.toLatin1())
                                 : valor;
                    continue;
                }
                const QString g = grupoDaColuna(cols[size_t(i)].name);
                // A change of group closes the line: columns X1, X1_1 and X2 give two lines, the
                // first joining the values of X1 and X1_1. The test on i keeps the first column
                // from writing an empty line.
                if (i > 0 && g != grupo) {
                    escreveLinha(pendente);
                    pendente.clear();
                }
                grupo = g;
                pendente += valor;
            }
            // The last record has no following column to close it, so it is written here.
            if (!Impressaodll)
                escreveLinha(pendente);
        }
        // The joined text goes straight to the printer; the work file stays empty and is removed
        // on the way out.
        if (Impressaodll) {
            try {
                EnviaImpressora(unico, etiqueta.portaImpressora);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        }
        // Pushes buffered data out now, so that a write error shows up here and not as a shortened
        // label on the printer.
        if (!trabalho.flush())
            throw platform::Exception(tr("Não foi possível gravar o arquivo de impressão \"%1\": %2")
                                          .arg(arquivo, trabalho.errorString()));
    } catch (const std::exception& e) {
        // The platform's exceptions carry their text as a QString; others offer only bytes, read
        // here as UTF-8.
        const QString motivo = dynamic_cast<const platform::Exception*>(&e)
                                   ? static_cast<const platform::Exception&>(e).Message()
                                   : QString::fromUtf8(e.what());
        Mensagem(tr("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r%1 - %2!\r\r%3")
                     .arg(TextoDoValor(cabecalho.value(QStringLiteral("ID_LAYOUT_EXP"))),
                          TextoDoValor(cabecalho.value(QStringLiteral("DESCRICAO"))), motivo),
                 9);
        return false;
    }
    // Closed before sending, because EnviaArquivoPorta opens the file again by name. Its result is
    // inverted below, since it returns true for a problem.
    trabalho.close();
    return !EnviaArquivoPorta(arquivo, etiqueta.portaImpressora);
}

// Sends the work file as one block and returns true when something went wrong, after telling the
// operator in all cases but a missing file. False means that it was sent, was captured or had
// nothing to send.
bool TGeraEtiquetaTesteira::EnviaArquivoPorta(const QString& arquivo, const QString& porta) {
    using platform::print::PrintError;
    if (!QFileInfo::exists(arquivo))
        return true;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Mensagem(tr("Problemas ao acessar o arquivo de impressão \"%1\"!").arg(arquivo), 20);
        return true;
    }
    const QByteArray conteudo = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        Mensagem(tr("Problemas ao ler o arquivo de impressão \"%1\"!").arg(arquivo), 20);
        return true;
    }
    f.close();
    QByteArray bytes;
    // Line ends are dropped, so lines AB and CD go out as ABCD. The branches that need a final CR
    // LF add their own.
    for (const QByteArray& linha : linhasDoArquivo(conteudo))
        bytes += linha;
    if (bytes.isEmpty())
        return false;
    // The raw queue and the default printer take text; the other destinations get the original
    // bytes.
    const QString texto = platform::print::decodeText(bytes, platform::print::TextEncoding::Windows1252);
    const QString conexao = tr("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta);
    const TSaidaPorta saida = SaidaDaPorta(porta, TRotinaSaida::roEnviaArquivoPorta);
    if (saida.tipo == TTipoSaida::tsPortaInvalida) {
        Mensagem(conexao, 20);
        return true;
    }
    // Follows the port check, so a preview reports an invalid port too. Its branches mirror the
    // sends below, including the missing CR LF on the raw queue, and both sides must change
    // together.
    if (TCapturaSaidaEtiqueta* captura = TCapturaSaidaEtiqueta::Ativa()) {
        if (saida.tipo == TTipoSaida::tsSpoolRaw)
            captura->envios.append(texto.toUtf8());
        else if (saida.tipo == TTipoSaida::tsTextoImpressoraPadrao)
            captura->envios.append((texto + QStringLiteral("\r\n")).toUtf8());
        else
            captura->envios.append(bytes + "\r\n");
        return false;
    }
    if (saida.tipo == TTipoSaida::tsSpoolRaw) {
        // A label no queue took must not count as printed.
        if (!EnviaSpoolRaw(saida.destino, texto)) {
            Mensagem(conexao, 20);
            return true;
        }
        return false;
    }
    try {
        // The work file is already in the printer's code page: its bytes go out unchanged.
        if (saida.tipo == TTipoSaida::tsTextoImpressoraPadrao)
            platform::print::sendTextJob(QString(), texto + QStringLiteral("\r\n"),
                                         QStringLiteral("Etiqueta"));
        else if (saida.tipo == TTipoSaida::tsImpressoraCompartilhada)
            platform::print::sendRawJob(saida.destino, bytes + "\r\n", QStringLiteral("Etiqueta"));
        else
            platform::print::writePortFile(saida.destino, bytes + "\r\n");
        return false;
    } catch (const PrintError& e) {
        // The stage says which part of the port work failed, and each has its own sentence; any
        // other stage uses the general connection message. All of them return true, so the copy
        // does not count as printed.
        switch (e.stage()) {
        case PrintError::Open:
            Mensagem(tr("Problemas ao abrir a porta %1 da impressora !").arg(porta), 20);
            break;
        case PrintError::Write:
            Mensagem(tr("Problemas ao enviar dados para a impressora !"), 20);
            break;
        case PrintError::Close:
            Mensagem(tr("Problemas ao fechar a conexão com a impressora !"), 20);
            break;
        default:
            Mensagem(conexao, 20);
            break;
        }
        return true;
    } catch (const std::exception&) {
        Mensagem(conexao, 20);
        return true;
    }
}
