# One static library per subsystem folder: <name>/ (no widgets) and <name>/ui/ (windows),
# one test binary from <name>/tests/. Sources are globbed so that new files need no edit here.
set(DOMV_PCH_HEADERS <QtCore/QString> <QtCore/QVariant> <QtCore/QDate> <QtCore/QList> <QtCore/QMap>
    <vector> <string> <memory> <functional>)
set(DOMV_PCH_UI_HEADERS <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QPushButton> <QtWidgets/QLineEdit> <QtWidgets/QLayout>)

function(domv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# domv_subsystem(<folder> [DEPS <libs>...] [UI_DEPS <libs>...])
function(domv_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;UI_DEPS;TEST_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE all_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  set(core_src "")
  set(ui_src "")
  set(test_src "")
  foreach(f ${all_src})
    file(RELATIVE_PATH rel ${dir} ${f})
    if(rel MATCHES "^tests/")
      list(APPEND test_src ${f})
    elseif(rel MATCHES "^ui/")
      list(APPEND ui_src ${f})
    elseif(rel MATCHES "^testing/" OR rel STREQUAL "main.cpp")
      # test support and program entry, built by the caller
    else()
      list(APPEND core_src ${f})
    endif()
  endforeach()

  set(core_cpp ${core_src})
  list(FILTER core_cpp INCLUDE REGEX "\\.cpp$")
  if(core_cpp)
    add_library(domv_${name} STATIC ${core_src})
    target_precompile_headers(domv_${name} PRIVATE ${DOMV_PCH_HEADERS})
    domv_warnings(domv_${name})
    set(vis PUBLIC)
  else()
    add_library(domv_${name} INTERFACE)
    set(vis INTERFACE)
  endif()
  target_include_directories(domv_${name} ${vis} ${CMAKE_SOURCE_DIR})
  target_link_libraries(domv_${name} ${vis} Qt6::Core Qt6::Gui ${ARG_DEPS})

  if(ui_src)
    add_library(domv_${name}_ui STATIC ${ui_src})
    target_link_libraries(domv_${name}_ui PUBLIC domv_${name} Qt6::Widgets Qt6::PrintSupport ${ARG_UI_DEPS})
    target_precompile_headers(domv_${name}_ui PRIVATE ${DOMV_PCH_HEADERS} ${DOMV_PCH_UI_HEADERS})
    domv_warnings(domv_${name}_ui)
  endif()

  if(DOMV_BUILD_TESTS AND test_src)
    add_executable(${name}_tests ${test_src})
    target_link_libraries(${name}_tests PRIVATE domv_testsupport domv_${name} ${ARG_TEST_DEPS})
    if(TARGET domv_${name}_ui)
      target_link_libraries(${name}_tests PRIVATE domv_${name}_ui)
    endif()
    target_precompile_headers(${name}_tests PRIVATE ${DOMV_PCH_HEADERS} <gtest/gtest.h>)
    domv_warnings(${name}_tests)
    gtest_discover_tests(${name}_tests
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DOMV_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output"
                 TIMEOUT 300)
  endif()
endfunction()
