// A program whose only test shows a message nobody records: CTest expects it to report the
// failure with the window's text and to end, not to wait for a click.

#include "platform/ui/DialogService.h"

#include <QtTest/QTest>

class TstMensagemInesperada : public QObject {
    Q_OBJECT
private slots:
    void unrecordedMessageFailsTheTest() {
        const int answer = platform::ui::showMessage(
            platform::ui::MessageKind::Confirmation, QStringLiteral("Atenção"),
            QStringLiteral("Deseja continuar?"), platform::ui::mbYes | platform::ui::mbNo);
        // Still reached: the window answered No instead of blocking.
        QCOMPARE(answer, int(platform::ui::mrNo));
    }
};

QTEST_MAIN(TstMensagemInesperada)
#include "tst_mensagem_inesperada.moc"
