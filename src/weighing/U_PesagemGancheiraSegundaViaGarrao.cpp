/*
 * Takes a slaughter date, a sequence, cuts, sides and a printer port, and prints the matching
 * labels again. The confirm click checks the entries, puts the ticked cuts and sides into
 * KOVRA.CLAUSULA_IN and calls Imprime, which reads the slaughter record, the parameters of its
 * company and the layout's SQL, in that order. A layout with novo_layout set goes to
 * TGeraEtiquetaTesteira; another is composed into text here. Q_RegistroAbate must stay on its
 * record while parameters are filled, and TempSQL, porta and Q_Sql carry the results of Imprime
 * into ImprimeLayoutCampos.
 */
#include "weighing/U_PesagemGancheiraSegundaViaGarrao.h"

#include "forms/NumEdit.h"
#include "host-bridge/U_KOVRA.h"
#include "labels/U_GeraEtiquetaProducao.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/print/PortOutput.h"
#include "platform/print/Spooler.h"
#include "platform/text/FormatFloat.h"
#include "platform/text/IniFiles.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::FieldType;
using platform::db::TQuery;
using platform::ui::guarded;
using platform::ui::MessageKind;

namespace {

const QString kDataBase = QStringLiteral("Data_Base");
// FormShow reads and done writes under this section and key; both must use the same pair or the
// port is not found again.
const QString kSecao = QStringLiteral("TF_PesagemGancheiraSegundaViaGarrao");
const QString kChave = QStringLiteral("PORT");
// Translated where it is shown: the translator is installed only after statics are built.
const char* const kSemDados = QT_TRANSLATE_NOOP(
    "TF_PesagemGancheiraSegundaViaGarrao",
    "ATENÇÃO! Não foi encontrado dados para a Data Abate e Sequencia informada. Por favor verifique.");

// These numbers are stored in CLAUSULA_IN and compared with the ORIGEM column of the layout's
// rows, so they have to agree with the values the layout SQL returns.
enum Peca { pcTraseiro = 1, pcPontaAgulha = 2, pcDianteiro = 3 };

// A column name as the statement reports it, quoted, so the reference keeps its letter case
// on every backend.
QString identificador(const QString& nome) {
    // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
    // early.
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

TF_PesagemGancheiraSegundaViaGarrao::TF_PesagemGancheiraSegundaViaGarrao(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_PesagemGancheiraSegundaViaGarrao"));
    setWindowTitle(tr("Impressão 2ª Via Etiqueta Garrão"));
    B_Confirmar = AddToolButton(QStringLiteral("B_Confirmar"), tr("&Confirmar"),
                                tr("Imprime a 2ª via das etiquetas de garrão"));
    // The confirmation comes before the exit button.
    ToolBarButtons->removeWidget(B_Confirmar);
    ToolBarButtons->insertWidget(0, B_Confirmar);

    // The queries are children of the form and only receive their text here; none is opened before
    // Imprime.
    Q_RegistroAbate = new TQuery(kDataBase, this);
    Q_RegistroAbate->setObjectName(QStringLiteral("Q_RegistroAbate"));
    // The day as a bound range, so an index on the date serves and a stored time of day
    // does not hide the record.
    Q_RegistroAbate->SQL = {
        QStringLiteral(
            "SELECT r.sequencia_abate, r.data_abate, r.cracha, r.codigo_empresa, r.id_carcaca_pesagem"),
        QStringLiteral("  FROM kovra_pec.registro_abate r"),
        QStringLiteral(" WHERE r.data_abate >= :data_abate AND r.data_abate < :data_abate_fim"),
        QStringLiteral("   AND r.sequencia_abate = :sequencia"),
    };
    Q_ParametroGado = new TQuery(kDataBase, this);
    Q_ParametroGado->setObjectName(QStringLiteral("Q_ParametroGado"));
    // A missing or zero label count becomes 1. The left join keeps the company's row even when it
    // has no layout, which lets Imprime tell a layout that was not chosen from one that is
    // inactive.
    Q_ParametroGado->SQL = {
        QStringLiteral("SELECT p.layout_etiqueta_classificacao,"),
        QStringLiteral("       CASE WHEN COALESCE(p.quantidade_etiquetas, 0) = 0 THEN 1"),
        QStringLiteral("            ELSE p.quantidade_etiquetas END AS quantidade_etiquetas,"),
        QStringLiteral("       l.ativo AS etiqueta_classificacao_ativa, l.novo_layout"),
        QStringLiteral("  FROM kovra_pec.parametros p"),
        QStringLiteral(
            "  LEFT JOIN kovra_ven.layout_exp l ON l.id_layout_exp = p.layout_etiqueta_classificacao"),
        QStringLiteral(" WHERE p.codigo_empresa = :codigo_empresa"),
    };
    Q_Campos = new TQuery(kDataBase, this);
    Q_Campos->setObjectName(QStringLiteral("Q_Campos"));
    // The order matters: it becomes the column order of the composed SELECT, and
    // ImprimeLayoutCampos starts a new output line where neighbouring columns change their prefix.
    Q_Campos->SQL = {
        QStringLiteral("SELECT R.ORDEM AS ORDEM_REGISTRO, L.ID_LAYOUT_EXP_CAMPO, L.ID_LAYOUT_EXP_REGISTRO,"),
        QStringLiteral("       L.ORDEM, L.NOME, L.TIPO, L.FORMATO, L.TAMANHO, L.CONTEUDO"),
        QStringLiteral("  FROM KOVRA_VEN.LAYOUT_EXP_CAMPO L"),
        QStringLiteral(
            "  JOIN KOVRA_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = L.ID_LAYOUT_EXP_REGISTRO"),
        QStringLiteral(" WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP"),
        QStringLiteral(" ORDER BY R.ORDEM, L.ORDEM"),
    };
    // Has no fixed statement: it first runs the layout's own SQL, then the SELECT composed around
    // it.
    Q_Sql = new TQuery(kDataBase, this);
    Q_Sql->setObjectName(QStringLiteral("Q_Sql"));

    auto* v = new QVBoxLayout(ClientArea);
    v->setContentsMargins(10, 10, 10, 10);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(tr("Data Abate"), ClientArea), 0, 0);
    edtDataAbate = new QLineEdit(ClientArea);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    // The blank after the semicolon is the filler character. An empty box still returns the
    // slashes, so emptiness is tested through DataAbate and not by comparing the text with an
    // empty string.
    edtDataAbate->setInputMask(QStringLiteral("99/99/9999; "));
    edtDataAbate->setMaximumWidth(110);
    g->addWidget(edtDataAbate, 0, 1);
    g->addWidget(new QLabel(tr("Sequência"), ClientArea), 1, 0);
    edtSequencia = new TNumEdit(ClientArea);
    edtSequencia->setObjectName(QStringLiteral("edtSequencia"));
    edtSequencia->SetDecimals(0);
    edtSequencia->setMaximumWidth(110);
    g->addWidget(edtSequencia, 1, 1);
    g->addWidget(new QLabel(tr("Peça:"), ClientArea), 2, 0);
    auto* pecas = new QHBoxLayout;
    chkTraserio = new QCheckBox(tr("Traseiro"), ClientArea);
    chkTraserio->setObjectName(QStringLiteral("chkTraserio"));
    chkPontaAgulha = new QCheckBox(tr("Ponta De Agulha"), ClientArea);
    chkPontaAgulha->setObjectName(QStringLiteral("chkPontaAgulha"));
    chkDianteiro = new QCheckBox(tr("Dianteiro"), ClientArea);
    chkDianteiro->setObjectName(QStringLiteral("chkDianteiro"));
    // All three start ticked, as do both sides below, so a confirmation without further choice
    // covers the whole carcass.
    for (QCheckBox* c : {chkTraserio, chkPontaAgulha, chkDianteiro}) {
        c->setChecked(true);
        pecas->addWidget(c);
    }
    pecas->addStretch(1);
    g->addLayout(pecas, 2, 1);
    g->addWidget(new QLabel(tr("Banda:"), ClientArea), 3, 0);
    auto* bandas = new QHBoxLayout;
    chkBandaA = new QCheckBox(QStringLiteral("A"), ClientArea);
    chkBandaA->setObjectName(QStringLiteral("chkBandaA"));
    chkBandaB = new QCheckBox(QStringLiteral("B"), ClientArea);
    chkBandaB->setObjectName(QStringLiteral("chkBandaB"));
    for (QCheckBox* c : {chkBandaA, chkBandaB}) {
        c->setChecked(true);
        bandas->addWidget(c);
    }
    bandas->addStretch(1);
    g->addLayout(bandas, 3, 1);
    g->addWidget(new QLabel(tr("Porta Impressora"), ClientArea), 4, 0);
    cmbPortaImpressora = new QComboBox(ClientArea);
    cmbPortaImpressora->setObjectName(QStringLiteral("cmbPortaImpressora"));
    cmbPortaImpressora->setEditable(true);
    // A typed port is used as it stands but is not added to the list.
    cmbPortaImpressora->setInsertPolicy(QComboBox::NoInsert);
    cmbPortaImpressora->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("LPT1"),
                                  QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                                  QStringLiteral("COM2"), QStringLiteral("COM3")});
    g->addWidget(cmbPortaImpressora, 4, 1);
    v->addLayout(g);
    v->addStretch(1);
    resize(460, 260);

    connect(B_Confirmar, &QToolButton::clicked, this,
            guarded(this, &TF_PesagemGancheiraSegundaViaGarrao::B_ConfirmarClick));
}

// Built from the current directory at each call, so the port is read from and saved to the same
// file as long as that directory stays the same.
QString TF_PesagemGancheiraSegundaViaGarrao::ArquivoPorta() {
    return QDir::current().filePath(QStringLiteral("PORT.INI"));
}

// A show event comes each time the window appears; the flag lets the port be restored the first
// time only, so a later show does not replace what the operator chose. It is set before FormShow,
// so an error there does not cause a second attempt.
void TF_PesagemGancheiraSegundaViaGarrao::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    platform::ui::runGuarded([this] { FormShow(); });
}

void TF_PesagemGancheiraSegundaViaGarrao::FormShow() {
    // The first item is selected before the read because its text, "PRN", is the default passed to
    // ReadString when the file holds no port.
    cmbPortaImpressora->setCurrentIndex(0);
    const platform::text::TIniFile ini(ArquivoPorta());
    const QString lida = ini.ReadString(kSecao, kChave, cmbPortaImpressora->currentText());
    // "LPT1" is found in the list and selected. A stored name that is not in the list goes into
    // the edit field, so a typed port survives a restart.
    const int i = cmbPortaImpressora->findText(lida, Qt::MatchExactly);
    if (i >= 0)
        cmbPortaImpressora->setCurrentIndex(i);
    else
        cmbPortaImpressora->setEditText(lida);
}

// Saves the port for every result, cancelled or not. Before the first show the box does not yet
// hold the stored port, and saving then would overwrite it; hence the test of m_mostrado.
void TF_PesagemGancheiraSegundaViaGarrao::done(int result) {
    if (m_mostrado)
        platform::ui::runGuarded([this] {
            platform::text::TIniFile ini(ArquivoPorta());
            ini.WriteString(kSecao, kChave, cmbPortaImpressora->currentText());
        });
    TF_Single_Form5::done(result);
}

// Day and month need two digits and the year four, and the day must exist: 31/02/2024 gives an
// invalid date.
QDate TF_PesagemGancheiraSegundaViaGarrao::DataAbate() const {
    return QDate::fromString(edtDataAbate->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

void TF_PesagemGancheiraSegundaViaGarrao::SetDataAbate(const QDate& data) {
    // An invalid date empties the box, and DataAbate then returns an invalid date again.
    edtDataAbate->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TF_PesagemGancheiraSegundaViaGarrao::Informacao(const QString& texto) {
    platform::ui::showMessage(MessageKind::Information, tr("..::Informação::.."), texto);
}

// The checks stop at the first entry that fails and report that one alone. The selection lists are
// not touched until all of them have passed.
void TF_PesagemGancheiraSegundaViaGarrao::B_ConfirmarClick() {
    if (!DataAbate().isValid()) {
        Informacao(tr("ATENÇÃO! É necessário informar a Data do Abate. Por favor verifique."));
        return;
    }
    if (edtSequencia->Value() <= 0) {
        Informacao(tr("ATENÇÃO! É necessário informar a Sequencia do Abate. Por favor verifique."));
        return;
    }
    if (!chkTraserio->isChecked() && !chkPontaAgulha->isChecked() && !chkDianteiro->isChecked()) {
        Informacao(tr("É necessário informar uma das peças para realizar a impressão!"));
        return;
    }
    if (!chkBandaA->isChecked() && !chkBandaB->isChecked()) {
        Informacao(tr("É necessário informar uma das bandas para realizar a impressão!"));
        return;
    }
    // Both keys are cleared before they are filled; values left from an earlier print would
    // otherwise widen this choice. With Traseiro, Dianteiro and side B ticked, key 1 receives 1
    // and 3 and key 2 receives "B". Imprime reads key 1 from NUMERO and key 2 from CARACTER.
    LimpaClausulaIn(1);
    LimpaClausulaIn(2);
    if (chkTraserio->isChecked())
        InsereClausulaIn(1, double(pcTraseiro));
    if (chkPontaAgulha->isChecked())
        InsereClausulaIn(1, double(pcPontaAgulha));
    if (chkDianteiro->isChecked())
        InsereClausulaIn(1, double(pcDianteiro));
    if (chkBandaA->isChecked())
        InsereClausulaIn(2, QStringLiteral("A"));
    if (chkBandaB->isChecked())
        InsereClausulaIn(2, QStringLiteral("B"));
    Imprime();
}

// Fills just those parameters the statement really has, from the current row of Q_RegistroAbate,
// which must be open. A parameter with another name is left as it is. Needed again after each
// change of Q_Sql's text.
void TF_PesagemGancheiraSegundaViaGarrao::AtribuiParametros(TQuery& q) {
    const auto registro = [this](const char* nome) {
        return Q_RegistroAbate->FieldByName(QString::fromLatin1(nome));
    };
    for (const QString& nome : q.ParamNames()) {
        // Names are compared in upper case, as layouts may spell them either way; the lookup still
        // uses the spelling of the statement.
        const QString n = nome.toUpper();
        if (n == u"CRACHA")
            q.ParamByName(nome).SetAsString(registro("cracha").AsString());
        else if (n == u"DATA_ABATE")
            q.ParamByName(nome).SetAsDateTime(registro("data_abate").AsDateTime());
        else if (n == u"EMPRESA")
            q.ParamByName(nome).SetAsFloat(registro("codigo_empresa").AsFloat());
        else if (n == u"ID_CARCACA_PESAGEM")
            q.ParamByName(nome).SetAsFloat(registro("id_carcaca_pesagem").AsFloat());
    }
}

void TF_PesagemGancheiraSegundaViaGarrao::Imprime() {
    const QDate dia = DataAbate();
    Q_RegistroAbate->Close();
    Q_RegistroAbate->ParamByName(QStringLiteral("data_abate")).SetAsDateTime(dia.startOfDay());
    // The upper bound is the next midnight and is excluded: for 07/03/2024 a record at 23:59 is
    // found and one at 00:00 on 08/03 is not.
    Q_RegistroAbate->ParamByName(QStringLiteral("data_abate_fim")).SetAsDateTime(dia.addDays(1).startOfDay());
    Q_RegistroAbate->ParamByName(QStringLiteral("sequencia")).SetAsFloat(edtSequencia->Value());
    Q_RegistroAbate->Open();
    if (Q_RegistroAbate->IsEmpty()) {
        platform::ui::showMessage(MessageKind::Error, QString(), tr(kSemDados));
        return;
    }

    Q_ParametroGado->Close();
    // The company comes from the slaughter record, not from the form's codigoEmpresa.
    Q_ParametroGado->ParamByName(QStringLiteral("codigo_empresa"))
        .SetAsFloat(Q_RegistroAbate->FieldByName(QStringLiteral("codigo_empresa")).AsFloat());
    Q_ParametroGado->Open();
    porta = cmbPortaImpressora->currentText();

    const double idLayout =
        Q_ParametroGado->FieldByName(QStringLiteral("layout_etiqueta_classificacao")).AsFloat();
    // Tested before the active flag, because without a layout the join supplies no flag to judge.
    if (idLayout == 0) {
        platform::ui::showMessage(MessageKind::Warning, QString(),
                                  tr("É necessário informar o layout e quantidade de etiquetas a ser "
                                     "impressa no programa \"Parâmetros Compra de Gado\" !"));
        return;
    }
    const QString textoLayout = platform::text::FloatToStr(idLayout);
    if (Q_ParametroGado->FieldByName(QStringLiteral("etiqueta_classificacao_ativa")).AsFloat() == 0) {
        platform::ui::showMessage(
            MessageKind::Error, QString(),
            tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(textoLayout));
        return;
    }
    const int copias = int(Q_ParametroGado->FieldByName(QStringLiteral("quantidade_etiquetas")).AsInteger());
    const QVariant novoLayout = Q_ParametroGado->FieldByName(QStringLiteral("novo_layout")).Value();

    const QString sqlLayout = BuscaValor(QStringLiteral("KOVRA_VEN.LAYOUT_EXP"), QStringLiteral("SQL"),
                                         QStringLiteral("ID_LAYOUT_EXP"), idLayout)
                                  .toString();
    Q_Sql->Close();
    // The layout's SQL runs unfiltered first. This shows whether the carcass has data at all and
    // which columns the layout returns.
    Q_Sql->SQL = {sqlLayout};
    AtribuiParametros(*Q_Sql);
    Q_Sql->Open();
    if (Q_Sql->IsEmpty()) {
        platform::ui::showMessage(MessageKind::Error, QString(), tr(kSemDados));
        return;
    }

    // The cut and side choice applies only to layouts whose rows say which cut and side
    // they are.
    TempSQL = sqlLayout;
    const auto origem = Q_Sql->FindField(QStringLiteral("ORIGEM"));
    const auto banda = Q_Sql->FindField(QStringLiteral("BANDA"));
    // Both columns must exist and hold a value in the first row. The layout SQL then becomes a
    // sub-query whose rows are kept when their ORIGEM is listed under key 1 and their BANDA under
    // key 2. Its named parameters stay inside, so AtribuiParametros still fits the wrapped text.
    // Without these columns TempSQL stays the plain layout SQL.
    if (origem && banda && !origem->IsNull() && !banda->IsNull())
        TempSQL = QStringLiteral("SELECT T.*\n") + QStringLiteral(" FROM (") + sqlLayout +
                  QStringLiteral(" ) T\n") + QStringLiteral(" WHERE ") + identificador(origem->NativeName()) +
                  QStringLiteral(" IN (SELECT NUMERO FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 1)\n") +
                  QStringLiteral("   AND ") + identificador(banda->NativeName()) +
                  QStringLiteral("  IN (SELECT CARACTER FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 2)");

    // Null and 0 both mean a layout composed from its fields.
    if (!novoLayout.isNull() && novoLayout.toDouble() != 0) {
        TEtiqueta e;
        e.qtdEtiquetas = copias;
        // The SQL goes along with its parameters still unfilled, which is why the record's values
        // are passed beside it.
        e.sqlFixaImpressao = TempSQL;
        e.portaImpressora = porta;
        e.idLayoutImpressao = idLayout;
        e.cracha = Q_RegistroAbate->FieldByName(QStringLiteral("cracha")).AsString();
        e.dataAbate = Q_RegistroAbate->FieldByName(QStringLiteral("data_abate")).Value();
        e.codigoEmpresa = Q_RegistroAbate->FieldByName(QStringLiteral("codigo_empresa")).Value();
        e.idCarcacaPesagem = Q_RegistroAbate->FieldByName(QStringLiteral("id_carcaca_pesagem")).Value();
        TGeraEtiquetaTesteira::CriarEtq(e, false);
        return;
    }
    ImprimeLayoutCampos(idLayout, copias);
}

// Joins the layout's fields into one SELECT over TempSQL and turns each row of the result into
// text lines. Expects Q_Sql to be open on the layout's own SQL when it is called.
void TF_PesagemGancheiraSegundaViaGarrao::ImprimeLayoutCampos(double idLayout, int copias) {
    // Output goes to the port as one piece when the print ends; lines composed before an
    // error are still sent, as a port written line by line would have printed them.
    QString saida;
    bool enviado = false;
    const auto envia = [this, &saida, &enviado] {
        if (enviado)
            return;
        // Set before the sending starts, so a send that fails halfway is not tried again and no
        // label is printed twice.
        enviado = true;
        if (saida.isEmpty())
            return;
        // TSPRN goes to the spooler as a text job; any other name is opened as a port and gets
        // Windows-1252 bytes.
        if (porta == u"TSPRN")
            platform::print::sendTextJob(QString(), saida, QStringLiteral("Etiqueta Garrão"));
        else
            platform::print::writePortFile(
                porta, platform::print::encodeText(saida, platform::print::TextEncoding::Windows1252));
    };
    // Runs while an exception is already under way. A second one leaving the guard's destructor
    // would end the program, so errors of this late send are dropped and the first one reaches the
    // caller.
    auto enviaNoErro = qScopeGuard([&] {
        try {
            envia();
        } catch (...) {
        }
    });

    // Taken before Q_Sql is closed and given new text, since the fields refer to the columns of
    // the layout's own SQL.
    const std::vector<platform::db::Column> colunasDados = Q_Sql->Columns();
    QString colunas;
    // Counts the fields from 0 and goes up after each MontaColunaLayout call, so during a call it
    // equals the number of fields already handled.
    campo = 0;
    Q_Campos->Close();
    Q_Campos->ParamByName(QStringLiteral("ID_LAYOUT_EXP")).SetAsFloat(idLayout);
    Q_Campos->Open();
    for (Q_Campos->First(); !Q_Campos->Eof(); Q_Campos->Next()) {
        const QString tipo = Q_Campos->FieldByName(QStringLiteral("TIPO")).AsString().trimmed().toUpper();
        // Hock labels pad every field to its size; anything not read from the data is text.
        const QVariantMap linha{
            {QStringLiteral("ORDEM_REGISTRO"),
             Q_Campos->FieldByName(QStringLiteral("ORDEM_REGISTRO")).Value()},
            {QStringLiteral("TIPO"), tipo == u"V" ? tipo : QStringLiteral("C")},
            {QStringLiteral("CONTEUDO"), Q_Campos->FieldByName(QStringLiteral("CONTEUDO")).AsString()},
            {QStringLiteral("FORMATO"), Q_Campos->FieldByName(QStringLiteral("FORMATO")).AsString()},
            {QStringLiteral("TAMANHO"), Q_Campos->FieldByName(QStringLiteral("TAMANHO")).AsInteger()},
            {QStringLiteral("FIXO"), 1},
            {QStringLiteral("ELIMINA_ESPACO_VAZIO"), 0},
        };
        MontaColunaLayout(colunas, linha, colunasDados);
        campo += 1;
    }
    // A layout without fields still needs a valid statement: it selects one null column for each
    // data row.
    const QString composto =
        colunas.isEmpty() ? QStringLiteral("SELECT NULL LINHA FROM (") + TempSQL + QStringLiteral(") DADOS")
                          : colunas + QStringLiteral("\n   FROM (") + TempSQL + QStringLiteral(") DADOS");
    Q_Sql->Close();
    Q_Sql->SQL = {composto};
    // The text was replaced, so the parameters have to be filled again before opening.
    AtribuiParametros(*Q_Sql);
    Q_Sql->Open();

    // The prefix before the first underscore names the output line: "1_2" gives "1", and a name
    // without an underscore stands for itself.
    const auto grupo = [](const QString& nome) {
        const int i = nome.indexOf(u'_');
        return i < 0 ? nome : nome.left(i);
    };
    // A count of 0 or less still prints once. The whole result is repeated for each copy, so rows
    // A and B with two copies come out as A, B, A, B.
    for (int copia = 0; copia < qMax(copias, 1); ++copia) {
        QString pendente;
        // Starts with the first column's prefix, so that column does not open with a line break.
        QString anterior = Q_Sql->FieldCount() > 0 ? grupo(Q_Sql->Field(0).FieldName()) : QString();
        for (Q_Sql->First(); !Q_Sql->Eof(); Q_Sql->Next()) {
            for (int i = 0; i < Q_Sql->FieldCount(); ++i) {
                const QString atual = grupo(Q_Sql->Field(i).FieldName());
                const QString valor = Q_Sql->Field(i).AsString();
                // A change of prefix ends the line. In the first row, columns 1_1 = "AB", 1_2 =
                // "CD" and 2_1 = "E" give "ABCD" and then "E" on its own line. Trimming acts on
                // the finished line, so padding between two fields is kept.
                if (atual != anterior) {
                    saida += pendente.trimmed() + QStringLiteral("\r\n");
                    pendente = valor;
                } else {
                    pendente += valor;
                }
                anterior = atual;
            }
            // No change of prefix follows the last column, so its line is written here.
            saida += pendente.trimmed() + QStringLiteral("\r\n");
            pendente.clear();
        }
    }
    // Dismissed before the regular send, whose errors must reach the caller instead of being
    // dropped by the guard.
    enviaNoErro.dismiss();
    envia();
    TempSQL.clear();
    // Reached only after the send returned without an error, so a failed print does not count as a
    // use of the layout.
    RegistraUtilizacaoLayout(kDataBase, idLayout);
}
