#pragma once

// Shared database routines of the module: small questions to the host database and the
// scratch rows other statements read back. Nothing is kept between calls; each routine
// runs its statement on its own query on the module's connection ("Data_Base").

#include <QDateTime>
#include <QString>
#include <QVariant>

class QWidget;

// The company the host session works for; 0 when the session has none.
QVariant EmpresaAtual();
// "<Todas>" for codes <= 0 (without touching the database); the company name with a-z in
// upper case; empty when the company does not exist.
QString NomeEmpresa(double codigo);
// The database user of the session.
QString UsuarioBanco();
// The first column of the first row of "SELECT column FROM table WHERE key = :1 [AND (condition)]";
// Null when there is no row. Table and column must be names; the key may be an expression
// of names (upper(ESTACAO)); the condition is the caller's own SQL.
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& chave,
                    const QVariant& valorChave, const QString& condicao = QString());
// A column of the one-row configuration table; Null when it has no row.
QVariant LeConfiguracao(const QString& coluna);
// The next value of sequence SCHEMA.NAME; any failure becomes "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequencia);
// The server's clock.
QDateTime DataServidor();
// Empties the IN-clause scratch rows of a key.
void LimpaClausulaIn(int chave);
// Adds one value to the IN-clause scratch rows of a key, in the column of its kind.
void InsereClausulaIn(int chave, const QVariant& valor);
// The host database's sentence for an error text, in the module's language; the text itself
// when it has none.
QString TraduzMensagemErro(const QString& mensagem);
// A sentence of the host database's error translation in the module's language. The database
// speaks Portuguese; a sentence the module does not know comes back as it is.
QString TraduzFraseBanco(const QString& frase);
// Records that a label layout was used, on the connection named.
void RegistraUtilizacaoLayout(const QString& database, double idLayout);
// The station's name, upper case: the remote client's name, else the computer's.
QString NomeTerminal();
// Text from hexadecimal digits of UTF-16LE bytes (label layouts store texts this way).
QString HexParaTexto(const QByteArray& hex);
// Enables or disables the input controls inside a container (recursively).
void HabilitaControles(QWidget* container, bool enabled);
// The connection parameters the host left in the session, as name=value lines; consumes them.
QString LeParametrosSessaoBDE();
