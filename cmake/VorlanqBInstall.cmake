# cmake --install: the library, its two headers, the CMake package
# (find_package(VorlanqB CONFIG) gives VorlanqB::VorlanqB, and VorlanqB::cxx for
# the C++17 layer) and vorlanqb.pc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VQB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/VorlanqB)

install(TARGETS VorlanqB VorlanqB_cxx EXPORT VorlanqBTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/vorlanqb.h ${PROJECT_SOURCE_DIR}/include/vorlanqb.hpp
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT VorlanqBTargets NAMESPACE VorlanqB:: FILE VorlanqBTargets.cmake
  DESTINATION ${VQB_CMAKE_DIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VorlanqBConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VorlanqBConfig.cmake INSTALL_DESTINATION ${VQB_CMAKE_DIR})
# 1.x hosts keep working with every 1.y: the export table and the records are fixed.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VorlanqBConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VorlanqBConfig.cmake
  ${PROJECT_BINARY_DIR}/VorlanqBConfigVersion.cmake DESTINATION ${VQB_CMAKE_DIR})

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
")
