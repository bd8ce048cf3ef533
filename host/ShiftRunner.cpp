/*
 * Plays a written shift script against the module's real windows, with a simulated scale, reader
 * and label ports in place of the devices, and reports what happened. parseScript turns the text
 * into steps, prepare builds the device folder and takes database baselines, and a short timer
 * then drives tick, which plays each step through perform or queues operator steps for runAction.
 * An application-wide event filter records the windows as they open, and the expectations read
 * that record. Everything runs on the main thread except the label port readers, which share only
 * the file list under a mutex. The calls go load, prepare, start, moduleReturned, printReport.
 */
#include "ShiftRunner.h"

#include "LogReplay.h"
#include "ScaleSimulator.h"

#include "host-bridge/U_KOVRA.h"
#include "labels/render/RenderZpl.h"
#include "platform/db/Database.h"
#include "platform/ui/Panel.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::db::TQuery;

namespace shift {

namespace {

// The argument limits count what is left once a trailing "within SECONDS" has been taken off, so
// they don't include those two words.
struct Shape {
    const char* name;
    int minArgs;
    int maxArgs;
    bool waits; // takes "within SECONDS"
};

// A name listed here passes parseScript, and perform returns Done for a command it has no branch
// for. A new step therefore needs its branch in perform (and in runAction for an operator step)
// and a line in scriptHelp, or it would pass without doing anything.
const Shape kShapes[] = {
    // operator
    {"key", 1, 1, false},
    {"type", 1, 1, false},
    {"click", 1, 1, false},
    {"focus", 1, 1, false},
    {"answer", 1, 1, false},
    {"close", 0, 0, false},
    // devices
    {"scale", 1, 2, false},
    {"weight", 1, 1, false},
    {"stable", 0, 0, false},
    {"unstable", 0, 0, false},
    {"hang", 1, 2, false},
    {"lift", 0, 1, false},
    {"barcode", 1, 1, false},
    {"reader", 1, 1, false},
    // expectations
    {"wait-until", 1, 3, true},
    {"expect-message", 1, 1, true},
    {"expect-window", 1, 1, true},
    {"expect-text", 2, 2, true},
    {"expect-enabled", 1, 1, true},
    {"expect-disabled", 1, 1, true},
    {"expect-labels", 1, 1, true},
    {"expect-rows", 2, 2, true},
    // records
    {"screenshot", 1, 1, false},
    // a station log played back: its scale and reader traffic, keys and clicks
    {"replay", 1, 2, false},
};

// Counts the script may check, of this station's rows (a plant's stations share one server);
// an expectation compares how many rows the shift added. Named, so a script never carries SQL
// of its own.
struct Check {
    // The word a script writes after "expect-rows" or "wait-until rows", and also the key of the
    // baseline in m_countsAtStart.
    const char* name;
    const char* sql;
    const char* meaning;
};
// countNow binds :terminal and reads the first column of the first row, so a new query must use
// that parameter and return one count. Its baseline in prepare and its line in the help come from
// this table without further work. COALESCE(tipo, 'N') is there because in SQL NULL <> 'M' is not
// true, so pallets without a tipo would otherwise drop out of the count.
const Check kChecks[] = {
    {"pieces",
     "SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE nome_terminal = :terminal AND data_estorno IS NULL",
     "pieces recorded and not reversed"},
    {"reversed",
     "SELECT COUNT(*) FROM kovra_pcp.quarteio WHERE nome_terminal = :terminal AND data_estorno IS NOT NULL",
     "pieces reversed"},
    {"hooks", "SELECT COUNT(*) FROM kovra_pcp.pallet WHERE nome_terminal = :terminal AND tipo = 'M'",
     "hooks started"},
    {"lots", "SELECT COUNT(*) FROM kovra_pcp.lote_entrada WHERE nome_terminal = :terminal",
     "entry lots, the boxes"},
    {"second-copies", "SELECT COUNT(*) FROM kovra_pcp.segunda_via WHERE estacao = :terminal",
     "second copies of stock labels, with their reason"},
    {"pallets-placed",
     "SELECT COUNT(*) FROM kovra_pcp.pallet WHERE nome_terminal = :terminal AND COALESCE(tipo, 'N') <> 'M'"
     " AND id_endereco_almoxarifado IS NOT NULL",
     "pallets (not hooks) at a storage address"},
    {"boxes-on-pallets",
     "SELECT COUNT(*) FROM kovra_pcp.lote_entrada l JOIN kovra_pcp.pallet p ON p.id_pallet = l.id_pallet"
     " WHERE l.nome_terminal = :terminal AND COALESCE(p.tipo, 'N') <> 'M'",
     "boxes on a pallet (not on a hook)"},
};

// Matches the whole name, case included, and returns a pointer into the constant table, which
// stays valid for the whole run. Null means the name is unknown; parseScript relies on that to
// refuse the step.
const Check* findCheck(const QString& name) {
    for (const Check& c : kChecks)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// The conditions wait-until accepts. Each one also needs its branch in condition() and, when it
// doesn't take exactly one argument after its name, its count in parseScript.
const QStringList kConditions = {QStringLiteral("armed"),     QStringLiteral("enabled"),
                                 QStringLiteral("disabled"),  QStringLiteral("window"),
                                 QStringLiteral("no-window"), QStringLiteral("text"),
                                 QStringLiteral("labels"),    QStringLiteral("rows")};

// Words of a line; "..." keeps spaces, with \" and \\ inside; a word starting with # begins a
// comment.
QStringList words(const QString& line, QString* error) {
    // A small state machine over the characters: inWord says a word has begun even if it is still
    // empty, quoted says spaces and # are ordinary text. For example, type "a b" # note gives the
    // two words type and a b.
    QStringList out;
    QString cur;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < line.size() && (line[i + 1] == u'"' || line[i + 1] == u'\\')) {
                cur += line[++i];
            } else if (c == u'"') {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == u'#' && !inWord) {
            // Only a # at the start of a word ends the line: in lot#7 it is an ordinary character.
            break; // the rest of the line is a comment
        } else if (c == u'"') {
            // Opening a quote starts a word at once, which is how "" becomes an empty argument
            // instead of vanishing. A quote in the middle of a word continues it: ab"c d" is the
            // single word abc d.
            quoted = true;
            inWord = true;
        } else if (c.isSpace()) {
            if (inWord)
                out << cur;
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    // The words are returned even then, so the caller must look at the error before using them.
    if (quoted)
        *error = QStringLiteral("a quote is not closed");
    // The last word has no space after it to push it out, so it is added here.
    if (inWord)
        out << cur;
    return out;
}

// Texts compare as the operator reads them: line breaks and runs of spaces are one space.
QString plain(QString text) {
    text.replace(u'\r', u' ');
    // Applied to both sides of a comparison: "Peso\r\n  inválido " and "Peso inválido" come out
    // the same.
    return text.simplified();
}

// A text the runner keeps past the module's unloading: a caption may be a literal inside the
// module's own image, which goes away with it.
QString kept(const QString& text) {
    // The constructor taking a pointer and a length copies the characters. An ordinary QString
    // copy would share the data and could go on pointing into the module's image.
    return QString(text.constData(), text.size());
}

QString withoutMnemonic(QString text) {
    // A doubled ampersand stands for a real one, so it is parked as \x01 while the single ones are
    // removed: "E&ntrada && Sa&ída" becomes "Entrada & Saída". Removing ampersands first would
    // lose the real one.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Recognises message windows by class name, so the module's own types are not needed here. The
// answer decides whether eventFilter files a window under m_messages, where it must be expected or
// answered, or only under the list of opened windows. A new kind of message form has to be added
// here to stop a run when it appears unexpectedly.
bool isMessageWindow(const QWidget* w) {
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return w->inherits("QMessageBox") || cls.startsWith(QStringLiteral("TF_Mensagem")) ||
           cls == u"TF_ImpressaoEtiquetasMensagem" || cls == u"TF_Erro";
}

// What a message window says: its labels and captioned panels, top to bottom, without buttons.
QString messageText(QWidget* window) {
    // A QMessageBox is asked for its texts directly; searching its children would depend on how Qt
    // builds the box inside.
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        QString t = box->text();
        if (!box->informativeText().isEmpty())
            t += QStringLiteral("\n") + box->informativeText();
        return t;
    }
    QStringList parts;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the child shows whenever the window does, so hidden labels are
        // left out and the result doesn't depend on the window being on screen yet, as this runs
        // while its Show event is being delivered.
        if (!child->isVisibleTo(window))
            continue;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(child))
            text = label->text();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(child)) // the error form's text
            text = memo->toPlainText();
        else if (auto* rich = qobject_cast<QTextEdit*>(child))
            text = rich->toPlainText();
        else if (QLatin1String(child->metaObject()->className()) == QLatin1String("TPanel"))
            text = static_cast<TPanel*>(child)->Caption(); // the module's panel, same class
        // Panels used only as frames have no caption; they would add blank lines to the message.
        if (!plain(text).isEmpty())
            parts << text;
    }
    return parts.join(u'\n');
}

// A message box's standard button answers to its name in Portuguese or English, whichever
// language Qt's own texts are in on this machine.
bool standardButtonNamed(QWidget* window, QAbstractButton* button, const QString& name) {
    // Message forms of the module are not QMessageBox and have no standard buttons, so there only
    // the captions count.
    auto* box = qobject_cast<QMessageBox*>(window);
    if (!box)
        return false;
    // A button the box didn't create from a standard role gives NoButton, which equals none of the
    // values compared below, so the answer is false.
    const QMessageBox::StandardButton which = box->standardButton(button);
    const QString n = name.toLower();
    if (n == u"sim" || n == u"yes")
        return which == QMessageBox::Yes;
    if (n == u"não" || n == u"nao" || n == u"no")
        return which == QMessageBox::No;
    if (n == u"ok")
        return which == QMessageBox::Ok;
    if (n == u"cancelar" || n == u"cancel")
        return which == QMessageBox::Cancel;
    return false;
}

// A message as the report and the failures show it: "[caption] text", or the text alone.
QString describe(const ShiftRunner::Message& m) {
    return m.caption.isEmpty() ? plain(m.text) : QStringLiteral("[%1] %2").arg(m.caption, plain(m.text));
}

// The first type that matches decides, and script texts are compared with what it returns. A
// button's caption comes without its mnemonic, so "&Confirma" reads as Confirma, and a grid with
// three rows reads as "3 rows". The panel is recognised by class name, as in messageText.
QString widgetText(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return withoutMnemonic(b->text());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    // A list reads as how many rows it shows: what a script can expect of a grid.
    if (auto* v = qobject_cast<QAbstractItemView*>(w))
        return QStringLiteral("%1 rows").arg(v->model() ? v->model()->rowCount() : 0);
    if (QLatin1String(w->metaObject()->className()) == QLatin1String("TPanel"))
        return static_cast<TPanel*>(w)->Caption();
    // For other widgets the Qt property "text" is tried; a widget without one gives an empty text
    // rather than an error.
    return w->property("text").toString();
}

} // namespace

// Checks as much as possible before anything runs, so that a typing mistake on the last line
// doesn't cost a whole shift. The first mistake throws a ShiftError with file name and line. The
// later methods index s.args without testing its size and count on the checks made here.
QList<Step> parseScript(const QString& text, const QString& fileName) {
    QList<Step> steps;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // It throws every time, so the code after a failed check may assume the check held; shape,
        // for one, is used further down without another test.
        auto bad = [&](const QString& why) {
            throw ShiftError(QStringLiteral("%1:%2: %3").arg(fileName).arg(i + 1).arg(why).toStdString());
        };
        QString error;
        QStringList w = words(line, &error);
        if (!error.isEmpty())
            bad(error);
        Step s;
        s.line = i + 1;
        // There is at least one word here: the line is not empty and doesn't start with #, so its
        // first character begins a word. Commands are compared in lower case, while arguments keep
        // theirs.
        s.command = w.takeFirst().toLower();
        const Shape* shape = nullptr;
        for (const Shape& candidate : kShapes)
            if (s.command == QLatin1String(candidate.name))
                shape = &candidate;
        if (!shape)
            bad(QStringLiteral("unknown step \"%1\" (kovra-host --help lists the steps)").arg(s.command));
        // -1 means "no time given" and is replaced by the default in load. The suffix is looked
        // for at the end only: expect-rows pieces 2 within 30 has the words pieces, 2, within, 30,
        // so the timeout becomes 30000 ms and the two real arguments remain.
        if (shape->waits) {
            s.timeoutMs = -1;
            if (w.size() >= 2 && w[w.size() - 2] == u"within") {
                bool ok = false;
                const double seconds = w.last().toDouble(&ok);
                if (!ok || seconds <= 0 || seconds > 600)
                    bad(QStringLiteral("\"within\" takes a number of seconds up to 600"));
                s.timeoutMs = int(seconds * 1000);
                w.resize(w.size() - 2);
            }
        }
        // Counted after the suffix is gone. An expect-message whose only words are within 5 is
        // therefore refused, because nothing is left to expect.
        if (w.size() < shape->minArgs || w.size() > shape->maxArgs)
            bad(QStringLiteral("wrong number of arguments for \"%1\"").arg(s.command));
        s.args = w;
        // Checks an argument and returns its value; most callers use it only for the check, since
        // the steps keep their arguments as text and convert them when they run. An index beyond
        // the arguments gives an empty text, which is refused as a number.
        auto number = [&](int index, bool allowNegative) {
            bool ok = false;
            const double v = s.args.value(index).toDouble(&ok);
            if (!ok || (!allowNegative && v < 0))
                bad(QStringLiteral("\"%1\" is not a valid number here").arg(s.args.value(index)));
            return v;
        };
        if (s.command == u"key") {
            // One key with its modifiers is accepted, such as Ctrl+F2. A sequence of two, "Ctrl+K,
            // Ctrl+C", has count 2 and is refused, because runAction presses only the first
            // element. Testing the count first also keeps seq[0] from being read on an empty
            // sequence.
            const QKeySequence seq = QKeySequence::fromString(s.args[0], QKeySequence::PortableText);
            if (seq.count() != 1 || seq[0].key() == Qt::Key_unknown)
                bad(QStringLiteral("\"%1\" is not a key (e.g. F5, Ctrl+F2, Return, Escape)").arg(s.args[0]));
        } else if (s.command == u"scale") {
            number(0, true);
            if (s.args.size() > 1 && s.args[1] != u"steady" && s.args[1] != u"swinging")
                bad(QStringLiteral("a scale weight is \"steady\" or \"swinging\""));
        } else if (s.command == u"weight") {
            number(0, true);
        } else if (s.command == u"hang" || s.command == u"lift") {
            for (int a = 0; a < s.args.size(); ++a)
                number(a, false);
        } else if (s.command == u"expect-labels") {
            number(0, false);
        } else if (s.command == u"expect-rows") {
            if (!findCheck(s.args[0]))
                bad(QStringLiteral("unknown check \"%1\"").arg(s.args[0]));
            number(1, false);
        } else if (s.command == u"wait-until") {
            const QString c = s.args[0];
            // The count includes the condition's own name: armed is 1, enabled NAME is 2, text
            // NAME TEXT is 3. An unknown name gets 2 here, but it is refused just below before the
            // count is compared, so the error names the real mistake.
            const int need = c == u"armed" ? 1 : (c == u"text" || c == u"rows") ? 3 : 2;
            if (!kConditions.contains(c))
                bad(QStringLiteral("unknown condition \"%1\"").arg(c));
            if (s.args.size() != need)
                bad(QStringLiteral("wrong number of arguments for the condition \"%1\"").arg(c));
            if (c == u"rows" && !findCheck(s.args[1]))
                bad(QStringLiteral("unknown check \"%1\"").arg(s.args[1]));
        } else if (s.command == u"screenshot") {
            // The name is joined to the screenshot folder later. Without a slash or a leading dot,
            // the picture lands directly in that folder and not in a parent or hidden place.
            if (s.args[0].contains(u'/') || s.args[0].startsWith(u'.'))
                bad(QStringLiteral("a screenshot name is a plain file name"));
        } else if (s.command == u"replay" && s.args.size() > 1) {
            // The recorded times are divided by the speed, so zero must not get through. Writing
            // it as not-greater-than-zero refuses a NaN as well.
            if (!(number(1, false) > 0))
                bad(QStringLiteral("a replay speed is a number above 0"));
        }
        steps << s;
    }
    // Later code calls m_steps.last() without a test, in moduleReturned and at the end of tick, so
    // an empty list must not leave this function.
    if (steps.isEmpty())
        throw ShiftError(QStringLiteral("%1: the script has no steps").arg(fileName).toStdString());
    return steps;
}

QString scriptHelp() {
    // The check lines are built from kChecks and follow it by themselves; the steps and conditions
    // in the text below are written by hand and must be kept in line with kShapes and kConditions.
    QString checks;
    for (const Check& c : kChecks)
        checks += QStringLiteral("      %1 (%2)\n").arg(QLatin1String(c.name), QLatin1String(c.meaning));
    return QStringLiteral(
               "Shift script (--shift FILE): one step a line; # starts a comment; \"double quotes\"\n"
               "keep spaces together.\n"
               "  Operator:\n"
               "    key KEY               a key to the focused control: F1, F5, Ctrl+F2, Return, Escape\n"
               "    type TEXT             types TEXT into the focused control\n"
               "    click NAME            clicks the button (or control) named NAME, or captioned NAME\n"
               "    focus NAME            puts the focus on the control named NAME\n"
               "    answer BUTTON         presses BUTTON (e.g. Sim, Ok) on the open message window\n"
               "    close                 closes the focused window (Escape on a dialog)\n"
               "  Devices (scale on COM3, reader on COM4 of the device folder):\n"
               "    scale KG [steady|swinging]  the weight the scale reports\n"
               "    weight KG | stable | unstable\n"
               "    hang KG [MS]          a piece hung: the weight rises by KG, swings MS ms, settles\n"
               "    lift [MS]             the hook lifted: back to zero, swinging first\n"
               "    barcode TEXT | reader TEXT  the reader sends TEXT\n"
               "  Expectations (each waits up to 10 s, or \"within SECONDS\" at the end of the line):\n"
               "    expect-message TEXT   a message window showing TEXT (it stays open: answer it)\n"
               "    expect-window TEXT    a window whose caption holds TEXT (or named TEXT) is open\n"
               "    expect-text NAME TEXT the control NAME shows TEXT\n"
               "    expect-enabled NAME | expect-disabled NAME\n"
               "    expect-labels N       N files (labels, graphics downloads) written to the label\n"
               "                          ports since the start\n"
               "    expect-rows CHECK N   the shift added N rows of CHECK at this station:\n") +
           checks +
           QStringLiteral(
               "    wait-until CONDITION  armed | enabled NAME | disabled NAME | window TEXT |\n"
               "                          no-window TEXT | text NAME TEXT | labels N | rows CHECK N\n"
               "  screenshot NAME         the focused window as NAME.png in the screenshot folder\n"
               "  replay LOG [SPEED]      plays a station log back (kovra-host --log): the scale and\n"
               "                          reader traffic into COM3 and COM4 instead of the simulated\n"
               "                          devices, and the operator's keys and clicks, each when its\n"
               "                          window is up, at the recorded pace (SPEED times faster)\n"
               "Devices: the station's scale reads COM3 and its reader COM4 of a device folder made for\n"
               "the run (KOVRA_DEVICE_DIR); LPT1, LPT2 and PRN there are label ports that keep each\n"
               "label as one file, bytes as sent. Set the screens' port to LPT1 in .\\PORTIMPRESSORA.INI\n"
               "([F_PesagemGancheiraDetalhe] PORTIMPRESSORA=LPT1): PRN sends layout files to the\n"
               "default CUPS printer instead. The station's temporary folder (TMPDIR: its serial\n"
               "settings, PORT.INI, with the reader on COM4) is the run's own too.\n"
               "A message window nobody expected stops the run before the next operator step or\n"
               "expectation. A failed expectation stops the run with its line, what was expected\n"
               "and what was seen; the exit status is 0 only when every expectation held.\n");
}

// ---------------------------------------------------------------------------------------------
// Label ports.

LabelCapture::LabelCapture(const QString& deviceDir, const QStringList& ports, const QString& labelsDir)
    : m_deviceDir(deviceDir), m_labelsDir(labelsDir), m_ports(ports) {
    // Everything that can fail in an expected way, the folder and the ports, comes before the
    // threads are started. An exception from there leaves no running thread behind.
    if (!QDir().mkpath(labelsDir))
        throw ShiftError(QStringLiteral("cannot create the label folder %1").arg(labelsDir).toStdString());
    for (const QString& port : ports) {
        // A port left over from an earlier run in the same device folder is removed first, because
        // mkfifo fails when the name exists.
        const QByteArray path = QFile::encodeName(QDir(deviceDir).filePath(port));
        ::unlink(path.constData());
        // A named pipe lets the module open the port by path and write as to a device, while the
        // thread at the other end sees exactly the same bytes.
        if (::mkfifo(path.constData(), 0600) != 0)
            throw ShiftError(QStringLiteral("cannot create the label port %1: %2")
                                 .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(strerror(errno)))
                                 .toStdString());
    }
    // The label font is loaded here, on the main thread, before the ports' threads draw.
    ::labels::render::RenderZpl(203).renderiza("^XA^FO0,0^A0N,20,20^FDX^FS^XZ");
    // One thread for each port, since opening a pipe blocks until the other side comes; a single
    // thread waiting on PRN would miss what arrives on LPT1.
    for (const QString& port : ports)
        m_threads.emplace_back([this, port] { readPort(port); });
}

// Destroying a std::thread that was not joined ends the program, so the threads are stopped here
// even when no report was printed.
LabelCapture::~LabelCapture() {
    stop();
}

// The module opens the port, writes one label and closes it; the end of each writer is the
// end of one label. A blocking open waits for the next one.
void LabelCapture::readPort(const QString& port) {
    // Runs in the port's own thread until stop() sets m_stopping or the port can't be opened any
    // more.
    const QByteArray path = QFile::encodeName(QDir(m_deviceDir).filePath(port));
    // The port's printer: graphics sent to it stay for the labels after them.
    ::labels::render::RenderZpl printer(203);
    while (!m_stopping) {
        // Opening a pipe for reading waits until some writer opens it. That is where an idle
        // thread spends its time, and why stop() has to come along as a writer to wake it.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        QByteArray data;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means the last writer has closed the port, so the label is complete. A read
            // error ends it as well, with the bytes received up to then.
            if (n <= 0)
                break;
            data.append(buffer, qsizetype(n));
        }
        ::close(fd);
        if (data.isEmpty())
            continue; // opened and closed without a label (or the stop below)
        // The ports' threads share m_files, and the next number comes from its size, so choosing
        // the name and adding it must happen under one lock. Otherwise two ports could take the
        // same number. The lock also covers the drawing, so labels are drawn one at a time.
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The number runs over all ports in order of arrival: with two labels already stored, the
        // next one on LPT1 becomes 003-LPT1.prn.
        const QString name =
            QStringLiteral("%1-%2.prn").arg(m_files.size() + 1, 3, 10, QLatin1Char('0')).arg(port);
        // Declared after the lock, so it is closed, and its bytes handed to the system, before the
        // lock is released. Whoever gets the name from files() finds the complete file.
        QFile out(QDir(m_labelsDir).filePath(name));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(data) == data.size())
            m_files << name;
        // Taking off the four characters of ".prn" turns 003-LPT1.prn into the base 003-LPT1, to
        // which drawLabel adds its own endings.
        drawLabel(printer, data, QDir(m_labelsDir).filePath(name.chopped(4)));
    }
}

// Beside each label file, the label as the printer would print it: NNN-PORT.png, and
// NNN-PORT-2.png ... when one write holds several labels. A graphic download alone draws
// nothing; what the renderer cannot draw goes to the log.
void LabelCapture::drawLabel(::labels::render::RenderZpl& printer, const QByteArray& data,
                             const QString& base) {
    // The printer object belongs to the port's thread and is passed by reference, so a graphic
    // downloaded in one write is still there when a later label uses it.
    const ::labels::render::ResultadoRender drawn = printer.renderiza(data);
    for (const QString& warning : drawn.avisos)
        qWarning("label %s: %s", qUtf8Printable(QFileInfo(base).fileName()), qUtf8Printable(warning));
    for (int i = 0; i < drawn.etiquetas.size(); ++i) {
        const QString file =
            base + (i == 0 ? QString() : QStringLiteral("-%1").arg(i + 1)) + QStringLiteral(".png");
        if (!drawn.etiquetas[i].convertToFormat(QImage::Format_Grayscale8).save(file, "PNG"))
            qWarning("label picture %s not written", qUtf8Printable(file));
    }
}

// Both printReport and the destructor call this; the exchange makes the second call return at
// once. The order matters: set the flag, wake the readers, join them, and only then remove the
// ports. A reader woken before the flag was set would go back to waiting.
void LabelCapture::stop() {
    if (m_stopping.exchange(true))
        return;
    // A reader waiting in open() wakes when a writer comes; this one brings nothing.
    for (const QString& port : m_ports) {
        const QByteArray path = QFile::encodeName(QDir(m_deviceDir).filePath(port));
        // O_NONBLOCK makes the open fail at once when no reader has the port open, instead of
        // waiting here for one. When it succeeds, closing it straight away gives the reader an end
        // of file with no data, and its loop then sees the flag.
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
    // Once the threads have ended, the last label is on disk and m_files no longer changes, which
    // printReport needs for a full list.
    for (std::thread& t : m_threads)
        t.join();
    m_threads.clear();
    for (const QString& port : m_ports)
        ::unlink(QFile::encodeName(QDir(m_deviceDir).filePath(port)).constData());
}

// Returns a copy made under the lock, so the caller can go through it while labels keep arriving.
QStringList LabelCapture::files() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_files;
}

// ---------------------------------------------------------------------------------------------
// The runner.

ShiftRunner::ShiftRunner(platform::db::TDatabase& session, Options options, QObject* parent)
    : QObject(parent), m_session(session), m_options(std::move(options)) {
    // Neither timer runs yet. The ticker plays the steps from start() on; the closer takes over in
    // finish() and closes windows every 200 ms. Short steps of 10 ms keep the waiting after each
    // step small.
    m_ticker.setInterval(10);
    connect(&m_ticker, &QTimer::timeout, this, &ShiftRunner::tick);
    m_closer.setInterval(200);
    connect(&m_closer, &QTimer::timeout, this, &ShiftRunner::closeWindows);
}

// The label capture goes first, because its threads must end and its ports be removed before the
// folder holding them is deleted. Only a folder that prepare made itself is deleted; one given in
// the options is kept with its contents.
ShiftRunner::~ShiftRunner() {
    qApp->removeEventFilter(this);
    m_labels.reset();
    m_scale.reset();
    m_reader.reset();
    if (!m_tempDevices.isEmpty())
        QDir(m_tempDevices).removeRecursively();
}

// Comes before prepare, which needs nothing from the script but would create devices and set
// environment variables for a script that can't be read.
void ShiftRunner::load() {
    QFile file(m_options.scriptPath);
    if (!file.open(QIODevice::ReadOnly))
        throw ShiftError(QStringLiteral("cannot read the shift script %1: %2")
                             .arg(m_options.scriptPath, file.errorString())
                             .toStdString());
    m_steps = parseScript(QString::fromUtf8(file.readAll()), QFileInfo(m_options.scriptPath).fileName());
    // Replaces the -1 that parseScript left on expectations without "within"; a time given in the
    // script is kept.
    for (Step& s : m_steps)
        if (s.timeoutMs < 0)
            s.timeoutMs = m_options.defaultTimeoutMs;
}

void ShiftRunner::prepare() {
    // Sets up all that the module must find when it starts: device folder, serial settings,
    // environment variables, simulated devices and label ports. It has to run before the module
    // reads any of them. The baselines come last and must be taken before the first step adds
    // rows.
    QString devices = m_options.deviceDir;
    if (devices.isEmpty()) {
        // QDir::temp() has to be read here, before TMPDIR is changed below. Automatic removal is
        // off because this object ends with the block while the folder is needed for the whole
        // run; the destructor removes it through m_tempDevices.
        QTemporaryDir temp(QDir::temp().filePath(QStringLiteral("kovra-shift-XXXXXX")));
        temp.setAutoRemove(false);
        if (!temp.isValid())
            throw ShiftError("cannot create a device folder");
        devices = m_tempDevices = temp.path();
    } else if (!QDir().mkpath(devices)) {
        throw ShiftError(QStringLiteral("cannot create the device folder %1").arg(devices).toStdString());
    }
    m_options.deviceDir = QDir(devices).absolutePath();
    // The station's temporary folder is the run's own: the serial settings the module keeps
    // there (PORT.INI) start from the simulated reader on COM4 and never touch the ones of a
    // real station on this machine.
    const QString temp = QDir(devices).filePath(QStringLiteral("tmp"));
    // The result is not tested here: if the folder can't be made, opening the file in it fails and
    // gives the error.
    QDir().mkpath(temp + QStringLiteral("/TREMOLAN"));
    QFile portIni(temp + QStringLiteral("/TREMOLAN/PORT.INI"));
    if (!portIni.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        portIni.write("[ComPort]\r\nPort=COM4\r\nBaudRate=9600\r\nFlowControl=0\r\n") < 0)
        throw ShiftError(QStringLiteral("cannot write %1").arg(portIni.fileName()).toStdString());
    // The file is buffered, so it is closed before the module can look for it; until then part of
    // the text might not be on disk.
    portIni.close();
    // From here on the temporary folder of the whole process is the run's own, for the host as
    // well as for the module.
    qputenv("TMPDIR", QFile::encodeName(temp));
    // The simulators report errors with exceptions of their own; they become a ShiftError here, so
    // that the caller gets one kind of error with a clear text.
    try {
        m_scale = std::make_unique<kovrasim::ScaleSimulator>();
        m_scale->openPty(QDir(devices).filePath(QStringLiteral("COM3")));
        m_reader = std::make_unique<kovrasim::BarcodeReaderSimulator>();
        m_reader->openPty(QDir(devices).filePath(QStringLiteral("COM4")));
    } catch (const std::exception& e) {
        throw ShiftError(QStringLiteral("cannot open the simulated devices: %1")
                             .arg(QString::fromLocal8Bit(e.what()))
                             .toStdString());
    }
    m_labels = std::make_unique<LabelCapture>(
        devices, QStringList{QStringLiteral("PRN"), QStringLiteral("LPT1"), QStringLiteral("LPT2")},
        m_options.labelsDir);
    // The module resolves its port names itself; the environment is what reaches it.
    qputenv("KOVRA_DEVICE_DIR", QFile::encodeName(devices));
    m_scale->setRate(10);
    m_scale->start();

    // The runner's checks go through a connection of their own: the module's label workers use
    // the session's connection from their threads, under a lock the host's copy of the database
    // layer does not share.
    m_checks = std::make_unique<platform::db::TDatabase>(QStringLiteral("SHIFT_CHECKS"));
    // Takes the parameters as they are at this moment, so the session must have its connection
    // settings before prepare is called.
    m_checks->Params = m_session.Params;
    try {
        m_checks->Open();
    } catch (const std::exception& e) {
        throw ShiftError(QStringLiteral("cannot open a connection for the shift's checks: %1")
                             .arg(QString::fromUtf8(e.what()))
                             .toStdString());
    }
    // The database may already hold rows of this station from earlier shifts, so expectations work
    // with differences. Each check's starting count is kept here for checkCount.
    for (const Check& c : kChecks)
        m_countsAtStart[QLatin1String(c.name)] = countNow(QLatin1String(c.name));
    // The highest piece id before the shift; the report lists the pieces above it. COALESCE gives
    // 0 for an empty table, so then every piece of this station counts as new.
    TQuery q(*m_checks);
    q.SQL << "SELECT COALESCE(MAX(id_quarteio), 0) FROM kovra_pcp.quarteio";
    q.Open();
    m_lastPieceAtStart = q.Field(0).AsFloat();
    m_palletsAtStart = placedPallets();
    m_copiesAtStart = secondCopies();
}

// Pallets (not hooks) of this station at an address: pallet -> address.
QHash<qint64, qint64> ShiftRunner::placedPallets() {
    TQuery q(*m_checks);
    // prepare calls this for the state at the start and printReport for the state at the end, and
    // the report shows the difference. COALESCE keeps pallets whose tipo is NULL, which a plain
    // comparison with 'M' would drop.
    q.SQL << "SELECT id_pallet, id_endereco_almoxarifado FROM kovra_pcp.pallet"
          << " WHERE nome_terminal = :terminal AND COALESCE(tipo, 'N') <> 'M'"
          << "   AND id_endereco_almoxarifado IS NOT NULL";
    q.ParamByName(QStringLiteral("terminal")).SetAsString(m_options.terminal);
    q.Open();
    QHash<qint64, qint64> placed;
    for (q.First(); !q.Eof(); q.Next())
        placed.insert(q.Field(0).AsInteger(), q.Field(1).AsInteger());
    return placed;
}

// Second copies made at this station: entry lot -> how many.
QHash<qint64, int> ShiftRunner::secondCopies() {
    // Counts instead of a list of rows, because the report only needs to know how many copies each
    // lot gained since the same query ran in prepare.
    TQuery q(*m_checks);
    q.SQL << "SELECT id_lote_entrada, COUNT(*) FROM kovra_pcp.segunda_via WHERE estacao = :terminal"
          << " GROUP BY id_lote_entrada";
    q.ParamByName(QStringLiteral("terminal")).SetAsString(m_options.terminal);
    q.Open();
    QHash<qint64, int> copies;
    for (q.First(); !q.Eof(); q.Next())
        copies.insert(q.Field(0).AsInteger(), int(q.Field(1).AsInteger()));
    return copies;
}

// Must be called before the module shows its first window: the filter records only windows that
// open after it is installed. The step clock starts here too, so the time allowed to a first
// expectation includes the module's own start-up.
void ShiftRunner::start() {
    qApp->installEventFilter(this);
    // Qt sends aboutToBlock when the event loop has nothing left to do and is about to sleep.
    // m_settled thus means that the module has handled all that the previous action set off;
    // runAction and replay clear it again.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { m_settled = true; });
    m_started = true;
    m_runClock.start();
    m_stepClock.start();
    m_ticker.start();
}

// To be called when the module has given control back. The timers stop here because there are no
// windows left to play on or to close.
void ShiftRunner::moduleReturned() {
    qApp->removeEventFilter(this);
    m_ticker.stop();
    m_closer.stop();
    // Ending before the script is through is a failure, even if every step so far held. When all
    // steps had already run, the last one's line is used, because m_pc then points past the end.
    if (!m_done) {
        const int line = m_pc < m_steps.size() ? m_steps[m_pc].line : m_steps.last().line;
        fail(line, QStringLiteral("the module closed its windows before this step ran"));
    }
}

// Sees the events of every widget in the application and picks out top-level windows being shown.
// Recording the text at this moment means a message can still be expected, and shown in the
// report, after its window has closed.
bool ShiftRunner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow()) {
            if (isMessageWindow(w)) {
                // A message window may be shown again with another text (the shared alerts are):
                // every showing is a message of its own.
                m_open.removeIf([w](const OpenMessage& o) { return !o.window || o.window == w; });
                // The message is put down to m_currentLine, the last step that did something.
                // kept() copies both texts, since the report is printed when the module may be
                // unloaded.
                m_messages << Message{m_currentLine, kept(w->windowTitle()), kept(messageText(w))};
                // The index ties the open window to its entry in m_messages. That list is only
                // ever added to, so the index stays right. A new entry starts unclaimed, meaning
                // no step has expected or answered it yet.
                m_open << OpenMessage{w, int(m_messages.size()) - 1, false};
            } else {
                // A window without a title is listed by its object name. Only repeats in a row are
                // left out: A, A, B, A is kept as A, B, A.
                const QString title = w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle();
                if (!title.isEmpty() && (m_windows.isEmpty() || m_windows.last() != title))
                    m_windows << kept(title);
            }
        }
    }
    // Passes the event on unchanged; the filter only watches, and the module behaves as it would
    // without it.
    return QObject::eventFilter(watched, event);
}

// Goes from the newest entry back, because with one message opened over another it is the upper
// one the operator can answer. Entries whose window is null or hidden are passed over.
QWidget* ShiftRunner::openMessage() const {
    for (qsizetype i = m_open.size() - 1; i >= 0; --i)
        if (m_open[i].window && m_open[i].window->isVisible())
            return m_open[i].window;
    return nullptr;
}

// The oldest visible message that no step has claimed, or an empty text when there is none. A
// message that has closed again doesn't count here, though it still appears in the report.
QString ShiftRunner::unclaimedMessage() const {
    for (const OpenMessage& o : m_open)
        if (o.window && o.window->isVisible() && !o.claimed) {
            return describe(m_messages[o.index]);
        }
    return QString();
}

// Tries the modal window first, since it blocks all others, then the active one. On a display
// where no window is ever activated both are null, and the last visible top-level window is taken.
// Null is returned only when nothing is visible.
QWidget* ShiftRunner::focusedWindow() const {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    QWidget* last = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            last = w;
    return last;
}

// Looks in the focused window before the others, so that when two open forms have a control of the
// same name, the one in front is used.
QWidget* ShiftRunner::findWidget(const QString& name) const {
    QList<QWidget*> windows;
    if (QWidget* w = focusedWindow())
        windows << w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !windows.contains(w))
            windows << w;
    for (QWidget* window : windows) {
        if (window->objectName() == name)
            return window;
        for (QWidget* child : window->findChildren<QWidget*>(name))
            if (child->isVisible())
                return child;
    }
    // Captions are tried only after no window had an object of that name, so a name wins over a
    // caption even in a window further back. Here the case doesn't matter and the mnemonic is left
    // out: click confirma finds a button captioned "&Confirma".
    for (QWidget* window : windows)
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && withoutMnemonic(b->text()).compare(name, Qt::CaseInsensitive) == 0)
                return b;
    return nullptr;
}

// The name must be one of kChecks. Scripts are held to that by parseScript, and prepare takes its
// names from the table itself. Every call runs the query again, so an expectation sees new rows as
// soon as they are stored.
int ShiftRunner::countNow(const QString& check) {
    const Check* c = findCheck(check);
    TQuery q(*m_checks);
    q.SQL << QString::fromLatin1(c->sql);
    q.ParamByName(QStringLiteral("terminal")).SetAsString(m_options.terminal);
    q.Open();
    return int(q.Field(0).AsInteger());
}

// With 120 rows at the start and 122 now, the answer is 2. It can be negative: reversing a piece
// from before the shift takes it out of "pieces" and gives -1 there, while "reversed" gains 1.
int ShiftRunner::checkCount(const QString& check) {
    return countNow(check) - m_countsAtStart.value(check);
}

// Tests the condition once, without waiting; expectation() decides whether to try again. Both
// wait-until and most expect- steps end up here, so they agree on what each condition means. On a
// false answer, seen holds what was found instead, for the failure text.
bool ShiftRunner::condition(const QStringList& w, QString* seen) {
    const QString c = w[0];
    if (c == u"armed" || c == u"enabled" || c == u"disabled") {
        // "armed" is short for the button btnConfirma being enabled.
        const QString name = c == u"armed" ? QStringLiteral("btnConfirma") : w[1];
        QWidget* widget = findWidget(name);
        if (!widget) {
            *seen = QStringLiteral("no control %1 on the open windows").arg(name);
            return false;
        }
        *seen = QStringLiteral("%1 %2").arg(name, widget->isEnabled() ? QStringLiteral("enabled")
                                                                      : QStringLiteral("disabled"));
        // The comparison covers three conditions: for armed and enabled the widget must be
        // enabled, for disabled it must not be. A control that doesn't exist has already given
        // false above, so "disabled" can't pass just because its window is closed.
        return widget->isEnabled() == (c != u"disabled");
    }
    if (c == u"window" || c == u"no-window") {
        QStringList open;
        bool found = false;
        for (QWidget* win : QApplication::topLevelWidgets()) {
            if (!win->isVisible())
                continue;
            open << QStringLiteral("\"%1\"").arg(win->windowTitle());
            // Part of the title is enough, in any case; an object name must match in full. Hidden
            // top-level windows were skipped, as some forms are only hidden when closed.
            found =
                found || win->windowTitle().contains(w[1], Qt::CaseInsensitive) || win->objectName() == w[1];
        }
        *seen = open.isEmpty() ? QStringLiteral("no window open")
                               : QStringLiteral("windows open: %1").arg(open.join(QStringLiteral(", ")));
        // "no-window" is the same search with the answer turned round.
        return found == (c == u"window");
    }
    if (c == u"text") {
        QWidget* widget = findWidget(w[1]);
        if (!widget) {
            *seen = QStringLiteral("no control %1 on the open windows").arg(w[1]);
            return false;
        }
        // The whole text must match, case included; only line breaks and runs of spaces are evened
        // out on both sides.
        const QString text = plain(widgetText(widget));
        *seen = QStringLiteral("%1 shows \"%2\"").arg(w[1], text);
        return text == plain(w[2]);
    }
    if (c == u"labels") {
        // The number must match exactly, and files are only ever added. When more labels than
        // expected are out, waiting can't help, and the step fails at its time limit.
        const int n = int(m_labels->files().size());
        *seen = QStringLiteral("%1 labels written").arg(n);
        return n == w[1].toInt();
    }
    if (c == u"rows") {
        const int n = checkCount(w[1]);
        *seen = QStringLiteral("%1 %2 added").arg(n).arg(w[1]);
        return n == w[2].toInt();
    }
    *seen = QStringLiteral("unknown condition");
    return false;
}

void ShiftRunner::fail(int line, const QString& why) {
    // Only the first failure counts. What goes wrong afterwards, while the windows are being
    // closed, is a result of it and must not replace its text.
    if (!m_failure.isEmpty())
        return;
    m_failure =
        QStringLiteral("%1:%2: %3").arg(QFileInfo(m_options.scriptPath).fileName()).arg(line).arg(why);
    // What the operator would have had in front of them when it went wrong.
    QWidget* w = openMessage();
    // A message window is preferred, as it usually says what went wrong. The picture is taken
    // before finish(), which starts closing the windows.
    if (!w)
        w = focusedWindow();
    const QString name = QStringLiteral("failed-at-line-%1.png").arg(line);
    if (w && QDir().mkpath(m_options.screenshotsDir) &&
        w->grab().save(QDir(m_options.screenshotsDir).filePath(name), "PNG"))
        m_screenshots << name;
    finish();
}

void ShiftRunner::fail(const Step& s, const QString& expected, const QString& seen) {
    // One arg call with all four texts fills the places in a single pass, so a %1 inside a message
    // or a script argument is left as it is.
    fail(s.line, QStringLiteral("%1 %2\n  expected: %3\n  seen:     %4")
                     .arg(s.command, s.args.join(u' '), expected, seen));
}

// Ends the playing, whether the script passed or failed. The module returns only when its windows
// are gone, so the closer starts at the same moment.
void ShiftRunner::finish() {
    m_done = true;
    m_ticker.stop();
    m_closer.start();
}

// Closing goes on until the module returns: a window may open another while it closes.
void ShiftRunner::closeWindows() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        // A dialog is rejected, which is what Escape does, so the code waiting on it gets the
        // answer "cancelled". Other windows receive an ordinary close.
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
        else
            w->close();
    }
}

ShiftRunner::Outcome ShiftRunner::expectation(const Step& s, bool ok, const QString& expected,
                                              const QString& seen) {
    // Success is tested before the time, so a condition that becomes true just at the limit still
    // passes. While the answer is Wait, tick asks again later; the time is measured by
    // m_stepClock, which starts anew after each finished step.
    if (ok)
        return Outcome::Done;
    if (m_stepClock.elapsed() < s.timeoutMs)
        return Outcome::Wait;
    fail(s, expected, seen + QStringLiteral(" (after %1 s)").arg(s.timeoutMs / 1000.0));
    return Outcome::Failed;
}

// Called by the ticker, also while a modal window started by runAction is running its own event
// loop. That is how an answer step can reach a message opened by the click before it.
void ShiftRunner::tick() {
    // After an operator step the module finishes what the step set off (code after a modal
    // window that just closed, a reader given back) before the event loop goes idle; the next
    // step waits for that, as a person's next move would.
    if (m_done || m_actionPending || !m_settled)
        return;
    // Steps that finish at once are played one after another in the same call; the loop is left
    // when one has to wait, fails or queues an operator action.
    while (m_pc < m_steps.size()) {
        const Step s = m_steps[m_pc];
        const Outcome o = perform(s);
        // On Wait, m_pc stays and the same step is performed again at the next tick. A step that
        // may return Wait must therefore bear being repeated, as the expectations do by only
        // looking and replay does by keeping its position in members.
        if (o != Outcome::Done)
            return;
        ++m_pc;
        m_stepClock.restart();
        // The queued action has not run yet. Going on would let the next step look at the windows
        // before the key or click has reached them.
        if (m_actionPending || m_done)
            return;
    }
    // The end of the script is checked like a step: a message window nobody expected fails it.
    if (const QString unexpected = unclaimedMessage(); !unexpected.isEmpty()) {
        fail(m_steps.last().line, QStringLiteral("after the last step\n  expected: no message window open\n"
                                                 "  seen:     message window %1")
                                      .arg(unexpected));
        return;
    }
    finish();
}

// Plays a step or, for an expectation, tests it once. Operator steps return Done as soon as they
// are queued; if they fail later, runAction ends the run through fail().
ShiftRunner::Outcome ShiftRunner::perform(const Step& s) {
    const QString& c = s.command;
    // Device steps are left out of the check for unexpected messages below, because a scale or
    // reader goes on sending whatever window is open.
    const bool device = c == u"scale" || c == u"weight" || c == u"stable" || c == u"unstable" ||
                        c == u"hang" || c == u"lift" || c == u"barcode" || c == u"reader";
    // A message is put down to the last step that did something, not to the one waiting for it.
    if (device)
        m_currentLine = s.line;
    // A message window that nobody expected would take the operator's next key; stop there,
    // with what it says.
    if (!device && c != u"expect-message" && c != u"answer" && c != u"screenshot" && c != u"replay") {
        // The four commands excluded above either deal with a message or must work while one is
        // open: expect-message has to find it, answer closes it, screenshot may photograph it, and
        // replay claims the messages itself.
        const QString unexpected = unclaimedMessage();
        if (!unexpected.isEmpty()) {
            fail(s, QStringLiteral("no message window open"),
                 QStringLiteral("message window %1").arg(unexpected));
            return Outcome::Failed;
        }
    }
    // value(0) is an empty text when a step has no arguments, which converts to 0, so this line
    // holds for every command.
    const double a0 = s.args.value(0).toDouble();
    if (c == u"replay")
        return replay(s);
    if (c == u"scale") {
        m_scale->setWeight(a0);
        if (s.args.size() > 1)
            m_scale->setStable(s.args[1] == u"steady");
    } else if (c == u"weight") {
        m_scale->setWeight(a0);
    } else if (c == u"stable" || c == u"unstable") {
        m_scale->setStable(c == u"stable");
    } else if (c == u"hang") {
        // "hang 12.5" uses 600 ms of swinging; "hang 12.5 1500" gives its own time. lift uses the
        // same default.
        m_scale->hangPiece(a0, s.args.size() > 1 ? s.args[1].toInt() : 600);
    } else if (c == u"lift") {
        m_scale->liftHook(s.args.isEmpty() ? 600 : int(a0));
    } else if (c == u"barcode" || c == u"reader") {
        m_reader->read(kovrasim::unescape(s.args[0]));
    } else if (c == u"key" || c == u"type" || c == u"click" || c == u"focus" || c == u"answer" ||
               c == u"close") {
        // Operator steps may open a modal window and only return when it closes; they run
        // from the event loop so that the steps after them keep playing meanwhile.
        m_actionPending = true;
        // The step is captured by copy, because the one passed in belongs to tick's loop and is
        // gone by the time the event loop runs this.
        QTimer::singleShot(0, this, [this, s] { runAction(s); });
    } else if (c == u"wait-until") {
        QString seen;
        const bool ok = condition(s.args, &seen);
        return expectation(s, ok, s.args.join(u' '), seen);
    } else if (c == u"expect-message") {
        const QString wanted = plain(s.args[0]);
        QStringList seen;
        // Searches the messages after the last one claimed, including those already closed.
        // Finding a later one passes over the earlier: with "A" and then "B" recorded, expecting B
        // claims both, and A can't be expected afterwards. Scripts must therefore name messages in
        // the order they appear.
        for (int i = m_claimedUpTo; i < m_messages.size(); ++i) {
            if (plain(m_messages[i].text).contains(wanted, Qt::CaseInsensitive)) {
                m_claimedUpTo = i + 1;
                for (OpenMessage& o : m_open)
                    if (o.index <= i)
                        o.claimed = true;
                return Outcome::Done;
            }
            seen << describe(m_messages[i]);
        }
        // Passing false makes this Wait until the time is up and then Failed. The texts gathered
        // in seen show which messages did come.
        return expectation(s, false, QStringLiteral("a message window showing \"%1\"").arg(wanted),
                           seen.isEmpty() ? QStringLiteral("no message window")
                                          : seen.join(QStringLiteral("; ")));
    } else if (c == u"expect-window") {
        QString seen;
        return expectation(s, condition({QStringLiteral("window"), s.args[0]}, &seen),
                           QStringLiteral("a window \"%1\" open").arg(s.args[0]), seen);
    } else if (c == u"expect-text") {
        QString seen;
        return expectation(s, condition({QStringLiteral("text"), s.args[0], s.args[1]}, &seen),
                           QStringLiteral("%1 shows \"%2\"").arg(s.args[0], plain(s.args[1])), seen);
    } else if (c == u"expect-enabled" || c == u"expect-disabled") {
        QString seen;
        // Drops the seven characters of "expect-", leaving "enabled" or "disabled", which are the
        // names condition() knows.
        const QString state = c.mid(7);
        return expectation(s, condition({state, s.args[0]}, &seen),
                           QStringLiteral("%1 %2").arg(s.args[0], state), seen);
    } else if (c == u"expect-labels") {
        QString seen;
        return expectation(s, condition({QStringLiteral("labels"), s.args[0]}, &seen),
                           QStringLiteral("%1 labels written").arg(s.args[0]), seen);
    } else if (c == u"expect-rows") {
        QString seen;
        return expectation(s, condition({QStringLiteral("rows"), s.args[0], s.args[1]}, &seen),
                           QStringLiteral("%1 %2 added").arg(s.args[1], s.args[0]), seen);
    } else if (c == u"screenshot") {
        // Prefers an open message window to the focused one, as the picture of a failure does, so
        // that a message is photographed rather than the form behind it.
        QWidget* w = openMessage();
        if (!w)
            w = focusedWindow();
        if (!w) {
            fail(s, QStringLiteral("a window to photograph"), QStringLiteral("no window open"));
            return Outcome::Failed;
        }
        QDir().mkpath(m_options.screenshotsDir);
        QString name = s.args[0];
        if (!name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
            name += QStringLiteral(".png");
        const QString path = QDir(m_options.screenshotsDir).filePath(name);
        if (!w->grab().save(path, "PNG")) {
            fail(s, QStringLiteral("a screenshot saved as %1").arg(path),
                 QStringLiteral("it could not be written"));
            return Outcome::Failed;
        }
        m_screenshots << name;
    }
    return Outcome::Done;
}

// Carries out one operator step from the event loop. A key or click may open a modal window, in
// which case the call inside doesn't return until that window closes, with later steps and further
// calls of this method running in between. Nothing that must happen promptly should stand after
// the simulated input.
void ShiftRunner::runAction(const Step& s) {
    m_actionPending = false; // from here on the next steps may run, even inside a modal window
    // Holds tick back until the event loop has gone idle once more. It is cleared before the input
    // is sent, so the module's reaction to that input is waited for.
    m_settled = false;
    // The run can end between queueing and running an action; pressing keys then would disturb the
    // closing of the windows.
    if (m_done)
        return;
    m_currentLine = s.line;
    const QString& c = s.command;
    QWidget* window = focusedWindow();
    if (c == u"answer") {
        // Falls back to any modal window, so a dialog that isMessageWindow doesn't know can be
        // answered too.
        QWidget* message = openMessage();
        if (!message)
            message = QApplication::activeModalWidget();
        if (!message) {
            fail(s, QStringLiteral("a message window to answer"), QStringLiteral("none open"));
            return;
        }
        QStringList buttons;
        for (QAbstractButton* b : message->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(message))
                continue;
            const QString text = withoutMnemonic(b->text());
            buttons << QStringLiteral("\"%1\"").arg(text);
            // Accepts the whole caption, the caption's beginning up to a space, or the standard
            // button's name. "answer Ok" thus presses "&OK" as well as "Ok (F5)", but not "Okay",
            // since the space is required.
            if (text.compare(s.args[0], Qt::CaseInsensitive) == 0 ||
                text.startsWith(s.args[0] + u' ', Qt::CaseInsensitive) ||
                standardButtonNamed(message, b, s.args[0])) {
                // Answering counts as having expected the message. It is claimed before the click,
                // because the click may open another window and return only much later, and until
                // then tick would report this message as unexpected.
                for (OpenMessage& o : m_open)
                    if (o.window == message)
                        o.claimed = true;
                // With the pointer, as the operator would: the station log records the click.
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        fail(s, QStringLiteral("a button \"%1\"").arg(s.args[0]),
             QStringLiteral("buttons %1").arg(buttons.join(QStringLiteral(", "))));
        return;
    }
    if (c == u"close") {
        if (!window) {
            fail(s, QStringLiteral("a window to close"), QStringLiteral("no window open"));
            return;
        }
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
        return;
    }
    // Only replay makes this command. It is not in kShapes, so a script can't write it, and the
    // same goes for "replayed-key".
    if (c == u"replayed-click") {
        replayClick(s);
        return;
    }
    if (c == u"click" || c == u"focus") {
        QWidget* w = findWidget(s.args[0]);
        if (!w) {
            fail(s, QStringLiteral("a control %1 on the open windows").arg(s.args[0]),
                 QStringLiteral("none (focused window \"%1\")")
                     .arg(window ? window->windowTitle() : QString()));
            return;
        }
        // A disabled control would ignore the click and the script would go on as if it had
        // worked, so the step fails here with its reason.
        if (!w->isEnabled()) {
            fail(s, QStringLiteral("%1 enabled").arg(s.args[0]), QStringLiteral("it is disabled"));
            return;
        }
        if (c == u"focus") {
            // The window is activated first, since a widget gets the keyboard only in the active
            // window.
            w->activateWindow();
            w->setFocus(Qt::OtherFocusReason);
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
        return;
    }
    // Without a window manager (a virtual display, offscreen) nothing gives the activation
    // back to a window when a message window over it closes; a person's key would still reach
    // the control that has the window's focus, so that is where it goes.
    if (window && !window->isActiveWindow())
        window->activateWindow();
    QWidget* target = QApplication::focusWidget();
    // When the application's focus is in another window or nowhere, the key goes to the control
    // that last had the focus in the window in front, or to the window itself. Without this, a key
    // could end up in a form covered by a dialog.
    if (!target || (window && target->window() != window))
        target = window && window->focusWidget() ? window->focusWidget() : window;
    if (!target) {
        fail(s, QStringLiteral("a window to type into"), QStringLiteral("no window open"));
        return;
    }
    // A replayed step carries the window and the key as its two arguments. A single character such
    // as 5 is typed; a longer name such as Return goes to the branch below.
    if (c == u"replayed-key" && s.args[1].size() == 1 && s.args[1][0].unicode() <= 0xff) {
        QTest::keyClicks(target, s.args[1]); // a character, as typed
    } else if (c == u"key" || c == u"replayed-key") {
        // The key name is the last argument in both cases: the only one of a "key" step, and the
        // second one of a replayed key.
        const QString name = s.args.last();
        const QKeyCombination k = QKeySequence::fromString(name, QKeySequence::PortableText)[0];
        QTest::keyClick(target, k.key(), k.keyboardModifiers());
    } else if (c == u"type") {
        QTest::keyClicks(target, s.args[0]);
    }
}

// The log's events each when due on the recorded clock (SPEED times faster). An operator's key
// or click also waits, within the step's bound, until the window it went to is the one in front:
// a station slower than the recorded one then shifts the rest of the recording by as much,
// keeping the pauses between keys and scale texts that decide what is weighed.
ShiftRunner::Outcome ShiftRunner::replay(const Step& s) {
    // The first call reads the log and sets up the clock; later ticks come back with m_replaying
    // set and go on from m_replayNext.
    if (!m_replaying) {
        QString path = s.args[0];
        // A relative path is tried from the working directory first and then from the script's
        // folder, so a log can be kept beside its script.
        if (QFileInfo(path).isRelative() && !QFileInfo::exists(path))
            path = QFileInfo(m_options.scriptPath).dir().filePath(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            fail(s, QStringLiteral("a station log to replay"), file.errorString());
            return Outcome::Failed;
        }
        try {
            m_replay = kovrasim::parseStationLog(QString::fromUtf8(file.readAll()), true);
        } catch (const std::exception& e) {
            fail(s, QStringLiteral("a station log to replay"), QString::fromLocal8Bit(e.what()));
            return Outcome::Failed;
        }
        if (m_replay.isEmpty()) {
            fail(s, QStringLiteral("scale, reader, key or click lines"),
                 QStringLiteral("none (was the log on with kovra.scale, kovra.reader and kovra.screens?)"));
            return Outcome::Failed;
        }
        // Only what the recorded scale said reaches the station's scale port: the simulated
        // scale falls silent and what it said that nobody read yet is dropped.
        m_scale->stop();
        m_scale->pty()->discardUnread();
        m_reader->pty()->discardUnread();
        m_replaySpeed = s.args.size() > 1 ? s.args[1].toDouble() : 1.0;
        m_replayNext = 0;
        m_replayShiftMs = 0;
        m_replayWaiting.invalidate();
        m_replayClock.start();
        // Set last, after everything that can fail, so the flag is only on when a log is loaded
        // and the clock is running.
        m_replaying = true;
    }
    // Every message window of the recording was answered in it: the replay answers it too.
    for (OpenMessage& o : m_open)
        o.claimed = true;
    // Messages shown during the replay count as used, so an expect-message after it looks only at
    // newer ones.
    m_claimedUpTo = int(m_messages.size());
    while (m_replayNext < m_replay.size()) {
        const kovrasim::ReplayChunk& e = m_replay[m_replayNext];
        // An event at 9000 ms of the log, played at speed 2 with 500 ms of delay gathered so far,
        // is due 9000 / 2 + 500 = 5000 ms after the start. The delay is real time and isn't
        // divided by the speed.
        const double due = double(e.atMs) / m_replaySpeed + double(m_replayShiftMs);
        if (double(m_replayClock.elapsed()) < due)
            return Outcome::Wait;
        // Device data is sent when due, whatever window is open, as the real devices would; only
        // keys and clicks wait for their window.
        if (e.device == kovrasim::ReplayChunk::Scale || e.device == kovrasim::ReplayChunk::Reader) {
            (e.device == kovrasim::ReplayChunk::Scale ? m_scale->pty() : m_reader->pty())->write(e.bytes);
            ++m_replayNext;
            // The station reads and handles what its devices said before the operator's next
            // key reaches it, as it had when the key was recorded.
            m_settled = false;
            continue;
        }
        const QString what = (e.device == kovrasim::ReplayChunk::Key ? QStringLiteral("key %1 in %2")
                                                                     : QStringLiteral("click %1 in %2"))
                                 .arg(e.target, e.window);
        // The log has this mark in place of the key. Leaving the key out would let the rest of the
        // recording run on a form that was filled in differently.
        if (e.target == u"(hidden)") {
            fail(s, QStringLiteral("a key it can replay"),
                 QStringLiteral("a key typed into a password field at %1 s of the log, which the log never "
                                "holds")
                     .arg(double(e.atMs) / 1000.0));
            return Outcome::Failed;
        }
        // Both ports must have been read to the end. A weight or barcode still waiting would
        // otherwise be handled after a key that followed it in the recording.
        const bool drained = m_scale->pty()->unread() == 0 && m_reader->pty()->unread() == 0;
        QWidget* window = focusedWindow();
        // The log may name the window by its object name or its class, so either one is accepted.
        const bool up = window && (window->objectName() == e.window ||
                                   QString::fromLatin1(window->metaObject()->className()) == e.window);
        // The waiting clock starts at the first tick on which the event is due but can't be
        // played, and goes on running over the following ticks.
        if (!m_settled || !drained || !up) {
            if (!m_replayWaiting.isValid())
                m_replayWaiting.start();
            // A replay step takes no "within", so the run's default limit is used when the step
            // has no time of its own. It applies to each key or click and not to the replay as a
            // whole.
            const int bound = s.timeoutMs > 0 ? s.timeoutMs : m_options.defaultTimeoutMs;
            if (m_replayWaiting.elapsed() < bound) {
                // If data was still unread, idleness seen up to now doesn't count: the event loop
                // must go idle again after the station has read it, so that the data is handled as
                // well as read.
                m_settled = m_settled && drained;
                return Outcome::Wait;
            }
            fail(s,
                 QStringLiteral(
                     "the window %1 in front, its devices read, for the recorded %2 (at %3 s of the log)")
                     .arg(e.window, what)
                     .arg(double(e.atMs) / 1000.0),
                 !drained ? QStringLiteral("the station not reading its scale or reader port")
                 : window
                     ? QStringLiteral("window %1 \"%2\"").arg(window->objectName(), window->windowTitle())
                     : QStringLiteral("no window open"));
            return Outcome::Failed;
        }
        // A key that waited 300 ms for its window moves all later events back by 300 ms. Clearing
        // the clock makes the next event measure its own wait.
        if (m_replayWaiting.isValid()) {
            m_replayShiftMs += m_replayWaiting.elapsed();
            m_replayWaiting.invalidate();
        }
        ++m_replayNext;
        // Borrows the replay step's line number, so failures and messages during the recording
        // point to that line of the script.
        Step action = s;
        action.command = e.device == kovrasim::ReplayChunk::Key ? QStringLiteral("replayed-key")
                                                                : QStringLiteral("replayed-click");
        action.args = {e.window, e.target};
        m_actionPending = true;
        QTimer::singleShot(0, this, [this, action] { runAction(action); });
        // Wait and not Done, because the replay step itself goes on. m_actionPending keeps tick
        // from returning here until the key or click has been started.
        return Outcome::Wait;
    }
    // Lets a later replay step in the same script begin with its own log.
    m_replaying = false;
    return Outcome::Done;
}

// A recorded click: the button named so (or captioned so, for a message window's) on the window
// in front, pressed with the pointer as the operator did.
void ShiftRunner::replayClick(const Step& s) {
    QWidget* window = focusedWindow();
    const QString& name = s.args[1];
    QAbstractButton* button = nullptr;
    if (window) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible())
                continue;
            // The log puts a caption in quotes and writes an object name bare. For "Sim" with its
            // quotes, five characters long, mid(1, 3) gives Sim. Unlike the answer step, the
            // caption has to match exactly, as it was recorded from the same kind of button.
            const bool byCaption = name.startsWith(u'"');
            if ((byCaption && withoutMnemonic(b->text()) == name.mid(1, name.size() - 2)) ||
                (!byCaption && b->objectName() == name)) {
                button = b;
                break;
            }
        }
    }
    // The short-circuit keeps isEnabled from being called on a null button; the text below then
    // tells the two cases apart.
    if (!button || !button->isEnabled()) {
        fail(s, QStringLiteral("the recorded click on %1 in %2").arg(name, s.args[0]),
             button ? QStringLiteral("the button is disabled") : QStringLiteral("no such button in front"));
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

// Gives an empty list when prepare has not created the label ports.
QStringList ShiftRunner::labelFiles() const {
    return m_labels ? m_labels->files() : QStringList();
}

void ShiftRunner::printReport(QTextStream& out) {
    // Stopping the capture first means the last label is stored and drawn before it is listed. No
    // label is captured after this call, so the report belongs after the module has returned.
    if (m_labels)
        m_labels->stop();
    const QString script = QFileInfo(m_options.scriptPath).fileName();
    out << "\n== Shift " << script << ": ";
    if (passed())
        out << m_steps.size() << " steps, every expectation held";
    else
        out << "FAILED at " << m_failure;
    // The clock is valid only once start() was called; before that the time is given as 0.
    out << " (" << QString::number(m_runClock.isValid() ? m_runClock.elapsed() / 1000.0 : 0, 'f', 1)
        << " s)\n";

    out << "\nPieces recorded:\n";
    // The database parts catch their own errors: if a query fails, its text is printed and the
    // labels, messages and folders still follow.
    try {
        TQuery q(*m_checks);
        // Other stations may be adding pieces to the same table meanwhile, so the id alone isn't
        // enough and the station is compared too. The LEFT JOIN keeps pieces that have no entry
        // lot; their label shows as "-".
        q.SQL << "SELECT q.id_linha_producao, q.id_pallet, l.numero_caixa, q.peso, q.data_estorno"
              << "  FROM kovra_pcp.quarteio q"
              << "  LEFT JOIN kovra_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada"
              << " WHERE q.id_quarteio > :desde AND q.nome_terminal = :terminal ORDER BY q.id_quarteio";
        q.ParamByName(QStringLiteral("desde")).SetAsFloat(m_lastPieceAtStart);
        q.ParamByName(QStringLiteral("terminal")).SetAsString(m_options.terminal);
        q.Open();
        if (q.IsEmpty())
            out << "  (none)\n";
        for (q.First(); !q.Eof(); q.Next()) {
            out << "  line " << q.Field(0).AsInteger() << "  hook "
                << (q.Field(1).IsNull() ? QStringLiteral("-") : QString::number(q.Field(1).AsInteger()))
                << "  label " << (q.Field(2).IsNull() ? QStringLiteral("-") : q.Field(2).AsString()) << "  "
                << QString::number(q.Field(3).AsFloat(), 'f', 3) << " kg"
                << (q.Field(4).IsNull() ? QString() : QStringLiteral("  (reversed)")) << "\n";
        }
    } catch (const std::exception& e) {
        out << "  (cannot read them: " << e.what() << ")\n";
    }

    // What the shift added beside the pieces: second copies and pallets placed.
    try {
        const QHash<qint64, int> copies = secondCopies();
        out << "\nSecond copies:\n";
        bool any = false;
        // A QHash has no fixed order; sorting the lots makes two reports of the same shift
        // comparable. The pallets below are sorted for the same reason.
        QList<qint64> lots = copies.keys();
        std::sort(lots.begin(), lots.end());
        for (const qint64 lot : std::as_const(lots)) {
            // A lot with 3 copies now and 1 at the start gained 2. A lot not known at the start
            // gives 0 there, so all its copies are new.
            const int added = copies.value(lot) - m_copiesAtStart.value(lot);
            if (added <= 0)
                continue;
            TQuery q(*m_checks);
            q.SQL << "SELECT l.numero_caixa, s.id_motivo_segunda_via, m.descricao"
                  << "  FROM kovra_pcp.segunda_via s"
                  << "  JOIN kovra_pcp.lote_entrada l ON l.id_lote_entrada = s.id_lote_entrada"
                  << "  LEFT JOIN kovra_pcp.motivo_segunda_via m ON m.id_motivo_segunda_via = "
                     "s.id_motivo_segunda_via"
                  << " WHERE s.estacao = :terminal AND s.id_lote_entrada = :lote";
            q.ParamByName(QStringLiteral("terminal")).SetAsString(m_options.terminal);
            q.ParamByName(QStringLiteral("lote")).SetAsFloat(double(lot));
            q.Open();
            QStringList reasons;
            for (q.First(); !q.Eof(); q.Next())
                reasons
                    << QStringLiteral("%1 %2").arg(q.Field(1).AsString(), q.Field(2).AsString()).trimmed();
            // The loop has left the query past its last row, and the label number is read from a
            // row just below.
            q.First();
            out << "  label " << q.Field(0).AsString() << "  " << added << (added == 1 ? " copy" : " copies")
                << ", reason " << reasons.mid(reasons.size() - added).join(QStringLiteral("; ")) << "\n";
            any = true;
        }
        if (!any)
            out << "  (none)\n";

        const QHash<qint64, qint64> placed = placedPallets();
        out << "\nPallets placed:\n";
        QList<qint64> pallets = placed.keys();
        std::sort(pallets.begin(), pallets.end());
        any = false;
        for (const qint64 pallet : std::as_const(pallets)) {
            // Leaves out pallets still at the address they had at the start. A pallet moved to
            // another address is listed, and so is one placed for the first time, as it gets -1
            // here, which is not expected as an address id.
            if (m_palletsAtStart.value(pallet, -1) == placed.value(pallet))
                continue;
            TQuery where(*m_checks);
            where.SQL << "SELECT descricao FROM kovra_mat.endereco_almoxarifado WHERE "
                         "id_endereco_almoxarifado = :e";
            where.ParamByName(QStringLiteral("e")).SetAsFloat(double(placed.value(pallet)));
            where.Open();
            TQuery boxes(*m_checks);
            boxes.SQL << "SELECT numero_caixa FROM kovra_pcp.lote_entrada WHERE id_pallet = :p ORDER BY "
                         "numero_caixa";
            boxes.ParamByName(QStringLiteral("p")).SetAsFloat(double(pallet));
            boxes.Open();
            QStringList numbers;
            for (boxes.First(); !boxes.Eof(); boxes.Next())
                numbers << boxes.Field(0).AsString();
            out << "  pallet " << pallet << "  at " << placed.value(pallet) << " "
                << (where.IsEmpty() ? QString() : where.Field(0).AsString()) << "  boxes "
                << (numbers.isEmpty() ? QStringLiteral("(none)") : numbers.join(QStringLiteral(", ")))
                << "\n";
            any = true;
        }
        if (!any)
            out << "  (none)\n";
    } catch (const std::exception& e) {
        out << "  (cannot read them: " << e.what() << ")\n";
    }

    const QStringList labels = labelFiles();
    out << "\nLabels written (" << labels.size() << ", in " << m_options.labelsDir << "):\n";
    if (labels.isEmpty())
        out << "  (none)\n";
    for (const QString& f : labels)
        out << "  " << f << "  (" << QFileInfo(QDir(m_options.labelsDir).filePath(f)).size() << " bytes)\n";

    out << "\nMessages the operator saw:\n";
    if (m_messages.isEmpty())
        out << "  (none)\n";
    for (const Message& m : std::as_const(m_messages))
        out << "  line " << m.line << ": " << describe(m) << "\n";

    out << "\nWindows opened: "
        << (m_windows.isEmpty() ? QStringLiteral("(none)") : m_windows.join(QStringLiteral(", "))) << "\n";

    out << "\nScreenshots (" << m_screenshots.size() << ", in " << m_options.screenshotsDir << "):\n";
    if (m_screenshots.isEmpty())
        out << "  (none)\n";
    for (const QString& s : std::as_const(m_screenshots))
        out << "  " << s << "\n";

    out << "\nWhere everything is:\n"
        << "  database:      " << m_options.databaseWhere << "\n"
        << "  labels:        " << m_options.labelsDir << "\n"
        << "  screenshots:   " << m_options.screenshotsDir << "\n"
        << "  device folder: " << m_options.deviceDir
        << " (COM3 scale, COM4 reader, PRN/LPT1/LPT2 label ports; "
        << "gone after the run)\n";
    // QTextStream buffers its output; this brings the whole report out before the host goes on or
    // exits.
    out.flush();
}

} // namespace shift

namespace shift {

void addHostOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        QStringLiteral("shift"),
        QStringLiteral("Play the shift script FILE on the module's windows with simulated devices, print a "
                       "report, and exit 0 only when every expectation held (steps above)."),
        QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(QStringLiteral("labels"),
                                        QStringLiteral("With --shift: folder for the labels, one file per "
                                                       "label as sent to the port (default ./labels)."),
                                        QStringLiteral("DIR"), QStringLiteral("labels")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("screenshots"),
        QStringLiteral("With --shift: folder for the screenshots (default ./screenshots)."),
        QStringLiteral("DIR"), QStringLiteral("screenshots")));
    // The help is added to the description the parser has at this moment. A host with a
    // description of its own must set it before calling this, since setting it later would replace
    // the step list.
    parser.setApplicationDescription(parser.applicationDescription() + QStringLiteral("\n\n") + scriptHelp());
}

std::unique_ptr<ShiftRunner> runnerFromOptions(const QCommandLineParser& parser,
                                               platform::db::TDatabase& session,
                                               const QString& databaseWhere) {
    // A null result means a normal run without a shift; the caller has to test for it.
    if (!parser.isSet(QStringLiteral("shift")))
        return nullptr;
    ShiftRunner::Options o;
    o.scriptPath = parser.value(QStringLiteral("shift"));
    // Made absolute now, so a later change of the working directory doesn't send labels or
    // pictures elsewhere, and the report shows full paths.
    o.labelsDir = QDir(parser.value(QStringLiteral("labels"))).absolutePath();
    o.screenshotsDir = QDir(parser.value(QStringLiteral("screenshots"))).absolutePath();
    o.databaseWhere = databaseWhere;
    // Every check and report query filters by this name, so it must be the one the module stores
    // with its rows; otherwise all counts stay at zero.
    o.terminal = NomeTerminal();
    auto runner = std::make_unique<ShiftRunner>(session, o);
    // Reading the script first means a mistake in it is reported before any device, folder or
    // environment variable is touched. Both calls throw a ShiftError on failure, and the runner
    // made so far is then destroyed with all it had created.
    runner->load();
    runner->prepare();
    return runner;
}

} // namespace shift
