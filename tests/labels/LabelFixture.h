/*
 * Replaces the two outside things a label touches, the database and the printer port.
 * LabelDatabase sends its SQL through one TestDatabase, so layouts, the company set for the
 * session and later queries meet in the same place. PtyPrinter redirects the process-wide device
 * directory while it lives: code that opens LPT1 there writes to the pseudo-terminal, and the test
 * collects the bytes with read(). The two classes share no state and can be used apart.
 */
#pragma once

// What the label suites share: a host database with the schema loaded (on the backend the
// suite runs on), the session's company and terminal, layouts written straight into the
// layout tables, and a printer on a pseudo-terminal reached as LPT1 through a private
// device directory, so that every byte of every label can be read back.

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/core/DeviceNames.h"
#include "platform/db/Dialect.h"

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

namespace testsupport {

class PtyPrinter {
public:
    PtyPrinter() {
        if (::openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
            return;
        // Raw mode keeps the terminal layer from editing the label: with default settings a "\n"
        // written to the slave would reach the master as "\r\n".
        termios tio{};
        ::tcgetattr(m_slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_slave, TCSANOW, &tio);
        QFile::link(QString::fromLocal8Bit(::ttyname(m_slave)), m_devices.filePath(QStringLiteral("LPT1")));
        platform::setDeviceDirectory(m_devices.path());
    }
    ~PtyPrinter() {
        // The redirection ends first, while the link and both descriptors still exist; m_devices
        // removes its directory after this body.
        platform::setDeviceDirectory(QString());
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }
    bool ok() const { return m_master >= 0; }
    // Everything that arrived, waiting `quietMs` after the last byte.
    QByteArray read(int quietMs = 300) {
        QByteArray got;
        for (;;) {
            // The wait restarts after each chunk: with 300 ms, bytes at 0 and 250 ms both come
            // back, at about 550 ms. An empty result means nothing came in the first wait.
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, quietMs) <= 0)
                break;
            char buf[4096];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0)
                break;
            got.append(buf, n);
        }
        return got;
    }

private:
    QTemporaryDir m_devices;
    int m_master = -1;
    // Held open for the object's life: on Linux, reading the master fails once the last slave
    // descriptor closes.
    int m_slave = -1;
};

class LabelDatabase {
public:
    LabelDatabase() {
        // The functions are registered before the database object exists; m_db is a pointer so
        // that its construction can wait for this.
        kovra::hostdb::registerSqliteFunctions();
        m_db = std::make_unique<TestDatabase>();
        kovra::hostdb::loadSchema(m_db->db());
    }
    platform::db::TDatabase& db() { return m_db->db(); }

    void exec(const QString& sql, const QVariantMap& params = {}) {
        platform::db::TQuery q(db());
        q.SQL << sql;
        for (auto it = params.begin(); it != params.end(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.ExecSQL();
    }
    // First column of the first row, or an invalid QVariant when there is no row; further rows are
    // ignored.
    QVariant value(const QString& sql, const QVariantMap& params = {}) {
        platform::db::TQuery q(db());
        q.SQL << sql;
        for (auto it = params.begin(); it != params.end(); ++it)
            q.ParamByName(it.key()).SetValue(it.value());
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Field(0).Value();
    }
    void setEmpresa(int empresa) {
        platform::db::TQuery q(db());
        q.SQL << db().dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                              {QStringLiteral("empresa")});
        q.ParamByName(QStringLiteral("empresa")).SetAsFloat(empresa);
        q.ExecSQL();
    }
    void templateLayout(int id, const QString& sql, const QString& t203, const QString& t300 = QString(),
                        const QString& t600 = QString()) {
        exec(QStringLiteral(
                 "insert into kovra_ven.layout_exp (id_layout_exp, descricao, sql, ativo, novo_layout, "
                 "layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) "
                 "values (:id, 'Modelo', :sql, 1, 1, :t203, :t300, :t600)"),
             {{QStringLiteral("id"), id},
              {QStringLiteral("sql"), sql},
              {QStringLiteral("t203"), t203},
              {QStringLiteral("t300"), t300},
              {QStringLiteral("t600"), t600}});
    }

private:
    std::unique_ptr<TestDatabase> m_db;
};

} // namespace testsupport
