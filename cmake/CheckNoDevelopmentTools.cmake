# Fails when a binary holds anything of the development tools: the backend's development
# endpoints or the types of the development panels and switches. Run as
#   cmake -DBINARY=<file> -P CheckNoDevelopmentTools.cmake
# after each link of a build without OSTRIK_DEVELOPMENT.
if(NOT BINARY OR NOT EXISTS "${BINARY}")
  message(FATAL_ERROR "CheckNoDevelopmentTools: no binary '${BINARY}'")
endif()
set(marks "v1/debug/|DebugScripts|DebugPanel|DebugHeroPanel|DebugMenu|BattleDebugKeys|SoundHelper")
file(STRINGS "${BINARY}" found REGEX "${marks}" LIMIT_COUNT 3)
if(found)
  list(JOIN found "\n  " shown)
  message(FATAL_ERROR "${BINARY} holds development tools:\n  ${shown}")
endif()
message(STATUS "${BINARY}: no development tools")
