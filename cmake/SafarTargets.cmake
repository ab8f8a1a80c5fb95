# Helpers that keep each folder's CMakeLists.txt to a line or two.
#
# safar_library(name [DEPS target...])
#   A static library of every .cpp in the calling folder. Include paths are full paths from the
#   source root ("engine/core/Entity.h"), so every target sees the root.
# safar_test(name [DEPS target...])
#   A GoogleTest program of every .cpp in the calling folder, registered test by test with CTest.
# safar_benchmark(name [DEPS target...])
#   A Google Benchmark program of every .cpp in the calling folder.

set(SAFAR_WARNINGS -Wall -Wextra -Wpedantic -Werror)
# GCC 12's optimiser takes std::string's own copies for overlapping ones at -O2 and above ("accessing
# 9223372036854775810 or more bytes"), in code as plain as "[" + std::to_string(i) + "]"; that
# warning is kept, but it does not stop an optimised build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
  list(APPEND SAFAR_WARNINGS -Wno-error=restrict)
endif()

function(safar_add_subfolders layer)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${layer}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

function(_safar_common target)
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${target} PRIVATE ${SAFAR_WARNINGS})
  target_compile_definitions(${target} PUBLIC GLM_ENABLE_EXPERIMENTAL GLM_FORCE_RADIANS)
endfunction()

function(safar_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    # A folder of headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_compile_definitions(${name} INTERFACE GLM_ENABLE_EXPERIMENTAL GLM_FORCE_RADIANS)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  _safar_common(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

function(safar_test name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(WARNING "${name}: no test sources yet in ${CMAKE_CURRENT_SOURCE_DIR}")
    return()
  endif()
  add_executable(${name} ${sources})
  _safar_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  set(label_property "")
  if(ARG_LABEL)
    set(label_property LABELS ${ARG_LABEL})
  endif()
  # The label before the environment: the environment's list runs to the end of the properties.
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
    PROPERTIES ${label_property} ENVIRONMENT "SAFAR_SOURCE_DIR=${CMAKE_SOURCE_DIR};SAFAR_BINARY_DIR=${CMAKE_BINARY_DIR}")
endfunction()

function(safar_benchmark name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  _safar_common(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
