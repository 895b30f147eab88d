# zelu_library(<name> [DEPS <targets>...] [REGISTER <function>])
# Builds every .cpp/.h of the calling folder into one static library. REGISTER names the
# folder's screen registration function; app/ calls every registered one at start-up.
#
# Includes are written from the source root ("platform/db/sqlquery.h"), but a library does not
# see the whole tree: its include root (build/include/<name>) holds one link, its folder's path
# -> the source folder. The root is PUBLIC, so the library itself and the targets that declare
# it in DEPS can include its headers; a header of any other folder is not found. A platform/
# file that includes a shell/ header therefore fails to compile.
set(ZELU_PCH_HEADERS <QtCore/QString> <QtCore/QVariant> <QtCore/QList> <QtCore/QMap>
                     <QtCore/QObject> <QtWidgets/QWidget> <QtSql/QSqlQuery> <functional> <memory>)

# One precompiled header for every library and one for every test program: each target of its
# own would cost a 170 MB header file and half a minute of compiling per folder. The header
# targets take only the definitions every consumer has (QtCore's) and the other modules' include
# folders: the compiler refuses a header built with a definition its user lacks.
function(zelu_pch_target name)
  cmake_parse_arguments(Z "" "" "LIBS;HEADERS" ${ARGN})
  file(WRITE ${CMAKE_BINARY_DIR}/${name}.cpp "// precompiled header holder\n")
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Core ${Z_LIBS})
  foreach(qt Gui Widgets Sql)
    target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:Qt6::${qt},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(${name} PRIVATE ${Z_HEADERS})
endfunction()

function(zelu_pch_targets)
  zelu_pch_target(zelu_pch HEADERS ${ZELU_PCH_HEADERS})
endfunction()

# Each header of the folder is linked on its own, not the folder: a folder with subfolders of
# their own (accounting/ and accounting/cards/) must not hand the subfolders' headers to its
# users.
function(zelu_include_root name)
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(_root ${CMAKE_BINARY_DIR}/include/${name})
  set(_dir ${_root}/${_rel})
  # A build folder made before kept a link to the whole source folder here: writing into it
  # would put the links into the sources.
  if(IS_SYMLINK ${_dir})
    file(REMOVE ${_dir})
  endif()
  file(REMOVE_RECURSE ${_dir})
  file(MAKE_DIRECTORY ${_dir})
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(h IN LISTS _headers)
    get_filename_component(_h ${h} NAME)
    file(CREATE_LINK ${h} ${_dir}/${_h} SYMBOLIC)
  endforeach()
  target_include_directories(${name} PUBLIC ${_root})
endfunction()

function(zelu_library name)
  cmake_parse_arguments(Z "" "REGISTER" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                   ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${_src})
  zelu_include_root(${name})
  target_link_libraries(${name} PUBLIC ${Z_DEPS})
  target_precompile_headers(${name} REUSE_FROM zelu_pch)
  if(Z_REGISTER)
    set_property(GLOBAL APPEND PROPERTY ZELU_REGISTRATIONS ${Z_REGISTER})
    set_property(GLOBAL APPEND PROPERTY ZELU_SCREEN_LIBS ${name})
  endif()
endfunction()

# zelu_test(<name> LIBS <targets>... [TIMEOUT <seconds>]): one GoogleTest executable from the
# calling folder; each test may run TIMEOUT seconds (300 unless given). The longer a test may
# run, the earlier a parallel run starts it.
function(zelu_test name)
  cmake_parse_arguments(Z "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT Z_TIMEOUT)
    set(Z_TIMEOUT 300)
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${Z_LIBS} zelu_testsupport GTest::gtest GTest::gmock)
  if(NOT TARGET zelu_test_pch)
    zelu_pch_target(zelu_test_pch LIBS GTest::gtest HEADERS ${ZELU_PCH_HEADERS} <gtest/gtest.h>)
  endif()
  target_precompile_headers(${name} REUSE_FROM zelu_test_pch)
  # A folder whose headers declare no Qt object gets an empty moc unit: it compiles at once
  # without the precompiled header and in seconds with it.
  set(_qobjects "")
  foreach(h IN LISTS _src)
    if(h MATCHES "\\.h$")
      file(STRINGS ${h} _found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      list(APPEND _qobjects ${_found})
    endif()
  endforeach()
  if(NOT _qobjects)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT ${Z_TIMEOUT} COST ${Z_TIMEOUT})
endfunction()
