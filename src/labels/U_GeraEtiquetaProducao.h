#pragma once

// The production label generator: a screen fills a label request and hands it to a worker
// thread, which numbers boxes, records second copies and prints each label, one request at
// a time across the whole process, telling the operator about problems in modal messages
// on the user-interface thread.

#include "labels/U_EtiquetaZPL.h"

#include <QList>
#include <QString>
#include <QThread>
#include <QVariant>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

// The label request. Every field starts cleared; callers set what they need. Date-times
// are the host's day numbers.
struct TEtiqueta {
    qint32 iteracaoEtiquetas = 0;
    bool seta2ViaImpressa = false;
    QVariant idMotivoSegundaVia;
    qint32 qtdEtiquetas = 0;
    double sequencialProduto = 0;
    QString codigoProduto;
    QString portaImpressora;
    qint32 qtdPC = 0;
    double taraEmbalagem = 0;
    double taraCaixa = 0;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    double dataProducao = 0;
    double dataImpressa = 0;
    double dataValidade = 0;
    QVariant dataAbate;
    QString numeroCaixa; // "ISENTO" (any case): never numbered; empty: numbered per label
    double numeroLote = 0;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QString cracha;
    QVariant idCarcacaPesagem;
    QVariant idLoteEntrada;
    qint32 banda = 0;
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    QVariant idIdioma;
    double idLayoutImpressao = 0;
    QString codigoFabricaCodBar;
    QString sqlFixaImpressao;
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idPallet;
    QVariant idGancheira;
    QString nomeTerminal;
    QString rastreabilidade;
    QString dataBaseName;
};

// A lock that serves waiting threads in the order they asked for it.
class TFixCriticalSection {
public:
    // A place in the queue; Enter(ticket) waits for it. Taking the ticket on the thread that
    // creates a request keeps requests in the order the operator made them.
    quint64 TomaSenha();
    void Enter(quint64 senha);
    void Enter() { Enter(TomaSenha()); }
    void Leave();

    // Keeps the lock's state away from its neighbours' cache lines.
    std::array<std::byte, 96> FDummy{};

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    quint64 m_proxima = 0;
    quint64 m_atendendo = 0;
};

// The one lock all label printing of the process goes through.
extern TFixCriticalSection SecaoCriticaEtiqueta;

// While one lives on a thread, CriarEtq on that thread keeps the requests here instead of
// starting workers: a preview asks a screen to print and composes what it asked for.
class TCapturaRequisicoes {
public:
    TCapturaRequisicoes();
    ~TCapturaRequisicoes();
    TCapturaRequisicoes(const TCapturaRequisicoes&) = delete;
    TCapturaRequisicoes& operator=(const TCapturaRequisicoes&) = delete;

    QList<TEtiqueta> requisicoes;

    static TCapturaRequisicoes* Ativa();

private:
    TCapturaRequisicoes* m_anterior;
};

class TGeraEtiquetaTesteira : public QThread {
    Q_OBJECT
public:
    // Creates the worker for one request and starts it at once. The worker frees itself
    // when it ends; callers keep no reference. `etqInterna` is false for every caller here.
    // Under a TCapturaRequisicoes the request is only kept there, and nullptr returned.
    static TGeraEtiquetaTesteira* CriarEtq(const TEtiqueta& etq, bool etqInterna = false);

    // Waits for every started worker's thread to end, giving up once `timeoutMs` pass with
    // none ending, letting the user-interface thread show their messages meanwhile, and frees
    // the ended workers when called on that thread. True when none is left.
    static bool AguardaGeradores(int timeoutMs);
    // For unloading: waits as AguardaGeradores does; once `esperaMs` pass with none ending
    // (a printer that stopped for good), asks the rest to stop, which abandons their port
    // waits and the labels not yet begun without a message, and waits `interrompidosMs` more.
    // True when none is left.
    static bool EncerraGeradores(int esperaMs, int interrompidosMs);
    // Workers whose thread has not ended; workers not yet freed.
    static int GeradoresAtivos();
    static int GeradoresExistentes();

    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    qint32 tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;

    // Shows mensagemSincronizada as a standard message; runs on the user-interface thread.
    void MostraMensagemSincronizada();

    // One label of the request (exposed for the composition tests): true when printed.
    bool ImprimeEtiqueta();
    // Sends the work file to the port; true when the send FAILED.
    bool EnviaArquivoPorta(const QString& arquivo, const QString& porta);
    QString GeraNumeroCaixa();
    // True when the last ImprimeEtiqueta ended the whole run.
    bool EncerrouExecucao() const { return m_encerrar; }

    // A worker that is not started; CriarEtq is the way to print. Steps can be run on it
    // directly from the user-interface thread.
    explicit TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna = false);
    ~TGeraEtiquetaTesteira() override;

    // The run of the whole request, under SecaoCriticaEtiqueta.
    void Execute();

protected:
    void run() override;

private:
    void Synchronize(void (TGeraEtiquetaTesteira::*metodo)());
    void Mensagem(const QString& texto, int tamanhoFonte);
    void MarcaSegundaVia(int valor);
    void RegistraSegundaVia();
    bool ImprimeLayoutCampos(const QVariantMap& cabecalho);
    void MontaParametros(TParametrosEtiquetaList& lista, const QStringList& nomesSql, bool layoutCampos);

    bool m_etqInterna = false;
    bool m_temSenha = false;
    quint64 m_senha = 0;
    bool m_encerrar = false;
};

// Appends the select column of one field layout row to `colunas`, given the data
// statement's result columns. Raises when the row names a column the data lacks.
// `linha` holds the row's columns by upper-case name (ORDEM_REGISTRO, FIXO, TIPO,
// CONTEUDO, FORMATO, TAMANHO, ELIMINA_ESPACO_VAZIO).
void MontaColunaLayout(QString& colunas, const QVariantMap& linha,
                       const std::vector<platform::db::Column>& colunasDados);
