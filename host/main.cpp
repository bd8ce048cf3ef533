// kovra-host: stands in for the host ERP on a workstation. It opens the database session
// (SQLite data folder or PostgreSQL server), leaves the session rows the module reads,
// loads the weighing module and calls its exports in the order the ERP does.

#include "HostDatabase.h"
#include "ShiftRunner.h"
#include "forms/U_VerificaSenha.h"
#include "host-bridge/U_KOVRA.h"
#include "platform/core/StationLog.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/ui/StationKeyLog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <dlfcn.h>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

using platform::db::TDatabase;
using platform::db::TQuery;

namespace {

using DBSyncFn = void (*)(void*, void*);
using ExFn = void (*)(void*, std::uint8_t);
using LibExitFn = std::int32_t (*)();

int fail(const QString& message) {
    QTextStream(stderr) << "kovra-host: " << message << Qt::endl;
    return 1;
}

void say(const QString& message) {
    QTextStream(stdout) << "kovra-host: " << message << Qt::endl;
}

// A new data folder is built beside its final place and moved there only when complete, so
// an interrupted first start never leaves a half-loaded database behind.
void createDemoFolder(const QString& folder) {
    const QString target = QDir::cleanPath(QDir(folder).absolutePath());
    const QString staging =
        target + QStringLiteral(".new-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir().mkpath(QFileInfo(target).absolutePath());
    try {
        kovra::hostdb::createSqliteDatabase(staging);
        TDatabase db(QStringLiteral("HOST_SETUP"));
        db.Params = kovra::hostdb::sqliteParams(staging);
        db.Open();
        kovra::hostdb::loadDemoData(db, NomeTerminal());
        db.Close();
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }
    QDir(target).removeRecursively(); // only an empty or foreign-free leftover reaches here
    if (!QDir().rename(staging, target)) {
        QDir(staging).removeRecursively();
        throw platform::Exception(QStringLiteral("cannot move the new database into %1").arg(target));
    }
}

bool folderHasDatabase(const QString& folder) {
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("main.db"))) &&
           QFileInfo::exists(QDir(folder).filePath(QStringLiteral("kovra.db")));
}

bool postgresHasSchema(TDatabase& db) {
    TQuery q(db);
    q.SQL << "SELECT COUNT(*) AS n FROM information_schema.schemata WHERE schema_name = 'kovra'";
    q.Open();
    return q.Field(0).AsInteger() > 0;
}

// The rows the module turns into its connection parameters. The password never goes
// into a table: the module works on the host's own connection and needs none.
void writeSessionRows(TDatabase& db, const QStringList& params) {
    TQuery del(db);
    del.SQL << "DELETE FROM kovra.kovra_session WHERE name LIKE '*BDE*%'";
    del.ExecSQL();
    TQuery ins(db);
    ins.SQL << "INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES (:name, :value, :ordem)";
    int ordem = 0;
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(u'=');
        ins.ParamByName(QStringLiteral("name")).SetAsString(QStringLiteral("*BDE*") + line.left(eq));
        ins.ParamByName(QStringLiteral("value")).SetAsString(line.mid(eq + 1));
        ins.ParamByName(QStringLiteral("ordem")).SetAsInteger(++ordem);
        ins.ExecSQL();
    }
}

void setCompany(TDatabase& db, int company) {
    TQuery q(db);
    q.SQL << db.dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                        {QStringLiteral("empresa")});
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(company);
    q.ExecSQL();
}

// --set-password: the supervisor login of an SQLite station checks the hash kept here (a
// PostgreSQL server checks its roles' own passwords). The password is read from standard
// input, without echo on a terminal, and is neither shown nor kept.
int setUserPassword(const QString& user, bool postgres, const QString& folder) {
    if (postgres)
        return fail(QStringLiteral("--set-password is for SQLite stations; on PostgreSQL the server checks "
                                   "the role's own password (ALTER ROLE ... PASSWORD)"));
    if (user.trimmed().isEmpty())
        return fail(QStringLiteral("--set-password takes a user name"));
    if (!folderHasDatabase(folder))
        return fail(QStringLiteral("%1 holds no station database").arg(folder));
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        QTextStream(stderr) << "Password for " << user.trimmed().toUpper() << ": " << Qt::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    const bool read = bool(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        QTextStream(stderr) << "\n" << Qt::flush;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // The login box turns typed letters into lower case, so that is what it will send.
    const QString password = QString::fromLocal8Bit(line.data(), qsizetype(line.size())).toLower();
    std::fill(line.begin(), line.end(), '\0');
    if (!read || password.isEmpty())
        return fail(QStringLiteral("no password on standard input"));
    try {
        kovra::hostdb::registerSqliteFunctions();
        TDatabase db(QStringLiteral("HOST_PASSWORDS"));
        db.Params = kovra::hostdb::sqliteParams(folder);
        db.Open();
        TF_VerificaSenha::GravaSenhaUsuario(db, user, password);
    } catch (const std::exception& e) {
        return fail(QStringLiteral("cannot keep the password: %1").arg(QString::fromUtf8(e.what())));
    }
    say(QStringLiteral("password of %1 set").arg(user.trimmed().toUpper()));
    return 0;
}

QString defaultModulePath() {
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate : {here.filePath(QStringLiteral(KOVRA_DEFAULT_MODULE)),
                                     here.filePath(QStringLiteral("../src/" KOVRA_DEFAULT_MODULE)),
                                     here.filePath(QStringLiteral("../lib/" KOVRA_DEFAULT_MODULE)),
                                     here.filePath(QStringLiteral("../lib/kovra/" KOVRA_DEFAULT_MODULE))}) {
        if (QFileInfo::exists(candidate))
            return QDir::cleanPath(candidate);
    }
    return here.filePath(QStringLiteral(KOVRA_DEFAULT_MODULE));
}

} // namespace

int main(int argc, char** argv) {
    // With TZ unset, glibc reads the time-zone file again for every local date-time Qt builds
    // (a stat per value, some two microseconds): a list of ten thousand rows with a date each
    // would spend tens of milliseconds there. Naming the same file keeps the zone and lets glibc
    // read it once. Set before any thread starts, as setenv requires.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // Options are read before the GUI application exists: --help and a mistyped option must
    // answer on a terminal without a display, where creating the application aborts.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in for the host ERP on a weighing station.\n"
                       "\n"
                       "Opens the database session, leaves the session rows the module reads (connection\n"
                       "parameters, LANGUAGE, DEFAULT COMPANY), sets the session's company, loads the\n"
                       "hook-rail weighing module and calls DBSync, Ex_F_PesagemGancheira and LibExit in\n"
                       "that order.\n"
                       "\n"
                       "Database: --data DIR uses SQLite files in DIR; a folder without a database is\n"
                       "created and loaded with the demo plant first. --pg CONNINFO uses a PostgreSQL\n"
                       "database (a libpq connection string); a database without the host schemas is\n"
                       "loaded with them and with the demo plant first.\n"
                       "\n"
                       "Exit status: 0 when the module ran and was released; 1 on any failure (database\n"
                       "unreachable, module missing or incomplete, an error raised by the module)."));
    parser.addHelpOption();
    const QCommandLineOption data(
        QStringLiteral("data"), QStringLiteral("SQLite data folder (default ~/.kovra/demo)."),
        QStringLiteral("DIR"), QDir::home().filePath(QStringLiteral(".kovra/demo")));
    const QCommandLineOption pg(QStringLiteral("pg"),
                                QStringLiteral("PostgreSQL database as a libpq connection string."),
                                QStringLiteral("CONNINFO"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        QStringLiteral("Language of the module: 1 Portuguese, 2 Spanish, 3 English."), QStringLiteral("N"),
        QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("Company code of the session (default 1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption module(QStringLiteral("module"), QStringLiteral("Path of the module library."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption modal(
        QStringLiteral("modal"),
        QStringLiteral("Open the module modally, after its clock check (the default)."));
    const QCommandLineOption noModal(
        QStringLiteral("no-modal"),
        QStringLiteral("Open the module non-modally; the host runs until its windows close."));
    const QCommandLineOption quitAfter(
        QStringLiteral("quit-after"),
        QStringLiteral("Close the module's windows after this many seconds (demos and unattended runs)."),
        QStringLiteral("SECONDS"));
    parser.addOptions({data, pg, language, company, module, modal, noModal, quitAfter});
    const QCommandLineOption setPassword(
        QStringLiteral("set-password"),
        QStringLiteral("Keep USER's password for the supervisor login of the SQLite station in --data, "
                       "read from standard input (stored as a salted hash; letters in lower case, as the "
                       "login sends them), and exit."),
        QStringLiteral("USER"));
    parser.addOption(setPassword);
    const QCommandLineOption log(
        QStringLiteral("log"),
        QStringLiteral("Station log rules, e.g. \"kovra.*=true\" or \"kovra.scale=true;kovra.reader=true\" "
                       "(categories kovra.scale, kovra.reader, kovra.db, kovra.labels, kovra.screens). "
                       "Without it, key Rules of section [Log] in KOVRA.INI of the working folder; "
                       "MaxBytes and Files there bound the log (default 5 files of 1 MiB)."),
        QStringLiteral("RULES"));
    const QCommandLineOption logDir(
        QStringLiteral("log-dir"),
        QStringLiteral("Folder of the station log station.log (default: the --data folder; with --pg, "
                       "~/.kovra/log)."),
        QStringLiteral("DIR"));
    parser.addOptions({log, logDir});
    shift::addHostOptions(parser);
    if (!parser.parse(arguments))
        return fail(parser.errorText() + QStringLiteral("\nTry 'kovra-host --help'."));
    if (parser.isSet(QStringLiteral("help")) || parser.optionNames().contains(QStringLiteral("help-all"))) {
        // A core application needs no display; it gives the usage line the program's name.
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("kovra-host"));
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument %1\nTry 'kovra-host --help'.")
                        .arg(parser.positionalArguments().constFirst()));

    bool ok = false;
    const int companyCode = parser.value(company).toInt(&ok);
    if (!ok || companyCode <= 0)
        return fail(QStringLiteral("--company takes a positive company code"));
    // The module reads LANGUAGE itself and treats bad values as Portuguese; pass it on as given.
    const QString languageValue = parser.value(language).trimmed();
    double seconds = 0;
    if (parser.isSet(quitAfter)) {
        seconds = parser.value(quitAfter).toDouble(&ok);
        if (!ok || seconds < 0)
            return fail(QStringLiteral("--quit-after takes a number of seconds"));
    }

    if (parser.isSet(setPassword))
        return setUserPassword(parser.value(setPassword), parser.isSet(pg), parser.value(data));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kovra-host"));

    kovra::hostdb::registerSqliteFunctions();
    TDatabase session(QStringLiteral("HOST_SESSION"));
    QStringList moduleParams;
    try {
        if (parser.isSet(pg)) {
            session.Params = {QStringLiteral("DRIVER=POSTGRESQL"),
                              QStringLiteral("SERVER NAME=") + parser.value(pg)};
            session.Open();
            if (!postgresHasSchema(session)) {
                say(QStringLiteral("the database has no host schemas; loading them and the demo plant"));
                kovra::hostdb::loadSchema(session);
                kovra::hostdb::loadDemoData(session, NomeTerminal());
            }
            // The module borrows this session and never connects with these; a password
            // would only sit readable in a table (libpq takes it from PGPASSWORD or .pgpass).
            moduleParams = {QStringLiteral("DRIVER=POSTGRESQL"),
                            QStringLiteral("SERVER NAME=") +
                                platform::db::conninfoWithoutPassword(parser.value(pg))};
        } else {
            const QString folder = parser.value(data);
            if (!folderHasDatabase(folder)) {
                if (QDir(folder).exists() && !QDir(folder).isEmpty())
                    return fail(QStringLiteral("%1 is not empty and holds no station database").arg(folder));
                say(QStringLiteral("creating the demo database in %1").arg(folder));
                createDemoFolder(folder);
            }
            session.Params = kovra::hostdb::sqliteParams(folder);
            session.Open();
            moduleParams = session.Params;
        }
        moduleParams << QStringLiteral("LANGUAGE=") + languageValue
                     << QStringLiteral("DEFAULT COMPANY=") + QString::number(companyCode);
        setCompany(session, companyCode);
        writeSessionRows(session, moduleParams);
    } catch (const std::exception& e) {
        return fail(QStringLiteral("cannot open the database: %1").arg(QString::fromUtf8(e.what())));
    }

    // The log starts once the data folder holds its database: a new station's folder must be
    // empty when the demo plant is loaded into it.
    platform::core::StationLogSettings logSettings;
    platform::core::StationLog::readIni(QDir::current().filePath(QStringLiteral("KOVRA.INI")), &logSettings);
    if (parser.isSet(log))
        logSettings.rules = parser.value(log).trimmed();
    logSettings.folder = parser.isSet(logDir) ? parser.value(logDir)
                         : parser.isSet(pg)   ? QDir::home().filePath(QStringLiteral(".kovra/log"))
                                              : parser.value(data);
    platform::ui::StationKeyLog keyLog;
    if (!logSettings.rules.isEmpty()) {
        try {
            platform::core::StationLog::start(logSettings);
        } catch (const std::exception& e) {
            return fail(QString::fromUtf8(e.what()));
        }
        keyLog.install();
        qCInfo(lcDb).noquote() << "session"
                               << (parser.isSet(pg)
                                       ? QStringLiteral("postgresql ") +
                                             platform::core::StationLog::maskSecrets(parser.value(pg))
                                       : QStringLiteral("sqlite ") + parser.value(data));
    }

    std::unique_ptr<shift::ShiftRunner> shiftRunner;
    try {
        shiftRunner = shift::runnerFromOptions(parser, session,
                                               parser.isSet(pg)
                                                   ? platform::db::conninfoWithoutPassword(parser.value(pg))
                                                   : QDir(parser.value(data)).absolutePath());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }

    const QString modulePath = parser.isSet(module) ? parser.value(module) : defaultModulePath();
    void* lib = dlopen(QFile::encodeName(modulePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return fail(QStringLiteral("cannot load the module %1: %2")
                        .arg(modulePath, QString::fromLocal8Bit(dlerror())));
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto open = reinterpret_cast<ExFn>(dlsym(lib, "Ex_F_PesagemGancheira"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    if (!dbSync || !open || !libExit) {
        dlclose(lib);
        return fail(QStringLiteral("the module %1 lacks one of its exports").arg(modulePath));
    }

    // Closing keeps going until the module returns: a window may open another on closing.
    QTimer closer;
    if (parser.isSet(quitAfter)) {
        QObject::connect(&closer, &QTimer::timeout, [&closer] {
            closer.setInterval(200);
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible())
                    continue;
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else
                    w->close();
            }
        });
        closer.start(int(seconds * 1000));
    }

    int status = 0;
    KovraDbHandle handle = session.Handle();
    if (shiftRunner)
        shiftRunner->start();
    try {
        dbSync(nullptr, &handle);
        const bool isModal = !parser.isSet(noModal);
        open(nullptr, isModal ? 1 : 0);
        // Non-modal: the module's windows belong to the application until the user closes them.
        if (!isModal && !QApplication::topLevelWidgets().isEmpty())
            QApplication::exec();
    } catch (const std::exception& e) {
        status = fail(QStringLiteral("the module failed: %1").arg(QString::fromUtf8(e.what())));
    }
    if (shiftRunner)
        shiftRunner->moduleReturned();
    libExit();
    dlclose(lib);
    if (shiftRunner) {
        QTextStream out(stdout);
        shiftRunner->printReport(out);
        if (!shiftRunner->passed())
            status = fail(shiftRunner->failure());
    }
    if (status == 0)
        say(QStringLiteral("module %1 released").arg(QFileInfo(modulePath).fileName()));
    platform::core::StationLog::stop();
    return status;
}
