# zelu_library(<name> [DEPS <targets>...] [REGISTER <function>])
# Builds every .cpp/.h of the calling folder into one static library. REGISTER names the
# folder's screen registration function; app/ calls every registered one at start-up.
set(ZELU_PCH_HEADERS <QtCore/QString> <QtCore/QVariant> <QtCore/QList> <QtCore/QMap>
                     <QtCore/QObject> <QtWidgets/QWidget> <QtSql/QSqlQuery> <functional> <memory>)

function(zelu_library name)
  cmake_parse_arguments(Z "" "REGISTER" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                   ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${Z_DEPS})
  target_precompile_headers(${name} PRIVATE ${ZELU_PCH_HEADERS})
  if(Z_REGISTER)
    set_property(GLOBAL APPEND PROPERTY ZELU_REGISTRATIONS ${Z_REGISTER})
    set_property(GLOBAL APPEND PROPERTY ZELU_SCREEN_LIBS ${name})
  endif()
endfunction()

# zelu_test(<name> LIBS <targets>...): one GoogleTest executable from the calling folder.
function(zelu_test name)
  cmake_parse_arguments(Z "" "" "LIBS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${Z_LIBS} zelu_testsupport GTest::gtest GTest::gmock)
  target_precompile_headers(${name} PRIVATE ${ZELU_PCH_HEADERS} <gtest/gtest.h>)
  target_compile_definitions(${name} PRIVATE ZELU_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()
