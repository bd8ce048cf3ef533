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
