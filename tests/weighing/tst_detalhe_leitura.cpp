// The hook-rail weighing screen reading carcass labels and choosing products, through its own
// window: identities typed in the hook identity field or read by the simulator's barcode
// reader on a pseudo-terminal, on the demo plant's hook-rail shift.

#include "DetalheFixture.h"

#include "forms/C_PesquisaGlobal5.h"
#include "forms/NumEdit.h"
#include "host-bridge/U_KOVRA.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

using detalhe::DetalheFixture;

namespace {

// What a case changes in the plant before the screen opens.
struct Preparo {
    // These run after record 120 has been inserted, so a statement may change that record, and
    // before the list is loaded, so the list already sees the changed plant.
    QStringList sql;                 // statements run first
    QHash<QString, QVariant> params; // production parameters the list hands over
    // The default of -1 inserts no record 120. Zero is a real value and means slaughtered on the
    // server's current day.
    int idade = -1;                  // >= 0: record 120, slaughtered this many server days ago
};

const QString kSemConferencia = QStringLiteral("não existe Pesagem de Conferência para a mesma!");

} // namespace

// QTest keeps table cells as QVariant, so the type must be known to the meta-type system before
// addColumn and QFETCH use it. The macro has to stand at global scope, after the complete struct.
Q_DECLARE_METATYPE(Preparo)

class tst_DetalheLeitura : public QObject {
    Q_OBJECT

private:
    // Made in init and dropped in cleanup, which QtTest calls around each data row as well as each
    // plain case, so no row works with the fixture object of another.
    std::unique_ptr<DetalheFixture> f;

    TF_PesagemGancheiraDetalhe& t() { return *f->tela; }

    // Applies a case's changes and opens the screen with weighing open (F1), typed identities.
    void abre(const Preparo& p) {
        // The order of the steps matters: the carcass comes first so that the statements can
        // update it, the statements come before the list loads, and the parameters are put into
        // the loaded list before the screen opens from it.
        if (p.idade >= 0)
            carcacaAbatidaHa(p.idade);
        for (const QString& sql : p.sql)
            f->exec(sql);
        f->carregaLista();
        for (auto it = p.params.begin(); it != p.params.end(); ++it)
            f->lista.parametros.insert(it.key(), it.value());
        f->abre();
        // The typed cases depend on manual mode: with the reader in charge the identity field is
        // read-only, as leitor() checks, and key clicks would change nothing.
        QVERIFY(t().chkManual->isChecked());
        f->tecla(Qt::Key_F1);
        QCOMPARE(t().btnAbrirPesagem->text(), QStringLiteral("F1-E&ncerrar Pesagem"));
        QVERIFY(!t().edtManualID->isReadOnly());
    }

    // Record 120, slaughtered `dias` days before the database server's today (the clock the
    // screen counts with, so the case cannot flip at midnight); the order takes its day.
    void carcacaAbatidaHa(int dias) {
        // The server's date is taken once and used for all three statements, so the record, its
        // weighing and the order fall on the same day.
        const QDate hoje = DataServidor().date();
        const QDateTime abate(hoje.addDays(-dias), QTime(0, 0));
        // The columns a1 to b3 are the produced marks, a letter for the side and a digit for the
        // piece. All start at 0, so no quarter of this carcass counts as already read.
        f->exec(
            QStringLiteral("INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, "
                           "data_abate, sequencia_abate, id_carcaca_pesagem, id_especie, id_lote_abate, "
                           "id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (120, 1, :d, 20, 720, 1, 1, 1, "
                           "0, 0, 0, 0, 0, 0)"),
            {abate});
        // Record and weighing point at each other, 120 to 720 and 720 to 120. A case that
        // renumbers the record has to change both rows.
        f->exec(
            QStringLiteral("INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, "
                           "data_pesagem, peso1, peso2, sexo, sequencial_produto_carcaca_1, "
                           "sequencial_produto_carcaca_2) VALUES (720, 120, :d, 120, 120, 'M', 3001, 3001)"),
            {abate});
        // A label whose slaughter day is not on the order is refused when it is typed. Without
        // this move the age check in LerEtiqueta would never be reached.
        f->exec(
            QStringLiteral("UPDATE kovra_pcp.ordem_producao SET data_abate = :d WHERE id_tabela_pcp = 5001"),
            {abate});
    }

    // Types into a field and leaves it, as the operator does.
    void digita(QLineEdit* campo, const QString& texto) {
        // The screen reacts when the field loses focus, so the field must really have it first.
        // Focus can arrive late through the window system, hence the wait of up to two seconds.
        campo->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(campo->hasFocus(), 2000);
        // Selecting the old text makes the typed characters replace it instead of being added to
        // it.
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }

    // Both halves are needed: the label's data query must be open, and the checks run on it must
    // have left the error flag down.
    bool aceita() const { return f->tela->Q_DadosEtiqueta->Active() && !f->tela->erro; }

    // The message texts shown, with the line breaks the windows draw.
    QString mensagens() const { return f->mensagens().join(u'|').replace(u'\r', u' '); }

    // Fails when a message was shown that the case does not expect.
    void confereMensagem(const QString& esperada) {
        // An empty expectation means that nothing at all may have been shown since the list of
        // messages was last empty. Otherwise a part of the text is enough, so a case can leave out
        // dates and other changing pieces.
        if (esperada.isEmpty())
            QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        else
            QVERIFY2(mensagens().contains(esperada), qPrintable(mensagens()));
    }

private slots:
    void init() { f = std::make_unique<DetalheFixture>(); }
    void cleanup() { f.reset(); }

    // A label typed in the hook identity field, with or without a product typed first.
    void etiquetaDigitada_data() {
        // The column names and types here must match the QFETCH lines of the test function, and
        // each row must supply its values in this same order.
        QTest::addColumn<Preparo>("preparo");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("identidade"); // the field afterwards
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("produtoFinal"); // the product field afterwards
        QTest::addColumn<QString>("mensagem");     // part of the one message shown ("" = none)

        // A full label has 16 characters: R, thirteen digits of the record number, the side and
        // the piece. This one reads as record 105, side A, piece 2.
        const QString r105 = QStringLiteral("R0000000000105A2");
        // Three products of the order fit this carcass: 1002, 1004 and 1005. With items 7 and 8
        // deleted only 1002 is left, and the screen fills it in by itself.
        QTest::newRow("only one product fits: chosen")
            << Preparo{{QStringLiteral(
                   "DELETE FROM kovra_pcp.item_tabela_pcp WHERE id_item_tabela_pcp IN (7, 8)")}}
            << QString() << r105 << r105 << true << QStringLiteral("1002") << QString();
        QTest::newRow("several fit: the operator chooses")
            << Preparo{} << QString() << r105 << r105 << true << QString() << QString();
        // The side is rewritten in the field itself: with pattern N the ending 105B2 becomes
        // 10522, the record number and the piece staying as they were.
        QTest::newRow("side B written as 2 for pattern N")
            << Preparo{{},
                       {{QStringLiteral("VALIDAR_PADRAO_ETQ_RASTREAB"), 1},
                        {QStringLiteral("PADRAO_ETQ_RASTREABILIDADE"), QStringLiteral("N")}}}
            << QString() << QStringLiteral("R0000000000105B2") << QStringLiteral("R000000000010522") << true
            << QString() << QString();
        // The opposite direction: with pattern A the ending 10512 becomes 105A2, so the field ends
        // up equal to the usual label of record 105.
        QTest::newRow("side 1 written as A for pattern A")
            << Preparo{{},
                       {{QStringLiteral("VALIDAR_PADRAO_ETQ_RASTREAB"), 1},
                        {QStringLiteral("PADRAO_ETQ_RASTREABILIDADE"), QStringLiteral("A")}}}
            << QString() << QStringLiteral("R000000000010512") << r105 << true << QString() << QString();
        QTest::newRow("hindquarter label refused")
            << Preparo{} << QString() << QStringLiteral("R0000000000105A1")
            << QStringLiteral("R0000000000105A1") << false << QString()
            << QStringLiteral(
                   "O tipo de carcaça informado está errado! É aceito somente o valor: 2 (Ponta de "
                   "Agulha)!");
        QTest::newRow("side other than 1, 2, A, B refused")
            << Preparo{} << QString() << QStringLiteral("R0000000000105C2")
            << QStringLiteral("R0000000000105C2") << false << QString()
            << QStringLiteral("São aceitos somente os valores: 1 ou 2 ou A ou B");
        // The 14 characters are filled with zeros on the left up to 15 and the R is put in front,
        // giving the usual 16.
        QTest::newRow("14 typed characters completed")
            << Preparo{} << QString() << QStringLiteral("000000000105A2") << r105 << true << QString()
            << QString();
        // The typed R is not counted as a digit: 12 is padded to fifteen characters and the R goes
        // back in front. The result reads as record 0, side 1, piece 2, so side and piece pass and
        // the refusal comes from the order check.
        QTest::newRow("3 typed characters completed")
            << Preparo{} << QString() << QStringLiteral("R12") << QStringLiteral("R000000000000012") << false
            << QString() << QStringLiteral("não está cadastra na OP 5001!");
        // Eight digits are left as typed, unlike the shorter and longer entries above, and the
        // message quotes them unchanged.
        QTest::newRow("box number of the layout: not completed, not a traceability label")
            << Preparo{} << QString() << QStringLiteral("00000201") << QStringLiteral("00000201") << false
            << QString()
            << QStringLiteral("A Etiqueta Lida \"00000201\" não é uma etiqueta de Rastreabilidade válida!");
        QTest::newRow("check-weighing missing")
            << Preparo{{}, {{QStringLiteral("BLOQUEIA_QUARTEIO_PESAGEM_CONF"), 1}}} << QString() << r105
            << r105 << false << QString() << kSemConferencia;
        // The check-weighing exists here but does not release the carcass, because its cold weight
        // of 123.4 is above the hot weight of 122.5.
        QTest::newRow("check-weighing not released")
            << Preparo{{}, {{QStringLiteral("BLOQUEIA_QUARTEIO_PESAGEM_CONF"), 1}}} << QString()
            << QStringLiteral("R0000000000107A2") << QStringLiteral("R0000000000107A2") << false << QString()
            << QStringLiteral("esta com Peso Frio(123.4) maior que o Peso Quente(122.5)!");
        QTest::newRow("check-weighing released")
            << Preparo{{}, {{QStringLiteral("BLOQUEIA_QUARTEIO_PESAGEM_CONF"), 1}}} << QString()
            << QStringLiteral("R0000000000106B2") << QStringLiteral("R0000000000106B2") << true << QString()
            << QString();
        // Record 106 passes when the parameter is 1, as the row before shows. With 2 the other
        // carcasses of the chamber count too, and the one of sequence 7 holds it back.
        QTest::newRow("chamber holds a carcass not released")
            << Preparo{{}, {{QStringLiteral("BLOQUEIA_QUARTEIO_PESAGEM_CONF"), 2}}} << QString()
            << QStringLiteral("R0000000000106A2") << QStringLiteral("R0000000000106A2") << false << QString()
            << QStringLiteral("As carcaças de sequência (7), não estão liberadas na pesagem de conferência!");
        QTest::newRow("slaughter day not on the order")
            << Preparo{} << QString() << QStringLiteral("R0000000000108A2")
            << QStringLiteral("R0000000000108A2") << false << QString()
            << QStringLiteral("A etiqueta lida pertence a data de abate ");
        QTest::newRow("product not on the order")
            << Preparo{} << QStringLiteral("1006") << r105 << r105 << false << QString()
            << QStringLiteral("O produto PONTA DE AGULHA BOVINA CONGELADA não está cadastrado na  OP 5001!");
        QTest::newRow("product not of the order's family")
            << Preparo{} << QStringLiteral("1001") << r105 << r105 << false << QString()
            << QStringLiteral("não esta parametrizado como matéria-prima da família  PA - PONTA DE AGULHA");
        QTest::newRow("product of another species")
            << Preparo{} << QStringLiteral("1005") << QStringLiteral("R0000000000109A2")
            << QStringLiteral("R0000000000109A2") << false << QString()
            << QStringLiteral(
                   "A espécie da matéria prima não esta cadastrada como espécie de gado permitida");
        // The inserted row allows product 1004 for cattle species 1, so the species check lets it
        // through and the sex is what refuses it.
        QTest::newRow("product of the other sex")
            << Preparo{{QStringLiteral(
                   "INSERT INTO kovra_pcp.parametro_quarteio_especie (sequencial_produto, "
                   "id_especie_gado) VALUES (1004, 1)")}}
            << QStringLiteral("1004") << r105 << r105 << false << QString()
            << QStringLiteral("O sexo do produto não é o mesmo da espécie de gado da matéria-prima!");
        QTest::newRow("product typed first and allowed")
            << Preparo{} << QStringLiteral("1002") << r105 << r105 << true << QStringLiteral("1002")
            << QString();
    }
    void etiquetaDigitada() {
        QFETCH(Preparo, preparo);
        QFETCH(QString, produto);
        QFETCH(QString, digitado);
        QFETCH(QString, identidade);
        QFETCH(bool, aceita);
        QFETCH(QString, produtoFinal);
        QFETCH(QString, mensagem);

        abre(preparo);
        // The product is in place before the label is typed, so leaving the identity field checks
        // the label together with a product already chosen.
        if (!produto.isEmpty())
            t().edtProduto->setText(produto);
        digita(t().edtManualID, digitado);

        confereMensagem(mensagem);
        QCOMPARE(t().edtManualID->text(), identidade);
        // The fetched variable hides the member function of the same name, so the call needs
        // this->.
        QCOMPARE(this->aceita(), aceita);
        if (aceita) {
            QVERIFY(t().Pesando());
            // An accepted label opens the product controls even when no product was found for it,
            // since the operator then has to choose one.
            QVERIFY(t().btnProduto->isEnabled());
            QVERIFY(!t().edtProduto->isReadOnly());
            QCOMPARE(t().edtProduto->text(), produtoFinal);
            if (!produtoFinal.isEmpty()) {
                QVERIFY(t().Q_Produto->Active() && !t().Q_Produto->IsEmpty());
                // Weights are compared as whole grams, 0.05 kg as 50, so the rounding of doubles
                // cannot fail the case.
                QCOMPARE(qRound(t().edtTara->Value() * 1000), 50); // 1002's packaging
                QCOMPARE(t().txtProduto->text(),
                         BuscaValor(QStringLiteral("KOVRA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("CODIGO_PRODUTO"), produtoFinal)
                             .toString());
            }
        } else {
            QVERIFY(!t().Pesando());
        }
    }

    // Labels and a product barcode from the reader on COM4.
    void leitor() {
        // The station is set before the list loads and the screen opens, because the screen
        // decides at opening whether identities come from the reader or from the keyboard.
        f->estacao(QStringLiteral("S"), QStringLiteral("S"));
        f->carregaLista();
        f->abre();
        QVERIFY(!t().chkManual->isChecked());
        QVERIFY(t().edtManualID->isReadOnly());

        f->leitor.read("R0000000000105A2");
        // The characters travel through the pseudo-terminal and the event loop, so the result is
        // waited for instead of checked at once.
        QTRY_VERIFY_WITH_TIMEOUT(t().Q_DadosEtiqueta->Active(), 5000);
        QCOMPARE(t().edtManualID->text(), QStringLiteral("R0000000000105A2"));
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        // The slaughter sequence proves that the open query holds the carcass of record 105 and
        // not just some row.
        QCOMPARE(t().Q_DadosEtiqueta->FieldByName(QStringLiteral("SEQUENCIA_ABATE")).AsInteger(), 5);

        // A product barcode names the product; its leading zeros go.
        f->leitor.read("P00000001002");
        QTRY_COMPARE_WITH_TIMEOUT(t().edtProduto->text(), QStringLiteral("1002"), 5000);
        // The leading P sends the barcode to the product field, and the identity read before it
        // must stay.
        QCOMPARE(t().edtManualID->text(), QStringLiteral("R0000000000105A2"));

        // A refused label is told once, not again when the focus moves on from the identity (F7).
        f->tecla(Qt::Key_F7);
        // The focus has to be on the identity before the bad label arrives, or there would be no
        // later move away from it that could repeat the message.
        QTRY_VERIFY_WITH_TIMEOUT(t().edtManualID->hasFocus(), 2000);
        f->leitor.read("R0000000000105A1");
        QTRY_VERIFY_WITH_TIMEOUT(!f->mensagens().isEmpty(), 5000);
        QCOMPARE(f->mensagens().size(), 1);
    }

    // The decoding and carcass checks of a confirmation, after the label and product were accepted.
    void lerEtiqueta_data() {
        QTest::addColumn<Preparo>("preparo");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<QString>("mensagem");

        // The limit is inclusive: five days pass and six are refused. Together the two rows pin
        // the comparison down to the day.
        QTest::newRow("slaughtered exactly the line's limit ago")
            << Preparo{{}, {}, 5} << QStringLiteral("R0000000000120A2") << true << QString();
        QTest::newRow("one day past the limit")
            << Preparo{{}, {}, 6} << QStringLiteral("R0000000000120A2") << false
            << QStringLiteral(
                   "Essa carcaça foi abatida a (6) dias! Não é permitido quartear carcaças com mais de "
                   "(5 ) dias de abate!");
        // Thirteen digits on the label: a record number past 2^31 must not wrap into another one.
        QTest::newRow("record number wider than an int")
            << Preparo{{QStringLiteral(
                            "UPDATE kovra_pec.registro_abate SET id_registro_abate = 5000000000120 "
                            "WHERE id_registro_abate = 120"),
                        QStringLiteral(
                            "UPDATE kovra_pec.carcaca_pesagem SET id_registro_abate = 5000000000120 "
                            "WHERE id_carcaca_pesagem = 720")},
                       {},
                       5}
            << QStringLiteral("R5000000000120A2") << true << QString();
        // Record 101 already has a weighing of this quarter, while record 110 in the next row is
        // marked on the slaughter record. Either one is enough for the same message.
        QTest::newRow("quarter already weighed") << Preparo{} << QStringLiteral("R0000000000101A2") << false
                                                 << QStringLiteral("Esta Etiqueta já foi lida!");
        QTest::newRow("quarter marked produced on the record")
            << Preparo{} << QStringLiteral("R0000000000110B2") << false
            << QStringLiteral("Esta Etiqueta já foi lida!");
        // A filled data_estorno makes the earlier weighing of record 101 count as undone, so the
        // label refused two rows above is free again.
        QTest::newRow("reversed weighing: may be weighed again")
            << Preparo{{QStringLiteral("UPDATE kovra_pcp.quarteio SET data_estorno = data_movimentacao WHERE "
                                       "id_registro_abate = 101")}}
            << QStringLiteral("R0000000000101A2") << true << QString();
        QTest::newRow("disqualification allowed for the product")
            << Preparo{} << QStringLiteral("R0000000000111A2") << true << QString();
        QTest::newRow("disqualification not allowed for the product")
            << Preparo{} << QStringLiteral("R0000000000112A2") << false
            << QStringLiteral(
                   "Etiqueta lida Desclassificada com o Motivo HM, Motivo Desclassificação não permitido");
        // With this parameter the register of reasons decides instead of the product's own list,
        // and one allowed reason is enough to accept the carcass. The refusal in the next row also
        // has its own wording.
        QTest::newRow("reasons blocked by the register: one allowed")
            << Preparo{{}, {{QStringLiteral("UTILIZA_BLOQ_MOT_DESCLAS_QUART"), 1}}}
            << QStringLiteral("R0000000000111A2") << true << QString();
        QTest::newRow("reasons blocked by the register: none allowed")
            << Preparo{{}, {{QStringLiteral("UTILIZA_BLOQ_MOT_DESCLAS_QUART"), 1}}}
            << QStringLiteral("R0000000000112A2") << false
            << QStringLiteral(
                   "Etiqueta lida Desclassificada com o Motivo: HM. Verifique o Cadastro de Motivo "
                   "Desclassificação");
        // The label asks for piece 2, but product 1002 is set up as containing 1003, whose piece
        // is marked in a3. The check therefore has to look at the pieces of the composition and
        // not only at the one on the label.
        QTest::newRow("a piece the product is made of already produced")
            << Preparo{{QStringLiteral(
                            "INSERT INTO kovra_ven.composicao_rastreabilidade "
                            "(id_composicao_rastreabilidade, sequencial_produto, "
                            "sequencial_produto_composicao, quantidade) VALUES (1, 1002, 1003, 1)"),
                        QStringLiteral(
                            "UPDATE kovra_pec.registro_abate SET a3 = 1 WHERE id_registro_abate = 105")}}
            << QStringLiteral("R0000000000105A2") << false << QStringLiteral("Esta Etiqueta já foi lida!");
        // The setup is the same as in the row above, but the label is for side B. Only a3 is set
        // and b3 is still 0, so the mark on side A must not block it.
        QTest::newRow("the same piece on the other side is free")
            << Preparo{{QStringLiteral(
                            "INSERT INTO kovra_ven.composicao_rastreabilidade "
                            "(id_composicao_rastreabilidade, sequencial_produto, "
                            "sequencial_produto_composicao, quantidade) VALUES (1, 1002, 1003, 1)"),
                        QStringLiteral(
                            "UPDATE kovra_pec.registro_abate SET a3 = 1 WHERE id_registro_abate = 105")}}
            << QStringLiteral("R0000000000105B2") << true << QString();
        QTest::newRow("slaughter line not allowed for the product")
            << Preparo{{QStringLiteral(
                            "INSERT INTO kovra_pec.linha_abate (id_linha_abate, descricao) VALUES (2, "
                            "'LINHA 02')"),
                        QStringLiteral("INSERT INTO kovra_pcp.parametro_quarteio_linha (sequencial_produto, "
                                       "id_linha_abate) VALUES (1002, 2)")}}
            << QStringLiteral("R0000000000105A2") << false
            << QStringLiteral("A carcaça lida pertence a linha  \"LINHA DE ABATE 01\",  que não é permitida");
    }
    void lerEtiqueta() {
        QFETCH(Preparo, preparo);
        QFETCH(QString, etiqueta);
        QFETCH(bool, aceita);
        QFETCH(QString, mensagem);

        abre(preparo);
        t().edtProduto->setText(QStringLiteral("1002"));
        digita(t().edtManualID, etiqueta);
        // Typing must pass without a message in every row. The messages are kept from then on, so
        // whatever is found after LerEtiqueta was shown by LerEtiqueta.
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QVERIFY(t().Q_Produto->Active() && !t().Q_Produto->IsEmpty());

        t().LerEtiqueta();
        confereMensagem(mensagem);
        QCOMPARE(!t().erro, aceita);
        if (aceita) {
            // Characters 1 to 13 are the record number. A 64-bit conversion is needed:
            // 5000000000120 cut to 32 bits would become 658067576, another record.
            QCOMPARE(t().id_registro_abate, etiqueta.mid(1, 13).toLongLong());
            // Side A gives 1 and side B gives 2, the comparison adding 0 or 1.
            QCOMPARE(t().banda, 1 + (etiqueta.at(14) == u'B'));
            QCOMPARE(t().tipo_peca, 2);
            QVERIFY(t().id_carcaca_pesagem > 0);
            QVERIFY(t().Pesando());
        } else {
            QVERIFY(!t().Pesando());
        }
    }

    // "PA" typed alone stands for a capped hindquarter: taken without checks, refused when the
    // confirmation decodes it (in manual mode the completed side "P" is no side at all).
    void identidadePA() {
        abre(Preparo{});
        digita(t().edtManualID, QStringLiteral("PA"));
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        // Piece type 9 is set as soon as the field is left, before anything is decoded, and the
        // label already counts as read.
        QCOMPARE(t().tipo_peca, 9);
        QVERIFY(t().etiqueta_lida);
        // This refusal comes as an exception, not through the error flag that the other refusals
        // set.
        QVERIFY_THROWS_EXCEPTION(std::exception, t().LerEtiqueta());
        // The two letters are padded like any short entry: R, thirteen zeros, then P in the place
        // of the side and A in the place of the piece.
        QCOMPARE(t().edtManualID->text(), QStringLiteral("R0000000000000PA"));
    }

    // Product, tare and least new piece once a product is accepted.
    void produtoETara_data() {
        QTest::addColumn<Preparo>("preparo");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<double>("tara");
        // The least new piece is a percentage of net weight plus packaging, 50 by default: (25 +
        // 0.05) x 0.5 = 12.525 for product 1002 and (30 + 0.05) x 0.5 = 15.025 for 1005. Trolley
        // and hook do not enter into it.
        QTest::addColumn<double>("pesoMinimo");

        // 1002: packaging 0.05 kg, net 25 kg; 1005 "CCO" on a hook: net 30 kg, no tares of its own.
        QTest::newRow("plain product: its packaging only")
            << Preparo{} << QStringLiteral("1002") << 0.05 << 12.525;
        QTest::newRow("CCO on hooks: trolley and hook of the parameters")
            << Preparo{} << QStringLiteral("1005") << 0.05 + 1.5 + 3.2 << 15.025;
        // The product's own trolley tare of 2 replaces the 1.5 of the parameters, while the hook
        // still comes from them: 0.05 + 2.0 + 3.2 = 5.25.
        QTest::newRow("CCO with its own trolley tare")
            << Preparo{{QStringLiteral(
                   "UPDATE kovra_ven.produto SET tara_carretilha = 2 WHERE sequencial_produto = "
                   "1005")}}
            << QStringLiteral("1005") << 0.05 + 2.0 + 3.2 << 15.025;
        // Without the hook's 3.2 the tare falls to 1.55, but the least new piece stays at 15.025.
        QTest::newRow("CCO without hooks: trolley only")
            << Preparo{{QStringLiteral(
                   "UPDATE kovra_ven.produto SET utiliza_gancheira = 0 WHERE sequencial_produto "
                   "= 1005")}}
            << QStringLiteral("1005") << 0.05 + 1.5 << 15.025;
        // The parameter is a percentage: (25 + 0.05) x 0.2 = 5.01.
        QTest::newRow("least new piece follows the parameter")
            << Preparo{{}, {{QStringLiteral("LIMITE_PESO_MINIMO_QUARTEIO"), 20}}} << QStringLiteral("1002")
            << 0.05 << 5.01;
    }
    void produtoETara() {
        QFETCH(Preparo, preparo);
        QFETCH(QString, produto);
        QFETCH(double, tara);
        QFETCH(double, pesoMinimo);

        abre(preparo);
        // The label goes first and the product second, the reverse of the label cases, so here it
        // is leaving the product field that loads tare and least weight.
        digita(t().edtManualID, QStringLiteral("R0000000000105A2"));
        QVERIFY(aceita());
        digita(t().edtProduto, produto);
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QVERIFY(t().Q_Produto->Active() && !t().Q_Produto->IsEmpty());
        QCOMPARE(qRound(t().edtTara->Value() * 1000), qRound(tara * 1000));
        QCOMPARE(qRound(double(t().PesoMinimoNovaPesagem) * 1000), qRound(pesoMinimo * 1000));
        QVERIFY(t().Pesando());

        // Leaving the field again with the same code reloads nothing: a tare the operator typed stays.
        t().edtTara->SetValue(9.5);
        // The field is entered and left once more with its text unchanged. The 9.5 differs from
        // the tare of every row, so a reload would show.
        t().edtProduto->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(t().edtProduto->hasFocus(), 2000);
        QTest::keyClick(t().edtProduto, Qt::Key_Tab);
        QCOMPARE(t().edtTara->Value(), 9.5);
    }

    // The product search: it lists the order's products of the pin-bone end's
    // piece types made from this carcass, and the one picked is loaded as if typed.
    void pesquisaProduto() {
        // The window lives on the stack and the screen reaches it through the global pointer. The
        // guard is declared after it and so runs first, clearing the pointer before the window is
        // destroyed, also when a failed check returns early.
        TF_PesquisaGlobal5 pesquisa;
        F_PesquisaGlobal5 = &pesquisa;
        const auto restaura = qScopeGuard([] { F_PesquisaGlobal5 = nullptr; });
        abre(Preparo{});

        // Without a label the search is refused.
        t().btnProduto->setEnabled(true);
        // The handler is called directly, with the button enabled by hand, to reach its own
        // refusal while no label has been read.
        t().btnProdutoClick();
        confereMensagem(QStringLiteral("É Necessário Informar a Etiqueta!"));
        // The expected refusal is removed from the record so that the later check for no messages
        // looks only at the search itself.
        f->dialogos.shown.clear();

        digita(t().edtManualID, QStringLiteral("R0000000000105A2"));
        QVERIFY(aceita());
        QStringList listados;
        // The timer is set before the click because the click stays inside the search window until
        // it closes. The timer fires in that window's event loop, and the captured locals are
        // still alive then.
        QTimer::singleShot(0, &pesquisa, [&] {
            pesquisa.B_Localiza->click();
            for (pesquisa.Query1->First(); !pesquisa.Query1->Eof(); pesquisa.Query1->Next())
                listados << pesquisa.Query1->Field(0).AsString();
            if (pesquisa.Query1->Locate(pesquisa.Query1->Field(0).FieldName(), QStringLiteral("1005")))
                pesquisa.B_OKClick();
            // If 1005 was not found the window is still open. Cancelling it lets the click return,
            // and the case fails on its comparisons instead of hanging.
            if (pesquisa.isVisible())
                pesquisa.B_CancelaClick();
        });
        t().btnProduto->click();

        // The order in which the query returns the products is not part of the case, so the codes
        // are sorted before comparing.
        listados.sort();
        QCOMPARE(listados,
                 (QStringList{QStringLiteral("1002"), QStringLiteral("1004"), QStringLiteral("1005")}));
        QCOMPARE(t().edtProduto->text(), QStringLiteral("1005"));
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        QVERIFY(t().Q_Produto->Active() && !t().Q_Produto->IsEmpty());
        // The picked product gets the same tare as a typed one: 50 + 1500 + 3200 grams.
        QCOMPARE(qRound(t().edtTara->Value() * 1000), 4750);
    }

    // The product against the carcass at confirmation: the sex, when the destination asks for it.
    void sexoNaConfirmacao_data() {
        // The value is written to the destinations of the plant, and it alone separates the two
        // rows: carcass and product are the same.
        QTest::addColumn<int>("validarSexo");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("destination checks the sex") << 1 << false;
        QTest::newRow("destination does not") << 0 << true;
    }
    void sexoNaConfirmacao() {
        QFETCH(int, validarSexo);
        QFETCH(bool, aceita);

        // 1002 ignores the sex at reading and takes heifers; the carcass of 109 is female.
        abre(Preparo{{QStringLiteral("UPDATE kovra_pec.destino_abate SET validar_sexo_carcaca_quarteio = %1")
                          .arg(validarSexo)}});
        t().edtProduto->setText(QStringLiteral("1002"));
        digita(t().edtManualID, QStringLiteral("R0000000000109A2"));
        QVERIFY2(f->mensagens().isEmpty(), qPrintable(mensagens()));
        // Decoding must succeed in both rows, which shows that the sex is judged in
        // ValidaProdutoEtiqueta and not before it.
        t().LerEtiqueta();
        QVERIFY(!t().erro);
        t().ValidaProdutoEtiqueta();
        QCOMPARE(!t().erro, aceita);
        confereMensagem(
            aceita ? QString()
                   : QStringLiteral("O Sexo do produto informado não confere com o sexo da carcaça!"));
        // A refusal at this point empties the identity field, so a label must be read again; an
        // accepted one stays in place.
        QCOMPARE(t().edtManualID->text().isEmpty(), !aceita);
    }
};

QTEST_MAIN(tst_DetalheLeitura)
#include "tst_detalhe_leitura.moc"
