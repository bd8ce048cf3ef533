// Label and hook-identity reading of the hook-rail weighing screen: reader packets, typed
// identities, the checks made when a label is entered and those repeated at confirmation.

#include "weighing/IListaPesagem.h"
#include "weighing/U_PesagemGancheiraDetalhe.h"

#include "devices/IdentidadeEtiqueta.h"
#include "devices/Rotinas.h"
#include "forms/U_Mensagem.h"
#include "forms/U_MensagemPadrao.h"
#include "host-bridge/U_KOVRA.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/io/ComPort.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using platform::db::TQuery;
using platform::text::StrToInt;
using platform::ui::guarded;
using platform::ui::runGuarded;

namespace {

// Only prepares the query: the caller binds every parameter and then opens it. The SQL property
// holds a list of lines, hence the split. Ownership goes to the caller's unique_ptr, so the
// queries made inside the numbered blocks below are released when their block ends.
std::unique_ptr<TQuery> consulta(const QString& sql) {
    auto q = std::make_unique<TQuery>(u"Data_Base"_s);
    q->SQL = sql.split(u'\n');
    return q;
}

// 1-based character of a text; empty past its end.
QString caractere(const QString& texto, int posicao) {
    // Because a position outside the text gives an empty string, a short label needs no length
    // test of its own: in a 10-character code, character 15 is empty and the side check refuses it
    // like any other wrong value.
    return posicao >= 1 && posicao <= texto.size() ? texto.mid(posicao - 1, 1) : QString();
}

// Side of a label: "A" is side 1 and "B" side 2; anything else goes through the number
// conversion, which refuses what is not a digit.
int numeroBanda(const QString& lado) {
    if (lado == u"A"_s)
        return 1;
    if (lado == u"B"_s)
        return 2;
    // The result is not limited to 1 and 2, since a digit such as "7" converts without complaint.
    // Callers that need a real side must check it first, as ValidaEtiquetaRastreabilidade does
    // before it calls this.
    return int(StrToInt(lado));
}

// White shows a field open for typing; the palette's button colour shows it locked. Only the
// colour changes here, so the caller has to set the read-only state to match.
void pintaEdit(QLineEdit* edit, bool branco) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, branco ? QColor(Qt::white) : edit->palette().color(QPalette::Button));
    edit->setPalette(p);
}

// Leaving a field is its "exit": focus moving to another control of the screen. Focus lost to
// another window (a message, a dialog) is not an exit, as it was not on the original platform.
class FiltroCampo : public QObject {
public:
    // The parent owns the filter, so passing the watched field itself makes both end together. An
    // empty callback is allowed: eventFilter tests each one before use, and a screen that only
    // cares about leaving the field passes {} for the entry.
    FiltroCampo(QObject* parent, std::function<void()> entrada, std::function<void()> saida,
                std::function<bool(int)> tecla = {})
        : QObject(parent), m_entrada(std::move(entrada)), m_saida(std::move(saida)),
          m_tecla(std::move(tecla)) {}

protected:
    // Focus events are observed and then passed on, so the field still draws its cursor and
    // selection as usual. A key press is the one event that can be stopped here, by returning
    // true.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            // A window being activated again and a popup menu closing also produce focus events.
            // Without these two exclusions, closing a message box would count as entering the
            // field again.
            if (m_entrada && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                runGuarded(m_entrada);
            break;
        case QEvent::FocusOut:
            if (m_saida && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                runGuarded(m_saida);
            break;
        case QEvent::KeyPress:
            if (m_tecla) {
                // Starts as false so that the key still reaches the field unless the handler has
                // run through and answered true.
                bool tratada = false;
                runGuarded([&] { tratada = m_tecla(static_cast<QKeyEvent*>(event)->key()); });
                if (tratada)
                    return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_entrada;
    std::function<void()> m_saida;
    // Receives the Qt key code; answering true swallows the key.
    std::function<bool(int)> m_tecla;
};

// The three parts exclude one another. The first serves carcasses with no product on either side
// and takes the product of the species, with 0 as SEQUENCIAL_PRODUTO_CARCACA; the other two take
// the product of side 1 or side 2, as chosen by :BANDA. A carcass with a product on side 1 only
// therefore gives no row for side 2. SEQUENCIAL_PRODUTO comes from the species in all three, and
// the casts of NULL keep the column types equal across the union.
const QString kSqlDadosEtiqueta =
    uR"sql(SELECT R.DATA_ABATE, E.ID_ESPECIE_GADO AS ID_ESPECIE, E.DESCRICAO AS DESCRICAO_ESPECIE,
       R.ID_LOTE_ABATE, R.SEQUENCIA_ABATE, :BANDA AS BANDA,
       CASE :TIPO WHEN 1 THEN CAST(:NOME_TRASEIRO AS VARCHAR(40))
                  WHEN 2 THEN CAST(:NOME_PONTA_AGULHA AS VARCHAR(40))
                  ELSE CAST(:NOME_DIANTEIRO AS VARCHAR(40)) END AS DESCRICAO_TIPO,
       E.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO AS DESCRICAO_PRODUTO, :TIPO AS TIPO, E.SEXO,
       R.ID_REGISTRO_ABATE, CAST(NULL AS VARCHAR(80)) AS DESCRICAO_PRODUTO_ESTOQUE,
       0 AS SEQUENCIAL_PRODUTO_CARCACA, CAST(NULL AS VARCHAR(130)) AS DESCRICAO_GRUPO
  FROM KOVRA_PEC.REGISTRO_ABATE R
  JOIN KOVRA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE
  JOIN KOVRA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM
  LEFT JOIN KOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO
 WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
   AND CP.SEQUENCIAL_PRODUTO_CARCACA_1 IS NULL AND CP.SEQUENCIAL_PRODUTO_CARCACA_2 IS NULL
UNION ALL
SELECT R.DATA_ABATE, E.ID_ESPECIE_GADO, E.DESCRICAO, R.ID_LOTE_ABATE, R.SEQUENCIA_ABATE, :BANDA,
       CASE :TIPO WHEN 1 THEN CAST(:NOME_TRASEIRO AS VARCHAR(40))
                  WHEN 2 THEN CAST(:NOME_PONTA_AGULHA AS VARCHAR(40))
                  ELSE CAST(:NOME_DIANTEIRO AS VARCHAR(40)) END,
       E.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, :TIPO, E.SEXO, R.ID_REGISTRO_ABATE,
       SUBSTR(P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO, 1, 80), P.SEQUENCIAL_PRODUTO,
       G.CODIGO_GRUPO || ' - ' || G.DESCRICAO
  FROM KOVRA_PEC.REGISTRO_ABATE R
  JOIN KOVRA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE
  JOIN KOVRA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM
  JOIN KOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_CARCACA_1
  LEFT JOIN KOVRA_PCP.GRUPO G ON G.ID_GRUPO = P.ID_GRUPO
 WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND :BANDA = 1
UNION ALL
SELECT R.DATA_ABATE, E.ID_ESPECIE_GADO, E.DESCRICAO, R.ID_LOTE_ABATE, R.SEQUENCIA_ABATE, :BANDA,
       CASE :TIPO WHEN 1 THEN CAST(:NOME_TRASEIRO AS VARCHAR(40))
                  WHEN 2 THEN CAST(:NOME_PONTA_AGULHA AS VARCHAR(40))
                  ELSE CAST(:NOME_DIANTEIRO AS VARCHAR(40)) END,
       E.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, :TIPO, E.SEXO, R.ID_REGISTRO_ABATE,
       SUBSTR(P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO, 1, 80), P.SEQUENCIAL_PRODUTO,
       G.CODIGO_GRUPO || ' - ' || G.DESCRICAO
  FROM KOVRA_PEC.REGISTRO_ABATE R
  JOIN KOVRA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = R.ID_ESPECIE
  JOIN KOVRA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM
  JOIN KOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_CARCACA_2
  LEFT JOIN KOVRA_PCP.GRUPO G ON G.ID_GRUPO = P.ID_GRUPO
 WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND :BANDA = 2)sql"_s;

// The second condition is optional: when no column name is given, NULLIF yields null and COALESCE
// compares the column with itself, so the items of the key are not narrowed by column.
const QString kSqlParametoCodigoBarras = uR"sql(SELECT /*PRG #7843*/ i.*
  FROM kovra_pcp.item_parametro_codigo_barras i
  JOIN kovra_pcp.parametro_codigo_barras p ON p.id_parametro_codigo_barras = i.id_parametro_codigo_barras
 WHERE p.campo_chave = :campo_chave
   AND i.coluna_relacionada = COALESCE(NULLIF(:coluna_relacionada, ''), i.coluna_relacionada))sql"_s;

// Quarter already produced, by the flag columns of the slaughter record ("A1" .. "B3").
const QString kSqlRegistroAbate = uR"sql(SELECT r.id_registro_abate
  FROM kovra_pec.registro_abate r
 WHERE r.id_registro_abate = :id_registro_abate
   AND CASE :campo WHEN 'A1' THEN r.a1 WHEN 'A2' THEN r.a2 WHEN 'A3' THEN r.a3
                   WHEN 'B1' THEN r.b1 WHEN 'B2' THEN r.b2 WHEN 'B3' THEN r.b3 END = 1)sql"_s;

} // namespace

// Runs once, after the screen's controls, the reader components and Q_DadosEtiqueta exist, because
// it uses them without creating them. A second call would connect the signals again and install a
// second filter, so that each reading would be handled twice.
void TF_PesagemGancheiraDetalhe::CriaLeitura() {
    Q_ParametoCodigoBarras = new TQuery(u"Data_Base"_s, this);
    Q_ParametoCodigoBarras->SQL = kSqlParametoCodigoBarras.split(u'\n');
    Q_DadosEtiqueta->SQL = kSqlDadosEtiqueta.split(u'\n');

    connect(ComDataPacketLeitor, &platform::io::TComDataPacket::Packet, this,
            guarded(this, &TF_PesagemGancheiraDetalhe::ComDataPacketLeitorPacket));
    connect(ComPortLeitor, &platform::io::TComPort::AfterOpen, this,
            guarded(this, &TF_PesagemGancheiraDetalhe::ComPortLeitorAfterOpen));
    connect(chkManual, &QCheckBox::clicked, this, guarded(this, &TF_PesagemGancheiraDetalhe::chkManualClick));
    // While a reader packet is being handled, DistribuiLeitura has already called edtManualIDExit
    // itself. The flag stops the focus change that follows from validating the same label a second
    // time and repeating its messages.
    edtManualID->installEventFilter(new FiltroCampo(edtManualID, {}, [this] {
        if (!m_leituraEmCurso)
            edtManualIDExit();
    }));
}

// Takes one packet from the reader through to the screen: trims it, holds the reader, sends the
// text to the product or label field and moves the focus on, as an operator would with the Tab
// key. A packet of blanks is dropped before the reader is touched.
void TF_PesagemGancheiraDetalhe::ComDataPacketLeitorPacket(const QString& texto) {
    CodBarra = texto.trimmed();
    if (CodBarra.isEmpty())
        return;
    SuspendeLeitor();
    // The reader is given back its normal handling even when a check stops the reading.
    const auto libera = qScopeGuard([this] { LiberaLeitor(); });
    m_leituraEmCurso = true;
    // Guards are undone in reverse order, so the flag falls first and the reader is released last.
    // Both outlive focusNextChild, which is why the exit event it causes still finds the flag set.
    const auto fim = qScopeGuard([this] { m_leituraEmCurso = false; });
    DistribuiLeitura();
    focusNextChild();
}

void TF_PesagemGancheiraDetalhe::ComPortLeitorAfterOpen() {
    // Anything buffered around the opening of the port is thrown away, so that it cannot be taken
    // for the start of the first label.
    ComPortLeitor->ClearBuffer(true, true);
}

// Pairs with LiberaLeitor around the handling of one packet. It applies only to the "S" reader
// type, the same one whose port chkManualClick opens and closes. A port error is swallowed,
// because the label has already arrived and can be processed without this setting.
void TF_PesagemGancheiraDetalhe::SuspendeLeitor() {
    if (parametroPeriferico.TipoLeitor != u"S"_s)
        return;
    try {
        ComPortLeitor->SetDiscardNull(true);
    } catch (const std::exception&) {
    }
}

// Clears what the reader sent while the previous label was being checked, so that a second scan
// made over an open message is not processed afterwards. It runs from a scope guard, whose
// destructor must not let an exception out: one escaping there would end the program, hence the
// catch.
void TF_PesagemGancheiraDetalhe::LiberaLeitor() {
    if (parametroPeriferico.TipoLeitor != u"S"_s)
        return;
    try {
        // The port may have been closed in the meantime, as happens when manual typing is turned
        // on, and then there is no buffer to clear.
        if (ComPortLeitor->Connected())
            ComPortLeitor->ClearBuffer(true, true);
        ComPortLeitor->SetDiscardNull(false);
    } catch (const std::exception&) {
    }
}

void TF_PesagemGancheiraDetalhe::DistribuiLeitura() {
    if (CodBarra.isEmpty())
        return;
    // The product test comes first, since any text it does not recognise is taken for a label. A
    // product code only fills its field; no label check runs for it here.
    if (const auto produto = CodigoProdutoLido(CodBarra)) {
        edtProduto->setText(QString::number(*produto));
        return;
    }
    edtManualID->setText(CodBarra.trimmed());
    // Setting the text by program does not make the field lose focus, so the exit checks are
    // called directly.
    edtManualIDExit();
}

void TF_PesagemGancheiraDetalhe::chkManualClick() {
    // The caption of the button serves as the state: the weighing counts as open whenever the
    // caption differs from TextoAbrirPesagem(). LerEtiqueta relies on the same comparison, so a
    // change of caption elsewhere alters both.
    const bool aberta = btnAbrirPesagem->text() != TextoAbrirPesagem();
    // Typing and the serial reader exclude each other. Ticking the box closes the port and empties
    // the field, which accepts typing only if the weighing is open; unticking locks the field and
    // opens the port again.
    if (chkManual->isChecked()) {
        edtManualID->setReadOnly(!aberta);
        pintaEdit(edtManualID, aberta);
        edtManualID->clear();
        if (parametroPeriferico.TipoLeitor == u"S"_s)
            FechaPorta(ComPortLeitor);
    } else {
        edtManualID->setReadOnly(true);
        pintaEdit(edtManualID, false);
        if (parametroPeriferico.TipoLeitor == u"S"_s)
            AbrePortaLeitor(ComPortLeitor, ComDataPacketLeitor, parametroPeriferico);
    }
    edtManualID->setFocus();
    // With Estorno set, the message already on the screen is left in place.
    if (!Estorno)
        Mensagem(QString());
}

// Closes the query before binding the new values and leaves it open on purpose: edtManualIDExit
// reads QTD_DIGITOS from it straight away, and LerEtiqueta may read the same row later, at
// confirmation.
void TF_PesagemGancheiraDetalhe::LocalizaParametros(double campo_chave, const QString& coluna_relacionada) {
    Q_ParametoCodigoBarras->Close();
    Q_ParametoCodigoBarras->ParamByName(u"campo_chave"_s).SetAsFloat(campo_chave);
    Q_ParametoCodigoBarras->ParamByName(u"coluna_relacionada"_s).SetAsString(coluna_relacionada);
    Q_ParametoCodigoBarras->Open();
}

// Handles a label when it is entered, whether the operator leaves the field or the reader delivers
// a packet. It clears erro, starts the weighing, completes a short typed identity and then
// validates. A blank field returns before any of this, leaving the state of the previous label
// untouched.
void TF_PesagemGancheiraDetalhe::edtManualIDExit() {
    const QString digitado = edtManualID->text().trimmed();
    if (digitado.isEmpty())
        return;
    CodBarra = digitado;
    erro = false;
    // The weighing is switched on before the checks, so every refusal has to switch it off again;
    // the error branch at the end does this for all of them.
    SetPesando(true);
    produto_anterior.clear();

    // "PA" is a code without an identity: it sets piece type 9, counts as read and skips both the
    // completion and the validation, leaving the weighing on.
    if (CodBarra == u"PA"_s) {
        tipo_peca = 9;
        etiqueta_lida = true;
        return;
    }

    const int tamanho = int(CodBarra.size());
    if (chkManual->isChecked() && tamanho < 16) {
        // The parameter row is looked up by the length typed: 8 characters search for key 8 and
        // match only if QTD_DIGITOS is also 8. A null QTD_DIGITOS counts as no match.
        LocalizaParametros(tamanho, u"NUMERO_CAIXA"_s);
        const QVariant digitos = Q_ParametoCodigoBarras->FieldByName(u"QTD_DIGITOS"_s).Value();
        if (!digitos.isNull() && digitos.toInt() == tamanho) {
            tipo_peca = 0;
            etiqueta_lida = true;
        } else {
            CodBarra = CompletaIdentidade(digitado);
            // The completed identity must go back into the field, because the validation below and
            // LerEtiqueta both read the field and not CodBarra.
            edtManualID->setText(CodBarra);
        }
    }

    ValidaEtiquetaRastreabilidade(edtManualID, edtManualID->text(), erro);
    if (erro) {
        // Some refusals (check-weighing, family) leave the scale running on their own; a
        // refused label never keeps the weighing going.
        SetPesando(false);
        LimpaLeituraEtiqueta(true);
        return;
    }
    // The product can be changed only once a label has been accepted.
    btnProduto->setEnabled(true);
    edtProduto->setReadOnly(false);
    pintaEdit(edtProduto, true);
}

// Checks a label of 16 positions: "R", a 13-digit slaughter record, the side and the piece type.
// "R0000000001234A2" is record 1234, side 1, type 2. The method only ever sets erroEtiqueta to
// true, so the caller must clear it beforehand. Most later steps test that flag to avoid piling up
// messages, and they share the row that step 7 loads into Q_DadosEtiqueta.
void TF_PesagemGancheiraDetalhe::ValidaEtiquetaRastreabilidade(QLineEdit* edit, const QString& codigoLido,
                                                               bool& erroEtiqueta) {
    const QString codigo = codigoLido.trimmed();
    if (codigo.isEmpty())
        return;
    const QString ordem = QString::number(Lista().IdTabelaPcp());

    // 1-3: the shape of a traceability label of a pin-bone end.
    if (caractere(codigo, 1).toUpper() != u"R"_s) {
        MostraAviso(18, 18,
                    tr("Operação não permitida! A Etiqueta Lida \"%1\" não é uma etiqueta de Rastreabilidade "
                       "válida!")
                        .arg(codigo));
        SetPesando(false);
        erroEtiqueta = true;
    }
    const QString lado = caractere(codigo, 15);
    // Testing the flag first means that a label wrong in several places gives a single message,
    // for the first problem found.
    if (!erroEtiqueta && lado != u"1"_s && lado != u"2"_s && lado != u"A"_s && lado != u"B"_s) {
        MostraAviso(12, 18,
                    tr("\rOperação não permitida! O código da Banda da carcaça informada está errado! São "
                       "aceitos somente os valores: 1 ou 2 ou A ou B"));
        SetPesando(false);
        erroEtiqueta = true;
    }
    const QString tipo = caractere(codigo, 16);
    if (!erroEtiqueta && tipo != u"2"_s) {
        MostraAviso(
            12, 18,
            tr("\rOperação não permitida! O tipo de carcaça informado está errado! É aceito somente o "
               "valor: 2 (Ponta de Agulha)!"));
        SetPesando(false);
        erroEtiqueta = true;
    }

    // Reopened before the early return, so the parameters are refreshed even when the label is
    // refused; for an accepted shape, the settings read below are the current ones.
    Lista().ReabreParametros();
    if (erroEtiqueta)
        return;

    // 5: the side written the way the plant prints it.
    if (Lista().Parametro(u"VALIDAR_PADRAO_ETQ_RASTREAB"_s).toInt() == 1) {
        const QString padrao = Lista().Parametro(u"PADRAO_ETQ_RASTREABILIDADE"_s).toString().trimmed();
        QString novo = lado;
        if (padrao == u"N"_s)
            novo = lado == u"A"_s ? u"1"_s : lado == u"B"_s ? u"2"_s : lado;
        else if (padrao == u"A"_s)
            novo = lado == u"1"_s ? u"A"_s : lado == u"2"_s ? u"B"_s : lado;
        edtManualID->setText(codigo.left(14) + novo + tipo);
    }

    // mid counts from 0, so this takes characters 2 to 14. The side has passed the check above, so
    // s can only be 1 or 2.
    const QString registro = codigo.mid(1, 13);
    const int s = numeroBanda(lado);

    // 6: carcasses held by their check-weighing.
    const int bloqueio = Lista().Parametro(u"BLOQUEIA_QUARTEIO_PESAGEM_CONF"_s).toInt();
    if (bloqueio == 2) {
        // Mode 2 judges the whole chamber opening. It finds the latest opening that contains this
        // side of the carcass and lists the sequences in it that require check-weighing and have
        // none with situation 'L'. One pending carcass is thus enough to hold back all the others
        // of that opening. A check-weighing with no side recorded counts for the side of the
        // label.
        auto q = consulta(uR"sql(SELECT DISTINCT i.sequencia_abate
  FROM kovra_pec.historico_abertura_camara_item i
  JOIN kovra_pec.registro_abate r ON r.id_registro_abate = i.id_registro_abate
  JOIN kovra_pcp.parametros pp ON pp.codigo_empresa = r.codigo_empresa
 WHERE i.id_historico_abertura_camara =
       (SELECT MAX(h.id_historico_abertura_camara) FROM kovra_pec.historico_abertura_camara_item h
         WHERE h.id_registro_abate = :id_registro_abate AND h.banda = :banda)
   AND i.conferir_pesagem = 1
   AND NOT EXISTS (SELECT 1 FROM kovra_pec.carcaca_pesagem_conferencia c
                    WHERE c.id_registro_abate = i.id_registro_abate AND c.situacao = 'L'
                      AND COALESCE(c.banda, :banda) = i.banda)
 ORDER BY i.sequencia_abate)sql"_s);
        q->ParamByName(u"id_registro_abate"_s).SetAsFloat(double(StrToInt(registro)));
        q->ParamByName(u"banda"_s).SetAsInteger(s);
        q->Open();
        QStringList sequencias;
        for (q->First(); !q->Eof(); q->Next())
            sequencias << QString::number(q->Field(0).AsInteger());
        // The cut to 100 characters only keeps the message readable; it cannot turn a filled list
        // into an empty one, so the decision below is not affected.
        const QString lista = sequencias.join(u',').left(100);
        if (!lista.isEmpty()) {
            MostraAviso(
                12, 18,
                tr("\rAs carcaças de sequência (%1), não estão liberadas na pesagem de conferência! Não "
                   "permitido o quarteio das carcaças dessa câmara!Verifique!")
                    .arg(lista));
            erroEtiqueta = true;
        }
    } else if (bloqueio == 1) {
        // Mode 1 judges this carcass alone, and refuses it in two cases: no check-weighing for the
        // side, or none of them with situation 'L'. The descending order puts the newest
        // check-weighing first, so that is the one whose weight appears in the message.
        auto q = consulta(uR"sql(SELECT c.peso_conferencia,
       CASE WHEN :banda = 1 THEN cp.peso1 ELSE cp.peso2 END AS peso_quente,
       (SELECT COUNT(*) FROM kovra_pec.carcaca_pesagem_conferencia l
         WHERE l.id_registro_abate = c.id_registro_abate AND COALESCE(l.banda, :banda) = :banda
           AND l.situacao = 'L') AS liberadas
  FROM kovra_pec.carcaca_pesagem_conferencia c
  LEFT JOIN kovra_pec.registro_abate r ON r.id_registro_abate = c.id_registro_abate
  LEFT JOIN kovra_pec.carcaca_pesagem cp ON cp.id_carcaca_pesagem = r.id_carcaca_pesagem
 WHERE c.id_registro_abate = :id_registro_abate AND COALESCE(c.banda, :banda) = :banda
 ORDER BY c.id_carcaca_pesagem_conferencia DESC)sql"_s);
        q->ParamByName(u"id_registro_abate"_s).SetAsFloat(double(StrToInt(registro)));
        q->ParamByName(u"banda"_s).SetAsInteger(s);
        q->Open();
        if (q->IsEmpty()) {
            MostraAviso(
                12, 18,
                tr("\rAtenção! Esta carcaça não pode ser quarteada pois não existe Pesagem de Conferência "
                   "para a mesma!"));
            erroEtiqueta = true;
        } else if (q->FieldByName(u"liberadas"_s).AsInteger() == 0) {
            MostraAviso(
                12, 18,
                tr("\rAtenção! Carcaça não pode ser quarteada pois esta com Peso Frio(%1) maior que o "
                   "Peso Quente(%2)!")
                    .arg(platform::text::FloatToStr(q->FieldByName(u"peso_conferencia"_s).AsFloat()),
                         platform::text::FloatToStr(q->FieldByName(u"peso_quente"_s).AsFloat())));
            erroEtiqueta = true;
        }
    }

    // 7: the label's data.
    Q_DadosEtiqueta->Close();
    // The record number passes through a double without loss: 13 digits stay far below 2^53, about
    // 9.0e15, up to which a double holds whole numbers exactly.
    Q_DadosEtiqueta->ParamByName(u"ID_REGISTRO_ABATE"_s).SetAsFloat(double(StrToInt(registro)));
    Q_DadosEtiqueta->ParamByName(u"BANDA"_s).SetAsFloat(s);
    Q_DadosEtiqueta->ParamByName(u"TIPO"_s).SetAsFloat(double(StrToInt(tipo)));
    // The piece's name is shown on the screen, in the operator's language.
    Q_DadosEtiqueta->ParamByName(u"NOME_TRASEIRO"_s).SetAsString(tr("Traseiro"));
    Q_DadosEtiqueta->ParamByName(u"NOME_PONTA_AGULHA"_s).SetAsString(tr("Ponta de Agulha"));
    Q_DadosEtiqueta->ParamByName(u"NOME_DIANTEIRO"_s).SetAsString(tr("Dianteiro"));
    Q_DadosEtiqueta->Open();

    // 8: the order takes this raw material from this slaughter day.
    {
        // Looks for the product of the species, not the one typed by the operator. When the order
        // has several rows for it, only the one with the lowest id_ordem_producao is compared.
        auto q = consulta(uR"sql(SELECT data_abate FROM kovra_pcp.ordem_producao
 WHERE sequencial_produto = :sequencial_produto AND id_tabela_pcp = :id_tabela_pcp
 ORDER BY id_ordem_producao)sql"_s);
        q->ParamByName(u"sequencial_produto"_s)
            .SetAsFloat(Q_DadosEtiqueta->FieldByName(u"SEQUENCIAL_PRODUTO"_s).AsFloat());
        q->ParamByName(u"id_tabela_pcp"_s).SetAsFloat(Lista().IdTabelaPcp());
        q->Open();
        const QString materia = Q_DadosEtiqueta->FieldByName(u"DESCRICAO_PRODUTO"_s).AsString();
        if (q->IsEmpty()) {
            MostraAviso(18, 18,
                        tr("Operação não permitida! A matéria-prima %1\r não está cadastra na OP %2!")
                            .arg(materia, ordem));
            SetPesando(false);
            erroEtiqueta = true;
        } else {
            const QVariant dataOrdem = q->Field(0).Value();
            const QDateTime abate = Q_DadosEtiqueta->FieldByName(u"DATA_ABATE"_s).AsDateTime();
            // An order row without a date accepts any slaughter day. Only the calendar days are
            // compared, so a time of day in either value does not matter.
            if (!dataOrdem.isNull() && q->Field(0).AsDateTime().date() != abate.date()) {
                MostraAviso(18, 18,
                            tr("Operação não permitida! A etiqueta lida pertence a data de abate %1\rnão "
                               "cadastrada na OP %2 para o produto %3")
                                .arg(platform::text::DateTimeToStr(abate), ordem, materia));
                SetPesando(false);
                erroEtiqueta = true;
            }
        }
    }

    const QString produto = edtProduto->text().trimmed();
    // Fixed here for the remaining steps. If step 10 fills the product field by itself, this stays
    // false and steps 11 to 13 are skipped, since step 10 has already called edtProdutoExit for
    // that product.
    const bool comProduto = !produto.isEmpty();

    // 9: the typed product is on the order.
    if (!erroEtiqueta && comProduto) {
        auto q = consulta(uR"sql(SELECT 1 FROM kovra_pcp.item_tabela_pcp
 WHERE sequencial_produto = :sequencial_produto AND id_tabela_pcp = :id_tabela_pcp)sql"_s);
        q->ParamByName(u"sequencial_produto"_s).SetAsFloat(SequencialProduto(produto));
        q->ParamByName(u"id_tabela_pcp"_s).SetAsFloat(Lista().IdTabelaPcp());
        q->Open();
        if (q->IsEmpty()) {
            MostraAviso(
                12, 18,
                tr("\rOperação não permitida! O produto %1 não está cadastrado na \rOP %2!")
                    .arg(BuscaValor(u"KOVRA_VEN.PRODUTO"_s, u"DESCRICAO"_s, u"CODIGO_PRODUTO"_s, produto)
                             .toString(),
                         ordem));
            SetPesando(false);
            erroEtiqueta = true;
        }
    }

    // 10: products of the order's family made from this carcass product.
    const double produtoCarcaca = Q_DadosEtiqueta->FieldByName(u"SEQUENCIAL_PRODUTO_CARCACA"_s).AsFloat();
    // Zero means that the carcass has no product of its own, as in the first part of
    // kSqlDadosEtiqueta, and there is then nothing to match against the family.
    if (!erroEtiqueta && produtoCarcaca != 0) {
        QString sql = uR"sql(SELECT DISTINCT pr.codigo_produto
  FROM kovra_pcp.grupo g
  JOIN kovra_pcp.grupo_materia_prima gm ON gm.id_grupo = g.id_grupo
  JOIN kovra_pcp.familia_materia_prima fmp ON fmp.id_familia_materia_prima = gm.id_familia_materia_prima
                                           AND fmp.id_familia = g.id_familia
  JOIN kovra_ven.produto pc ON pc.codigo_material = fmp.codigo_material
  JOIN kovra_ven.produto pr ON pr.id_grupo = g.id_grupo
  JOIN kovra_pcp.item_tabela_pcp it ON it.sequencial_produto = pr.sequencial_produto
 WHERE g.id_familia = :id_familia
   AND pc.sequencial_produto = :sequencial_produto_carcaca
   AND it.id_tabela_pcp = :id_tabela_pcp
   AND (:todos = 1 OR pr.codigo_produto = :codigo_produto))sql"_s;
        if (codigo.size() > 15) {
            const QString tipos = TiposPecaPermitidos(int(StrToInt(tipo)));
            // For type 2 the added line reads "AND pr.tipo_peca IN (2, 4, 6)". An empty list would
            // be invalid SQL, so it becomes a condition that no row meets. The text is joined into
            // the statement because a list cannot be bound as one parameter; it comes from the
            // constants in TiposPecaPermitidos.
            sql += tipos.isEmpty() ? u"\n   AND 1 = 0"_s : u"\n   AND pr.tipo_peca IN ("_s + tipos + u")"_s;
        }
        auto q = consulta(sql);
        q->ParamByName(u"id_familia"_s).SetAsFloat(Lista().IdFamilia());
        q->ParamByName(u"sequencial_produto_carcaca"_s).SetAsFloat(produtoCarcaca);
        q->ParamByName(u"id_tabela_pcp"_s).SetAsFloat(Lista().IdTabelaPcp());
        // With a typed product the query answers whether that product is allowed. Without one it
        // returns all the candidates: a single one is filled in for the operator, while none or
        // several leave the field empty.
        q->ParamByName(u"todos"_s).SetAsInteger(comProduto ? 0 : 1);
        q->ParamByName(u"codigo_produto"_s).SetAsString(produto);
        q->Open();
        if (q->IsEmpty() && comProduto) {
            MostraAviso(
                12, 18,
                tr("\rAtenção!O Produto %1 não esta parametrizado como matéria-prima da família  %2 - %3 "
                   "da carcaça lida")
                    .arg(Q_DadosEtiqueta->FieldByName(u"DESCRICAO_PRODUTO_ESTOQUE"_s).AsString(),
                         Lista().CodigoFamilia(), Lista().DescricaoFamilia()));
            erroEtiqueta = true;
        } else if (q->RecordCount() == 1 && !comProduto) {
            edtProduto->setText(q->Field(0).AsString());
            edtProdutoExit();
        }
    }

    // 11: the typed product takes this species.
    if (!erroEtiqueta && comProduto) {
        auto q = consulta(uR"sql(SELECT 1 FROM KOVRA_PCP.PARAMETRO_QUARTEIO_ESPECIE
 WHERE SEQUENCIAL_PRODUTO = :sequencial_produto AND ID_ESPECIE_GADO = :id_especie_gado)sql"_s);
        q->ParamByName(u"sequencial_produto"_s).SetAsFloat(SequencialProduto(produto));
        q->ParamByName(u"id_especie_gado"_s)
            .SetAsFloat(Q_DadosEtiqueta->FieldByName(u"ID_ESPECIE"_s).AsFloat());
        q->Open();
        if (q->IsEmpty()) {
            MostraAviso(
                12, 18,
                tr("\rOperação não permitida! A espécie da matéria prima não esta cadastrada como espécie "
                   "de gado permitida nos Parâmetros do Quarteio do Produto."));
            SetPesando(false);
            erroEtiqueta = true;
        }
    }

    // 12: and this sex, unless it ignores the sex.
    if (!erroEtiqueta && comProduto) {
        // Only the value 1 switches the comparison off; a null setting still requires the sex of
        // the product to equal that of the species.
        const QVariant ignorar = BuscaValor(u"KOVRA_VEN.PRODUTO"_s, u"IGNORAR_SEXO"_s,
                                            u"SEQUENCIAL_PRODUTO"_s, SequencialProduto(produto));
        if (ignorar.isNull() || ignorar.toInt() != 1) {
            const QString sexo =
                BuscaValor(u"KOVRA_VEN.PRODUTO"_s, u"SEXO"_s, u"CODIGO_PRODUTO"_s, produto).toString();
            if (sexo != Q_DadosEtiqueta->FieldByName(u"SEXO"_s).AsString()) {
                MostraAviso(12, 18,
                            tr("\rO sexo do produto não é o mesmo da espécie de gado da matéria-prima!"));
                SetPesando(false);
                erroEtiqueta = true;
            }
        }
    }

    // 13
    if (comProduto && !erroEtiqueta && edit == edtManualID)
        edtProdutoExit();
}

// Repeats the reading at confirmation, starting from the text in the field, and fills the members
// that describe the carcass: record, side, species, slaughter line, piece type, weighing and sex.
// A refusal is reported through erro and stops the weighing. A blank field returns with erro
// false, so that value alone does not prove that a label was read.
void TF_PesagemGancheiraDetalhe::LerEtiqueta() {
    erro = false;
    if (edtManualID->text().trimmed().isEmpty())
        return;

    // 1-2: the identity completed and checked for shape.
    CodBarra = edtManualID->text().trimmed();
    int tamanho = int(CodBarra.size());
    if (chkManual->isChecked() && tamanho < 16) {
        CodBarra = CompletaIdentidade(CodBarra);
        edtManualID->setText(CodBarra);
        tamanho = int(CodBarra.size());
    }
    bool valido = false;
    // Exactly 16 characters are required. A label starting with "R" passes at once; any other
    // needs a last digit from 1 to 3, or a configured length equal to its own.
    if (tamanho == 16) {
        if (caractere(CodBarra, 1) == u"R"_s)
            valido = true;
        else {
            const qint64 tipo = StrToInt(caractere(CodBarra, 16));
            valido = (tipo >= 1 && tipo <= 3) ||
                     (Q_ParametoCodigoBarras->Active() &&
                      Q_ParametoCodigoBarras->FieldByName(u"QTD_DIGITOS"_s).AsInteger() == tamanho);
        }
    }
    if (!valido) {
        CaixaMensagem(tr("Código de Barras Inválido!"), 24);
        edtManualID->clear();
        edtManualID->setFocus();
        erro = true;
        SetPesando(false);
        return;
    }

    // 3-5: the slaughter record.
    const TIdentidadeEtiqueta identidade = DecodificaIdentidade(CodBarra);
    id_registro_abate = identidade.id_registro_abate;
    banda = identidade.banda;
    {
        auto q = consulta(
            uR"sql(SELECT R.ID_ESPECIE, R.DATA_ABATE, R.ID_LINHA_ABATE, L.DESCRICAO AS DESCRICAO_LINHA,
       COALESCE(R.ID_LINHA_ABATE_B, R.ID_LINHA_ABATE) AS ID_LINHA_ABATE_B,
       COALESCE(LB.DESCRICAO, L.DESCRICAO) AS DESCRICAO_LINHA_B
  FROM KOVRA_PEC.REGISTRO_ABATE R
  LEFT JOIN KOVRA_PEC.LINHA_ABATE L ON L.ID_LINHA_ABATE = R.ID_LINHA_ABATE
  LEFT JOIN KOVRA_PEC.LINHA_ABATE LB ON LB.ID_LINHA_ABATE = R.ID_LINHA_ABATE_B
 WHERE R.ID_REGISTRO_ABATE = :id_registro_abate)sql"_s);
        q->ParamByName(u"id_registro_abate"_s).SetAsFloat(id_registro_abate);
        q->Open();
        id_especie = q->FieldByName(u"ID_ESPECIE"_s).AsFloat();
        data_abate = q->FieldByName(u"DATA_ABATE"_s).Value();
        if (banda == 1) {
            id_linha_abate = q->FieldByName(u"ID_LINHA_ABATE"_s).AsFloat();
            descricao_linha = q->FieldByName(u"DESCRICAO_LINHA"_s).AsString();
        } else if (banda == 2) {
            id_linha_abate = q->FieldByName(u"ID_LINHA_ABATE_B"_s).AsFloat();
            descricao_linha = q->FieldByName(u"DESCRICAO_LINHA_B"_s).AsString();
        }
    }
    {
        auto q = consulta(uR"sql(SELECT ID_ESPECIE_GADO, DESCRICAO FROM KOVRA_PEC.ESPECIE_GADO
 WHERE ID_ESPECIE_GADO = :id_especie)sql"_s);
        q->ParamByName(u"id_especie"_s).SetAsFloat(id_especie);
        q->Open();
        descricao_especie =
            q->IsEmpty() ? QString()
                         : QString::number(q->Field(0).AsInteger()) + u" - "_s + q->Field(1).AsString();
    }

    const QString produto = edtProduto->text().trimmed();
    const double sequencial = SequencialProduto(produto);

    // 6: the product may come from this slaughter line.
    if (id_linha_abate != 0) {
        auto q = consulta(uR"sql(SELECT ID_LINHA_ABATE FROM KOVRA_PCP.PARAMETRO_QUARTEIO_LINHA
 WHERE SEQUENCIAL_PRODUTO = :sequencial_produto)sql"_s);
        q->ParamByName(u"sequencial_produto"_s).SetAsFloat(sequencial);
        q->Open();
        // A product with no lines registered accepts any line; the restriction exists only once at
        // least one is listed. A carcass whose line is 0 does not reach this check.
        if (!q->IsEmpty() && !q->Locate(u"ID_LINHA_ABATE"_s, id_linha_abate)) {
            MostraAviso(12, 18,
                        tr("\rOperação não permitida! \rA carcaça lida pertence a linha  \"%1\",  que não é "
                           "permitida para esse produto.")
                            .arg(descricao_linha));
            edtManualID->setFocus();
            erro = true;
            // Like every other refusal of the label, it stops the weighing until a new reading.
            SetPesando(false);
            return;
        }
    }

    // 7: and from this species.
    {
        auto q = consulta(uR"sql(SELECT ID_ESPECIE_GADO FROM KOVRA_PCP.PARAMETRO_QUARTEIO_ESPECIE
 WHERE SEQUENCIAL_PRODUTO = :sequencial_produto)sql"_s);
        q->ParamByName(u"sequencial_produto"_s).SetAsFloat(sequencial);
        q->Open();
        // As with the lines, an empty list means no restriction on species.
        if (!q->IsEmpty() && !q->Locate(u"ID_ESPECIE_GADO"_s, id_especie)) {
            MostraAviso(
                12, 18,
                tr("\rOperação não permitida! \rA carcaça lida é da espécie \"%1\" que não é permitida "
                   "para esse produto.")
                    .arg(descricao_especie));
            edtManualID->setFocus();
            erro = true;
            SetPesando(false);
        }
    }

    // Shared by the three ways of finding a repeated label: its own flag column, the flag of a
    // related piece, and a stored quartering. Both fields are emptied so that the next reading
    // starts from nothing.
    const auto jaLida = [this] {
        CaixaMensagem(tr("Esta Etiqueta já foi lida!"), 28);
        edtProduto->clear();
        edtManualID->clear();
        erro_codigo_barras = true;
        erro = true;
        SetPesando(false);
    };
    // campo is the side letter followed by the piece type, such as "A2", and selects the flag
    // column inside the SQL. A row comes back only when that flag is 1, so a null flag counts as
    // not produced.
    const auto quartoProduzido = [](qint64 registro, const QString& campo) {
        auto q = consulta(kSqlRegistroAbate);
        q->ParamByName(u"id_registro_abate"_s).SetAsFloat(registro);
        q->ParamByName(u"campo"_s).SetAsString(campo);
        q->Open();
        return !q->IsEmpty();
    };

    // 8: the quarter already produced, the slaughter age and the pieces it is made into.
    if (quartoProduzido(id_registro_abate, CodBarra.mid(14, 2))) {
        jaLida();
        return;
    }
    if (!data_abate.isNull()) {
        // Counts calendar days up to DataServidor() rather than the clock of this station. A null
        // limit counts as 0, which allows only carcasses slaughtered on the same day. With a limit
        // of 3, a carcass of the 10th passes until the 13th and is refused on the 14th, when the
        // count is 4.
        const qint64 dias = data_abate.toDateTime().date().daysTo(DataServidor().date());
        const QVariant limiteLinha = Lista().CampoLinha(u"DIAS_LIMITE_DATA_ABATE"_s);
        const qint64 limite = limiteLinha.isNull() ? 0 : limiteLinha.toLongLong();
        if (dias > limite) {
            MostraMensagemPadrao(
                tr("Essa carcaça foi abatida a (%1) dias! Não é permitido quartear carcaças com "
                   "mais de (%2 ) dias de abate!")
                    .arg(QString::number(dias), QString::number(limite)),
                18, false);
            edtProduto->clear();
            edtManualID->clear();
            erro_codigo_barras = true;
            erro = true;
            SetPesando(false);
            return;
        }
    }
    {
        // Finds the other piece types that the product's composition draws on, leaving out the
        // type of the label itself, since that one has just been tested.
        auto q = consulta(uR"sql(SELECT DISTINCT f.referencia_rastreabilidade
  FROM kovra_ven.composicao_rastreabilidade c
  JOIN kovra_ven.produto prp ON prp.sequencial_produto = c.sequencial_produto
  JOIN kovra_ven.produto prf ON prf.sequencial_produto = c.sequencial_produto_composicao
  JOIN kovra_pcp.familia_materia_prima fm ON fm.codigo_material = prf.codigo_material
  JOIN kovra_pcp.familia f ON f.id_familia = fm.id_familia
 WHERE prp.codigo_produto = :codigo_produto AND f.referencia_rastreabilidade <> :tipo)sql"_s);
        q->ParamByName(u"codigo_produto"_s).SetAsString(produto);
        q->ParamByName(u"tipo"_s).SetAsFloat(double(StrToInt(caractere(CodBarra, 16))));
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            // Each type found is joined to the side of the label: for a label ending in A2 and a
            // type 1, the column a1 is tested. If that piece has already been produced, this label
            // is refused as read.
            if (quartoProduzido(id_registro_abate,
                                caractere(CodBarra, 15) + QString::number(q->Field(0).AsInteger()))) {
                jaLida();
                return;
            }
        }
    }

    // 9: the carcass weighing, its disqualifications and the quarter not yet weighed.
    if (banda == 1 || banda == 2) {
        tipo_peca = int(StrToInt(caractere(CodBarra, 16)));
        // The anomalies come through a left join, so a carcass without any still gives one row,
        // with a null reason. An empty result therefore means that the record or its weighing does
        // not exist. Several anomalies repeat the same carcass data, one row for each.
        auto q =
            consulta(uR"sql(SELECT CP.ID_CARCACA_PESAGEM, CP.SEXO, R.DATA_ABATE, HA.MOTIVO_DESCLASSIFICACAO
  FROM KOVRA_PEC.REGISTRO_ABATE R
  JOIN KOVRA_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM
  LEFT JOIN KOVRA_PEC.HISTORICO_ANOMALIA HA ON HA.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE
 WHERE R.ID_REGISTRO_ABATE = :id_registro_abate
 ORDER BY HA.ID_HISTORICO_ANOMALIA)sql"_s);
        q->ParamByName(u"id_registro_abate"_s).SetAsFloat(id_registro_abate);
        q->Open();
        if (q->IsEmpty()) {
            historico_estoque = u"( X )"_s;
            CaixaMensagem(tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 18);
            edtManualID->clear();
            erro_codigo_barras = true;
            erro = true;
            SetPesando(false);
            return;
        }

        QStringList motivos;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString m = q->FieldByName(u"MOTIVO_DESCLASSIFICACAO"_s).AsString().trimmed();
            if (!m.isEmpty())
                motivos << m;
        }
        // The two modes differ in strictness. With 0, and a list loaded for the product, every
        // reason must be on the list; with 1, a single listed reason is enough. For reasons X and
        // Y with only X listed, the first mode refuses because of Y and the second accepts.
        const int bloqMotivo = Lista().Parametro(u"UTILIZA_BLOQ_MOT_DESCLAS_QUART"_s).toInt();
        const bool listaParametro =
            Q_ParametroQuarteioProdutoMotivo->Active() && !Q_ParametroQuarteioProdutoMotivo->IsEmpty();
        if (listaParametro && bloqMotivo == 0) {
            for (const QString& m : std::as_const(motivos)) {
                if (!Q_ParametroQuarteioProdutoMotivo->Locate(u"SIGLA"_s, m)) {
                    MostraMensagemPadrao(
                        tr("Operação não Permitida! Etiqueta lida Desclassificada com o Motivo %1, Motivo "
                           "Desclassificação não permitido para este Produto, verifique os Parâmetros do "
                           "Quarteio.")
                            .arg(m),
                        24, true);
                    edtManualID->clear();
                    erro_codigo_barras = true;
                    erro = true;
                    SetPesando(false);
                    return;
                }
            }
        } else if (bloqMotivo == 1) {
            q->First();
            if (!q->FieldByName(u"MOTIVO_DESCLASSIFICACAO"_s).AsString().trimmed().isEmpty()) {
                // Stays false when the list of reasons is not open, so a disqualified carcass is
                // refused rather than let through.
                bool algum = false;
                for (const QString& m : std::as_const(motivos))
                    algum = algum || (Q_MotivoDesclassificacaoProduto->Active() &&
                                      Q_MotivoDesclassificacaoProduto->Locate(u"SIGLA"_s, m));
                if (!algum) {
                    MostraMensagemPadrao(tr("Operação não Permitida! Etiqueta lida Desclassificada com o "
                                            "Motivo: %1. Verifique o "
                                            "Cadastro de Motivo Desclassificação")
                                             .arg(motivos.join(u", "_s)),
                                         16, true);
                    edtManualID->clear();
                    erro_codigo_barras = true;
                    erro = true;
                    SetPesando(false);
                    return;
                }
            }
        }

        // The flag columns were tested above; this looks for the quartering itself, by record,
        // side and piece type. Reversed ones have data_estorno filled and are left out, so a piece
        // whose quartering was reversed does not count as read here.
        auto v = consulta(uR"sql(SELECT q.id_quarteio FROM kovra_pcp.quarteio q
 WHERE q.id_registro_abate = :id_registro_abate AND q.tipo_peca = :tipo_peca AND q.banda = :banda
   AND q.data_estorno IS NULL)sql"_s);
        v->ParamByName(u"id_registro_abate"_s).SetAsFloat(id_registro_abate);
        v->ParamByName(u"tipo_peca"_s).SetAsInteger(tipo_peca);
        v->ParamByName(u"banda"_s).SetAsInteger(banda);
        v->Open();
        if (!v->IsEmpty()) {
            jaLida();
            return;
        }
        // The loops above leave the cursor past the last row, so it must return to the first
        // before the fields are read.
        q->First();
        id_carcaca_pesagem = int(q->FieldByName(u"ID_CARCACA_PESAGEM"_s).AsInteger());
        sexo_carcaca = q->FieldByName(u"SEXO"_s).AsString();
        data_abate = q->FieldByName(u"DATA_ABATE"_s).Value();
        etiqueta_lida = true;
        // Confirming a label does not start the scale by itself: the weighing resumes only if it
        // has already been opened, which the button's caption tells.
        if (btnAbrirPesagem->text() != TextoAbrirPesagem())
            SetPesando(true);
        return;
    }

    // 10
    CaixaMensagem(tr("Código de Barras Inválido!"), 28);
    edtManualID->clear();
    erro_codigo_barras = true;
    erro = true;
    SetPesando(false);
}

// The result is placed as it stands inside an SQL IN list, so it must remain a plain list of
// numbers. Types 1 and 2 also admit 4 and 6, while type 3 admits only 6 besides itself. An unknown
// type gives an empty text, which the caller turns into a condition that matches nothing.
QString TF_PesagemGancheiraDetalhe::TiposPecaPermitidos(int tipo) {
    switch (tipo) {
    case 1:
        return u"1, 4, 6"_s;
    case 2:
        return u"2, 4, 6"_s;
    case 3:
        return u"3, 6"_s;
    default:
        return QString();
    }
}

// The text appears in lblPnlMsg at size fonteLinha; fonte applies to Panel1, which is hidden here,
// so changing it does not alter the visible text.
void TF_PesagemGancheiraDetalhe::MostraAviso(int fonte, int fonteLinha, const QString& texto) {
    TF_Mensagem aviso(this);
    aviso.Panel1->SetCaption(QString());
    QFont principal = aviso.Panel1->font();
    principal.setPointSize(fonte);
    aviso.Panel1->setFont(principal);
    aviso.Panel1->hide();
    aviso.pnlMsgLinhas->show();
    QFont linha = aviso.lblPnlMsg->font();
    linha.setPointSize(fonteLinha);
    aviso.lblPnlMsg->setFont(linha);
    aviso.lblPnlMsg->setText(texto);
    // Blocks until the operator closes the message, and only then does the check that called it
    // continue. The focus lost to this window carries the window-activation reason, so FiltroCampo
    // does not take it for an exit and start the validation again.
    aviso.ShowModal();
}
