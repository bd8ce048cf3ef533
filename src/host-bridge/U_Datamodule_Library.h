#pragma once

// The library's data module: its one database connection (Data_Base), the language
// dispatcher of the forms and the translations of the component library's own texts.

#include "platform/db/Database.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTranslator>

#include <memory>

// Language of the module's texts: 1 Portuguese (the source texts), 2 Spanish, 3 English.
// Every caption, hint and message is marked for translation where it is written, so a window
// built after the language is set comes up in it. Changing the language installs the
// translator and lets the windows already built (the lookup dialogs and the error form,
// created when the library loads) put their own texts into the new language at once.
class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject* parent = nullptr);
    ~TsiLangDispatcher() override;
    const QStringList LangNames{QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                                QStringLiteral("English")};
    int ActiveLanguage() const { return m_active; }
    // Unknown numbers fall back to 1, as a missing or bad LANGUAGE parameter does.
    void SetActiveLanguage(int language);

signals:
    void languageChanged(int language);

private:
    int m_active = 1;
    std::unique_ptr<QTranslator> m_translator;
};

// Translations of the grid and editor components' built-in texts, read from an INI file
// whose sections are languages, in order; LanguageIndex picks one (0-based).
class TcxLocalizer {
public:
    bool LoadFromFile(const QString& fileName);
    int LanguageIndex = 0;
    bool Active = false;
    bool Loaded() const { return !m_sections.isEmpty(); }
    QStringList Languages() const { return m_order; }
    // The translated text of a component resource, or `builtin` when none applies.
    QString Text(const QString& id, const QString& builtin) const;

    // The localizer in effect for the process (set while a data module lives).
    static const TcxLocalizer* active();
    static void setActive(const TcxLocalizer* localizer);

private:
    QStringList m_order;
    QHash<QString, QHash<QString, QString>> m_sections;
};

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    platform::db::TDatabase Database1{platform::db::kDataBase};
    TsiLangDispatcher siLangDispatcher_Main;
    TcxLocalizer cxLocalizer;

    // Loads the component-library translations from beside the host executable.
    void DataModuleCreate();
    // Runs only when the library opens Database1 with its own parameters.
    void Database1AfterConnect(platform::db::TDatabase& database);
    void SetEmpresa(double empresa);

    // The fallback parameters used when the library has to open the connection itself.
    static QStringList designTimeParams();
    // Folder of the host executable, with its trailing separator.
    static QString hostFolder();
};

extern TDataModule_Library* DataModule_Library;
