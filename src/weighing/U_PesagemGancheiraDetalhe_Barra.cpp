// The toolbar of the hook-rail weighing screen: reversing a weighing, printing the user's
// last stock label again, the hook label, second copies of a hock label and of a stock label,
// and the label printer's port. Each action reads the rights it needs when it starts. The
// dialogs that read barcodes get the station's serial reader for as long as they are open,
// and no scale text is used while any of these dialogs is open.

#include "weighing/IListaPesagem.h"
#include "weighing/PesagemComum_Barra.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"
#include "weighing/U_PesagemGancheiraDetalheEtiquetaPallet.h"

#include "host-bridge/U_KOVRA.h"
#include "labels/U_PesagemGancheiraDetalheEtiqueta.h"
#include "labels/U_PesagemGancheiraImpressora.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ComPort.h"

#include <QLineEdit>
#include <QToolButton>

#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;
using platform::db::TQuery;

namespace {

const QString kDataBase = u"Data_Base"_s;

// An invalid variant and a database NULL both count as missing.
bool nulo(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// Whole numbers go through qint64 because QString::number on a double keeps six significant
// digits: 1234567 would come out as 1.23457e+06, which is no use as a pallet number.
QString textoNumero(double v) {
    return v == std::floor(v) ? QString::number(qint64(v)) : QString::number(v);
}

// The screen's scale and reader as the shared toolbar actions set them aside.
weighing::barra::DispositivosTela dispositivos(TF_PesagemGancheiraDetalhe& tela,
                                               std::function<void()> reabreLeitor = {}) {
    // The two lambdas hold the screen by reference, so the result must not outlive it. Callers
    // that leave the reader alone omit reabreLeitor, which then stays an empty function.
    weighing::barra::DispositivosTela d;
    d.pesando = [&tela] { return tela.Pesando(); };
    d.setPesando = [&tela](bool p) { tela.SetPesando(p); };
    d.balanca = tela.ComPortBalanca;
    d.leitor = tela.ComPortLeitor;
    d.tipoLeitor = tela.parametroPeriferico.TipoLeitor;
    d.reabreLeitor = std::move(reabreLeitor);
    return d;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Handing the reader over.

void TF_PesagemGancheiraDetalhe::ComLeitorEntregue(const std::function<void()>& dialogo) {
    // The dialog runs inside the shared action, and abreLeitor is passed along as the way to open
    // the screen's own reader again.
    weighing::barra::ComLeitorEntregue(dispositivos(*this, [this] { abreLeitor(); }), dialogo);
}

// What the dialogs ask of the screen.

bool TF_PesagemGancheiraDetalhe::LocalizaCaixa(double idLoteEntrada) {
    // Besides answering, a hit moves Q_PesagemGancheira to that lot's row. Imprime_Etiquetas reads
    // the label number of a second copy from the current row, so the position matters to what is
    // printed.
    return Q_PesagemGancheira->Active() && Q_PesagemGancheira->Locate(u"ID_LOTE_ENTRADA"_s, idLoteEntrada);
}

// The same letter that GravaDados writes in the origem column of this screen's weighings.
QString TF_PesagemGancheiraDetalhe::OrigemQuarteio() const {
    return u"G"_s;
}

QString TF_PesagemGancheiraDetalhe::TipoLeitor() const {
    return parametroPeriferico.TipoLeitor;
}

bool TF_PesagemGancheiraDetalhe::AbreLeitor(platform::io::TComPort* porta,
                                            platform::io::TComDataPacket* pacote) {
    // The dialog brings its own port and packet objects; the settings are those of this screen's
    // station.
    return AbrePortaLeitor(porta, pacote, parametroPeriferico);
}

void TF_PesagemGancheiraDetalhe::FechaLeitor(platform::io::TComPort* porta) {
    FechaPorta(porta);
}

QString TF_PesagemGancheiraDetalhe::OrigemEstorno() const {
    return u"G"_s;
}

TParametrizacaoPeriferico TF_PesagemGancheiraDetalhe::ParametroPerifericoEstorno() const {
    return parametroPeriferico;
}

// One query serves two questions, chosen by id_quarteio. With 0 or NULL it returns the newest
// weighing of the order on this line that is not reversed and has origin G or C. With a number,
// say 815, the first branch is false and row 815 is returned, even if already reversed, as long as
// it belongs to the line.
QStringList TF_PesagemGancheiraDetalhe::SqlUltimoPeso() const {
    // A weighing chosen by its label is returned whatever order its label belongs to: the
    // dialog then tells the operator which order it was made for.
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
        u"                                 AND q2.id_linha_producao = :id_linha))"_s,
        u"        OR q.id_quarteio = :id_quarteio)"_s,
    };
}

// Returns the lot only while at least one weighing of origin C or G that is not reversed still
// points to it, so an empty result means that there is none left to reverse.
QStringList TF_PesagemGancheiraDetalhe::SqlVerificaEtiqueta() const {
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

void TF_PesagemGancheiraDetalhe::AtualizaGridsEstorno() {
    AtualizaGrid();
}

// ---------------------------------------------------------------------------------------------
// Reversal (Ctrl+F2).

void TF_PesagemGancheiraDetalhe::btnEstornoClick() {
    // A direct call of this method is not stopped by a disabled button, so the state is tested
    // here.
    if (!btnEstorno->isEnabled())
        return;
    // The last argument brings control back to RetomaAposEstorno with the operator's outcome,
    // which decides whether the screen enters the reversal state.
    weighing::barra::Estorna(m_lista, *this, id_linha_producao, this,
                             dispositivos(*this, [this] { abreLeitor(); }),
                             [this](bool confirmado) { RetomaAposEstorno(confirmado); });
}

void TF_PesagemGancheiraDetalhe::RetomaAposEstorno(bool confirmado) {
    if (confirmado) {
        // The reversed piece still hangs on the hook: the cycle waits for it to come off.
        Estorno = true;
        Mensagem(tr("Modo de Estorno, retire a peça da Balança...."));
    }
    // The caption of the open button serves as the state of the screen: weighing resumes only if
    // it shows the closing text, so a reversal made while weighing is closed does not start it.
    SetPesando(btnAbrirPesagem->text() == TextoEncerrarPesagem());
    // Drops what the scale sent while the dialog was open, so the cycle goes on from fresh
    // readings.
    if (ComPortBalanca->Connected())
        ComPortBalanca->ClearBuffer(true, true);
    AtualizaGrid();
}

// ---------------------------------------------------------------------------------------------
// The user's last stock label (Ctrl+F3).

void TF_PesagemGancheiraDetalhe::ReabreUltimaEtiqueta() {
    // Built on first use and owned by the screen, then reused by later presses.
    // LimiteSegundosEtiqueta therefore has to allow for a null pointer.
    if (!Q_UltimaEtiqueta) {
        Q_UltimaEtiqueta = new TQuery(kDataBase, this);
        Q_UltimaEtiqueta->setObjectName(u"Q_UltimaEtiqueta"_s);
    }
    // The server's clock comes back in the same row as the label date, so the age of the label
    // does not depend on the station's clock.
    const QString relogio = platform::db::TDatabase::byName(kDataBase).dialect().serverClock();
    Q_UltimaEtiqueta->Close();
    // The inner query picks the highest lot number among this user's G weighings of the day on
    // this line, leaving out reversed ones. With imprime_etiqueta 1 the product must also be
    // flagged to print its label; with 0 that flag is ignored.
    Q_UltimaEtiqueta->SQL = {
        u"SELECT /*PRG#7794*/ l.id_lote_entrada, COALESCE(l.numero_caixa, '0') AS ultima_etiqueta,"_s,
        u"       l.id_idioma, l.id_gancheira, li.codigo_fabrica, l.data_producao, l.data_etiqueta,"_s,
        u"       %1 AS agora"_s.arg(relogio),
        u"  FROM kovra_pcp.lote_entrada l"_s,
        u"  LEFT JOIN kovra_pcp.linha_producao li ON li.id_linha_producao = l.id_linha_producao"_s,
        u" WHERE l.id_lote_entrada = (SELECT MAX(le.id_lote_entrada)"_s,
        u"                              FROM kovra_pcp.lote_entrada le"_s,
        u"                              JOIN kovra_pcp.quarteio q ON q.id_lote_entrada = le.id_lote_entrada"_s,
        u"                              JOIN kovra_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto"_s,
        u"                             WHERE ((pr.imprime_etiqueta_quarteio = 1 AND :imprime_etiqueta = 1)"_s,
        u"                                    OR :imprime_etiqueta = 0)"_s,
        u"                               AND le.producao = 1"_s,
        u"                               AND q.data_estorno IS NULL"_s,
        u"                               AND q.origem = 'G'"_s,
        u"                               AND le.usuario_criacao = :username"_s,
        u"                               AND q.data_movimentacao >= :dia_inicio"_s,
        u"                               AND q.data_movimentacao < :dia_fim"_s,
        u"                               AND q.id_linha_producao = :id_linha_producao)"_s,
    };
    Q_UltimaEtiqueta->ParamByName(u"username"_s).SetAsString(UsuarioBanco());
    Q_UltimaEtiqueta->ParamByName(u"imprime_etiqueta"_s).SetAsInteger(ProcessoEtiquetaProduto ? 1 : 0);
    // The day is a half-open range, from its midnight up to but not including the next one. A
    // piece recorded at 23:59:59 is found, one at 00:00:00 of the following day is not, and the
    // column is compared without a conversion.
    const QDate dia = m_lista.DataMovimento();
    if (dia.isValid()) {
        Q_UltimaEtiqueta->ParamByName(u"dia_inicio"_s).SetAsDateTime(dia.startOfDay());
        Q_UltimaEtiqueta->ParamByName(u"dia_fim"_s).SetAsDateTime(dia.addDays(1).startOfDay());
    } else {
        // NULL bounds make both date comparisons unknown, so without a movement date the query
        // finds no row rather than labels of any day.
        Q_UltimaEtiqueta->ParamByName(u"dia_inicio"_s).Clear();
        Q_UltimaEtiqueta->ParamByName(u"dia_fim"_s).Clear();
    }
    const QVariant linha = m_lista.CampoLinha(u"ID_LINHA_PRODUCAO"_s);
    // A NULL line matches nothing either, so a missing line gives an empty result and not the
    // labels of all lines.
    if (nulo(linha))
        Q_UltimaEtiqueta->ParamByName(u"id_linha_producao"_s).Clear();
    else
        Q_UltimaEtiqueta->ParamByName(u"id_linha_producao"_s).SetAsFloat(linha.toDouble());
    Q_UltimaEtiqueta->Open();
    Q_UltimaEtiqueta->First();
}

// Age in seconds of the label that ReabreUltimaEtiqueta last found, which must therefore run
// first. With no label the answer is infinity, older than any finite limit.
double TF_PesagemGancheiraDetalhe::LimiteSegundosEtiqueta() const {
    if (!Q_UltimaEtiqueta || !Q_UltimaEtiqueta->Active() || Q_UltimaEtiqueta->IsEmpty())
        return std::numeric_limits<double>::infinity();
    return weighing::barra::IdadeSegundos(Q_UltimaEtiqueta->FieldByName(u"DATA_ETIQUETA"_s).AsDateTime(),
                                          Q_UltimaEtiqueta->FieldByName(u"AGORA"_s).AsDateTime());
}

void TF_PesagemGancheiraDetalhe::btnUltimaEtiquetaClick() {
    // The action can be reached without the button, so a button hidden on this screen also
    // switches the action off.
    if (btnUltimaEtiqueta->isHidden())
        return;
    // The first callback runs the query again when asked, so the shared action works on the
    // current last label and not on one from an earlier press. The second prints it with both
    // second-copy arguments at 0, as an ordinary label.
    const bool tentou = weighing::barra::ReimprimeUltimaEtiqueta(
        this, m_lista,
        [this]() -> TQuery& {
            ReabreUltimaEtiqueta();
            return *Q_UltimaEtiqueta;
        },
        [this](double lote, double idioma) { Imprime_Etiquetas(lote, idioma, 0, 0); },
        [this](const QString&) {
            CaixaMensagem(
                tr("Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!").arg(numero_etiqueta), 20);
        });
    if (tentou)
        LimpaLeituraEtiqueta(true);
}

// ---------------------------------------------------------------------------------------------
// Hook label (F9).

void TF_PesagemGancheiraDetalhe::btnEtiquetaPalletClick() {
    ComLeitorEntregue([this] {
        // The dialog is destroyed when this lambda ends, after ShowModal has returned and still
        // inside the reader handover. The screen is also its Qt parent, which is no conflict
        // because a destroyed child leaves its parent's list.
        auto dialogo = std::make_unique<TF_PesagemGancheiraDetalheEtiquetaPallet>(this, this);
        // The terminal's newest hook of the day, shown at once; none leaves the field empty.
        Q_UltimoPallet->Close();
        const QVariant empresa = m_lista.CampoLinha(u"CODIGO_EMPRESA"_s);
        const QVariant linha = m_lista.CampoLinha(u"ID_LINHA_PRODUCAO"_s);
        // Both keys follow one rule: a missing value is bound as NULL instead of 0, so it is not
        // taken for a real key.
        for (const auto& [nome, valor] :
             {std::pair{u"codigo_empresa"_s, empresa}, std::pair{u"linha_producao"_s, linha}}) {
            if (nulo(valor))
                Q_UltimoPallet->ParamByName(nome).Clear();
            else
                Q_UltimoPallet->ParamByName(nome).SetAsFloat(valor.toDouble());
        }
        Q_UltimoPallet->ParamByName(u"nome_terminal"_s).SetAsString(nome_Terminal);
        const QDate dia = m_lista.DataMovimento();
        // The same half-open day as in ReabreUltimaEtiqueta, again with NULL bounds when there is
        // no movement date.
        if (dia.isValid()) {
            Q_UltimoPallet->ParamByName(u"dia_inicio"_s).SetAsDateTime(dia.startOfDay());
            Q_UltimoPallet->ParamByName(u"dia_fim"_s).SetAsDateTime(dia.addDays(1).startOfDay());
        } else {
            Q_UltimoPallet->ParamByName(u"dia_inicio"_s).Clear();
            Q_UltimoPallet->ParamByName(u"dia_fim"_s).Clear();
        }
        Q_UltimoPallet->Open();
        Q_UltimoPallet->First();
        const QVariant pallet =
            Q_UltimoPallet->IsEmpty() ? QVariant() : Q_UltimoPallet->FieldByName(u"ID_PALLET"_s).Value();
        // Filled before ShowModal so the number is already in the field when the dialog opens.
        dialogo->edtEtiqueta->setText(nulo(pallet) ? QString() : textoNumero(pallet.toDouble()));
        dialogo->ShowModal();
    });
}

// ---------------------------------------------------------------------------------------------
// Second copy of a hock label (F10).

bool TF_PesagemGancheiraDetalhe::PermiteSegundaVia(const QString& usuario) {
    return weighing::barra::PermiteSegundaVia(usuario);
}

void TF_PesagemGancheiraDetalhe::btnSegundaViaGarraoClick() {
    // This action is given no way to reopen the reader, and it runs under the scale pause alone,
    // unlike the dialogs started through ComLeitorEntregue.
    weighing::barra::ComBalancaPausada(dispositivos(*this), [this] {
        weighing::barra::SegundaViaGarrao(this, m_lista.CampoLinha(u"CODIGO_EMPRESA"_s));
    });
}

// ---------------------------------------------------------------------------------------------
// Second copy of a stock label (F11).

void TF_PesagemGancheiraDetalhe::btnSegundaViaClick() {
    if (btnSegundaVia->isHidden())
        return;
    ComLeitorEntregue([this] {
        auto dialogo = std::make_unique<TF_PesagemGancheiraDetalheEtiqueta>(this, this);
        const bool comCaixa = Q_PesagemGancheira->Active() && !Q_PesagemGancheira->IsEmpty();
        // Proposes the label of the row selected in the grid; with a closed or empty query the
        // field starts blank.
        dialogo->Edit1->setText(comCaixa ? Q_PesagemGancheira->FieldByName(u"ETIQUETA"_s).AsString()
                                         : QString());
        dialogo->ShowModal();
    });
}

// ---------------------------------------------------------------------------------------------
// Label printer port.

void TF_PesagemGancheiraDetalhe::btnImpressoraClick() {
    if (btnImpressora->isHidden())
        return;
    weighing::barra::ComBalancaPausada(dispositivos(*this), [this] { F_Impressora->ShowModal(); });
    // Kept at once, so a station that goes down before the screen closes keeps the choice.
    try {
        // Runs after the dialog has closed, whichever way it ended, and stores the port under this
        // screen's object name.
        F_Impressora->GravaPorta(objectName());
    } catch (...) {
        // The port in the combo is still used; it is stored again when the screen closes.
    }
}
