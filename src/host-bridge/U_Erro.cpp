/*
 * Turns an error text into a window for the user. TF_Erro::Translate sends a text holding the
 * accounting marker to the list of inconsistencies, and asks the database for a sentence for the
 * others, which it shows in Memo1. The raw text stays in sMensagemTecnica, from where the popup
 * menu copies it together with the shown one. The list form opens its query only when
 * contabilizacaoInconsistente asks, and its grid, row count and printout all read that one query.
 * The rows behind the list are deleted once the form is gone, so they can be printed only while it
 * is open.
 */
#include "host-bridge/U_Erro.h"

#include "host-bridge/U_KOVRA.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/text/FormatDateTime.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using platform::db::TDatabase;
using platform::db::TQuery;
using namespace platform::ui;

// Null until a form is built and assigned here; the constructor does not register itself.
TF_Erro* F_Erro = nullptr;

namespace {

// Looked for anywhere in the message, with case respected.
const QString kMarcaContabil = QStringLiteral("CTB_ONLINE");

QString dataBase() {
    return platform::db::kDataBase;
}

// Runs a database routine that takes no arguments. The dialect of the same connection writes the
// call, and a failure goes up to the caller as an exception.
void executaRotina(const QString& rotina) {
    TQuery q(dataBase());
    q.SQL << TDatabase::byName(dataBase()).dialect().callProcedure(rotina, {});
    q.ExecSQL();
}

} // namespace

// ---- message form ---------------------------------------------------------------------------

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);

    // The background: a thin frame in the module's teal around the white form.
    Image1 = new QLabel(this);
    // Created first, so the widgets made after it lie above it. It covers the whole 479 x 208 form
    // and would hide them if it were created last.
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setStyleSheet(QStringLiteral("border: 2px solid #1f6f78; background: white;"));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Centred across the form: (479 - 53) / 2 = 213.
    Image2->setGeometry(213, 8, 53, 57);
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(87, 70, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // Replaces the editor's own context menu with a signal, connected below to PopupMenu1.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setGeometry(379, 170, 80, 26);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The actions start without text; traduzTextos fills them, so construction and a change of
    // language share one set of texts.
    Copiarinformacoestecnicas1 = PopupMenu1->addAction(QString());
    Copiarinformacoestecnicas1->setObjectName(QStringLiteral("Copiarinformacoestecnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Return closes the form even while the menu is hidden, because the action is also added to
    // the form itself; a shortcut known only to a closed popup menu would not fire.
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);
    // Qt treats the keypad's Enter as a key distinct from Return, so it needs its own action.
    auto* enter = new QAction(this);
    enter->setShortcut(QKeySequence(Qt::Key_Enter));
    addAction(enter);

    // Has to come after the widgets and actions are created, since it writes to them through their
    // pointers.
    traduzTextos();

    connect(SpeedButton1, &QToolButton::clicked, this, guarded([this] { done(mrOk); }));
    connect(Fechar1, &QAction::triggered, this, guarded([this] { done(mrOk); }));
    connect(enter, &QAction::triggered, this, guarded([this] { done(mrOk); }));
    connect(Copiarinformacoestecnicas1, &QAction::triggered, this,
            guarded([this] { CopiarInformacoesTecnicasClick(); }));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            guarded([this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); }));
}

// Runs once from the constructor and again on each change of language. Memo1 is left out: a
// message already shown keeps the language it was shown in.
void TF_Erro::traduzTextos() {
    setWindowTitle(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    Copiarinformacoestecnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The test matters during construction too: setting the palette there already sends a change
    // event, at a time when the button and the actions do not exist yet.
    if (event->type() == QEvent::LanguageChange)
        traduzTextos();
}

// Support staff read these lines, in whatever language the station runs: they stay as they are.
QString TF_Erro::InformacoesTecnicas(const QString& exibida, const QString& tecnica) {
    // The result is heading, shown text, blank line, heading, raw text. Line breaks inside the two
    // texts are kept as they come; only the joins are CR LF.
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("****** Mensagem Exibida ******") + crlf + exibida + crlf + crlf +
           QStringLiteral("****** Mensagem Técnica ******") + crlf + tecnica + crlf;
}

void TF_Erro::CopiarInformacoesTecnicasClick() {
    // Takes the text from Memo1, so the first part is what the user really saw, translated or not.
    QApplication::clipboard()->setText(InformacoesTecnicas(Memo1->toPlainText(), sMensagemTecnica));
}

// Reduces the exception to its text, so both overloads follow the same path.
void TF_Erro::Translate(QObject* Sender, const std::exception& E) {
    Translate(Sender, exceptionMessage(E));
}

void TF_Erro::Translate(QObject* /*Sender*/, const QString& message) {
    // Tested before a member is changed: after an accounting error, Memo1 and sMensagemTecnica
    // still hold the previous message.
    if (message.contains(kMarcaContabil)) {
        contabilizacaoInconsistente();
        return;
    }
    sMensagemTecnica = message;
    QString traduzida;
    // A failure here leaves traduzida empty, which selects the raw text below. Letting it out
    // would replace the error being reported with a second one.
    try {
        TQuery q(dataBase());
        // The dialect's function call takes the place of %1 in the template. The message itself
        // travels as the parameter named 1, so quotes or percent signs in it cannot disturb the
        // statement.
        q.SQL << QStringLiteral("SELECT %1 AS mensagem FROM dual")
                     .arg(TDatabase::byName(dataBase())
                              .dialect()
                              .callFunction(QStringLiteral("kovra.pkg_erro.mensagem_erro"),
                                            {QStringLiteral("1")}));
        q.ParamByName(QStringLiteral("1")).SetAsString(message);
        q.Open();
        traduzida = q.FieldByName(QStringLiteral("mensagem")).AsString();
    } catch (const std::exception&) {
        // The connection itself may be what failed: the raw text is all there is to show.
    }
    // An empty window would hide the error; the raw text stands in for a missing sentence.
    Memo1->setPlainText(traduzida.trimmed().isEmpty() ? message : TraduzFraseBanco(traduzida));

    // Built after Memo1 is filled, because the text is copied into the request now. The request
    // carries caption and text as data, and the modal run of the form as a callable.
    MessageRequest r;
    r.kind = MessageKind::Error;
    r.caption = windowTitle();
    r.text = Memo1->toPlainText();
    r.form = QStringLiteral("TF_Erro");
    r.exec = [this] { return exec(); };
    DialogService::instance().show(r);
}

void TF_Erro::contabilizacaoInconsistente() {
    // Stands outside the try: if it fails, neither the list nor the clean-up runs and the
    // exception goes to the caller.
    executaRotina(QStringLiteral("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia"));
    // Needed on both ways out below, hence a lambda. The DELETE has no condition, so it empties
    // the table whatever the list showed.
    const auto limpa = [] {
        executaRotina(QStringLiteral("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia"));
        TQuery del(dataBase());
        del.SQL << "DELETE FROM kovra_fis.inconsistencia_contabilizacao";
        del.ExecSQL();
    };
    try {
        auto* form = new TF_ProcessarContabilizacaoInconsistencia(nullptr);
        // Owns the form until the try block ends. The form and its query are therefore destroyed
        // before limpa runs, on success and on failure alike.
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> owner(form);
        // The constructor only writes the statement; the rows are read here, after the routine
        // above has run.
        form->Q_Inconsistencia->Close();
        form->Q_Inconsistencia->Open();
        // With no rows no window appears, but the clean-up below still runs.
        if (!form->Q_Inconsistencia->IsEmpty()) {
            MessageRequest r;
            r.kind = MessageKind::Custom;
            r.caption = form->windowTitle();
            r.text = tr("%1 inconsistência(s)").arg(form->Q_Inconsistencia->RecordCount());
            r.form = QStringLiteral("TF_ProcessarContabilizacaoInconsistencia");
            r.exec = [form] { return form->ShowModal(); };
            DialogService::instance().show(r);
        }
    } catch (...) {
        // Cleans up first, then passes on the original exception.
        limpa();
        throw;
    }
    limpa();
}

// ---- accounting inconsistencies -----------------------------------------------------------

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    resize(820, 460);
    B_Imprime = AddToolButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));

    Q_Inconsistencia = new TQuery(platform::db::kDataBase, this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The grid shows the alias descricao, cut to 250 characters, while the printout uses the full
    // descricao_erro that i.* brings along.
    Q_Inconsistencia->SQL << "SELECT i.*, SUBSTR(i.descricao_erro, 1, 250) AS descricao"
                          << "FROM kovra_fis.inconsistencia_contabilizacao i"
                          << "ORDER BY i.data, i.especie";

    cxGrid1DBTableView1 = new TDBGrid(ClientArea);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->SetDataSource(Q_Inconsistencia);
    // The first item of each column is the name of a field of the query; DESCRICAO is the
    // shortened alias.
    cxGrid1DBTableView1->SetColumns({
        {QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), {}, {}, Qt::AlignCenter, 60, true},
        {QStringLiteral("DATA"),
         tr("Data"),
         QStringLiteral("dd/mm/yyyy hh:nn"),
         {},
         Qt::AlignCenter,
         110,
         true},
        {QStringLiteral("CHAVE"), tr("Chave"), {}, {}, Qt::AlignCenter, 100, true},
        {QStringLiteral("ESPECIE"), tr("Espécie"), {}, {}, Qt::AlignCenter, 60, true},
        {QStringLiteral("DOCUMENTO"), tr("Documento"), {}, {}, Qt::AlignCenter, 90, true},
        {QStringLiteral("DESCRICAO"), tr("Descrição"), {}, {}, Qt::AlignCenter, 360, true},
    });
    cxGrid1DBTableView1->SetFooterSummary(QStringLiteral("CODIGO_EMPRESA"), FooterKind::Count,
                                          QStringLiteral("Total: 0"));
    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(cxGrid1DBTableView1);

    connect(B_Imprime, &QToolButton::clicked, this, guarded([this] { B_ImprimeClick(); }));
    // Called once the controls exist. Inside a constructor the call reaches this class's
    // FormCreate, not an override in a class derived from it.
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    TF_Single_Form5::FormCreate();
    // Reads the database, so building the form needs a working connection. A current company of 0
    // or less gives the text for all companies.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    const QString hoje = platform::text::FormatDateTime(QStringLiteral("ddddd"), DataServidor());
    // Both ends of the period are the server's current day; the dates of the listed rows play no
    // part.
    sPeriodoContabil = tr("%1 a %2").arg(hoje, hoje);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    // Straight to the printer, as the operators expect: no preview, no dialog.
    QPrinter printer(QPrinter::HighResolution);
    // Checked before painting starts, so a station without a default printer gets a warning
    // instead of a failed job.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        showMessage(MessageKind::Warning, tr("Atenção"), tr("Nenhuma impressora instalada."));
        return;
    }
    ImprimeRelatorio(printer);
}

void TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio(QPrinter& printer) {
    // Size and orientation are set before the painter starts, and the page is measured only
    // afterwards, as the columns depend on it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        throw platform::Exception(tr("Não foi possível iniciar a impressão."));

    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Printer dots in a millimetre. At 1200 dots per inch this is about 47.24, so int(3 * mm) is
    // 141.
    const double mm = printer.resolution() / 25.4;
    QFont normal(QStringLiteral("Verdana"), 8);
    QFont bold = normal;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSize(12);
    painter.setFont(normal);
    // Measured with the normal font on the printer itself, so it is in printer dots. Every
    // vertical step uses it, the bold headings included.
    const int line = painter.fontMetrics().height();

    // Columns: Empresa, Espécie, Documento, Descrição (stretching), Data, Chave.
    const int w = page.width();
    // Shares of the page width, which add up to 1. Their order has to match the texts of each row
    // below.
    const QList<QPair<QString, double>> cols = {{tr("Empresa"), 0.08},   {tr("Espécie"), 0.08},
                                                {tr("Documento"), 0.12}, {tr("Descrição"), 0.44},
                                                {tr("Data"), 0.16},      {tr("Chave"), 0.12}};
    // Column edges, one more than there are columns. A left edge of 0 and a width of 1000 give 0,
    // 80, 160, 280, 720, 880 and 1000.
    QList<int> x;
    int acc = page.left();
    for (const auto& c : cols) {
        x << acc;
        acc += int(w * c.second);
    }
    // Set from the page width and not from acc, so what int() cuts off above goes to the last
    // column.
    x << page.left() + w;

    // Taken once, so all pages carry the same time. It is the station's clock, unlike the period,
    // which comes from the server.
    const QString emissao =
        platform::text::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), QDateTime::currentDateTime());
    int pagina = 1;
    int y = 0;
    // Keeps three lines free for the footer and the rule above it.
    const int bottom = page.bottom() - 3 * line;

    // Starts a page: puts y back to the top and leaves it at the first row. It also leaves the
    // normal font set, which the height measurement of the rows relies on.
    const auto cabecalho = [&] {
        y = page.top();
        painter.setFont(title);
        painter.drawText(QRect(page.left(), y, w, 2 * line), Qt::AlignHCenter | Qt::AlignVCenter,
                         tr("Relação Inconsistências Contabilização"));
        y += 2 * line + int(2 * mm);
        painter.setFont(bold);
        // Drawing at a point places the baseline there, hence y + line; drawing into a rectangle,
        // as for the title, starts from its top.
        painter.drawText(page.left(), y + line, tr("Empresa:"));
        painter.setFont(normal);
        painter.drawText(page.left() + int(25 * mm), y + line, sEmpresaContabil);
        y += line + int(mm);
        painter.setFont(bold);
        painter.drawText(page.left(), y + line, tr("Período:"));
        painter.setFont(normal);
        painter.drawText(page.left() + int(25 * mm), y + line, sPeriodoContabil);
        y += line + int(3 * mm);
        painter.setFont(bold);
        for (int i = 0; i < cols.size(); ++i)
            painter.drawText(QRect(x[i], y, x[i + 1] - x[i], line), Qt::AlignLeft, cols[i].first);
        y += line + int(mm);
        painter.drawLine(page.left(), y, page.right(), y);
        y += int(mm);
        painter.setFont(normal);
    };
    // Draws at a fixed place and leaves y alone. It reads pagina when called, so it must run
    // before the number goes up.
    const auto rodape = [&] {
        const int fy = page.bottom() - line;
        painter.setFont(normal);
        painter.drawLine(page.left(), fy - int(mm), page.right(), fy - int(mm));
        painter.drawText(QRect(page.left(), fy, w / 3, line), Qt::AlignLeft,
                         QStringLiteral("Kovra - Sistemas Corporativos - RB"));
        painter.drawText(QRect(page.left() + w / 3, fy, w / 3, line), Qt::AlignHCenter,
                         tr("Emissão: %1").arg(emissao));
        painter.drawText(QRect(page.left() + 2 * w / 3, fy, w / 3, line), Qt::AlignRight,
                         tr("Pag.: %1").arg(pagina));
    };

    cabecalho();
    TQuery& q = *Q_Inconsistencia;
    // Reads by row number, without moving the query's current record, which the grid shares.
    for (int row = 0; row < q.RecordCount(); ++row) {
        const auto value = [&](const char* field) {
            return q.Value(row, q.FieldIndex(QString::fromLatin1(field)));
        };
        const QString descricao = value("DESCRICAO_ERRO").toString();
        // Wraps the description in the width it is drawn with below, its column less one
        // millimetre. The two have to stay equal or the height will not fit the text.
        const QRect descRect = painter.fontMetrics().boundingRect(QRect(0, 0, x[4] - x[3] - int(mm), 100000),
                                                                  Qt::TextWordWrap, descricao);
        // Only the description decides the height; an empty one still takes a full line.
        const int h = std::max(line, descRect.height());
        // A row is not split between pages. The order counts: footer with the old number, new
        // page, number up, header.
        if (y + h > bottom) {
            rodape();
            printer.newPage();
            ++pagina;
            cabecalho();
        }
        const QDateTime data = value("DATA").toDateTime();
        // Same order as cols, since the index picks the column edges. A missing date prints as an
        // empty cell.
        const QStringList texts = {
            value("CODIGO_EMPRESA").toString(),
            value("ESPECIE").toString(),
            value("DOCUMENTO").toString(),
            descricao,
            data.isValid() ? platform::text::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), data)
                           : QString(),
            value("CHAVE").toString()};
        for (int i = 0; i < texts.size(); ++i)
            painter.drawText(QRect(x[i], y, x[i + 1] - x[i] - int(mm), h), Qt::AlignLeft | Qt::TextWordWrap,
                             texts[i]);
        y += h + int(mm);
    }
    // Closes the last page. It also runs when there are no rows, so an empty report still has its
    // header and footer.
    rodape();
    painter.end();
}
