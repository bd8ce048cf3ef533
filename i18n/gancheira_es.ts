<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>Conversao</name>
    <message>
        <source>&apos;%1&apos; não é uma data válida</source>
        <translation>&apos;%1&apos; no es una fecha válida</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número válido</source>
        <translation>&apos;%1&apos; no es un número válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
    </message>
</context>
<context>
    <name>EtiquetaZPL</name>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problemas al abrir la conexión con el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del layout de etiqueta (%2) no previsto en la rutina de impresión</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención: problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout de etiqueta (%1) no encontrado. Por favor, verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del layout de etiqueta (%1) está vacío. Por favor, verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL %1 dpi del layout de etiqueta (%2) está vacío. Por favor, verifique.</translation>
    </message>
</context>
<context>
    <name>Exports</name>
    <message>
        <source>DBSync: sem conexão com o banco de dados</source>
        <translation>DBSync: sin conexión con la base de datos</translation>
    </message>
</context>
<context>
    <name>PesagemComum</name>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATENCIÓN: ¡Usuario sin Permiso para Anular Etiquetas! Verificar Permisos en el registro de Parámetros Módulo Producción -&gt; Pestaña Permisos -&gt; Pestaña Anulación Producción.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATENCIÓN: ¡Usuario sin Permiso para Anular la Última Etiqueta! Verificar Permisos en el registro de Parámetros Módulo Producción -&gt; Pestaña Permisos -&gt; Pestaña Anulación Producción.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.<byte value="xd"/>A mesma ultrapassou o limite de %1 segundos parametrizados. Data Produção Etiqueta: %2!</source>
        <translation>ATENCIÓN: No fue posible anular la última etiqueta producida.<byte value="xd"/>La misma superó el límite de %1 segundos parametrizados. Fecha Producción Etiqueta: %2!</translation>
    </message>
    <message>
        <source>Etiqueta Inexistente !</source>
        <translation>¡Etiqueta Inexistente !</translation>
    </message>
    <message>
        <source>Usuário sem permissão para emitir segunda via de etiqueta! Verifique as permissões no cadastro de funcionário!</source>
        <translation>¡Usuario sin permiso para emitir segunda vía de etiqueta! ¡Verifique los permisos en el registro de empleado!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço não localizado ou não disponível!</source>
        <translation>¡Operación no permitida! ¡Ubicación no encontrada o no disponible!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço &quot;%1&quot; é do tipo Único e já existe um Pallet endereçado!</source>
        <translation>¡Operación no permitida! ¡La Ubicación &quot;%1&quot; es del tipo Única y ya existe un Pallet ubicado!</translation>
    </message>
    <message>
        <source>Operação não permitida! Endereço já alocado!</source>
        <translation>¡Operación no permitida! ¡Ubicación ya asignada!</translation>
    </message>
    <message>
        <source>Operação não permitida! O Endereço &quot;%1&quot; é do tipo Coletivo com Capacidade para %2 Pallets, e já existem %3 Pallets endereçadas!</source>
        <translation>¡Operación no permitida! ¡La Ubicación &quot;%1&quot; es del tipo Colectiva con Capacidad para %2 Pallets, y ya existen %3 Pallets ubicados!</translation>
    </message>
    <message>
        <source>Já existem %1 Pallets do Produto %2 - %3 endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, verifique!</source>
        <translation>¡Ya existen %1 Pallets del Producto %2 - %3 en esta ubicación, y no se permite mezclar Productos! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>ATENÇÃO! Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens cadastradas, embalagem individual e coletiva</source>
        <translation>¡ATENCIÓN! ¡El valor de la tara del producto no puede ser menor que cero! Verifique en el registro del producto los embalajes registrados, embalaje individual y colectivo</translation>
    </message>
</context>
<context>
    <name>Rotinas</name>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Porta de Comunicação parametrizada &quot;%1&quot; não existe ou está indisponível.</source>
        <translation>El puerto de comunicación configurado &quot;%1&quot; no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd"/>Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.<byte value="xd"/>¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação &quot;%1:%2<byte value="xd"/>%3</source>
        <translation>No fue posible abrir el puerto de comunicación &quot;%1:%2<byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique si la balanza está encendida y conectada a la estación de trabajo!!</translation>
    </message>
</context>
<context>
    <name>TAvisoDispositivo</name>
    <message>
        <source>A comunicação com %1 (porta %2) foi perdida.<byte value="xd"/>Verifique se o equipamento está ligado e conectado: a leitura volta sozinha quando ele responder de novo.</source>
        <translation>Se perdió la comunicación con %1 (puerto %2).<byte value="xd"/>Verifique que el equipo esté encendido y conectado: la lectura se reanuda sola cuando vuelva a responder.</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>a balança</source>
        <translation>la balanza</translation>
    </message>
    <message>
        <source>o leitor de código de barras</source>
        <translation>el lector de código de barras</translation>
    </message>
</context>
<context>
    <name>TConfiguracaoPorta</name>
    <message>
        <source>Configuração da Porta</source>
        <translation>Configuración del puerto</translation>
    </message>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Bits por segundo</source>
        <translation>Bits por segundo</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1 inconsistência(s)</source>
        <translation>%1 inconsistencia(s)</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Selecionar Pacotes GRF</source>
        <translation>Seleccionar paquetes GRF</translation>
    </message>
    <message>
        <source>&amp;Arquivos</source>
        <translation>&amp;Archivos</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la impresora</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Puerto</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto de impresora</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Código paquete</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Descripción paquete</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Pacotes</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts utilizados</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um pacote com arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un paquete con archivo!</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetaInternaGRF_Enviar</name>
    <message>
        <source>Arquivo GRF %1 não encontrado</source>
        <translation>Archivo GRF %1 no encontrado</translation>
    </message>
    <message>
        <source>Selecionar Arquivos</source>
        <translation>Seleccionar archivos</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la impresora</translation>
    </message>
    <message>
        <source>Arquivo GRF</source>
        <translation>Archivo GRF</translation>
    </message>
    <message>
        <source>Pacote</source>
        <translation>Paquete</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>É Necessário selecionar ao menos um arquivo!</source>
        <translation>¡Es necesario seleccionar al menos un archivo!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído com falhas, verifique e tente novamente!</source>
        <translation>Procedimiento de envío concluido con fallas, ¡verifique e intente nuevamente!</translation>
    </message>
    <message>
        <source>Procedimento de Envio concluído!</source>
        <translation>¡Procedimiento de envío concluido!</translation>
    </message>
    <message>
        <source>Porta inválida! (%1)</source>
        <translation>¡Puerto inválido! (%1)</translation>
    </message>
    <message>
        <source>FALHA: Acesso Negado. Arquivo %1</source>
        <translation>FALLA: Acceso denegado. Archivo %1</translation>
    </message>
    <message>
        <source>FALHA: %1. Arquivo %2</source>
        <translation>FALLA: %1. Archivo %2</translation>
    </message>
    <message>
        <source>SUCESSO: Arquivo %1 OK!</source>
        <translation>ÉXITO: Archivo %1 OK!</translation>
    </message>
    <message>
        <source>Enviado com sucesso!</source>
        <translation>¡Enviado con éxito!</translation>
    </message>
    <message>
        <source>Falhou</source>
        <translation>Falló</translation>
    </message>
</context>
<context>
    <name>TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_Mensagem</name>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Número Caixa:</source>
        <translation>Número de caja:</translation>
    </message>
    <message>
        <source>Peso Bruto:</source>
        <translation>Peso bruto:</translation>
    </message>
    <message>
        <source>Tara:</source>
        <translation>Tara:</translation>
    </message>
    <message>
        <source>Peso Líquido:</source>
        <translation>Peso neto:</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Ok &lt;F5&gt;</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_MensagemPadrao</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheira</name>
    <message>
        <source>Pesagem Gancheira</source>
        <translation>Pesaje de Ganchos</translation>
    </message>
    <message>
        <source>&amp;Pesagem</source>
        <translation>&amp;Pesaje</translation>
    </message>
    <message>
        <source>Abre a tela de pesagem</source>
        <translation>Abre la pantalla de pesaje</translation>
    </message>
    <message>
        <source>&amp;Montar Gancheira</source>
        <translation>&amp;Armar Gancho</translation>
    </message>
    <message>
        <source>Montagem de  Pallet Gancheira</source>
        <translation>Armado de  Pallet Gancho</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Cargar GRF</translation>
    </message>
    <message>
        <source>Carregar GRF</source>
        <translation>Cargar GRF</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Data Movimento</source>
        <translation>Fecha Movimiento</translation>
    </message>
    <message>
        <source>OP</source>
        <translation>OP</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Qtde. Peças</source>
        <translation>Cant. Piezas</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Operação não permitida para Versão de Controle de Estoque diferente de 2!</source>
        <translation>¡Operación no permitida para Versión de Control de Stock diferente de 2!</translation>
    </message>
    <message>
        <source>Terminal: %1. É necessário parametrizar a Balança / Leitor para esta estação!</source>
        <translation>Terminal: %1. ¡Es necesario parametrizar la Balanza / Lector para esta estación!</translation>
    </message>
    <message>
        <source>A tela %1 não está disponível nesta versão.</source>
        <translation>La pantalla %1 no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>Não é possível iniciar pesagem! <byte value="xd"/>Informe uma Data de Movimento!</source>
        <translation>¡No es posible iniciar el pesaje! <byte value="xd"/>¡Informe una Fecha de Movimiento!</translation>
    </message>
    <message>
        <source>Não é possível iniciar a pesagem! <byte value="xd"/>Não existe Ordem de Produção %1 ativa  para a linha %2 !</source>
        <translation>¡No es posible iniciar el pesaje! <byte value="xd"/>¡No existe Orden de Producción %1 activa  para la línea %2 !</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Deshuese</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Tendal</translation>
    </message>
    <message>
        <source>Não é possível Montar Gancheira! <byte value="xd"/>Informe uma Data de Movimento!</source>
        <translation>¡No es posible Armar Gancho! <byte value="xd"/>¡Informe una Fecha de Movimiento!</translation>
    </message>
    <message>
        <source>Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: &quot;%1&quot; !</source>
        <translation>¡La ubicación no puede utilizarse porque está bloqueada por el Motivo: &quot;%1&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalhe</name>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Ce&amp;rrar Pesaje</translation>
    </message>
    <message>
        <source>Detalhes da Pesagem Gancheira</source>
        <translation>Detalles del Pesaje de Ganchos</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Inicia Lectura de Pesos de la Balanza</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-A&amp;nulación</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Anula el último Pesaje</translation>
    </message>
    <message>
        <source>F9-&amp;Etiqueta Pallet</source>
        <translation>F9-E&amp;tiqueta Pallet</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta Pallet</source>
        <translation>Imprimir Etiqueta Pallet</translation>
    </message>
    <message>
        <source>Ctrl+F3-&amp;Última Etiqueta</source>
        <translation>Ctrl+F3-Ú&amp;ltima Etiqueta</translation>
    </message>
    <message>
        <source>Imprimir Ultima Etiqueta</source>
        <translation>Imprimir Última Etiqueta</translation>
    </message>
    <message>
        <source>F10-2ª Via Etiq.&amp;Garrão</source>
        <translation>F10-2ª Vía Etiq.&amp;Garrón</translation>
    </message>
    <message>
        <source>F2ª Via Etiq. Garrão</source>
        <translation>2ª Vía Etiq. Garrón</translation>
    </message>
    <message>
        <source>F11-2ª &amp;Via Etiq.Estoque</source>
        <translation>F11-2ª &amp;Vía Etiq.Stock</translation>
    </message>
    <message>
        <source>2ª Via Etiq. Estoque</source>
        <translation>2ª Vía Etiq. Stock</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Impresora</translation>
    </message>
    <message>
        <source>Configurar Porta Impressora</source>
        <translation>Configurar Puerto Impresora</translation>
    </message>
    <message>
        <source>Etiqueta Carcaça &lt;F2&gt;</source>
        <translation>Etiqueta Canal &lt;F2&gt;</translation>
    </message>
    <message>
        <source>&lt;F7&gt;&amp;Manual ID</source>
        <translation>&lt;F7&gt;ID &amp;Manual</translation>
    </message>
    <message>
        <source>Espécie:</source>
        <translation>Especie:</translation>
    </message>
    <message>
        <source>Banda:</source>
        <translation>Lado:</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Fecha Faena:</translation>
    </message>
    <message>
        <source>Lote:</source>
        <translation>Lote:</translation>
    </message>
    <message>
        <source>Seq. Abate:</source>
        <translation>Sec. Faena:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>&lt;F6&gt; - &amp;Iniciar Nova Pesagem</source>
        <translation>&lt;F6&gt; - Iniciar Nuevo &amp;Pesaje</translation>
    </message>
    <message>
        <source>Ordem Produção:</source>
        <translation>Orden Producción:</translation>
    </message>
    <message>
        <source>Terminal:</source>
        <translation>Terminal:</translation>
    </message>
    <message>
        <source>&amp;Endereçamento &lt;F4&gt;:</source>
        <translation>&amp;Ubicación &lt;F4&gt;:</translation>
    </message>
    <message>
        <source>Produto &lt;F3&gt;:</source>
        <translation>Producto &lt;F3&gt;:</translation>
    </message>
    <message>
        <source>Rastreabilidade Peças</source>
        <translation>Trazabilidad Piezas</translation>
    </message>
    <message>
        <source>Peças Totais</source>
        <translation>Piezas Totales</translation>
    </message>
    <message>
        <source>Produzidas</source>
        <translation>Producidas</translation>
    </message>
    <message>
        <source>Produzidas Grupo</source>
        <translation>Producidas Grupo</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje Automático</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Tara Gancho</translation>
    </message>
    <message>
        <source>Peso Peça</source>
        <translation>Peso Pieza</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>&lt;F5&gt; - &amp;Confirma</source>
        <translation>&lt;F5&gt; - &amp;Confirmar</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Data Impressão</source>
        <translation>Fecha Impresión</translation>
    </message>
    <message>
        <source>Mensagem de Leitura</source>
        <translation>Mensaje de Lectura</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>¡Es necesario informar el Almacén de Producción en el Registro de Línea de Producción! </translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! </source>
        <translation>¡Es necesario informar la Ubicación del Almacén en el Registro de Línea de Producción! </translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido</source>
        <translation>Ubicación del Almacén Inválida</translation>
    </message>
    <message>
        <source>Limite de Peso Mínimo muito baixo (%1) informado nos Parâmetros de Produção(Pesagem Quarteio)!<byte value="xd"/>A abertura de Novas Pesagens pode demorar mais tempo com valores baixos.</source>
        <translation>¡Límite de Peso Mínimo muy bajo (%1) informado en los Parámetros de Producción(Pesaje Cuarteo)!<byte value="xd"/>La apertura de Nuevos Pesajes puede demorar más tiempo con valores bajos.</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Es necesario informar el Tipo de Movimiento de Entrada del Cuarteo en el Registro de Parámetros de Producción! </translation>
    </message>
    <message>
        <source>É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Es necesario informar el Tipo de Movimiento de Salida del Cuarteo en el Registro de Parámetros de Producción! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Es necesario configurar el Diseño de Etiqueta del Gancho en el Registro de Parámetros de Producción! </translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El Diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje Desactivado</translation>
    </message>
    <message>
        <source>Possui Peso na Balança, Deseja Continuar com o Último Pallet Pesado?</source>
        <translation>Hay Peso en la Balanza, ¿Desea Continuar con el Último Pallet Pesado?</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Produto...</source>
        <translation>Esperando Pesaje Producto...</translation>
    </message>
    <message>
        <source>Modo de Estorno, retire a peça da Balança....</source>
        <translation>Modo de Anulación, retire la pieza de la Balanza....</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:%1</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:%1</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!</source>
        <translation>Error al Imprimir la Última Etiqueta : %1. ¡Intente Nuevamente!</translation>
    </message>
    <message>
        <source> - Traseiro</source>
        <translation> - Trasero</translation>
    </message>
    <message>
        <source> - PA</source>
        <translation> - PA</translation>
    </message>
    <message>
        <source> - Dianteiro</source>
        <translation> - Delantero</translation>
    </message>
    <message>
        <source> - Traseiro Capote</source>
        <translation> - Trasero Capote</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!!</source>
        <translation>¡¡¡Es necesario configurar el Diseño de Etiqueta del Cuarteo en el Registro de Parámetros de Producción!!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira!!!</source>
        <translation>¡¡¡Es necesario configurar el Diseño de Etiqueta del Gancho!!!</translation>
    </message>
    <message>
        <source> O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation> ¡El Diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>¡Valor Tara (%1) no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Atenção! Informe o Endereçamento</source>
        <translation>¡Atención! Informe la Ubicación</translation>
    </message>
    <message>
        <source>É Necessário Iniciar uma Nova Gancheira!</source>
        <translation>¡Es Necesario Iniciar un Nuevo Gancho!</translation>
    </message>
    <message>
        <source>Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!</source>
        <translation>¡No es posible Realizar el Pesaje, pues la Orden de Producción %1, no está Activa!</translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção de Tendal ativa!</source>
        <translation>¡No existe Orden de Producción de Tendal activa!</translation>
    </message>
    <message>
        <source>É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!</source>
        <translation>¡Es Necesario Configurar el Código de Planta en el Registro de Línea de Producción!</translation>
    </message>
    <message>
        <source>É necessário informar o Produto!</source>
        <translation>¡Es necesario informar el Producto!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras!</source>
        <translation>¡Es necesario informar el Código de Barras!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Informe el Tipo de Movimiento de Entrada del Cuarteo en el Registro de Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Informe el Tipo de Movimiento de Salida del Cuarteo en el Registro de Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Es necesario configurar el Diseño de Etiqueta del Cuarteo en el Registro de Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado!!</source>
        <translation>¡¡Es necesario informar la Ubicación del Almacén!!</translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido!!</source>
        <translation>¡¡Ubicación del Almacén Inválida!!</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!<byte value="xd"/>Peso Inválido!!</source>
        <translation>¡Peso en Cero(0)!<byte value="xd"/>¡¡Peso Inválido!!</translation>
    </message>
    <message>
        <source>Peso Inválido!!<byte value="xd"/>O peso deve estar entre %1 Kg e %2 Kg.</source>
        <translation>¡¡Peso Inválido!!<byte value="xd"/>El peso debe estar entre %1 Kg y %2 Kg.</translation>
    </message>
    <message>
        <source>Etiqueta : %1. Banda: %2%3. Peso Liquido: %4, Gravada com Sucesso</source>
        <translation>Etiqueta : %1. Lado: %2%3. Peso Neto: %4, Grabada con Éxito</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta de P.A. já baixada, foi produzido o quarto traseiro dessa carcaça.</source>
        <translation>¡Operación no permitida! Etiqueta de P.A. ya dada de baja, se produjo el cuarto trasero de esa canal.</translation>
    </message>
    <message>
        <source>Operação não permitida! Não é possivel produzir quarto traseiro dessa carcaça pois a etiqueta de P.A já foi baixada</source>
        <translation>¡Operación no permitida! No es posible producir cuarto trasero de esa canal pues la etiqueta de P.A ya fue dada de baja</translation>
    </message>
    <message>
        <source>Operação não permitida! A Etiqueta Lida &quot;%1&quot; não é uma etiqueta de Rastreabilidade válida!</source>
        <translation>¡Operación no permitida! ¡La Etiqueta Leída &quot;%1&quot; no es una etiqueta de Trazabilidad válida!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O código da Banda da carcaça informada está errado! São aceitos somente os valores: 1 ou 2 ou A ou B</source>
        <translation><byte value="xd"/>¡Operación no permitida! ¡El código del Lado de la canal informada está errado! Se aceptan solamente los valores: 1 o 2 o A o B</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O tipo de carcaça informado está errado! É aceito somente o valor: 2 (Ponta de Agulha)!</source>
        <translation><byte value="xd"/>¡Operación no permitida! ¡El tipo de canal informado está errado! Se acepta solamente el valor: 2 (Punta de Aguja)!</translation>
    </message>
    <message>
        <source><byte value="xd"/>As carcaças de sequência (%1), não estão liberadas na pesagem de conferência! Não permitido o quarteio das carcaças dessa câmara!Verifique!</source>
        <translation><byte value="xd"/>¡Las canales de secuencia (%1), no están liberadas en el pesaje de control! ¡No se permite el cuarteo de las canales de esa cámara!¡Verifique!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção! Esta carcaça não pode ser quarteada pois não existe Pesagem de Conferência para a mesma!</source>
        <translation><byte value="xd"/>¡Atención! ¡Esta canal no puede ser cuarteada pues no existe Pesaje de Control para la misma!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção! Carcaça não pode ser quarteada pois esta com Peso Frio(%1) maior que o Peso Quente(%2)!</source>
        <translation><byte value="xd"/>¡Atención! ¡La canal no puede ser cuarteada pues tiene Peso Frío(%1) mayor que el Peso Caliente(%2)!</translation>
    </message>
    <message>
        <source>Operação não permitida! A matéria-prima %1<byte value="xd"/> não está cadastra na OP %2!</source>
        <translation>¡Operación no permitida! ¡La materia prima %1<byte value="xd"/> no está registrada en la OP %2!</translation>
    </message>
    <message>
        <source>Operação não permitida! A etiqueta lida pertence a data de abate %1<byte value="xd"/>não cadastrada na OP %2 para o produto %3</source>
        <translation>¡Operación no permitida! La etiqueta leída pertenece a la fecha de faena %1<byte value="xd"/>no registrada en la OP %2 para el producto %3</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! O produto %1 não está cadastrado na <byte value="xd"/>OP %2!</source>
        <translation><byte value="xd"/>¡Operación no permitida! ¡El producto %1 no está registrado en la <byte value="xd"/>OP %2!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Atenção!O Produto %1 não esta parametrizado como matéria-prima da família  %2 - %3 da carcaça lida</source>
        <translation><byte value="xd"/>¡Atención!El Producto %1 no está parametrizado como materia prima de la familia  %2 - %3 de la canal leída</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! A espécie da matéria prima não esta cadastrada como espécie de gado permitida nos Parâmetros do Quarteio do Produto.</source>
        <translation><byte value="xd"/>¡Operación no permitida! La especie de la materia prima no está registrada como especie de ganado permitida en los Parámetros del Cuarteo del Producto.</translation>
    </message>
    <message>
        <source><byte value="xd"/>O sexo do produto não é o mesmo da espécie de gado da matéria-prima!</source>
        <translation><byte value="xd"/>¡El sexo del producto no es el mismo de la especie de ganado de la materia prima!</translation>
    </message>
    <message>
        <source>Código de Barras Inválido!</source>
        <translation>¡Código de Barras Inválido!</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! <byte value="xd"/>A carcaça lida pertence a linha  &quot;%1&quot;,  que não é permitida para esse produto.</source>
        <translation><byte value="xd"/>¡Operación no permitida! <byte value="xd"/>La canal leída pertenece a la línea  &quot;%1&quot;,  que no está permitida para ese producto.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Operação não permitida! <byte value="xd"/>A carcaça lida é da espécie &quot;%1&quot; que não é permitida para esse produto.</source>
        <translation><byte value="xd"/>¡Operación no permitida! <byte value="xd"/>La canal leída es de la especie &quot;%1&quot; que no está permitida para ese producto.</translation>
    </message>
    <message>
        <source>Esta Etiqueta já foi lida!</source>
        <translation>¡Esta Etiqueta ya fue leída!</translation>
    </message>
    <message>
        <source>Essa carcaça foi abatida a (%1) dias! Não é permitido quartear carcaças com mais de (%2 ) dias de abate!</source>
        <translation>¡Esa canal fue faenada hace (%1) días! ¡No se permite cuartear canales con más de (%2 ) días de faena!</translation>
    </message>
    <message>
        <source>Não foi encontrada a pesagem da carcaça para esta etiqueta lida!</source>
        <translation>¡No se encontró el pesaje de la canal para esta etiqueta leída!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta lida Desclassificada com o Motivo %1, Motivo Desclassificação não permitido para este Produto, verifique os Parâmetros do Quarteio.</source>
        <translation>¡Operación no Permitida! Etiqueta leída Descalificada con el Motivo %1, Motivo Descalificación no permitido para este Producto, verifique los Parámetros del Cuarteo.</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta lida Desclassificada com o Motivo: %1. Verifique o Cadastro de Motivo Desclassificação</source>
        <translation>¡Operación no Permitida! Etiqueta leída Descalificada con el Motivo: %1. Verifique el Registro de Motivo Descalificación</translation>
    </message>
    <message>
        <source>É Necessário Informar a Etiqueta!</source>
        <translation>¡Es Necesario Informar la Etiqueta!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!</source>
        <translation>¡Producto no Encontrado!</translation>
    </message>
    <message>
        <source>Produto sem Peso Bruto Informado no cadastro!<byte value="xd"/>Acesse o cadastro de Produtos e informe o Peso Bruto</source>
        <translation>¡Producto sin Peso Bruto Informado en el registro!<byte value="xd"/>Acceda al registro de Productos e informe el Peso Bruto</translation>
    </message>
    <message>
        <source>Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!</source>
        <translation>¡Producto sin permiso en los Parámetros de Cuarteo para producir en la operación!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!!</source>
        <translation>¡¡Producto no Encontrado!!</translation>
    </message>
    <message>
        <source>É necessário informar o Código de Barras da Carcaça!</source>
        <translation>¡Es necesario informar el Código de Barras de la Canal!</translation>
    </message>
    <message>
        <source>Produto não pertence a família do Traseiro!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>¡Producto no pertenece a la familia del Trasero!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source>Produto não pertence a família do PA!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>¡Producto no pertenece a la familia del PA!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source>Produto não pertence a família do Dianteiro!. Verifique no Parâmetros de Rendimento!!</source>
        <translation>¡Producto no pertenece a la familia del Delantero!. ¡¡Verifique en los Parámetros de Rendimiento!!</translation>
    </message>
    <message>
        <source>O Sexo do produto informado não confere com o sexo da carcaça!</source>
        <translation>¡El Sexo del producto informado no coincide con el sexo de la canal!</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Trasero</translation>
    </message>
    <message>
        <source>Ponta de Agulha</source>
        <translation>Punta de Aguja</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Delantero</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheCorteMenor</name>
    <message>
        <source>Detalhes da Pesagem Gancheira Corte Menor</source>
        <translation>Detalles del Pesaje en Gancho de Corte Menor</translation>
    </message>
    <message>
        <source>F1-&amp;Abrir Pesagem</source>
        <translation>F1-&amp;Abrir Pesaje</translation>
    </message>
    <message>
        <source>Inicia Leitura de Pesos da Balança</source>
        <translation>Inicia la Lectura de Pesos de la Balanza</translation>
    </message>
    <message>
        <source>Ctrl+F2-&amp;E&amp;storno</source>
        <translation>Ctrl+F2-&amp;Re&amp;versión</translation>
    </message>
    <message>
        <source>Estorna última Pesagem</source>
        <translation>Revierte el último Pesaje</translation>
    </message>
    <message>
        <source>F9-&amp;Etiqueta Pallet</source>
        <translation>F9-&amp;Etiqueta Pallet</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta Pallet</source>
        <translation>Imprimir Etiqueta de Pallet</translation>
    </message>
    <message>
        <source>Ctrl+F3-&amp;Última Etiqueta</source>
        <translation>Ctrl+F3-Ú&amp;ltima Etiqueta</translation>
    </message>
    <message>
        <source>Imprimir Ultima Etiqueta</source>
        <translation>Imprimir la Última Etiqueta</translation>
    </message>
    <message>
        <source>F10-2ª Via Etiq.&amp;Garrão</source>
        <translation>F10-2ª Vía Etiq.&amp;Garrón</translation>
    </message>
    <message>
        <source>2ª Via Etiq. Garrão</source>
        <translation>2ª Vía Etiq. Garrón</translation>
    </message>
    <message>
        <source>F11-2ª &amp;Via Etiq.Estoque</source>
        <translation>F11-2ª &amp;Vía Etiq.Stock</translation>
    </message>
    <message>
        <source>2ª Via Etiq. Estoque</source>
        <translation>2ª Vía Etiq. Stock</translation>
    </message>
    <message>
        <source>&amp;Impressora</source>
        <translation>&amp;Impresora</translation>
    </message>
    <message>
        <source>Configurar Porta Impressora</source>
        <translation>Configurar Puerto de la Impresora</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Ordem Produção &lt;F2&gt;:</source>
        <translation>Orden de Producción &lt;F2&gt;:</translation>
    </message>
    <message>
        <source>&amp;Endereçamento &lt;F4&gt;:</source>
        <translation>&amp;Ubicación &lt;F4&gt;:</translation>
    </message>
    <message>
        <source>Produto &lt;F3&gt;:</source>
        <translation>Producto &lt;F3&gt;:</translation>
    </message>
    <message>
        <source>Rastreabilidade Peças</source>
        <translation>Trazabilidad de Piezas</translation>
    </message>
    <message>
        <source>Produzidas</source>
        <translation>Producidas</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Peças Totais</source>
        <translation>Piezas Totales</translation>
    </message>
    <message>
        <source>Produzidas Grupo</source>
        <translation>Producidas Grupo</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje Automático</translation>
    </message>
    <message>
        <source>Gancheira</source>
        <translation>Gancho</translation>
    </message>
    <message>
        <source>&lt;F6&gt; - &amp;Iniciar Nova Pesagem</source>
        <translation>&lt;F6&gt; - &amp;Iniciar Nuevo Pesaje</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara Gancheira</source>
        <translation>Tara Gancho</translation>
    </message>
    <message>
        <source>Peso Peça</source>
        <translation>Peso Pieza</translation>
    </message>
    <message>
        <source>Tara &lt;F8&gt;:</source>
        <translation>Tara &lt;F8&gt;:</translation>
    </message>
    <message>
        <source>  &lt;F5&gt; - &amp;Confirma</source>
        <translation>  &lt;F5&gt; - &amp;Confirma</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Data Impressão</source>
        <translation>Fecha Impresión</translation>
    </message>
    <message>
        <source>É necessário informar o Almoxarifado de Produção no Cadastro de Linha de Produção! </source>
        <translation>¡Es necesario informar el Almacén de Producción en el Registro de Línea de Producción! </translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado no Cadastro de Linha de Produção! </source>
        <translation>¡Es necesario informar la Ubicación del Almacén en el Registro de Línea de Producción! </translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido</source>
        <translation>Ubicación del Almacén Inválida</translation>
    </message>
    <message>
        <source>É necessário informar o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Es necesario informar el Tipo de Movimiento de Entrada del Cuarteo en el Registro de Parámetros de Producción! </translation>
    </message>
    <message>
        <source>É necessário informar o Tipos de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Es necesario informar el Tipo de Movimiento de Salida del Cuarteo en el Registro de Parámetros de Producción! </translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira no Cadastro de Parâmetros de Produção! </source>
        <translation>¡Es necesario configurar el Diseño de Etiqueta del Gancho en el Registro de Parámetros de Producción! </translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El Diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje Desactivado</translation>
    </message>
    <message>
        <source>F1-E&amp;ncerrar Pesagem</source>
        <translation>F1-Cerrar &amp;Pesaje</translation>
    </message>
    <message>
        <source>Modo de Estorno, retire a peça da Balança....</source>
        <translation>Modo de Reversión, retire la pieza de la Balanza....</translation>
    </message>
    <message>
        <source>Aguardando Pesagem</source>
        <translation>Esperando Pesaje</translation>
    </message>
    <message>
        <source>Erro na Rotina de Pesagem Genérica. Erro:%1</source>
        <translation>Error en la Rutina de Pesaje Genérica. Error:%1</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Última Etiqueta : %1. Tente Novamente!</source>
        <translation>Error al Imprimir la Última Etiqueta : %1. ¡Intente Nuevamente!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!!</source>
        <translation>¡¡¡Es necesario configurar el Diseño de Etiqueta del Cuarteo en el Registro de Parámetros de Producción!!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta da Gancheira!!!</source>
        <translation>¡¡¡Es necesario configurar el Diseño de Etiqueta del Gancho!!!</translation>
    </message>
    <message>
        <source> O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation> ¡El Diseño (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Valor Tara (%1) não pode ser menor que zero!</source>
        <translation>¡El Valor de Tara (%1) no puede ser menor que cero!</translation>
    </message>
    <message>
        <source>Não é possível Realizar a Pesagem, pois a Ordem de Produção %1, não esta Ativa!</source>
        <translation>¡No es posible Realizar el Pesaje, pues la Orden de Producción %1, no está Activa!</translation>
    </message>
    <message>
        <source>Não existe Ordem de Produção de Tendal ativa!</source>
        <translation>¡No existe Orden de Producción de Tendal activa!</translation>
    </message>
    <message>
        <source>É Necessário Configurar o Código de Fábrica no Cadastro de Linha de Produção!</source>
        <translation>¡Es Necesario Configurar el Código de Fábrica en el Registro de Línea de Producción!</translation>
    </message>
    <message>
        <source>É necessário informar o Produto!</source>
        <translation>¡Es necesario informar el Producto!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Entrada do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Informe el Tipo de Movimiento de Entrada del Cuarteo en el Registro de Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>Informe o Tipo de Movimento de Saída do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Informe el Tipo de Movimiento de Salida del Cuarteo en el Registro de Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>É necessário configurar o Layout de Etiqueta do Quarteio no Cadastro de Parâmetros de Produção!!</source>
        <translation>¡¡Es necesario configurar el Diseño de Etiqueta del Cuarteo en el Registro de Parámetros de Producción!!</translation>
    </message>
    <message>
        <source>É necessário informar o Endereço do Almoxarifado!!</source>
        <translation>¡¡Es necesario informar la Ubicación del Almacén!!</translation>
    </message>
    <message>
        <source>Endereço do Almoxarifado Inválido!!</source>
        <translation>¡¡Ubicación del Almacén Inválida!!</translation>
    </message>
    <message>
        <source>Produto sem permissão nos Parâmetros de Quarteio para produzir na operação!</source>
        <translation>¡Producto sin permiso en los Parámetros de Cuarteo para producir en la operación!</translation>
    </message>
    <message>
        <source>Produto não Encontrado!!</source>
        <translation>¡¡Producto no Encontrado!!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Produto não Encontrado!</source>
        <translation>¡Producto no Encontrado!</translation>
    </message>
    <message>
        <source>Aguardando Pesagem Produto...</source>
        <translation>Esperando Pesaje del Producto...</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Orden de Producción</translation>
    </message>
    <message>
        <source>Data Programação</source>
        <translation>Fecha de Programación</translation>
    </message>
    <message>
        <source>ATENÇÃO! A Ordem de Produção %1 não está ativa no controle de produção. Por favor verifique.</source>
        <translation>¡ATENCIÓN! La Orden de Producción %1 no está activa en el control de producción. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Ordem de Produção não localizada para a linha de produção %1. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Orden de Producción no encontrada para la línea de producción %1. Por favor verifique.</translation>
    </message>
    <message>
        <source>Limite de Peso Mínimo muito baixo (%1) informado nos Parâmetros de Produção(Pesagem Quarteio)!<byte value="xd"/>A abertura de Novas Pesagens pode demorar mais tempo com valores baixos.</source>
        <translation>¡Límite de Peso Mínimo muy bajo (%1) informado en los Parámetros de Producción(Pesaje Cuarteo)!<byte value="xd"/>La apertura de Nuevos Pesajes puede demorar más tiempo con valores bajos.</translation>
    </message>
    <message>
        <source>Peso Zerado(0)!<byte value="xd"/>Peso Inválido!!</source>
        <translation>¡Peso en Cero(0)!<byte value="xd"/>¡¡Peso Inválido!!</translation>
    </message>
    <message>
        <source>Rastreabilidade Ativada para esta OP!<byte value="xd"/><byte value="xd"/>Quantidade de Peças informada (%1) ultrapassou a quantidade restante possível(%2) em Relação a Matéria Prima que Entrou na Produção!</source>
        <translation>¡Trazabilidad Activada para esta OP!<byte value="xd"/><byte value="xd"/>¡La Cantidad de Piezas informada (%1) superó la cantidad restante posible(%2) en Relación a la Materia Prima que Entró en la Producción!</translation>
    </message>
    <message>
        <source>Produto sem Peso Bruto Informado no cadastro!<byte value="xd"/>Acesse o cadastro de Produtos e informe o Peso Bruto</source>
        <translation>¡Producto sin Peso Bruto Informado en el registro!<byte value="xd"/>Acceda al registro de Productos e informe el Peso Bruto</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEstorno</name>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>¡Número de etiqueta inexistente o ya expedida!</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Última Etiqueta! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATENCIÓN: ¡Usuario sin permiso para anular la última etiqueta! Verifique los permisos en el registro de Parámetros Módulo Producción -&gt; Pestaña Permisos -&gt; Pestaña Anulación Producción.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Usuário sem Permissão para Estornar Etiquetas! Verificar Permissões no cadastro de Parâmetros Módulo Produção -&gt; Aba Permissões -&gt; Aba Estorno Produção.</source>
        <translation>ATENCIÓN: ¡Usuario sin permiso para anular etiquetas! Verifique los permisos en el registro de Parámetros Módulo Producción -&gt; Pestaña Permisos -&gt; Pestaña Anulación Producción.</translation>
    </message>
    <message>
        <source>Estorno Pesagem</source>
        <translation>Anulación de pesaje</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Con&amp;figurar</source>
        <translation>&lt;F8&gt; Con&amp;figurar</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de entrada</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Última Pesagem</source>
        <translation>&lt;F2&gt; Último pesaje</translation>
    </message>
    <message>
        <source>&lt;F3&gt; Etiqueta</source>
        <translation>&lt;F3&gt; Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la etiqueta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi possível estornar a útlima etiqueta produzida.<byte value="xd"/>A mesma ultrapassou o limite de %1 segundos parametrizados. Data Produção Etiqueta: %2!</source>
        <translation>ATENCIÓN: No fue posible anular la última etiqueta producida.<byte value="xd"/>La misma superó el límite de %1 segundos configurado. Fecha de producción de la etiqueta: %2!</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Expedição. Efetue o estorno pela Expedição!!</source>
        <translation>Etiqueta generada por Expedición. ¡Realice la anulación por Expedición!!</translation>
    </message>
    <message>
        <source>Etiqueta gerada pela Recepção Produto. Efetue o estorno pela Recepção!!</source>
        <translation>Etiqueta generada por Recepción de Producto. ¡Realice la anulación por Recepción!!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema!</source>
        <translation>¡Esta etiqueta está cancelada en el sistema!</translation>
    </message>
    <message>
        <source>Não foi possível estornar! Etiqueta não foi produzida na OP %1, <byte value="xd"/>pertence a OP %2 do dia %3</source>
        <translation>¡No fue posible anular! La etiqueta no fue producida en la OP %1, <byte value="xd"/>pertenece a la OP %2 del día %3</translation>
    </message>
    <message>
        <source>Estorno de Etiqueta realizado com sucesso!</source>
        <translation>¡Anulación de etiqueta realizada con éxito!</translation>
    </message>
    <message>
        <source>Esta pesagem já foi estornada em outra estação! Nada foi alterado.</source>
        <translation>¡Este pesaje ya fue anulado en otra estación! No se modificó nada.</translation>
    </message>
    <message>
        <source>Confirma o estorno da Última Pesagem?</source>
        <translation>¿Confirma la anulación del último pesaje?</translation>
    </message>
    <message>
        <source>Confirma o estorno da Etiqueta Informada?</source>
        <translation>¿Confirma la anulación de la etiqueta informada?</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEtiqueta</name>
    <message>
        <source>Informe o Número da Etiqueta....</source>
        <translation>Informe el número de la etiqueta....</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de entrada</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Motivo 2ª Via</source>
        <translation>Motivo 2ª vía</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha de producción</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número de Série</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente !</source>
        <translation>¡Número de etiqueta inexistente !</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente ou já expedida!</source>
        <translation>¡Número de etiqueta inexistente o ya expedida!</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não Localizado!</source>
        <translation>¡Motivo de impresión de 2ª vía no encontrado!</translation>
    </message>
    <message>
        <source>Motivo Impressão 2ª Via não informado!</source>
        <translation>¡Motivo de impresión de 2ª vía no informado!</translation>
    </message>
    <message>
        <source>Operação não Permitida! <byte value="xd"/>Essa etiqueta não foi gerada neste quarteio!</source>
        <translation>¡Operación no permitida! <byte value="xd"/>¡Esta etiqueta no fue generada en este cuarteo!</translation>
    </message>
    <message>
        <source>Erro ao imprimir Segunda Via da Etiqueta!</source>
        <translation>¡Error al imprimir la segunda vía de la etiqueta!</translation>
    </message>
    <message>
        <source>Pré-visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraDetalheEtiquetaPallet</name>
    <message>
        <source>Etiqueta Pallet</source>
        <translation>Etiqueta de pallet</translation>
    </message>
    <message>
        <source>&lt;F5&gt; &amp;OK</source>
        <translation>&lt;F5&gt; &amp;OK</translation>
    </message>
    <message>
        <source>&lt;F4&gt; &amp;Cancel</source>
        <translation>&lt;F4&gt; &amp;Cancelar</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Con&amp;figurar</source>
        <translation>&lt;F8&gt; Con&amp;figurar</translation>
    </message>
    <message>
        <source>Forma de Entrada</source>
        <translation>Forma de entrada</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Detalhes da Etiqueta</source>
        <translation>Detalles de la etiqueta</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Qtde Etiqueta</source>
        <translation>Cant. etiquetas</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Número de Etiqueta inexistente!</source>
        <translation>¡Número de etiqueta inexistente!</translation>
    </message>
    <message>
        <source>Número de pallet inválido: %1</source>
        <translation>Número de pallet inválido: %1</translation>
    </message>
    <message>
        <source>Sem tela de pesagem</source>
        <translation>Sin pantalla de pesaje</translation>
    </message>
    <message>
        <source>Erro ao Imprimir a Etiqueta de Pallet, Verifique o layout! </source>
        <translation>Error al imprimir la etiqueta de pallet, ¡verifique el layout! </translation>
    </message>
    <message>
        <source>Pré-visualização</source>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto de impresora</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraMontagemPallet</name>
    <message>
        <source>Montagem Pallet Gancheira</source>
        <translation>Armado de pallet de gancho</translation>
    </message>
    <message>
        <source>&lt;F1&gt; &amp;Sair</source>
        <translation>&lt;F1&gt; &amp;Salir</translation>
    </message>
    <message>
        <source>&lt;F5&gt; Confirma</source>
        <translation>&lt;F5&gt; Confirmar</translation>
    </message>
    <message>
        <source>Confirma a montagem do pallet</source>
        <translation>Confirma el armado del pallet</translation>
    </message>
    <message>
        <source>CodBar &amp;Manual</source>
        <translation>Cód. barras &amp;manual</translation>
    </message>
    <message>
        <source>Código de barras manual</source>
        <translation>Código de barras manual</translation>
    </message>
    <message>
        <source>&lt;F8&gt; Configurar</source>
        <translation>&lt;F8&gt; Configurar</translation>
    </message>
    <message>
        <source>Configura a porta do leitor</source>
        <translation>Configura el puerto del lector</translation>
    </message>
    <message>
        <source>&lt;F2&gt; Pallet</source>
        <translation>&lt;F2&gt; Pallet</translation>
    </message>
    <message>
        <source>&lt;F7&gt; Código de Barras</source>
        <translation>&lt;F7&gt; Código de barras</translation>
    </message>
    <message>
        <source>&lt;F4&gt; Câmara</source>
        <translation>&lt;F4&gt; Cámara</translation>
    </message>
    <message>
        <source>F4-Consulta</source>
        <translation>F4-Consulta</translation>
    </message>
    <message>
        <source>&lt;F6&gt; Endereço</source>
        <translation>&lt;F6&gt; Ubicación</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso neto</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o leitor na porta: %1</source>
        <translation>No fue posible iniciar el lector en el puerto: %1</translation>
    </message>
    <message>
        <source>CodBar Manual - Código de Barras</source>
        <translation>Cód. barras manual - Código de barras</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de barras:</translation>
    </message>
    <message>
        <source>Código de Barras - Manual</source>
        <translation>Código de barras - Manual</translation>
    </message>
    <message>
        <source>Código de Barras</source>
        <translation>Código de barras</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!<byte value="xd"/>A 1° posição deve ser &quot;P&quot; e foi lido &quot;%1&quot;</source>
        <translation>¡Etiqueta fuera del estándar de pallet!<byte value="xd"/>La 1ª posición debe ser &quot;P&quot; y se leyó &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Etiqueta fora do Padrão de Pallet!<byte value="xd"/>O N° do Pallet lido &quot;%1&quot; deve ser numérico!</source>
        <translation>¡Etiqueta fuera del estándar de pallet!<byte value="xd"/>¡El N° de pallet leído &quot;%1&quot; debe ser numérico!</translation>
    </message>
    <message>
        <source>Pallet &quot;%1&quot; não encontrado!</source>
        <translation>¡Pallet &quot;%1&quot; no encontrado!</translation>
    </message>
    <message>
        <source>Operação não permitida! Etiqueta %1 já está montada!</source>
        <translation>¡Operación no permitida! ¡La etiqueta %1 ya está armada!</translation>
    </message>
    <message>
        <source>A etiqueta lida não é uma Etiqueta Garrão!</source>
        <translation>¡La etiqueta leída no es una etiqueta de garrón!</translation>
    </message>
    <message>
        <source>É necessário primeiro indicar qual Etiqueta Pallet está sendo montada!</source>
        <translation>¡Es necesario indicar primero qué etiqueta de pallet se está armando!</translation>
    </message>
    <message>
        <source>Etiqueta não localizada!</source>
        <translation>¡Etiqueta no encontrada!</translation>
    </message>
    <message>
        <source>Esta Etiqueta pertence ao Pallet &quot;%1&quot; que já esta montado!</source>
        <translation>¡Esta etiqueta pertenece al pallet &quot;%1&quot;, que ya está armado!</translation>
    </message>
    <message>
        <source>Esta Etiqueta já pertence ao Pallet %1!</source>
        <translation>¡Esta etiqueta ya pertenece al pallet %1!</translation>
    </message>
    <message>
        <source>Esta etiqueta está expedida no sistema !</source>
        <translation>¡Esta etiqueta está expedida en el sistema !</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema !</source>
        <translation>¡Esta etiqueta está cancelada en el sistema !</translation>
    </message>
    <message>
        <source>Etiqueta já Lida neste Pallet!</source>
        <translation>¡Etiqueta ya leída en este pallet!</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Misto</source>
        <translation>Mixto</translation>
    </message>
    <message>
        <source>Endereço informado já alocado!</source>
        <translation>¡Ubicación informada ya asignada!</translation>
    </message>
    <message>
        <source>Câmara Inexistente</source>
        <translation>Cámara inexistente</translation>
    </message>
    <message>
        <source>Necessário informar a Câmara!</source>
        <translation>¡Es necesario informar la cámara!</translation>
    </message>
    <message>
        <source>Necessário informar o Endereço!</source>
        <translation>¡Es necesario informar la ubicación!</translation>
    </message>
    <message>
        <source>Endereço não encontrado ou não disponível!</source>
        <translation>¡Ubicación no encontrada o no disponible!</translation>
    </message>
    <message>
        <source>O Endereço informado pertence a outra empresa!</source>
        <translation>¡La ubicación informada pertenece a otra empresa!</translation>
    </message>
    <message>
        <source>Deseja realmente Confirmar o processo?</source>
        <translation>¿Desea realmente confirmar el proceso?</translation>
    </message>
    <message>
        <source>Pallet não informado!</source>
        <translation>¡Pallet no informado!</translation>
    </message>
    <message>
        <source>.:: Informação ::.</source>
        <translation>.:: Información ::.</translation>
    </message>
    <message>
        <source>Processo de Entrada Concluído!</source>
        <translation>¡Proceso de entrada concluido!</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Problemas na inserção da Etiqueta.<byte value="xd"/>Processo Cancelado!</source>
        <translation>%1<byte value="xd"/>Problemas al insertar la etiqueta.<byte value="xd"/>¡Proceso cancelado!</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/><byte value="xd"/>Operação cancelada!</source>
        <translation>%1<byte value="xd"/><byte value="xd"/>¡Operación cancelada!</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Número Câmara</source>
        <translation>Número de Cámara</translation>
    </message>
</context>
<context>
    <name>TF_PesagemGancheiraSegundaViaGarrao</name>
    <message>
        <source>ATENÇÃO! Não foi encontrado dados para a Data Abate e Sequencia informada. Por favor verifique.</source>
        <translation>¡ATENCIÓN! No se encontraron datos para la fecha de faena y la secuencia informadas. Por favor, verifique.</translation>
    </message>
    <message>
        <source>Impressão 2ª Via Etiqueta Garrão</source>
        <translation>Impresión 2ª vía etiqueta de garrón</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>Imprime a 2ª via das etiquetas de garrão</source>
        <translation>Imprime la 2ª vía de las etiquetas de garrón</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha de faena</translation>
    </message>
    <message>
        <source>Sequência</source>
        <translation>Secuencia</translation>
    </message>
    <message>
        <source>Peça:</source>
        <translation>Pieza:</translation>
    </message>
    <message>
        <source>Traseiro</source>
        <translation>Trasero</translation>
    </message>
    <message>
        <source>Ponta De Agulha</source>
        <translation>Punta de aguja</translation>
    </message>
    <message>
        <source>Dianteiro</source>
        <translation>Delantero</translation>
    </message>
    <message>
        <source>Banda:</source>
        <translation>Media canal:</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto de impresora</translation>
    </message>
    <message>
        <source>..::Informação::..</source>
        <translation>..::Información::..</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Data do Abate. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar la fecha de faena. Por favor, verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! É necessário informar a Sequencia do Abate. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Es necesario informar la secuencia de faena. Por favor, verifique.</translation>
    </message>
    <message>
        <source>É necessário informar uma das peças para realizar a impressão!</source>
        <translation>¡Es necesario informar una de las piezas para realizar la impresión!</translation>
    </message>
    <message>
        <source>É necessário informar uma das bandas para realizar a impressão!</source>
        <translation>¡Es necesario informar una de las medias canales para realizar la impresión!</translation>
    </message>
    <message>
        <source>É necessário informar o layout e quantidade de etiquetas a ser impressa no programa &quot;Parâmetros Compra de Gado&quot; !</source>
        <translation>Es necesario informar el layout y la cantidad de etiquetas a imprimir en el programa &quot;Parámetros Compra de Ganado&quot; !</translation>
    </message>
    <message>
        <source>O Layout (%1) encontra-se inativo! Por favor, verifique! </source>
        <translation>¡El layout (%1) está inactivo! ¡Por favor, verifique! </translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Informe una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_PortaImpressao</name>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>No fue posible grabar %1: %2</translation>
    </message>
    <message>
        <source>Porta Impressão</source>
        <translation>Puerto de impresión</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el puerto de impresión</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡No se seleccionó el puerto de impresión!</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Nenhuma impressora instalada.</source>
        <translation>Ninguna impresora instalada.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de inconsistencias de contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Emissão: %1</source>
        <translation>Emisión: %1</translation>
    </message>
    <message>
        <source>Pag.: %1</source>
        <translation>Pág.: %1</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_VerificaSenha</name>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Escriba el nombre de usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Senha e usuário não combinam !</source>
        <translation>La contraseña y el usuario no coinciden !</translation>
    </message>
    <message>
        <source>Informe o usuário.</source>
        <translation>Informe el usuario.</translation>
    </message>
    <message>
        <source>A senha não pode ser vazia.</source>
        <translation>La contraseña no puede estar vacía.</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>TGeraEtiquetaTesteira</name>
    <message>
        <source>Campo &apos;%1&apos; não encontrado no SQL do layout.</source>
        <translation>Campo &apos;%1&apos; no encontrado en el SQL del layout.</translation>
    </message>
    <message>
        <source>Verifique a existência do Layout Informado(%1)!</source>
        <translation>¡Verifique la existencia del layout informado(%1)!</translation>
    </message>
    <message>
        <source>O Layout Informado(%1) encontra-se inativo! Por favor, verifique!</source>
        <translation>¡El layout informado(%1) está inactivo! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: %2Total parametros: %3</source>
        <translation>Etiqueta no impresa, realice el pesaje nuevamente.Layout (%1) ! Parámetros: %2Total parámetros: %3</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de impressão &quot;%1&quot;: %2</source>
        <translation>No fue posible crear el archivo de impresión &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de impressão &quot;%1&quot;: %2</source>
        <translation>No fue posible grabar el archivo de impresión &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</source>
        <translation>Error al imprimir la etiqueta. Verifique el layout de impresión !<byte value="xd"/>%1 - %2!<byte value="xd"/><byte value="xd"/>%3</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al acceder al archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão &quot;%1&quot;!</source>
        <translation>¡Problemas al leer el archivo de impresión &quot;%1&quot;!</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problemas al abrir la conexión con el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problemas al abrir el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problemas al enviar datos a la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problemas al cerrar la conexión con la impresora !</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible grabar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Seção ou chave inválida para o arquivo %1</source>
        <translation>Sección o clave inválida para el archivo %1</translation>
    </message>
</context>
<context>
    <name>TPesquisaBase</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma</source>
        <translation>Confirma</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
</context>
<context>
    <name>TVisualizaEtiqueta</name>
    <message>
        <source>Etiqueta não seria impressa: %1</source>
        <translation>La etiqueta no se imprimiría: %1</translation>
    </message>
    <message>
        <source>A impressora receberia dados sem nenhuma etiqueta ZPL (^XA ... ^XZ).</source>
        <translation>La impresora recibiría datos sin ninguna etiqueta ZPL (^XA ... ^XZ).</translation>
    </message>
    <message>
        <source>Nenhuma etiqueta seria impressa.</source>
        <translation>No se imprimiría ninguna etiqueta.</translation>
    </message>
</context>
<context>
    <name>U_KOVRA</name>
    <message>
        <source>Expressão de chave inválida: %1</source>
        <translation>Expresión de clave inválida: %1</translation>
    </message>
    <message>
        <source>Já existe um registro com estes dados (%1). Não é permitido gravar em duplicidade.</source>
        <translation>Ya existe un registro con estos datos (%1). No se permite grabar duplicados.</translation>
    </message>
    <message>
        <source>O campo %1 é de preenchimento obrigatório e não foi informado.</source>
        <translation>El campo %1 es obligatorio y no fue informado.</translation>
    </message>
    <message>
        <source>O registro não pode ser excluído ou alterado porque está sendo utilizado em outro cadastro.</source>
        <translation>El registro no puede eliminarse ni modificarse porque se está utilizando en otro catálogo.</translation>
    </message>
    <message>
        <source>O registro informado não existe no cadastro relacionado.</source>
        <translation>El registro informado no existe en el catálogo relacionado.</translation>
    </message>
    <message>
        <source>O valor informado é maior do que o campo permite.</source>
        <translation>El valor informado es mayor de lo que el campo permite.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Nome de tabela inválido: %1</source>
        <translation>Nombre de tabla inválido: %1</translation>
    </message>
    <message>
        <source>Nome de coluna inválido: %1</source>
        <translation>Nombre de columna inválido: %1</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>gancheira</name>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
</context>
<context>
    <name>platform::io::TClientSocket</name>
    <message>
        <source>Endereço ou porta inválidos: %1:%2</source>
        <translation>Dirección o puerto inválidos: %1:%2</translation>
    </message>
</context>
<context>
    <name>platform::io::TComPort</name>
    <message>
        <source>Porta serial não informada.</source>
        <translation>Puerto serie no informado.</translation>
    </message>
    <message>
        <source>A porta %1 não existe ou está em uso.</source>
        <translation>El puerto %1 no existe o está en uso.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta %1: %2</source>
        <translation>No fue posible abrir el puerto %1: %2</translation>
    </message>
    <message>
        <source>A porta %1 está em uso por outro programa.</source>
        <translation>El puerto %1 está en uso por otro programa.</translation>
    </message>
    <message>
        <source>Configuração não aceita pela porta %1: %2</source>
        <translation>Configuración no aceptada por el puerto %1: %2</translation>
    </message>
    <message>
        <source>A porta %1 não está aberta.</source>
        <translation>El puerto %1 no está abierto.</translation>
    </message>
    <message>
        <source>Erro de escrita na porta %1: %2</source>
        <translation>Error de escritura en el puerto %1: %2</translation>
    </message>
</context>
<context>
    <name>platform::print</name>
    <message>
        <source>A conversão para Windows-1252 não está disponível: %1</source>
        <translation>La conversión a Windows-1252 no está disponible: %1</translation>
    </message>
    <message>
        <source>Falha na conversão para Windows-1252: %1</source>
        <translation>Falla en la conversión a Windows-1252: %1</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta %1 (%2): %3</source>
        <translation>No fue posible abrir el puerto %1 (%2): %3</translation>
    </message>
    <message>
        <source>Não foi possível escrever na porta %1 (%2): %3</source>
        <translation>No fue posible escribir en el puerto %1 (%2): %3</translation>
    </message>
    <message>
        <source>Não foi possível fechar a porta %1 (%2): %3</source>
        <translation>No fue posible cerrar el puerto %1 (%2): %3</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao servidor de impressão %1: %2</source>
        <translation>No fue posible conectar al servidor de impresión %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível listar as impressoras: %1</source>
        <translation>No fue posible listar las impresoras: %1</translation>
    </message>
    <message>
        <source>A impressora &quot;%1&quot; não está instalada.</source>
        <translation>La impresora &quot;%1&quot; no está instalada.</translation>
    </message>
    <message>
        <source>A impressora &quot;%1&quot; está parada no servidor de impressão; nada foi impresso.</source>
        <translation>La impresora &quot;%1&quot; está detenida en el servidor de impresión; no se imprimió nada.</translation>
    </message>
    <message>
        <source>Não foi possível criar o trabalho na impressora %1: %2</source>
        <translation>No fue posible crear el trabajo en la impresora %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o documento na impressora %1: %2</source>
        <translation>No fue posible iniciar el documento en la impresora %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível enviar os dados à impressora %1: %2</source>
        <translation>No fue posible enviar los datos a la impresora %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível concluir o trabalho na impressora %1: %2</source>
        <translation>No fue posible concluir el trabajo en la impresora %1: %2</translation>
    </message>
    <message>
        <source>Nenhuma impressora padrão está definida.</source>
        <translation>No hay ninguna impresora predeterminada definida.</translation>
    </message>
</context>
<context>
    <name>platform::ui</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Erro desconhecido</source>
        <translation>Error desconocido</translation>
    </message>
</context>
</TS>
