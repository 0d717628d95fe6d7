# cmake --install: the library, its two headers, the CMake package
# (find_package(VorlanqB CONFIG) gives VorlanqB::VorlanqB, and VorlanqB::cxx
# for the C++17 layer), vorlanqb.pc and the licence; on Windows also the .def,
# the import library for Microsoft's linker and README.txt for users of the DLL. Three components, which the
# archives of cmake/VorlanqBPackage.cmake pick from:
#   Library   the shared library or DLL, the headers, the import libraries, the .def
#   Package   the CMake package and the pkg-config file
#   Docs      the licence (and on Windows README.txt)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VQB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VorlanqB)

install(TARGETS VorlanqB VorlanqB_cxx EXPORT VorlanqBTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Library
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/vorlanqb.h ${PROJECT_SOURCE_DIR}/include/vorlanqb.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Library)
if(WIN32)
  install(FILES ${VQB_DEF_FILE} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library)
  if(VQB_MSVC_IMPLIB)
    install(FILES ${VQB_MSVC_IMPLIB} DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Library)
  endif()
  # One text for both DLLs: lines marked @W32@ or @W64@ belong to one of them.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(VQB_WINDOWS_KIND 32-bit)
    set(VQB_WINDOWS_ZIP win32)
    set(W32 "")
    set(W64 "@drop@")
  else()
    set(VQB_WINDOWS_KIND 64-bit)
    set(VQB_WINDOWS_ZIP win64)
    set(W32 "@drop@")
    set(W64 "")
  endif()
  string(LENGTH "VorlanqB ${PROJECT_VERSION} for ${VQB_WINDOWS_KIND} Windows" rule_length)
  string(REPEAT "=" ${rule_length} VQB_README_RULE)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-Windows.txt.in
    ${PROJECT_BINARY_DIR}/README-Windows.txt.both @ONLY)
  file(READ ${PROJECT_BINARY_DIR}/README-Windows.txt.both readme)
  string(REGEX REPLACE "@drop@[^\n]*\n" "" readme "${readme}")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/README-Windows.txt CONTENT "${readme}" @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/README-Windows.txt DESTINATION . RENAME README.txt
    COMPONENT Docs)
  # Windows line ends, so Notepad shows both texts as written.
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION . COMPONENT Docs)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT Docs)
endif()
install(EXPORT VorlanqBTargets NAMESPACE VorlanqB:: FILE VorlanqBTargets.cmake
  DESTINATION ${VQB_CMAKE_DIR} COMPONENT Package)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VorlanqBConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VorlanqBConfig.cmake INSTALL_DESTINATION ${VQB_CMAKE_DIR})
# 1.x hosts keep working with every 1.y: the export table and the records are fixed.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VorlanqBConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VorlanqBConfig.cmake
  ${PROJECT_BINARY_DIR}/VorlanqBConfigVersion.cmake DESTINATION ${VQB_CMAKE_DIR}
  COMPONENT Package)

# vorlanqb.pc names its directories relative to ${prefix}, and prefix is the one
# given at install time (cmake --install --prefix), not the configure-time
# default; so the .pc is finished by the install script itself.
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(VQB_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(VQB_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(VQB_PC_DEST "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
else()
  set(VQB_PC_DEST "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/pkgconfig")
endif()
set(VQB_PC_PREFIX "@VQB_PC_PREFIX@")  # left for the install step
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorlanqb.pc.in ${PROJECT_BINARY_DIR}/vorlanqb.pc.stage
  @ONLY)
install(CODE "
  set(VQB_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/vorlanqb.pc.stage\"
    \"${PROJECT_BINARY_DIR}/pkgconfig/vorlanqb.pc\" @ONLY)
  file(INSTALL DESTINATION \"${VQB_PC_DEST}\"
    TYPE FILE FILES \"${PROJECT_BINARY_DIR}/pkgconfig/vorlanqb.pc\")
" COMPONENT Package)
