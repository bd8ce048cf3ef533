#pragma once

// "Login": a user other than the one at the station confirms an operation with his own
// credentials. On a PostgreSQL server the proof is a second connection as that role with the
// password typed; on the embedded SQLite files, which have no logins, it is the salted slow
// hash the station keeps for the user (set with `kovra-host --set-password USER`). The
// dialog only says whether the proof succeeded; the caller checks the user's rights.
//
// Nothing typed outlives the dialog: the password box is emptied whenever the dialog closes
// and the verifying connection keeps no password among its parameters.

#include "forms/C_Filter5.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;

namespace platform::db {
class TDatabase;
class TQuery;
} // namespace platform::db

class TF_VerificaSenha : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget* parent = nullptr);
    ~TF_VerificaSenha() override;

    QLineEdit* Usuario; // typed letters become upper case
    QLineEdit* Senha;   // typed letters become lower case, shown as "*"
    platform::db::TQuery* Query1;
    // The verifying connection (PostgreSQL); open after a successful check until the dialog goes.
    std::unique_ptr<platform::db::TDatabase> Database_Login;

    bool Conectou = false;

    void FormShow();
    void SpeedButton2Click() override;
    void done(int result) override;

    // The station's password store (SQLite): the PBKDF2-SHA256 hash of `senha` under a fresh
    // random salt, replacing the user's earlier one. The user name is kept in upper case.
    static void GravaSenhaUsuario(platform::db::TDatabase& db, const QString& usuario, const QString& senha);
    // True when the store holds `usuario` and `senha` matches its hash.
    static bool ConfereSenhaUsuario(platform::db::TDatabase& db, const QString& usuario,
                                    const QString& senha);

protected:
    void showEvent(QShowEvent* event) override;
    bool FormKeyDown(QWidget* target, QKeyEvent* event) override;

private:
    bool conecta();
    bool conectaPostgres(platform::db::TDatabase& principal);
};

namespace forms {
using ::TF_VerificaSenha;
} // namespace forms
