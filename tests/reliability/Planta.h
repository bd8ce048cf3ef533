#pragma once

// What the reliability suites share: the demo plant on a database of their own, with station
// parameters for as many stations as a test runs and as many fresh carcasses as they weigh,
// shift scripts written for one station, and kovra-host started as that station.

#include "HostDatabase.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace planta {

// The first slaughter record made for a test; station s weighs records from
// kPrimeiroRegistro + s * kRegistrosPorEstacao on, both sides of each.
constexpr int kPrimeiroRegistro = 100000;
constexpr int kRegistrosPorEstacao = 10000;

inline void executa(platform::db::TDatabase& db, const QString& sql) {
    platform::db::TQuery q(db);
    q.SQL = sql.split(u'\n');
    q.ExecSQL();
}

// A positive whole number from the environment (the size of a run), or `padrao`.
inline int ambiente(const char* nome, int padrao) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(nome, &ok);
    return ok && v > 0 ? v : padrao;
}

inline QString terminal(int estacao) {
    return QStringLiteral("CARGA%1").arg(estacao, 2, 10, QLatin1Char('0'));
}

// Schema and demo plant, loaded for the first station; every other station gets a copy of
// its scale, reader and label parameters under its own name.
inline void carrega(platform::db::TDatabase& db, int estacoes) {
    kovra::hostdb::loadSchema(db);
    kovra::hostdb::loadDemoData(db, terminal(0));
    for (int s = 1; s < estacoes; ++s) {
        const QString nome = terminal(s);
        executa(db, QStringLiteral("CREATE TEMP TABLE pb AS SELECT * FROM kovra_pcp.parametro_balanca WHERE "
                                   "estacao = '%1'")
                        .arg(terminal(0)));
        executa(db,
                QStringLiteral("CREATE TEMP TABLE pbi AS SELECT i.* FROM kovra_pcp.parametro_balanca_item i "
                               "JOIN pb ON pb.id_parametro_balanca = i.id_parametro_balanca"));
        executa(db,
                QStringLiteral("UPDATE pbi SET id_parametro_balanca_item = id_parametro_balanca_item + %1, "
                               "id_parametro_balanca = id_parametro_balanca + %1")
                    .arg(s * 1000));
        executa(db, QStringLiteral(
                        "UPDATE pb SET id_parametro_balanca = id_parametro_balanca + %1, estacao = '%2'")
                        .arg(s * 1000)
                        .arg(nome));
        executa(db, QStringLiteral("INSERT INTO kovra_pcp.parametro_balanca SELECT * FROM pb"));
        executa(db, QStringLiteral("INSERT INTO kovra_pcp.parametro_balanca_item SELECT * FROM pbi"));
        executa(db, QStringLiteral("DROP TABLE pb"));
        executa(db, QStringLiteral("DROP TABLE pbi"));
    }
}

// Carcasses like the demo's plain 105 (yesterday's slaughter, no check-weighing), `quantos`
// from record `primeiro` on; each gives two labels, side A and side B.
inline void carcacas(platform::db::TDatabase& db, int primeiro, int quantos) {
    const QString serie =
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)\n")
            .arg(quantos - 1);
    executa(
        db,
        QStringLiteral("INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, "
                       "sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, "
                       "id_linha_abate, a1, a2, a3, b1, b2, b3)\n") +
            serie +
            QStringLiteral("SELECT %1 + n.i, r.codigo_empresa, r.data_abate, r.sequencia_abate, r.cracha, "
                           "%1 + n.i, r.id_especie, r.id_lote_abate, r.id_linha_abate, 0, 0, 0, 0, 0, 0 "
                           "FROM n, kovra_pec.registro_abate r WHERE r.id_registro_abate = 105")
                .arg(primeiro));
    executa(
        db,
        QStringLiteral("INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, "
                       "data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, "
                       "sequencial_produto_carcaca_2)\n") +
            serie +
            QStringLiteral("SELECT %1 + n.i, %1 + n.i, c.data_pesagem, c.peso1, c.peso2, c.sexo, "
                           "c.classificacao, c.sequencial_produto_carcaca_1, c.sequencial_produto_carcaca_2 "
                           "FROM n, kovra_pec.carcaca_pesagem c WHERE c.id_carcaca_pesagem = 705")
                .arg(primeiro));
}

// The label of piece `peca` (from 0) of station `estacao`: both sides of one carcass, then
// the next carcass.
inline QString etiqueta(int estacao, int peca) {
    const int registro = kPrimeiroRegistro + estacao * kRegistrosPorEstacao + peca / 2;
    return u'R' + QStringLiteral("%1").arg(registro, 13, 10, QLatin1Char('0')) +
           (peca % 2 == 0 ? QStringLiteral("A2") : QStringLiteral("B2"));
}

struct Turno {
    int pecas = 0;              // pieces to weigh
    int pecasPorGancho = 4;     // a new hook (F6) after this many
    bool enderecoUnico = false; // the hooks go to the single-position address P01A
    int balancoMs = 500;        // how long each piece swings on the hook before it settles
    int amostra = 1;            // screenshots around every n-th confirmation, for its latency
};

// A shift of one station on line 1: opens the weighing, then hooks of a few pieces each, the
// product typed on each new hook; around each sampled F5 a screenshot before (b) and after
// (a), whose file times give the confirmation's latency.
inline QString roteiro(int estacao, const Turno& t) {
    QString s = QStringLiteral("expect-window F_PesagemGancheira within 60\nclick btnPesagem\n"
                               "expect-window F_PesagemGancheiraDetalhe within 60\nkey F1\n"
                               "screenshot cal1\nscreenshot cal2\n");
    for (int p = 0; p < t.pecas; ++p) {
        const QString etq = etiqueta(estacao, p);
        const bool novoGancho = p % t.pecasPorGancho == 0;
        if (novoGancho) {
            if (p > 0)
                s += QStringLiteral("lift 0\n"); // the full hook off, the scale settled on the empty one
            s += QStringLiteral("key F6\n");
            if (t.enderecoUnico)
                s += QStringLiteral("focus cbxEnderecamento\ntype POSICAO\n"
                                    "expect-text cbxEnderecamento \"POSICAO 01-A\" within 60\n");
        }
        s += QStringLiteral("barcode %1\nwait-until text edtManualID %1 within 60\n").arg(etq);
        if (novoGancho) // the empty hook read with the label: its weight is the new reference
            s += QStringLiteral(
                "key F3\ntype 1002\nkey Return\nwait-until text txtPesoBruto 0.000 within 60\n");
        else // the scale seen with the label read and nothing new on the hook: ready for a piece
            s += QStringLiteral("wait-until text txtPesoLiquido 0.000 within 60\n");
        s += QStringLiteral("hang %1 %2\nwait-until armed within 60\n")
                 .arg(24.5 + (p % 7) * 0.1, 0, 'f', 3)
                 .arg(t.balancoMs);
        const bool mede = p % t.amostra == 0;
        if (mede)
            s += QStringLiteral("screenshot b%1\n").arg(p, 5, 10, QLatin1Char('0'));
        s += QStringLiteral("key F5\n");
        if (mede)
            s += QStringLiteral("screenshot a%1\n").arg(p, 5, 10, QLatin1Char('0'));
        s += QStringLiteral("expect-rows pieces %1 within 60\n").arg(p + 1);
    }
    return s;
}

// kovra-host started as station `estacao` in `pasta` (its working folder: the label port
// setting, the script, labels and screenshots), on the PostgreSQL database `conninfo`.
inline void inicia(QProcess& host, const QString& programa, const QString& pasta, int estacao,
                   const QStringList& banco, const QString& script) {
    QDir(pasta).mkpath(QStringLiteral("."));
    QFile ini(QDir(pasta).filePath(QStringLiteral("PORTIMPRESSORA.INI")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[F_PesagemGancheiraDetalhe]\r\nPORTIMPRESSORA=LPT1\r\n");
    ini.close();
    QFile f(QDir(pasta).filePath(QStringLiteral("turno.shift")));
    if (f.open(QIODevice::WriteOnly))
        f.write(script.toUtf8());
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ClientName"), terminal(estacao));
    host.setProcessEnvironment(env);
    host.setWorkingDirectory(pasta);
    host.start(programa,
               banco + QStringList{QStringLiteral("--shift"), f.fileName(), QStringLiteral("--labels"),
                                   QDir(pasta).filePath(QStringLiteral("labels")),
                                   QStringLiteral("--screenshots"),
                                   QDir(pasta).filePath(QStringLiteral("screenshots"))});
}

} // namespace planta
