-- Host database substitute: every table the module reads or writes, for SQLite and
-- PostgreSQL alike. The statements are plain portable DDL; three directives, one per line,
-- cover what the backends spell differently:
--   @SCHEMA name                     PostgreSQL: CREATE SCHEMA; SQLite: the attached file
--   @SEQUENCE schema.name [START n]  PostgreSQL: CREATE SEQUENCE; SQLite: a row of
--                                    schema.kovra_sequence, read by kovra_nextval()
--   @INDEX [UNIQUE] schema.index ON table (columns)
-- Types: INTEGER for flags and counts, NUMERIC(p,s) for keys and quantities (the host
-- returns them as floats), TIMESTAMP for the host's date columns (they carry a time),
-- VARCHAR(n) for text and TEXT for long text. Statements end with ";" at the end of a line.

@SCHEMA kovra
@SCHEMA kovra_pcp
@SCHEMA kovra_ven
@SCHEMA kovra_mat
@SCHEMA kovra_pec
@SCHEMA kovra_fis
@SCHEMA kovra_rh

CREATE TABLE dual (dummy VARCHAR(1));
INSERT INTO dual (dummy) VALUES ('X');

-- ---- kovra: session and scratch tables ------------------------------------------------

CREATE TABLE kovra.clausula_in (chave INTEGER NOT NULL, numero NUMERIC(20,6), data TIMESTAMP, caracter VARCHAR(4000));
@INDEX kovra.ix_clausula_in_chave ON clausula_in (chave)

CREATE TABLE kovra.kovra_session (name VARCHAR(100) NOT NULL, c_value VARCHAR(4000), n_value NUMERIC(20,6));
@INDEX kovra.ix_kovra_session_name ON kovra_session (name)

CREATE TABLE kovra.config_kovra (versao_controle_estoque INTEGER, nome_instalacao VARCHAR(100));

-- Companies a database user may work for; a user without rows may work for all of them.
CREATE TABLE kovra.usuario_empresa (usuario VARCHAR(30) NOT NULL, codigo_empresa NUMERIC(10,0) NOT NULL, PRIMARY KEY (usuario, codigo_empresa));

-- ---- kovra_fis: companies and accounting ---------------------------------------------
CREATE TABLE kovra_fis.empresa (codigo_empresa NUMERIC(10,0) NOT NULL PRIMARY KEY, razao_social VARCHAR(100) NOT NULL, nome_fantasia VARCHAR(60), cnpj VARCHAR(20), sif VARCHAR(20), cidade VARCHAR(60), uf VARCHAR(2));
CREATE TABLE kovra_fis.inconsistencia_contabilizacao (codigo_empresa NUMERIC(10,0), data TIMESTAMP, chave VARCHAR(100), especie VARCHAR(10), documento VARCHAR(50), descricao_erro VARCHAR(4000));
-- Inconsistencies found by a failed posting, waiting to be recorded for the user.
CREATE TABLE kovra_fis.inconsistencia_contabil_pendente (codigo_empresa NUMERIC(10,0), data TIMESTAMP, chave VARCHAR(100), especie VARCHAR(10), documento VARCHAR(50), descricao_erro VARCHAR(4000));

-- ---- kovra_rh ---------------------------------------------------------------------------
CREATE TABLE kovra_rh.funcionario (id_funcionario NUMERIC(10,0) NOT NULL PRIMARY KEY, nome VARCHAR(100), username VARCHAR(30), codigo_empresa NUMERIC(10,0), permite_impressao_2_via INTEGER);
@INDEX kovra_rh.ix_funcionario_username ON funcionario (username)

-- ---- kovra_mat: stores, chambers, addresses ---------------------------------------------
CREATE TABLE kovra_mat.almoxarifado (codigo_almoxarifado NUMERIC(10,0) NOT NULL PRIMARY KEY, codigo_empresa NUMERIC(10,0) NOT NULL, descricao VARCHAR(60), id_entidade_relacionada NUMERIC(12,0));
CREATE TABLE kovra_mat.camara (id_camara NUMERIC(10,0) NOT NULL PRIMARY KEY, codigo_camara NUMERIC(10,0), descricao VARCHAR(60), numero_camara NUMERIC(10,0), tipo_camara VARCHAR(1), codigo_empresa NUMERIC(10,0));
CREATE TABLE kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado NUMERIC(12,0) NOT NULL PRIMARY KEY, codigo_almoxarifado NUMERIC(10,0), id_camara NUMERIC(10,0), descricao VARCHAR(60), busca VARCHAR(30), ativo INTEGER, unico INTEGER, alocado INTEGER, situacao VARCHAR(1), tipo_endereco VARCHAR(1), numero_posicoes INTEGER, modo_armazenagem VARCHAR(1), permite_misturar_produtos INTEGER, id_destino_abate NUMERIC(10,0));
@INDEX kovra_mat.ix_endereco_almox ON endereco_almoxarifado (codigo_almoxarifado, ativo)
CREATE TABLE kovra_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(100));
CREATE TABLE kovra_mat.historico_bloqueio_endereco (id_historico_bloqueio_endereco NUMERIC(12,0) NOT NULL PRIMARY KEY, id_endereco_almoxarifado NUMERIC(12,0), id_motivo_bloqueio_endereco NUMERIC(10,0), data TIMESTAMP, tipo VARCHAR(1), observacao VARCHAR(4000), usuario VARCHAR(30));
@INDEX kovra_mat.ix_hist_bloqueio_endereco ON historico_bloqueio_endereco (id_endereco_almoxarifado, data)
CREATE TABLE kovra_mat.material (codigo_material NUMERIC(12,0) NOT NULL PRIMARY KEY, descricao VARCHAR(100), codigo_almoxarifado NUMERIC(10,0));
CREATE TABLE kovra_mat.tipo_movimentacao (codigo_tipo_movimentacao NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(60), especie_relacionada VARCHAR(10));

-- ---- kovra_ven: products, packaging, sales, label layouts --------------------------------
CREATE TABLE kovra_ven.embalagem (id_embalagem NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(60), peso NUMERIC(12,3));
CREATE TABLE kovra_ven.produto (sequencial_produto NUMERIC(12,0) NOT NULL PRIMARY KEY, codigo_produto VARCHAR(20) NOT NULL, descricao VARCHAR(100), codigo_material NUMERIC(12,0), id_grupo NUMERIC(10,0), codigo_empresa NUMERIC(10,0), sexo VARCHAR(1), ignorar_sexo INTEGER, tipo_classificacao VARCHAR(10), utiliza_gancheira INTEGER, tara_gancheira NUMERIC(12,3), tara_carretilha NUMERIC(12,3), dias_validade INTEGER, quantidade_embalagem NUMERIC(12,3), peso_liquido NUMERIC(12,3), quantidade_caixa_pallet NUMERIC(10,0), forma_movimentacao VARCHAR(1), limite_peso_minimo NUMERIC(12,3), limite_peso_maximo NUMERIC(12,3), quarto_traseiro INTEGER, tipo_peca INTEGER, embalagem_individual NUMERIC(12,3), embalagem_coletiva NUMERIC(12,3), id_embalagem NUMERIC(10,0), imprime_etiqueta_quarteio INTEGER);
@INDEX UNIQUE kovra_ven.ux_produto_codigo ON produto (codigo_produto)
CREATE TABLE kovra_ven.ordem_venda (id_ordem_venda NUMERIC(12,0) NOT NULL PRIMARY KEY, codigo_empresa NUMERIC(10,0), codigo_cliente NUMERIC(12,0), id_destino_abate NUMERIC(10,0), data_emissao TIMESTAMP);
CREATE TABLE kovra_ven.composicao_rastreabilidade (id_composicao_rastreabilidade NUMERIC(12,0) NOT NULL PRIMARY KEY, sequencial_produto NUMERIC(12,0), sequencial_produto_composicao NUMERIC(12,0), quantidade NUMERIC(12,3));
CREATE TABLE kovra_ven.layout_exp (id_layout_exp NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(100), prefixo VARCHAR(20), extensao VARCHAR(10), tipo VARCHAR(10), id_idioma NUMERIC(10,0), sql TEXT, ativo INTEGER, novo_layout INTEGER, layout_etiqueta TEXT, layout_etiqueta_300dpi TEXT, layout_etiqueta_600dpi TEXT, data_utilizacao TIMESTAMP);
CREATE TABLE kovra_ven.layout_exp_registro (id_layout_exp_registro NUMERIC(10,0) NOT NULL PRIMARY KEY, id_layout_exp NUMERIC(10,0) NOT NULL, ordem INTEGER, fixo INTEGER, nome VARCHAR(60));
@INDEX kovra_ven.ix_layout_exp_registro ON layout_exp_registro (id_layout_exp, ordem)
CREATE TABLE kovra_ven.layout_exp_campo (id_layout_exp_campo NUMERIC(10,0) NOT NULL PRIMARY KEY, id_layout_exp_registro NUMERIC(10,0) NOT NULL, ordem INTEGER, nome VARCHAR(60), tipo VARCHAR(1), conteudo VARCHAR(4000), formato VARCHAR(100), tamanho INTEGER, elimina_espaco_vazio INTEGER);
@INDEX kovra_ven.ix_layout_exp_campo ON layout_exp_campo (id_layout_exp_registro, ordem)
CREATE TABLE kovra_ven.layout_exp_grf (id_layout_exp NUMERIC(10,0) NOT NULL, id_pacote_grf NUMERIC(10,0) NOT NULL, PRIMARY KEY (id_layout_exp, id_pacote_grf));

-- ---- kovra_pec: slaughter -------------------------------------------------------------------
CREATE TABLE kovra_pec.especie_gado (id_especie_gado NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(60), sexo VARCHAR(1), sequencial_produto NUMERIC(12,0));
CREATE TABLE kovra_pec.linha_abate (id_linha_abate NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(60), codigo_empresa NUMERIC(10,0));
CREATE TABLE kovra_pec.destino_abate (id_destino_abate NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(60), mercado_interno INTEGER, tipo_destino VARCHAR(1), utiliza_controle_peca INTEGER, modelo_rastreabilidade VARCHAR(1), validar_sexo_carcaca_quarteio INTEGER);
CREATE TABLE kovra_pec.ordem_compra_gado (id_ordem_compra_gado NUMERIC(12,0) NOT NULL PRIMARY KEY, codigo_empresa NUMERIC(10,0), id_entidade_proprietario NUMERIC(12,0), tipo_abate VARCHAR(1), data_compra TIMESTAMP);
CREATE TABLE kovra_pec.lote_abate (id_lote_abate NUMERIC(12,0) NOT NULL PRIMARY KEY, codigo_empresa NUMERIC(10,0), id_ordem_compra_gado NUMERIC(12,0), id_destino_abate NUMERIC(10,0), data_abate TIMESTAMP, id_item_tabela_pcp NUMERIC(12,0));
CREATE TABLE kovra_pec.registro_abate (id_registro_abate NUMERIC(13,0) NOT NULL PRIMARY KEY, codigo_empresa NUMERIC(10,0), data_abate TIMESTAMP, sequencia_abate NUMERIC(10,0), cracha VARCHAR(20), id_carcaca_pesagem NUMERIC(12,0), id_especie NUMERIC(10,0), id_lote_abate NUMERIC(12,0), id_linha_abate NUMERIC(10,0), id_linha_abate_b NUMERIC(10,0), procedencia_final NUMERIC(10,0), a1 INTEGER, a2 INTEGER, a3 INTEGER, b1 INTEGER, b2 INTEGER, b3 INTEGER);
@INDEX kovra_pec.ix_registro_abate_seq ON registro_abate (data_abate, sequencia_abate)
CREATE TABLE kovra_pec.carcaca_pesagem (id_carcaca_pesagem NUMERIC(12,0) NOT NULL PRIMARY KEY, id_registro_abate NUMERIC(13,0), data_pesagem TIMESTAMP, peso1 NUMERIC(12,3), peso2 NUMERIC(12,3), sexo VARCHAR(1), classificacao VARCHAR(10), sequencial_produto_carcaca_1 NUMERIC(12,0), sequencial_produto_carcaca_2 NUMERIC(12,0));
@INDEX kovra_pec.ix_carcaca_pesagem_registro ON carcaca_pesagem (id_registro_abate)
CREATE TABLE kovra_pec.carcaca_pesagem_conferencia (id_carcaca_pesagem_conferencia NUMERIC(12,0) NOT NULL PRIMARY KEY, id_registro_abate NUMERIC(13,0), banda INTEGER, peso_conferencia NUMERIC(12,3), situacao VARCHAR(1), data TIMESTAMP);
CREATE TABLE kovra_pec.historico_abertura_camara_item (id_historico_abertura_camara_item NUMERIC(12,0) NOT NULL PRIMARY KEY, id_historico_abertura_camara NUMERIC(12,0), id_registro_abate NUMERIC(13,0), banda INTEGER, sequencia_abate NUMERIC(10,0), codigo_empresa NUMERIC(10,0), conferir_pesagem INTEGER);
CREATE TABLE kovra_pec.historico_anomalia (id_historico_anomalia NUMERIC(12,0) NOT NULL PRIMARY KEY, id_registro_abate NUMERIC(13,0), id_carcaca_pesagem NUMERIC(12,0), motivo_desclassificacao VARCHAR(10));
CREATE TABLE kovra_pec.motivo_desclassificacao (sigla VARCHAR(10) NOT NULL PRIMARY KEY, descricao VARCHAR(100));
CREATE TABLE kovra_pec.motivo_desclass_quarteio (sigla_motivo_desclassificacao VARCHAR(10) NOT NULL, sequencial_produto NUMERIC(12,0) NOT NULL, PRIMARY KEY (sigla_motivo_desclassificacao, sequencial_produto));
CREATE TABLE kovra_pec.parametros (codigo_empresa NUMERIC(10,0) NOT NULL PRIMARY KEY, layout_etiqueta_classificacao NUMERIC(10,0), layout_etiqueta_garrao NUMERIC(10,0));
CREATE TABLE kovra_pec.pesagem_desossa (id_pesagem_desossa NUMERIC(12,0) NOT NULL PRIMARY KEY, id_ordem_producao NUMERIC(12,0), id_registro_abate NUMERIC(13,0), banda INTEGER, sequencial_produto NUMERIC(12,0), data_pesagem TIMESTAMP, peso NUMERIC(12,3));

-- ---- kovra_pcp: production ----------------------------------------------------------------
CREATE TABLE kovra_pcp.parametros (codigo_empresa NUMERIC(10,0) NOT NULL PRIMARY KEY, tipo_mov_quarteio_entrada NUMERIC(10,0), tipo_mov_quarteio_saida NUMERIC(10,0), tara_carretilha NUMERIC(12,3), tara_gancheira NUMERIC(12,3), limite_peso_minimo_quarteio NUMERIC(6,2), utiliza_bloq_mot_desclas_quart INTEGER, imprime_etiq_estoque_quartos INTEGER, layout_quarteio NUMERIC(10,0), layout_gancheira NUMERIC(10,0), desmontar_gancheira_automatic INTEGER, imprimir_etq_gancheira_pallet INTEGER, validar_padrao_etq_rastreab INTEGER, padrao_etq_rastreabilidade VARCHAR(1), bloqueia_quarteio_pesagem_conf INTEGER, limite_tempo_estorno_etiqueta NUMERIC(10,0), endereco_almox_quarteio NUMERIC(12,0), pecas_maxima_gancheira NUMERIC(10,0), ordem_producao_quarteio INTEGER, layout_pallet_homogeneo NUMERIC(10,0), utiliza_bloq_quarteio_dt_abate INTEGER, dias_bloqueio_quarteio_abate INTEGER, informa_camara_enderecamento INTEGER, mensagem_automatica INTEGER, imp_etiqueta_montagem_pallet INTEGER);
CREATE TABLE kovra_pcp.linha_producao (id_linha_producao NUMERIC(10,0) NOT NULL PRIMARY KEY, codigo_empresa NUMERIC(10,0) NOT NULL, descricao VARCHAR(60), codigo_fabrica VARCHAR(10), codigo_almoxarifado_producao NUMERIC(10,0), id_endereco_almoxarifado NUMERIC(12,0), tipo_processo VARCHAR(1), desativar_controle_pc_produz INTEGER, dias_limite_data_abate INTEGER, ativa INTEGER);
CREATE TABLE kovra_pcp.usuario_linha_producao (id_linha_producao NUMERIC(10,0) NOT NULL, usuario VARCHAR(30) NOT NULL, PRIMARY KEY (id_linha_producao, usuario));
CREATE TABLE kovra_pcp.familia (id_familia NUMERIC(10,0) NOT NULL PRIMARY KEY, codigo_familia VARCHAR(20), descricao VARCHAR(100), referencia_rastreabilidade INTEGER);
CREATE TABLE kovra_pcp.grupo (id_grupo NUMERIC(10,0) NOT NULL PRIMARY KEY, codigo_grupo VARCHAR(20), descricao VARCHAR(100), id_familia NUMERIC(10,0));
CREATE TABLE kovra_pcp.familia_materia_prima (id_familia_materia_prima NUMERIC(10,0) NOT NULL PRIMARY KEY, id_familia NUMERIC(10,0), codigo_material NUMERIC(12,0), sequencial_produto NUMERIC(12,0));
CREATE TABLE kovra_pcp.grupo_materia_prima (id_grupo_materia_prima NUMERIC(10,0) NOT NULL PRIMARY KEY, id_grupo NUMERIC(10,0), id_familia_materia_prima NUMERIC(10,0), codigo_material NUMERIC(12,0));
CREATE TABLE kovra_pcp.familia_composicao_produto (id_familia_composicao_produto NUMERIC(10,0) NOT NULL PRIMARY KEY, sequencial_produto NUMERIC(12,0), id_grupo NUMERIC(10,0), id_familia NUMERIC(10,0));
CREATE TABLE kovra_pcp.tabela_pcp (id_tabela_pcp NUMERIC(12,0) NOT NULL PRIMARY KEY, codigo_empresa NUMERIC(10,0) NOT NULL, id_linha_producao NUMERIC(10,0), id_familia NUMERIC(10,0), descricao VARCHAR(100), origem VARCHAR(1), situacao VARCHAR(1), prioridade INTEGER, operacao VARCHAR(1), id_ordem_venda NUMERIC(12,0), data_programacao TIMESTAMP, data_encerramento TIMESTAMP);
@INDEX kovra_pcp.ix_tabela_pcp_linha ON tabela_pcp (id_linha_producao, codigo_empresa, origem)
CREATE TABLE kovra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp NUMERIC(12,0) NOT NULL PRIMARY KEY, id_tabela_pcp NUMERIC(12,0) NOT NULL, situacao VARCHAR(1), data_inicio TIMESTAMP, data_fim TIMESTAMP, usuario VARCHAR(30));
@INDEX kovra_pcp.ix_hist_horas_tabela ON historico_horas_tabela_pcp (id_tabela_pcp, situacao)
CREATE TABLE kovra_pcp.item_tabela_pcp (id_item_tabela_pcp NUMERIC(12,0) NOT NULL PRIMARY KEY, id_tabela_pcp NUMERIC(12,0) NOT NULL, sequencial_produto NUMERIC(12,0) NOT NULL, id_parametro_lote NUMERIC(10,0), id_ordem_venda NUMERIC(12,0), limite_minimo_peso NUMERIC(12,3), limite_maximo_peso NUMERIC(12,3), fator_rastreabilidade_desossa NUMERIC(12,4), quantidade NUMERIC(12,3));
@INDEX kovra_pcp.ix_item_tabela_pcp ON item_tabela_pcp (id_tabela_pcp, sequencial_produto)
CREATE TABLE kovra_pcp.ordem_producao (id_ordem_producao NUMERIC(12,0) NOT NULL PRIMARY KEY, id_tabela_pcp NUMERIC(12,0), sequencial_produto NUMERIC(12,0), codigo_empresa NUMERIC(10,0), id_linha_producao NUMERIC(10,0), data_abate TIMESTAMP);
@INDEX kovra_pcp.ix_ordem_producao_tabela ON ordem_producao (id_tabela_pcp, sequencial_produto)
CREATE TABLE kovra_pcp.parametro_lote (id_parametro_lote NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(60), numero_lote NUMERIC(12,0), valida_peso INTEGER);
CREATE TABLE kovra_pcp.parametro_numero_etiqueta (codigo_empresa NUMERIC(10,0) NOT NULL PRIMARY KEY, formato_numero_caixa VARCHAR(30), imprime_empresa INTEGER);
CREATE TABLE kovra_pcp.parametro_codigo_barras (id_parametro_codigo_barras NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(60), campo_chave NUMERIC(10,0), codigo_empresa NUMERIC(10,0));
CREATE TABLE kovra_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras NUMERIC(10,0) NOT NULL PRIMARY KEY, id_parametro_codigo_barras NUMERIC(10,0) NOT NULL, coluna_relacionada VARCHAR(30), posicao INTEGER, qtd_digitos INTEGER);
CREATE TABLE kovra_pcp.parametro_quarteio_especie (sequencial_produto NUMERIC(12,0) NOT NULL, id_especie_gado NUMERIC(10,0) NOT NULL, PRIMARY KEY (sequencial_produto, id_especie_gado));
CREATE TABLE kovra_pcp.parametro_quarteio_linha (sequencial_produto NUMERIC(12,0) NOT NULL, id_linha_abate NUMERIC(10,0) NOT NULL, PRIMARY KEY (sequencial_produto, id_linha_abate));
CREATE TABLE kovra_pcp.parametro_quarteio_motivo (sequencial_produto NUMERIC(12,0) NOT NULL, sigla VARCHAR(10) NOT NULL, PRIMARY KEY (sequencial_produto, sigla));
CREATE TABLE kovra_pcp.parametro_usuario_estorno (codigo_empresa NUMERIC(10,0) NOT NULL, usuario VARCHAR(30) NOT NULL, tipo_permissao_estorno VARCHAR(1), forma_leitura VARCHAR(1), PRIMARY KEY (codigo_empresa, usuario));
CREATE TABLE kovra_pcp.motivo_segunda_via (id_motivo_segunda_via NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(100));
CREATE TABLE kovra_pcp.segunda_via (id_lote_entrada NUMERIC(12,0), id_motivo_segunda_via NUMERIC(10,0), estacao VARCHAR(30));
CREATE TABLE kovra_pcp.pacote_grf (id_pacote_grf NUMERIC(10,0) NOT NULL PRIMARY KEY, descricao VARCHAR(100));
CREATE TABLE kovra_pcp.arquivos_grf (id_arquivos_grf NUMERIC(10,0) NOT NULL PRIMARY KEY, id_pacote_grf NUMERIC(10,0) NOT NULL, nome_arquivo VARCHAR(100), arquivo TEXT);
CREATE TABLE kovra_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao NUMERIC(12,0) NOT NULL PRIMARY KEY, id_arquivos_grf NUMERIC(10,0), descricao_pacote VARCHAR(100), nome_arquivo VARCHAR(100), data_impressao TIMESTAMP, usuario_impressao VARCHAR(30), estacao_trabalho VARCHAR(30), porta_impressao VARCHAR(100));
CREATE TABLE kovra_pcp.balanca (id_balanca NUMERIC(10,0) NOT NULL PRIMARY KEY, nome_modelo_balanca VARCHAR(60), rotina VARCHAR(1), forma_envio_peso INTEGER, posicao_inicio_seq_pesagem INTEGER, tamanho_seq_pesagem INTEGER);
CREATE TABLE kovra_pcp.parametro_balanca (id_parametro_balanca NUMERIC(10,0) NOT NULL PRIMARY KEY, estacao VARCHAR(30) NOT NULL, codigo_empresa NUMERIC(10,0) NOT NULL, balanca VARCHAR(60), armazena_buffer INTEGER, porta VARCHAR(100), sleep INTEGER, caracter_estab VARCHAR(5), caracter_zerada VARCHAR(5), mascara_string_peso VARCHAR(60), utiliza_estabilizacao_balanca INTEGER, utiliza_estabilizacao_balancao INTEGER, tamanho_string INTEGER, numero_decimais INTEGER, inicio_string INTEGER, fim_string INTEGER, posicoes_peso INTEGER, posicoes_estab INTEGER, quantidade_verificacao_peso INTEGER, variacao_verificacao_peso NUMERIC(12,3), bits_segundos INTEGER, bits_dados INTEGER, bits_parada NUMERIC(3,1), paridade VARCHAR(20), controle_fluxo VARCHAR(20), intervalo_peso INTEGER, porta_leitor VARCHAR(100), tipo_leitor VARCHAR(1), string_inicio_leitor VARCHAR(20), string_fim_leitor VARCHAR(20), bits_segundos_leitor INTEGER, bits_dados_leitor INTEGER, bits_parada_leitor NUMERIC(3,1), paridade_leitor VARCHAR(20), controle_fluxo_leitor VARCHAR(20), enviar_feedback_leitor_serial INTEGER, ativa_leitor_2 INTEGER, porta_leitor_2 VARCHAR(100), tipo_leitor_2 VARCHAR(1), string_inicio_leitor_2 VARCHAR(20), string_fim_leitor_2 VARCHAR(20), bits_segundos_leitor_2 INTEGER, bits_dados_leitor_2 INTEGER, bits_parada_leitor_2 NUMERIC(3,1), paridade_leitor_2 VARCHAR(20), controle_fluxo_leitor_2 VARCHAR(20), env_feedback_leitor_serial_2 INTEGER, porta_leitor_ph VARCHAR(100), tipo_leitor_ph VARCHAR(1), bits_segundos_leitor_ph INTEGER, bits_dados_leitor_ph INTEGER, bits_parada_leitor_ph NUMERIC(3,1), paridade_leitor_ph VARCHAR(20), controle_fluxo_leitor_ph VARCHAR(20), utiliza_leitor_ph INTEGER, string_inicio_leitor_ph VARCHAR(20), string_fim_leitor_ph VARCHAR(20), tamanho_medicao_ph INTEGER, posicao_inicio_medicao_ph INTEGER, numero_decimais_medicao_ph INTEGER, usa_spool_impressao_etiqueta INTEGER, terminal_sem_porta_serial INTEGER, utiliza_rfid INTEGER, equip_clas_confirmacao_auto INTEGER, equip_clas_carc_ini_str VARCHAR(20), equip_clas_carc_fim_str VARCHAR(20), equip_clas_porta VARCHAR(100), equip_clas_bits_segundos INTEGER, equip_clas_bits_dados INTEGER, equip_clas_bits_parada NUMERIC(3,1), equip_clas_paridade VARCHAR(20), equip_clas_controle_fluxo VARCHAR(20), equip_clas_inicio_toucinho INTEGER, equip_clas_tamanho_toucinho INTEGER, equip_clas_inicio_lombo INTEGER, equip_clas_tamanho_lombo INTEGER, equip_clas_inicio_pcm INTEGER, equip_clas_tamanho_pcm INTEGER, trocar_prod_balanca_zerada INTEGER, porta_impressora_1 VARCHAR(100), porta_impressora_2 VARCHAR(100), terminal_dif INTEGER, resolucao_impressora_zebra VARCHAR(1));
@INDEX kovra_pcp.ix_parametro_balanca_estacao ON parametro_balanca (codigo_empresa, estacao)
CREATE TABLE kovra_pcp.parametro_balanca_item (id_parametro_balanca_item NUMERIC(10,0) NOT NULL PRIMARY KEY, id_parametro_balanca NUMERIC(10,0) NOT NULL, id_balanca NUMERIC(10,0), padrao INTEGER, comunicacao VARCHAR(1), ip VARCHAR(100), ip_porta INTEGER, detectar_porta_serial INTEGER, comando_leitura_balanca INTEGER, protocolo_captura_peso INTEGER, tamanho_buffer INTEGER, posicao_inicio_seq_pesagem INTEGER, tamanho_seq_pesagem INTEGER, porta VARCHAR(100), sleep INTEGER, caracter_estab VARCHAR(5), caracter_zerada VARCHAR(5), mascara_string_peso VARCHAR(60), utiliza_estabilizacao_balanca INTEGER, tamanho_string INTEGER, numero_decimais INTEGER, inicio_string INTEGER, fim_string INTEGER, posicoes_peso INTEGER, posicoes_estab INTEGER, quantidade_verificacao_peso INTEGER, variacao_verificacao_peso NUMERIC(12,3), bits_segundos INTEGER, bits_dados INTEGER, bits_parada NUMERIC(3,1), paridade VARCHAR(20), controle_fluxo VARCHAR(20), intervalo_peso INTEGER);
@INDEX kovra_pcp.ix_parametro_balanca_item ON parametro_balanca_item (id_parametro_balanca)
CREATE TABLE kovra_pcp.pallet (id_pallet NUMERIC(12,0) NOT NULL PRIMARY KEY, sequencial_produto NUMERIC(12,0), id_endereco_almoxarifado NUMERIC(12,0), id_camara NUMERIC(10,0), data_abertura TIMESTAMP, data_encerramento TIMESTAMP, usuario_abertura VARCHAR(30), usuario_encerramento VARCHAR(30), destino VARCHAR(10), situacao VARCHAR(1), codigo_almoxarifado NUMERIC(10,0), codigo_cliente NUMERIC(12,0), id_contrato NUMERIC(12,0), peso NUMERIC(12,3), data_alocacao TIMESTAMP, usuario_alocacao VARCHAR(30), id_ordem_venda NUMERIC(12,0), id_destino_abate NUMERIC(10,0), desmontar_automatico INTEGER, tipo VARCHAR(1), nome_terminal VARCHAR(30));
@INDEX kovra_pcp.ix_pallet_endereco ON pallet (id_endereco_almoxarifado, data_alocacao)
@INDEX kovra_pcp.ix_pallet_data_alocacao ON pallet (data_alocacao)
CREATE TABLE kovra_pcp.quarteio (id_quarteio NUMERIC(12,0) NOT NULL PRIMARY KEY, codigo_almoxarifado NUMERIC(10,0), id_endereco_almoxarifado NUMERIC(12,0), sequencial_produto NUMERIC(12,0), id_carcaca_pesagem NUMERIC(12,0), data_movimentacao TIMESTAMP, peso NUMERIC(12,3), tara NUMERIC(12,3), usuario_criacao VARCHAR(30), id_linha_producao NUMERIC(10,0), forma_pesagem VARCHAR(1), tipo_peca INTEGER, id_lote_entrada_saida NUMERIC(12,0), id_registro_abate NUMERIC(13,0), banda INTEGER, origem VARCHAR(1), historico_estoque VARCHAR(100), id_pallet NUMERIC(12,0), nome_terminal VARCHAR(30), id_tabela_pcp NUMERIC(12,0), id_lote_entrada NUMERIC(12,0), id_lote_anterior NUMERIC(12,0), data_estorno TIMESTAMP, usuario_estorno VARCHAR(30));
@INDEX kovra_pcp.ix_quarteio_linha_data ON quarteio (id_linha_producao, data_movimentacao)
@INDEX kovra_pcp.ix_quarteio_lote ON quarteio (id_lote_entrada)
@INDEX kovra_pcp.ix_quarteio_pallet ON quarteio (id_pallet)
@INDEX kovra_pcp.ix_quarteio_registro ON quarteio (id_registro_abate, banda, tipo_peca)
CREATE TABLE kovra_pcp.lote_entrada (id_lote_entrada NUMERIC(12,0) NOT NULL PRIMARY KEY, numero_caixa VARCHAR(30), data_producao TIMESTAMP, sequencial_produto NUMERIC(12,0), peso NUMERIC(12,3), tipo_movimento NUMERIC(10,0), especie_movimento VARCHAR(10), data_validade TIMESTAMP, quantidade NUMERIC(12,3), tipo_embalagem INTEGER, tara_total NUMERIC(12,3), reimpressao INTEGER, producao INTEGER, reprocessamento INTEGER, tara_embalagem NUMERIC(12,3), tara_caixa NUMERIC(12,3), id_idioma NUMERIC(10,0), data_impressa TIMESTAMP, codigo_sif VARCHAR(20), codigo_almoxarifado NUMERIC(10,0), id_endereco_almoxarifado NUMERIC(12,0), id_camara NUMERIC(10,0), quarteio INTEGER, id_lote_anterior NUMERIC(12,0), data_abate TIMESTAMP, id_item_recepcao_produto NUMERIC(12,0), id_tabela_pcp NUMERIC(12,0), corte_menor INTEGER, quarteio_sem_corte_menor INTEGER, id_gancheira NUMERIC(12,0), quantidade_gancheira NUMERIC(12,3), id_pallet NUMERIC(12,0), nome_terminal VARCHAR(30), id_linha_producao NUMERIC(10,0), id_parametro_lote NUMERIC(10,0), id_item_tabela_pcp NUMERIC(12,0), id_ordem_venda NUMERIC(12,0), id_item_pedido_lote NUMERIC(12,0), data_etiqueta TIMESTAMP, cancelado INTEGER DEFAULT 0, expedido INTEGER DEFAULT 0, liberado INTEGER, liberado_saida INTEGER, segunda_via INTEGER, usuario_criacao VARCHAR(30));
@INDEX kovra_pcp.ix_lote_entrada_caixa ON lote_entrada (numero_caixa)
@INDEX kovra_pcp.ix_lote_entrada_tabela ON lote_entrada (id_tabela_pcp, sequencial_produto)
@INDEX kovra_pcp.ix_lote_entrada_pallet ON lote_entrada (id_pallet)
-- Stock booked per lot (written by pkg_conta_corrente_lote.incluir).
CREATE TABLE kovra_pcp.conta_corrente_lote (id_lote_entrada NUMERIC(12,0) NOT NULL, sequencial_produto NUMERIC(12,0), codigo_almoxarifado NUMERIC(10,0), numero_caixa VARCHAR(30), data_movimento TIMESTAMP, peso NUMERIC(12,3), tipo_movimento NUMERIC(10,0), usuario VARCHAR(30));
@INDEX kovra_pcp.ix_conta_corrente_lote ON conta_corrente_lote (id_lote_entrada)

@SEQUENCE kovra_pcp.sq_numero_caixa START 1
@SEQUENCE kovra_pcp.sq_pallet START 1
@SEQUENCE kovra_pcp.sq_quarteio START 1
@SEQUENCE kovra_pcp.sq_lote_entrada START 1
@SEQUENCE kovra_pcp.sq_lote_entrada_lote_abate START 1
@SEQUENCE kovra_pcp.sq_producao_automatica START 1
@SEQUENCE kovra_pcp.sq_arquivos_grf_impressao START 1

INSERT INTO kovra.config_kovra (versao_controle_estoque, nome_instalacao) VALUES (2, 'Estação de pesagem');

-- Password hashes of the plant's users for stations on the embedded files, which have no
-- logins of their own: PBKDF2 with a random salt per user, never the password itself.
CREATE TABLE kovra.usuario_senha (usuario VARCHAR(30) NOT NULL PRIMARY KEY, algoritmo VARCHAR(20) NOT NULL, iteracoes INTEGER NOT NULL, sal VARCHAR(64) NOT NULL, hash_senha VARCHAR(128) NOT NULL);

-- How many sets of hock labels the classification layout prints per carcass (0 or empty: one).
ALTER TABLE kovra_pec.parametros ADD COLUMN quantidade_etiquetas INTEGER;
