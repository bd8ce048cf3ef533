// Pallet assembly as the operator meets it: the demo plant on the suite's backend, the real
// screen shown offscreen, readings typed or sent by the simulator's barcode reader on a
// pseudo-terminal, and every alert recorded.

#include "weighing/U_PesagemGancheira.h"
#include "weighing/U_PesagemGancheiraMontagemPallet.h"

#include "HostDatabase.h"
#include "ScaleSimulator.h"
#include "TestDatabase.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "platform/core/DeviceNames.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/io/ComPort.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;
using platform::db::TDatabase;
using platform::db::TQuery;
using platform::ui::MessageKind;
using platform::ui::MessageRequest;

namespace {

// The same terminal name is set as ClientName in initTestCase() and passed to the demo data in
// init(). The pallet() helper repeats it as a literal in its SQL, so a change here has to be made
// there too.
constexpr const char* kTerminal = "ESTACAO01";

// A box label of the test layout: "R", the eight-digit box number, the three-digit factory.
QString etiqueta(int caixa) {
    // Box 901 gives "R00000901001". Its twelve characters are what picks the layout stored in
    // init() with campo_chave 12.
    return u"R"_s + u"%1"_s.arg(caixa, 8, 10, QChar(u'0')) + u"001"_s;
}

} // namespace

// Every test row starts from a database, folder, reader and alert recorder built anew by init().
// The main screen is left out on purpose of that setup: a test first changes parameters through
// informaCamara() or leitorSerial() and then calls abre(), because the screen takes up those
// settings while it opens. Helpers act on m_tela, so they need abre() to have run.
class tst_MontagemPallet : public QObject {
    Q_OBJECT

private:
    // Declared ahead of the screen, so that even implicit destruction, which runs in reverse
    // order, takes the screen away before its database.
    std::unique_ptr<testsupport::TestDatabase> m_banco;
    // Collects alerts in `shown` until a test clears it. Tests that compare the whole list after
    // an earlier alert therefore clear it first.
    std::unique_ptr<platform::ui::ScopedRecordingDialogs> m_dialogos;
    std::unique_ptr<QTemporaryDir> m_pasta;
    std::unique_ptr<kovrasim::BarcodeReaderSimulator> m_leitor;
    std::unique_ptr<TF_PesagemGancheiraMontagemPallet> m_tela;
    // Captured, like TMPDIR below, when the test object is constructed, before init() points both
    // at a folder that cleanup() deletes.
    QString m_pastaAnterior = QDir::currentPath();
    QByteArray m_tmpAnterior = qgetenv("TMPDIR");

    TDatabase& db() { return m_banco->db(); }

    // A null `banco` means the suite's main connection. Passing another one lets a test write
    // inside that connection's own open transaction. Values are listed in the order their
    // placeholders appear in the statement.
    void exec(const QString& sql, const QVariantList& valores = {}, TDatabase* banco = nullptr) {
        testsupport::exec(banco ? *banco : db(), sql, valores);
    }
    // Returns the first column of the first row. With no row the result is an invalid QVariant,
    // which also answers isNull() with true and toInt() with 0.
    QVariant valor(const QString& sql) {
        TQuery q(db());
        q.SQL = {sql};
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Field(0).Value();
    }
    // An alert with a headline becomes "headline | text", one without is the bare text. Expected
    // strings that end in " | " therefore stand for a headline with an empty text.
    QStringList mensagens() const {
        QStringList r;
        for (const MessageRequest& m : m_dialogos->shown)
            r << (m.headline.isEmpty() ? m.text : m.headline + u" | "_s + m.text);
        return r;
    }

    // Inserts a box of one piece whose weight follows from its id: 50.0 plus the last two digits
    // divided by ten, so 901 weighs 50.1 and 910 weighs 51.0. boxLabel() repeats this formula for
    // the footer. A default `pallet` is a null value, a box on no pallet, and an empty `numero`
    // becomes the id padded to eight digits.
    void caixa(int id, const QVariant& pallet = {}, int expedido = 0, int cancelado = 0,
               int almoxarifado = 10, const QString& numero = {}) {
        exec(u"INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
             "quantidade, codigo_almoxarifado, id_pallet, expedido, cancelado) VALUES (:id, :numero, 1001, "
             ":peso, "
             "1, :almox, :pallet, :expedido, :cancelado)"_s,
             {id, numero.isEmpty() ? u"%1"_s.arg(id, 8, 10, QChar(u'0')) : numero, 50.0 + id % 100 / 10.0,
              almoxarifado, pallet, expedido, cancelado});
    }
    // Type 'N' is shown by the screen as "Normal" and 'M' as "Misto". The allocation date is not
    // written here; tests of a refused confirmation look for it still being null.
    void pallet(int id, const QString& tipo, const QVariant& endereco = {}) {
        exec(
            u"INSERT INTO kovra_pcp.pallet (id_pallet, sequencial_produto, id_endereco_almoxarifado, "
            u"situacao, "
            "codigo_almoxarifado, tipo, nome_terminal) VALUES (:id, 1001, :endereco, 'A', 10, :tipo, 'ESTACAO01')"_s,
            {id, endereco, tipo});
    }
    // With 1 the chamber panel is visible and the operator types the chamber; with 0 the panel is
    // hidden and the chamber comes from the address. Call it before abre().
    void informaCamara(int valorParametro) {
        exec(u"UPDATE kovra_pcp.parametros SET informa_camara_enderecamento = :v WHERE codigo_empresa = 1"_s,
             {valorParametro});
    }
    // 'S' makes the box field read-only, shows the manual barcode button and takes readings from
    // the port; 'L' leaves the keyboard. The port actually opened is the one in PORT.INI: with
    // COM9 there, the screen complains of COM9 although this row still says COM4.
    void leitorSerial(bool serial) {
        exec(u"UPDATE kovra_pcp.parametro_balanca SET porta_leitor = 'COM4', tipo_leitor = :t"_s,
             {serial ? u"S"_s : u"L"_s});
    }

    // Builds the screen on the connection registered under the name `banco`. The reference
    // returned is valid until the next abre() or cleanup(), both of which destroy that screen.
    TF_PesagemGancheiraMontagemPallet& abre(const QString& banco = u"Data_Base"_s) {
        m_tela = std::make_unique<TF_PesagemGancheiraMontagemPallet>(nullptr, banco);
        m_tela->show();
        // Qt gives keyboard focus only to widgets of the active window, and the focus tests depend
        // on it. A window that fails to activate only logs a warning here, so a later focus
        // failure may have its cause at this point.
        QApplication::setActiveWindow(m_tela.get());
        if (!QTest::qWaitForWindowActive(m_tela.get()))
            qWarning("the pallet screen did not become active");
        return *m_tela;
    }

    // A reading sent by the reader, waited for until the screen has handled it.
    void le(const QString& texto) {
        auto& t = *m_tela;
        // The spy has to exist before the text is sent, or a packet arriving at once would be
        // missed.
        QSignalSpy pacote(t.ComDataPacketLeitor, &platform::io::TComDataPacket::Packet);
        m_leitor->read(texto.toLatin1());
        // A failed QVERIFY returns from this helper only. The failure is recorded, but the calling
        // test carries on with its next line.
        QVERIFY(pacote.wait(5000));
        // The packet signal says the reading has arrived; an emptied DadosEntrada says the screen
        // has finished with it. Without this wait a second reading could be sent while the first
        // is still being handled.
        QTRY_VERIFY_WITH_TIMEOUT(t.DadosEntrada.isEmpty(), 5000);
    }
    // Typed: into its box and ended with Enter.
    void lePallet(const QString& texto, bool viaLeitor = false) {
        // Through the port nothing says which field is meant: pallet and box labels go down the
        // same path, and the screen has to tell them apart by content.
        if (viaLeitor) {
            le(texto);
            return;
        }
        m_tela->edtPallet->setFocus();
        m_tela->edtPallet->setText(texto);
        QTest::keyClick(m_tela->edtPallet, Qt::Key_Return);
    }
    void leCaixa(const QString& texto, bool viaLeitor = false) {
        if (viaLeitor) {
            le(texto);
            return;
        }
        // setText() replaces the whole content, so text left by an earlier label cannot run into
        // this one. The Enter key is what hands the label over to the screen.
        m_tela->EdtCodBar->setFocus();
        m_tela->EdtCodBar->setText(texto);
        QTest::keyClick(m_tela->EdtCodBar, Qt::Key_Return);
    }
    // Walks the screen's own dataset in its own order, and so moves the cursor the screen is
    // using. Don't rely on the current row being the same after the call.
    QStringList caixasDaLista() {
        QStringList r;
        auto* q = m_tela->Q_EnderecamentoPallet;
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName(u"NUMERO_CAIXA"_s).AsString();
        return r;
    }
    void endereco(double id) {
        // SetValue() alone does not look the address up. The exit handler does that, filling the
        // address label and the chamber, and calling it directly avoids depending on a focus
        // change.
        m_tela->nEdtEndereco->SetValue(id);
        m_tela->nEdtEnderecoExit();
    }
    // Answers Yes to confirmations and OK to other alerts. It has to be installed before F5 is
    // pressed, since the question comes up during that key press.
    void respondeSim() {
        m_dialogos->answer = [](const MessageRequest& r) {
            return r.kind == MessageKind::Confirmation ? int(platform::ui::mrYes) : int(platform::ui::mrOk);
        };
    }

private slots:
    void initTestCase() { qputenv("ClientName", kTerminal); }

    // Runs before each test function and each data row. The order matters: folder, then the reader
    // and its settings inside it, then the database, then the alert recorder, and last the rows
    // the tests refer to by number.
    void init() {
        m_pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pasta->isValid());
        QDir::setCurrent(m_pasta->path());
        // The reader's settings file lives in the temporary folder; the test's own one.
        qputenv("TMPDIR", m_pasta->path().toLocal8Bit());
        // Device names are looked up in this folder, so "COM4" means the pseudo-terminal opened
        // there just below. The file name must match the Port entry of PORT.INI.
        platform::setDeviceDirectory(m_pasta->path());
        m_leitor = std::make_unique<kovrasim::BarcodeReaderSimulator>();
        m_leitor->openPty(m_pasta->filePath(u"COM4"_s));
        {
            // The enclosing block matters: QFile's destructor closes the file at its end, so the
            // settings are on disk before a screen is opened.
            QDir().mkpath(m_pasta->filePath(u"TREMOLAN"_s));
            QFile ini(m_pasta->filePath(u"TREMOLAN/PORT.INI"_s));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[ComPort]\r\nPort=COM4\r\nBaudRate=9600\r\nFlowControl=0\r\n");
        }

        // The connection's name is the one abre() passes by default; the screen is given only this
        // name, not the object.
        m_banco = std::make_unique<testsupport::TestDatabase>(u"Data_Base"_s);
        kovra::hostdb::loadSchema(db());
        kovra::hostdb::loadDemoData(db(), QString::fromLatin1(kTerminal), QDate::currentDate());
        TQuery q(db());
        // Selects company 1 on this connection before a screen exists. Box 908, put into warehouse
        // 20 below, then counts as another company's.
        q.SQL = {db().dialect().callProcedure(u"KOVRA.PKG_KOVRA.SET_EMPRESA"_s, {u"e"_s})};
        q.ParamByName(u"e"_s).SetAsFloat(1);
        q.Open();
        m_dialogos = std::make_unique<platform::ui::ScopedRecordingDialogs>();

        // Box labels of twelve characters: the number from the second, the factory after it.
        exec(u"INSERT INTO kovra_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, "
             u"campo_chave, "
             "codigo_empresa) VALUES (90, 'GARRAO', 12, 1)"_s);
        // Positions count from one. In "R00000901001" eight characters from position 2 give
        // "00000901", and three from position 10 give "001".
        exec(u"INSERT INTO kovra_pcp.item_parametro_codigo_barras VALUES (90, 90, 'NUMERO_CAIXA', 2, 8)"_s);
        exec(
            u"INSERT INTO kovra_pcp.item_parametro_codigo_barras VALUES (91, 90, 'CODIGO_FABRICA', 10, 3)"_s);
        // Seven characters: a twelve-character label cut short.
        exec(u"INSERT INTO kovra_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, "
             u"campo_chave, "
             "codigo_empresa) VALUES (91, 'GARRAO CORTADO', 7, 1)"_s);
        // The cut label of box 901 is "R000009". From position 2 only six characters are left
        // where the layout asks for eight, and boxLabel() expects such a reading to be dropped
        // without an alert.
        exec(u"INSERT INTO kovra_pcp.item_parametro_codigo_barras VALUES (92, 91, 'NUMERO_CAIXA', 2, 8)"_s);

        // Pallet 31 has no address yet. Pallet 32 already stands at address 101, which is marked
        // taken to match, so that a confirmation can be seen to free it.
        pallet(31, u"N"_s);
        pallet(32, u"M"_s, 101);
        exec(
            u"UPDATE kovra_mat.endereco_almoxarifado SET alocado = 1 WHERE id_endereco_almoxarifado = 101"_s);
        // Boxes 901 to 905 are free to be read. Each of the next four has one reason to be
        // refused: shipped, cancelled, in another warehouse, or already on pallet 11, which comes
        // with the demo data.
        for (int id = 901; id <= 905; ++id)
            caixa(id);
        caixa(906, {}, 1);
        caixa(907, {}, 0, 1);
        caixa(908, {}, 0, 0, 20);
        caixa(909, 11);
        // Defaults for tests that don't choose: chamber taken from the address, readings typed.
        informaCamara(0);
        leitorSerial(false);
    }

    void cleanup() {
        // The screen goes first because it uses the recorder, the database and the port that are
        // released after it. The working directory is moved back before the folder it pointed to
        // is deleted.
        m_tela.reset();
        m_dialogos.reset();
        m_banco.reset();
        m_leitor.reset();
        platform::setDeviceDirectory(QString());
        QDir::setCurrent(m_pastaAnterior);
        qputenv("TMPDIR", m_tmpAnterior);
        m_pasta.reset();
        // A test's handler may hold a reference to one of its local variables, which is gone by
        // now, so it must not stay installed for the next test.
        platform::ui::setExceptionHandler({});
    }

    // An empty `mensagem` means that no alert at all is expected. Accepted rows all read pallet
    // 31, which palletLabel() relies on when it compares the selected id.
    void palletLabel_data() {
        QTest::addColumn<bool>("viaLeitor");
        QTest::addColumn<QString>("lido");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mensagem");
        for (bool leitor : {false, true}) {
            const char* modo = leitor ? "reader" : "keyboard";
            QTest::addRow("%s: E and digits", modo) << leitor << u"E31"_s << true << QString();
            QTest::addRow("%s: P and digits, lower case", modo) << leitor << u"p31"_s << true << QString();
            QTest::addRow("%s: P and letters", modo)
                << leitor << u"PABC"_s << false
                << u"Etiqueta fora do Padrão de Pallet!\rO N° do Pallet lido \"ABC\" deve ser numérico! | "_s;
            QTest::addRow("%s: already assembled", modo)
                << leitor << u"P11"_s << false << u"Operação não permitida! Etiqueta 11 já está montada!"_s;
            QTest::addRow("%s: not found", modo)
                << leitor << u"P999"_s << false << u"Pallet \"999\" não encontrado!"_s;
        }
        // Only the keyboard has this row. Text typed into the pallet field is judged as a pallet
        // label whatever its first letter, while a port reading is not tied to a field.
        QTest::addRow("keyboard: another first letter")
            << false << u"X31"_s << false
            << u"Etiqueta fora do Padrão de Pallet!\rA 1° posição deve ser \"P\" e foi lido \"X\" | "_s;
    }
    void palletLabel() {
        QFETCH(bool, viaLeitor);
        QFETCH(QString, lido);
        QFETCH(bool, aceito);
        QFETCH(QString, mensagem);
        // Has to come before abre(), as the read-only state and the manual button checked below
        // are settled while the screen opens.
        leitorSerial(viaLeitor);
        auto& t = abre();
        QCOMPARE(mensagens(), QStringList());
        QCOMPARE(t.EdtCodBar->isReadOnly(), viaLeitor);
        QCOMPARE(t.B_CodBarManual->isVisible(), viaLeitor);
        lePallet(lido, viaLeitor);
        QTRY_COMPARE_WITH_TIMEOUT(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem},
                                  5000);
        QCOMPARE(t.PalletAceito(), aceito);
        QCOMPARE(t.IdPalletSelecionado(), aceito ? 31.0 : 0.0);
        // A refusal also empties the field, so the next label starts from nothing.
        if (!aceito)
            QCOMPARE(t.edtPallet->text(), QString());
    }

    // `lidos` are read in order after pallet 31 is accepted, `lista` is what must remain listed,
    // and `mensagem` holds the complete sequence of alerts.
    void boxLabel_data() {
        QTest::addColumn<bool>("viaLeitor");
        QTest::addColumn<QStringList>("lidos");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QStringList>("mensagem");
        for (bool leitor : {false, true}) {
            const char* modo = leitor ? "reader" : "keyboard";
            QTest::addRow("%s: two boxes", modo)
                << leitor << QStringList{etiqueta(901), etiqueta(902)}
                << QStringList{u"00000901"_s, u"00000902"_s} << QStringList();
            QTest::addRow("%s: read twice, kept once", modo)
                << leitor << QStringList{etiqueta(901), etiqueta(901)} << QStringList{u"00000901"_s}
                << QStringList{u"Etiqueta já Lida neste Pallet!"_s};
            QTest::addRow("%s: cut short, ignored", modo)
                << leitor << QStringList{etiqueta(901).left(7)} << QStringList() << QStringList();
            QTest::addRow("%s: shipped", modo) << leitor << QStringList{etiqueta(906)} << QStringList()
                                               << QStringList{u"Esta etiqueta está expedida no sistema !"_s};
        }
        QTest::addRow("cancelled") << false << QStringList{etiqueta(907)} << QStringList()
                                   << QStringList{u"Esta etiqueta está cancelada no sistema !"_s};
        // The alert is the same as for a box that does not exist: the operator is not told that
        // the number belongs to another company.
        QTest::addRow("another company's box") << false << QStringList{etiqueta(908)} << QStringList()
                                               << QStringList{u"Etiqueta não localizada!"_s};
        QTest::addRow("not found") << false << QStringList{etiqueta(950)} << QStringList()
                                   << QStringList{u"Etiqueta não localizada!"_s};
        QTest::addRow("on another pallet")
            << false << QStringList{etiqueta(909)} << QStringList()
            << QStringList{u"Esta Etiqueta pertence ao Pallet \"11\" que já esta montado! | "_s};
        // Twelve characters long and carrying the number of the free box 901, this label differs
        // from a good one only in its first character, "9" instead of "R". Neither its length nor
        // its number can be the reason for the refusal.
        QTest::addRow("not a hock label") << false << QStringList{u"900000901001"_s} << QStringList()
                                          << QStringList{u"A etiqueta lida não é uma Etiqueta Garrão!"_s};
    }
    void boxLabel() {
        QFETCH(bool, viaLeitor);
        QFETCH(QStringList, lidos);
        QFETCH(QStringList, lista);
        QFETCH(QStringList, mensagem);
        leitorSerial(viaLeitor);
        auto& t = abre();
        // Without an accepted pallet the screen refuses every box label, so the box checks mean
        // nothing until this has gone through.
        lePallet(u"P31"_s, viaLeitor);
        QTRY_VERIFY_WITH_TIMEOUT(t.PalletAceito(), 5000);
        for (const QString& l : lidos)
            leCaixa(l, viaLeitor);
        QTRY_COMPARE_WITH_TIMEOUT(mensagens(), mensagem, 5000);
        QCOMPARE(caixasDaLista(), lista);
        QCOMPARE(t.EdtCodBar->text(), QString());
        // The footer sums what is listed.
        double pecas = 0, peso = 0;
        // Boxes 901 and 902 give 2 pieces and 50.1 + 50.2 = 100.3. The weight is worked out from
        // the number, with the leading zeros ignored by toInt(), and must stay in step with
        // caixa().
        for (const QString& c : lista) {
            pecas += 1;
            peso += 50.0 + c.toInt() % 100 / 10.0;
        }
        if (!lista.isEmpty()) {
            QCOMPARE(t.grdEndPallet->FooterValue(4), pecas);
            QCOMPARE(t.grdEndPallet->FooterValue(5), peso);
            QCOMPARE(t.Q_EnderecamentoPallet->FieldByName(u"TIPO"_s).AsString(), u"Normal"_s);
        }
    }

    // With the factory code printed, the box number carries it: the label's twelve characters
    // make an eleven-character number.
    void factoryCodeIsPartOfTheNumber() {
        exec(
            u"UPDATE kovra_pcp.parametro_numero_etiqueta SET imprime_empresa = 1 WHERE codigo_empresa = 1"_s);
        // Stored under the joined number, "00000910" followed by "001". A search by the eight
        // digits alone would not find it, so the box appears only if the screen adds the factory
        // code.
        caixa(910, {}, 0, 0, 10, u"00000910001"_s);
        auto& t = abre();
        lePallet(u"P32"_s);
        QVERIFY(t.PalletAceito());
        leCaixa(etiqueta(910));
        QCOMPARE(mensagens(), QStringList());
        QCOMPARE(caixasDaLista(), QStringList{u"00000910001"_s});
        QCOMPARE(t.Q_EnderecamentoPallet->FieldByName(u"TIPO"_s).AsString(), u"Misto"_s);
    }

    // A refused pallet leaves nothing selected: no box is taken for it and nothing confirmed.
    void refusedPalletTakesNoBoxes() {
        // Starts with a valid pallet and one listed box, so that the refusal of P11 has a
        // selection to clear and a list that could wrongly be used.
        auto& t = abre();
        lePallet(u"P31"_s);
        leCaixa(etiqueta(901));
        QCOMPARE(caixasDaLista(), QStringList{u"00000901"_s});
        lePallet(u"P11"_s);
        QVERIFY(!t.PalletAceito());
        QCOMPARE(t.v_id_pallet, 0.0);
        m_dialogos->shown.clear();
        leCaixa(etiqueta(902));
        QCOMPARE(mensagens(),
                 QStringList{u"É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!"_s});
        // The earlier box is still listed although no pallet is selected; the list is tied to the
        // pallet it was read for, not to the current selection.
        QCOMPARE(caixasDaLista(), QStringList{u"00000901"_s});
        respondeSim();
        m_dialogos->shown.clear();
        // A usable address is given and the question answered Yes, which leaves the missing pallet
        // as the only thing to stop the confirmation. The question comes first, the pallet check
        // after it.
        endereco(100);
        QTest::keyClick(t.EdtCodBar, Qt::Key_F5);
        QCOMPARE(mensagens(),
                 (QStringList{u"Deseja realmente Confirmar o processo?"_s, u"Pallet não informado!"_s}));
        QVERIFY(valor(u"SELECT data_alocacao FROM kovra_pcp.pallet WHERE id_pallet = 31"_s).isNull());
        QVERIFY(
            valor(u"SELECT id_pallet FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = 901"_s).isNull());
        // Its own pallet read again finds its boxes; another pallet starts an empty list.
        lePallet(u"P31"_s);
        QCOMPARE(caixasDaLista(), QStringList{u"00000901"_s});
        lePallet(u"E32"_s);
        QVERIFY(t.PalletAceito());
        QCOMPARE(caixasDaLista(), QStringList());
    }

    void chamberFollowsTheAddress() {
        auto& t = abre();
        QVERIFY(!t.pnlCamara->isVisible());
        // Address 102 belongs to chamber 2. The chamber is filled in even though its panel is
        // hidden, and ValidaEndereco() then succeeds with that chamber in V_ID_CAMARA.
        endereco(102);
        QCOMPARE(t.lblEndereco->text(), u"POSICAO 01-A"_s);
        QCOMPARE(t.nEdtCamara->Value(), 2.0);
        QVERIFY(t.ValidaEndereco());
        QCOMPARE(t.V_ID_CAMARA.toDouble(), 2.0);
        // An address that is taken shows nothing and leaves no chamber.
        exec(
            u"UPDATE kovra_mat.endereco_almoxarifado SET alocado = 1 WHERE id_endereco_almoxarifado = 102"_s);
        endereco(102);
        QCOMPARE(t.lblEndereco->text(), QString());
        QCOMPARE(t.nEdtCamara->Value(), 0.0);
    }

    void chamberTypedOffersItsFirstFreeAddress() {
        informaCamara(1);
        auto& t = abre();
        QVERIFY(t.pnlCamara->isVisible());
        // Setting the value does nothing by itself; the exit handler looks the chamber up and puts
        // its first free address, 100, into the address field with its description.
        t.nEdtCamara->SetValue(1);
        t.nEdtCamaraExit();
        QCOMPARE(t.lblCamara->text(), u"CAMARA 01 - RESFRIAMENTO"_s);
        QCOMPARE(t.nEdtEndereco->Value(), 100.0);
        QCOMPARE(t.lblEndereco->text(), u"TRILHO 01"_s);
        // Chamber 77 does not exist, and the only alert of the whole test comes from here.
        t.nEdtCamara->SetValue(77);
        t.nEdtCamaraExit();
        QCOMPARE(mensagens(), QStringList{u"Câmara Inexistente"_s});
    }

    void addressCheck_data() {
        QTest::addColumn<int>("informa");
        QTest::addColumn<double>("camara");
        QTest::addColumn<double>("endereco");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("free single place") << 1 << 2.0 << 102.0 << QString();
        QTest::newRow("no chamber, chamber typed") << 1 << 0.0 << 102.0 << u"Necessário informar a Câmara!"_s;
        // The same missing chamber as in the row above, but with the chamber taken from the
        // address the alert asks for the address, the only thing the operator can type.
        QTest::newRow("no chamber, chamber from the address")
            << 0 << 0.0 << 0.0 << u"Necessário informar o Endereço!"_s;
        // Address 102 exists and is free, but it lies in chamber 2 while chamber 1 is typed.
        QTest::newRow("address of another chamber")
            << 1 << 1.0 << 102.0 << u"Endereço não encontrado ou não disponível!"_s;
        QTest::newRow("another company's address")
            << 1 << 11.0 << 200.0 << u"O Endereço informado pertence a outra empresa!"_s;
        QTest::newRow("single place taken") << 1 << 2.0 << 110.0 << u"Endereço informado já alocado!"_s;
    }
    void addressCheck() {
        QFETCH(int, informa);
        QFETCH(double, camara);
        QFETCH(double, endereco);
        QFETCH(QString, mensagem);
        informaCamara(informa);
        // Address 110 exists only for the "single place taken" row: `unico` and `alocado` are both
        // 1, in chamber 2, so its chamber matches and being occupied is the only reason for
        // refusal.
        exec(u"INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, "
             u"id_camara, "
             "descricao, ativo, unico, alocado) VALUES (110, 10, 2, 'POSICAO 01-B', 1, 1, 1)"_s);
        auto& t = abre();
        // Both values are set without their exit handlers. Those would fill one field from the
        // other and mend the mismatched pairs before ValidaEndereco() could see them.
        t.nEdtCamara->SetValue(camara);
        t.nEdtEndereco->SetValue(endereco);
        QCOMPARE(t.ValidaEndereco(), mensagem.isEmpty());
        QCOMPARE(mensagens(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    // The pallet leaves its old address, takes the new one, and its boxes follow; it stays
    // selected for more boxes.
    void confirmationAllocatesAndAddsEveryBox() {
        auto& t = abre();
        lePallet(u"P32"_s);
        leCaixa(etiqueta(901));
        leCaixa(etiqueta(902));
        endereco(102);
        respondeSim();
        // One key press runs the whole confirmation: question, writes and closing alert, both of
        // which are in the recorder when it returns.
        QTest::keyClick(t.EdtCodBar, Qt::Key_F5);
        QCOMPARE(mensagens(), (QStringList{u"Deseja realmente Confirmar o processo?"_s,
                                           u"Processo de Entrada Concluído!"_s}));
        QCOMPARE(
            valor(u"SELECT id_endereco_almoxarifado FROM kovra_pcp.pallet WHERE id_pallet = 32"_s).toInt(),
            102);
        QCOMPARE(valor(u"SELECT id_camara FROM kovra_pcp.pallet WHERE id_pallet = 32"_s).toInt(), 2);
        QVERIFY(!valor(u"SELECT data_alocacao FROM kovra_pcp.pallet WHERE id_pallet = 32"_s).isNull());
        QCOMPARE(
            valor(
                u"SELECT alocado FROM kovra_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 102"_s)
                .toInt(),
            1);
        // Pallet 32 came from address 101, so that address must be released in the same
        // confirmation that takes 102.
        QCOMPARE(
            valor(
                u"SELECT alocado FROM kovra_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 101"_s)
                .toInt(),
            0);
        // The count needs both conditions: each of the two boxes gets the pallet and also the
        // chamber of the new address.
        QCOMPARE(
            valor(u"SELECT COUNT(*) FROM kovra_pcp.lote_entrada WHERE id_pallet = 32 AND id_camara = 2"_s)
                .toInt(),
            2);
        QCOMPARE(caixasDaLista(), QStringList());
        // An empty field does not mean that nothing is selected: pallet 32 stays accepted, and box
        // 903 below is taken without reading the pallet again.
        QCOMPARE(t.edtPallet->text(), QString());
        QVERIFY(t.PalletAceito());
        QCOMPARE(t.IdPalletSelecionado(), 32.0);
        m_dialogos->shown.clear();
        leCaixa(etiqueta(903));
        QCOMPARE(mensagens(), QStringList());
        QCOMPARE(caixasDaLista(), QStringList{u"00000903"_s});
    }

    void failureAtTheThirdOfFiveBoxesRollsEverythingBack() {
        QStringList erros;
        // An exception raised while the F5 key is handled ends up in this handler rather than in
        // the test, so its text is collected for the checks below.
        platform::ui::setExceptionHandler(
            [&erros](const std::exception& e) { erros << platform::ui::exceptionMessage(e); });
        auto& t = abre();
        lePallet(u"P32"_s);
        for (int c = 901; c <= 905; ++c)
            leCaixa(etiqueta(c));
        QCOMPARE(caixasDaLista().size(), 5);
        // The third box disappears between its reading and the confirmation.
        exec(u"DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = 903"_s);
        endereco(102);
        respondeSim();
        // Boxes 901 and 902 come before the missing 903, so the failure strikes when the address
        // change and two boxes may already be written. The checks that follow prove that all of it
        // is undone.
        QTest::keyClick(t.EdtCodBar, Qt::Key_F5);
        QCOMPARE(erros.size(), 1);
        // Only the end of the text is compared, because the part in front of it is not fixed by
        // this test.
        QVERIFY2(erros[0].endsWith(
                     u"\rProblemas na inserção da Etiqueta.\rProcesso Cancelado!\r\rOperação cancelada!"_s),
                 qPrintable(erros[0]));
        QVERIFY(!db().InTransaction());
        QVERIFY(valor(u"SELECT data_alocacao FROM kovra_pcp.pallet WHERE id_pallet = 32"_s).isNull());
        QCOMPARE(
            valor(u"SELECT id_endereco_almoxarifado FROM kovra_pcp.pallet WHERE id_pallet = 32"_s).toInt(),
            101);
        QCOMPARE(
            valor(
                u"SELECT alocado FROM kovra_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 101"_s)
                .toInt(),
            1);
        QCOMPARE(
            valor(
                u"SELECT alocado FROM kovra_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 102"_s)
                .toInt(),
            0);
        // None of the five boxes may keep the pallet, including the two handled before the
        // failure.
        QCOMPARE(valor(u"SELECT COUNT(*) FROM kovra_pcp.lote_entrada WHERE id_pallet = 32"_s).toInt(), 0);
        // The list stays for a retry.
        QCOMPARE(caixasDaLista().size(), 5);
    }

    // The production list shows a pallet's quarters under the day the pallet was allocated.
    void listTotalsMoveToTheAllocationDay() {
        const QDate hoje = QDate::currentDate();
        // A quarter dated yesterday at 10:00, belonging to pallet 31 and box 901. Its own date is
        // not changed by the test, only the pallet's allocation.
        exec(u"INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, "
             "data_movimentacao, peso, tara, id_linha_producao, origem, id_pallet, id_lote_entrada) VALUES "
             "(931, 10, 2001, :dia, 33.3, 0, 1, 'G', 31, 901)"_s,
             {QDateTime(hoje.addDays(-1), QTime(10, 0))});
        TF_PesagemGancheira lista(nullptr);
        lista.show();
        // Runs the list's own search for one day and tells whether product 2001 is among the
        // results. It also works on the hidden list, which is how it is called after the
        // confirmation.
        const auto temProduto = [&lista](const QDate& dia) {
            lista.SetDataMovimento(dia);
            lista.B_LocalizaClick();
            return lista.Q_Quarteio->Locate(u"CODIGO_PRODUTO"_s, u"2001"_s);
        };
        QVERIFY(temProduto(hoje.addDays(-1)));
        QVERIFY(!temProduto(hoje));
        // Hidden so that the assembly screen opened next can become the active window.
        lista.hide();

        auto& t = abre();
        lePallet(u"P31"_s);
        // Box 902 is read, not the quarter's box 901. The quarter therefore changes day because
        // its pallet is allocated, not because its box was in the list.
        leCaixa(etiqueta(902));
        endereco(100);
        respondeSim();
        QTest::keyClick(t.EdtCodBar, Qt::Key_F5);
        QCOMPARE(mensagens().last(), u"Processo de Entrada Concluído!"_s);
        QVERIFY(temProduto(hoje));
        QVERIFY(!temProduto(hoje.addDays(-1)));
    }

    // A reader that cannot be opened is told once; the screen goes on by keyboard.
    void missingReaderIsToldOnceAndTheKeyboardStillWorks() {
        // Opening with WriteOnly truncates the file, so the COM4 settings from init() are gone. No
        // COM9 exists in the device folder.
        QFile ini(m_pasta->filePath(u"TREMOLAN/PORT.INI"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[ComPort]\r\nPort=COM9\r\n");
        // Closed by hand, since `ini` lives until the end of the test and the screen reads the
        // file in abre().
        ini.close();
        leitorSerial(true);
        auto& t = abre();
        QCOMPARE(mensagens(), QStringList{u"Não foi possível iniciar o leitor na porta: COM9"_s});
        QCOMPARE(m_dialogos->shown[0].buttons, int(platform::ui::mbOK));
        m_dialogos->shown.clear();
        // PerguntaCodigo is not replaced in this test, so the question goes to the recorder. That
        // is the one alert expected at the end; typing the pallet adds none.
        t.B_CodBarManual->click();
        lePallet(u"E31"_s);
        QVERIFY(t.PalletAceito());
        QCOMPARE(mensagens(), QStringList{u"Código de Barras"_s});
    }

    // Shift+Ctrl+E and the toolbar button ask for a barcode and take it as the reader's.
    void manualBarcodeIsReadLikeThePort() {
        leitorSerial(true);
        auto& t = abre();
        QStringList perguntas;
        // The first answer has blanks around it and a lower-case letter and must still select
        // pallet 31. The last is empty, as from an operator who gives up, and must cause no alert.
        QStringList respostas{u" p31 "_s, etiqueta(901), QString()};
        // Stands in for the question to the operator. There are exactly three answers, and
        // takeFirst() requires a non-empty list, so another question in this test needs another
        // answer.
        t.PerguntaCodigo = [&](const QString& titulo, const QString& prompt) {
            perguntas << titulo + u" / "_s + prompt;
            return respostas.takeFirst();
        };
        QTest::keyClick(t.edtPallet, Qt::Key_E, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(t.PalletAceito());
        t.B_CodBarManual->click();
        QCOMPARE(caixasDaLista(), QStringList{u"00000901"_s});
        // Sent to whichever widget has the focus after the box was read, not to the pallet field,
        // to show that the shortcut does not depend on one field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(perguntas, (QStringList{u"CodBar Manual - Código de Barras / Código de Barras:"_s,
                                         u"Código de Barras - Manual / Código de Barras"_s,
                                         u"CodBar Manual - Código de Barras / Código de Barras:"_s}));
        QCOMPARE(mensagens(), QStringList());
    }

    // F8 shows the port's settings, stores what was chosen and reads from the port again.
    void portSetupStoresTheSettingsAndReadsAgain() {
        leitorSerial(true);
        auto& t = abre();
        QTest::keyClick(t.edtPallet, Qt::Key_F8);
        QCOMPARE(m_dialogos->shown.size(), 1);
        QCOMPARE(m_dialogos->shown[0].form, u"TComSetupDialog"_s);
        // The settings dialog must leave the port open again; the reading sent further down shows
        // that the data also arrives.
        QVERIFY(t.ComPort3->Connected());
        QFile ini(m_pasta->filePath(u"TREMOLAN/PORT.INI"_s));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("COM4"));
        m_dialogos->shown.clear();
        le(u"E31"_s);
        QVERIFY(t.PalletAceito());
        QCOMPARE(mensagens(), QStringList());
    }

    // The keys of the screen reach their boxes from anywhere on it.
    void functionKeysMoveTheFocus_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("alvo");
        QTest::newRow("F2") << int(Qt::Key_F2) << u"edtPallet"_s;
        QTest::newRow("F7") << int(Qt::Key_F7) << u"EdtCodBar"_s;
        QTest::newRow("F6") << int(Qt::Key_F6) << u"nEdtEndereco"_s;
        QTest::newRow("F4") << int(Qt::Key_F4) << u"nEdtCamara"_s;
    }
    void functionKeysMoveTheFocus() {
        QFETCH(int, tecla);
        QFETCH(QString, alvo);
        // The chamber field is on a panel that is hidden otherwise, and F4 needs it visible to
        // move the focus there.
        informaCamara(1);
        auto& t = abre();
        t.edtPallet->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla));
        // Compared by object name. With no focused widget the name is empty, which gives a plain
        // mismatch instead of a null access.
        QTRY_COMPARE_WITH_TIMEOUT(
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), alvo, 2000);
    }

    // F3 in the chamber box and in the address box opens the lookup; the row picked fills the
    // box as if typed.
    void searchesFillTheBoxes() {
        TF_PesquisaGlobal5 pesquisa;
        // The screen reaches the lookup through this global pointer. The guard below sets it back
        // to null even when a failed check returns early, and being declared after `pesquisa` it
        // runs before that object is destroyed.
        F_PesquisaGlobal5 = &pesquisa;
        const auto restaura = qScopeGuard([] { F_PesquisaGlobal5 = nullptr; });
        informaCamara(1);
        auto& t = abre();
        QList<int> listados;
        // Call this before pressing F3. The lookup is modal and blocks the key press, so the zero
        // timer queued here runs inside the lookup's own event loop, searches, notes the codes
        // listed and picks one. `codigo` is copied because the parameter is gone by the time the
        // timer fires.
        const auto escolhe = [&](int codigo) {
            listados.clear();
            QTimer::singleShot(0, &pesquisa, [&, codigo] {
                pesquisa.B_Localiza->click();
                for (pesquisa.Query1->First(); !pesquisa.Query1->Eof(); pesquisa.Query1->Next())
                    listados << int(pesquisa.Query1->Field(0).AsInteger());
                if (pesquisa.Query1->Locate(pesquisa.Query1->Field(0).FieldName(), codigo))
                    pesquisa.B_OKClick();
                // If the code was not found the lookup is still open and has to be cancelled, or
                // the F3 key press would not return.
                if (pesquisa.isVisible())
                    pesquisa.B_CancelaClick();
            });
        };

        escolhe(2);
        t.nEdtCamara->setFocus();
        QTest::keyClick(t.nEdtCamara, Qt::Key_F3);
        // Sorted because the order of the lookup is not what is checked. Chamber 11, used
        // elsewhere with another company's address, is listed as well.
        std::sort(listados.begin(), listados.end());
        QCOMPARE(listados, (QList<int>{1, 2, 11}));
        QCOMPARE(t.nEdtCamara->Value(), 2.0);
        QCOMPARE(t.lblCamara->text(), u"CAMARA 02 - ESTOCAGEM"_s);
        // Picking a chamber goes on to offer its first free address, just as leaving the field
        // after typing does.
        QCOMPARE(t.nEdtEndereco->Value(), 102.0);

        // Set without the exit handler, so that no address is offered; the address lookup must
        // then limit itself to chamber 1.
        t.nEdtCamara->SetValue(1);
        escolhe(101);
        // The lookup has closed: the screen is the operator's window again.
        QApplication::setActiveWindow(&t);
        t.nEdtEndereco->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(t.nEdtEndereco->hasFocus(), 2000);
        QTest::keyClick(t.nEdtEndereco, Qt::Key_F3);
        QVERIFY(listados.contains(100) && listados.contains(101));
        QVERIFY(!listados.contains(102)); // another chamber
        QVERIFY(!listados.contains(104)); // not active
        QVERIFY(!listados.contains(200)); // another company
        // Address 101 was marked taken in init() and can still be chosen, whereas 102 is refused
        // once taken. Being taken only closes the single places.
        QCOMPARE(t.nEdtEndereco->Value(), 101.0);
        QCOMPARE(t.lblEndereco->text(), u"TRILHO 02"_s);
        QCOMPARE(mensagens(), QStringList());
    }

    // "&Montar Gancheira" of the production list opens this screen modally.
    void productionListOpensTheScreen() {
        TF_PesagemGancheira lista(nullptr);
        lista.show();
        QString aberta;
        QTimer vigia;
        // click() does not return while the modal screen is open, so a timer running in that
        // screen's event loop has to find it, note its title and close it. Other modal windows are
        // left alone. If the screen does not open, `aberta` stays empty and the comparison fails.
        connect(&vigia, &QTimer::timeout, this, [&aberta] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->objectName() != u"F_PesagemGancheiraMontagemPallet"_s)
                return;
            aberta = w->windowTitle();
            w->close();
        });
        vigia.start(10);
        lista.btnMontarGancheira->click();
        QCOMPARE(aberta, u"Montagem Pallet Gancheira"_s);
        QCOMPARE(mensagens(), QStringList());
    }

    // Two stations checked the same free single place; the first to write takes it, the
    // other is told and writes nothing.
    void twoStationsRaceForOneSinglePlace() {
        // Registered under its own name, by which the second screen finds it, and opened with the
        // same parameters, so both stations work on one database. It is declared before `b` and
        // therefore outlives it.
        TDatabase segunda(u"Data_Base_2"_s);
        segunda.Params = m_banco->connectionParams();
        segunda.Open();

        auto& a = abre();
        lePallet(u"P31"_s);
        leCaixa(etiqueta(901));
        endereco(102);
        TF_PesagemGancheiraMontagemPallet b(nullptr, u"Data_Base_2"_s);
        b.show();
        // The second screen is driven by calling its methods instead of sending keys, so nothing
        // depends on which of the two windows is active. DadosEntrada is filled as a reading would
        // be before LeEtiquetaCaixa() takes it.
        b.edtPallet->setText(u"P32"_s);
        b.ValidaPallet();
        b.DadosEntrada = etiqueta(902);
        b.LeEtiquetaCaixa();
        b.nEdtEndereco->SetValue(102);
        b.nEdtEnderecoExit();
        // Both checks succeed before either station writes. This is the point of the race: what
        // ValidaEndereco() found may be out of date when GravaMontagem() runs, so the address has
        // to be checked again there.
        QVERIFY(a.ValidaEndereco());
        QVERIFY(b.ValidaEndereco());
        QCOMPARE(mensagens(), QStringList());

        a.GravaMontagem();
        // The operator is told by one alert, and EAbort then ends the operation.
        QVERIFY_THROWS_EXCEPTION(platform::EAbort, b.GravaMontagem());
        QCOMPARE(mensagens(), QStringList{u"Endereço informado já alocado!"_s});
        QVERIFY(!segunda.InTransaction());
        QCOMPARE(
            valor(u"SELECT id_endereco_almoxarifado FROM kovra_pcp.pallet WHERE id_pallet = 31"_s).toInt(),
            102);
        QCOMPARE(
            valor(u"SELECT id_endereco_almoxarifado FROM kovra_pcp.pallet WHERE id_pallet = 32"_s).toInt(),
            101);
        QVERIFY(
            valor(u"SELECT id_pallet FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = 902"_s).isNull());
        // Pallet 32 has not moved, so its old address must still be marked taken.
        QCOMPARE(
            valor(
                u"SELECT alocado FROM kovra_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado = 101"_s)
                .toInt(),
            1);
        QCOMPARE(b.Q_EnderecamentoPallet->RecordCount(), 1);
    }

    // Station A has taken the single place in a transaction still open when station B, which
    // found it free just before, confirms: B waits for A's commit and is then told, writing
    // nothing of its own.
    void singlePlaceHeldByAnOpenTransaction() {
        TDatabase estacaoA(u"Estacao_A"_s);
        estacaoA.Params = m_banco->connectionParams();
        estacaoA.Open();
        // On PostgreSQL A commits once B is seen waiting for the row; SQLite's writer lock
        // makes B wait (or come after) whatever the order.
        std::unique_ptr<TDatabase> vigia;
        // A third connection is needed for watching: A's is inside its open transaction and B's is
        // blocked in its write. On SQLite the pointer stays null, and the thread commits straight
        // away.
        if (m_banco->backend() == platform::db::Backend::PostgreSQL) {
            vigia = std::make_unique<TDatabase>(u"Vigia"_s);
            vigia->Params = m_banco->connectionParams();
            vigia->Open();
        }

        auto& b = abre();
        lePallet(u"P32"_s);
        leCaixa(etiqueta(902));
        endereco(102);
        // B's check has to finish before A starts its transaction, so that B goes into the write
        // believing the place is free.
        QVERIFY(b.ValidaEndereco());

        estacaoA.StartTransaction();
        // Changes no value, but as an UPDATE it takes the row lock on PostgreSQL and the writer
        // lock on SQLite, both held until A commits.
        exec(
            u"UPDATE kovra_mat.endereco_almoxarifado SET alocado = alocado WHERE id_endereco_almoxarifado = 102"_s,
            {}, &estacaoA);
        {
            TQuery q(estacaoA);
            q.SQL = {estacaoA.dialect().callProcedure(u"kovra_pcp.pkg_pallet.alocar_pallet"_s,
                                                      {u"p"_s, u"e"_s, u"c"_s})};
            q.ParamByName(u"p"_s).SetAsFloat(31);
            q.ParamByName(u"e"_s).SetAsFloat(102);
            q.ParamByName(u"c"_s).SetAsFloat(2);
            q.Open();
        }
        // Written by the thread and read in the loop condition and, after join(), by the test.
        std::atomic<bool> viuEspera{false};
        std::atomic<bool> confirmou{false};
        // From here until join() the thread alone uses A's connection and the watcher's, while the
        // main thread uses only the main one.
        std::thread a([&] {
            try {
                if (vigia) {
                    QElapsedTimer relogio;
                    relogio.start();
                    // Limited to 20 seconds: if no wait is seen A commits anyway, which lets B go
                    // on and the test fail at the check of viuEspera instead of hanging.
                    while (!viuEspera && relogio.elapsed() < 20000) {
                        TQuery q(*vigia);
                        q.SQL = {u"SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                 "AND datname = current_database()"_s};
                        q.Open();
                        viuEspera = q.Field(0).AsInteger() > 0;
                        if (!viuEspera)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                }
                estacaoA.Commit();
                // Reached only if the commit did not throw. The catch-all is required because an
                // exception leaving a std::thread's function terminates the program; the unset
                // flag reports the failure instead.
                confirmou = true;
            } catch (...) {
            }
        });
        bool recusou = false;
        try {
            // On PostgreSQL this call blocks on the row held by A until the thread commits, which
            // is why the commit cannot be done from here.
            b.GravaMontagem();
        } catch (const platform::EAbort&) {
            recusou = true;
        } catch (const std::exception& e) {
            qWarning("%s", e.what());
        }
        // Every outcome of B's write is caught above so that join() is reached; destroying a
        // thread that is still joinable would terminate the program.
        a.join();
        QVERIFY(confirmou);
        // On PostgreSQL it is not enough that B was refused: B must have been seen waiting, or the
        // run did not exercise the lock.
        if (vigia)
            QVERIFY(viuEspera);
        QVERIFY(recusou);
        QCOMPARE(mensagens(), QStringList{u"Endereço informado já alocado!"_s});
        QVERIFY(!db().InTransaction());
        QCOMPARE(
            valor(u"SELECT id_endereco_almoxarifado FROM kovra_pcp.pallet WHERE id_pallet = 31"_s).toInt(),
            102);
        QCOMPARE(
            valor(u"SELECT id_endereco_almoxarifado FROM kovra_pcp.pallet WHERE id_pallet = 32"_s).toInt(),
            101);
        QVERIFY(
            valor(u"SELECT id_pallet FROM kovra_pcp.lote_entrada WHERE id_lote_entrada = 902"_s).isNull());
        QCOMPARE(caixasDaLista(), QStringList{u"00000902"_s});
    }
};

// Supplies main() with the application object the widgets need. As the Q_OBJECT class is defined
// in this source file, the moc output must be included after it.
QTEST_MAIN(tst_MontagemPallet)
#include "tst_montagempallet.moc"
