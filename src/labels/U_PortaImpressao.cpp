/*
 * Keeps the print port on the first line of a text file in the current folder and decides how a
 * label leaves for a given port. The dialog loads the stored port when shown and rewrites the line
 * on OK; the other lines of the file are carried over. SaidaDaPorta does not read that file: the
 * caller passes the port and the sending routine, and gets back the output kind, its target and
 * the text encoding, with nothing sent yet.
 */
#include "labels/U_PortaImpressao.h"

#include "platform/core/StationLog.h"

#include "platform/core/Exception.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRegularExpression>
#include <QSaveFile>
#include <QToolButton>
#include <QVBoxLayout>

using platform::ui::guarded;

namespace {

const QString kPrefixo = QStringLiteral("[PORTA] ");

// Splits the file into lines without their CR or LF. Text "a\r\nb\r\n" splits into "a", "b" and an
// empty piece, and the last is dropped; an empty file therefore gives an empty list. A file that
// exists but cannot be opened also gives an empty list, with existe true.
QStringList leLinhas(const QString& arquivo, bool* existe) {
    QFile f(arquivo);
    *existe = f.exists();
    if (!*existe || !f.open(QIODevice::ReadOnly))
        return {};
    QString texto = QString::fromUtf8(f.readAll());
    QStringList linhas = texto.split(u'\n');
    for (QString& l : linhas)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast(); // the line end of the last line
    return linhas;
}

} // namespace

QString ArquivoPortaImpressao() {
    return QDir::current().filePath(QStringLiteral("PORT.INI"));
}

QString LePortaImpressao() {
    bool existe = false;
    const QStringList linhas = leLinhas(ArquivoPortaImpressao(), &existe);
    if (linhas.isEmpty())
        return {};
    // Seven is the length of "[PORTA]", so "[PORTA] LPT1" leaves " LPT1", which trims to "LPT1".
    return linhas.first().mid(7).trimmed();
}

void GravaPortaImpressao(const QString& porta) {
    const QString arquivo = ArquivoPortaImpressao();
    bool existe = false;
    QStringList linhas = leLinhas(arquivo, &existe);
    const QString primeira = kPrefixo + porta;
    // The port line is always the first; a file that starts with another form's section gets
    // the line in front of it.
    if (!linhas.isEmpty() && linhas.first().startsWith(QStringLiteral("[PORTA]"), Qt::CaseInsensitive))
        linhas.first() = primeira;
    else
        linhas.prepend(primeira);
    // QSaveFile writes to a temporary file and replaces the real one only in commit, so a failure
    // leaves the old contents in place. A failed write also makes commit return false, which is
    // why the result of write is not tested.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw platform::Exception(
            QCoreApplication::translate("TF_PortaImpressao", "Não foi possível gravar %1: %2")
                .arg(arquivo, f.errorString()));
    f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    if (!f.commit())
        throw platform::Exception(
            QCoreApplication::translate("TF_PortaImpressao", "Não foi possível gravar %1: %2")
                .arg(arquivo, f.errorString()));
}

TF_PortaImpressao::TF_PortaImpressao(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_PortaImpressao"));
    setWindowTitle(tr("Porta Impressão"));
    b_OK = AddToolButton(QStringLiteral("b_OK"), tr("&OK"), tr("Confirma a Porta de Impressão"));
    auto* v = new QVBoxLayout(ClientArea);
    GroupBox1 = new QGroupBox(tr("Porta"), ClientArea);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QVBoxLayout(GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({QStringLiteral("PRN"), QStringLiteral("TSPRN"), QStringLiteral("GENERIC"),
                         QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                         QStringLiteral("LPT4"), QStringLiteral("COM1"), QStringLiteral("COM2"),
                         QStringLiteral("COM3"), QStringLiteral("COM4")});
    // Adding items to an empty combo selects the first; clearing that makes OK demand a choice
    // when no port is stored.
    ComboBox1->setCurrentIndex(-1);
    g->addWidget(ComboBox1);
    v->addWidget(GroupBox1);
    v->addStretch(1);
    resize(300, 130);
    connect(b_OK, &QToolButton::clicked, this, guarded(this, &TF_PortaImpressao::b_OKClick));
}

void TF_PortaImpressao::showEvent(QShowEvent* event) {
    TF_Single_Form5::showEvent(event);
    platform::ui::runGuarded([this] { FormShow(); });
}

void TF_PortaImpressao::FormShow() {
    if (QFile::exists(ArquivoPortaImpressao()))
        ComboBox1->setEditText(LePortaImpressao());
}

void TF_PortaImpressao::b_OKClick() {
    const QString porta = ComboBox1->currentText();
    if (porta.isEmpty()) {
        platform::ui::showMessage(platform::ui::MessageKind::Error, windowTitle(),
                                  tr("A porta de impressão não foi selecionada!"));
        return;
    }
    // This throws when the file cannot be written; close is then not reached and the dialog stays
    // open.
    GravaPortaImpressao(porta);
    close();
}

bool EhCaminhoDeRede(const QString& porta) {
    const QString p = porta.trimmed();
    auto barra = [](QChar c) { return c == u'\\' || c == u'/'; };
    // The size test must come first, since p[0] and p[1] need two characters.
    return p.size() >= 2 && barra(p[0]) && barra(p[1]);
}

// Returns the share part of a path with exactly a server and a share: "\\pc1\fila" gives "fila",
// with or without a closing slash. A path with a missing or a third part gives an empty string,
// which SaidaDaPorta turns into tsPortaInvalida.
QString NomeImpressoraCompartilhada(const QString& porta) {
    if (!EhCaminhoDeRede(porta))
        return {};
    static const QRegularExpression caminho(QStringLiteral(R"(^[\\/]{2}([^\\/]+)[\\/]([^\\/]+)[\\/]?$)"));
    const auto m = caminho.match(porta.trimmed());
    return m.hasMatch() ? m.captured(2).trimmed() : QString();
}

TSaidaPorta SaidaDaPorta(const QString& porta, TRotinaSaida rotina) {
    // Every label about to go out resolves its port here, whichever routine sends it.
    qCInfo(lcLabels).noquote() << "label to port" << porta << "routine" << int(rotina);
    using platform::print::TextEncoding;
    // The encoding depends on the routine alone, not on the port. It matters for accented text:
    // "ã" is one byte in Windows-1252 and two in UTF-8.
    const bool ansi =
        rotina == TRotinaSaida::roEnviaArquivoPorta || rotina == TRotinaSaida::roSegundaViaGarrao;
    const TextEncoding codificacao = ansi ? TextEncoding::Windows1252 : TextEncoding::Utf8;

    // GENERIC is matched in any case, unlike TSPRN and PRN below. A break leaves the switch for
    // the later tests, none of which match this name, so it ends as tsArquivo; "generic" with
    // roEnvioGRF takes that path, while "GENERIC" is refused.
    if (porta.toUpper() == u"GENERIC") {
        switch (rotina) {
        case TRotinaSaida::roEnviaImpressora:
            return {TTipoSaida::tsSpoolRaw, QStringLiteral("Generic"), codificacao};
        case TRotinaSaida::roEnviaArquivoPorta:
            return {TTipoSaida::tsSpoolRaw, porta, codificacao};
        case TRotinaSaida::roEnvioGRF:
            if (porta == u"GENERIC")
                return {TTipoSaida::tsPortaInvalida, porta, codificacao};
            break;
        case TRotinaSaida::roSegundaViaGarrao:
            break;
        }
    }
    if (porta == u"TSPRN")
        return {TTipoSaida::tsTextoImpressoraPadrao, QString(), codificacao};
    // For the other routines PRN falls through to tsArquivo, with the port text itself as the
    // target.
    if (porta == u"PRN" &&
        (rotina == TRotinaSaida::roEnviaArquivoPorta || rotina == TRotinaSaida::roEnvioGRF))
        return {TTipoSaida::tsTextoImpressoraPadrao, QString(), codificacao};
    if (EhCaminhoDeRede(porta)) {
        const QString fila = NomeImpressoraCompartilhada(porta);
        if (fila.isEmpty())
            return {TTipoSaida::tsPortaInvalida, porta, codificacao};
        return {TTipoSaida::tsImpressoraCompartilhada, fila, codificacao};
    }
    return {TTipoSaida::tsArquivo, porta, codificacao};
}
