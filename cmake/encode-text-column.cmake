# Writes one Chinese column of the text table (common/texts/localized_text_table.h) as a C++ source
# of escaped byte strings in that column's code page. It reads the table's rows, turns each UTF-8
# text into code-page bytes with the host's iconv command and writes the array; a text that the code
# page cannot hold stops the build with the row's identifier. It is a CMake script (run with
# `cmake -P` at build time) so that the native, fuzz and cross (MinGW) builds all produce the same
# bytes from the same host tool, and compile them with their own compiler, flags and warnings.
#
#   cmake -DTABLE=<localized_text_table.h> -DCOLUMN=<2 Simplified, 3 Traditional>
#         -DCODE_PAGE=<iconv name: CP936, CP950> -DARRAY=<array name> -DICONV=<iconv program>
#         -DOUTPUT=<generated .cpp> -P encode-text-column.cmake
#
# In glibc, CP936 and CP950 name its GBK and BIG5 tables. For the table's characters they give
# the bytes of Windows' code pages 936 and 950, which tests/win/engine/localized_texts_test.cpp
# checks under Wine against Windows' own tables. A character outside them (a new row's) may still
# differ between the two tables: that test shows it.
cmake_minimum_required(VERSION 3.25)

foreach(argument TABLE COLUMN CODE_PAGE ARRAY ICONV OUTPUT)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "encode-text-column.cmake needs -D${argument}=...")
  endif()
endforeach()
if(NOT COLUMN MATCHES "^[23]$")
  message(FATAL_ERROR "COLUMN is 2 or 3 (Simplified, Traditional), not '${COLUMN}'")
endif()

# Cuts the text at the start of `rest` that `regex` matches off `rest`, into `out`.
function(take regex out)
  string(REGEX MATCH "^(${regex})" taken "${rest}")
  string(LENGTH "${taken}" length)
  string(SUBSTRING "${rest}" ${length} -1 remaining)
  set(rest "${remaining}" PARENT_SCOPE)
  set(${out} "${taken}" PARENT_SCOPE)
endfunction()

# Blanks, line continuations and /* */ comments between the tokens of a row (`gaps` one or more of
# them, as CMake matches no empty text, `gap` any number); a string literal.
set(gaps "([ \t\r\n]|\\\\|/\\*([^*]|\\*+[^*/])*\\*+/)+")
set(gap "(${gaps})?")
set(literal [["([^"\]|\\.)*"]])

function(fail_near message)
  string(SUBSTRING "${rest}" 0 60 near)
  message(FATAL_ERROR "${TABLE}: ${message} near: ${near}")
endfunction()

# The body of the table macro: from its #define to the first line without a continuation.
file(READ "${TABLE}" table)
string(FIND "${table}" "#define SETUPKIT_LOCALIZED_TEXTS(ROW)" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${TABLE} defines no SETUPKIT_LOCALIZED_TEXTS(ROW)")
endif()
string(SUBSTRING "${table}" ${start} -1 table)
string(REGEX MATCH "^([^\n]*\\\\\n)*[^\n]*" rest "${table}")
string(LENGTH "#define SETUPKIT_LOCALIZED_TEXTS(ROW)" header_length)
string(SUBSTRING "${rest}" ${header_length} -1 rest)

# Each row: ROW(identifier, "English", "Simplified", "Traditional"), every text one literal or
# several adjacent ones. Only \" and \\ are escapes the table may use.
set(identifiers "")
set(row_count 0)
while(TRUE)
  take("${gaps}" ignored)
  if(rest STREQUAL "")
    break()
  endif()
  take("ROW\\(${gap}[A-Za-z_][A-Za-z0-9_]*${gap}," row_start)
  if(row_start STREQUAL "")
    fail_near("expected ROW(identifier, ...)")
  endif()
  string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*${gap},$" id "${row_start}")
  string(REGEX REPLACE "[^A-Za-z0-9_].*" "" id "${id}")
  foreach(column RANGE 1 3)
    set(text "")
    while(TRUE)
      take("${gaps}" ignored)
      take("${literal}" piece)
      if(piece STREQUAL "")
        break()
      endif()
      string(REGEX REPLACE "^\"(.*)\"$" "\\1" piece "${piece}")
      string(APPEND text "${piece}")
    endwhile()
    if(column EQUAL 3)
      take("\\)" separator)
    else()
      take("," separator)
    endif()
    if(separator STREQUAL "")
      fail_near("row ${id}: expected three texts, each one or more literals, then \")\"")
    endif()
    if(column EQUAL COLUMN)
      string(REGEX MATCHALL [[\\.]] escapes "${text}")
      foreach(escape IN LISTS escapes)
        if(NOT escape STREQUAL [[\"]] AND NOT escape STREQUAL [[\\]])
          message(FATAL_ERROR "${TABLE}: row ${id} uses the escape ${escape}, which is not "
                              "written in code-page bytes here; only \\\" and \\\\ are")
        endif()
      endforeach()
      string(REGEX REPLACE [[\\(.)]] [[\1]] text "${text}")
      set("text_${row_count}" "${text}")
    endif()
  endforeach()
  list(APPEND identifiers ${id})
  math(EXPR row_count "${row_count} + 1")
endwhile()
if(row_count EQUAL 0)
  message(FATAL_ERROR "${TABLE}: the table has no rows")
endif()

# The code page's bytes of `text` as the inside of a C++ string literal: each double-byte
# character (a lead byte 0x81 to 0xFE and its trail byte) and every other byte outside printable
# ASCII as \xHH, the rest as it is, with a literal break where a hex digit follows an \xHH.
function(encode id text out)
  if(text STREQUAL "")
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  set(work "${OUTPUT}.work")
  file(WRITE "${work}.utf8" "${text}")
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t ${CODE_PAGE} "${work}.utf8"
                  OUTPUT_FILE "${work}.bytes" ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE "${work}.utf8" "${work}.bytes")
    string(STRIP "${error}" error)
    message(FATAL_ERROR "The text ${id} (\"${text}\") cannot be written in code page "
                        "${CODE_PAGE}: ${error}")
  endif()
  file(READ "${work}.bytes" hex HEX)
  file(REMOVE "${work}.utf8" "${work}.bytes")
  string(TOUPPER "${hex}" hex)
  string(LENGTH "${hex}" hex_length)
  set(escaped "")
  set(after_escape FALSE)
  set(in_character FALSE)
  foreach(at RANGE 0 ${hex_length} 2)
    if(at EQUAL hex_length)
      break()
    endif()
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR code "0x${byte}")
    if(in_character OR code LESS 32 OR code GREATER 126)
      string(APPEND escaped "\\x${byte}")
      set(after_escape TRUE)
      if(in_character)
        set(in_character FALSE)
      elseif(code GREATER_EQUAL 129 AND code LESS_EQUAL 254)
        set(in_character TRUE)
      endif()
    else()
      string(ASCII ${code} character)
      if(after_escape AND character MATCHES "[0-9A-Fa-f]")
        string(APPEND escaped "\" \"")
      elseif(character STREQUAL "\"" OR character STREQUAL "\\")
        string(APPEND escaped "\\")
      endif()
      string(APPEND escaped "${character}")
      set(after_escape FALSE)
    endif()
  endforeach()
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

set(rows "")
set(checks "")
math(EXPR last "${row_count} - 1")
foreach(index RANGE 0 ${last})
  list(GET identifiers ${index} id)
  encode(${id} "${text_${index}}" bytes)
  string(APPEND rows "    \"${bytes}\",  // ${id}\n")
  string(APPEND checks "static_assert(static_cast<int>(TextId::${id}) == ${index});\n")
endforeach()

cmake_path(GET TABLE FILENAME table_name)
file(WRITE "${OUTPUT}" "\
// Generated by cmake/encode-text-column.cmake from ${table_name}: text column ${COLUMN} in code
// page ${CODE_PAGE}. Edit the table, not this file.
#include <cstddef>
#include <iterator>

#include \"common/texts/localized_texts.h\"

namespace common::detail {

// constinit: GCC would otherwise build the table at start-up, measuring every text.
constinit const std::string_view ${ARRAY}[] = {
${rows}};

// The rows stand at their identifiers' indices, and there is one for each identifier.
${checks}#define SETUPKIT_COUNT_ROW(id, english, simplified, traditional) +1
static_assert(std::size(${ARRAY}) ==
              std::size_t{0} SETUPKIT_LOCALIZED_TEXTS(SETUPKIT_COUNT_ROW));
#undef SETUPKIT_COUNT_ROW

}  // namespace common::detail
")
