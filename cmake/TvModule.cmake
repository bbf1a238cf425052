# tv_module(NAME [DEPS lib...]): a static library tv_NAME from the .cpp files of the
# calling folder, plus (when tests are on) test_NAME from tests/unit/NAME/*.cpp.
function(tv_module name)
  cmake_parse_arguments(M "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(tv_${name} STATIC ${srcs})
  target_include_directories(tv_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(tv_${name} PUBLIC ${M_DEPS})
  if(TV_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/unit/${name}/*.cpp")
    if(tests)
      add_executable(test_${name} ${tests})
      target_link_libraries(test_${name} PRIVATE tv_${name} ${M_TEST_DEPS} GTest::gtest_main GTest::gmock)
      target_include_directories(test_${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests/unit")
      target_compile_definitions(test_${name} PRIVATE
        TV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TV_BINARY_DIR="${PROJECT_BINARY_DIR}")
      gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS unit ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
    endif()
  endif()
endfunction()
