# Plays the shipped battles scenario (three battles from the menu, each on the HUD by the input script,
# then a reward with items) against the stand-in and fails unless: all steps pass; each balance the
# menu shows is the one before plus the reward the stand-in answered for the battle in between; the
# doubled amount shown is twice the stand-in's reward and the stand-in is asked to double once; only
# the second leave of the result screen shows an interstitial; no NaN or infinity is printed.
# COMMAND is scripts/headless-start, ARGS its arguments.

# One variable for both streams keeps the order of the game's trace, its log and the stand-in's.
execute_process(COMMAND ${COMMAND} ${ARGS} OUTPUT_VARIABLE all ERROR_VARIABLE all RESULT_VARIABLE status)
message("${all}exit status ${status}")
if(NOT status EQUAL 0 OR NOT all MATCHES "play: [^\n]*: all [0-9]+ steps passed")
  message(FATAL_ERROR "the scenario did not pass")
endif()
if(all MATCHES "(^|[^A-Za-z])-?(nan|NaN|NAN|inf|Inf|INF)([^A-Za-z]|$)")
  message(FATAL_ERROR "a NaN or an infinity was printed: '${CMAKE_MATCH_0}'")
endif()

# The numbers that `value` (a regular expression with one group) picks out of each of the lines that
# `line` matches, in order; fails unless there are `count` of them.
function(numbers_in line value count out)
  string(REGEX MATCHALL "${line}" lines "${all}")
  set(numbers "")
  foreach(one IN LISTS lines)
    string(REGEX MATCH "${value}" _ "${one}")
    list(APPEND numbers "${CMAKE_MATCH_1}")
  endforeach()
  list(LENGTH numbers found)
  if(NOT found EQUAL count)
    message(FATAL_ERROR "expected ${count} of /${line}/, found ${found}")
  endif()
  set(${out} "${numbers}" PARENT_SCOPE)
endfunction()

# The stand-in's rewards for the three battles, and the menu's balances at the start and after each.
numbers_in("battle finished: [^\n]*hash [0-9a-f]+[^\n]*reward soft [0-9]+" "reward soft ([0-9]+)" 3 rewards)
numbers_in("WaitText 'SoftMoney/Amount'[^\n]*; text \"[0-9]+\"" "text \"([0-9]+)\"" 4 balances)
list(GET rewards 0 r1)
list(GET rewards 1 r2)
list(GET rewards 2 r3)
list(GET balances 0 b0)
list(GET balances 1 b1)
list(GET balances 2 b2)
list(GET balances 3 b3)
math(EXPR want1 "${b0} + ${r1}")
math(EXPR want2 "${b1} + ${r2}")
math(EXPR want3 "${b2} + 2 * ${r3}")
math(EXPR doubled "2 * ${r3}")
if(NOT b1 EQUAL want1 OR NOT b2 EQUAL want2 OR NOT b3 EQUAL want3)
  message(FATAL_ERROR "balances ${balances} after the rewards ${rewards} (the last doubled)")
endif()
if(NOT all MATCHES "ExpectText 'SoftRewardValue'[^\n]*; text \"${doubled}\"")
  message(FATAL_ERROR "the doubled reward shown is not ${doubled}")
endif()
string(REGEX MATCHALL "POST v1/battle/double-reward 200" doubles "${all}")
list(LENGTH doubles count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the stand-in was asked to double ${count} times")
endif()
# The interstitial comes with the second collect (step 15, shown while its tap is under way), before
# the menu it leads to, and nowhere else.
string(REGEX MATCHALL "Interstitial Ad" interstitials "${all}")
list(LENGTH interstitials count)
if(NOT count EQUAL 1 OR NOT all MATCHES
   "play: step 14/[^\n]*\n([^\n]*\n)*[^\n]*Interstitial Ad[^\n]*\n([^\n]*\n)*play: step 16/")
  message(FATAL_ERROR "expected one interstitial, with the second collect; found ${count}")
endif()
