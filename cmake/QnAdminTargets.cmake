# One shared library per subsystem folder. Sources are collected from the folder
# (and its sub-folders) so that new dialog units need no list edits; EXCLUDE names
# files of the folder that belong to an executable instead.
#
# Shared libraries keep the test programs small: each links only against the
# libraries it uses instead of copying the whole program into itself. In the build
# tree the programs find them through the build RPATH; installed, the libraries lie
# in ${QNADMIN_INSTALL_LIBDIR} and the programs find them relative to themselves.
# That folder is the package's own, below the multiarch library folder (lib/x86_64-linux-gnu/qnadmin
# on Debian). Nothing in it is for the dynamic linker's cache; CPack adds ldconfig calls only for
# libraries in or right below lib/, so the package calls none.
include(GNUInstallDirs)
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(QNADMIN_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/qnadmin)
else()
    set(QNADMIN_INSTALL_LIBDIR lib/qnadmin)
endif()

# Unity build of the libraries that ask for it (UNITY): several units compiled as one,
# so the Qt headers are parsed once per batch instead of once per unit. Names in an
# anonymous namespace must then differ between the units of the folder.
option(QNADMIN_UNITY_BUILD "Compile the libraries marked UNITY in batches of units" ON)

# Headers most units include, compiled once into the precompiled header of the first
# library (lib/formats) and reused by every other library (they share its compile flags).
set(QNADMIN_PCH_OWNER qn_lib_formats)
set(QNADMIN_PCH_HEADERS
    <algorithm> <functional> <memory> <optional> <vector>
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDir> <QFile> <QHBoxLayout>
    <QHeaderView> <QLabel> <QLineEdit> <QList> <QPushButton> <QSqlError> <QSqlQuery>
    <QString> <QStringList> <QTableView> <QVariant> <QVBoxLayout> <QWidget>)

function(qnadmin_add_library target)
    cmake_parse_arguments(ARG "UNITY" "" "LIBS;SYSTEM_INCLUDES;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(file IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${target} SHARED ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    target_include_directories(${target} SYSTEM PUBLIC ${ARG_SYSTEM_INCLUDES})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # A library must name every library it uses: no symbol is left for the program to supply.
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
    # No <target>_EXPORTS macro: every library's flags stay equal, so they can share one PCH.
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL "" INSTALL_RPATH "$ORIGIN")
    if(ARG_UNITY AND QNADMIN_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    if(target STREQUAL QNADMIN_PCH_OWNER)
        target_precompile_headers(${target} PRIVATE ${QNADMIN_PCH_HEADERS})
    else()
        target_precompile_headers(${target} REUSE_FROM ${QNADMIN_PCH_OWNER})
    endif()
    install(TARGETS ${target} LIBRARY DESTINATION ${QNADMIN_INSTALL_LIBDIR})
endfunction()

# An installed program of the package (in bin/), finding the libraries in
# ${QNADMIN_INSTALL_LIBDIR} relative to itself.
function(qnadmin_add_program target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../${QNADMIN_INSTALL_LIBDIR}")
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
