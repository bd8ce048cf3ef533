#pragma once

// Process-wide number and date formats, as the screens were written against: the library
// sets the short date format when it loads and the weighing screens switch the separators
// when they are created, and every later conversion sees the change. Label worker threads
// read them too, so access goes through copies taken under a lock.

#include <QChar>
#include <QString>
#include <QStringList>

namespace platform::text {

struct FormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QStringList ShortMonthNames = {QStringLiteral("jan"), QStringLiteral("fev"), QStringLiteral("mar"),
                                   QStringLiteral("abr"), QStringLiteral("mai"), QStringLiteral("jun"),
                                   QStringLiteral("jul"), QStringLiteral("ago"), QStringLiteral("set"),
                                   QStringLiteral("out"), QStringLiteral("nov"), QStringLiteral("dez")};
    QStringList LongMonthNames = {
        QStringLiteral("janeiro"), QStringLiteral("fevereiro"), QStringLiteral("março"),
        QStringLiteral("abril"),   QStringLiteral("maio"),      QStringLiteral("junho"),
        QStringLiteral("julho"),   QStringLiteral("agosto"),    QStringLiteral("setembro"),
        QStringLiteral("outubro"), QStringLiteral("novembro"),  QStringLiteral("dezembro")};
    // Sunday first, as the day numbers of the formats count them.
    QStringList ShortDayNames = {QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"),
                                 QStringLiteral("qua"), QStringLiteral("qui"), QStringLiteral("sex"),
                                 QStringLiteral("sáb")};
    QStringList LongDayNames = {QStringLiteral("domingo"),      QStringLiteral("segunda-feira"),
                                QStringLiteral("terça-feira"),  QStringLiteral("quarta-feira"),
                                QStringLiteral("quinta-feira"), QStringLiteral("sexta-feira"),
                                QStringLiteral("sábado")};
    // Two-digit years are placed within this many years before the current year.
    int TwoDigitYearCenturyWindow = 50;

    // The Brazilian Portuguese defaults every station starts with.
    static FormatSettings Portuguese() { return FormatSettings{}; }
};

// A copy of the settings in force.
FormatSettings currentFormatSettings();
void setFormatSettings(const FormatSettings& settings);

void setDecimalSeparator(QChar c);
void setThousandSeparator(QChar c);
void setShortDateFormat(const QString& format);
QChar decimalSeparator();
QChar thousandSeparator();

// Restores the settings that were in force when it was created.
class ScopedFormatSettings {
public:
    ScopedFormatSettings() : m_saved(currentFormatSettings()) {}
    explicit ScopedFormatSettings(const FormatSettings& settings) : m_saved(currentFormatSettings()) {
        setFormatSettings(settings);
    }
    ~ScopedFormatSettings() { setFormatSettings(m_saved); }
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    FormatSettings m_saved;
};

} // namespace platform::text
