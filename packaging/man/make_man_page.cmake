# cmake -DSETUPKIT=PROGRAM -DVERSION=X.Y.Z -DOUTPUT=setupkit.1.gz -P make_man_page.cmake
# Writes the manual page setupkit(1), compressed as Debian wants it, from the --help texts of
# setupkit and of each of its commands, so that the page says what the program says. Only the
# sections --help has no text for (exit status, files, see also) are written here.

cmake_minimum_required(VERSION 3.25)
foreach(variable SETUPKIT VERSION OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_man_page.cmake: -D${variable}=... is required")
  endif()
endforeach()

# help_text(OUT_VAR ARGS...): the output of `setupkit ARGS... --help`, as lines.
function(help_text out_var)
  execute_process(COMMAND "${SETUPKIT}" ${ARGN} --help
    OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "make_man_page.cmake: setupkit ${ARGN} --help failed (${status})")
  endif()
  # Lines as list items: the text's own semicolons and brackets, which a list would take as its
  # own, stand in as control characters until roff() puts them back.
  string(ASCII 1 semicolon)
  string(ASCII 2 open)
  string(ASCII 3 close)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

# roff(OUT_VAR TEXT): TEXT as roff text: backslashes and minus signs escaped, and a line that
# would start with a control character guarded.
function(roff out_var text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(ASCII 1 semicolon)
  string(ASCII 2 open)
  string(ASCII 3 close)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open}" "[" text "${text}")
  string(REPLACE "${close}" "]" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  if(text MATCHES "^[.']")
    set(text "\\&${text}")
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# help_body(OUT_VAR LINES...): the help's sections (Positionals:, Options:, Subcommands:) as roff
# paragraphs, each item a tagged paragraph. The first line (the summary) and the usage line are
# left to the caller. CLI11 puts an item's text in column 31, or on the next lines there when the
# item is longer.
function(help_body out_var)
  set(body "")
  foreach(line IN LISTS ARGN)
    if(line MATCHES "^([A-Za-z]+):$")
      roff(heading "${CMAKE_MATCH_1}")
      string(APPEND body ".PP\n.B ${heading}\n")
    elseif(line MATCHES "^                              +([^ ].*)$")
      roff(text "${CMAKE_MATCH_1}")
      string(APPEND body "${text}\n")
    elseif(line MATCHES "^  ([^ ].*)$")
      set(rest "${CMAKE_MATCH_1}")
      string(FIND "${rest}" "  " gap)
      if(gap EQUAL -1)
        set(item "${rest}")
        set(text "")
      else()
        string(SUBSTRING "${rest}" 0 ${gap} item)
        string(SUBSTRING "${rest}" ${gap} -1 text)
        string(STRIP "${text}" text)
      endif()
      roff(item "${item}")
      roff(text "${text}")
      string(APPEND body ".TP\n.B ${item}\n")
      if(NOT text STREQUAL "")
        string(APPEND body "${text}\n")
      endif()
    endif()
  endforeach()
  set(${out_var} "${body}" PARENT_SCOPE)
endfunction()

help_text(top)
list(GET top 0 summary)
string(REGEX REPLACE "^setupkit: " "" summary "${summary}")
roff(summary "${summary}")
set(page ".TH SETUPKIT 1 \"\" \"setupkit ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nsetupkit \\- ${summary}\n")
string(APPEND page ".SH SYNOPSIS\n.B setupkit\n.I command\n[\\fIoptions\\fR]\n.br\n")
string(APPEND page ".B setupkit\n\\-\\-help | \\-\\-version\n")
string(APPEND page ".SH DESCRIPTION\n")
help_body(body ${top})
string(APPEND page "${body}")

# The commands, in the order the help lists them.
set(commands "")
set(in_commands FALSE)
foreach(line IN LISTS top)
  if(line STREQUAL "Subcommands:")
    set(in_commands TRUE)
  elseif(in_commands AND line MATCHES "^  ([a-z]+) ")
    list(APPEND commands "${CMAKE_MATCH_1}")
  elseif(line STREQUAL "")
    set(in_commands FALSE)
  endif()
endforeach()
if(NOT commands)
  message(FATAL_ERROR "make_man_page.cmake: setupkit --help lists no command")
endif()
string(APPEND page ".SH COMMANDS\n")
foreach(command IN LISTS commands)
  help_text(lines ${command})
  list(POP_FRONT lines command_summary)
  set(usage "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^Usage: [^ ]+ (.*)$")
      roff(usage "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  roff(command_summary "${command_summary}")
  string(APPEND page ".SS ${command}\n.B setupkit\n${usage}\n.PP\n${command_summary}\n")
  help_body(body ${lines})
  string(APPEND page "${body}")
endforeach()

string(APPEND page [=[
.SH EXIT STATUS
.TP
.B 0
success
.TP
.B 1
a problem with the inputs, or, for \fBverify\fR, an installer that is not sound
.TP
.B 2
a usage error
.PP
Errors go to standard error as \fBsetupkit: \fIfile\fB: \fIreason\fR.
.SH FILES
.TP
.I /usr/share/setupkit/setup.exe
the installer stub that \fBbuild\fR copies when \fB\-\-stub\fR names none
.TP
.I /usr/share/setupkit/unInstall.exe
the uninstaller that \fBbuild\fR carries when neither the description nor \fB\-\-uninstaller\fR
names one
.PP
setupkit looks for both in \fI../share/setupkit\fR from the folder of its own program, then
beside it.
.SH SEE ALSO
The vendor's guide, the product description's keys and the commands in full:
.IR /usr/share/doc/setupkit/guide.md ,
.IR product\-description.md " and " setupkit.md
in the same folder.
]=])

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
string(REGEX REPLACE "\\.gz$" "" plain "${OUTPUT}")
file(WRITE "${plain}" "${page}")
execute_process(COMMAND gzip -9 -n -c INPUT_FILE "${plain}" OUTPUT_FILE "${OUTPUT}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_man_page.cmake: gzip ${plain} failed (${status})")
endif()
