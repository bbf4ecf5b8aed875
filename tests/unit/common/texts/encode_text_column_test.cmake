# The text table's code-page writer (cmake/encode-text-column.cmake) on small tables: the row forms
# it reads, and the tables it refuses with the identifier of the row at fault.
#   cmake -DSCRIPT=<encode-text-column.cmake> -DICONV=<iconv> -DWORK_DIR=<folder> -P this file
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# Writes `rows` as a table, runs the script on `column` in `code_page`; `result`, `output` (the
# generated source, empty when none) and `messages` (what the script printed) come back.
function(encode_table name rows column code_page)
  set(table "${WORK_DIR}/${name}.h")
  set(generated "${WORK_DIR}/${name}.cpp")
  file(WRITE "${table}" "#pragma once\n#define SETUPKIT_LOCALIZED_TEXTS(ROW) \\\n${rows}\n")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DTABLE=${table} -DCOLUMN=${column} -DCODE_PAGE=${code_page}
            -DARRAY=kTexts -DICONV=${ICONV} -DOUTPUT=${generated} -P "${SCRIPT}"
    RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  set(output "")
  if(EXISTS "${generated}")
    file(READ "${generated}" output)
  endif()
  set(result "${result}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
  set(messages "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

# Rows over several lines, comments, adjacent literals and the \" and \\ escapes; a Big5
# character whose trail byte is a backslash (功, A5 5C) and one followed by an ASCII hex digit.
encode_table(forms [[
  /* a comment between rows, with "quotes" and ROW( in it */ \
  ROW(First, "One", "一", "一") \
  ROW(Split, "Two",           \
      "x" "二",  /* between */ \
      "\"" "功" "\\" "A") \
  ROW(Empty, "Three", "", "")]] 3 CP950)
foreach(line [["\xA4\x40",  // First]] [["\"\xA5\x5C\\A",  // Split]] [["",  // Empty]]
             [[static_assert(static_cast<int>(TextId::Split) == 1);]])
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(SEVERE_ERROR "forms: the generated source lacks ${line}:\n${result} ${messages}\n${output}")
  endif()
endforeach()
encode_table(forms_simplified [[
  ROW(Split, "Two", "x" "二" "A", "")]] 2 CP936)
string(FIND "${output}" [["x\xB6\xFE" "A",  // Split]] at)
if(at EQUAL -1)
  message(SEVERE_ERROR "forms: no literal break before a hex digit:\n${result} ${messages}\n${output}")
endif()

# Tables the script refuses: the build stops with the row's identifier and writes no source.
set(cases
  "no_big5|ROW(SimplifiedOnly, \"a\", \"简\", \"简\")|3|CP950|SimplifiedOnly"
  "no_gbk|ROW(Korean, \"a\", \"한\", \"\")|2|CP936|Korean"
  "bad_utf8|ROW(Broken, \"a\", \"LONE_LEAD_BYTE\", \"\")|2|CP936|Broken"
  "escape|ROW(NewLine, \"a\", \"一\\n\", \"\")|2|CP936|NewLine"
  "short_row|ROW(Short, \"a\", \"一\")|2|CP936|Short")
string(ASCII 195 lone_lead_byte)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 rows)
  list(GET case 2 column)
  list(GET case 3 code_page)
  list(GET case 4 identifier)
  string(REPLACE "LONE_LEAD_BYTE" "${lone_lead_byte}" rows "${rows}")
  encode_table(${name} "${rows}" ${column} ${code_page})
  if(result EQUAL 0 OR NOT output STREQUAL "")
    message(SEVERE_ERROR "${name}: the script accepted the table:\n${messages}\n${output}")
  elseif(NOT messages MATCHES "${identifier}")
    message(SEVERE_ERROR "${name}: the message does not name ${identifier}:\n${messages}")
  endif()
endforeach()
