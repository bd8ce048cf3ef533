-- Host routines on PostgreSQL. A routine SCHEMA.PACKAGE.NAME lives as schema.package__name
-- (see Dialect::routineName); numeric arguments are double precision because the module
-- binds its keys as floats. Session state (current company, the lot-entry package
-- variables) is kept with set_config(..., false), so it belongs to the session.
-- Statements are separated by a line holding only "--;;".

-- Stations share the server: the session rows a host leaves for its module belong to that
-- host's session alone, as on the host's own database, so one station's start-up never
-- reads or deletes another's connection parameters. Rows are stamped with the backend
-- that wrote them and the table the module sees shows only its own.
DROP TABLE kovra.kovra_session;
--;;
CREATE TABLE kovra.kovra_session_dados (name VARCHAR(100) NOT NULL, c_value VARCHAR(4000), n_value NUMERIC(20,6),
  sessao INTEGER NOT NULL DEFAULT pg_backend_pid());
--;;
CREATE INDEX ix_kovra_session_dados ON kovra.kovra_session_dados (sessao, name);
--;;
CREATE VIEW kovra.kovra_session AS
  SELECT name, c_value, n_value FROM kovra.kovra_session_dados WHERE sessao = pg_backend_pid();
--;;
-- The lists a station passes into its IN clauses are private to its session, as the
-- session rows are: two stations filling the same key never clear or read each other's values.
DROP TABLE kovra.clausula_in;
--;;
CREATE TABLE kovra.clausula_in_dados (chave INTEGER NOT NULL, numero NUMERIC(20,6), data TIMESTAMP,
  caracter VARCHAR(4000), sessao INTEGER NOT NULL DEFAULT pg_backend_pid());
--;;
CREATE INDEX ix_clausula_in_dados ON kovra.clausula_in_dados (sessao, chave);
--;;
CREATE VIEW kovra.clausula_in AS
  SELECT chave, numero, data, caracter FROM kovra.clausula_in_dados WHERE sessao = pg_backend_pid();
--;;
CREATE FUNCTION kovra.set_nls_parameters() RETURNS integer LANGUAGE sql AS $$ SELECT 1 $$;
--;;
CREATE FUNCTION kovra.pkg_kovra__set_empresa(p_empresa double precision) RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('kovra.empresa', COALESCE(CAST(CAST(p_empresa AS bigint) AS text), ''), false);
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra.pkg_kovra__get_empresa() RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT CAST(NULLIF(current_setting('kovra.empresa', true), '') AS integer)
$$;
--;;
CREATE FUNCTION kovra.permissao_empresa(p_empresa double precision) RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM kovra_fis.empresa e WHERE e.codigo_empresa = p_empresa)
               AND (NOT EXISTS (SELECT 1 FROM kovra.usuario_empresa u WHERE u.usuario = UPPER(CAST(CURRENT_USER AS varchar)))
                    OR EXISTS (SELECT 1 FROM kovra.usuario_empresa u WHERE u.usuario = UPPER(CAST(CURRENT_USER AS varchar))
                                                                    AND u.codigo_empresa = p_empresa))
              THEN 1 ELSE 0 END
$$;
--;;
CREATE FUNCTION kovra.empresas_permitidas() RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(CAST(CAST(e.codigo_empresa AS bigint) AS varchar), ',' ORDER BY e.codigo_empresa)
    FROM kovra_fis.empresa e WHERE kovra.permissao_empresa(CAST(e.codigo_empresa AS double precision)) = 1
$$;
--;;
CREATE FUNCTION kovra.pkg_erro__mensagem_pkg(p_mensagem text) RETURNS varchar LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  m text[];
BEGIN
  IF p_mensagem IS NULL OR btrim(p_mensagem) = '' THEN
    RETURN p_mensagem;
  END IF;
  m := regexp_match(p_mensagem, 'duplicate key value violates unique constraint "([^"]*)"');
  IF m IS NULL THEN m := regexp_match(p_mensagem, 'UNIQUE constraint failed: ([^\s]*)'); END IF;
  IF m IS NULL THEN m := regexp_match(p_mensagem, 'ORA-00001: [^(]*\(([^)]*)\)'); END IF;
  IF m IS NOT NULL THEN
    RETURN 'Já existe um registro com estes dados (' || m[1] || '). Não é permitido gravar em duplicidade.';
  END IF;
  m := regexp_match(p_mensagem, 'null value in column "([^"]*)"(?: of relation "([^"]*)")?');
  IF m IS NULL THEN m := regexp_match(p_mensagem, 'NOT NULL constraint failed: ([^\s]*)'); END IF;
  IF m IS NULL THEN m := regexp_match(p_mensagem, 'ORA-01400: [^(]*\(([^)]*)\)'); END IF;
  IF m IS NOT NULL THEN
    RETURN 'O campo ' || m[1] || ' é de preenchimento obrigatório e não foi informado.';
  END IF;
  IF p_mensagem ~ '(update or delete on table .* violates foreign key constraint|ORA-02292)' THEN
    RETURN 'O registro não pode ser excluído ou alterado porque está sendo utilizado em outro cadastro.';
  END IF;
  IF p_mensagem ~ '(violates foreign key constraint|FOREIGN KEY constraint failed|ORA-02291)' THEN
    RETURN 'O registro informado não existe no cadastro relacionado.';
  END IF;
  IF p_mensagem ~ '(value too long for type|numeric field overflow|too large|ORA-12899|ORA-01438)' THEN
    RETURN 'O valor informado é maior do que o campo permite.';
  END IF;
  RETURN p_mensagem;
END $$;
--;;
CREATE FUNCTION kovra.pkg_erro__mensagem_erro(p_mensagem text) RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT kovra.pkg_erro__mensagem_pkg(p_mensagem)
$$;
--;;
CREATE FUNCTION kovra_ven.pkg_layout_exp__setar_data_utilizacao(p_id_layout_exp double precision) RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  UPDATE kovra_ven.layout_exp SET data_utilizacao = LOCALTIMESTAMP(0) WHERE id_layout_exp = p_id_layout_exp;
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra_ven.peso_bruto_produto(p_sequencial_produto double precision, p_peso double precision,
                                             p_qtd_pecas double precision DEFAULT 1, p_qtd_caixas double precision DEFAULT 1)
RETURNS double precision LANGUAGE sql STABLE AS $$
  SELECT CAST(ROUND(CAST(COALESCE(p_peso, 0) + COALESCE(p_qtd_pecas, 0) * COALESCE(p.embalagem_individual, 0)
                + COALESCE(p_qtd_caixas, 0) * COALESCE(p.embalagem_coletiva, 0) AS numeric), 3) AS double precision)
    FROM kovra_ven.produto p WHERE p.sequencial_produto = p_sequencial_produto
$$;
--;;
CREATE FUNCTION kovra_pcp.pkg_parametro_balanca_item__setar_porta_serial_balanca(p_id_parametro_balanca_item double precision, p_porta text)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  UPDATE kovra_pcp.parametro_balanca_item SET porta = UPPER(btrim(p_porta)) WHERE id_parametro_balanca_item = p_id_parametro_balanca_item;
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra_pcp.pkg_historico_horas_tabela_pcp__situacao_tabela_pcp(p_id_tabela_pcp double precision) RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN t.id_tabela_pcp IS NULL THEN NULL
           WHEN t.situacao = 'C' THEN 'CANCELADA'
           WHEN t.data_encerramento IS NOT NULL THEN 'ENCERRADA'
           WHEN EXISTS (SELECT 1 FROM kovra_pcp.historico_horas_tabela_pcp h WHERE h.id_tabela_pcp = t.id_tabela_pcp
                          AND h.situacao = 'A' AND h.data_fim IS NULL) THEN 'EM PRODUCAO'
           WHEN EXISTS (SELECT 1 FROM kovra_pcp.historico_horas_tabela_pcp h WHERE h.id_tabela_pcp = t.id_tabela_pcp) THEN 'PARADA'
           ELSE 'PROGRAMADA' END
    FROM (SELECT p_id_tabela_pcp AS id) k LEFT JOIN kovra_pcp.tabela_pcp t ON t.id_tabela_pcp = k.id
$$;
--;;
CREATE FUNCTION kovra_pcp.pkg_lote_entrada__set_v_cancelando_impressao(p_valor double precision) RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('kovra_pcp.v_cancelando_impressao', COALESCE(CAST(CAST(p_valor AS bigint) AS text), ''), false);
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra_pcp.pkg_lote_entrada__v_cancelando_impressao() RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT COALESCE(CAST(NULLIF(current_setting('kovra_pcp.v_cancelando_impressao', true), '') AS integer), 0)
$$;
--;;
CREATE FUNCTION kovra_pcp.pkg_lote_entrada__set_v_motivo_nao_impressao(p_motivo text) RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('kovra_pcp.v_motivo_nao_impressao', COALESCE(p_motivo, ''), false);
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra_pcp.pkg_lote_entrada__v_motivo_nao_impressao() RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT NULLIF(current_setting('kovra_pcp.v_motivo_nao_impressao', true), '')
$$;
--;;
CREATE FUNCTION kovra_pcp.pkg_conta_corrente_lote__incluir(p_id_lote_entrada double precision, p_sequencial_produto double precision,
    p_codigo_almoxarifado double precision, p_numero_caixa text, p_data timestamp, p_peso double precision, p_tipo_movimento double precision)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO kovra_pcp.conta_corrente_lote (id_lote_entrada, sequencial_produto, codigo_almoxarifado, numero_caixa, data_movimento, peso, tipo_movimento, usuario)
  VALUES (p_id_lote_entrada, p_sequencial_produto, p_codigo_almoxarifado, p_numero_caixa, COALESCE(p_data, LOCALTIMESTAMP(0)), p_peso, p_tipo_movimento,
          UPPER(CAST(CURRENT_USER AS varchar)));
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra_pcp.pkg_pallet__alocar_pallet(p_id_pallet double precision, p_id_endereco_almoxarifado double precision, p_id_camara double precision)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  UPDATE kovra_pcp.pallet
     SET id_endereco_almoxarifado = p_id_endereco_almoxarifado, id_camara = p_id_camara,
         codigo_almoxarifado = COALESCE((SELECT e.codigo_almoxarifado FROM kovra_mat.endereco_almoxarifado e
                                          WHERE e.id_endereco_almoxarifado = p_id_endereco_almoxarifado), codigo_almoxarifado),
         data_alocacao = LOCALTIMESTAMP(0), usuario_alocacao = UPPER(CAST(CURRENT_USER AS varchar))
   WHERE id_pallet = p_id_pallet;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Pallet % não existe!', CAST(p_id_pallet AS bigint);
  END IF;
  UPDATE kovra_mat.endereco_almoxarifado SET alocado = 1 WHERE id_endereco_almoxarifado = p_id_endereco_almoxarifado;
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra_pcp.pkg_pallet__adiciona_caixa_pallet(p_id_pallet double precision, p_id_camara double precision, p_id_lote_entrada double precision)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  UPDATE kovra_pcp.lote_entrada l
     SET id_pallet = p_id_pallet, id_camara = p_id_camara,
         id_endereco_almoxarifado = COALESCE((SELECT p.id_endereco_almoxarifado FROM kovra_pcp.pallet p WHERE p.id_pallet = p_id_pallet), l.id_endereco_almoxarifado)
   WHERE l.id_lote_entrada = p_id_lote_entrada;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Lote de entrada % não existe!', CAST(p_id_lote_entrada AS bigint);
  END IF;
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO kovra_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro FROM kovra_fis.inconsistencia_contabil_pendente;
  DELETE FROM kovra_fis.inconsistencia_contabil_pendente;
  RETURN 1;
END $$;
--;;
CREATE FUNCTION kovra_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM kovra_fis.inconsistencia_contabil_pendente;
  RETURN 1;
END $$;
--;;
-- Oracle's RPAD/TO_CHAR meaning for composed label SQL. PostgreSQL's own to_char takes the
-- decimal and group characters (D, G) from lc_numeric, which is "C" here: "." and ",".
-- The three-argument form reads NLS_NUMERIC_CHARACTERS and swaps them in when the mask
-- uses D or G; literal "." and "," in a mask stay as written, as in Oracle.
CREATE FUNCTION public.to_char(p_valor numeric, p_mascara text, p_nls text) RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  r text := pg_catalog.to_char(p_valor, p_mascara);
  m text[];
  dec text;
  grp text;
BEGIN
  IF r IS NULL THEN
    RETURN r;
  END IF;
  IF position('#' in r) > 0 THEN
    -- Oracle fills the whole field when the number does not fit.
    RETURN repeat('#', length(regexp_replace(p_mascara, '^FM', '', 'i')) + 1);
  END IF;
  IF p_nls IS NULL THEN
    RETURN r;
  END IF;
  m := regexp_match(p_nls, 'NLS_NUMERIC_CHARACTERS\s*=\s*''(.)(.)''', 'i');
  IF m IS NULL OR upper(p_mascara) !~ '[DG]' THEN
    RETURN r;
  END IF;
  dec := m[1];
  grp := m[2];
  RETURN translate(translate(translate(r, '.', chr(1)), ',', grp), chr(1), dec);
END $$;
--;;
CREATE FUNCTION public.to_char(p_valor double precision, p_mascara text, p_nls text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT public.to_char(CAST(p_valor AS numeric), p_mascara, p_nls)
$$;
--;;
CREATE FUNCTION public.to_char(p_valor timestamp, p_mascara text, p_nls text) RETURNS text LANGUAGE sql STABLE AS $$
  SELECT pg_catalog.to_char(p_valor, p_mascara)
$$;
--;;
CREATE FUNCTION public.kovra_user() RETURNS varchar LANGUAGE sql STABLE AS $$ SELECT UPPER(CAST(CURRENT_USER AS varchar)) $$;
--;;
-- A label row records who made it and when, on the server's clock, when the insert names
-- neither, as the host's own database does.
CREATE FUNCTION kovra_pcp.lote_entrada_criacao() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.data_etiqueta := COALESCE(NEW.data_etiqueta, LOCALTIMESTAMP(0));
  NEW.usuario_criacao := COALESCE(NEW.usuario_criacao, UPPER(CAST(CURRENT_USER AS varchar)));
  RETURN NEW;
END $$;
--;;
CREATE TRIGGER lote_entrada_criacao BEFORE INSERT ON kovra_pcp.lote_entrada
  FOR EACH ROW EXECUTE FUNCTION kovra_pcp.lote_entrada_criacao();
