# One static library per source folder. Core libraries are plain C++ and must not see Qt;
# the others link the Qt modules they name. Dependencies are declared per target, and
# tests/arch checks the include edges against the layering table.

# veldor_core_library(NAME SOURCES ... DEPENDS ...)
function(veldor_core_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# veldor_qt_library(NAME SOURCES ... DEPENDS ... QT Core Gui ...)
function(veldor_qt_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;QT" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set(qt_libs)
    foreach(m IN LISTS ARG_QT)
        list(APPEND qt_libs Qt6::${m})
    endforeach()
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} ${qt_libs})
endfunction()

include(GoogleTest)

# veldor_test(NAME SOURCES ... DEPENDS ... [LABELS ...] [QT_MAIN])
# QT_MAIN tests run inside a QApplication (offscreen), for widgets, timers and sockets;
# the others use GoogleTest's own main and must not need Qt at all.
function(veldor_test name)
    cmake_parse_arguments(ARG "QT_MAIN" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_QT_MAIN)
        target_link_libraries(${name} PRIVATE veldor_test_qt_main Qt6::Test)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_LABELS)
        list(APPEND properties LABELS "${ARG_LABELS}")
    endif()
    # A folder whose tests run whole programs and servers sets VELDOR_TEST_PROCESSORS, so a
    # parallel CTest does not start more of them than the machine has cores for.
    if(VELDOR_TEST_PROCESSORS)
        list(APPEND properties PROCESSORS ${VELDOR_TEST_PROCESSORS})
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
