#pragma once

// Template label layouts: the named values a layout's SQL may use, the filling of a
// printer-language template from each result row, and the low-level output to a printer
// port or a spooler queue that the other label routines share.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// One named value for the layout SQL.
struct TParametrosEtiqueta {
    QString nome;   // parameter name as written after the colon
    QVariant valor; // number, text, date-time (or a day number) or null
    platform::db::FieldType tipoDados = platform::db::FieldType::Text;
};
using PParametrosEtiqueta = TParametrosEtiqueta*;

// The number the binding error message shows for a data type: string 1, integer 3,
// float 6, date-time 11.
int OrdinalTipoDados(platform::db::FieldType tipo);

// Owns its entries.
class TParametrosEtiquetaList {
public:
    TParametrosEtiquetaList() = default;
    TParametrosEtiquetaList(const TParametrosEtiquetaList&) = delete;
    TParametrosEtiquetaList& operator=(const TParametrosEtiquetaList&) = delete;

    int Add(std::unique_ptr<TParametrosEtiqueta> entry);
    int Add(const QString& nome, const QVariant& valor, platform::db::FieldType tipoDados);
    PParametrosEtiqueta Get(int index) const;
    // The first entry with that name in any letter case; nullptr when none.
    PParametrosEtiqueta GetParam(const QString& nome) const;
    int Count() const { return int(m_items.size()); }

private:
    std::vector<std::unique_ptr<TParametrosEtiqueta>> m_items;
};

// The text of a value as the workstation's default formats write it (numbers with the
// decimal separator in force, date-times as date and time); null is empty.
QString TextoDoValor(const QVariant& valor);

// Replaces, in one filled copy of a template, the markers of one result column:
// "<<NAME>>" by the value's text, "<<UNICODE NAME>>" by the value read as hex digits of
// UTF-16LE text. Each marker is looked for with the exact column name and, once found,
// replaced in every letter case.
void SubstituiMarcadores(QString& texto, const QString& coluna, const QString& valorTexto);

// Checks that every parameter of the statement is in the list (ignoring case), then binds
// each with the entry's type and value. Raises the operator's message naming the parameter
// and the layout otherwise.
void AtribuiParametrosEtiqueta(platform::db::TQuery& query, const TParametrosEtiquetaList& parametros,
                               double idLayout);

// Prints a template layout (NOVO_LAYOUT = 1): one label per row of its SQL (or of
// `sqlSubstituta` when not empty), with the template of the printer resolution
// (`resolucao` "1", "2" or "3"; empty = the station's). True when every row was sent;
// raises platform::Exception with the operator's message otherwise.
bool ImprimeEtiquetaZPL(TParametrosEtiquetaList& parametros, const QString& portaImpressora,
                        const QString& sqlSubstituta, const QString& resolucao, double idLayout);

// Sends one text to a printer port: "GENERIC" (any case) to the first spooler queue whose
// name contains GENERIC, "TSPRN" to the default printer as text, anything else opened as a
// file (device names through the device directory), UTF-8 followed by CR LF. A blank text
// sends nothing. Raises "Problemas ao abrir conexão com a porta <port> da impressora !".
void EnviaImpressora(const QString& texto, const QString& porta);

// While one lives on a thread, the label output of that thread (EnviaImpressora and the
// generator's sends) is kept here, byte for byte as the port would get it, instead of
// being sent; no layout's use is recorded and the generator's messages are kept instead of
// shown. This is how a preview composes exactly what printing would send.
class TCapturaSaidaEtiqueta {
public:
    TCapturaSaidaEtiqueta();
    ~TCapturaSaidaEtiqueta();
    TCapturaSaidaEtiqueta(const TCapturaSaidaEtiqueta&) = delete;
    TCapturaSaidaEtiqueta& operator=(const TCapturaSaidaEtiqueta&) = delete;

    QList<QByteArray> envios;
    QStringList mensagens;

    // The innermost capture of the calling thread; nullptr when none.
    static TCapturaSaidaEtiqueta* Ativa();

private:
    TCapturaSaidaEtiqueta* m_anterior;
};

// The station's label printer resolution code: "1" 203 dpi, "2" 300, "3" 600.
QString ResolucaoImpressoraEstacao();

// One raw job with the UTF-8 bytes of the text to the first queue whose upper-cased name
// contains the upper-cased fragment, or to the default queue when none does. Never raises;
// false when no queue took the job.
bool EnviaSpoolRaw(const QString& nomeImpressora, const QString& texto);
