# Runs COMMAND with ARGS (a scenario, then a plain start against the same stand-in) and fails unless:
# the scenario passes and the output matches PATTERN (and, when REFUSE is given, does not match it);
# the stand-in booked PURCHASES purchases, every one of them taken (200); and the last coins and bucks
# the scenario read on screen are the balances the stand-in holds, as the restart's menu line reads
# them from it.
execute_process(COMMAND ${COMMAND} ${ARGS} OUTPUT_VARIABLE all ERROR_VARIABLE all RESULT_VARIABLE status)
message("${all}exit status ${status}")
if(NOT status EQUAL 0 OR NOT all MATCHES "play: [^\n]*: all [0-9]+ steps passed")
  message(FATAL_ERROR "the scenario did not pass")
endif()
if(NOT all MATCHES "${PATTERN}")
  message(FATAL_ERROR "output does not match: ${PATTERN}")
endif()
if(NOT "${REFUSE}" STREQUAL "" AND all MATCHES "${REFUSE}")
  message(FATAL_ERROR "output matches what it must not: ${REFUSE}")
endif()

string(REGEX MATCHALL "POST v1/shop/purchase-lot [0-9]+" purchases "${all}")
list(LENGTH purchases count)
string(REGEX MATCHALL "POST v1/shop/purchase-lot 200" taken "${all}")
list(LENGTH taken booked)
if(NOT count EQUAL PURCHASES OR NOT booked EQUAL PURCHASES)
  message(FATAL_ERROR "expected ${PURCHASES} purchases taken by the stand-in; it was asked ${count} times and took ${booked}")
endif()

# The last text that the scenario saw at `path`.
function(last_shown path out)
  string(REGEX MATCHALL "WaitText '${path}'[^\n]*; text \"[0-9]+\"" seen "${all}")
  list(LENGTH seen found)
  if(found EQUAL 0)
    message(FATAL_ERROR "the scenario never read '${path}'")
  endif()
  list(GET seen -1 last)
  string(REGEX MATCH "text \"([0-9]+)\"" _ "${last}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

last_shown("SoftMoney/Amount" soft)
last_shown("HardMoney/Amount" hard)
string(REGEX MATCHALL "main menu loaded: [^\n]*" menus "${all}")
list(LENGTH menus found)
if(found EQUAL 0)
  message(FATAL_ERROR "no menu line after the restart")
endif()
list(GET menus -1 menu)
if(NOT menu MATCHES "soft ${soft}, hard ${hard},")
  message(FATAL_ERROR "the screen showed soft ${soft}, hard ${hard}; the stand-in holds: ${menu}")
endif()
