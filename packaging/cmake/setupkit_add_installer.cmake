# setupkit_add_installer(<name> <description>
#                        OUTPUT <installer>
#                        [DEPENDS <file or target>...]
#                        [STUB <setup.exe>] [UNINSTALLER <unInstall.exe>]
#                        [ALL])
# Adds the target <name>, which builds <installer> from the product description with
# `setupkit build`. The installer is made again when setupkit or anything the build read changes:
# the description, the files it names, the stub, the uninstaller and every file and folder of the
# payload (setupkit writes them into a dependency file, <installer>.d). Name in DEPENDS the
# targets and files whose output lands in the payload folder (the programs the project builds and
# copies into it), so that they are made first. A relative <description> is taken from the
# current source folder, a relative <installer> from the current build folder. ALL builds it with
# the default target.
function(setupkit_add_installer name description)
  cmake_parse_arguments(PARSE_ARGV 2 arg "ALL" "OUTPUT;STUB;UNINSTALLER" "DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "setupkit_add_installer(${name}): unknown arguments: "
      "${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_OUTPUT)
    message(FATAL_ERROR "setupkit_add_installer(${name}): OUTPUT <installer> is required")
  endif()
  if(NOT TARGET setupkit::setupkit)
    message(FATAL_ERROR "setupkit_add_installer(${name}): no target setupkit::setupkit; "
      "call find_package(setupkit) first")
  endif()
  cmake_path(ABSOLUTE_PATH description BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    NORMALIZE OUTPUT_VARIABLE description)
  cmake_path(ABSOLUTE_PATH arg_OUTPUT BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    NORMALIZE OUTPUT_VARIABLE output)
  set(command setupkit::setupkit build "${description}" -o "${output}" --depfile "${output}.d")
  set(inputs "${description}" "$<TARGET_FILE:setupkit::setupkit>")
  foreach(option STUB UNINSTALLER)
    if(arg_${option})
      cmake_path(ABSOLUTE_PATH arg_${option} BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        NORMALIZE OUTPUT_VARIABLE file)
      string(TOLOWER "--${option}" switch)
      list(APPEND command ${switch} "${file}")
      list(APPEND inputs "${file}")
    endif()
  endforeach()
  add_custom_command(OUTPUT "${output}"
    COMMAND ${command}
    DEPENDS ${inputs} ${arg_DEPENDS}
    DEPFILE "${output}.d"
    COMMENT "Building the installer ${arg_OUTPUT} with setupkit"
    VERBATIM)
  set(all "")
  if(arg_ALL)
    set(all ALL)
  endif()
  add_custom_target(${name} ${all} DEPENDS "${output}")
endfunction()
