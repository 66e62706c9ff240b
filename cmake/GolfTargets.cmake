# Shared helpers for declaring the project's targets.

function(golf_warnings target)
  # A narrowing conversion is written out (static_cast) where it is meant; sign changes between
  # sizes and indexes are left to the explicit checks around them.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers -Wconversion
                                           -Wno-sign-conversion)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  else()
    target_compile_options(${target} PRIVATE -Wshadow-uncaptured-local)
  endif()
  if(GOLF_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# golf_library(<name> SOURCES_DIR <dir> [DEPS ...])
# A library (static or shared, GOLF_SHARED_LIBS) made of every .cpp below <dir>; headers are included from the repository root
# ("engine/core/World.h").
function(golf_library name)
  cmake_parse_arguments(ARG "" "SOURCES_DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_SOURCES_DIR}/*.cpp)
  if(sources)
    add_library(${name} ${GOLF_LIBRARY_KIND} ${sources})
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
  # The engine's tests link the engine alone; the game's start as the game boots.
  if(dir MATCHES "^engine(/|$)")
    target_link_libraries(${exe} PRIVATE golf_engine_test_support GTest::gtest_main)
  else()
    target_sources(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/GameTestMain.cpp)
    target_link_libraries(${exe} PRIVATE golf_test_support)
  endif()
  target_link_libraries(${exe} PRIVATE GTest::gtest GTest::gmock)
  golf_warnings(${exe})
  # The sanitizers slow the program several times over: its whole-hole tests get more time there.
  if(GOLF_SANITIZE)
    set(timeout 360)
  else()
    set(timeout 120)
  endif()
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${timeout})
endfunction()
