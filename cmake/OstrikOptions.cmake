# Flags every target of ours shares. Numbers must come out bit-exact across builds,
# so no FMA contraction and no fast-math anywhere.
add_library(ostrik_options INTERFACE)
add_library(ostrik::options ALIAS ostrik_options)
target_compile_options(ostrik_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
  -Wno-missing-field-initializers
  -ffp-contract=off -fno-fast-math)
if(OSTRIK_WERROR)
  target_compile_options(ostrik_options INTERFACE -Werror)
endif()
if(OSTRIK_DEVELOPMENT)
  target_compile_definitions(ostrik_options INTERFACE OSTRIK_DEVELOPMENT=1)
endif()

if(OSTRIK_SANITIZE)
  # Applied globally so that every object, ours and test harness alike, agrees on the runtime.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Many sanitized checkouts share one disk: archives point at their objects instead of copying
# them, and the debug info of linked programs is compressed.
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_link_options(LINKER:--compress-debug-sections=zlib)
endif()

# Adds the listed subdirectories (a listed one that is missing is an error), or, with none listed,
# every child folder that holds a CMakeLists.txt.
function(ostrik_add_existing_subdirs base)
  if(ARGN)
    foreach(dir IN LISTS ARGN)
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${base}/${dir}/CMakeLists.txt)
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${base}/${dir}: listed but has no CMakeLists.txt")
      endif()
      add_subdirectory(${base}/${dir})
    endforeach()
  else()
    file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${base} ${CMAKE_CURRENT_SOURCE_DIR}/${base}/*)
    list(SORT children)
    foreach(dir IN LISTS children)
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${base}/${dir}/CMakeLists.txt)
        add_subdirectory(${base}/${dir})
      endif()
    endforeach()
  endif()
endfunction()

# One test executable per area; areas add their sources with target_sources.
function(ostrik_add_test_area name label)
  add_executable(${name})
  target_link_libraries(${name} PRIVATE ostrik::options GTest::gmock GTest::gtest_main ${ARGN})
  # Tests of several checkouts run at once on one machine; each build keeps its own temporary folder.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/tmp)
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} ENVIRONMENT "TMPDIR=${CMAKE_BINARY_DIR}/tmp"
                       DISCOVERY_TIMEOUT 60)
endfunction()
