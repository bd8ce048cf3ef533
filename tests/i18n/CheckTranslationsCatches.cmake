# The build's translation check run on doctored copies of a catalogue. An entry made
# unfinished, a text the sources no longer have and a text of the sources missing from the
# file must each fail the check and be named in its output; the file as it is must pass.
#   cmake -DLUPDATE=... -DINCLUDE_DIR=dir -DSOURCES_LIST=file -DTS_FILE=x.ts -DCHECK_SCRIPT=CheckTranslations.cmake
#         -DWORK_DIR=dir -P CheckTranslationsCatches.cmake
cmake_minimum_required(VERSION 3.22)
get_filename_component(name "${TS_FILE}" NAME)
file(REMOVE_RECURSE "${WORK_DIR}")
file(READ "${TS_FILE}" original)
set(failures "")

# Runs the check on `copy` as the check_translations target runs it; `expected` is empty
# for a pass, else a text its failure must print.
function(check label copy expected)
  set(dir "${WORK_DIR}/${label}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DLUPDATE=${LUPDATE}" "-DINCLUDE_DIR=${INCLUDE_DIR}" "-DSOURCES_LIST=${SOURCES_LIST}"
            "-DTS_FILES=${copy}" "-DWORK_DIR=${dir}/check" "-DSTAMP=${dir}/checked.stamp" -P "${CHECK_SCRIPT}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(said "${out}${err}")
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0 OR NOT EXISTS "${dir}/checked.stamp")
      string(APPEND failures "\n${label}: the check failed on an untouched file:\n${said}")
    endif()
  else()
    string(FIND "${said}" "${expected}" at)
    if(rc EQUAL 0)
      string(APPEND failures "\n${label}: the check passed")
    elseif(at EQUAL -1)
      string(APPEND failures "\n${label}: the check failed without naming \"${expected}\":\n${said}")
    elseif(EXISTS "${dir}/checked.stamp")
      string(APPEND failures "\n${label}: the check failed but still wrote its stamp")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# A copy of the file in its own folder, as the check copies by file name.
function(write_copy label content)
  file(WRITE "${WORK_DIR}/${label}/in/${name}" "${content}")
endfunction()

# The first finished translation and the source of its message.
string(FIND "${original}" "<translation>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TS_FILE} has no finished translation")
endif()
string(SUBSTRING "${original}" 0 ${at} before)
string(SUBSTRING "${original}" ${at} -1 after)
string(FIND "${before}" "<source>" source_at REVERSE)
math(EXPR source_at "${source_at} + 8")
string(SUBSTRING "${before}" ${source_at} -1 source)
string(FIND "${source}" "</source>" source_end)
string(SUBSTRING "${source}" 0 ${source_end} source)

# 1. That translation marked unfinished.
string(SUBSTRING "${after}" 13 -1 rest)
write_copy(unfinished "${before}<translation type=\"unfinished\">${rest}")
check(unfinished "${WORK_DIR}/unfinished/in/${name}" "${name}: not translated: ${source}")

# 2. A message whose text no screen has any more.
set(gone "Texto que nenhuma tela mostra mais")
string(FIND "${original}" "</context>" context_end)
string(SUBSTRING "${original}" 0 ${context_end} head)
string(SUBSTRING "${original}" ${context_end} -1 tail)
write_copy(vanished "${head}    <message>\n        <source>${gone}</source>\n        <translation>Texto retirado</translation>\n    </message>\n${tail}")
check(vanished "${WORK_DIR}/vanished/in/${name}" "${name}: no longer in the sources: ${gone}")

# 3. The message of that translation taken out: a text of the sources nobody translated.
string(FIND "${before}" "<message" message_at REVERSE)
string(SUBSTRING "${before}" 0 ${message_at} head)
string(FIND "${after}" "</message>" message_end)
math(EXPR message_end "${message_end} + 10")
string(SUBSTRING "${after}" ${message_end} -1 tail)
write_copy(missing "${head}${tail}")
check(missing "${WORK_DIR}/missing/in/${name}" "${name}: not translated: ${source}")

# 4. The file as it is.
write_copy(untouched "${original}")
check(untouched "${WORK_DIR}/untouched/in/${name}" "")

if(failures)
  message(FATAL_ERROR "The translation check does not catch a stale file:${failures}")
endif()
message(STATUS "The translation check failed on each stale copy of ${name} and passed the file as it is.")
