#pragma once

// INI files in the Windows layout ("[Section]" lines, "Key=Value" lines, ";" comments),
// with the semantics the stations' files were written with: sections and keys compare
// without regard to letter case, the first of duplicate sections or keys wins, values are
// trimmed and lose one pair of enclosing quotes, and every write goes to the file at once
// while every other line of the file (other sections, comments, blank lines) stays as it
// was. Lines end with CR LF, as on the stations; files with LF endings read the same.

#include <QString>
#include <QStringList>

namespace platform::text {

class TIniFile {
public:
    // Backslashes in the name are folder separators, so ".\PORT.INI" is PORT.INI in the
    // current folder.
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal or "$"/"0x" hexadecimal; anything else gives the default.
    qint64 ReadInteger(const QString& section, const QString& key, qint64 defaultValue) const;
    // An integer value other than 0 is true; a missing or non-numeric value gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;

    // Throw platform::Exception when the file cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint64 value);
    void WriteBool(const QString& section, const QString& key, bool value); // "1" / "0"
    void WriteFloat(const QString& section, const QString& key, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const;       // key names
    QStringList ReadSectionValues(const QString& section) const; // "Key=Value" lines
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

private:
    QStringList readLines() const;
    void writeLines(const QStringList& lines);

    QString m_fileName;
};

} // namespace platform::text
