// TO_CHAR and RPAD as the SQLite connections run them for a label layout's composed SQL: any
// value (number, text, stored date), any mask and NLS setting, any width and padding. A
// statement may fail with an error, never crash; RPAD gives exactly its width.

#include "HostDatabase.h"
#include "OracleFormat.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <sqlite3.h>

#include <cstdlib>
#include <string>

namespace {

struct Conexao {
    sqlite3* db = nullptr;
    sqlite3_stmt* toChar = nullptr;
    sqlite3_stmt* rpad = nullptr;
    Conexao() {
        if (sqlite3_open(":memory:", &db) != SQLITE_OK)
            std::abort();
        kovra::hostdb::installSqliteFunctions(db);
        if (sqlite3_prepare_v2(db, "SELECT TO_CHAR(?1, ?2, ?3), TO_CHAR(?1, ?2), TO_CHAR(?1)", -1, &toChar,
                               nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "SELECT RPAD(?1, ?2, ?3), RPAD(?1, ?2)", -1, &rpad, nullptr) != SQLITE_OK)
            std::abort();
    }
};

// A number, a text (dates are stored as "yyyy-mm-dd hh:mi:ss" texts) or NULL.
void vincula(sqlite3_stmt* st, int i, FuzzedDataProvider& dados) {
    switch (dados.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        sqlite3_bind_double(st, i, dados.ConsumeFloatingPoint<double>());
        break;
    case 1:
        sqlite3_bind_int64(st, i, dados.ConsumeIntegral<sqlite3_int64>());
        break;
    case 2:
        sqlite3_bind_null(st, i);
        break;
    default: {
        const std::string s = dados.ConsumeRandomLengthString(40);
        sqlite3_bind_text(st, i, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    }
}

void executa(sqlite3_stmt* st) {
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Conexao conexao;
    FuzzedDataProvider dados(data, size);

    vincula(conexao.toChar, 1, dados);
    const std::string mascara = dados.ConsumeRandomLengthString(40);
    sqlite3_bind_text(conexao.toChar, 2, mascara.data(), int(mascara.size()), SQLITE_TRANSIENT);
    vincula(conexao.toChar, 3, dados);
    executa(conexao.toChar);

    // RPAD(text, width, padding), RPAD(text, width): a result has exactly `width` characters.
    const std::string texto = dados.ConsumeRandomLengthString(40);
    sqlite3_bind_text(conexao.rpad, 1, texto.data(), int(texto.size()), SQLITE_TRANSIENT);
    int largura = -1;
    if (dados.ConsumeBool()) {
        largura = dados.ConsumeIntegralInRange<int>(-5, 300);
        sqlite3_bind_int(conexao.rpad, 2, largura);
    } else {
        vincula(conexao.rpad, 2, dados);
    }
    vincula(conexao.rpad, 3, dados);
    while (sqlite3_step(conexao.rpad) == SQLITE_ROW) {
        for (int c = 0; c < 2; ++c) {
            const void* r = sqlite3_column_text16(conexao.rpad, c);
            if (r && largura >= 0 && sqlite3_column_bytes16(conexao.rpad, c) != 2 * largura)
                std::abort();
        }
    }
    sqlite3_reset(conexao.rpad);
    sqlite3_clear_bindings(conexao.rpad);

    // The same routines directly, on a date of any day and time.
    const QString m = QString::fromUtf8(mascara.data(), qsizetype(mascara.size()));
    const QDateTime quando =
        QDateTime::fromSecsSinceEpoch(dados.ConsumeIntegralInRange<qint64>(-7e10, 2.5e11));
    kovra::hostdb::oracleDateToChar(quando, m);
    kovra::hostdb::oracleNumberToChar(dados.ConsumeFloatingPoint<double>(), m);
    const std::string nls = dados.ConsumeRemainingBytesAsString();
    kovra::hostdb::nlsNumericCharacters(QString::fromUtf8(nls.data(), qsizetype(nls.size())));
    return 0;
}
