# GoogleTest built for the target from its sources (VQB_GTEST_SOURCE_DIR, the
# tree Debian's googletest package installs in /usr/src/googletest), for a
# cross build that has no GoogleTest of its own. Static, without GoogleMock,
# and under GoogleTest's own warning settings: warnings-as-errors is for our
# code, not for theirs. Provides GTest::gtest and GTest::gtest_main, as
# find_package(GTest) does.
if(NOT EXISTS ${VQB_GTEST_SOURCE_DIR}/googletest/CMakeLists.txt)
  message(FATAL_ERROR "VQB_GTEST_SOURCE_DIR=${VQB_GTEST_SOURCE_DIR} holds no GoogleTest sources "
    "(Debian: apt-get install googletest)")
endif()
block(SCOPE_FOR VARIABLES)
  set(BUILD_SHARED_LIBS OFF)
  set(BUILD_GMOCK OFF)
  set(INSTALL_GTEST OFF)
  set(gtest_force_shared_crt ON)  # MSVC: the runtime CMAKE_MSVC_RUNTIME_LIBRARY picks, as ours
  set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
  add_subdirectory(${VQB_GTEST_SOURCE_DIR}/googletest ${CMAKE_BINARY_DIR}/googletest
    EXCLUDE_FROM_ALL SYSTEM)
endblock()
if(NOT TARGET GTest::gtest)  # GoogleTest 1.11 and later name them already
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
