// The host database substitute on the backend the suite runs on: every table and column the
// module's statements name, the host routines, the Oracle text functions and the demo plant.

#include "HostDatabase.h"
#include "TestDatabase.h"

#include "platform/db/Dialect.h"

#include <QtTest>

using platform::db::TDatabase;
using platform::db::TQuery;

// The tests share nothing but the helpers below: init builds a new database for each of them, with
// the schema but without demo rows. A test that needs the demo plant loads it itself, and one that
// counts rows can rely on empty tables. Statements are built through the dialect where the
// backends differ, so the same test body runs on SQLite and on PostgreSQL.
class tst_hostdb : public QObject {
    Q_OBJECT

private:
    // Exists only between init and cleanup; db() must not be called outside that span.
    std::unique_ptr<testsupport::TestDatabase> m_test;
    TDatabase& db() { return m_test->db(); }

    // Runs a statement and returns the first field of its first row. A result without rows gives a
    // null value, just like a null field, so a check with isNull does not tell the two apart.
    QVariant scalar(const QString& sql, const QVariantList& args = {}) {
        TQuery q(db());
        q.SQL = {sql};
        // The arguments are bound by position to p1, p2 and so on, the same names that fn writes
        // into a call. The number given to fn must therefore equal the length of the list.
        for (int i = 0; i < args.size(); ++i)
            q.ParamByName(QStringLiteral("p%1").arg(i + 1)).SetValue(args[i]);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.Field(0).Value();
    }
    // Returns the text of a function call in the backend's own syntax, to be placed into a SELECT.
    // With two arguments the call refers to the parameters p1 and p2.
    QString fn(const QString& routine, int args) {
        QStringList names;
        for (int i = 1; i <= args; ++i)
            names.append(QStringLiteral("p%1").arg(i));
        return db().dialect().callFunction(routine, names);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row. Rows written
    // for one data row are gone for the next, which lets oracleTextFunctions insert under the same
    // key every time.
    void init() {
        m_test = std::make_unique<testsupport::TestDatabase>();
        kovra::hostdb::loadSchema(db());
    }
    // Also called after a failed test, so a failure leaves no open database behind for the next
    // one.
    void cleanup() { m_test.reset(); }

    // Tables and the columns the module's statements name, as they stand in its screens.
    void schemaHoldsEveryNamedColumn_data() {
        // The second column holds the column names in one string, separated by single spaces, and
        // the test splits it there.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        // Neighbouring literals are joined by the compiler without a separator. A line that
        // continues on the next one must end in a space, or two column names melt into one that no
        // table has.
        const char* const rows[][2] = {
            {"dual", "dummy"},
            {"kovra.clausula_in", "chave numero data caracter"},
            {"kovra.kovra_session", "name c_value n_value"},
            {"kovra.config_kovra", "versao_controle_estoque"},
            {"kovra_fis.empresa", "codigo_empresa razao_social sif"},
            {"kovra_fis.inconsistencia_contabilizacao",
             "codigo_empresa data chave especie documento descricao_erro"},
            {"kovra_rh.funcionario", "username permite_impressao_2_via"},
            {"kovra_mat.almoxarifado", "codigo_almoxarifado codigo_empresa id_entidade_relacionada"},
            {"kovra_mat.camara", "id_camara codigo_camara descricao numero_camara tipo_camara"},
            {"kovra_mat.endereco_almoxarifado",
             "id_endereco_almoxarifado codigo_almoxarifado id_camara descricao busca ativo unico alocado "
             "situacao "
             "tipo_endereco numero_posicoes modo_armazenagem permite_misturar_produtos id_destino_abate"},
            {"kovra_mat.historico_bloqueio_endereco",
             "id_endereco_almoxarifado id_motivo_bloqueio_endereco data tipo observacao"},
            {"kovra_mat.motivo_bloqueio_endereco", "id_motivo_bloqueio_endereco descricao"},
            {"kovra_mat.material", "codigo_material"},
            {"kovra_mat.tipo_movimentacao", "codigo_tipo_movimentacao especie_relacionada"},
            {"kovra_ven.produto",
             "sequencial_produto codigo_produto descricao sexo ignorar_sexo tipo_classificacao "
             "utiliza_gancheira "
             "tara_gancheira tara_carretilha dias_validade quantidade_embalagem peso_liquido "
             "quantidade_caixa_pallet "
             "forma_movimentacao limite_peso_minimo limite_peso_maximo quarto_traseiro tipo_peca "
             "embalagem_individual "
             "embalagem_coletiva id_embalagem imprime_etiqueta_quarteio codigo_material"},
            {"kovra_ven.embalagem", "id_embalagem peso"},
            {"kovra_ven.ordem_venda", "id_ordem_venda id_destino_abate"},
            {"kovra_ven.composicao_rastreabilidade", "sequencial_produto"},
            {"kovra_ven.layout_exp",
             "id_layout_exp descricao prefixo extensao tipo id_idioma sql ativo novo_layout layout_etiqueta "
             "layout_etiqueta_300dpi layout_etiqueta_600dpi"},
            {"kovra_ven.layout_exp_registro", "id_layout_exp_registro id_layout_exp ordem fixo"},
            {"kovra_ven.layout_exp_campo",
             "id_layout_exp_campo id_layout_exp_registro ordem nome tipo conteudo formato tamanho "
             "elimina_espaco_vazio"},
            {"kovra_ven.layout_exp_grf", "id_layout_exp id_pacote_grf"},
            {"kovra_pec.registro_abate",
             "id_registro_abate data_abate sequencia_abate cracha codigo_empresa id_carcaca_pesagem "
             "id_especie "
             "id_lote_abate id_linha_abate id_linha_abate_b procedencia_final a1 a2 a3 b1 b2 b3"},
            {"kovra_pec.especie_gado", "id_especie_gado descricao sexo sequencial_produto"},
            {"kovra_pec.carcaca_pesagem",
             "id_carcaca_pesagem peso1 peso2 sequencial_produto_carcaca_1 sequencial_produto_carcaca_2"},
            {"kovra_pec.carcaca_pesagem_conferencia", "id_registro_abate peso_conferencia situacao"},
            {"kovra_pec.destino_abate",
             "id_destino_abate mercado_interno tipo_destino utiliza_controle_peca modelo_rastreabilidade "
             "validar_sexo_carcaca_quarteio"},
            {"kovra_pec.historico_abertura_camara_item",
             "id_historico_abertura_camara id_registro_abate conferir_pesagem"},
            {"kovra_pec.historico_anomalia", "motivo_desclassificacao"},
            {"kovra_pec.linha_abate", "id_linha_abate descricao"},
            {"kovra_pec.motivo_desclassificacao", "sigla descricao"},
            {"kovra_pec.motivo_desclass_quarteio", "sigla_motivo_desclassificacao sequencial_produto"},
            {"kovra_pec.parametros", "codigo_empresa layout_etiqueta_classificacao"},
            {"kovra_pec.pesagem_desossa", "id_ordem_producao"},
            {"kovra_pec.lote_abate", "id_lote_abate id_ordem_compra_gado id_destino_abate"},
            {"kovra_pec.ordem_compra_gado", "id_ordem_compra_gado id_entidade_proprietario"},
            {"kovra_pcp.parametros",
             "codigo_empresa tipo_mov_quarteio_entrada tipo_mov_quarteio_saida tara_carretilha "
             "tara_gancheira "
             "limite_peso_minimo_quarteio utiliza_bloq_mot_desclas_quart imprime_etiq_estoque_quartos "
             "layout_quarteio layout_gancheira desmontar_gancheira_automatic imprimir_etq_gancheira_pallet "
             "validar_padrao_etq_rastreab padrao_etq_rastreabilidade bloqueia_quarteio_pesagem_conf "
             "limite_tempo_estorno_etiqueta endereco_almox_quarteio pecas_maxima_gancheira "
             "ordem_producao_quarteio "
             "layout_pallet_homogeneo utiliza_bloq_quarteio_dt_abate dias_bloqueio_quarteio_abate "
             "informa_camara_enderecamento mensagem_automatica imp_etiqueta_montagem_pallet"},
            {"kovra_pcp.linha_producao",
             "id_linha_producao codigo_empresa descricao codigo_fabrica codigo_almoxarifado_producao "
             "id_endereco_almoxarifado tipo_processo desativar_controle_pc_produz dias_limite_data_abate "
             "ativa"},
            {"kovra_pcp.usuario_linha_producao", "id_linha_producao usuario"},
            {"kovra_pcp.tabela_pcp", "id_tabela_pcp id_familia prioridade origem situacao id_linha_producao "
                                     "data_encerramento codigo_empresa "
                                     "descricao data_programacao id_ordem_venda operacao"},
            {"kovra_pcp.historico_horas_tabela_pcp", "id_tabela_pcp situacao data_fim"},
            {"kovra_pcp.familia", "id_familia codigo_familia descricao referencia_rastreabilidade"},
            {"kovra_pcp.grupo", "codigo_grupo descricao id_familia"},
            {"kovra_pcp.item_tabela_pcp",
             "id_item_tabela_pcp id_tabela_pcp sequencial_produto id_parametro_lote id_ordem_venda "
             "limite_minimo_peso limite_maximo_peso fator_rastreabilidade_desossa"},
            {"kovra_pcp.item_parametro_codigo_barras",
             "id_parametro_codigo_barras coluna_relacionada posicao qtd_digitos"},
            {"kovra_pcp.parametro_codigo_barras", "id_parametro_codigo_barras campo_chave"},
            {"kovra_pcp.parametro_lote", "id_parametro_lote numero_lote valida_peso"},
            {"kovra_pcp.parametro_numero_etiqueta", "codigo_empresa formato_numero_caixa imprime_empresa"},
            {"kovra_pcp.parametro_quarteio_especie", "sequencial_produto id_especie_gado"},
            {"kovra_pcp.parametro_quarteio_linha", "sequencial_produto id_linha_abate"},
            {"kovra_pcp.parametro_quarteio_motivo", "sequencial_produto sigla"},
            {"kovra_pcp.parametro_usuario_estorno",
             "codigo_empresa tipo_permissao_estorno forma_leitura usuario"},
            {"kovra_pcp.motivo_segunda_via", "id_motivo_segunda_via descricao"},
            {"kovra_pcp.segunda_via", "id_lote_entrada id_motivo_segunda_via estacao"},
            {"kovra_pcp.ordem_producao", "data_abate sequencial_produto id_tabela_pcp"},
            {"kovra_pcp.pacote_grf", "id_pacote_grf descricao"},
            {"kovra_pcp.arquivos_grf", "id_arquivos_grf id_pacote_grf nome_arquivo arquivo"},
            {"kovra_pcp.arquivos_grf_impressao",
             "id_arquivos_grf_impressao id_arquivos_grf descricao_pacote nome_arquivo data_impressao "
             "usuario_impressao estacao_trabalho porta_impressao"},
            {"kovra_pcp.familia_composicao_produto", "sequencial_produto id_grupo"},
            {"kovra_pcp.familia_materia_prima", "id_familia codigo_material"},
            {"kovra_pcp.grupo_materia_prima", "id_grupo"},
            {"kovra_pcp.balanca", "id_balanca nome_modelo_balanca rotina forma_envio_peso "
                                  "posicao_inicio_seq_pesagem tamanho_seq_pesagem"},
            {"kovra_pcp.parametro_balanca",
             "id_parametro_balanca estacao codigo_empresa balanca armazena_buffer porta sleep caracter_estab "
             "caracter_zerada mascara_string_peso utiliza_estabilizacao_balanca "
             "utiliza_estabilizacao_balancao "
             "tamanho_string numero_decimais inicio_string fim_string posicoes_peso posicoes_estab "
             "quantidade_verificacao_peso variacao_verificacao_peso bits_segundos bits_dados bits_parada "
             "paridade "
             "controle_fluxo intervalo_peso porta_leitor tipo_leitor string_inicio_leitor string_fim_leitor "
             "bits_segundos_leitor bits_dados_leitor bits_parada_leitor paridade_leitor "
             "controle_fluxo_leitor "
             "enviar_feedback_leitor_serial ativa_leitor_2 porta_leitor_2 tipo_leitor_2 "
             "string_inicio_leitor_2 "
             "string_fim_leitor_2 bits_segundos_leitor_2 bits_dados_leitor_2 bits_parada_leitor_2 "
             "paridade_leitor_2 "
             "controle_fluxo_leitor_2 env_feedback_leitor_serial_2 porta_leitor_ph tipo_leitor_ph "
             "bits_segundos_leitor_ph bits_dados_leitor_ph bits_parada_leitor_ph paridade_leitor_ph "
             "controle_fluxo_leitor_ph utiliza_leitor_ph string_inicio_leitor_ph string_fim_leitor_ph "
             "tamanho_medicao_ph posicao_inicio_medicao_ph numero_decimais_medicao_ph "
             "usa_spool_impressao_etiqueta "
             "terminal_sem_porta_serial utiliza_rfid equip_clas_confirmacao_auto equip_clas_carc_ini_str "
             "equip_clas_carc_fim_str equip_clas_porta equip_clas_bits_segundos equip_clas_bits_dados "
             "equip_clas_bits_parada equip_clas_paridade equip_clas_controle_fluxo "
             "equip_clas_inicio_toucinho "
             "equip_clas_tamanho_toucinho equip_clas_inicio_lombo equip_clas_tamanho_lombo "
             "equip_clas_inicio_pcm "
             "equip_clas_tamanho_pcm trocar_prod_balanca_zerada porta_impressora_1 porta_impressora_2 "
             "terminal_dif "
             "resolucao_impressora_zebra"},
            {"kovra_pcp.parametro_balanca_item",
             "id_parametro_balanca_item id_parametro_balanca id_balanca padrao comunicacao ip ip_porta "
             "detectar_porta_serial comando_leitura_balanca protocolo_captura_peso tamanho_buffer "
             "posicao_inicio_seq_pesagem tamanho_seq_pesagem porta"},
            {"kovra_pcp.pallet",
             "id_pallet sequencial_produto id_endereco_almoxarifado id_camara data_abertura "
             "data_encerramento "
             "usuario_abertura usuario_encerramento destino situacao codigo_almoxarifado codigo_cliente "
             "id_contrato "
             "peso data_alocacao usuario_alocacao id_ordem_venda id_destino_abate desmontar_automatico tipo "
             "nome_terminal"},
            {"kovra_pcp.quarteio",
             "id_quarteio codigo_almoxarifado id_endereco_almoxarifado sequencial_produto id_carcaca_pesagem "
             "data_movimentacao peso tara usuario_criacao id_linha_producao forma_pesagem tipo_peca "
             "id_lote_entrada_saida id_registro_abate banda origem historico_estoque id_pallet nome_terminal "
             "id_tabela_pcp id_lote_entrada id_lote_anterior data_estorno usuario_estorno"},
            {"kovra_pcp.lote_entrada",
             "id_lote_entrada numero_caixa data_producao sequencial_produto peso tipo_movimento "
             "especie_movimento "
             "data_validade quantidade tipo_embalagem tara_total reimpressao producao reprocessamento "
             "tara_embalagem "
             "tara_caixa id_idioma data_impressa codigo_sif codigo_almoxarifado id_endereco_almoxarifado "
             "id_camara "
             "quarteio id_lote_anterior data_abate id_item_recepcao_produto id_tabela_pcp corte_menor "
             "quarteio_sem_corte_menor id_gancheira quantidade_gancheira id_pallet nome_terminal "
             "id_linha_producao "
             "id_parametro_lote id_item_tabela_pcp data_etiqueta cancelado expedido liberado liberado_saida "
             "id_item_pedido_lote segunda_via id_ordem_venda"},
        };
        // The table name is also the name of the data row, so a failing run tells at once which
        // table lacks a column.
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void schemaHoldsEveryNamedColumn() {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        TQuery q(db());
        // The condition is false for every row, so the statement works on empty tables and returns
        // nothing, yet the database must still resolve each name. For the first row it reads
        // SELECT dummy FROM dual WHERE 1 = 0.
        q.SQL = {QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                     .arg(columns.split(u' ').join(QStringLiteral(", ")), table)};
        try {
            q.Open();
        } catch (const platform::Exception& e) {
            // The database's own message is used as the failure text, because it usually names the
            // column that was not found.
            QFAIL(qPrintable(e.Message()));
        }
    }

    void sequencesStartAtOneAndAcceptAnyCase() {
        TQuery q(db());
        q.SQL = {db().dialect().nextSequenceValue(QStringLiteral("V"))};
        // Each Open draws one number: pallet 1, then pallet 2 under another spelling, then the
        // first number of the other sequence. Had the spellings been separate sequences, the read
        // further down would not give 3.
        for (const char* name : {"KOVRA_PCP.SQ_PALLET", "kovra_pcp.sq_pallet", "Kovra_Pcp.SQ_quarteio"}) {
            q.ParamByName(QStringLiteral("sequence_name")).SetAsString(QString::fromLatin1(name));
            q.Open();
            // The query must be closed before it can run again and draw the next number.
            q.Close();
        }
        q.ParamByName(QStringLiteral("sequence_name")).SetAsString(QStringLiteral("kovra_pcp.sq_pallet"));
        q.Open();
        // The third pallet number. It also shows that the draw from SQ_quarteio did not use up a
        // number of this sequence.
        QCOMPARE(q.FieldByName(QStringLiteral("V")).AsInteger(), 3);
    }

    // A misspelt sequence must fail when it is opened, and not be created on the spot and start
    // handing out numbers from 1.
    void unknownSequenceIsAnError() {
        TQuery q(db());
        q.SQL = {db().dialect().nextSequenceValue(QStringLiteral("V"))};
        q.ParamByName(QStringLiteral("sequence_name")).SetAsString(QStringLiteral("kovra_pcp.sq_nao_existe"));
        QVERIFY_THROWS_EXCEPTION(platform::Exception, q.Open());
    }

    // Each session holds its own company; a second connection to the same database starts
    // without one and does not disturb the first.
    void companyIsStateOfTheSession() {
        // A second connection under its own name, opened with the parameters of the first, so both
        // work on the same database but in separate sessions.
        TDatabase other(QStringLiteral("OTHER_SESSION"));
        other.Params = m_test->connectionParams();
        other.Open();
        // The dialect turns the procedure call into a statement that is opened like a query, hence
        // Open and not ExecSQL.
        auto set = [](TDatabase& d, int code) {
            TQuery q(d);
            q.SQL = {d.dialect().callProcedure(QStringLiteral("KOVRA.PKG_KOVRA.SET_EMPRESA"),
                                               {QStringLiteral("e")})};
            q.ParamByName(QStringLiteral("e")).SetAsFloat(code);
            q.Open();
        };
        auto get = [](TDatabase& d) {
            TQuery q(d);
            // The function is read through a SELECT on dual, which the host schema provides on
            // both backends.
            q.SQL = {QStringLiteral("SELECT %1 AS e FROM dual")
                         .arg(d.dialect().callFunction(QStringLiteral("KOVRA.PKG_KOVRA.Get_Empresa"), {}))};
            q.Open();
            return q.FieldByName(QStringLiteral("e")).Value();
        };
        // The second session has to start with no company at all, before either side sets one.
        QVERIFY(get(other).isNull());
        set(db(), 1);
        set(other, 2);
        // The first session is read after the second has set its company. If the value were kept
        // in one common place, this would give 2 instead of 1.
        QCOMPARE(get(db()).toInt(), 1);
        QCOMPARE(get(other).toInt(), 2);
    }

    // Stations sharing a server never see each other's session rows: a station's start-up
    // must not read or delete the connection parameters another host left for its module.
    void sessionRowsBelongToTheirSession() {
        if (m_test->backend() == platform::db::Backend::SQLite)
            QSKIP("a SQLite data folder serves one station");
        TDatabase other(QStringLiteral("OTHER_SESSION"));
        other.Params = m_test->connectionParams();
        other.Open();
        // Both sessions insert the same name and differ only in the value, so a table shared
        // between them would show up as two values in read.
        auto write = [](TDatabase& d, const QString& value) {
            TQuery q(d);
            q.SQL = {QStringLiteral("INSERT INTO kovra.kovra_session (name, c_value, n_value) "
                                    "VALUES ('*BDE*SERVER NAME', :v, 1)")};
            q.ParamByName(QStringLiteral("v")).SetAsString(value);
            q.ExecSQL();
        };
        auto read = [](TDatabase& d) {
            TQuery q(d);
            // In LIKE only the percent sign is a wildcard here; the asterisks are ordinary
            // characters of the name.
            q.SQL = {QStringLiteral("SELECT c_value FROM kovra.kovra_session WHERE name LIKE '*BDE*%'")};
            q.Open();
            QStringList values;
            for (; !q.Eof(); q.Next())
                values << q.Field(0).AsString();
            return values;
        };
        write(db(), QStringLiteral("A"));
        write(other, QStringLiteral("B"));
        // Read after both inserts, so the row of the other session is already there and must stay
        // hidden.
        QCOMPARE(read(db()), QStringList{QStringLiteral("A")});
        TQuery del(other);
        // The statement names no session, just as the module writes it. It must remove the row of
        // its own session and leave the first one's alone, which the last two checks confirm.
        del.SQL = {QStringLiteral("DELETE FROM kovra.kovra_session WHERE name LIKE '*BDE*%'")};
        del.ExecSQL();
        QCOMPARE(read(other), QStringList{});
        QCOMPARE(read(db()), QStringList{QStringLiteral("A")});
    }

    // Two stations filling the same IN-clause key at once, with the host's own statements:
    // each clears and reads back only its own values, whatever the other does in between.
    void inClauseListsBelongToTheirSession() {
        TDatabase other(QStringLiteral("OTHER_SESSION"));
        other.Params = m_test->connectionParams();
        other.Open();
        // Carries no session condition, so the separation has to come from the table itself.
        auto clear = [](TDatabase& d, int chave) {
            TQuery q(d);
            q.SQL = {QStringLiteral("DELETE FROM KOVRA.CLAUSULA_IN WHERE CHAVE = :Chave")};
            q.ParamByName(QStringLiteral("Chave")).SetAsInteger(chave);
            q.ExecSQL();
        };
        // The column name is put into the text because a parameter can only stand for a value. The
        // value is bound as text for number, letter and date columns alike, and the backend
        // converts it.
        auto insert = [](TDatabase& d, int chave, const QString& column, const QString& value) {
            TQuery q(d);
            q.SQL = {QStringLiteral("INSERT INTO KOVRA.CLAUSULA_IN ( CHAVE , "),
                     column + QStringLiteral(" ) "), QStringLiteral("VALUES ( :CHAVE , :DADOS )")};
            q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(chave);
            q.ParamByName(QStringLiteral("DADOS")).SetAsString(value);
            q.ExecSQL();
        };
        auto read = [](TDatabase& d, int chave, const QString& column) {
            TQuery q(d);
            // Sorted, so the lists can be compared in a fixed order whichever way the backend
            // stores the rows.
            q.SQL = {QStringLiteral("SELECT %1 AS v FROM KOVRA.CLAUSULA_IN WHERE CHAVE = :c ORDER BY 1")
                         .arg(column)};
            q.ParamByName(QStringLiteral("c")).SetAsInteger(chave);
            q.Open();
            QStringList values;
            for (; !q.Eof(); q.Next())
                values << q.Field(0).AsString();
            return values;
        };
        const QString numero = QStringLiteral("NUMERO");
        // For each key the first session adds 10 and 11 around the other's 20. The other then
        // clears its list and adds 21. The expected results are 10 and 11 on one side and 21 on
        // the other; a clear that reached across would remove 10 and 11 as well.
        for (int chave : {1, 2, 33, 99}) {
            clear(db(), chave);
            clear(other, chave);
            insert(db(), chave, numero, QStringLiteral("10"));
            insert(other, chave, numero, QStringLiteral("20"));
            insert(db(), chave, numero, QStringLiteral("11"));
            clear(other, chave); // the other station starts its list again
            insert(other, chave, numero, QStringLiteral("21"));
            QCOMPARE(read(db(), chave, numero), (QStringList{QStringLiteral("10"), QStringLiteral("11")}));
            QCOMPARE(read(other, chave, numero), QStringList{QStringLiteral("21")});
        }
        // Text and date lists too, and the sub-select the host's statements are written with.
        for (int chave : {2, 33}) {
            // Keys 2 and 33 still hold the numbers of the loop above. Those rows have no letter
            // and no date, so they would turn up as extra empty values in the lists read below.
            clear(db(), chave);
            clear(other, chave);
        }
        insert(db(), 2, QStringLiteral("CARACTER"), QStringLiteral("ABC"));
        insert(other, 2, QStringLiteral("CARACTER"), QStringLiteral("XYZ"));
        insert(other, 33, QStringLiteral("DATA"), QStringLiteral("2026-12-15 08:00:00"));
        QCOMPARE(read(db(), 2, QStringLiteral("CARACTER")), QStringList{QStringLiteral("ABC")});
        // This session wrote no date under key 33, so an empty list shows that the other's date is
        // not visible to it.
        QCOMPARE(read(db(), 33, QStringLiteral("DATA")), QStringList{});
        // Only the number of values is checked, as the text form of a date may differ between the
        // backends.
        QCOMPARE(read(other, 33, QStringLiteral("DATA")).size(), 1);
        TQuery in(other);
        // Counts the single row of dual when 'XYZ' is in the list and 'ABC', which the first
        // session wrote under the same key, is not. A row with a null CARACTER would make NOT IN
        // yield null and the count 0, one more reason for the clearing above.
        in.SQL = {
            QStringLiteral("SELECT COUNT(*) AS n FROM dual WHERE 'XYZ' IN "
                           "(SELECT CARACTER FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 2) "
                           "AND 'ABC' NOT IN (SELECT CARACTER FROM KOVRA.CLAUSULA_IN WHERE CHAVE = 2)")};
        in.Open();
        QCOMPARE(in.Field(0).AsInteger(), 1);
    }

    // The rule is shown in two steps. With the demo data alone company 1 is permitted and company
    // 9 is not. Once the user has a row for company 2, that list decides: company 1 is refused
    // although it was permitted a moment before.
    void permittedCompaniesFollowTheUserList() {
        kovra::hostdb::loadDemoData(db(), QStringLiteral("estacao01"));
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS v FROM dual")
                            .arg(fn(QStringLiteral("KOVRA.PERMISSAO_EMPRESA"), 1)),
                        {1.0})
                     .toInt(),
                 1);
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS v FROM dual")
                            .arg(fn(QStringLiteral("KOVRA.PERMISSAO_EMPRESA"), 1)),
                        {9.0})
                     .toInt(),
                 0);
        // The user name is asked from the database, because the row inserted below has to carry
        // the very name the routine compares with.
        const QString user =
            scalar(QStringLiteral("SELECT %1 AS u FROM dual").arg(db().dialect().currentUser())).toString();
        TQuery ins(db());
        ins.SQL = {
            QStringLiteral("INSERT INTO kovra.usuario_empresa (usuario, codigo_empresa) VALUES (:u, 2)")};
        ins.ParamByName(QStringLiteral("u")).SetAsString(user);
        ins.ExecSQL();
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS v FROM dual")
                            .arg(fn(QStringLiteral("KOVRA.PERMISSAO_EMPRESA"), 1)),
                        {1.0})
                     .toInt(),
                 0);
        // The permitted companies come back as text, so a single entry is expected as "2" and not
        // as a number.
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS v FROM dual")
                            .arg(fn(QStringLiteral("KOVRA.EMPRESAS_PERMITIDAS"), 0)))
                     .toString(),
                 QStringLiteral("2"));
    }

    // The same composed label SQL gives the same text on every backend.
    void oracleTextFunctions_data() {
        // Each expression reads the columns numero, data and caracter of the one row the test
        // inserts; the number is set by the data row, while date and text are the same for all.
        QTest::addColumn<double>("numero");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // The doubled quotes form one SQL literal that names the comma as decimal sign and the
        // point as group sign. The expected texts therefore do not depend on the language settings
        // of the server.
        const QString nls = QStringLiteral(", 'NLS_NUMERIC_CHARACTERS='',.'''");
        // The mask has six characters and one more place is kept for the sign, so the result is
        // seven wide. 12.345 is rounded to 12,35 and padded with two blanks.
        QTest::newRow("990D00") << 12.345 << QStringLiteral("TO_CHAR(numero, '990D00'%1)").arg(nls)
                                << QStringLiteral("  12,35");
        // The 0 before the decimal sign forces a digit there: 0,50 and not ,50.
        QTest::newRow("990D00 small")
            << 0.5 << QStringLiteral("TO_CHAR(numero, '990D00'%1)").arg(nls) << QStringLiteral("   0,50");
        // The minus stands directly before the first digit, after the padding. The seven
        // characters of the mask and the sign give a width of eight.
        QTest::newRow("negative") << -3.5 << QStringLiteral("TO_CHAR(numero, '990D000'%1)").arg(nls)
                                  << QStringLiteral("  -3,500");
        // G becomes the point between the thousands; ten characters of mask and the sign place
        // make eleven, of which 1.234,50 fills eight.
        QTest::newRow("group") << 1234.5 << QStringLiteral("TO_CHAR(numero, '999G990D00'%1)").arg(nls)
                               << QStringLiteral("   1.234,50");
        // FM removes the padding, but digits asked for with 0 stay, so 7 is written with eight
        // digits.
        QTest::newRow("FM zeros") << 7.0 << QStringLiteral("TO_CHAR(numero, 'FM00000000'%1)").arg(nls)
                                  << QStringLiteral("00000007");
        // After the decimal sign a 9 is optional under FM: the second decimal of 1.5 would be 0
        // and is left out.
        QTest::newRow("FM decimals") << 1.5 << QStringLiteral("TO_CHAR(numero, 'FM9990D99'%1)").arg(nls)
                                     << QStringLiteral("1,5");
        // A point in the mask is printed as a point, whatever the decimal sign is; only D follows
        // the setting.
        QTest::newRow("literal point")
            << 2.5 << QStringLiteral("TO_CHAR(numero, '990.00'%1)").arg(nls) << QStringLiteral("   2.50");
        // 1234 has four digits before the decimal sign and the mask has room for three. Instead of
        // a wrong number the whole width is filled, five characters and the sign place.
        QTest::newRow("overflow") << 1234.0 << QStringLiteral("TO_CHAR(numero, '990D0'%1)").arg(nls)
                                  << QStringLiteral("######");
        // The day and the month differ, 7 and 3, so a swap of the two would be noticed.
        QTest::newRow("date") << 0.0 << QStringLiteral("TO_CHAR(data, 'DD/MM/YYYY')")
                              << QStringLiteral("07/03/2024");
        QTest::newRow("time") << 0.0 << QStringLiteral("TO_CHAR(data, 'HH24:MI')") << QStringLiteral("18:05");
        // The bar at the end makes the padding visible: three blanks bring AB to a width of five.
        QTest::newRow("rpad pads") << 0.0 << QStringLiteral("RPAD(caracter, 5) || '|'")
                                   << QStringLiteral("AB   |");
        // RPAD also shortens: a width below the length of the text cuts it.
        QTest::newRow("rpad cuts") << 0.0 << QStringLiteral("RPAD(caracter, 1)") << QStringLiteral("A");
        QTest::newRow("trim") << 2.25 << QStringLiteral("TRIM(TO_CHAR(numero, '990D00'%1))").arg(nls)
                              << QStringLiteral("2,25");
    }
    void oracleTextFunctions() {
        QFETCH(double, numero);
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        TQuery ins(db());
        ins.SQL = {QStringLiteral(
            "INSERT INTO kovra.clausula_in (chave, numero, data, caracter) VALUES (5, :n, :d, 'AB')")};
        ins.ParamByName(QStringLiteral("n")).SetAsFloat(numero);
        // The seconds are set to 9 so that a format without seconds has something to leave out.
        ins.ParamByName(QStringLiteral("d")).SetAsDateTime(QDateTime(QDate(2024, 3, 7), QTime(18, 5, 9)));
        ins.ExecSQL();
        QCOMPARE(
            scalar(
                QStringLiteral("SELECT %1 AS \"X\" FROM kovra.clausula_in WHERE chave = 5").arg(expression))
                .toString(),
            expected);
    }

    // What a layout's data may hand the SQLite routines: a width no text can have, a text in
    // the shape of a date that is no day of the calendar. A clear result or error, as on Oracle.
    void sqliteTextFunctionsOnDataOracleRefuses_data() {
        // One of the last two columns decides the kind of check: with an empty error the result is
        // compared, otherwise the statement must fail with a message that contains the given text.
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("error");
        // The width is held at 4000 characters. A conversion of 1e300 to an integer without that
        // limit would overflow.
        QTest::newRow("rpad huge width")
            << QStringLiteral("LENGTH(RPAD('AB', 1e300))") << QVariant(4000) << QString();
        // 5000 fits an integer easily but is still cut to the same 4000, here with a fill
        // character of its own.
        QTest::newRow("rpad width past the longest text")
            << QStringLiteral("LENGTH(RPAD('AB', 5000, 'x'))") << QVariant(4000) << QString();
        // A negative width gives null. COALESCE turns it into a word, since a null and an empty
        // text would look alike once converted to a string.
        QTest::newRow("rpad huge negative width") << QStringLiteral("COALESCE(RPAD('AB', -1e300), 'null')")
                                                  << QVariant(QStringLiteral("null")) << QString();
        // The fraction is cut off, not rounded: 3.9 counts as 3, so AB gets one blank.
        QTest::newRow("rpad fractional width")
            << QStringLiteral("RPAD('AB', 3.9) || '|'") << QVariant(QStringLiteral("AB |")) << QString();
        // The text has the right shape but February has no day 30. The message repeats the text,
        // which helps to find the row it came from.
        QTest::newRow("day past the month") << QStringLiteral("TO_CHAR('2024-02-30', 'DD/MM/YYYY')")
                                            << QVariant() << QStringLiteral("not a valid date: 2024-02-30");
        // Here the month is out of range, and the text also carries a time. MON would need a name
        // for month 13, so an error is the only clear answer.
        QTest::newRow("month 13") << QStringLiteral("TO_CHAR('2024-13-01 10:00:00', 'MON')") << QVariant()
                                  << QStringLiteral("not a valid date: 2024-13-01 10:00:00");
        // 2024 is a leap year. This row makes sure that the calendar check does not refuse a late
        // day that does exist.
        QTest::newRow("a real date still reads") << QStringLiteral("TO_CHAR('2024-02-29', 'DD MON YYYY')")
                                                 << QVariant(QStringLiteral("29 FEB 2024")) << QString();
    }
    void sqliteTextFunctionsOnDataOracleRefuses() {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        QFETCH(QString, error);
        if (m_test->backend() != platform::db::Backend::SQLite)
            QSKIP("the server's own functions answer on PostgreSQL");
        const QString sql = QStringLiteral("SELECT %1 AS \"X\" FROM dual").arg(expression);
        if (error.isEmpty()) {
            // Both sides are compared as text, so it does not matter which integer type the driver
            // returns for 4000.
            QCOMPARE(scalar(sql).toString(), expected.toString());
            return;
        }
        try {
            scalar(sql);
            // Reached only if the statement raised no exception; a result where an error is
            // expected counts as a failure.
            QFAIL("the statement ran");
        } catch (const platform::Exception& e) {
            QVERIFY2(e.Message().contains(error), qPrintable(e.Message()));
        }
    }

    void errorsOfBothBackendsBecomeSentences_data() {
        // The raw text imitates what a driver reports, and the expected text is the sentence meant
        // for the operator. The backend under test does not matter, because the routine works on
        // the text alone.
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");
        // The name between the quotes is kept in the sentence, while the detail line after it is
        // dropped.
        QTest::newRow("pg unique")
            << QStringLiteral(
                   "ERROR:  duplicate key value violates unique constraint \"pallet_pkey\"\nDETAIL: ...")
            << QStringLiteral("Já existe um registro com estes dados (pallet_pkey). Não é permitido gravar "
                              "em duplicidade.");
        // SQLite names table and column after the colon, and the two are taken over as they stand.
        QTest::newRow("sqlite not null")
            << QStringLiteral("NOT NULL constraint failed: quarteio.id_quarteio")
            << QStringLiteral(
                   "O campo quarteio.id_quarteio é de preenchimento obrigatório e não foi informado.");
        // This message names neither table nor column, so the sentence stays general.
        QTest::newRow("fk") << QStringLiteral("FOREIGN KEY constraint failed")
                            << QStringLiteral("O registro informado não existe no cadastro relacionado.");
        // The type and its length in the raw text are not passed on to the sentence.
        QTest::newRow("too long") << QStringLiteral("ERROR:  value too long for type character varying(1)")
                                  << QStringLiteral("O valor informado é maior do que o campo permite.");
        // A text that fits no known pattern comes back unchanged, so a message already written for
        // people is not lost.
        QTest::newRow("other") << QStringLiteral("CTB_ONLINE: lançamento sem conta")
                               << QStringLiteral("CTB_ONLINE: lançamento sem conta");
    }
    // The raw message is bound as a parameter, so its quotes and line breaks need no escaping.
    void errorsOfBothBackendsBecomeSentences() {
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS m FROM dual")
                            .arg(fn(QStringLiteral("kovra.pkg_erro.MENSAGEM_PKG"), 1)),
                        {raw})
                     .toString(),
                 expected);
    }

    void grossWeightAddsPackagingTares() {
        kovra::hostdb::loadDemoData(db(), QStringLiteral("estacao01"));
        // Picanha: 0.05 per piece, 0.85 per box.
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS v FROM dual")
                            .arg(fn(QStringLiteral("kovra_ven.peso_bruto_produto"), 2)),
                        {2001.0, 18.0})
                     .toDouble(),
                 18.9);
        // The longer form takes the numbers of pieces and boxes: 0 + 12 × 0.05 + 1 × 0.85 = 1.45.
        // The net weight of 0 leaves the tares alone in the result.
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS v FROM dual")
                            .arg(fn(QStringLiteral("kovra_ven.peso_bruto_produto"), 4)),
                        {2001.0, 0.0, 12.0, 1.0})
                     .toDouble(),
                 1.45);
        // For an unknown product the result is null and not the net weight of 1, so a missing
        // product cannot pass for one without tares.
        QVERIFY(scalar(QStringLiteral("SELECT %1 AS v FROM dual")
                           .arg(fn(QStringLiteral("kovra_ven.peso_bruto_produto"), 2)),
                       {999999.0, 1.0})
                    .isNull());
    }

    // A label row names neither who made it nor when: the database stamps both, on its own
    // clock, and keeps what an insert does name.
    void labelRowsAreStampedWithMakerAndTime() {
        // Writes two rows: the first names only its key and box number, the second also its maker
        // and time. Comparing them shows that the stamps are defaults which give way to given
        // values.
        TQuery q(db());
        q.SQL = {QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa) "
                                "VALUES (:p1, :p2)")};
        q.ParamByName(QStringLiteral("p1")).SetAsFloat(1);
        q.ParamByName(QStringLiteral("p2")).SetAsString(QStringLiteral("00000001"));
        q.ExecSQL();
        q.SQL = {QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, "
                                "usuario_criacao, data_etiqueta) VALUES (2, '00000002', 'OUTRO', :p1)")};
        const QDateTime dada(QDate(2026, 1, 2), QTime(3, 4, 5));
        // The text of the query has changed, so p1 now stands for the time and no longer for the
        // key.
        q.ParamByName(QStringLiteral("p1")).SetAsDateTime(dada);
        q.ExecSQL();
        // User and time are asked from the database, because that is where the stamps come from;
        // the account and clock of the machine running the test may differ.
        const QString usuario =
            scalar(QStringLiteral("SELECT %1 AS u FROM dual").arg(db().dialect().currentUser())).toString();
        const QDateTime agora =
            scalar(QStringLiteral("SELECT %1 AS t FROM dual").arg(db().dialect().serverClock())).toDateTime();
        QCOMPARE(scalar(QStringLiteral("SELECT usuario_criacao FROM kovra_pcp.lote_entrada WHERE "
                                       "id_lote_entrada = 1"))
                     .toString(),
                 usuario);
        const QDateTime feita = scalar(QStringLiteral("SELECT data_etiqueta FROM kovra_pcp.lote_entrada "
                                                      "WHERE id_lote_entrada = 1"))
                                    .toDateTime();
        // The stamp and the clock are taken by separate statements, so up to 60 seconds may lie
        // between them. The absolute value covers a difference in either direction.
        QVERIFY2(qAbs(feita.secsTo(agora)) <= 60, qPrintable(feita.toString(Qt::ISODate)));
        QCOMPARE(scalar(QStringLiteral("SELECT usuario_criacao FROM kovra_pcp.lote_entrada WHERE "
                                       "id_lote_entrada = 2"))
                     .toString(),
                 QStringLiteral("OUTRO"));
        // A fixed time in the past, compared exactly: a stamp of the current moment could not be
        // mistaken for it.
        QCOMPARE(scalar(QStringLiteral("SELECT data_etiqueta FROM kovra_pcp.lote_entrada WHERE "
                                       "id_lote_entrada = 2"))
                     .toDateTime(),
                 dada);
    }

    void palletIsPlacedAndBoxesAdded() {
        kovra::hostdb::loadDemoData(db(), QStringLiteral("estacao01"));
        // The pallet and the box are written with as few columns as possible, so that what the
        // later checks find can only come from the two procedures.
        db().ExecuteScript(QStringLiteral(
            "INSERT INTO kovra_pcp.pallet (id_pallet, tipo) VALUES (900, 'M');"
            "INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa) VALUES (800, '00000800');"));
        TQuery q(db());
        q.SQL = {
            db().dialect().callProcedure(QStringLiteral("kovra_pcp.pkg_pallet.alocar_pallet"),
                                         {QStringLiteral("p"), QStringLiteral("e"), QStringLiteral("c")})};
        // Placing comes first, because the box added afterwards takes its address from the pallet.
        q.ParamByName(QStringLiteral("p")).SetAsFloat(900);
        q.ParamByName(QStringLiteral("e")).SetAsFloat(102);
        q.ParamByName(QStringLiteral("c")).SetAsFloat(2);
        q.Open();
        TQuery add(db());
        add.SQL = {
            db().dialect().callProcedure(QStringLiteral("kovra_pcp.pkg_pallet.adiciona_caixa_pallet"),
                                         {QStringLiteral("p"), QStringLiteral("c"), QStringLiteral("l")})};
        // The address is not among these arguments. That box 800 stands at 102 afterwards shows
        // that the procedure copies it from pallet 900.
        add.ParamByName(QStringLiteral("p")).SetAsFloat(900);
        add.ParamByName(QStringLiteral("c")).SetAsFloat(2);
        add.ParamByName(QStringLiteral("l")).SetAsFloat(800);
        add.Open();
        // The address itself is marked as taken, and not just the pallet as placed.
        QCOMPARE(scalar(QStringLiteral("SELECT alocado FROM kovra_mat.endereco_almoxarifado WHERE "
                                       "id_endereco_almoxarifado = 102"))
                     .toInt(),
                 1);
        QVERIFY(!scalar(QStringLiteral("SELECT data_alocacao FROM kovra_pcp.pallet WHERE id_pallet = 900"))
                     .isNull());
        QCOMPARE(scalar(QStringLiteral("SELECT id_endereco_almoxarifado FROM kovra_pcp.lote_entrada WHERE "
                                       "id_lote_entrada = 800"))
                     .toInt(),
                 102);
        // Only the box changes; the other two parameters keep their values. No box 801 exists, and
        // the procedure must report that instead of quietly updating nothing.
        add.ParamByName(QStringLiteral("l")).SetAsFloat(801);
        QVERIFY_THROWS_EXCEPTION(platform::Exception, add.Open());
    }

    // Orders 5001 and 4999 come from the demo data, one in production and one finished, so both
    // texts are seen with the same call and only the argument changes.
    void orderStatusAndLayoutUse() {
        kovra::hostdb::loadDemoData(db(), QStringLiteral("estacao01"));
        const QString situacao =
            fn(QStringLiteral("kovra_pcp.pkg_historico_horas_tabela_pcp.situacao_tabela_pcp"), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS s FROM dual").arg(situacao), {5001.0}).toString(),
                 QStringLiteral("EM PRODUCAO"));
        QCOMPARE(scalar(QStringLiteral("SELECT %1 AS s FROM dual").arg(situacao), {4999.0}).toString(),
                 QStringLiteral("ENCERRADA"));
        TQuery q(db());
        q.SQL = {db().dialect().callProcedure(
            QStringLiteral("kovra_ven.pkg_layout_exp.setar_data_utilizacao"), {QStringLiteral("id")})};
        q.ParamByName(QStringLiteral("id")).SetAsFloat(1);
        q.Open();
        // A missing row would also give null, so this check covers both that layout 1 exists and
        // that it carries a date of use.
        QVERIFY(!scalar(QStringLiteral(
                            "SELECT data_utilizacao FROM kovra_ven.layout_exp WHERE id_layout_exp = 1"))
                     .isNull());
    }

    void inconsistenciesAreRecordedAndCleared() {
        // One pending entry is set up without any demo data, so the count expected below is
        // exactly 1.
        db().ExecuteScript(QStringLiteral("INSERT INTO kovra_fis.inconsistencia_contabil_pendente "
                                          "(codigo_empresa, chave, especie) VALUES (1, 'NF 10', 'NFE')"));
        // Called for its effect; the returned value is not looked at. The routine is a function,
        // hence the SELECT.
        scalar(QStringLiteral("SELECT %1 AS r FROM dual")
                   .arg(fn(QStringLiteral("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia"), 0)));
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM kovra_fis.inconsistencia_contabilizacao")).toInt(),
            1);
        // Another pending row is added first, so that the table is certainly not empty when it is
        // cleared and the count of 0 means something.
        db().ExecuteScript(QStringLiteral(
            "INSERT INTO kovra_fis.inconsistencia_contabil_pendente (codigo_empresa) VALUES (1)"));
        scalar(QStringLiteral("SELECT %1 AS r FROM dual")
                   .arg(fn(QStringLiteral("KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia"), 0)));
        QCOMPARE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM kovra_fis.inconsistencia_contabil_pendente")).toInt(),
            0);
    }

    // The production list of the running station finds its line, an order open today and
    // its scale row; the stock layout's SQL and template read a recorded lot.
    void demoPlantOpensTheProductionList() {
        // The day is read once and given both to the demo data and to the query, so a run that
        // crosses midnight still compares the same day.
        const QDate today = QDate::currentDate();
        kovra::hostdb::loadDemoData(db(), QStringLiteral("estacao01"), today);
        // The station is passed in lower case and found in upper case, so the loader has to
        // convert the name. Two scale rows are expected for it.
        QCOMPARE(scalar(QStringLiteral(
                            "SELECT COUNT(*) FROM kovra_pcp.parametro_balanca WHERE estacao = 'ESTACAO01'"))
                     .toInt(),
                 2);
        TQuery q(db());
        // An order is listed when it has an open history row, is not in state C, runs on a line of
        // type T assigned to the current user and is planned for today or later. The sort makes
        // 5001 the first of the two expected orders.
        q.SQL = {QStringLiteral(
                     "SELECT t.id_tabela_pcp FROM kovra_pcp.historico_horas_tabela_pcp h "
                     "JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp "
                     "JOIN kovra_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao "
                     "JOIN kovra_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao "
                     "WHERE h.situacao = 'A' AND h.data_fim IS NULL AND t.situacao <> 'C' AND u.usuario = %1 "
                     "AND l.tipo_processo = 'T' AND t.data_programacao >= :hoje ORDER BY t.id_tabela_pcp")
                     .arg(db().dialect().currentUser())};
        // Midnight as the lower bound, so an order planned for today without a time of day is
        // included.
        q.ParamByName(QStringLiteral("hoje")).SetAsDateTime(QDateTime(today, QTime(0, 0)));
        q.Open();
        QCOMPARE(q.RecordCount(), 2);
        QCOMPARE(q.Field(0).AsInteger(), 5001);
        // A lot recorded after loading takes keys beyond the demo's.
        TQuery seq(db());
        seq.SQL = {db().dialect().nextSequenceValue(QStringLiteral("V"))};
        seq.ParamByName(QStringLiteral("sequence_name"))
            .SetAsString(QStringLiteral("kovra_pcp.sq_lote_entrada"));
        seq.Open();
        // Kept in a variable because the same key is needed twice: for the insert and as the
        // parameter of the layout.
        const qint64 lote = seq.Field(0).AsInteger();
        TQuery ins(db());
        ins.SQL = {QStringLiteral(
            "INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, "
            "data_producao, data_validade, id_linha_producao) VALUES (:id, '00000042', 1002, 27.35, :d, :v, "
            "1)")};
        ins.ParamByName(QStringLiteral("id")).SetAsInteger(lote);
        ins.ParamByName(QStringLiteral("d")).SetAsDateTime(QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
        ins.ParamByName(QStringLiteral("v")).SetAsDateTime(QDateTime(QDate(2024, 3, 22), QTime(0, 0)));
        ins.ExecSQL();
        TQuery layout(db());
        // The layout's SQL is stored as data and run exactly as it was read, with the recorded lot
        // as its parameter. A layout that one backend cannot read would fail here.
        layout.SQL = {scalar(QStringLiteral("SELECT sql FROM kovra_ven.layout_exp WHERE id_layout_exp = 1"))
                          .toString()};
        layout.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).SetAsFloat(double(lote));
        layout.Open();
        // The weight comes back as finished label text: 27.35 is written with a decimal comma and
        // three decimals.
        QCOMPARE(layout.FieldByName(QStringLiteral("PESO")).AsString(), QStringLiteral("27,350"));
        QCOMPARE(layout.FieldByName(QStringLiteral("DATA_VALIDADE")).AsString(),
                 QStringLiteral("22/03/2024"));
        // The column name must arrive in upper case on each backend, because the template checked
        // below asks for NUMERO_CAIXA in that spelling.
        QCOMPARE(layout.Columns().at(0).name, QStringLiteral("NUMERO_CAIXA"));
        QVERIFY(
            scalar(QStringLiteral("SELECT layout_etiqueta FROM kovra_ven.layout_exp WHERE id_layout_exp = 1"))
                .toString()
                .contains(QStringLiteral("^FD<<NUMERO_CAIXA>>^FS")));
        // The hock label layout reads the slaughter records: six labels per carcass.
        TQuery garrao(db());
        garrao.SQL = {scalar(QStringLiteral("SELECT sql FROM kovra_ven.layout_exp WHERE id_layout_exp = 3"))
                          .toString()};
        // This layout is selected by the weighing id and not by a lot; 701 is one of the demo's
        // carcasses.
        garrao.ParamByName(QStringLiteral("ID_CARCACA_PESAGEM")).SetAsFloat(701);
        garrao.Open();
        QCOMPARE(garrao.RecordCount(), 6);
        // The count alone would not notice wrong contents, so one label is also looked up by its
        // full code.
        QVERIFY(garrao.Locate(QStringLiteral("ETIQUETA"), QStringLiteral("R0000000000101A2")));
    }
};

// Runs with a plain core application and without a window system, so the suite also works on a
// machine that has no display.
QTEST_GUILESS_MAIN(tst_hostdb)
#include "tst_hostdb.moc"
