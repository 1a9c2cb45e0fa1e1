cmake_minimum_required(VERSION 3.25)
# Run after a test binary is built (cmake -P): lists its tests and writes the
# ctest file that registers them. A plain ctest run gets one ctest test per
# suite, named after the suite, that runs the suite in one process, so that its
# fixtures are set up once; a suite of more than SHARD tests is split into
# processes of up to SHARD tests each (Suite/1, Suite/2, ...), so that a long
# suite does not hold up a parallel run. `ctest -C case` gets one ctest test
# per test case instead, named Suite.Test: `ctest -C case -R Suite.Test` runs a
# single test.
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE output RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${output}")
endif()
string(REPLACE "\n" ";" lines "${output}")
set(suites "")
set(cases "")
set(suite "")
set(suite_names "")
foreach(line ${lines})
  if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
    set(suite ${CMAKE_MATCH_1})
    list(APPEND suite_names ${suite})
    set(count_${suite} 0)
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)")
    math(EXPR count_${suite} "${count_${suite}} + 1")
    set(name "${suite}.${CMAKE_MATCH_1}")
    string(APPEND cases "  add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${name}]==])\n"
      "  set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TIMEOUT} LABELS ${TEST_TARGET} "
      "SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  endif()
endforeach()
foreach(suite ${suite_names})
  math(EXPR shards "(${count_${suite}} + ${SHARD} - 1) / ${SHARD}")
  if(shards LESS_EQUAL 1)
    string(APPEND suites "  add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "  set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${TIMEOUT} LABELS ${TEST_TARGET})\n")
  else()
    math(EXPR last "${shards} - 1")
    foreach(i RANGE ${last})
      math(EXPR n "${i} + 1")
      string(APPEND suites "  add_test([==[${suite}/${n}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "  set_tests_properties([==[${suite}/${n}]==] PROPERTIES TIMEOUT ${TIMEOUT} LABELS ${TEST_TARGET} "
        "ENVIRONMENT \"GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}\")\n")
    endforeach()
  endif()
endforeach()
file(WRITE ${CTEST_FILE} "if(CTEST_CONFIGURATION_TYPE STREQUAL \"case\")\n${cases}else()\n${suites}endif()\n")
