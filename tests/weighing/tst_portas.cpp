// The printer port dialogs and their files in the working folder.

#include "labels/U_PesagemGancheiraImpressora.h"
#include "labels/U_PortaImpressao.h"

#include "platform/text/IniFiles.h"
#include "platform/ui/DialogService.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Checks how the two port dialogs load a port from their INI files, write it back and leave the
// sections of other forms alone. The dialogs find PORT.INI and PORTIMPRESSORA.INI through the
// current directory, so init() moves each case into an empty temporary folder and cleanup() moves
// back. A case writes the starting bytes with write(), drives a dialog that is shown without a
// modal loop, then compares the raw bytes through read() or a key through TIniFile.
class tst_Portas : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;

    // Opened without text mode, so the bytes land as given. The cases depend on that, since they
    // tell CRLF line ends from plain LF.
    static void write(const QString& name, const QByteArray& content) {
        QFile f(QDir::current().filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A file that does not exist reads as empty, the same as a file without content, so a case
    // that cares about the difference has to ask QFile::exists.
    static QByteArray read(const QString& name) {
        QFile f(QDir::current().filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() {
        m_previous = QDir::currentPath();
        m_dir = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(m_dir->path());
    }
    // The folder is left before it is deleted, because some platforms refuse to remove the current
    // directory of a running process.
    void cleanup() {
        QDir::setCurrent(m_previous);
        m_dir.reset();
    }

    // The port stands on the same line as the bracket, which is not the usual key=value form. In
    // the padded row the blanks on both sides go, the escaped text stands for \\srv\zebra, and the
    // PORT=COM3 of the later section must not be taken for the printer's port.
    void firstLineReadsBack_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("port");
        QTest::newRow("LPT2") << QByteArray("[PORTA] LPT2\r\n") << QStringLiteral("LPT2");
        QTest::newRow("bracket only") << QByteArray("[PORTA]\r\n") << QString();
        QTest::newRow("padded, LF ends, sections after")
            << QByteArray("[PORTA]   \\\\srv\\zebra  \n[F_Outro]\nPORT=COM3\n")
            << QStringLiteral("\\\\srv\\zebra");
        QTest::newRow("lower case kept") << QByteArray("[PORTA] lpt1") << QStringLiteral("lpt1");
    }
    void firstLineReadsBack() {
        QFETCH(QByteArray, content);
        QFETCH(QString, port);
        write(QStringLiteral("PORT.INI"), content);
        QCOMPARE(LePortaImpressao(), port);
        TF_PortaImpressao d;
        d.show();
        QCOMPARE(d.ComboBox1->currentText(), port);
    }

    void missingFileLeavesTheComboEmpty() {
        QCOMPARE(LePortaImpressao(), QString());
        TF_PortaImpressao d;
        d.show();
        QCOMPARE(d.ComboBox1->currentText(), QString());
    }

    // Each expected file is compared whole. An existing [PORTA] line is replaced, and where there
    // is none the new line goes to the top, before the first section, so the keys under that
    // section keep belonging to it.
    void okWritesTheFirstLineAndKeepsOtherSections_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << QByteArray("[PORTA] LPT2\r\n");
        QTest::newRow("replaces the port line")
            << QByteArray("[PORTA] COM1\r\n[TF_PesagemGancheiraSegundaViaGarrao]\r\nPORT=COM4\r\n")
            << QByteArray("[PORTA] LPT2\r\n[TF_PesagemGancheiraSegundaViaGarrao]\r\nPORT=COM4\r\n");
        QTest::newRow("goes in front of another form's section")
            << QByteArray("[TF_PesagemGancheiraSegundaViaGarrao]\r\nPORT=COM4\r\n")
            << QByteArray("[PORTA] LPT2\r\n[TF_PesagemGancheiraSegundaViaGarrao]\r\nPORT=COM4\r\n");
    }
    void okWritesTheFirstLineAndKeepsOtherSections() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // Empty content means that no file is created at all, so the dialog has to make it itself.
        if (!before.isEmpty())
            write(QStringLiteral("PORT.INI"), before);
        TF_PortaImpressao d;
        d.show();
        d.ComboBox1->setEditText(QStringLiteral("LPT2"));
        d.b_OK->click();
        QCOMPARE(read(QStringLiteral("PORT.INI")), after);
        QVERIFY(!d.isVisible());
        // The other form still finds its key.
        if (before.contains("PORT=COM4")) {
            // The first line has text after its bracket, so this also shows that the INI reader
            // gets past it and still finds the section below.
            const platform::text::TIniFile ini(QStringLiteral(".\\PORT.INI"));
            QCOMPARE(ini.ReadString(QStringLiteral("TF_PesagemGancheiraSegundaViaGarrao"),
                                    QStringLiteral("PORT"), {}),
                     QStringLiteral("COM4"));
        }
    }

    // A refusal has to leave everything as it was: one message, the dialog still open for another
    // try, and no file created.
    void emptyPortIsRefused() {
        platform::ui::ScopedRecordingDialogs dialogs;
        TF_PortaImpressao d;
        d.show();
        d.ComboBox1->setEditText(QString());
        d.b_OK->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].text, QStringLiteral("A porta de impressão não foi selecionada!"));
        QVERIFY(d.isVisible());
        QVERIFY(!QFile::exists(QStringLiteral("PORT.INI")));
    }

    // The flag matters only for a key that is present but blank: true gives PRN, false keeps the
    // empty port. With no key for this screen the result is PRN under either value, as the first
    // two rows show.
    void weighingScreenPort_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("blankUsesFirst");
        QTest::addColumn<QString>("port");
        QTest::newRow("never stored") << QByteArray() << true << QStringLiteral("PRN");
        QTest::newRow("other screen's section only")
            << QByteArray("[TF_Outra]\r\nPORTIMPRESSORA=LPT3\r\n") << false << QStringLiteral("PRN");
        QTest::newRow("stored") << QByteArray("[TF_Tela]\r\nPORTIMPRESSORA=COM2\r\n") << false
                                << QStringLiteral("COM2");
        QTest::newRow("free text") << QByteArray("[TF_Tela]\r\nPORTIMPRESSORA=/tmp/zebra\r\n") << false
                                   << QStringLiteral("/tmp/zebra");
        QTest::newRow("blank, hook-rail screen")
            << QByteArray("[TF_Tela]\r\nPORTIMPRESSORA=\r\n") << true << QStringLiteral("PRN");
        QTest::newRow("blank kept") << QByteArray("[TF_Tela]\r\nPORTIMPRESSORA=\r\n") << false << QString();
    }
    void weighingScreenPort() {
        QFETCH(QByteArray, content);
        QFETCH(bool, blankUsesFirst);
        QFETCH(QString, port);
        if (!content.isEmpty())
            write(QStringLiteral("PORTIMPRESSORA.INI"), content);
        TF_PesagemGancheiraImpressora d;
        d.CarregaPorta(QStringLiteral("TF_Tela"), blankUsesFirst);
        QCOMPARE(d.Porta(), port);
    }

    // One file serves several screens, each under its own section. Storing a port for TF_Tela must
    // leave the LPT3 of TF_Outra alone and keep the lower case as typed. A second dialog object
    // then reads it back, which proves that the value came from the file.
    void weighingScreenPortWritesItsOwnSection() {
        write(QStringLiteral("PORTIMPRESSORA.INI"), "[TF_Outra]\r\nPORTIMPRESSORA=LPT3\r\n");
        TF_PesagemGancheiraImpressora d;
        d.cmbPortaImpressora->setEditText(QStringLiteral("lpt1"));
        d.GravaPorta(QStringLiteral("TF_Tela"));
        const platform::text::TIniFile ini(QStringLiteral(".\\PORTIMPRESSORA.INI"));
        QCOMPARE(ini.ReadString(QStringLiteral("TF_Tela"), QStringLiteral("PORTIMPRESSORA"), {}),
                 QStringLiteral("lpt1"));
        QCOMPARE(ini.ReadString(QStringLiteral("TF_Outra"), QStringLiteral("PORTIMPRESSORA"), {}),
                 QStringLiteral("LPT3"));
        TF_PesagemGancheiraImpressora again;
        again.CarregaPorta(QStringLiteral("TF_Tela"), true);
        QCOMPARE(again.Porta(), QStringLiteral("lpt1"));
    }
};

// The generated main() creates the application object before any dialog is built. The moc output
// is included below because the test class lives in this source file.
QTEST_MAIN(tst_Portas)
#include "tst_portas.moc"
