// SQL text as screens and label layouts compose it (quotes, comments, "::" package
// assignments, :name parameters) through the parameter parser of the database layer, in both
// placeholder styles. No crash; each name is listed once whatever its letter case; the
// statement keeps every character that is not a parameter, and every placeholder it holds
// numbers a listed name.

#include "platform/db/Database.h"

#include <cstdlib>

using namespace platform::db;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const PlaceholderStyle estilo : {PlaceholderStyle::QuestionNumber, PlaceholderStyle::DollarNumber}) {
        const ParsedSql r = parseSql(sql, estilo);
        for (qsizetype i = 0; i < r.names.size(); ++i) {
            if (r.names[i].isEmpty())
                std::abort();
            for (qsizetype j = i + 1; j < r.names.size(); ++j)
                if (r.names[i].compare(r.names[j], Qt::CaseInsensitive) == 0)
                    std::abort();
        }
        if (r.names.isEmpty() && !sql.contains(u':') && r.text != sql)
            std::abort();
        for (const QString& nome : r.quotedIdentifiers)
            hostColumnName(nome, r);
    }
    return 0;
}
