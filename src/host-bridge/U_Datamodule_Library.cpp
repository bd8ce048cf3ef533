/*
 * Prepares the module's language, its component-library texts and its database session.
 * TsiLangDispatcher swaps the installed Qt translator, while TcxLocalizer answers text lookups
 * from an INI file read at start-up and published through one global pointer. The data module owns
 * both the localizer and Database1: its constructor sets the connection parameters and the hook
 * that prepares each new session with role, NLS settings and company. Its destructor withdraws the
 * global pointer and releases a borrowed connection.
 */
#include "host-bridge/U_Datamodule_Library.h"

#include "platform/db/Dialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTextStream>

using platform::db::TDatabase;
using platform::db::TQuery;

// Neither the constructor nor the destructor of TDataModule_Library touches this pointer, so
// whoever creates or destroys the module must keep it in step.
TDataModule_Library* DataModule_Library = nullptr;

// ---- language dispatcher -------------------------------------------------------------------

TsiLangDispatcher::TsiLangDispatcher(QObject* parent) : QObject(parent) {}

TsiLangDispatcher::~TsiLangDispatcher() {
    // The application keeps only a bare pointer to an installed translator, so it is removed
    // before the object goes.
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    // Languages count from 1; anything outside LangNames, such as 0, falls back to 1.
    if (language < 1 || language > LangNames.size())
        language = 1;
    // The previous translator goes first, so languages never stack on one another.
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_active = language;
    if (language > 1) {
        // Indexed by language number, so it needs an entry for each name in LangNames. Number 1
        // uses the source texts and loads nothing, while 2 loads "gancheira_es".
        static const char* const files[] = {nullptr, nullptr, "gancheira_es", "gancheira_en"};
        auto translator = std::make_unique<QTranslator>();
        // If loading fails, the source texts stay in use, although m_active still holds the
        // requested number.
        if (translator->load(QString::fromLatin1(files[language]), QStringLiteral(":/i18n"))) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
        }
    }
    // The application passes the change on to its windows as posted events; delivered here,
    // the windows built before the language was set are in it when the host's next call comes.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Sent last, with the translator already in place, and also when the language is the same as
    // before.
    emit languageChanged(language);
}

// ---- component-library translations -----------------------------------------------------

namespace {
// Borrowed, not owned: the localizer must withdraw itself before it is destroyed.
const TcxLocalizer* g_localizer = nullptr;
}

bool TcxLocalizer::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Cleared only after the file has opened, so a failed open keeps the earlier texts.
    m_order.clear();
    m_sections.clear();
    QTextStream in(&file);
    QString section;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            // A section that appears again is merged into the first one and keeps its position,
            // because LanguageIndex counts these positions.
            if (!m_order.contains(section, Qt::CaseInsensitive))
                m_order.append(section);
            continue;
        }
        // Only the first "=" separates, so "Ok=A=B" stores "A=B" under "ok". Lines without a key,
        // or before the first section, are skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0 || section.isEmpty())
            continue;
        m_sections[section.toLower()].insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1));
    }
    return true;
}

QString TcxLocalizer::Text(const QString& id, const QString& builtin) const {
    if (!Active || LanguageIndex < 0 || LanguageIndex >= m_order.size())
        return builtin;
    // Sections are stored by lower-case name. One with a header but no entries is not stored at
    // all and yields the built-in text.
    const auto section = m_sections.constFind(m_order[LanguageIndex].toLower());
    if (section == m_sections.cend())
        return builtin;
    const auto text = section->constFind(id.toLower());
    // An empty translation counts as a missing one.
    return text == section->cend() || text->isEmpty() ? builtin : *text;
}

const TcxLocalizer* TcxLocalizer::active() {
    return g_localizer;
}

void TcxLocalizer::setActive(const TcxLocalizer* localizer) {
    g_localizer = localizer;
}

// ---- data module ----------------------------------------------------------------------------

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent) {
    Database1.Params = designTimeParams();
    // Set before any connection is opened here, so the first session is prepared as well.
    Database1.AfterConnect = [this](TDatabase& db) { Database1AfterConnect(db); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // Another localizer may have become active meanwhile, and that one is left in place.
    if (TcxLocalizer::active() == &cxLocalizer)
        TcxLocalizer::setActive(nullptr);
    // The host's connection is only borrowed: let go of it, never close it.
    if (Database1.Connected() && !Database1.OwnsConnection())
        Database1.DetachHandle();
}

QString TDataModule_Library::hostFolder() {
    // applicationDirPath() has no trailing separator; adding it lets callers append a file name
    // directly.
    return QCoreApplication::applicationDirPath() + QDir::separator();
}

void TDataModule_Library::DataModuleCreate() {
    const QString file = hostFolder() + QStringLiteral("traducaodevexpress.ini");
    if (QFile::exists(file) && cxLocalizer.LoadFromFile(file)) {
        // Positions start at 0, so this selects the second section of the file. The localizer is
        // published only once it is loaded and switched on.
        cxLocalizer.LanguageIndex = 1;
        cxLocalizer.Active = true;
        TcxLocalizer::setActive(&cxLocalizer);
    }
}

QStringList TDataModule_Library::designTimeParams() {
    // Server, user and password are values of the installation, never of the program.
    const auto setting = [](const char* name, const QString& fallback = {}) {
        const QString v = qEnvironmentVariable(name);
        // A variable that is set but empty counts as unset: KOVRA_DB_DRIVER then gives
        // "DRIVER=SQLITE", and KOVRA_DB_SERVER gives a bare "SERVER NAME=".
        return v.isEmpty() ? fallback : v;
    };
    QStringList params{QStringLiteral("DRIVER=") + setting("KOVRA_DB_DRIVER", QStringLiteral("SQLITE")),
                       QStringLiteral("SERVER NAME=") + setting("KOVRA_DB_SERVER"),
                       QStringLiteral("USER NAME=") + setting("KOVRA_DB_USER"),
                       QStringLiteral("PASSWORD=") + setting("KOVRA_DB_PASSWORD")};
    params << QStringLiteral("NET PROTOCOL=TNS") << QStringLiteral("OPEN MODE=READ/WRITE")
           << QStringLiteral("SCHEMA CACHE SIZE=8") << QStringLiteral("LANGDRIVER=BLLT1PT0")
           << QStringLiteral("SQLQRYMODE=SERVER") << QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")
           << QStringLiteral("SCHEMA CACHE TIME=-1") << QStringLiteral("MAX ROWS=-1")
           << QStringLiteral("BATCH COUNT=200") << QStringLiteral("ENABLE SCHEMA CACHE=FALSE")
           << QStringLiteral("SCHEMA CACHE DIR=") << QStringLiteral("ENABLE BCD=FALSE")
           << QStringLiteral("ENABLE INTEGERS=FALSE") << QStringLiteral("LIST SYNONYMS=NONE")
           << QStringLiteral("ROWSET SIZE=20") << QStringLiteral("BLOBS TO CACHE=6144")
           << QStringLiteral("BLOB SIZE=8192") << QStringLiteral("DEFAULT COMPANY=1");
    return params;
}

void TDataModule_Library::Database1AfterConnect(TDatabase& database) {
    const auto& dialect = database.dialect();
    QString role = database.Param(QStringLiteral("ROLE NAME")).trimmed();
    if (role.isEmpty())
        role = QStringLiteral("KOVRA_USER");
    TQuery q(database);
    // A dialect with no statement for enabling a role returns an empty string, and the step is
    // skipped. The role comes first, ahead of the procedure calls.
    if (const QString enable = dialect.enableRole(role); !enable.isEmpty()) {
        q.SQL = QStringList{enable};
        q.ExecSQL();
    }
    q.SQL = QStringList{dialect.callProcedure(QStringLiteral("KOVRA.SET_NLS_PARAMETERS"), {})};
    q.ExecSQL();
    bool ok = false;
    // "3" selects company 3, while a missing or non-numeric value selects 1.
    double empresa = database.Param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    q.SQL = QStringList{
        dialect.callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"), {QStringLiteral("empresa")})};
    // The call text holds only the parameter's name; its value is bound here.
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q.ExecSQL();
}

// Changes the company of the current session only. DEFAULT COMPANY is not updated, so the connect
// hook would select that one again on a new connection.
void TDataModule_Library::SetEmpresa(double empresa) {
    TQuery q(Database1);
    q.SQL = QStringList{Database1.dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                                          {QStringLiteral("empresa")})};
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
    q.ExecSQL();
}
