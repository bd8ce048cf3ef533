// Host routines on SQLite. SQLite has no packages, sequences or session variables, so each
// routine SCHEMA.PACKAGE.NAME is a function schema__package__name registered on the
// connection, written in C++ and running its statements on the same connection. Session
// state (current company, lot-entry package variables) lives in an object owned by the
// connection's functions: it is per connection and goes away with it.

#include "HostDatabase.h"
#include "OracleFormat.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

namespace kovra::hostdb {

namespace {

// A number no other connection holds, on this machine or another sharing the data folder.
qint64 newSessionId() {
    // The shift drops one bit, so the value fits a signed SQLite integer and is not negative.
    // Uniqueness rests on the 63 random bits that remain; no list of used numbers is kept.
    return qint64(QRandomGenerator::system()->generate64() >> 1);
}

// The mutex guards the three fields that change; sessao is constant and is read without it. An
// unset empresa is not the same as 0: getEmpresa() reports it as NULL.
struct SessionState {
    std::mutex mutex;
    const qint64 sessao = newSessionId();
    std::optional<qint64> empresa;
    qint64 cancelandoImpressao = 0;
    QString motivoNaoImpressao;
};

// The state of each live connection. Function registrations hold it; re-registering on a
// connection that is already set up keeps its state.
std::mutex& statesMutex() {
    // A static inside a function is built on first use, and only once even with several threads,
    // so it is ready for a connection opened during program start.
    static std::mutex m;
    return m;
}
// The pointers are weak so that the map can find a state without prolonging its life.
std::map<sqlite3*, std::weak_ptr<SessionState>>& states() {
    static std::map<sqlite3*, std::weak_ptr<SessionState>> s;
    return s;
}

std::shared_ptr<SessionState> stateFor(sqlite3* db) {
    std::lock_guard lock(statesMutex());
    auto& map = states();
    // Entries of closed connections are removed first. SQLite may give a new connection the
    // address of an old one, and that connection must not inherit anything.
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.expired())
            it = map.erase(it);
        else
            ++it;
    }
    // For an unknown connection map[db] inserts an empty entry, whose lock() gives null and leads
    // to the creation below. The mutex is held throughout, so two threads cannot make two states
    // for one connection.
    if (auto existing = map[db].lock())
        return existing;
    auto created = std::make_shared<SessionState>();
    map[db] = created;
    return created;
}

// The user data is a shared pointer that itself lives on the heap, hence the two dereferences. The
// registration owns it, so the reference holds for the whole call.
SessionState& state(sqlite3_context* ctx) {
    return **static_cast<std::shared_ptr<SessionState>*>(sqlite3_user_data(ctx));
}

// SQLite calls this when a registration is replaced or its connection closes. Only the holder is
// deleted here; the state goes with the last one.
void destroyState(void* p) {
    delete static_cast<std::shared_ptr<SessionState>*>(p);
}

// Carries the message of a failed statement or check out of a function body; guarded() turns it
// into an SQL error.
struct Failure {
    QString message;
};

// NULL and an empty text both come back empty, so callers that must tell them apart ask isNull()
// first. Numbers arrive in their text form.
QString text(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}
bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}
// Local time in the same form as the label trigger writes, so stored times sort correctly as text.
QString nowText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One statement on the connection the function runs on. Values: NULL (invalid QVariant),
// integers, doubles, texts.
std::vector<std::vector<QVariant>> run(sqlite3* db, const char* sql, const QVariantList& args = {}) {
    // All rows are collected before returning, so no statement is left open while the caller runs
    // its next one on the same connection.
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw Failure{QString::fromUtf8(sqlite3_errmsg(db))};
    // Finalizes on each way out, including a failed step, whose message is read before the guard
    // runs.
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
    // SQLite counts parameters from 1, so args[0] fills ?1. The type held by the QVariant picks
    // the bind call, and what is neither null nor one of the number types goes in as text.
    for (int i = 0; i < args.size(); ++i) {
        const QVariant& a = args[i];
        if (!a.isValid() || a.isNull()) {
            sqlite3_bind_null(stmt, i + 1);
        } else if (a.metaType().id() == QMetaType::LongLong || a.metaType().id() == QMetaType::Int) {
            sqlite3_bind_int64(stmt, i + 1, a.toLongLong());
        } else if (a.metaType().id() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i + 1, a.toDouble());
        } else {
            const QByteArray t = a.toString().toUtf8();
            sqlite3_bind_text(stmt, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
    }
    std::vector<std::vector<QVariant>> rows;
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw Failure{QString::fromUtf8(sqlite3_errmsg(db))};
        std::vector<QVariant> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // The type is asked for each value, because SQLite does not fix it per column: one row
            // may give an integer where the next gives a double.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                row.emplace_back(qint64(sqlite3_column_int64(stmt, c)));
                break;
            case SQLITE_FLOAT:
                row.emplace_back(sqlite3_column_double(stmt, c));
                break;
            case SQLITE_NULL:
                row.emplace_back();
                break;
            default:
                row.emplace_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Keeps the type the value came with, so that run() binds it again unchanged.
QVariant arg(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return {};
    default:
        return text(v);
    }
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b ends with this
    // function.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Runs a function body; failures become SQLite errors with their message.
template <typename F> void guarded(sqlite3_context* ctx, F&& body) {
    // SQLite calls these functions from C code, which an exception must not cross, so bodies that
    // run statements or throw are wrapped in this.
    try {
        body();
    } catch (const Failure& f) {
        const QByteArray b = f.message.toUtf8();
        sqlite3_result_error(ctx, b.constData(), int(b.size()));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

// ---- sequences and session ----------------------------------------------------------------

const QRegularExpression& sequenceNamePattern() {
    // The sequence part also allows $ and #, which the schema part does not: the sequence name is
    // only bound as a value, while the schema becomes part of the SQL.
    static const QRegularExpression re(QStringLiteral("^([a-z_][a-z0-9_]*)\\.([a-z_][a-z0-9_$#]*)$"));
    return re;
}

// A single UPDATE reads and advances the counter, so no other statement can take the same number
// in between. A row at 5 with increment 1 moves to 6 and the call returns 5. The change belongs to
// the caller's transaction, so a rollback takes the number back, unlike with a PostgreSQL
// sequence.
void kovraNextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const QString name = text(argv[0]).trimmed().toLower();
        const auto m = sequenceNamePattern().match(name);
        if (!m.hasMatch())
            throw Failure{QStringLiteral("sequence \"%1\" does not exist").arg(text(argv[0]))};
        sqlite3* db = sqlite3_context_db_handle(ctx);
        // The schema is a checked identifier; only it is written into the statement.
        const QByteArray sql = QStringLiteral("UPDATE \"%1\".kovra_sequence SET value = value + increment_by "
                                              "WHERE name = ?1 RETURNING value - increment_by")
                                   .arg(m.captured(1))
                                   .toUtf8();
        std::vector<std::vector<QVariant>> rows;
        // A missing schema or sequence table makes the statement itself fail; that ends in the
        // same message as a missing row.
        try {
            rows = run(db, sql.constData(), {m.captured(2)});
        } catch (const Failure&) {
            rows.clear();
        }
        if (rows.empty())
            throw Failure{QStringLiteral("sequence \"%1\" does not exist").arg(name)};
        sqlite3_result_int64(ctx, rows[0][0].toLongLong());
    });
}

void kovraUser(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, sqliteSessionUser());
}

// The session's own rows of the host's per-session tables (kovra.clausula_in) carry this.
void kovraSessao(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int64(ctx, state(ctx).sessao);
}

// NULL clears the company again, and a real number such as 7.0 is rounded to 7. The function
// returns 1 because an SQL function call has to yield a value; the other routines that act as
// procedures do the same.
void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    SessionState& s = state(ctx);
    std::lock_guard lock(s.mutex);
    if (isNull(argv[0]))
        s.empresa.reset();
    else
        s.empresa = qint64(std::llround(sqlite3_value_double(argv[0])));
    sqlite3_result_int(ctx, 1);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**) {
    SessionState& s = state(ctx);
    std::lock_guard lock(s.mutex);
    if (s.empresa)
        sqlite3_result_int64(ctx, *s.empresa);
    else
        sqlite3_result_null(ctx);
}

// The company must exist in any case, so an unknown or NULL code gives false. A user with no row
// in usuario_empresa may use each existing company; the first row added limits that user to the
// companies listed. With rows for 1 and 2, company 3 is refused.
bool companyPermitted(sqlite3* db, const QVariant& empresa) {
    const QString user = sqliteSessionUser();
    const auto exists = run(db, "SELECT 1 FROM kovra_fis.empresa WHERE codigo_empresa = ?1", {empresa});
    if (exists.empty())
        return false;
    const auto restricted = run(db, "SELECT 1 FROM kovra.usuario_empresa WHERE usuario = ?1", {user});
    if (restricted.empty())
        return true;
    return !run(db, "SELECT 1 FROM kovra.usuario_empresa WHERE usuario = ?1 AND codigo_empresa = ?2",
                {user, empresa})
                .empty();
}

void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3_result_int(ctx, companyPermitted(sqlite3_context_db_handle(ctx), arg(argv[0])) ? 1 : 0);
    });
}

// Gives the codes in ascending order as one text such as "1,3", or NULL when none is permitted.
// Each company costs two or three further queries through companyPermitted().
void empresasPermitidas(sqlite3_context* ctx, int, sqlite3_value**) {
    guarded(ctx, [&] {
        sqlite3* db = sqlite3_context_db_handle(ctx);
        QStringList codes;
        for (const auto& row :
             run(db, "SELECT codigo_empresa FROM kovra_fis.empresa ORDER BY codigo_empresa"))
            if (companyPermitted(db, row[0]))
                codes.append(QString::number(qint64(std::llround(row[0].toDouble()))));
        if (codes.isEmpty())
            sqlite3_result_null(ctx);
        else
            resultText(ctx, codes.join(u','));
    });
}

// Serves two registered names, mensagem_pkg and mensagem_erro. NULL stays NULL and does not reach
// the translation.
void mensagemPkg(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, translateErrorMessage(text(argv[0])));
}

// A SQLite connection has no such settings to change, so the call only succeeds. toChar() takes
// the numeric characters as its third argument instead.
void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_int(ctx, 1);
}

// ---- products, layouts, stations, orders ---------------------------------------------------

void setarDataUtilizacao(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // An unknown id updates no row and still returns 1; alocarPallet() and adicionaCaixaPallet()
    // do check for that.
    guarded(ctx, [&] {
        run(sqlite3_context_db_handle(ctx),
            "UPDATE kovra_ven.layout_exp SET data_utilizacao = ?1 WHERE id_layout_exp = ?2",
            {nowText(), arg(argv[0])});
        sqlite3_result_int(ctx, 1);
    });
}

// Adds the packaging to the weight: peso + pecas * embalagem_individual + caixas *
// embalagem_coletiva. With 10, 4 pieces at 0.05 and 1 box at 0.5 the result is 10.7. An unknown
// product gives NULL, while a NULL weight counts as 0.
void pesoBrutoProduto(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto rows = run(sqlite3_context_db_handle(ctx),
                              "SELECT COALESCE(embalagem_individual, 0), COALESCE(embalagem_coletiva, 0) "
                              "FROM kovra_ven.produto WHERE sequencial_produto = ?1",
                              {arg(argv[0])});
        if (rows.empty()) {
            sqlite3_result_null(ctx);
            return;
        }
        const double peso = sqlite3_value_double(argv[1]);
        // An argument left out counts as 1, but one passed as NULL counts as 0. The argument count
        // is what tells the two cases apart.
        const double pecas = argc > 2 ? (isNull(argv[2]) ? 0.0 : sqlite3_value_double(argv[2])) : 1.0;
        const double caixas = argc > 3 ? (isNull(argv[3]) ? 0.0 : sqlite3_value_double(argv[3])) : 1.0;
        const double bruto = peso + pecas * rows[0][0].toDouble() + caixas * rows[0][1].toDouble();
        // Rounds to three decimals, so 1.23456 is returned as 1.235.
        sqlite3_result_double(ctx, std::round(bruto * 1000.0) / 1000.0);
    });
}

// The id comes first in the call and the port second, the reverse of their order in the statement.
// The port is stored trimmed and in capitals, so " com1 " becomes COM1.
void setarPortaSerialBalanca(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        run(sqlite3_context_db_handle(ctx),
            "UPDATE kovra_pcp.parametro_balanca_item SET porta = ?1 WHERE id_parametro_balanca_item = ?2",
            {text(argv[1]).trimmed().toUpper(), arg(argv[0])});
        sqlite3_result_int(ctx, 1);
    });
}

// Derives the state of a tabela_pcp row from its own columns and its hours history. An unknown id
// gives NULL.
void situacaoTabelaPcp(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3* db = sqlite3_context_db_handle(ctx);
        const auto t =
            run(db, "SELECT situacao, data_encerramento FROM kovra_pcp.tabela_pcp WHERE id_tabela_pcp = ?1",
                {arg(argv[0])});
        if (t.empty()) {
            sqlite3_result_null(ctx);
            return;
        }
        // The first test that holds decides. A cancelled row stays CANCELADA even with a closing
        // date, and a closing date wins over hours still open. After that an open row with
        // situacao A means EM PRODUCAO, any other history PARADA, and no history PROGRAMADA.
        // isValid() is the NULL test here, since run() returns NULL as an invalid QVariant.
        QString result;
        if (t[0][0].toString() == u"C")
            result = QStringLiteral("CANCELADA");
        else if (t[0][1].isValid())
            result = QStringLiteral("ENCERRADA");
        else if (!run(db,
                      "SELECT 1 FROM kovra_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = ?1 "
                      "AND situacao = 'A' AND data_fim IS NULL",
                      {arg(argv[0])})
                      .empty())
            result = QStringLiteral("EM PRODUCAO");
        else if (!run(db, "SELECT 1 FROM kovra_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = ?1",
                      {arg(argv[0])})
                      .empty())
            result = QStringLiteral("PARADA");
        else
            result = QStringLiteral("PROGRAMADA");
        resultText(ctx, result);
    });
}

void setCancelandoImpressao(sqlite3_context* ctx, int, sqlite3_value** argv) {
    SessionState& s = state(ctx);
    std::lock_guard lock(s.mutex);
    // NULL is stored as 0, so the reading function gives a number at any time, also before the
    // first call.
    s.cancelandoImpressao = isNull(argv[0]) ? 0 : qint64(std::llround(sqlite3_value_double(argv[0])));
    sqlite3_result_int(ctx, 1);
}
void cancelandoImpressao(sqlite3_context* ctx, int, sqlite3_value**) {
    SessionState& s = state(ctx);
    std::lock_guard lock(s.mutex);
    sqlite3_result_int64(ctx, s.cancelandoImpressao);
}
void setMotivoNaoImpressao(sqlite3_context* ctx, int, sqlite3_value** argv) {
    SessionState& s = state(ctx);
    std::lock_guard lock(s.mutex);
    s.motivoNaoImpressao = text(argv[0]);
    sqlite3_result_int(ctx, 1);
}
void motivoNaoImpressao(sqlite3_context* ctx, int, sqlite3_value**) {
    SessionState& s = state(ctx);
    std::lock_guard lock(s.mutex);
    // NULL and an empty text are stored alike and both read back as NULL, as in Oracle, where an
    // empty text is NULL.
    if (s.motivoNaoImpressao.isEmpty())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, s.motivoNaoImpressao);
}

void contaCorrenteIncluir(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        // The movement date may be left NULL and then becomes the current time. The user is no
        // argument at all: the statement records the session's own.
        const QVariant data = isNull(argv[4]) ? QVariant(nowText()) : arg(argv[4]);
        run(sqlite3_context_db_handle(ctx),
            "INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, "
            "codigo_almoxarifado, "
            "numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
            "?7, ?8)",
            {arg(argv[0]), arg(argv[1]), arg(argv[2]), arg(argv[3]), data, arg(argv[5]), arg(argv[6]),
             sqliteSessionUser()});
        sqlite3_result_int(ctx, 1);
    });
}

void alocarPallet(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3* db = sqlite3_context_db_handle(ctx);
        // ?2 is bound once and used twice. When the address is NULL or unknown, the subquery gives
        // NULL and COALESCE keeps the codigo_almoxarifado the pallet had.
        run(db,
            "UPDATE kovra_pcp.pallet SET id_endereco_almoxarifado = ?2, id_camara = ?3, "
            "codigo_almoxarifado = COALESCE((SELECT e.codigo_almoxarifado FROM "
            "kovra_mat.endereco_almoxarifado e "
            "WHERE e.id_endereco_almoxarifado = ?2), codigo_almoxarifado), data_alocacao = ?4, "
            "usuario_alocacao = ?5 "
            "WHERE id_pallet = ?1",
            {arg(argv[0]), arg(argv[1]), arg(argv[2]), nowText(), sqliteSessionUser()});
        // The count belongs to the latest change on the connection, so it is read before the next
        // statement runs. It counts matched rows, even those whose values stay the same. Failing
        // here leaves the address unmarked for an unknown pallet.
        if (sqlite3_changes(db) == 0)
            throw Failure{QStringLiteral("Pallet %1 não existe!")
                              .arg(qint64(std::llround(sqlite3_value_double(argv[0]))))};
        run(db, "UPDATE kovra_mat.endereco_almoxarifado SET alocado = 1 WHERE id_endereco_almoxarifado = ?1",
            {arg(argv[1])});
        sqlite3_result_int(ctx, 1);
    });
}

void adicionaCaixaPallet(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        sqlite3* db = sqlite3_context_db_handle(ctx);
        // The box takes over the address of its pallet; if the pallet has none, the box keeps its
        // own. The id of the box is the third argument but is bound as ?3 at the end of the
        // statement.
        run(db,
            "UPDATE kovra_pcp.lote_entrada SET id_pallet = ?1, id_camara = ?2, id_endereco_almoxarifado = "
            "COALESCE((SELECT p.id_endereco_almoxarifado FROM kovra_pcp.pallet p WHERE p.id_pallet = ?1), "
            "id_endereco_almoxarifado) WHERE id_lote_entrada = ?3",
            {arg(argv[0]), arg(argv[1]), arg(argv[2])});
        // No matched row means that the box does not exist, and the message names the id it was
        // called with.
        if (sqlite3_changes(db) == 0)
            throw Failure{QStringLiteral("Lote de entrada %1 não existe!")
                              .arg(qint64(std::llround(sqlite3_value_double(argv[2]))))};
        sqlite3_result_int(ctx, 1);
    });
}

void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
    guarded(ctx, [&] {
        sqlite3* db = sqlite3_context_db_handle(ctx);
        // Copying comes before deleting. If the INSERT fails, run() throws and the DELETE is not
        // reached, so the pending rows stay.
        run(db, "INSERT INTO kovra_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, "
                "documento, "
                "descricao_erro) SELECT codigo_empresa, data, chave, especie, documento, descricao_erro "
                "FROM kovra_fis.inconsistencia_contabil_pendente");
        run(db, "DELETE FROM kovra_fis.inconsistencia_contabil_pendente");
        sqlite3_result_int(ctx, 1);
    });
}

// Discards the pending rows without copying them, where gravaInconsistencia() keeps them.
void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
    guarded(ctx, [&] {
        run(sqlite3_context_db_handle(ctx), "DELETE FROM kovra_fis.inconsistencia_contabil_pendente");
        sqlite3_result_int(ctx, 1);
    });
}

// ---- Oracle text functions ------------------------------------------------------------------

const QRegularExpression& storedDateTime() {
    // SQLite has no date type, so the shape of a text is what makes toChar() treat it as a date.
    // Numbers are not tested against it: the integer 20240309 is formatted as a number.
    static const QRegularExpression re(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}([ T]\d{2}:\d{2}(:\d{2}(\.\d+)?)?)?$)"));
    return re;
}

// One body for one, two or three arguments. NULL gives NULL whatever the mask; otherwise the value
// is taken as a date when its text looks like one, and as a number if not.
void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int type = sqlite3_value_type(argv[0]);
    const QString raw = text(argv[0]);
    if (argc == 1) {
        // A real is printed with at most 15 significant digits, which hides binary noise: 0.1 +
        // 0.2 comes out as 0.3 and 5.0 as 5. Integers and texts are returned as they are.
        resultText(ctx, type == SQLITE_FLOAT ? QString::number(sqlite3_value_double(argv[0]), 'g', 15) : raw);
        return;
    }
    const QString mask = text(argv[1]);
    if (type == SQLITE_TEXT && storedDateTime().match(raw.trimmed()).hasMatch()) {
        QString t = raw.trimmed();
        // A date without a time counts as midnight.
        if (t.size() == 10)
            t += QStringLiteral(" 00:00:00");
        // left(19) cuts off fractions of a second, and the T form is brought to the blank form:
        // 2024-03-09T14:30:05.123 is read as 2024-03-09 14:30:05.
        const QDateTime dt =
            QDateTime::fromString(t.left(19).replace(u'T', u' '), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!dt.isValid()) { // the shape of a date, but no day of the calendar ("2024-02-30")
            const QByteArray msg = QStringLiteral("not a valid date: %1").arg(raw).toUtf8();
            sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
            return;
        }
        resultText(ctx, oracleDateToChar(dt, mask));
        return;
    }
    bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
    double value = sqlite3_value_double(argv[0]);
    if (!numeric) {
        // A text may hold a number too. It is read with a full stop as decimal sign, whatever
        // characters the third argument asks for in the output.
        value = raw.trimmed().toDouble(&numeric);
        if (!numeric) {
            const QByteArray msg = QStringLiteral("invalid number: %1").arg(raw).toUtf8();
            sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
            return;
        }
    }
    // These stay in force when the third argument is absent or does not hold the setting.
    QChar decimal = u'.', group = u',';
    if (argc > 2)
        if (const auto nls = nlsNumericCharacters(text(argv[2]))) {
            decimal = nls->first;
            group = nls->second;
        }
    const auto out = oracleNumberToChar(value, mask, decimal, group);
    // A number too wide for its mask does not end here: it comes back as a row of # signs and is a
    // normal result.
    if (!out) {
        const QByteArray msg = QStringLiteral("invalid number format model: %1").arg(mask).toUtf8();
        sqlite3_result_error(ctx, msg.constData(), int(msg.size()));
        return;
    }
    resultText(ctx, *out);
}

constexpr int kMaxTexto = 4000;

// Pads on the right and also cuts: rpad('ABCDE', 3) gives ABC, and rpad('AB', 5, 'xy') gives
// ABxyx, the last repeat of the padding being shortened to fit.
void rpad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = text(argv[0]);
    // The width is truncated to a whole number; a text is at most kMaxTexto characters long,
    // as an Oracle VARCHAR2 is, so a width from the data (NaN, 1e300) neither wraps nor
    // allocates without bound.
    const double largura = std::trunc(sqlite3_value_double(argv[1]));
    // The comparison is false for NaN, which therefore becomes 0. The upper limit is applied while
    // the value is still a double, because converting 1e300 to int is undefined.
    const int width = largura > 0 ? int(std::min(largura, double(kMaxTexto))) : 0;
    const QString pad = argc > 2 ? text(argv[2]) : QStringLiteral(" ");
    // An empty padding text has to be turned away before the loop below, which would otherwise not
    // end. The result is NULL even when the text is already long enough.
    if (width <= 0 || pad.isEmpty() || (s.isEmpty() && argc > 2 && isNull(argv[2]))) {
        sqlite3_result_null(ctx);
        return;
    }
    QString out = s.left(width);
    while (out.size() < width)
        out += pad.left(width - out.size());
    resultText(ctx, out);
}

// SQLite tells functions of one name apart by their argument count, so a routine with optional
// arguments has one entry for each count.
struct Registration {
    const char* name;
    // The bodies read argv up to this count without checking it, so it has to agree with what fn
    // uses.
    int args;
    Fn fn;
    // True only where the result depends on nothing but the arguments. SQLite may then reuse a
    // result within a statement, which would make kovra_nextval repeat a number or a session value
    // go stale.
    bool deterministic;
};

const Registration kFunctions[] = {
    {"kovra_nextval", 1, kovraNextval, false},
    {"kovra_user", 0, kovraUser, false},
    {"kovra_sessao", 0, kovraSessao, false},
    {"kovra__set_nls_parameters", 0, setNlsParameters, false},
    {"kovra__pkg_kovra__set_empresa", 1, setEmpresa, false},
    {"kovra__pkg_kovra__get_empresa", 0, getEmpresa, false},
    {"kovra__permissao_empresa", 1, permissaoEmpresa, false},
    {"kovra__empresas_permitidas", 0, empresasPermitidas, false},
    {"kovra__pkg_erro__mensagem_pkg", 1, mensagemPkg, true},
    {"kovra__pkg_erro__mensagem_erro", 1, mensagemPkg, true},
    {"kovra_ven__pkg_layout_exp__setar_data_utilizacao", 1, setarDataUtilizacao, false},
    {"kovra_ven__peso_bruto_produto", 2, pesoBrutoProduto, false},
    {"kovra_ven__peso_bruto_produto", 3, pesoBrutoProduto, false},
    {"kovra_ven__peso_bruto_produto", 4, pesoBrutoProduto, false},
    {"kovra_pcp__pkg_parametro_balanca_item__setar_porta_serial_balanca", 2, setarPortaSerialBalanca, false},
    {"kovra_pcp__pkg_historico_horas_tabela_pcp__situacao_tabela_pcp", 1, situacaoTabelaPcp, false},
    {"kovra_pcp__pkg_lote_entrada__set_v_cancelando_impressao", 1, setCancelandoImpressao, false},
    {"kovra_pcp__pkg_lote_entrada__v_cancelando_impressao", 0, cancelandoImpressao, false},
    {"kovra_pcp__pkg_lote_entrada__set_v_motivo_nao_impressao", 1, setMotivoNaoImpressao, false},
    {"kovra_pcp__pkg_lote_entrada__v_motivo_nao_impressao", 0, motivoNaoImpressao, false},
    {"kovra_pcp__pkg_conta_corrente_lote__incluir", 7, contaCorrenteIncluir, false},
    {"kovra_pcp__pkg_pallet__alocar_pallet", 3, alocarPallet, false},
    {"kovra_pcp__pkg_pallet__adiciona_caixa_pallet", 3, adicionaCaixaPallet, false},
    {"kovra_fis__pkg_inconsistencia_contabil__grava_inconsistencia", 0, gravaInconsistencia, false},
    {"kovra_fis__pkg_inconsistencia_contabil__zera_inconsistencia", 0, zeraInconsistencia, false},
    {"to_char", 1, toChar, true},
    {"to_char", 2, toChar, true},
    {"to_char", 3, toChar, true},
    {"rpad", 2, rpad, true},
    {"rpad", 3, rpad, true},
};

} // namespace

QString sqliteSessionUser() {
    // The effective user of the process comes first and the environment is only the fallback.
    // getpwuid() returns shared storage that a later call overwrites, so the name is copied at
    // once. companyPermitted() looks its rows up with this upper-case text.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).toUpper();
    return qEnvironmentVariable("USER").toUpper();
}

void installSqliteFunctions(void* sqlite3Handle) {
    auto* db = static_cast<sqlite3*>(sqlite3Handle);
    if (!db)
        return;
    // This copy keeps the state alive during the loop: before the first registration no holder
    // exists yet, and when functions are replaced the old holders are destroyed one by one.
    const std::shared_ptr<SessionState> session = stateFor(db);
    for (const Registration& r : kFunctions) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Each registration needs a holder of its own, because SQLite calls the destructor once
        // for each; a single shared one would be deleted many times over.
        auto* holder = new std::shared_ptr<SessionState>(session);
        // On failure SQLite calls the destructor itself.
        sqlite3_create_function_v2(db, r.name, r.args, flags, holder, r.fn, nullptr, nullptr, destroyState);
    }
}

void registerSqliteFunctions() {
    // The flag also covers calls from several threads. Without it each call would add the same
    // initializer again.
    static std::once_flag once;
    std::call_once(once, [] { platform::db::TDatabase::addSqliteInitializer(installSqliteFunctions); });
}

QString translateErrorMessage(const QString& message) {
    // An empty or blank text is returned as it came, so no sentence is made up where there was no
    // error.
    if (message.trimmed().isEmpty())
        return message;
    struct Pattern {
        const char* regex;
        const char* sentence; // %1: the key or column the database named
    };
    // The first match decides, so the order matters. The PostgreSQL text for a row still in use
    // also contains "violates foreign key constraint", and its longer pattern has to stand before
    // the general one. SQLite words both foreign key cases alike, so there the general sentence is
    // used.
    static const Pattern patterns[] = {
        {R"re(duplicate key value violates unique constraint "([^"]*)")re",
         "Já existe um registro com estes dados (%1). Não é permitido gravar em duplicidade."},
        {R"re(UNIQUE constraint failed: (\S*))re",
         "Já existe um registro com estes dados (%1). Não é permitido gravar em duplicidade."},
        {R"re(ORA-00001: [^(]*\(([^)]*)\))re",
         "Já existe um registro com estes dados (%1). Não é permitido gravar em duplicidade."},
        {R"re(null value in column "([^"]*)")re",
         "O campo %1 é de preenchimento obrigatório e não foi informado."},
        {R"re(NOT NULL constraint failed: (\S*))re",
         "O campo %1 é de preenchimento obrigatório e não foi informado."},
        {R"re(ORA-01400: [^(]*\(([^)]*)\))re",
         "O campo %1 é de preenchimento obrigatório e não foi informado."},
        {R"re((update or delete on table .* violates foreign key constraint|ORA-02292))re",
         "O registro não pode ser excluído ou alterado porque está sendo utilizado em outro cadastro."},
        {R"re((violates foreign key constraint|FOREIGN KEY constraint failed|ORA-02291))re",
         "O registro informado não existe no cadastro relacionado."},
        {R"re((value too long for type|numeric field overflow|too large|ORA-12899|ORA-01438))re",
         "O valor informado é maior do que o campo permite."},
    };
    for (const Pattern& p : patterns) {
        const QRegularExpression re(QString::fromUtf8(p.regex));
        // The pattern may match anywhere in the message, so text around it does no harm. "UNIQUE
        // constraint failed: pallet.id_pallet" captures pallet.id_pallet, which then appears in
        // brackets in the sentence.
        const auto m = re.match(message);
        if (m.hasMatch()) {
            QString sentence = QString::fromUtf8(p.sentence);
            // Sentences without a place for a name are returned directly, because arg() on such a
            // text only logs a warning.
            return sentence.contains(QStringLiteral("%1")) ? sentence.arg(m.captured(1)) : sentence;
        }
    }
    return message;
}

} // namespace kovra::hostdb
