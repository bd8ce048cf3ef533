// The toolbar of the smaller-cut weighing screen: reversing the user's own last weighing,
// printing the user's last production label again, the production label request itself,
// second copies of a stock label and of a hock label, the pallet label and the label
// printer's port. Each action reads the rights it needs when it starts. The dialogs that read
// barcodes get the station's serial reader for as long as they are open, and no scale text is
// used while any of these dialogs is open.

#include "weighing/IListaPesagem.h"
#include "weighing/PesagemComum_Barra.h"
#include "weighing/U_PesagemGancheiraDetalheCorteMenor.h"
#include "weighing/U_PesagemGancheiraDetalheEtiquetaPallet.h"

#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "labels/U_PesagemGancheiraDetalheEtiqueta.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ComPort.h"

#include <QLineEdit>
#include <QToolButton>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using platform::db::TQuery;

namespace {

const QString kDataBase = u"Data_Base"_s;

bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

QString textoNumero(double v) {
    return v == std::floor(v) ? QString::number(qint64(v)) : QString::number(v);
}

// The screen's scale and reader as the shared toolbar actions set them aside.
weighing::barra::DispositivosTela dispositivos(TF_PesagemGancheiraDetalheCorteMenor& tela) {
    weighing::barra::DispositivosTela d;
    d.pesando = [&tela] { return tela.Pesando(); };
    d.setPesando = [&tela](bool p) { tela.SetPesando(p); };
    d.balanca = tela.ComPortBalanca;
    d.leitor = tela.ComPortLeitor;
    d.tipoLeitor = tela.parametroPeriferico.TipoLeitor;
    d.reabreLeitor = [&tela] { tela.AbreLeitorTela(); };
    return d;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// What the dialogs ask of the screen.

void TF_PesagemGancheiraDetalheCorteMenor::ComLeitorEntregue(const std::function<void()>& dialogo) {
    weighing::barra::ComLeitorEntregue(dispositivos(*this), dialogo);
}

bool TF_PesagemGancheiraDetalheCorteMenor::LocalizaCaixa(double idLoteEntrada) {
    return Q_PesagemQuarteio->Active() && Q_PesagemQuarteio->Locate(u"ID_LOTE_ENTRADA"_s, idLoteEntrada);
}

QString TF_PesagemGancheiraDetalheCorteMenor::OrigemQuarteio() const {
    return u"C"_s;
}

QString TF_PesagemGancheiraDetalheCorteMenor::TipoLeitor() const {
    return parametroPeriferico.TipoLeitor;
}

bool TF_PesagemGancheiraDetalheCorteMenor::AbreLeitor(platform::io::TComPort* porta,
                                                      platform::io::TComDataPacket* pacote) {
    return AbrePortaLeitor(porta, pacote, parametroPeriferico);
}

void TF_PesagemGancheiraDetalheCorteMenor::FechaLeitor(platform::io::TComPort* porta) {
    FechaPorta(porta);
}

QString TF_PesagemGancheiraDetalheCorteMenor::OrigemEstorno() const {
    return u"C"_s;
}

TParametrizacaoPeriferico TF_PesagemGancheiraDetalheCorteMenor::ParametroPerifericoEstorno() const {
    return parametroPeriferico;
}

QStringList TF_PesagemGancheiraDetalheCorteMenor::SqlUltimoPeso() const {
    // The last weighing is the user's own: on a deboning line several operators weigh for
    // the same order, and one must not reverse another's piece. A weighing chosen by its label
    // is returned whatever order its label belongs to: the dialog then names both orders.
    const QString usuario = platform::db::TDatabase::byName(kDataBase).dialect().currentUser();
    return {
        u"SELECT /*PRG#7794*/ q.id_quarteio, q.peso, q.origem, q.forma_pesagem, q.id_lote_entrada"_s,
        u"  FROM kovra_pcp.quarteio q"_s,
        u"  JOIN kovra_pcp.lote_entrada le ON le.id_lote_entrada = q.id_lote_entrada"_s,
        u" WHERE q.id_linha_producao = :id_linha"_s,
        u"   AND ((COALESCE(:id_quarteio, 0) = 0 AND le.id_tabela_pcp = :id_tabela_pcp"_s,
        u"         AND q.id_quarteio = (SELECT MAX(q2.id_quarteio)"_s,
        u"                                FROM kovra_pcp.quarteio q2"_s,
        u"                                JOIN kovra_pcp.lote_entrada l2 ON l2.id_lote_entrada = q2.id_lote_entrada"_s,
        u"                               WHERE q2.data_estorno IS NULL"_s,
        u"                                 AND l2.id_tabela_pcp = :id_tabela_pcp"_s,
        u"                                 AND q2.origem IN ('G', 'C')"_s,
        u"                                 AND q2.id_linha_producao = :id_linha"_s,
        u"                                 AND TRIM(q2.usuario_criacao) = TRIM(%1)))"_s.arg(usuario),
        u"        OR q.id_quarteio = :id_quarteio)"_s,
    };
}

QStringList TF_PesagemGancheiraDetalheCorteMenor::SqlVerificaEtiqueta() const {
    return {
        u"SELECT /*PRG#7794*/ le.*"_s,
        u"  FROM kovra_pcp.lote_entrada le"_s,
        u" WHERE le.id_lote_entrada = :id_lote_entrada"_s,
        u"   AND EXISTS (SELECT 1 FROM kovra_pcp.quarteio q"_s,
        u"                WHERE q.id_lote_entrada = le.id_lote_entrada"_s,
        u"                  AND q.origem IN ('C', 'G')"_s,
        u"                  AND q.data_estorno IS NULL)"_s,
    };
}

void TF_PesagemGancheiraDetalheCorteMenor::AtualizaGridsEstorno() {
    Atualiza_Grids();
    AtualizaPallets();
}

// ---------------------------------------------------------------------------------------------
// Reversal (Ctrl+F2).

void TF_PesagemGancheiraDetalheCorteMenor::btnEstornoClick() {
    if (!btnEstorno->isEnabled())
        return;
    weighing::barra::Estorna(m_lista, *this, id_linha_producao, this, dispositivos(*this),
                             [this](bool confirmado) { RetomaAposEstorno(confirmado); });
}

void TF_PesagemGancheiraDetalheCorteMenor::RetomaAposEstorno(bool confirmado) {
    if (confirmado) {
        // The reversed piece still hangs on the scale: the cycle waits for it to come off.
        Estorno = true;
        Mensagem(tr("Modo de Estorno, retire a peça da Balança...."));
    }
    SetPesando(PesagemAberta() && !edtProduto->text().trimmed().isEmpty());
    if (ComPortBalanca->Connected())
        ComPortBalanca->ClearBuffer(true, true);
    Atualiza_Grids();
    AtualizaPallets();
}

// ---------------------------------------------------------------------------------------------
// The user's last production label (Ctrl+F3).

void TF_PesagemGancheiraDetalheCorteMenor::ReabreUltimaEtiqueta() {
    if (!Q_UltimaEtiqueta) {
        Q_UltimaEtiqueta = new TQuery(kDataBase, this);
        Q_UltimaEtiqueta->setObjectName(u"Q_UltimaEtiqueta"_s);
        Q_UltimaEtiqueta->SQL = {
            u"SELECT /*PRG#7794*/ l.id_lote_entrada, l.numero_caixa, l.id_idioma, l.data_etiqueta,"_s,
            u"       %1 AS agora"_s.arg(platform::db::TDatabase::byName(kDataBase).dialect().serverClock()),
            u"  FROM kovra_pcp.lote_entrada l"_s,
            u" WHERE l.producao = 1"_s,
            u"   AND l.id_tabela_pcp = :id_tabela_pcp"_s,
            u"   AND l.usuario_criacao = :username"_s,
            u"   AND EXISTS (SELECT 1 FROM kovra_pcp.quarteio q"_s,
            u"                WHERE q.id_lote_entrada = l.id_lote_entrada"_s,
            u"                  AND q.origem = 'C'"_s,
            u"                  AND q.data_estorno IS NULL)"_s,
            u" ORDER BY l.numero_caixa DESC, l.id_lote_entrada DESC"_s,
        };
    }
    Q_UltimaEtiqueta->Close();
    Q_UltimaEtiqueta->ParamByName(u"username"_s).SetAsString(UsuarioBanco());
    Q_UltimaEtiqueta->ParamByName(u"id_tabela_pcp"_s).SetAsFloat(m_lista.IdTabelaPcp());
    Q_UltimaEtiqueta->Open();
    Q_UltimaEtiqueta->First();
}

void TF_PesagemGancheiraDetalheCorteMenor::btnUltimaEtiquetaClick() {
    if (btnUltimaEtiqueta->isHidden())
        return;
    weighing::barra::ReimprimeUltimaEtiqueta(
        this, m_lista,
        [this]() -> TQuery& {
            ReabreUltimaEtiqueta();
            return *Q_UltimaEtiqueta;
        },
        [this](double lote, double idioma) { Imprime_Etiquetas(lote, idioma, 0, 0); },
        [this](const QString& motivo) {
            CaixaMensagem(
                tr("Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!").arg(numero_etiqueta), 20);
            LimpaPesagem();
            CaixaErro(motivo);
        });
}

// ---------------------------------------------------------------------------------------------
// Production labels.

void TF_PesagemGancheiraDetalheCorteMenor::Imprime_Etiquetas(double p_id_lote_entrada, double p_id_idioma,
                                                             double p_setar2Via, double p_idMotivo2Via) {
    m_lista.ReabreParametros();
    const QVariant layout = m_lista.Parametro(u"LAYOUT_QUARTEIO"_s);
    if (nulo(layout) || layout.toString().trimmed().isEmpty()) {
        CaixaMensagem(tr("É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de "
                         "Parâmetros de Produção!!!"),
                      15);
        return;
    }
    // Whatever the scale sent while the label is prepared is stale by the time it prints.
    if (parametroPeriferico.TerminalSemPortaSerial == 0 && ComPortBalanca && ComPortBalanca->Connected())
        ComPortBalanca->ClearBuffer(true, true);
    if (m_lista.Parametro(u"ATIVO_QUARTEIO"_s).toDouble() == 0) {
        CaixaMensagem(tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toString()),
                      15);
        return;
    }
    TEtiqueta etq;
    etq.qtdEtiquetas = 1;
    etq.portaImpressora = F_Impressora->Porta();
    etq.idLayoutImpressao = layout.toDouble();
    etq.idLoteEntrada = p_id_lote_entrada;
    etq.idIdioma = p_id_idioma;
    etq.nomeTerminal = nomeTerminal;
    etq.idLinhaProducao = 0;
    etq.codigoEmpresa = m_lista.CampoLinha(u"CODIGO_EMPRESA"_s);
    etq.numeroCaixa = u"ISENTO"_s;
    if (p_setar2Via == 1) {
        etq.seta2ViaImpressa = true;
        etq.numeroCaixa = Q_PesagemQuarteio->FieldByName(u"NUMERO_CAIXA"_s).AsString();
        etq.idMotivoSegundaVia = p_idMotivo2Via;
    }
    TGeraEtiquetaTesteira::CriarEtq(etq, false);
}

void TF_PesagemGancheiraDetalheCorteMenor::ImprimeEtiquetaPallet(double p_id_pallet) {
    m_lista.ReabreParametros();
    const QVariant layout = m_lista.Parametro(u"LAYOUT_GANCHEIRA"_s);
    if (nulo(layout) || layout.toString().trimmed().isEmpty()) {
        CaixaMensagem(tr("É necessário configurar o Layout de Etiqueta da Gancheira!!!"), 15);
        return;
    }
    if (m_lista.Parametro(u"ATIVO_GANCHEIRA"_s).toDouble() == 0) {
        CaixaMensagem(tr(" O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout.toString()),
                      15);
        return;
    }
    TEtiqueta etq;
    etq.qtdEtiquetas = 1;
    etq.portaImpressora = F_Impressora->Porta();
    etq.idLayoutImpressao = layout.toDouble();
    etq.idPallet = p_id_pallet;
    etq.codigoEmpresa = EmpresaAtual();
    etq.numeroCaixa = u"ISENTO"_s;
    TGeraEtiquetaTesteira::CriarEtq(etq, false);
}

// ---------------------------------------------------------------------------------------------
// Pallet label (F9): also while its button is disabled.

void TF_PesagemGancheiraDetalheCorteMenor::btnEtiquetaPalletClick() {
    ComLeitorEntregue([this] {
        auto dialogo = std::make_unique<TF_PesagemGancheiraDetalheEtiquetaPallet>(this, this);
        const QVariant pallet = Q_Pallet->Active() && !Q_Pallet->IsEmpty()
                                    ? Q_Pallet->FieldByName(u"ID_PALLET"_s).Value()
                                    : QVariant();
        dialogo->edtEtiqueta->setText(nulo(pallet) ? QString() : textoNumero(pallet.toDouble()));
        dialogo->ShowModal();
    });
}

// ---------------------------------------------------------------------------------------------
// Second copies.

bool TF_PesagemGancheiraDetalheCorteMenor::PermiteSegundaVia(const QString& usuario) {
    return weighing::barra::PermiteSegundaVia(usuario);
}

void TF_PesagemGancheiraDetalheCorteMenor::btnSegundaViaGarraoClick() {
    weighing::barra::ComBalancaPausada(dispositivos(*this), [this] {
        weighing::barra::SegundaViaGarrao(this, m_lista.CampoLinha(u"CODIGO_EMPRESA"_s));
    });
}

void TF_PesagemGancheiraDetalheCorteMenor::btnSegundaViaClick() {
    if (btnSegundaVia->isHidden())
        return;
    ComLeitorEntregue([this] {
        auto dialogo = std::make_unique<TF_PesagemGancheiraDetalheEtiqueta>(this, this);
        const bool comCaixa = Q_PesagemQuarteio->Active() && !Q_PesagemQuarteio->IsEmpty();
        dialogo->Edit1->setText(comCaixa ? Q_PesagemQuarteio->FieldByName(u"NUMERO_CAIXA"_s).AsString()
                                         : QString());
        dialogo->ShowModal();
    });
}

// ---------------------------------------------------------------------------------------------
// Label printer port.

void TF_PesagemGancheiraDetalheCorteMenor::btnImpressoraClick() {
    if (btnImpressora->isHidden())
        return;
    weighing::barra::ComBalancaPausada(dispositivos(*this), [this] { F_Impressora->ShowModal(); });
    // Kept at once, so a station that goes down before the screen closes keeps the choice.
    try {
        F_Impressora->GravaPorta(objectName());
    } catch (...) {
        // The port in the combo is still used; it is stored again when the screen closes.
    }
}
