# Fails the build when a translation file is behind the sources: lupdate is run over the
# module's sources into a copy of each .ts file, and any text it finds new (unfinished), gone
# (vanished or obsolete) or left without a translation is listed.
#   cmake -DLUPDATE=... -DINCLUDE_DIR=dir -DSOURCES_LIST=file -DTS_FILES=a.ts|b.ts -DWORK_DIR=dir -DSTAMP=file -P CheckTranslations.cmake
cmake_minimum_required(VERSION 3.22)
string(REPLACE "|" ";" TS_FILES "${TS_FILES}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(problems "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK_DIR}/${name}")
  configure_file("${ts}" "${copy}" COPYONLY)
  execute_process(
    COMMAND "${LUPDATE}" -silent -locations none -I "${INCLUDE_DIR}" "@${SOURCES_LIST}" -ts "${copy}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${out}${err}")
  endif()
  file(READ "${copy}" content)
  # Message by message (not as a CMake list: the texts hold semicolons and brackets).
  set(rest "${content}")
  while(1)
    string(FIND "${rest}" "<message" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" ${start} -1 rest)
    string(FIND "${rest}" "</message>" end)
    if(end EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" 0 ${end} chunk)
    math(EXPR next "${end} + 10")
    string(SUBSTRING "${rest}" ${next} -1 rest)
    string(REGEX MATCH "<source>([^<]*)</source>" _ "${chunk}")
    set(source "${CMAKE_MATCH_1}")
    if(chunk MATCHES "type=\"unfinished\"")
      string(APPEND problems "\n  ${name}: not translated: ${source}")
    elseif(chunk MATCHES "type=\"(vanished|obsolete)\"")
      string(APPEND problems "\n  ${name}: no longer in the sources: ${source}")
    elseif(chunk MATCHES "<translation></translation>|<translation/>")
      string(APPEND problems "\n  ${name}: empty translation: ${source}")
    endif()
  endwhile()
endforeach()
if(problems)
  message(FATAL_ERROR "The translation files are behind the sources (cmake --build <dir> --target "
                      "update_translations adds new texts and drops gone ones; then translate):${problems}")
endif()
file(WRITE "${STAMP}" "ok\n")
