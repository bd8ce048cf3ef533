// The operator's keys in the station log: each key once, with its window and control, and
// nothing of what is typed into a password field, wherever the key was sent.

#include "platform/core/StationLog.h"
#include "platform/ui/StationKeyLog.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace platform::core;

class TstStationKeyLog : public QObject {
    Q_OBJECT

    QByteArray logText(const QString& folder) {
        StationLog::stop();
        QFile f(QDir(folder).filePath(QStringLiteral("station.log")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void keysAreLoggedOnceAndPasswordsNever() {
        QTemporaryDir dir;
        StationLogSettings s;
        s.folder = dir.path();
        s.rules = QStringLiteral("kovra.screens=true");
        StationLog::start(s);
        platform::ui::StationKeyLog keys;
        keys.install();

        QDialog login;
        login.setObjectName(QStringLiteral("F_Login"));
        auto* layout = new QVBoxLayout(&login);
        auto* user = new QLineEdit(&login);
        user->setObjectName(QStringLiteral("Usuario"));
        auto* password = new QLineEdit(&login);
        password->setObjectName(QStringLiteral("Senha"));
        password->setEchoMode(QLineEdit::Password);
        layout->addWidget(user);
        layout->addWidget(password);
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));

        QTest::keyClicks(user, QStringLiteral("ana"));
        QTest::keyClick(user, Qt::Key_F5); // not taken by the field: travels up to the dialog
        password->setFocus();
        QTest::keyClicks(password, QStringLiteral("zq7secret"));
        QTest::keyClicks(&login, QStringLiteral("wx9other")); // sent to the window, lands in the field
        login.close();

        const QByteArray log = logText(dir.path());
        QVERIFY2(!log.contains("zq7") && !log.contains("wx9") && !log.contains("secret"), log.constData());
        // Keys a test sends straight to the window may share the address of the field's last
        // key event and read as that key travelling up; the operator's keys always start at the
        // focused control. Either way, every one of them is hidden.
        QVERIFY2(log.count("key (hidden) in F_Login") >= 16, log.constData());
        QCOMPARE(log.count("key a in F_Login.Usuario"), 2); // as typed, its case kept
        QCOMPARE(log.count("key F5 in F_Login.Usuario"), 1);
        QVERIFY2(log.contains("kovra.screens window F_Login"), log.constData());
        QVERIFY2(log.contains("kovra.screens closed F_Login result 0"), log.constData());
    }

    // A click is logged with its window and its button, a nameless button (a message window's)
    // by its caption; a press released off the button, or on a disabled one, is no click.
    void clicksAreLoggedWithTheirButton() {
        QTemporaryDir dir;
        StationLogSettings s;
        s.folder = dir.path();
        s.rules = QStringLiteral("kovra.screens=true");
        StationLog::start(s);
        platform::ui::StationKeyLog log;
        log.install();

        QDialog message;
        message.setObjectName(QStringLiteral("F_Mensagem"));
        auto* layout = new QVBoxLayout(&message);
        auto* named = new QPushButton(QStringLiteral("&Sim"), &message);
        named->setObjectName(QStringLiteral("btnSim"));
        auto* nameless = new QPushButton(QStringLiteral("N\"&ão"), &message);
        auto* disabled = new QPushButton(QStringLiteral("Off"), &message);
        disabled->setObjectName(QStringLiteral("btnOff"));
        disabled->setEnabled(false);
        layout->addWidget(named);
        layout->addWidget(nameless);
        layout->addWidget(disabled);
        message.show();
        QVERIFY(QTest::qWaitForWindowExposed(&message));

        QTest::mouseClick(named, Qt::LeftButton);
        QTest::mouseClick(nameless, Qt::LeftButton);
        QTest::mouseClick(disabled, Qt::LeftButton);
        QTest::mousePress(named, Qt::LeftButton);
        QTest::mouseRelease(named, Qt::LeftButton, {}, QPoint(-5, -5));
        message.close();

        const QByteArray text = logText(dir.path());
        QCOMPARE(text.count("kovra.screens click F_Mensagem.btnSim\n"), 1);
        QCOMPARE(text.count("kovra.screens click F_Mensagem.\"N\\\"ão\"\n"), 1);
        QVERIFY2(!text.contains("btnOff"), text.constData());
    }
};

QTEST_MAIN(TstStationKeyLog)
#include "tst_stationkeylog.moc"
