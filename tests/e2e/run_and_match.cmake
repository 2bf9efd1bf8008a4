# Runs COMMAND with ARGS, shows what it printed, and fails unless its exit status is EXPECT ("zero" or
# "nonzero") and its output matches PATTERN.
execute_process(COMMAND ${COMMAND} ${ARGS} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message("${out}${err}exit status ${status}")
if(EXPECT STREQUAL "zero" AND NOT status EQUAL 0)
  message(FATAL_ERROR "expected exit status 0")
elseif(EXPECT STREQUAL "nonzero" AND status EQUAL 0)
  message(FATAL_ERROR "expected a failing exit status")
endif()
if(NOT "${out}${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "output does not match: ${PATTERN}")
endif()
