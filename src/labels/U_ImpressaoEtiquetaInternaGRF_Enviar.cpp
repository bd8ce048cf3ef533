/*
 * Sends the ticked rows of a file list to a printer port, one file at a time. btnConfirmarClick
 * makes sure something is ticked, EnviaArquivos moves the cursor through the list, and
 * EnviaArquivoAtual loads, writes and records the file on the cursor's row. Failures are caught
 * per file and turned into a log line and a status, so one bad file does not stop the others; only
 * EAbort ends the run. The list belongs to the caller, and sPorta has to be set after construction
 * and before sending.
 */
#include "labels/U_ImpressaoEtiquetaInternaGRF_Enviar.h"

#include "labels/U_PortaImpressao.h"

#include "host-bridge/U_KOVRA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/print/PortOutput.h"
#include "platform/print/Spooler.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::db::TQuery;
using platform::print::PrintError;
using platform::ui::guarded;

namespace {

// A failure to reach the printer at all: the operator is told the port refused the file,
// whatever the system's own reason was.
class EAcessoNegado : public platform::Exception {
public:
    using Exception::Exception;
};

// The content is read only when the file's turn comes, as the list query carries just ids and
// names. A file deleted since the list was opened gives an empty result and throws, which
// EnviaArquivoAtual logs as that file's failure.
QString conteudoDoArquivo(double idArquivo) {
    TQuery q(platform::db::kDataBase);
    q.SQL = {u"SELECT a.ARQUIVO FROM KOVRA_PCP.ARQUIVOS_GRF a WHERE a.ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"_s};
    q.ParamByName(u"ID_ARQUIVOS_GRF"_s).SetAsFloat(idArquivo);
    q.Open();
    if (q.IsEmpty())
        throw platform::Exception(QCoreApplication::translate("TF_ImpressaoEtiquetaInternaGRF_Enviar",
                                                              "Arquivo GRF %1 não encontrado")
                                      .arg(idArquivo));
    return q.Field(0).AsString();
}

// The file's text, unchanged and with no line end added, to what the port opens for the
// graphics upload.
void escreveNaPorta(const QString& porta, const QString& conteudo, const QString& nomeArquivo) {
    // Resolved before the try block, so an error raised here is not reported as a refused port.
    const TSaidaPorta saida = SaidaDaPorta(porta, TRotinaSaida::roEnvioGRF);
    try {
        switch (saida.tipo) {
        // The default printer gets the text itself, while the two kinds below get bytes encoded
        // with the code page that was resolved together with the destination.
        case TTipoSaida::tsTextoImpressoraPadrao:
            platform::print::sendTextJob(QString(), conteudo, nomeArquivo);
            return;
        case TTipoSaida::tsImpressoraCompartilhada:
            platform::print::sendRawJob(
                saida.destino, platform::print::encodeText(conteudo, saida.codificacao), nomeArquivo);
            return;
        case TTipoSaida::tsArquivo:
            platform::print::writePortFile(saida.destino,
                                           platform::print::encodeText(conteudo, saida.codificacao));
            return;
        // Neither kind has a route for this upload, so the break leads to the throw after the try
        // block, with the port's name as the message.
        case TTipoSaida::tsSpoolRaw:
        case TTipoSaida::tsPortaInvalida:
            break;
        }
    } catch (const PrintError& e) {
        // At these two stages the port had already been reached, so the error goes on unchanged
        // and keeps its own reason. Errors of other stages become EAcessoNegado.
        if (e.stage() == PrintError::Write || e.stage() == PrintError::Close)
            throw;
        throw EAcessoNegado(e.Message());
    }
    throw EAcessoNegado(porta);
}

// Clock and user are spliced in as SQL expressions of the dialect because the server has to
// evaluate them; the other values travel as parameters. Each arg call fills only the literal it is
// attached to, so the two %1 marks receive different expressions.
void registraImpressao(double idArquivo, const QString& pacote, const QString& nomeArquivo,
                       const QString& estacao, const QString& porta) {
    const double id = ProximoSequencial(u"kovra_pcp.sq_arquivos_grf_impressao"_s);
    const platform::db::Dialect& dialeto = platform::db::TDatabase::byName(platform::db::kDataBase).dialect();
    TQuery q(platform::db::kDataBase);
    q.SQL = {
        u"INSERT INTO kovra_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, id_arquivos_grf,"_s,
        u"       descricao_pacote, nome_arquivo, data_impressao, usuario_impressao, estacao_trabalho,"_s,
        u"       porta_impressao)"_s,
        u"VALUES (:id_arquivos_grf_impressao, :id_arquivos_grf, :descricao_pacote, :nome_arquivo, %1,"_s.arg(
            dialeto.serverClock()),
        u"       TRIM(%1), :estacao_trabalho, :porta_impressao)"_s.arg(dialeto.currentUser()),
    };
    q.ParamByName(u"id_arquivos_grf_impressao"_s).SetAsFloat(id);
    q.ParamByName(u"id_arquivos_grf"_s).SetAsFloat(idArquivo);
    q.ParamByName(u"descricao_pacote"_s).SetAsString(pacote);
    q.ParamByName(u"nome_arquivo"_s).SetAsString(nomeArquivo);
    q.ParamByName(u"estacao_trabalho"_s).SetAsString(estacao);
    q.ParamByName(u"porta_impressao"_s).SetAsString(porta);
    q.ExecSQL();
}

} // namespace

// The grid is bound to the caller's dataset, so ticks and statuses changed here are changed in the
// caller's data. Only the pointer is kept, and nothing here deletes it.
TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(TQuery* itens, QWidget* parent)
    : TF_Single_Form5(parent), Q_GrfItem(itens) {
    setObjectName(u"F_ImpressaoEtiquetaInternaGRF_Enviar"_s);
    setWindowTitle(tr("Selecionar Arquivos"));
    btnConfirmar = AddToolButton(u"btnConfirmar"_s, tr("&Enviar"), tr("Envia .GRF para a Impressora"));
    ToolBarButtons->removeWidget(B_Sair);
    ToolBarButtons->insertWidget(ToolBarButtons->indexOf(btnConfirmar) + 1, B_Sair);

    auto* v = new QVBoxLayout(ClientArea);
    grdGRFItem = new TDBGrid(ClientArea);
    grdGRFItem->setObjectName(u"grdGRFItem"_s);
    grdGRFItem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGRFItem->horizontalHeader()->setStretchLastSection(true);
    grdGRFItem->SetDataSource(Q_GrfItem);
    platform::ui::TDBGridColumn marca{u"SELECIONADO"_s, u" "_s};
    marca.CheckBox = true;
    marca.Width = 28;
    grdGRFItem->SetColumns({
        marca,
        {u"NOME_ARQUIVO"_s, tr("Arquivo GRF")},
        {u"ID_ARQUIVOS_GRF"_s, u"ID"_s, u"0"_s},
        {u"DESCRICAO_PACOTE"_s, tr("Pacote")},
        {u"STATUS"_s, tr("Status")},
    });
    v->addWidget(grdGRFItem, 3);
    Memo1 = new QPlainTextEdit(ClientArea);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    v->addWidget(Memo1, 1);
    resize(640, 460);

    connect(btnConfirmar, &QToolButton::clicked, this,
            guarded(this, &TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick));
}

// The log is cleared on each press and so tells about the latest run only. The search for a tick
// reads rows by index and stops at the first one found.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick() {
    Memo1->clear();
    const int marca = Q_GrfItem->FieldIndex(u"SELECIONADO"_s);
    bool algum = false;
    for (int linha = 0; linha < Q_GrfItem->RecordCount() && !algum; ++linha)
        algum = Q_GrfItem->Value(linha, marca).toInt() == 1;
    if (!algum) {
        platform::ui::showMessage(platform::ui::MessageKind::Warning, windowTitle(),
                                  tr("É Necessário selecionar ao menos um arquivo!"));
        throw platform::EAbort();
    }
    // With five files ticked and two failing, the result is 2 and the warning appears; the three
    // sent files are unticked by then, so another press takes up just the two.
    if (EnviaArquivos() > 0)
        platform::ui::showMessage(
            platform::ui::MessageKind::Warning, windowTitle(),
            tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        platform::ui::showMessage(platform::ui::MessageKind::Information, windowTitle(),
                                  tr("Procedimento de Envio concluído!"));
}

// The cursor is moved on purpose, because EnviaArquivoAtual and registraFalha work on the current
// row. The station name is the same for the whole run and is fetched once. An EAbort leaves the
// loop at once, with the remaining files unsent.
int TF_ImpressaoEtiquetaInternaGRF_Enviar::EnviaArquivos() {
    const QString estacao = NomeTerminal();
    int falhas = 0;
    for (Q_GrfItem->First(); !Q_GrfItem->Eof(); Q_GrfItem->Next()) {
        if (Q_GrfItem->FieldByName(u"SELECIONADO"_s).AsInteger() != 1)
            continue;
        if (EnviaArquivoAtual(estacao) == Resultado::Falhou)
            ++falhas;
    }
    Q_GrfItem->First();
    return falhas;
}

// The order is write, record, then untick. The handlers go from the particular to the general:
// EAcessoNegado derives from platform::Exception, so placed after it, it would lose its own
// message.
TF_ImpressaoEtiquetaInternaGRF_Enviar::Resultado
TF_ImpressaoEtiquetaInternaGRF_Enviar::EnviaArquivoAtual(const QString& estacao) {
    const QString nome = Q_GrfItem->FieldByName(u"NOME_ARQUIVO"_s).AsString();
    try {
        // Refused before the content is loaded. The throw ends in the general handler below, so
        // for a file A the log gets "FALHA: Porta inválida! (GENERIC). Arquivo A" and the file
        // counts as failed.
        if (sPorta == u"GENERIC") {
            const QString texto = tr("Porta inválida! (%1)").arg(sPorta);
            platform::ui::showMessage(platform::ui::MessageKind::Error, windowTitle(), texto);
            throw platform::Exception(texto);
        }
        const double id = Q_GrfItem->FieldByName(u"ID_ARQUIVOS_GRF"_s).AsFloat();
        escreveNaPorta(sPorta, conteudoDoArquivo(id), nome);
        // The file only counts as sent once it is recorded; a file whose record failed stays
        // ticked, so the next press sends and records it again.
        registraImpressao(id, Q_GrfItem->FieldByName(u"DESCRICAO_PACOTE"_s).AsString(), nome, estacao,
                          sPorta);
    } catch (const EAcessoNegado&) {
        registraFalha(tr("FALHA: Acesso Negado. Arquivo %1").arg(nome));
        return Resultado::Falhou;
    } catch (const platform::EAbort&) {
        throw;
    } catch (const platform::Exception& e) {
        registraFalha(tr("FALHA: %1. Arquivo %2").arg(e.Message(), nome));
        return Resultado::Falhou;
    } catch (const std::exception& e) {
        registraFalha(tr("FALHA: %1. Arquivo %2").arg(QString::fromLocal8Bit(e.what()), nome));
        return Resultado::Falhou;
    }
    // Reached only when writing and recording both went through. Clearing the tick is what makes
    // the next press pass over this file.
    Memo1->appendPlainText(tr("SUCESSO: Arquivo %1 OK!").arg(nome));
    Q_GrfItem->FieldByName(u"SELECIONADO"_s).SetValue(0);
    Q_GrfItem->FieldByName(u"STATUS"_s).SetValue(tr("Enviado com sucesso!"));
    return Resultado::Enviado;
}

// The tick is deliberately not touched here, since the file has to stay selected for another try.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::registraFalha(const QString& motivo) {
    Memo1->appendPlainText(motivo);
    Q_GrfItem->FieldByName(u"STATUS"_s).SetValue(tr("Falhou"));
}
