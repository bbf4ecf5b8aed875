# cmake -DTOML_MODULE=setupkit_toml.cmake -DOUT=DIR -P toml_string_test.cmake
# Texts that a vendor's CPack variables may hold, written as TOML basic strings by
# setupkit_toml_key() into DIR/strings.toml, and each text as it is into DIR/case<N>.txt. Python's
# TOML reader must read each text back exactly (check_toml_strings.py).
cmake_minimum_required(VERSION 3.25)
include("${TOML_MODULE}")

string(ASCII 1 soh)
string(ASCII 8 backspace)
string(ASCII 12 form_feed)
string(ASCII 27 escape)
string(ASCII 31 unit_separator)
string(ASCII 127 delete)
set(cases
  "plain"
  "Kestro \"Quoted\" Tools"
  [[C:\Program Files\Kestro]]
  [[\"]]
  [[\u0041 and \n as written]]
  "line one\nline two\r\n\ttabbed"
  "${soh}${backspace}${form_feed}${escape}${unit_separator}${delete}"
  "'single' quotes and # no comment"
  "演示产品 © ½"
  "")
# Neither a semicolon nor a backslash at the end can stand in a list item.
set(semicolon_case "a;b")
set(backslash_case [[ends with a backslash\]])

file(REMOVE_RECURSE "${OUT}")
set(toml "")
set(index 0)
foreach(text IN LISTS cases ITEMS "${semicolon_case}" "${backslash_case}")
  setupkit_toml_key(line "case${index}" "${text}")
  string(APPEND toml "${line}")
  file(WRITE "${OUT}/case${index}.txt" "${text}")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUT}/strings.toml" "${toml}")
