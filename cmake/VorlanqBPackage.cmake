# cpack: the archive a user downloads, made from the install rules of
# cmake/VorlanqBInstall.cmake (the package workflows in CMakePresets.json run
# it from a Release build).
#   Windows: VorlanqB-<version>-win32.zip (or -win64.zip)   the DLL, headers,
#            .def, both import libraries, LICENSE.txt, README.txt (components
#            Library, Docs)
#   elsewhere: VorlanqB-<version>-<system>-<processor>.tar.gz   the shared
#            library, headers, CMake package, vorlanqb.pc, the licence
#            (components Library, Package, Docs)
# Installed binaries are stripped (CPACK_STRIP_FILES); the build tree keeps
# its unstripped copies.
set(CPACK_PACKAGE_NAME VorlanqB)
set(CPACK_PACKAGE_VENDOR "${VQB_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)  # unpacks into VorlanqB-<version>-<system>/
set(CPACK_VERBATIM_VARIABLES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME ${VQB_WINDOWS_ZIP})  # win32 or win64 (VorlanqBInstall.cmake)
  set(CPACK_COMPONENTS_ALL Library Docs)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
  set(CPACK_COMPONENTS_ALL Library Package Docs)
  # An archive is unpacked anywhere: its vorlanqb.pc finds the prefix from
  # its own place (pkg-config's pcfiledir) instead of naming the directory
  # CPack staged it in.
  if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(CPACK_VQB_PC_FILE ${CMAKE_INSTALL_LIBDIR}/pkgconfig/vorlanqb.pc)
    set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/VorlanqBRelocatePc.cmake)
  endif()
endif()
set(CPACK_PACKAGE_FILE_NAME VorlanqB-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
include(CPack)
