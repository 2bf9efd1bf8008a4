# Fails when game code, or any engine header outside a detail/ folder, includes a Bullet or
# Recast/Detour header: those libraries stay behind the engine's own interfaces.
set(pattern "#[ \t]*include[ \t]*[<\"](bullet/|bt[A-Za-z]*Common\\.h|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|recastnavigation/|Recast|Detour)")

file(GLOB_RECURSE game_files
  ${SOURCE_DIR}/game/*.h ${SOURCE_DIR}/game/*.cpp
  ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.cpp
  ${SOURCE_DIR}/content/*.h ${SOURCE_DIR}/content/*.cpp)
file(GLOB_RECURSE engine_headers ${SOURCE_DIR}/engine/*.h)
list(FILTER engine_headers EXCLUDE REGEX "/detail/")

set(offenders "")
foreach(file IN LISTS game_files engine_headers)
  file(STRINGS ${file} lines REGEX "${pattern}")
  if(lines)
    list(APPEND offenders "${file}: ${lines}")
  endif()
endforeach()

if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "Platform library headers outside the engine's private sources:\n${text}")
endif()
message(STATUS "No platform library headers in public or game code")
