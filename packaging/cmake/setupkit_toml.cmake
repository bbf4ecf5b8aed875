# TOML text for the product description that the CPack generator writes. Loaded by
# setupkit-cpack.cmake; defines functions, sets nothing.

# setupkit_toml_string(OUT_VAR TEXT): TEXT as a TOML basic string, quotes included. The
# backslash, the quote and every control character are escaped, so that any text a vendor sets
# (a name with a quote, a Windows path) reads back exactly as given.
function(setupkit_toml_string out_var text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\t" "\\t" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  # The other control characters, U+0001 to U+001F and U+007F (CMake strings hold no U+0000).
  foreach(code RANGE 1 31)
    string(ASCII ${code} char)
    if(text MATCHES "${char}")
      if(code LESS 16)
        set(escape "\\u000")
      else()
        set(escape "\\u001")
      endif()
      math(EXPR low "${code} % 16" OUTPUT_FORMAT HEXADECIMAL)
      string(SUBSTRING "${low}" 2 -1 low)
      string(TOUPPER "${low}" low)
      string(REPLACE "${char}" "${escape}${low}" text "${text}")
    endif()
  endforeach()
  string(ASCII 127 delete)
  string(REPLACE "${delete}" "\\u007F" text "${text}")
  set(${out_var} "\"${text}\"" PARENT_SCOPE)
endfunction()

# setupkit_toml_key(OUT_VAR KEY TEXT): the line `KEY = "TEXT"` with its newline.
function(setupkit_toml_key out_var key text)
  setupkit_toml_string(value "${text}")
  set(${out_var} "${key} = ${value}\n" PARENT_SCOPE)
endfunction()
