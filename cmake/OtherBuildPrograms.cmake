# Programs that another preset of this project builds (the Linux builder for the Windows tests,
# the Windows programs beside the Linux builder), which this build folder uses but cannot make.
# Each becomes an IMPORTED executable target whose file is a cache variable, by default the path
# in that preset's build folder, so that a developer can point it at another build.

# import_other_build_program(TARGET VARIABLE DEFAULT_PATH DESCRIPTION)
function(import_other_build_program target variable default_path description)
  set(${variable} "${default_path}" CACHE FILEPATH "${description}")
  add_executable(${target} IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION "${${variable}}"
    OTHER_BUILD_VARIABLE ${variable})
endfunction()

# missing_other_build_programs(OUT_VAR TARGET...): sets OUT_VAR to one line
# "  VARIABLE = FILE" for each of the TARGETS whose file does not exist, or to nothing.
function(missing_other_build_programs out_var)
  set(missing "")
  foreach(target IN LISTS ARGN)
    get_target_property(location ${target} IMPORTED_LOCATION)
    get_target_property(variable ${target} OTHER_BUILD_VARIABLE)
    if(NOT EXISTS "${location}")
      string(APPEND missing "  ${variable} = ${location}\n")
    endif()
  endforeach()
  set(${out_var} "${missing}" PARENT_SCOPE)
endfunction()
