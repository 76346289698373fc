# tintarama_e2e_scenarios(SYSTEM FUNCTION): calls FUNCTION(NAME TIMEOUT SCRIPT
# PROGRAM [ARGS...]) for each scenario of scenarios.txt beside this file that
# runs on SYSTEM (linux or wine), with SYSTEM's timeout, in the table's order.
function(tintarama_e2e_scenarios system function)
  set(table "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/scenarios.txt")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(STRINGS "${table}" rows REGEX "^[^#]")
  foreach(row IN LISTS rows)
    string(STRIP "${row}" row)
    string(REGEX REPLACE "[ \t]+" ";" row "${row}")
    list(POP_FRONT row name linux_timeout wine_timeout script program)
    set(timeout "${${system}_timeout}")
    if(NOT timeout STREQUAL "-")
      cmake_language(CALL ${function} ${name} ${timeout} ${script} ${program} ${row})
    endif()
  endforeach()
endfunction()
