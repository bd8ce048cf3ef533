/*
 * Parses a text script into commands and plays them against the scale and the reader. load()
 * checks and stores the commands, start() rewinds and schedules next(), and next() runs commands
 * in a loop until one has to wait. The waiting commands return to the event loop, and a timer or
 * the scale's textSent() signal brings control back to next(), with m_pc holding the position in
 * between. When the commands run out, m_running is cleared and finished() is emitted.
 */
#include "ScriptRunner.h"

#include "ScaleSimulator.h"

namespace kovrasim {

namespace {

struct CommandShape {
    const char* name;
    int minArgs;
    int maxArgs; // -1 = the rest of the line as one argument
};

// load() takes the argument counts from here and next() selects its action by the same names, so a
// new command needs both an entry here and a branch there.
const CommandShape kCommandShapes[] = {
    {"weight", 1, 1}, {"stable", 0, 0}, {"unstable", 0, 0}, {"hang", 1, 2}, {"lift", 0, 1},
    {"rate", 1, 1},   {"step", 1, 1},   {"start", 0, 0},    {"stop", 0, 0}, {"send", 1, 1},
    {"texts", 1, 1},  {"wait", 1, 1},   {"barcode", 1, -1}, {"quit", 0, 0}};

} // namespace

QString scriptHelp() {
    return QStringLiteral(
        "Script commands (one a line; blank lines and lines starting with # are ignored):\n"
        "  weight KG          set the weight on the platform\n"
        "  stable | unstable  the scale reports the weight as settled or swinging\n"
        "  hang KG [MS]       hang a piece: weight rises by KG, swings MS ms (600), settles\n"
        "  lift [MS]          lift the hook: weight back to 0, swings MS ms (600), settles\n"
        "  rate N             texts per second while streaming\n"
        "  step KG            add KG to the weight after every text (0 = constant)\n"
        "  start | stop       start or stop streaming at the rate\n"
        "  send N             send N texts at once\n"
        "  texts N            wait until N more texts have been streamed\n"
        "  wait MS            wait MS milliseconds\n"
        "  barcode TEXT       the reader sends TEXT with its start and stop strings (\\r \\n \\xHH)\n"
        "  quit               end the script (and the program in scripted mode)\n");
}

ScriptRunner::ScriptRunner(ScaleSimulator* scale, BarcodeReaderSimulator* reader, QObject* parent)
    : QObject(parent), m_scale(scale), m_reader(reader) {}

void ScriptRunner::load(const QString& scriptText) {
    QList<Command> commands;
    const QStringList lines = scriptText.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype sp = line.indexOf(u' ');
        Command c;
        c.line = i + 1;
        c.name = (sp < 0 ? line : line.left(sp)).toLower();
        const QString rest = sp < 0 ? QString() : line.mid(sp + 1).trimmed();
        const CommandShape* shape = nullptr;
        for (const CommandShape& s : kCommandShapes)
            if (c.name == QLatin1String(s.name))
                shape = &s;
        // Throws, so nothing after a failed check runs; shape is therefore not null below the
        // first one.
        auto fail = [&](const QString& why) {
            throw ScriptError(QStringLiteral("line %1: %2").arg(c.line).arg(why).toStdString());
        };
        if (!shape)
            fail(QStringLiteral("unknown command \"%1\"").arg(c.name));
        // The rest stays one argument with its inner spaces, so a barcode may contain blanks.
        if (shape->maxArgs < 0)
            c.args = rest.isEmpty() ? QStringList() : QStringList{rest};
        else
            c.args = rest.split(u' ', Qt::SkipEmptyParts);
        if (c.args.size() < shape->minArgs || (shape->maxArgs >= 0 && c.args.size() > shape->maxArgs))
            fail(QStringLiteral("wrong number of arguments for \"%1\"").arg(c.name));
        if (shape->maxArgs >= 0)
            for (const QString& a : std::as_const(c.args)) {
                // Numbers are checked before anything runs; values below zero pass for weight,
                // hang and step and are refused for the other numeric commands.
                bool ok = false;
                const double v = a.toDouble(&ok);
                if (!ok || (c.name != u"weight" && c.name != u"hang" && c.name != u"step" && v < 0))
                    fail(QStringLiteral("\"%1\" is not a valid number here").arg(a));
            }
        commands << c;
    }
    // Reached when every line has passed, so a script that fails leaves the previously loaded one
    // in place.
    m_commands = commands;
    m_pc = 0;
}

void ScriptRunner::start() {
    m_pc = 0;
    m_running = true;
    // The first command runs from the event loop, after start() has returned.
    QTimer::singleShot(0, this, &ScriptRunner::next);
}

void ScriptRunner::next() {
    while (m_running && m_pc < m_commands.size()) {
        // The counter moves on before the command acts, so after a wait next() resumes with the
        // command that follows.
        const Command c = m_commands[m_pc++];
        const double a0 = c.args.isEmpty() ? 0 : c.args[0].toDouble();
        if (c.name == u"weight") {
            m_scale->setWeight(a0);
        } else if (c.name == u"stable") {
            m_scale->setStable(true);
        } else if (c.name == u"unstable") {
            m_scale->setStable(false);
        } else if (c.name == u"hang") {
            m_scale->hangPiece(a0, c.args.size() > 1 ? c.args[1].toInt() : 600);
        } else if (c.name == u"lift") {
            m_scale->liftHook(c.args.isEmpty() ? 600 : int(a0));
        } else if (c.name == u"rate") {
            m_scale->setRate(a0);
            if (m_scale->streaming())
                m_scale->start();
        } else if (c.name == u"step") {
            m_scale->setStep(a0);
        } else if (c.name == u"start") {
            m_scale->start();
        } else if (c.name == u"stop") {
            m_scale->stop();
        } else if (c.name == u"send") {
            // These texts go out back to back, independent of the streaming rate, and each applies
            // the step.
            for (int i = 0; i < int(a0); ++i)
                m_scale->sendOne();
        } else if (c.name == u"texts") {
            // The target is a running total: with 40 texts sent, "texts 5" waits for number 45.
            // Streaming is switched on if needed, as the wait could not end without texts, and it
            // stays on afterwards.
            m_waitFor = m_scale->textsSent() + qint64(a0);
            if (!m_scale->streaming())
                m_scale->start();
            m_textConn =
                connect(m_scale, &ScaleSimulator::textSent, this, [this](const QByteArray&, qint64 n) {
                    if (n < m_waitFor)
                        return;
                    // Without the disconnect, each later text would schedule next() again. The
                    // zero timer lets sendOne() return before further commands touch the scale.
                    disconnect(m_textConn);
                    QTimer::singleShot(0, this, &ScriptRunner::next);
                });
            return;
        } else if (c.name == u"wait") {
            QTimer::singleShot(int(a0), this, &ScriptRunner::next);
            return;
        } else if (c.name == u"barcode") {
            if (m_reader)
                m_reader->read(unescape(c.args.value(0)));
        } else if (c.name == u"quit") {
            // Ends the loop through its own condition, so finished() is emitted just as after the
            // last command.
            m_pc = int(m_commands.size());
        }
    }
    if (m_running) {
        // Cleared before the signal, so a slot on finished() sees running() as false and can call
        // start() again.
        m_running = false;
        emit finished();
    }
}

} // namespace kovrasim
