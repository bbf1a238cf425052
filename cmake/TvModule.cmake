# tv_unit_tests(NAME [RECURSE] LIBS lib...): when tests are on, test_NAME from
# tests/unit/NAME/*.cpp (and its subfolders with RECURSE), linked with the given
# libraries and run headless by ctest (label "unit").
function(tv_unit_tests name)
  cmake_parse_arguments(T "RECURSE" "" "LIBS" ${ARGN})
  if(NOT TV_TESTS)
    return()
  endif()
  set(glob GLOB)
  if(T_RECURSE)
    set(glob GLOB_RECURSE)
  endif()
  file(${glob} tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/unit/${name}/*.cpp")
  if(NOT tests)
    return()
  endif()
  add_executable(test_${name} ${tests})
  target_link_libraries(test_${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/unit")
  target_compile_definitions(test_${name} PRIVATE
    TV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS unit ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# tv_module(NAME [DEPS lib...] [TEST_DEPS lib...]): a static library tv_NAME from the .cpp
# files of the calling folder, plus its unit tests.
function(tv_module name)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(tv_${name} STATIC ${srcs})
  target_include_directories(tv_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(tv_${name} PUBLIC ${M_DEPS})
  tv_unit_tests(${name} LIBS tv_${name} ${M_TEST_DEPS})
endfunction()

# tv_game_area(NAME): the static library tv_NAME from every .cpp below the calling
# folder (chapters keep one subfolder each), plus its unit tests, which link the
# whole game.
function(tv_game_area name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(tv_${name} STATIC ${srcs})
  target_include_directories(tv_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(tv_${name} PUBLIC tv_engine tv_social)
  tv_unit_tests(${name} RECURSE LIBS tv_game)
endfunction()
