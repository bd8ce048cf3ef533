-- Demo plant. Placeholders, replaced with SQL literals when loaded:
--   {{TERMINAL}} the station that loads it, {{USER}} the database user of the session,
--   {{DAY:n}} midnight of today + n days, {{AT:n HH:MM}} that day at that time.
INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, sif, cidade, uf) VALUES (1, 'Frigorífico Modelo Ltda', 'FRIGOMODELO', '11.222.333/0001-44', '1234', 'Campo Verde', 'MT');
INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, sif, cidade, uf) VALUES (2, 'Frigorífico Sul S/A', 'FRIGOSUL', '55.666.777/0001-88', '4321', 'Pelotas', 'RS');
INSERT INTO kovra_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (10, 1, 'PRODUCAO MATRIZ');
INSERT INTO kovra_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (20, 2, 'PRODUCAO FILIAL');
INSERT INTO kovra_mat.camara (id_camara, codigo_camara, descricao, numero_camara, tipo_camara, codigo_empresa) VALUES (1, 1, 'CAMARA 01 - RESFRIAMENTO', 1, 'P', 1);
INSERT INTO kovra_mat.camara (id_camara, codigo_camara, descricao, numero_camara, tipo_camara, codigo_empresa) VALUES (2, 2, 'CAMARA 02 - ESTOCAGEM', 2, 'P', 1);
INSERT INTO kovra_mat.camara (id_camara, codigo_camara, descricao, numero_camara, tipo_camara, codigo_empresa) VALUES (3, 11, 'CAMARA FILIAL', 1, 'P', 2);
INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, busca, ativo, unico, alocado, situacao, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos) VALUES (100, 10, 1, 'TRILHO 01', 'T01', 1, 0, 0, 'L', 'C', 60, 'C', 1);
INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, busca, ativo, unico, alocado, situacao, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos) VALUES (101, 10, 1, 'TRILHO 02', 'T02', 1, 0, 0, 'L', 'C', 60, 'C', 1);
INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, busca, ativo, unico, alocado, situacao, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos) VALUES (102, 10, 2, 'POSICAO 01-A', 'P01A', 1, 1, 0, 'L', 'U', 1, 'C', 0);
INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, busca, ativo, unico, alocado, situacao, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos) VALUES (200, 20, 3, 'TRILHO FILIAL', 'TF1', 1, 0, 0, 'L', 'C', 40, 'C', 1);
INSERT INTO kovra_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada) VALUES (501, 'ENTRADA PRODUCAO QUARTEIO', 'PRD');
INSERT INTO kovra_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada) VALUES (502, 'SAIDA PRODUCAO QUARTEIO', 'PRD');
INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_almoxarifado) VALUES (9001, 'QUARTO TRASEIRO', 10);
INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_almoxarifado) VALUES (9002, 'PONTA DE AGULHA', 10);
INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_almoxarifado) VALUES (9003, 'QUARTO DIANTEIRO', 10);
INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_almoxarifado) VALUES (9101, 'PICANHA', 10);
INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_almoxarifado) VALUES (9102, 'ALCATRA', 10);
INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_almoxarifado) VALUES (9301, 'MEIA CARCACA', 10);
INSERT INTO kovra_ven.embalagem (id_embalagem, descricao, peso) VALUES (1, 'CAIXA PAPELAO 30KG', 0.85);
INSERT INTO kovra_ven.embalagem (id_embalagem, descricao, peso) VALUES (2, 'SACO PLASTICO VACUO', 0.05);
INSERT INTO kovra_pcp.familia (id_familia, codigo_familia, descricao, referencia_rastreabilidade) VALUES (1, 'TRAS', 'TRASEIRO', 1);
INSERT INTO kovra_pcp.familia (id_familia, codigo_familia, descricao, referencia_rastreabilidade) VALUES (2, 'PA', 'PONTA DE AGULHA', 2);
INSERT INTO kovra_pcp.familia (id_familia, codigo_familia, descricao, referencia_rastreabilidade) VALUES (3, 'DIANT', 'DIANTEIRO', 3);
INSERT INTO kovra_pcp.familia (id_familia, codigo_familia, descricao, referencia_rastreabilidade) VALUES (4, 'CORTES', 'CORTES DESOSSA', 0);
INSERT INTO kovra_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia) VALUES (1, 'G01', 'QUARTOS TRASEIROS', 1);
INSERT INTO kovra_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia) VALUES (2, 'G02', 'PONTAS DE AGULHA', 2);
INSERT INTO kovra_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia) VALUES (3, 'G03', 'QUARTOS DIANTEIROS', 3);
INSERT INTO kovra_pcp.grupo (id_grupo, codigo_grupo, descricao, id_familia) VALUES (4, 'G04', 'CORTES NOBRES', 4);
INSERT INTO kovra_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material, sequencial_produto) VALUES (1, 1, 9301, 3001);
INSERT INTO kovra_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material, sequencial_produto) VALUES (2, 2, 9301, 3001);
INSERT INTO kovra_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material, sequencial_produto) VALUES (3, 3, 9301, 3001);
INSERT INTO kovra_pcp.grupo_materia_prima (id_grupo_materia_prima, id_grupo, id_familia_materia_prima, codigo_material) VALUES (1, 1, 1, 9301);
INSERT INTO kovra_pcp.grupo_materia_prima (id_grupo_materia_prima, id_grupo, id_familia_materia_prima, codigo_material) VALUES (2, 2, 2, 9301);
INSERT INTO kovra_pcp.grupo_materia_prima (id_grupo_materia_prima, id_grupo, id_familia_materia_prima, codigo_material) VALUES (3, 3, 3, 9301);
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (1001, '1001', 'QUARTO TRASEIRO BOVINO RESFRIADO', 9001, 1, 1, 'M', 1, 'QT', 1, 3.2, 1.5, 15, 1, 60, 20, 'P', 30, 120, 1, 1, 0.05, 0, 2, 1);
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (1002, '1002', 'PONTA DE AGULHA BOVINA RESFRIADA', 9002, 2, 1, 'M', 1, 'PA', 1, 3.2, 1.5, 15, 1, 25, 30, 'P', 10, 45, 0, 2, 0.05, 0, 2, 1);
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (1003, '1003', 'QUARTO DIANTEIRO BOVINO RESFRIADO', 9003, 3, 1, 'M', 1, 'QD', 1, 3.2, 1.5, 15, 1, 55, 20, 'P', 30, 110, 0, 3, 0.05, 0, 2, 1);
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (2001, '2001', 'PICANHA BOVINA RESFRIADA A VACUO', 9101, 4, 1, 'M', 1, 'CN', 0, 0, 0, 30, 12, 18, 48, 'P', 0, 0, 0, 4, 0.05, 0.85, 1, 1);
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (2002, '2002', 'ALCATRA BOVINA RESFRIADA A VACUO', 9102, 4, 1, 'M', 1, 'CN', 0, 0, 0, 30, 8, 22, 48, 'P', 0, 0, 0, 4, 0.05, 0.85, 1, 1);
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (3001, '3001', 'MEIA CARCACA BOVINA', 9301, NULL, 1, 'M', 1, 'MC', 1, 0, 0, 7, 1, 125, 0, 'S', 0, 0, 0, 0, 0, 0, NULL, 0);
INSERT INTO kovra_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1001, 1);
INSERT INTO kovra_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1002, 1);
INSERT INTO kovra_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1003, 1);
INSERT INTO kovra_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1002, 2);
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, codigo_fabrica, codigo_almoxarifado_producao, id_endereco_almoxarifado, tipo_processo, desativar_controle_pc_produz, dias_limite_data_abate, ativa) VALUES (1, 1, 'GANCHEIRA TENDAL 01', '01', 10, 100, 'T', 0, 5, 1);
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, codigo_fabrica, codigo_almoxarifado_producao, id_endereco_almoxarifado, tipo_processo, desativar_controle_pc_produz, dias_limite_data_abate, ativa) VALUES (2, 1, 'DESOSSA 01', '01', 10, 101, 'D', 1, 5, 1);
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, codigo_fabrica, codigo_almoxarifado_producao, id_endereco_almoxarifado, tipo_processo, desativar_controle_pc_produz, dias_limite_data_abate, ativa) VALUES (3, 2, 'TENDAL FILIAL', '02', 20, 200, 'T', 0, 5, 1);
INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (1, {{USER}});
INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (2, {{USER}});
INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (3, {{USER}});
INSERT INTO kovra_pcp.parametro_lote (id_parametro_lote, descricao, numero_lote, valida_peso) VALUES (1, 'LOTE PRODUCAO', 1, 1);
INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, id_familia, descricao, origem, situacao, prioridade, operacao, id_ordem_venda, data_programacao, data_encerramento) VALUES (5001, 1, 1, 2, 'QUARTEIO TENDAL - DIA', 'T', 'A', 1, 'P', NULL, {{DAY:0}}, NULL);
INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, id_familia, descricao, origem, situacao, prioridade, operacao, id_ordem_venda, data_programacao, data_encerramento) VALUES (5002, 1, 2, 4, 'DESOSSA CORTES NOBRES', 'P', 'A', 1, 'P', NULL, {{DAY:0}}, NULL);
INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, id_familia, descricao, origem, situacao, prioridade, operacao, id_ordem_venda, data_programacao, data_encerramento) VALUES (5003, 2, 3, 2, 'QUARTEIO FILIAL', 'T', 'A', 1, 'P', NULL, {{DAY:0}}, NULL);
INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, codigo_empresa, id_linha_producao, id_familia, descricao, origem, situacao, prioridade, operacao, id_ordem_venda, data_programacao, data_encerramento) VALUES (4999, 1, 1, 2, 'QUARTEIO TENDAL - ONTEM', 'T', 'E', 2, 'P', NULL, {{DAY:-1}}, {{AT:-1 18:00}});
INSERT INTO kovra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, usuario) VALUES (1, 5001, 'A', {{AT:0 06:00}}, NULL, {{USER}});
INSERT INTO kovra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, usuario) VALUES (2, 5002, 'A', {{AT:0 06:00}}, NULL, {{USER}});
INSERT INTO kovra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, usuario) VALUES (3, 5003, 'A', {{AT:0 06:00}}, NULL, {{USER}});
INSERT INTO kovra_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao, data_inicio, data_fim, usuario) VALUES (4, 4999, 'E', {{AT:-1 06:00}}, {{AT:-1 18:00}}, {{USER}});
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, limite_minimo_peso, limite_maximo_peso, fator_rastreabilidade_desossa, quantidade) VALUES (1, 5001, 1002, 1, 10, 45, 1, 400);
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, limite_minimo_peso, limite_maximo_peso, fator_rastreabilidade_desossa, quantidade) VALUES (2, 5001, 1001, 1, 30, 120, 1, 400);
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, limite_minimo_peso, limite_maximo_peso, fator_rastreabilidade_desossa, quantidade) VALUES (3, 5001, 1003, 1, 30, 110, 1, 400);
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, limite_minimo_peso, limite_maximo_peso, fator_rastreabilidade_desossa, quantidade) VALUES (4, 5002, 2001, 1, 0, 0, 2, 300);
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, limite_minimo_peso, limite_maximo_peso, fator_rastreabilidade_desossa, quantidade) VALUES (5, 5002, 2002, 1, 0, 0, 2, 300);
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, limite_minimo_peso, limite_maximo_peso, fator_rastreabilidade_desossa, quantidade) VALUES (6, 5003, 1002, 1, 10, 45, 1, 200);
INSERT INTO kovra_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, codigo_empresa, id_linha_producao, data_abate) VALUES (1, 5001, 3001, 1, 1, {{DAY:-1}});
INSERT INTO kovra_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, sequencial_produto, codigo_empresa, id_linha_producao, data_abate) VALUES (2, 5003, 3001, 2, 3, {{DAY:-1}});
INSERT INTO kovra_pcp.parametros (codigo_empresa, tipo_mov_quarteio_entrada, tipo_mov_quarteio_saida, tara_carretilha, tara_gancheira, limite_peso_minimo_quarteio, utiliza_bloq_mot_desclas_quart, imprime_etiq_estoque_quartos, layout_quarteio, layout_gancheira, desmontar_gancheira_automatic, imprimir_etq_gancheira_pallet, validar_padrao_etq_rastreab, padrao_etq_rastreabilidade, bloqueia_quarteio_pesagem_conf, limite_tempo_estorno_etiqueta, pecas_maxima_gancheira, informa_camara_enderecamento, mensagem_automatica, imp_etiqueta_montagem_pallet) VALUES (1, 501, 502, 1.5, 3.2, 50, 0, 1, 1, 2, 1, 1, 0, 'N', 0, 5, 0, 0, 0, 0);
INSERT INTO kovra_pcp.parametros (codigo_empresa, tipo_mov_quarteio_entrada, tipo_mov_quarteio_saida, tara_carretilha, tara_gancheira, limite_peso_minimo_quarteio, utiliza_bloq_mot_desclas_quart, imprime_etiq_estoque_quartos, layout_quarteio, layout_gancheira, desmontar_gancheira_automatic, imprimir_etq_gancheira_pallet, validar_padrao_etq_rastreab, padrao_etq_rastreabilidade, bloqueia_quarteio_pesagem_conf, limite_tempo_estorno_etiqueta, pecas_maxima_gancheira, informa_camara_enderecamento, mensagem_automatica, imp_etiqueta_montagem_pallet) VALUES (2, 501, 502, 1.5, 3.2, 50, 0, 1, 1, 2, 1, 0, 0, 'N', 0, 5, 0, 0, 0, 0);
INSERT INTO kovra_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa) VALUES (1, '00000000', 0);
INSERT INTO kovra_pcp.parametro_numero_etiqueta (codigo_empresa, formato_numero_caixa, imprime_empresa) VALUES (2, '00000000', 0);
INSERT INTO kovra_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave, codigo_empresa) VALUES (1, 'ETIQUETA RASTREABILIDADE', 16, 1);
INSERT INTO kovra_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave, codigo_empresa) VALUES (2, 'ETIQUETA CAIXA', 8, 1);
INSERT INTO kovra_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES (1, 1, 'ID_REGISTRO_ABATE', 2, 13);
INSERT INTO kovra_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES (2, 2, 'NUMERO_CAIXA', 1, 8);
INSERT INTO kovra_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES (3, 2, 'CODIGO_FABRICA', 9, 3);
INSERT INTO kovra_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) VALUES (1, {{USER}}, 'T', 'L');
INSERT INTO kovra_pcp.parametro_usuario_estorno (codigo_empresa, usuario, tipo_permissao_estorno, forma_leitura) VALUES (2, {{USER}}, 'P', 'L');
INSERT INTO kovra_rh.funcionario (id_funcionario, nome, username, codigo_empresa, permite_impressao_2_via) VALUES (1, 'SUPERVISOR DE PRODUCAO', {{USER}}, 1, 1);
INSERT INTO kovra_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES (1, 'ETIQUETA DANIFICADA');
INSERT INTO kovra_pcp.motivo_segunda_via (id_motivo_segunda_via, descricao) VALUES (2, 'FALHA NA IMPRESSAO');
INSERT INTO kovra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso, posicao_inicio_seq_pesagem, tamanho_seq_pesagem) VALUES (1, 'INDICADOR SERIAL CONTINUO', 'G', 0, 0, 0);
INSERT INTO kovra_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, balanca, armazena_buffer, porta, sleep, caracter_estab, caracter_zerada, utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao, tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, intervalo_peso, porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, terminal_sem_porta_serial, usa_spool_impressao_etiqueta, porta_impressora_1, resolucao_impressora_zebra) VALUES (1, {{TERMINAL}}, 1, 'INDICADOR SERIAL CONTINUO', 0, 'COM1', 0, 'E', 'O', 1, 1, 7, 3, 2, 3, 3, 2, 3, 0, 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 'COM2', 'L', '', '', 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 0, 'PRN', '1');
INSERT INTO kovra_pcp.parametro_balanca (id_parametro_balanca, estacao, codigo_empresa, balanca, armazena_buffer, porta, sleep, caracter_estab, caracter_zerada, utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao, tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso, bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, intervalo_peso, porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, terminal_sem_porta_serial, usa_spool_impressao_etiqueta, porta_impressora_1, resolucao_impressora_zebra) VALUES (2, {{TERMINAL}}, 2, 'INDICADOR SERIAL CONTINUO', 0, 'COM1', 0, 'E', 'O', 1, 1, 7, 3, 2, 3, 3, 2, 3, 0, 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 'COM2', 'L', '', '', 9600, 8, 1, 'NENHUM', 'NENHUM', 0, 0, 'PRN', '1');
INSERT INTO kovra_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta, detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer) VALUES (1, 1, 1, 1, 'S', '127.0.0.1', 4001, 0, 0, 0, 0);
INSERT INTO kovra_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, ip, ip_porta, detectar_porta_serial, comando_leitura_balanca, protocolo_captura_peso, tamanho_buffer) VALUES (2, 2, 1, 1, 'S', '127.0.0.1', 4001, 0, 0, 0, 0);
INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo, sequencial_produto) VALUES (1, 'BOVINO MACHO', 'M', 3001);
INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo, sequencial_produto) VALUES (2, 'BOVINO FEMEA', 'F', 3001);
INSERT INTO kovra_pec.linha_abate (id_linha_abate, descricao, codigo_empresa) VALUES (1, 'LINHA DE ABATE 01', 1);
INSERT INTO kovra_pec.destino_abate (id_destino_abate, descricao, mercado_interno, tipo_destino, utiliza_controle_peca, modelo_rastreabilidade, validar_sexo_carcaca_quarteio) VALUES (1, 'MERCADO INTERNO', 1, 'D', 0, 'N', 0);
INSERT INTO kovra_pec.motivo_desclassificacao (sigla, descricao) VALUES ('CT', 'CONTUSAO');
INSERT INTO kovra_pec.parametros (codigo_empresa, layout_etiqueta_classificacao, layout_etiqueta_garrao) VALUES (1, 3, 3);
INSERT INTO kovra_pec.parametros (codigo_empresa, layout_etiqueta_classificacao, layout_etiqueta_garrao) VALUES (2, 3, 3);
INSERT INTO kovra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_entidade_proprietario, tipo_abate, data_compra) VALUES (1, 1, 7001, 'C', {{DAY:-2}});
INSERT INTO kovra_pec.lote_abate (id_lote_abate, codigo_empresa, id_ordem_compra_gado, id_destino_abate, data_abate) VALUES (1, 1, 1, 1, {{DAY:-1}});
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (101, 1, {{DAY:-1}}, 1, '0001', 701, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (102, 1, {{DAY:-1}}, 2, '0002', 702, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (103, 1, {{DAY:-1}}, 3, '0003', 703, 2, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (104, 1, {{DAY:-1}}, 4, '0004', 704, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (701, 101, {{AT:-1 09:10}}, 128.4, 127.9, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (702, 102, {{AT:-1 09:12}}, 131.0, 130.2, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (703, 103, {{AT:-1 09:15}}, 110.7, 111.3, 'F', 'NR', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (704, 104, {{AT:-1 09:18}}, 125.2, 124.8, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (1, 'LOGOTIPOS MATRIZ');
INSERT INTO kovra_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo) VALUES (1, 1, 'LOGO.GRF', '~DGR:LOGO.GRF,00008,001,FF00FF00FF00FF00');
INSERT INTO kovra_ven.layout_exp_grf (id_layout_exp, id_pacote_grf) VALUES (1, 1);
INSERT INTO kovra_ven.layout_exp (id_layout_exp, descricao, prefixo, extensao, tipo, id_idioma, ativo, novo_layout, sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES (1, 'ETIQUETA ESTOQUE QUARTEIO', 'ETQ', 'ZPL', 'E', 0, 1, 1,
'SELECT l.numero_caixa AS "NUMERO_CAIXA", p.codigo_produto AS "CODIGO_PRODUTO", p.descricao AS "DESCRICAO",
       TO_CHAR(l.peso, ''FM9990D000'', ''NLS_NUMERIC_CHARACTERS='''',.'''''') AS "PESO",
       TO_CHAR(l.data_producao, ''DD/MM/YYYY'') AS "DATA_PRODUCAO", TO_CHAR(l.data_validade, ''DD/MM/YYYY'') AS "DATA_VALIDADE",
       e.sif AS "SIF", e.razao_social AS "EMPRESA_NOME"
  FROM kovra_pcp.lote_entrada l
  JOIN kovra_ven.produto p ON p.sequencial_produto = l.sequencial_produto
  LEFT JOIN kovra_pcp.linha_producao lp ON lp.id_linha_producao = l.id_linha_producao
  LEFT JOIN kovra_fis.empresa e ON e.codigo_empresa = lp.codigo_empresa
 WHERE l.id_lote_entrada = :ID_LOTE_ENTRADA',
'^XA^CI28
^FO30,20^A0N,32,32^FD<<EMPRESA_NOME>> - SIF <<SIF>>^FS
^FO30,70^A0N,30,30^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO30,120^A0N,60,60^FDPESO LIQ.: <<PESO>> KG^FS
^FO30,200^A0N,26,26^FDPRODUCAO: <<DATA_PRODUCAO>>   VALIDADE: <<DATA_VALIDADE>>^FS
^FO30,250^BY3^BCN,100,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ',
'^XA^CI28
^FO45,30^A0N,48,48^FD<<EMPRESA_NOME>> - SIF <<SIF>>^FS
^FO45,105^A0N,45,45^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO45,180^A0N,90,90^FDPESO LIQ.: <<PESO>> KG^FS
^FO45,300^A0N,39,39^FDPRODUCAO: <<DATA_PRODUCAO>>   VALIDADE: <<DATA_VALIDADE>>^FS
^FO45,375^BY4^BCN,150,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ',
'^XA^CI28
^FO90,60^A0N,96,96^FD<<EMPRESA_NOME>> - SIF <<SIF>>^FS
^FO90,210^A0N,90,90^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS
^FO90,360^A0N,180,180^FDPESO LIQ.: <<PESO>> KG^FS
^FO90,600^A0N,78,78^FDPRODUCAO: <<DATA_PRODUCAO>>   VALIDADE: <<DATA_VALIDADE>>^FS
^FO90,750^BY8^BCN,300,Y,N,N^FD<<NUMERO_CAIXA>>^FS
^XZ');
INSERT INTO kovra_ven.layout_exp (id_layout_exp, descricao, prefixo, extensao, tipo, id_idioma, ativo, novo_layout, sql) VALUES (2, 'ETIQUETA GANCHEIRA', 'GAN', 'ZPL', 'G', 0, 1, 0,
'SELECT p.id_pallet AS "ID_PALLET", p.nome_terminal AS "TERMINAL", p.data_abertura AS "DATA_ABERTURA",
       (SELECT SUM(q.peso) FROM kovra_pcp.quarteio q WHERE q.id_pallet = p.id_pallet AND q.data_estorno IS NULL) AS "PESO",
       (SELECT COUNT(*) FROM kovra_pcp.quarteio q WHERE q.id_pallet = p.id_pallet AND q.data_estorno IS NULL) AS "PECAS"
  FROM kovra_pcp.pallet p
 WHERE p.id_pallet = :ID_PALLET');
INSERT INTO kovra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo, nome) VALUES (21, 2, 1, 0, 'INICIO');
INSERT INTO kovra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo, nome) VALUES (22, 2, 2, 0, 'GANCHEIRA');
INSERT INTO kovra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo, nome) VALUES (23, 2, 3, 0, 'PESO');
INSERT INTO kovra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo, nome) VALUES (24, 2, 4, 0, 'ABERTURA');
INSERT INTO kovra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo, nome) VALUES (25, 2, 5, 0, 'CODIGO');
INSERT INTO kovra_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, fixo, nome) VALUES (26, 2, 6, 0, 'FIM');
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (201, 21, 1, 'INICIO', 'C', '^XA^CI28', NULL, 8, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (202, 22, 1, 'TITULO', 'C', '^FO30,30^A0N,40,40^FDGANCHEIRA ', NULL, 0, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (203, 22, 2, 'PALLET', 'V', 'ID_PALLET', 'FM00000000', 8, 1);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (204, 22, 3, 'FS', 'C', '^FS', NULL, 3, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (205, 23, 1, 'TITULO', 'C', '^FO30,90^A0N,34,34^FDPESO: ', NULL, 0, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (206, 23, 2, 'PESO', 'V', 'PESO', '999G990D000', 12, 1);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (207, 23, 3, 'UNIDADE', 'C', ' KG^FS', NULL, 6, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (208, 24, 1, 'TITULO', 'C', '^FO30,140^A0N,28,28^FDABERTURA: ', NULL, 0, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (209, 24, 2, 'DATA', 'V', 'DATA_ABERTURA', 'DD/MM/YYYY HH24:MI', 16, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (210, 24, 3, 'FS', 'C', '^FS', NULL, 3, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (211, 25, 1, 'BARRAS', 'C', '^FO30,190^BY3^BCN,90,Y,N,N^FD', NULL, 0, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (212, 25, 2, 'PALLET', 'V', 'ID_PALLET', 'FM00000000', 8, 1);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (213, 25, 3, 'FS', 'C', '^FS', NULL, 3, 0);
INSERT INTO kovra_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, nome, tipo, conteudo, formato, tamanho, elimina_espaco_vazio) VALUES (214, 26, 1, 'FIM', 'C', '^XZ', NULL, 3, 0);
INSERT INTO kovra_ven.layout_exp (id_layout_exp, descricao, prefixo, extensao, tipo, id_idioma, ativo, novo_layout, sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES (3, 'ETIQUETA GARRAO', 'GAR', 'ZPL', 'R', 0, 1, 1,
'SELECT ''R'' || TO_CHAR(r.id_registro_abate, ''FM0000000000000'') || s.banda || CAST(t.origem AS VARCHAR(1)) AS "ETIQUETA",
       s.banda AS "BANDA", t.origem AS "ORIGEM", r.cracha AS "CRACHA", r.sequencia_abate AS "SEQUENCIA",
       TO_CHAR(r.data_abate, ''DD/MM/YYYY'') AS "DATA_ABATE"
  FROM kovra_pec.registro_abate r
 CROSS JOIN (SELECT ''A'' AS banda UNION ALL SELECT ''B'') s
 CROSS JOIN (SELECT 1 AS origem UNION ALL SELECT 2 UNION ALL SELECT 3) t
 WHERE r.id_carcaca_pesagem = :ID_CARCACA_PESAGEM',
'^XA^CI28
^FO30,20^A0N,30,30^FDSEQ. <<SEQUENCIA>>  ABATE <<DATA_ABATE>>  LADO <<BANDA>>^FS
^FO30,70^BY2^BCN,90,Y,N,N^FD<<ETIQUETA>>^FS
^XZ',
'^XA^CI28
^FO45,30^A0N,45,45^FDSEQ. <<SEQUENCIA>>  ABATE <<DATA_ABATE>>  LADO <<BANDA>>^FS
^FO45,105^BY3^BCN,135,Y,N,N^FD<<ETIQUETA>>^FS
^XZ',
'^XA^CI28
^FO90,60^A0N,90,90^FDSEQ. <<SEQUENCIA>>  ABATE <<DATA_ABATE>>  LADO <<BANDA>>^FS
^FO90,210^BY6^BCN,270,Y,N,N^FD<<ETIQUETA>>^FS
^XZ');
-- Today's quartering on the hook-rail line: both sides of the first two carcasses of
-- yesterday's slaughter (the other two still wait on the rail), one weighing reversed and
-- weighed again, the hind quarters hung on two hook-rail pallets, the first one already
-- allocated to its address.
INSERT INTO kovra_pcp.pallet (id_pallet, sequencial_produto, id_endereco_almoxarifado, id_camara, data_abertura, data_encerramento, usuario_abertura, usuario_encerramento, situacao, codigo_almoxarifado, peso, data_alocacao, usuario_alocacao, desmontar_automatico, tipo, nome_terminal) VALUES (11, 1001, 100, 1, {{AT:0 06:15}}, {{AT:0 06:25}}, {{USER}}, {{USER}}, 'F', 10, 122.2, {{AT:0 06:50}}, {{USER}}, 1, 'M', {{TERMINAL}});
INSERT INTO kovra_pcp.pallet (id_pallet, sequencial_produto, id_endereco_almoxarifado, id_camara, data_abertura, data_encerramento, usuario_abertura, usuario_encerramento, situacao, codigo_almoxarifado, peso, data_alocacao, usuario_alocacao, desmontar_automatico, tipo, nome_terminal) VALUES (12, 1001, NULL, NULL, {{AT:0 06:31}}, NULL, {{USER}}, NULL, 'A', 10, 124.7, NULL, NULL, 1, 'M', {{TERMINAL}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (201, '00000201', {{DAY:0}}, 1001, 61.4, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, 11, {{TERMINAL}}, 1, 1, 2, {{AT:0 06:15}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (101, 10, 1001, 701, {{AT:0 06:15}}, 61.4, 1.5, {{USER}}, 1, 1, 101, 1, 'G', 11, {{TERMINAL}}, 5001, 201, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (201, 1001, 10, '00000201', {{AT:0 06:15}}, 61.4, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (202, '00000202', {{DAY:0}}, 1003, 47.2, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 3, {{AT:0 06:16}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (102, 10, 1003, 701, {{AT:0 06:16}}, 47.2, 1.5, {{USER}}, 1, 3, 101, 1, 'G', NULL, {{TERMINAL}}, 5001, 202, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (202, 1003, 10, '00000202', {{AT:0 06:16}}, 47.2, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (203, '00000203', {{DAY:0}}, 1002, 19.3, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 1, {{AT:0 06:17}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (103, 10, 1002, 701, {{AT:0 06:17}}, 19.3, 1.5, {{USER}}, 1, 2, 101, 1, 'G', NULL, {{TERMINAL}}, 5001, 203, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (203, 1002, 10, '00000203', {{AT:0 06:17}}, 19.3, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (204, '00000204', {{DAY:0}}, 1001, 60.8, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, 11, {{TERMINAL}}, 1, 1, 2, {{AT:0 06:21}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (104, 10, 1001, 701, {{AT:0 06:21}}, 60.8, 1.5, {{USER}}, 1, 1, 101, 2, 'G', 11, {{TERMINAL}}, 5001, 204, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (204, 1001, 10, '00000204', {{AT:0 06:21}}, 60.8, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (205, '00000205', {{DAY:0}}, 1003, 47.6, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 3, {{AT:0 06:22}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (105, 10, 1003, 701, {{AT:0 06:22}}, 47.6, 1.5, {{USER}}, 1, 3, 101, 2, 'G', NULL, {{TERMINAL}}, 5001, 205, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (205, 1003, 10, '00000205', {{AT:0 06:22}}, 47.6, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (206, '00000206', {{DAY:0}}, 1002, 19.1, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 1, {{AT:0 06:23}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (106, 10, 1002, 701, {{AT:0 06:23}}, 19.1, 1.5, {{USER}}, 1, 2, 101, 2, 'G', NULL, {{TERMINAL}}, 5001, 206, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (206, 1002, 10, '00000206', {{AT:0 06:23}}, 19.1, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (207, '00000207', {{DAY:0}}, 1001, 62.6, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, 12, {{TERMINAL}}, 1, 1, 2, {{AT:0 06:31}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (107, 10, 1001, 702, {{AT:0 06:31}}, 62.6, 1.5, {{USER}}, 1, 1, 102, 1, 'G', 12, {{TERMINAL}}, 5001, 207, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (207, 1001, 10, '00000207', {{AT:0 06:31}}, 62.6, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (208, '00000208', {{DAY:0}}, 1003, 48.3, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 3, {{AT:0 06:32}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (108, 10, 1003, 702, {{AT:0 06:32}}, 48.3, 1.5, {{USER}}, 1, 3, 102, 1, 'G', NULL, {{TERMINAL}}, 5001, 208, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (208, 1003, 10, '00000208', {{AT:0 06:32}}, 48.3, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (209, '00000209', {{DAY:0}}, 1002, 19.7, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 1, {{AT:0 06:33}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (109, 10, 1002, 702, {{AT:0 06:33}}, 19.7, 1.5, {{USER}}, 1, 2, 102, 1, 'G', NULL, {{TERMINAL}}, 5001, 209, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (209, 1002, 10, '00000209', {{AT:0 06:33}}, 19.7, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (210, '00000210', {{DAY:0}}, 1001, 62.1, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, 12, {{TERMINAL}}, 1, 1, 2, {{AT:0 06:37}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (110, 10, 1001, 702, {{AT:0 06:37}}, 62.1, 1.5, {{USER}}, 1, 1, 102, 2, 'G', 12, {{TERMINAL}}, 5001, 210, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (210, 1001, 10, '00000210', {{AT:0 06:37}}, 62.1, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (211, '00000211', {{DAY:0}}, 1003, 47.9, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 3, {{AT:0 06:38}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (111, 10, 1003, 702, {{AT:0 06:38}}, 47.9, 1.5, {{USER}}, 1, 3, 102, 2, 'G', NULL, {{TERMINAL}}, 5001, 211, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (211, 1003, 10, '00000211', {{AT:0 06:38}}, 47.9, 501, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (212, '00000212', {{DAY:0}}, 1002, 9.8, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 1, {{AT:0 06:40}}, 1, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (112, 10, 1002, 702, {{AT:0 06:40}}, 9.8, 1.5, {{USER}}, 1, 2, 102, 2, 'G', NULL, {{TERMINAL}}, 5001, 212, {{AT:0 06:41}}, {{USER}});
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento, especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao, producao, reprocessamento, codigo_sif, codigo_almoxarifado, quarteio, data_abate, id_tabela_pcp, corte_menor, id_pallet, nome_terminal, id_linha_producao, id_parametro_lote, id_item_tabela_pcp, data_etiqueta, cancelado, segunda_via, usuario_criacao) VALUES (213, '00000213', {{DAY:0}}, 1002, 19.8, 501, 'PRD', {{DAY:15}}, 1, 1, 1.5, 0, 1, 0, '1234', 10, 1, {{DAY:-1}}, 5001, 0, NULL, {{TERMINAL}}, 1, 1, 1, {{AT:0 06:42}}, 0, 0, {{USER}});
INSERT INTO kovra_pcp.quarteio (id_quarteio, codigo_almoxarifado, sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao, tipo_peca, id_registro_abate, banda, origem, id_pallet, nome_terminal, id_tabela_pcp, id_lote_entrada, data_estorno, usuario_estorno) VALUES (113, 10, 1002, 702, {{AT:0 06:42}}, 19.8, 1.5, {{USER}}, 1, 2, 102, 2, 'G', NULL, {{TERMINAL}}, 5001, 213, NULL, NULL);
INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario) VALUES (213, 1002, 10, '00000213', {{AT:0 06:42}}, 19.8, 501, {{USER}});
-- A hook-rail shift on line 1: the station's scale answers on COM3 and its barcode reader on
-- COM4 (KOVRA_DEVICE_DIR maps them to the simulator's pseudo-terminals in demos and tests).
UPDATE kovra_pcp.parametro_balanca SET porta = 'COM3', porta_leitor = 'COM4', tipo_leitor = 'S' WHERE id_parametro_balanca IN (1, 2);
-- More storage addresses of the production store; the last one is out of use.
INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, busca, ativo, unico, alocado, situacao, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos) VALUES (103, 10, 1, 'TRILHO 03', 'T03', 1, 0, 0, 'L', 'C', 60, 'C', 1);
INSERT INTO kovra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, busca, ativo, unico, alocado, situacao, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos) VALUES (104, 10, 1, 'TRILHO 04 (DESATIVADO)', 'T04', 0, 0, 0, 'L', 'C', 60, 'C', 1);
-- Pin-bone ends of the order's family beside the plain one: a heifer cut (female only, sex
-- checked), one sold with its trolley and hook ("CCO", tares from the parameters) and a
-- frozen one that is not on today's order.
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (1004, '1004', 'PONTA DE AGULHA NOVILHA RESFRIADA', 9002, 2, 1, 'F', 0, 'PA', 1, 3.2, 1.5, 15, 1, 22, 30, 'P', 10, 45, 0, 2, 0.05, 0, 2, 1);
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (1005, '1005', 'PONTA DE AGULHA NA CARRETILHA (CCO)', 9002, 2, 1, 'M', 0, 'CCO', 1, 0, 0, 10, 1, 30, 30, 'P', 10, 45, 0, 2, 0.05, 0, 2, 0);
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_grupo, codigo_empresa, sexo, ignorar_sexo, tipo_classificacao, utiliza_gancheira, tara_gancheira, tara_carretilha, dias_validade, quantidade_embalagem, peso_liquido, quantidade_caixa_pallet, forma_movimentacao, limite_peso_minimo, limite_peso_maximo, quarto_traseiro, tipo_peca, embalagem_individual, embalagem_coletiva, id_embalagem, imprime_etiqueta_quarteio) VALUES (1006, '1006', 'PONTA DE AGULHA BOVINA CONGELADA', 9002, 2, 1, 'M', 1, 'PA', 1, 3.2, 1.5, 180, 1, 25, 30, 'P', 10, 45, 0, 2, 0.05, 0, 2, 1);
INSERT INTO kovra_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1004, 2);
INSERT INTO kovra_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1005, 1);
INSERT INTO kovra_pcp.parametro_quarteio_especie (sequencial_produto, id_especie_gado) VALUES (1006, 1);
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, limite_minimo_peso, limite_maximo_peso, fator_rastreabilidade_desossa, quantidade) VALUES (7, 5001, 1004, 1, 10, 45, 1, 100);
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_parametro_lote, limite_minimo_peso, limite_maximo_peso, fator_rastreabilidade_desossa, quantidade) VALUES (8, 5001, 1005, 1, 10, 45, 1, 100);
-- Disqualification reasons: a bruise is tolerated on the plain pin-bone end by its quartering
-- parameters; a haematoma is not.
INSERT INTO kovra_pec.motivo_desclassificacao (sigla, descricao) VALUES ('HM', 'HEMATOMA');
INSERT INTO kovra_pec.motivo_desclassificacao (sigla, descricao) VALUES ('GD', 'GORDURA EXCESSIVA');
INSERT INTO kovra_pcp.parametro_quarteio_motivo (sequencial_produto, sigla) VALUES (1002, 'CT');
INSERT INTO kovra_pcp.parametro_quarteio_motivo (sequencial_produto, sigla) VALUES (1002, 'GD');
INSERT INTO kovra_pec.motivo_desclass_quarteio (sigla_motivo_desclassificacao, sequencial_produto) VALUES ('CT', 1002);
INSERT INTO kovra_pec.motivo_desclass_quarteio (sigla_motivo_desclassificacao, sequencial_produto) VALUES ('CT', 1005);
-- Yesterday's slaughter, still on the rail: labels R<13-digit record><side><type>, e.g.
-- R0000000000105A2. 105 is plain; 106 was check-weighed and released on both sides; 107 was
-- check-weighed but its cold weight is above the hot one, so it is held; 108 came out of the
-- chamber too late (slaughtered nine days ago, the line allows five); 109 is a heifer;
-- 110 had its pin-bone ends taken already (marked on the record); 111 carries a bruise and
-- 112 a haematoma.
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (105, 1, {{DAY:-1}}, 5, '0005', 705, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (106, 1, {{DAY:-1}}, 6, '0006', 706, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (107, 1, {{DAY:-1}}, 7, '0007', 707, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (108, 1, {{DAY:-9}}, 8, '0008', 708, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (109, 1, {{DAY:-1}}, 9, '0009', 709, 2, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (110, 1, {{DAY:-1}}, 10, '0010', 710, 1, 1, 1, 0, 1, 0, 0, 1, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (111, 1, {{DAY:-1}}, 11, '0011', 711, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, id_carcaca_pesagem, id_especie, id_lote_abate, id_linha_abate, a1, a2, a3, b1, b2, b3) VALUES (112, 1, {{DAY:-1}}, 12, '0012', 712, 1, 1, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (705, 105, {{AT:-1 09:21}}, 126.0, 125.4, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (706, 106, {{AT:-1 09:24}}, 129.3, 128.8, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (707, 107, {{AT:-1 09:27}}, 122.5, 122.1, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (708, 108, {{AT:-9 10:02}}, 127.7, 127.1, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (709, 109, {{AT:-1 09:33}}, 104.9, 105.2, 'F', 'NR', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (710, 110, {{AT:-1 09:36}}, 130.4, 130.0, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (711, 111, {{AT:-1 09:39}}, 124.6, 124.0, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, data_pesagem, peso1, peso2, sexo, classificacao, sequencial_produto_carcaca_1, sequencial_produto_carcaca_2) VALUES (712, 112, {{AT:-1 09:42}}, 123.8, 123.5, 'M', 'EX', 3001, 3001);
INSERT INTO kovra_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, id_carcaca_pesagem, motivo_desclassificacao) VALUES (1, 111, 711, 'CT');
INSERT INTO kovra_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, id_carcaca_pesagem, motivo_desclassificacao) VALUES (2, 112, 712, 'HM');
INSERT INTO kovra_pec.carcaca_pesagem_conferencia (id_carcaca_pesagem_conferencia, id_registro_abate, banda, peso_conferencia, situacao, data) VALUES (1, 106, 1, 127.9, 'L', {{AT:0 05:10}});
INSERT INTO kovra_pec.carcaca_pesagem_conferencia (id_carcaca_pesagem_conferencia, id_registro_abate, banda, peso_conferencia, situacao, data) VALUES (2, 106, 2, 127.5, 'L', {{AT:0 05:11}});
INSERT INTO kovra_pec.carcaca_pesagem_conferencia (id_carcaca_pesagem_conferencia, id_registro_abate, banda, peso_conferencia, situacao, data) VALUES (3, 107, 1, 123.4, 'B', {{AT:0 05:13}});
INSERT INTO kovra_pec.carcaca_pesagem_conferencia (id_carcaca_pesagem_conferencia, id_registro_abate, banda, peso_conferencia, situacao, data) VALUES (4, 107, 2, 123.0, 'B', {{AT:0 05:14}});
-- This morning's chamber opening: the carcasses it held, those marked for check-weighing.
INSERT INTO kovra_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, sequencia_abate, codigo_empresa, conferir_pesagem) VALUES (1, 1, 105, 1, 5, 1, 0);
INSERT INTO kovra_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, sequencia_abate, codigo_empresa, conferir_pesagem) VALUES (2, 1, 105, 2, 5, 1, 0);
INSERT INTO kovra_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, sequencia_abate, codigo_empresa, conferir_pesagem) VALUES (3, 1, 106, 1, 6, 1, 1);
INSERT INTO kovra_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, sequencia_abate, codigo_empresa, conferir_pesagem) VALUES (4, 1, 106, 2, 6, 1, 1);
INSERT INTO kovra_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, sequencia_abate, codigo_empresa, conferir_pesagem) VALUES (5, 1, 107, 1, 7, 1, 1);
INSERT INTO kovra_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, sequencia_abate, codigo_empresa, conferir_pesagem) VALUES (6, 1, 107, 2, 7, 1, 1);
INSERT INTO kovra_pec.historico_abertura_camara_item (id_historico_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, sequencia_abate, codigo_empresa, conferir_pesagem) VALUES (7, 2, 111, 1, 11, 1, 0);
-- Yield parameters: which family each quarter product belongs to (by its material), so the
-- weighing screen finds the product of the piece read.
INSERT INTO kovra_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material, sequencial_produto) VALUES (4, 1, 9001, 1001);
INSERT INTO kovra_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material, sequencial_produto) VALUES (5, 2, 9002, 1002);
INSERT INTO kovra_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material, sequencial_produto) VALUES (6, 3, 9003, 1003);
-- Pallet assembly on the hook-rail line: an empty pallet of the production store (label P10)
-- and the box labels the assembly reads, "R" and the eight-digit box number (R00000203 is
-- this morning's pin-bone end 203, not yet on any pallet).
INSERT INTO kovra_pcp.pallet (id_pallet, sequencial_produto, id_endereco_almoxarifado, id_camara, data_abertura, data_encerramento, usuario_abertura, usuario_encerramento, situacao, codigo_almoxarifado, peso, data_alocacao, usuario_alocacao, desmontar_automatico, tipo, nome_terminal) VALUES (10, NULL, NULL, NULL, {{AT:0 06:00}}, NULL, {{USER}}, NULL, 'A', 10, 0, NULL, NULL, 0, 'N', {{TERMINAL}});
INSERT INTO kovra_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave, codigo_empresa) VALUES (3, 'ETIQUETA GARRAO CAIXA', 9, 1);
INSERT INTO kovra_pcp.item_parametro_codigo_barras (id_item_parametro_codigo_barras, id_parametro_codigo_barras, coluna_relacionada, posicao, qtd_digitos) VALUES (4, 3, 'NUMERO_CAIXA', 2, 8);
-- Graphics upload: the company's logo in the stock label layout's package, as the printer
-- downloads it. The text is the output of "kovra-grf tools/grf/logo.png R:LOGO.GRF" (tools/grf);
-- the stock label recalls the graphic at each resolution, so labels printed after an upload
-- carry the logo.
UPDATE kovra_pcp.arquivos_grf SET arquivo = '~DGR:LOGO.GRF,01920,024,
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
F0000000000000000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
F0020000000000000004000000000000000000000000000F
F007000000000000000E000000000000000000000000000F
F00F800000000000001F000000000000000000000000000F
F00FC00000000000003F000000000000000000000000000F
F01FE00000000000007F80003FFFFFFFF00FFC000003FF0F
F03FF0000000000000FFC0003FFFFFFFF00FFE000007FF0F
F03FF8000000000001FFC0003FFFFFFFF00FFE000007FF0F
F01FFE000000000007FF80003FFFFFFFF00FFF00000FFF0F
F00FFF00000000000FFF00003FFFFFFFF00FFF00000FFF0F
F007FF80000000001FFE00003FFFFFFFF00FFF80001FFF0F
F003FFC0000000003FFC00003FFFFFFFF00FFF80001FFF0F
F001FFE0000000007FF800003FFFFFFFF00FFFC0003FFF0F
F000FFF3FFFFFFFCFFF000003FFFFFFFF00FFFE0007FFF0F
F0007FFFFFFFFFFFFFE000003FFFFFFFF00FFFE0007FFF0F
F0007FFFFFFFFFFFFFE000003FF00000000FFFF000FFFF0F
F0003FFFFFFFFFFFFFC000003FF00000000FFFF000FFFF0F
F0001FFFFFFFFFFFFF8000003FF00000000FFFF801FFFF0F
F0000FEFFFFFFFFF7F0000003FF00000000FFFF801FFFF0F
F00007FFFFFFFFFFFE0000003FF00000000FFFFC03FFFF0F
F00003DFFFFFFFFFBC0000003FF00000000FFFFC03FFFF0F
F00001BFFFFFFFFFD80000003FF00000000FFFFE07FFFF0F
F000003FFFFFFFFFC00000003FF00000000FFFFE07FFFF0F
F000003FFFFFFFFFC00000003FF00000000FFFFF0FFFFF0F
F000007FFFFFFFFFE00000003FF00000000FFFFF0FFFFF0F
F0007F7FFFFFFFFFEFF000003FF00000000FFFFF9FFFFF0F
F03FFFFFFFFFFFFFFFFFC0003FFFFFF0000FFFFF9FFFFF0F
F01FFEFFFFFFFFFFF7FF80003FFFFFF0000FFDFFFFFBFF0F
F007FEFFFFFFFFFFF7FE00003FFFFFF0000FFDFFFFFBFF0F
F001FE7FF07FE0FFE7F800003FFFFFF0000FFCFFFFF3FF0F
F000FE7FF07FE0FFE7F000003FFFFFF0000FFCFFFFF3FF0F
F0003E7FF07FE0FFE7C000003FFFFFF0000FFC7FFFE3FF0F
F0000C3FF07FE0FFC30000003FFFFFF0000FFC7FFFE3FF0F
F000043FF07FE0FFC20000003FFFFFF0000FFC7FFFE3FF0F
F000003FFFFFFFFFC00000003FFFFFF0000FFC3FFFC3FF0F
F000001FFFFFFFFF800000003FF00000000FFC3FFFC3FF0F
F000001FFFFFFFFF800000003FF00000000FFC1FFF83FF0F
F000001FFFFFFFFF800000003FF00000000FFC1FFF83FF0F
F000000FFFFFFFFF000000003FF00000000FFC0FFF03FF0F
F000000FFFFFFFFF000000003FF00000000FFC0FDF03FF0F
F000000FFFFFFFFF000000003FF00000000FFC078E03FF0F
F0000007FFFFFFFE000000003FF00000000FFC070603FF0F
F0000007FFFFFFFE000000003FF00000000FFC020003FF0F
F0000007FFFFFFFE000000003FF00000000FFC000003FF0F
F0000003FFFFFFFC000000003FF00000000FFC000003FF0F
F0000003FFFFFFFC000000003FF00000000FFC000003FF0F
F0000003FFFFFFFC000000003FF00000000FFC000003FF0F
F0000001FFFFFFF8000000003FF00000000FFC000003FF0F
F0000001FFFFFFF8000000003FF00000000FFC000003FF0F
F0000001FFFFFFF8000000003FF00000000FFC000003FF0F
F0000000FFFFFFF0000000003FF00000000FFC000003FF0F
F0000000FFFFFFF0000000003FF00000000FFC000003FF0F
F00000007FFFFFE0000000003FF00000000FFC000003FF0F
F00000003FFFFFC0000000003FF00000000FFC000003FF0F
F00000003FFFFFC0000000003FF00000000FFC000003FF0F
F00000001F8F1F800000000000000000000000000000000F
F00000000F8F1F000000000000000000000000000000000F
F00000000F8F1F000000000000000000000000000000000F
F0000000078F1E000000000000000000000000000000000F
F000000003FFFC00000000003FFFFFFFFFFFFFFFFFFFFF0F
F000000003FFFC00000000003FFFFFFFFFFFFFFFFFFFFF0F
F000000001FFF800000000003FFFFFFFFFFFFFFFFFFFFF0F
F000000000FFF0000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
F0000000000000000000000000000000000000000000000F
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF
' WHERE id_arquivos_grf = 1;
UPDATE kovra_ven.layout_exp SET
  layout_etiqueta = REPLACE(layout_etiqueta, '^XZ', '^FO600,250^XGR:LOGO.GRF,1,1^FS
^XZ'),
  layout_etiqueta_300dpi = REPLACE(layout_etiqueta_300dpi, '^XZ', '^FO900,375^XGR:LOGO.GRF,1,1^FS
^XZ'),
  layout_etiqueta_600dpi = REPLACE(layout_etiqueta_600dpi, '^XZ', '^FO1800,750^XGR:LOGO.GRF,3,3^FS
^XZ')
 WHERE id_layout_exp = 1;
