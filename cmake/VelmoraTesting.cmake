# SPDX-License-Identifier: MIT
include(GoogleTest)

# velmora_add_test(NAME name [GUI] SOURCES a.cpp ... LIBS lib ... [LABELS l ...] [TIMEOUT s])
# Labels: unit (in the process alone), peers (with the storage peer or a built tool), browser (a web
# page in headless Chromium), e2e, crash and faults; "ctest -L unit" runs the unit tests alone.
# One test executable per module. Each links the shared test support (the trees' paths, waiting for
# network answers) and a custom main that creates the Qt application: a QCoreApplication, or with GUI a
# QApplication on the offscreen platform. A test that runs a peer (the storage peer, a built tool, the
# canned HTTP server) or makes test archives lists velmora_test_peers in LIBS, or one of the fixtures
# over it (VELMORA_PEER_FIXTURES).
set(VELMORA_PEER_FIXTURES velmora_test_peers velmora_test_sync_peers velmora_test_orders_peers
  velmora_test_shop_screens)
function(velmora_add_test)
  cmake_parse_arguments(T "GUI" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  velmora_target_defaults(${T_NAME})
  if(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE velmora_test_main_gui)
  else()
    target_link_libraries(${T_NAME} PRIVATE velmora_test_main_core)
  endif()
  target_link_libraries(${T_NAME} PRIVATE velmora_test_support GTest::gtest GTest::gmock ${T_LIBS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # A label for "ctest -L": a test that drives a browser is "browser", one that runs the peers (the
  # storage peer, a built tool) "peers", any other "unit", unless the folder names its kind (e2e, crash,
  # faults).
  if(NOT T_LABELS)
    set(T_LABELS unit)
    foreach(fixture ${VELMORA_PEER_FIXTURES})
      if(fixture IN_LIST T_LIBS)
        set(T_LABELS peers)
      endif()
    endforeach()
    if("velmora_test_browser" IN_LIST T_LIBS)
      set(T_LABELS browser)
    endif()
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      # One entry only: the discovery script splits a list here into separate properties. The tree's
      # paths are compiled into the test support instead (tests/support/CMakeLists.txt).
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      TIMEOUT ${T_TIMEOUT}
      LABELS "${T_LABELS}")
endfunction()

# The storage gateway (scripts/ceph-gateway.sh): one per test run, in the build folder, started by the
# fixture's setup and stopped by its cleanup, which fails when the gateway refused a signature or a
# digest. Without the gateway's packages the setup and every test on it are skipped, saying why.
set(VELMORA_GATEWAY_DIR "${CMAKE_BINARY_DIR}/storage-gateway")
set(VELMORA_GATEWAY_SCRIPT "${VELMORA_SOURCE_ROOT}/scripts/ceph-gateway.sh")
function(velmora_add_gateway_fixture)
  if(NOT VELMORA_GATEWAY_TESTS)
    return()
  endif()
  add_test(NAME gateway.start COMMAND bash "${VELMORA_GATEWAY_SCRIPT}" start "${VELMORA_GATEWAY_DIR}")
  set_tests_properties(gateway.start PROPERTIES FIXTURES_SETUP storage_gateway SKIP_RETURN_CODE 77
    RESOURCE_LOCK storage_gateway TIMEOUT 300 LABELS gateway)
  add_test(NAME gateway.stop COMMAND bash "${VELMORA_GATEWAY_SCRIPT}" stop "${VELMORA_GATEWAY_DIR}")
  set_tests_properties(gateway.stop PROPERTIES FIXTURES_CLEANUP storage_gateway
    RESOURCE_LOCK storage_gateway TIMEOUT 120 LABELS gateway)
endfunction()

# velmora_add_gateway_test(NAME test [FILTER gtest-filter] [SIGNATURES v2 v4] [TIMEOUT s])
# Runs a test program (its cases matching FILTER) against the gateway, once with each signature version
# (both unless SIGNATURES names fewer): "gateway.v2.<test>" and "gateway.v4.<test>". The gateway's
# buckets are shared, so these run one at a time, each program in one process.
function(velmora_add_gateway_test)
  cmake_parse_arguments(G "" "NAME;FILTER;TIMEOUT" "SIGNATURES" ${ARGN})
  if(NOT VELMORA_GATEWAY_TESTS)
    return()
  endif()
  if(NOT G_TIMEOUT)
    set(G_TIMEOUT 600)
  endif()
  set(filter)
  if(G_FILTER)
    set(filter "--gtest_filter=${G_FILTER}")
  endif()
  if(NOT G_SIGNATURES)
    set(G_SIGNATURES v2 v4)
  endif()
  foreach(signature ${G_SIGNATURES})
    set(name gateway.${signature}.${G_NAME})
    add_test(NAME ${name}
      COMMAND bash "${VELMORA_GATEWAY_SCRIPT}" run "${VELMORA_GATEWAY_DIR}" -- $<TARGET_FILE:${G_NAME}> ${filter})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_STORAGE_SIGNATURE=${signature}"
      FIXTURES_REQUIRED storage_gateway RESOURCE_LOCK storage_gateway SKIP_RETURN_CODE 77
      TIMEOUT ${G_TIMEOUT} LABELS gateway)
  endforeach()
endfunction()
