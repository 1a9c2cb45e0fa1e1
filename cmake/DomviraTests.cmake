cmake_minimum_required(VERSION 3.25)
# Run after a test binary is built (cmake -P): lists its tests and writes the
# ctest file that registers them. A plain ctest run gets one ctest test per
# suite, named after the suite, that runs the suite in one process (its fixtures
# are set up once). `ctest -C case` gets one ctest test per test case instead,
# named Suite.Test, so that `ctest -C case -R Suite.Test` runs a single test.
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE output RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${output}")
endif()
string(REPLACE "\n" ";" lines "${output}")
set(suites "")
set(cases "")
set(suite "")
foreach(line ${lines})
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND suites "  add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "  set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${TIMEOUT} LABELS ${TEST_TARGET})\n")
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)")
    set(name "${suite}.${CMAKE_MATCH_1}")
    string(APPEND cases "  add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${name}]==])\n"
      "  set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT} LABELS ${TEST_TARGET} "
      "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endif()
endforeach()
file(WRITE ${CTEST_FILE} "if(CTEST_CONFIGURATION_TYPE STREQUAL \"case\")\n${cases}else()\n${suites}endif()\n")
