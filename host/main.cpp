// kovra-host: stands in for the host ERP on a workstation. It opens the database session
// (SQLite data folder or PostgreSQL server), loads the weighing module and calls its
// exports in the order the ERP does.

#include "platform/db/Database.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdint>
#include <dlfcn.h>

namespace {

using DBSyncFn = void (*)(void*, void*);
using ExFn = void (*)(void*, std::uint8_t);
using LibExitFn = std::int32_t (*)();

int fail(const QString& message) {
    QTextStream(stderr) << "kovra-host: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kovra-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in for the host ERP: opens the database session, loads the hook-rail weighing module\n"
        "and calls DBSync, Ex_F_PesagemGancheira and LibExit in that order."));
    parser.addHelpOption();
    QCommandLineOption data(QStringLiteral("data"),
                            QStringLiteral("SQLite data folder (created when missing)."),
                            QStringLiteral("DIR"), QDir::home().filePath(QStringLiteral(".kovra/demo")));
    QCommandLineOption pg(QStringLiteral("pg"),
                          QStringLiteral("Use the PostgreSQL server given by a libpq connection string."),
                          QStringLiteral("CONNINFO"));
    QCommandLineOption module(QStringLiteral("module"), QStringLiteral("Path of the module library."),
                              QStringLiteral("FILE"));
    QCommandLineOption modal(QStringLiteral("modal"),
                             QStringLiteral("Open the module modally (the default)."));
    QCommandLineOption noModal(QStringLiteral("no-modal"), QStringLiteral("Open the module non-modally."));
    parser.addOptions({data, pg, module, modal, noModal});
    parser.process(app);

    platform::db::TDatabase session(QStringLiteral("HOST_SESSION"));
    if (parser.isSet(pg))
        session.Params = {QStringLiteral("DRIVER=POSTGRESQL"),
                          QStringLiteral("SERVER NAME=") + parser.value(pg)};
    else
        session.Params = {QStringLiteral("DRIVER=SQLITE"),
                          QStringLiteral("SERVER NAME=") + parser.value(data)};
    try {
        session.Open();
    } catch (const platform::Exception& e) {
        return fail(QStringLiteral("cannot open the database: %1").arg(e.Message()));
    }

    QString modulePath = parser.value(module);
    if (modulePath.isEmpty())
        modulePath = QDir(QCoreApplication::applicationDirPath())
                         .filePath(QStringLiteral("../src/" KOVRA_DEFAULT_MODULE));
    void* lib = dlopen(QFile::encodeName(modulePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return fail(QStringLiteral("cannot load the module %1: %2")
                        .arg(modulePath, QString::fromLocal8Bit(dlerror())));
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto open = reinterpret_cast<ExFn>(dlsym(lib, "Ex_F_PesagemGancheira"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    if (!dbSync || !open || !libExit)
        return fail(QStringLiteral("the module %1 lacks one of its exports").arg(modulePath));

    KovraDbHandle handle = session.Handle();
    dbSync(nullptr, &handle);
    const bool isModal = !parser.isSet(noModal);
    open(nullptr, isModal ? 1 : 0);
    // Non-modal: the module's windows belong to the application until the user closes them.
    if (!isModal && !QApplication::topLevelWidgets().isEmpty())
        QApplication::exec();
    libExit();
    dlclose(lib);
    QTextStream(stdout) << "kovra-host: module " << QFileInfo(modulePath).fileName()
                        << " loaded, connected and released" << Qt::endl;
    return 0;
}
