# program(NAME TASK task SOURCE source PAGE page): declares one of the
# programs. It is built from SOURCE and installed with its manual PAGE, which
# is installed as NAME.1 with NAME in its header, so that a page shared by
# two programs shows the name it was asked for. The program reads TASK.in
# and writes TASK.out. Everything else that lists the programs (the tests,
# fuzzing, the Windows build, the demo and the check that the programs'
# shared blocks agree) takes them from here: the global property PROGRAMS
# lists their names, and PROGRAM_TASK, PROGRAM_SOURCE, PROGRAM_PAGE and
# PROGRAM_DIR on each target give its task, the full path of its source,
# its page and its directory below the build tree.
function(program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TASK;SOURCE;PAGE" "")
  add_executable(${name} ${arg_SOURCE})
  install(TARGETS ${name})

  set(page ${CMAKE_CURRENT_SOURCE_DIR}/${arg_PAGE})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
  file(READ ${page} text)
  string(TOUPPER ${name} title)
  string(REGEX REPLACE "\n\\.Dt [A-Z_]+ 1\n" "\n.Dt ${title} 1\n" text "${text}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.1 "${text}")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  file(RELATIVE_PATH dir ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
  set_target_properties(${name} PROPERTIES PROGRAM_TASK ${arg_TASK} PROGRAM_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/${arg_SOURCE}
                                           PROGRAM_PAGE ${page} PROGRAM_DIR ${dir})
  set_property(GLOBAL APPEND PROPERTY PROGRAMS ${name})
endfunction()
