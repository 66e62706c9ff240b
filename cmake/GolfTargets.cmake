# Shared helpers for declaring the project's targets.

function(golf_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(GOLF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# golf_library(<name> SOURCES_DIR <dir> [DEPS ...])
# A static library made of every .cpp below <dir>; headers are included from the repository root
# ("engine/core/World.h").
function(golf_library name)
  cmake_parse_arguments(ARG "" "SOURCES_DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_SOURCES_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    golf_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# golf_test_dir(<dir>): one GoogleTest executable for the .cpp files directly in <dir>.
function(golf_test_dir dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe ${dir})
  set(exe "${exe}_tests")
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE golf_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  golf_warnings(${exe})
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
