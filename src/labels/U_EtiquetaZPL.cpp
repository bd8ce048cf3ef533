/*
 * Turns a template layout into printer output and holds the helpers that other label code shares
 * with it. ImprimeEtiquetaZPL loads the layout, picks the template for the printer's resolution,
 * binds the caller's values through AtribuiParametrosEtiqueta and runs the layout's statement.
 * Each result row then fills its own copy of the template through SubstituiMarcadores, and
 * EnviaImpressora sends that copy to a queue, a printer or a port. If the calling thread has an
 * active capture, EnviaImpressora appends the bytes there and sends nothing. Failures travel as
 * platform::Exception with the operator's text, except in EnviaSpoolRaw, which answers with false.
 */
#include "labels/U_EtiquetaZPL.h"

#include "host-bridge/U_KOVRA.h"
#include "labels/U_PortaImpressao.h"
#include "platform/print/PortOutput.h"
#include "platform/print/Spooler.h"
#include "platform/text/FormatDateTime.h"
#include "platform/text/FormatFloat.h"

#include <QCoreApplication>

#include <cmath>

using platform::db::FieldType;
using platform::db::TQuery;

// A plain date gives 9, and a kind without a case gives 0. The binding message can therefore still
// be built for a type that atribuiParametro refuses.
int OrdinalTipoDados(FieldType tipo) {
    switch (tipo) {
    case FieldType::Text:
    case FieldType::LongText:
        return 1;
    case FieldType::Integer:
        return 3;
    case FieldType::Float:
        return 6;
    case FieldType::Date:
        return 9;
    case FieldType::DateTime:
        return 11;
    default:
        return 0;
    }
}

// Returns the new entry's index, as Get expects it. Duplicate names are accepted, but GetParam
// stops at the first match, so a later entry with the same name is never bound.
int TParametrosEtiquetaList::Add(std::unique_ptr<TParametrosEtiqueta> entry) {
    m_items.push_back(std::move(entry));
    return int(m_items.size()) - 1;
}

int TParametrosEtiquetaList::Add(const QString& nome, const QVariant& valor, FieldType tipoDados) {
    return Add(std::make_unique<TParametrosEtiqueta>(TParametrosEtiqueta{nome, valor, tipoDados}));
}

// An index outside the list raises std::out_of_range; a negative one becomes a huge size_t and
// raises too. The list keeps ownership, and the pointer stays valid while more entries are added,
// because the vector moves only the unique_ptrs.
PParametrosEtiqueta TParametrosEtiquetaList::Get(int index) const {
    return m_items.at(size_t(index)).get();
}

PParametrosEtiqueta TParametrosEtiquetaList::GetParam(const QString& nome) const {
    const QString wanted = nome.toUpper();
    for (const auto& item : m_items)
        if (item->nome.toUpper() == wanted)
            return item.get();
    return nullptr;
}

// Null is tested before the type, because a null that carries a number type would otherwise be
// written as 0. Only the listed types go through the platform's formats; integers and texts use
// Qt's own conversion.
QString TextoDoValor(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return platform::text::FloatToStr(valor.toDouble());
    case QMetaType::QDateTime:
        return platform::text::DateTimeToStr(valor.toDateTime());
    case QMetaType::QDate:
        return platform::text::DateToStr(valor.toDate());
    case QMetaType::QTime:
        return platform::text::TimeToStr(valor.toTime());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return valor.toString();
    }
}

// The exact-case search decides whether anything is replaced, and the replacement then ignores
// case. For column PESO, a template with both <<PESO>> and <<peso>> gets both filled, while one
// with only <<peso>> keeps it as it is.
void SubstituiMarcadores(QString& texto, const QString& coluna, const QString& valorTexto) {
    const QString marcador = QStringLiteral("<<") + coluna + QStringLiteral(">>");
    if (texto.contains(marcador, Qt::CaseSensitive))
        texto.replace(marcador, valorTexto, Qt::CaseInsensitive);
    const QString marcadorUnicode = QStringLiteral("<<UNICODE ") + coluna + QStringLiteral(">>");
    // The value is expected to hold hex digits, which Latin-1 carries unchanged. For example,
    // 41004200 is the byte pairs 41 00 and 42 00 and becomes AB.
    if (texto.contains(marcadorUnicode, Qt::CaseSensitive))
        texto.replace(marcadorUnicode, HexParaTexto(valorTexto.toLatin1()), Qt::CaseInsensitive);
}

namespace {

QString mensagemPorta(const QString& porta) {
    return QCoreApplication::translate("EtiquetaZPL",
                                       "Problemas ao abrir conexão com a porta %1 da impressora !")
        .arg(porta);
}

// Sets the parameter's type, then its value; false when the value does not fit the type.
bool atribuiParametro(platform::db::TParam& param, const TParametrosEtiqueta& entrada) {
    const QVariant& v = entrada.valor;
    // Null is handled before the type is looked at, so it binds as null even under a type that the
    // switch below refuses.
    if (!v.isValid() || v.isNull()) {
        param.Clear();
        return true;
    }
    bool ok = true;
    switch (entrada.tipoDados) {
    case FieldType::Text:
    case FieldType::LongText:
        param.SetAsString(TextoDoValor(v));
        return true;
    case FieldType::Integer: {
        const double d = v.toDouble(&ok);
        // The limit lies just below the largest 64-bit integer, about 9.22e18, so the rounding
        // below cannot overflow. A fraction is rounded, not refused: 2.5 binds as 3.
        if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e18)
            return false;
        param.SetAsInteger(qRound64(d));
        return true;
    }
    case FieldType::Float: {
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return false;
        param.SetAsFloat(d);
        return true;
    }
    case FieldType::DateTime:
    case FieldType::Date: {
        // Three forms are accepted: a date-time as it is, a date taken at the start of its day,
        // and anything else read as a day number. Text that is not a number fails the conversion
        // and is refused.
        QDateTime dt;
        if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate)
            dt = v.toDate().startOfDay();
        else {
            const double dia = v.toDouble(&ok);
            if (!ok || !std::isfinite(dia))
                return false;
            dt = platform::text::DayNumberToDateTime(dia);
        }
        if (!dt.isValid())
            return false;
        // A Date parameter drops the time of day; a DateTime parameter keeps it.
        if (entrada.tipoDados == FieldType::Date)
            param.SetAsDate(dt.date());
        else
            param.SetAsDateTime(dt);
        return true;
    }
    default:
        return false;
    }
}

// The resolution is stored per company and station. A station without a row is treated as code 1,
// the 203 dpi template.
QString resolucaoDaEstacao() {
    TQuery q(platform::db::kDataBase);
    q.SQL << QStringLiteral("select B.RESOLUCAO_IMPRESSORA_ZEBRA")
          << QStringLiteral("from kovra_pcp.parametro_balanca b")
          << QStringLiteral("where b.codigo_empresa = :codigo_empresa")
          << QStringLiteral("and b.estacao = :estacao");
    q.ParamByName(QStringLiteral("codigo_empresa")).SetAsInteger(EmpresaAtual().toInt());
    q.ParamByName(QStringLiteral("estacao")).SetAsString(NomeTerminal());
    q.Open();
    if (q.IsEmpty())
        return QStringLiteral("1");
    return q.FieldByName(QStringLiteral("RESOLUCAO_IMPRESSORA_ZEBRA")).AsString();
}

// One pointer per thread, so a preview on one thread does not catch labels that a worker is
// printing on another.
thread_local TCapturaSaidaEtiqueta* g_captura = nullptr;

} // namespace

// Captures nest: each remembers the one active before it, and its destructor puts that one back.
// They must therefore end in reverse order and on the thread that created them.
TCapturaSaidaEtiqueta::TCapturaSaidaEtiqueta() : m_anterior(g_captura) {
    g_captura = this;
}

TCapturaSaidaEtiqueta::~TCapturaSaidaEtiqueta() {
    g_captura = m_anterior;
}

TCapturaSaidaEtiqueta* TCapturaSaidaEtiqueta::Ativa() {
    return g_captura;
}

QString ResolucaoImpressoraEstacao() {
    return resolucaoDaEstacao();
}

// Works in two passes, so a name missing from the list is reported before any parameter is bound.
// Entries that the statement does not use are ignored.
void AtribuiParametrosEtiqueta(TQuery& dados, const TParametrosEtiquetaList& parametros, double idLayout) {
    const QString id = platform::text::FloatToStr(idLayout);
    const QStringList nomes = dados.ParamNames();
    for (const QString& nome : nomes)
        if (!parametros.GetParam(nome))
            throw platform::Exception(QCoreApplication::translate(
                                          "EtiquetaZPL", "Parâmetro (%1) informado no SQL do Layout de "
                                                         "Etiqueta (%2) não previsto na Rotina de Impressão")
                                          .arg(nome, id));
    for (const QString& nome : nomes) {
        // GetParam cannot return nullptr here, since the loop above has already raised for any
        // name without an entry.
        const TParametrosEtiqueta& entrada = *parametros.GetParam(nome);
        if (!atribuiParametro(dados.ParamByName(nome), entrada))
            throw platform::Exception(
                QCoreApplication::translate(
                    "EtiquetaZPL", "Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                    .arg(nome, TextoDoValor(entrada.valor),
                         QString::number(OrdinalTipoDados(entrada.tipoDados))));
    }
}

// Everything about the layout is checked before the first label goes out. After that the rows are
// sent one by one, so if the third send raises, the first two labels are already out.
bool ImprimeEtiquetaZPL(TParametrosEtiquetaList& parametros, const QString& portaImpressora,
                        const QString& sqlSubstituta, const QString& resolucao, double idLayout) {
    const QString codigoResolucao = resolucao.isEmpty() ? resolucaoDaEstacao() : resolucao;
    const QString id = platform::text::FloatToStr(idLayout);

    TQuery layout(platform::db::kDataBase);
    layout.SQL << QStringLiteral(
                      "select L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi")
               << QStringLiteral("from KOVRA_VEN.LAYOUT_EXP L")
               << QStringLiteral("where L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP")
               << QStringLiteral("and L.NOVO_LAYOUT = 1");
    layout.ParamByName(QStringLiteral("ID_LAYOUT_EXP")).SetAsFloat(idLayout);
    layout.Open();
    // The NOVO_LAYOUT filter is part of the search, so an existing layout of the other kind is
    // reported as not found too.
    if (layout.IsEmpty())
        throw platform::Exception(
            QCoreApplication::translate("EtiquetaZPL",
                                        "Layout Etiqueta (%1) não localizado. Por favor verifique.")
                .arg(id));
    const QString sqlLayout = layout.FieldByName(QStringLiteral("SQL")).AsString();
    // The layout needs its own SQL even when the caller passes a substitute, which replaces the
    // statement only further down.
    if (sqlLayout.trimmed().isEmpty())
        throw platform::Exception(
            QCoreApplication::translate(
                "EtiquetaZPL", "O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                .arg(id));
    struct Modelo {
        const char* codigo;
        const char* coluna;
        const char* dpi;
    };
    // Ties each resolution code to its template column and to the dpi shown in the message. Code 2
    // reads LAYOUT_ETIQUETA_300dpi, and an empty column there is reported as 300 dpi.
    static const Modelo modelos[] = {{"1", "LAYOUT_ETIQUETA", "203"},
                                     {"2", "LAYOUT_ETIQUETA_300dpi", "300"},
                                     {"3", "LAYOUT_ETIQUETA_600dpi", "600"}};
    QString modelo;
    for (const Modelo& m : modelos) {
        if (codigoResolucao != QLatin1String(m.codigo))
            continue;
        modelo = layout.FieldByName(QLatin1String(m.coluna)).AsString();
        if (modelo.trimmed().isEmpty())
            throw platform::Exception(
                QCoreApplication::translate(
                    "EtiquetaZPL",
                    "O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.")
                    .arg(QLatin1String(m.dpi), id));
    }
    layout.Close();

    TQuery dados(platform::db::kDataBase);
    dados.SQL << (sqlSubstituta.isEmpty() ? sqlLayout : sqlSubstituta);
    AtribuiParametrosEtiqueta(dados, parametros, idLayout);
    dados.Open();
    // The database layer gives the names as the host's database does (unquoted ones in
    // upper case), so a layout's markers match on every backend.
    QStringList colunas;
    for (int i = 0; i < dados.FieldCount(); ++i)
        colunas << dados.Field(i).FieldName();
    for (dados.First(); !dados.Eof(); dados.Next()) {
        // Each row starts from the untouched template, because filling a copy removes its markers.
        QString texto = modelo;
        for (int i = 0; i < colunas.size(); ++i)
            SubstituiMarcadores(texto, colunas[i], TextoDoValor(dados.Field(i).Value()));
        EnviaImpressora(texto, portaImpressora);
        // Comes after the send, so a label whose send raised is not counted. Three rows sent give
        // three records.
        if (!TCapturaSaidaEtiqueta::Ativa())
            RegistraUtilizacaoLayout(platform::db::kDataBase, idLayout);
    }
    return true;
}

void EnviaImpressora(const QString& texto, const QString& porta) {
    // Tested before the port is resolved, so a blank text raises nothing even when the port is
    // invalid.
    if (texto.trimmed().isEmpty())
        return;
    const TSaidaPorta saida = SaidaDaPorta(porta, TRotinaSaida::roEnviaImpressora);
    if (saida.tipo == TTipoSaida::tsPortaInvalida)
        throw platform::Exception(mensagemPorta(porta));
    // Placed after the port check, so a preview fails on an invalid port just as printing does.
    // The three branches repeat the encodings and line ends of the real sends below, and a change
    // to one side must be made on the other.
    if (TCapturaSaidaEtiqueta* captura = TCapturaSaidaEtiqueta::Ativa()) {
        const QString linha = texto + QStringLiteral("\r\n");
        if (saida.tipo == TTipoSaida::tsSpoolRaw)
            captura->envios.append(texto.toUtf8());
        else if (saida.tipo == TTipoSaida::tsTextoImpressoraPadrao)
            captura->envios.append(linha.toUtf8());
        else
            captura->envios.append(platform::print::encodeText(linha, saida.codificacao));
        return;
    }
    if (saida.tipo == TTipoSaida::tsSpoolRaw) {
        // The spooler path reports nothing to its own callers; a label that no queue took
        // is still a label the operator has to know is missing.
        if (!EnviaSpoolRaw(saida.destino, texto))
            throw platform::Exception(mensagemPorta(porta));
        return;
    }
    // Whatever platform::Exception the print layer raises becomes the one message that names the
    // port, so callers need to handle only that.
    try {
        const QString linha = texto + QStringLiteral("\r\n");
        if (saida.tipo == TTipoSaida::tsTextoImpressoraPadrao) {
            platform::print::sendTextJob(QString(), linha, QStringLiteral("Etiqueta"));
            return;
        }
        const QByteArray bytes = platform::print::encodeText(linha, saida.codificacao);
        if (saida.tipo == TTipoSaida::tsImpressoraCompartilhada)
            platform::print::sendRawJob(saida.destino, bytes, QStringLiteral("Etiqueta"));
        else
            platform::print::writePortFile(saida.destino, bytes);
    } catch (const platform::Exception&) {
        throw platform::Exception(mensagemPorta(porta));
    }
}

// The default queue is tried only when no queue matches the name. Exceptions become false, and
// each caller decides how to report it: EnviaImpressora raises, EnviaArquivoPorta shows a message.
bool EnviaSpoolRaw(const QString& nomeImpressora, const QString& texto) {
    try {
        QString destino = platform::print::findDestination(nomeImpressora);
        if (destino.isEmpty())
            destino = platform::print::defaultDestination();
        if (destino.isEmpty())
            return false;
        platform::print::sendRawJob(destino, texto.toUtf8(), QStringLiteral("Spooler Document Name"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
