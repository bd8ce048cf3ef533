/*
 * Reads and edits INI files as a list of text lines, with no cache between calls. Each read loads
 * the file through readLines(), finds the section's line range with findSection() and then
 * searches inside it with findKey(). Each change loads the lines afresh, edits that list and hands
 * the whole of it to writeLines(), which is what keeps comments, blank lines and order intact. The
 * typed readers and writers convert to and from text on top of ReadString() and WriteString().
 */
#include "platform/text/IniFiles.h"

#include "platform/core/Exception.h"
#include "platform/text/FormatFloat.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

namespace platform::text {

namespace {

// Text after the closing bracket is ignored, so "[ Port ] x" gives "Port". "[]" gives an empty
// name, which still counts as a header, while "[Port" without a bracket is no header at all.
std::optional<QString> sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
        const qsizetype end = t.indexOf(u']');
        if (end > 0)
            return t.mid(1, end - 1).trimmed();
    }
    return std::nullopt;
}

bool isComment(const QString& line) {
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(u';');
}

// Key of a "Key=Value" line, or nothing for lines that are not entries.
std::optional<QString> keyOf(const QString& line) {
    // Comments and headers are ruled out before looking for "=", so ";A=1" and "[A=1]" do not
    // become entries.
    if (isComment(line) || sectionName(line))
        return std::nullopt;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    return line.left(eq).trimmed();
}

// Expects a line that keyOf() accepted. The first "=" splits it, so "A=b=c" gives "b=c". Trimming
// comes before unquoting, so blanks inside the quotes survive, and the size check keeps a lone
// quote character as it is.
QString valueOf(const QString& line) {
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// Index range [begin, end) of the body of the first section of that name; begin is the
// header line. Returns false when the section is missing.
bool findSection(const QStringList& lines, const QString& section, qsizetype& begin, qsizetype& end) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (name && name->compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
            begin = i;
            end = i + 1;
            // Stops on the next header or past the last line, so end is also a valid insert
            // position.
            while (end < lines.size() && !sectionName(lines[end]))
                ++end;
            return true;
        }
    }
    return false;
}

// Takes the range from findSection() and skips its header line. The result is an index into the
// whole list, or -1.
qsizetype findKey(const QStringList& lines, qsizetype begin, qsizetype end, const QString& key) {
    for (qsizetype i = begin + 1; i < end; ++i) {
        const auto k = keyOf(lines[i]);
        if (k && k->compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

TIniFile::TIniFile(const QString& fileName) : m_fileName(QString(fileName).replace(u'\\', u'/')) {}

QStringList TIniFile::readLines() const {
    QFile f(m_fileName);
    // A file that cannot be opened reads as empty: the readers then give their defaults, and
    // WriteString() can start a new file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // Files written on the stations are in the Windows code page; ours are UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding runs when the result is converted to QString, so hasError() is meaningful only
    // after this line. One invalid sequence switches the whole file to Latin-1.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // trimmed() does not remove a byte order mark, so one left here would hide a header on the
    // first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    // A final line end leaves an empty last element: "a\nb\n" splits into three. Without dropping
    // it, every rewrite would add a blank line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void TIniFile::writeLines(const QStringList& lines) {
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves the old content in place. Write errors surface there too, which is why write()
    // is not checked.
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QCoreApplication::translate("TIniFile", "Não foi possível gravar o arquivo %1: %2")
                            .arg(m_fileName, f.errorString()));
    QByteArray out;
    for (const QString& l : lines) {
        // Output is UTF-8 whatever was read, so a Latin-1 file is converted by its first change.
        out += l.toUtf8();
        out += "\r\n";
    }
    f.write(out);
    if (!f.commit())
        throw Exception(QCoreApplication::translate("TIniFile", "Não foi possível gravar o arquivo %1: %2")
                            .arg(m_fileName, f.errorString()));
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const QStringList lines = readLines();
    qsizetype b = 0, e = 0;
    if (!findSection(lines, section, b, e))
        return defaultValue;
    const qsizetype i = findKey(lines, b, e, key);
    // The default covers a missing section or key only; "Key=" returns an empty string.
    return i < 0 ? defaultValue : valueOf(lines[i]);
}

qint64 TIniFile::ReadInteger(const QString& section, const QString& key, qint64 defaultValue) const {
    // The empty fallback makes a missing key and an empty value look alike, so both give the
    // default.
    const QString s = ReadString(section, key, QString());
    return s.isEmpty() ? defaultValue : StrToIntDef(s, defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const {
    const QString s = ReadString(section, key, QString());
    return s.isEmpty() ? defaultValue : StrToFloatDef(s, defaultValue);
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // A key line that starts like a comment or a section header would not read back as an entry.
    const QString chave = key.trimmed();
    if (section.contains(u']') || section.contains(u'\n') || section.contains(u'\r') || key.contains(u'=') ||
        key.contains(u'\n') || key.contains(u'\r') || chave.startsWith(u';') || chave.startsWith(u'[') ||
        value.contains(u'\n') || value.contains(u'\r'))
        throw Exception(QCoreApplication::translate("TIniFile", "Seção ou chave inválida para o arquivo %1")
                            .arg(m_fileName));
    // Loaded just before the edit, so changes made through another TIniFile since the last call
    // are kept.
    QStringList lines = readLines();
    const QString entry = chave + u'=' + value;
    qsizetype b = 0, e = 0;
    if (!findSection(lines, section, b, e)) {
        // Sets the new section off with one blank line, unless the file is empty or already ends
        // with one.
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines << QString();
        lines << u'[' + section.trimmed() + u']' << entry;
    } else {
        const qsizetype i = findKey(lines, b, e, key);
        if (i >= 0) {
            // Replaces the whole line, so the key takes the caller's spelling.
            lines[i] = entry;
        } else {
            // after the section's last non-blank line, so the blank line before the next
            // section stays where it was
            qsizetype at = e;
            // With the header at 4, a key at 5, a blank at 6 and the next header at 7, at goes
            // from 7 to 6. The b + 1 limit keeps the entry below its header when the section holds
            // only blanks.
            while (at > b + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    writeLines(lines);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, qint64 value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Uses FloatToStr() without explicit settings, matching StrToFloatDef() in ReadFloat(); the two
// must stay in step for values to read back.
void TIniFile::WriteFloat(const QString& section, const QString& key, double value) {
    WriteString(section, key, FloatToStr(value));
}

bool TIniFile::SectionExists(const QString& section) const {
    qsizetype b = 0, e = 0;
    return findSection(readLines(), section, b, e);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    const QStringList lines = readLines();
    qsizetype b = 0, e = 0;
    // The order matters: b and e are set only once findSection() succeeds. A key with an empty
    // value counts as existing.
    return findSection(lines, section, b, e) && findKey(lines, b, e, key) >= 0;
}

QStringList TIniFile::ReadSections() const {
    QStringList out;
    for (const QString& l : readLines()) {
        const auto name = sectionName(l);
        // Repeated names are listed once, in file order, with the spelling of the first.
        if (name && !out.contains(*name, Qt::CaseInsensitive))
            out << *name;
    }
    return out;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    const QStringList lines = readLines();
    QStringList out;
    qsizetype b = 0, e = 0;
    if (!findSection(lines, section, b, e))
        return out;
    for (qsizetype i = b + 1; i < e; ++i) {
        const auto k = keyOf(lines[i]);
        if (k && !out.contains(*k, Qt::CaseInsensitive))
            out << *k;
    }
    return out;
}

// Unlike ReadSection(), this keeps repeated keys. Values come out trimmed and unquoted.
QStringList TIniFile::ReadSectionValues(const QString& section) const {
    const QStringList lines = readLines();
    QStringList out;
    qsizetype b = 0, e = 0;
    if (!findSection(lines, section, b, e))
        return out;
    for (qsizetype i = b + 1; i < e; ++i)
        if (const auto k = keyOf(lines[i]))
            out << *k + u'=' + valueOf(lines[i]);
    return out;
}

void TIniFile::EraseSection(const QString& section) {
    QStringList lines = readLines();
    qsizetype b = 0, e = 0;
    bool changed = false;
    // Repeats because a section name may occur more than once. Each pass removes at least the
    // header line, so the loop ends.
    while (findSection(lines, section, b, e)) {
        lines.remove(b, e - b);
        changed = true;
    }
    if (changed)
        writeLines(lines);
}

// Removes the first match only, so a later duplicate becomes the one that is read. Without a match
// the file is not rewritten.
void TIniFile::DeleteKey(const QString& section, const QString& key) {
    QStringList lines = readLines();
    qsizetype b = 0, e = 0;
    if (!findSection(lines, section, b, e))
        return;
    const qsizetype i = findKey(lines, b, e, key);
    if (i < 0)
        return;
    lines.removeAt(i);
    writeLines(lines);
}

} // namespace platform::text
