# Runs COMMAND with ARGS, shows what it printed, and fails unless its exit status is EXPECT ("zero",
# "nonzero" or the status itself) and its output matches PATTERN (and, when REFUSE is given, does not
# match REFUSE).
execute_process(COMMAND ${COMMAND} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}${err}exit status ${status}")
if(EXPECT STREQUAL "zero" AND NOT status EQUAL 0)
  message(FATAL_ERROR "expected exit status 0")
elseif(EXPECT STREQUAL "nonzero" AND status EQUAL 0)
  message(FATAL_ERROR "expected a failing exit status")
elseif(EXPECT MATCHES "^[0-9]+$" AND NOT status EQUAL EXPECT)
  message(FATAL_ERROR "expected exit status ${EXPECT}")
endif()
if(NOT "${out}${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "output does not match: ${PATTERN}")
endif()
if(DEFINED REFUSE AND "${out}${err}" MATCHES "${REFUSE}")
  message(FATAL_ERROR "output matches what it must not: ${REFUSE}")
endif()
