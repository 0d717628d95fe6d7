# Installs the built library into a fresh prefix and builds and runs a C host
# against that copy. Run with cmake -P, STEP one of:
#   install     cmake --install into PREFIX, then check the files and vorlanqb.pc
#   package     the host through find_package(VorlanqB CONFIG)
#   pkgconfig   the host through pkg-config and the C compiler alone
# Also passed: BUILD_DIR, CONFIG, PREFIX, LIBDIR, INCLUDEDIR, WORK, SOURCE_DIR,
# GENERATOR, MAKE_PROGRAM, C_COMPILER, VERSION (the project's, which the
# installed header and package must carry), and the build's C_FLAGS and
# LINK_FLAGS (a sanitizer build's library needs its runtime in the host too).
string(REPLACE "." ";" version_parts "${VERSION}")
list(GET version_parts 0 major)
list(GET version_parts 1 minor)
list(GET version_parts 2 patch)
set(expect_version -DVQB_EXPECT_MAJOR=${major} -DVQB_EXPECT_MINOR=${minor}
    -DVQB_EXPECT_PATCH=${patch})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}\n${err}")
  endif()
  set(run_out "${out}" PARENT_SCOPE)
endfunction()

# The host prints this line only when every check passed.
function(run_host exe)
  run("running ${exe}" ${exe})
  if(NOT run_out MATCHES "consumer: ok")
    message(FATAL_ERROR "${exe} did not report ok:\n${run_out}")
  endif()
  message(STATUS "${exe}: ${run_out}")
endfunction()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE "${PREFIX}")
  set(cfg)
  if(CONFIG)
    set(cfg --config ${CONFIG})
  endif()
  run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} ${cfg})
  foreach(f ${INCLUDEDIR}/vorlanqb.h ${INCLUDEDIR}/vorlanqb.hpp
            ${LIBDIR}/cmake/VorlanqB/VorlanqBConfig.cmake
            ${LIBDIR}/cmake/VorlanqB/VorlanqBConfigVersion.cmake
            ${LIBDIR}/cmake/VorlanqB/VorlanqBTargets.cmake ${LIBDIR}/pkgconfig/vorlanqb.pc)
    if(NOT EXISTS "${PREFIX}/${f}")
      message(FATAL_ERROR "not installed: ${f}")
    endif()
  endforeach()
  # The .pc names its directories through ${prefix}, and prefix is this install's.
  file(STRINGS "${PREFIX}/${LIBDIR}/pkgconfig/vorlanqb.pc" pc)
  foreach(want "prefix=${PREFIX}" "libdir=\${prefix}/${LIBDIR}"
               "includedir=\${prefix}/${INCLUDEDIR}")
    list(FIND pc "${want}" at)
    if(at LESS 0)
      message(FATAL_ERROR "vorlanqb.pc lacks the line ${want}:\n${pc}")
    endif()
  endforeach()

elseif(STEP STREQUAL "package")
  set(bin "${WORK}/package")
  file(REMOVE_RECURSE "${bin}")
  run("configuring the consumer" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${bin} -G ${GENERATOR}
      -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_C_COMPILER=${C_COMPILER}
      "-DCMAKE_C_FLAGS=${C_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
      -DCMAKE_PREFIX_PATH=${PREFIX}
      -DVQB_EXPECT_PREFIX=${PREFIX} -DVQB_EXPECT_VERSION=${VERSION}
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
      -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF)
  run("building the consumer" ${CMAKE_COMMAND} --build ${bin})
  run_host("${bin}/consumer")

elseif(STEP STREQUAL "pkgconfig")
  find_program(PKG_CONFIG NAMES pkg-config pkgconf)
  if(NOT PKG_CONFIG)
    message("pkg-config not found: skipped")
    return()
  endif()
  # Only this prefix's .pc files: a system-wide vorlanqb.pc must not answer.
  set(ENV{PKG_CONFIG_LIBDIR} "${PREFIX}/${LIBDIR}/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  run("pkg-config --cflags" ${PKG_CONFIG} --cflags vorlanqb)
  string(STRIP "${run_out}" cflags)
  run("pkg-config --libs" ${PKG_CONFIG} --libs vorlanqb)
  string(STRIP "${run_out}" libs)
  run("pkg-config --variable=libdir" ${PKG_CONFIG} --variable=libdir vorlanqb)
  string(STRIP "${run_out}" libdir)
  if(NOT cflags STREQUAL "-I${PREFIX}/${INCLUDEDIR}")
    message(FATAL_ERROR "pkg-config --cflags gives '${cflags}', not -I${PREFIX}/${INCLUDEDIR}")
  endif()
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  separate_arguments(libs UNIX_COMMAND "${libs}")
  separate_arguments(build_flags UNIX_COMMAND "${C_FLAGS} ${LINK_FLAGS}")
  file(MAKE_DIRECTORY "${WORK}/pkgconfig")
  set(exe "${WORK}/pkgconfig/consumer")
  run("compiling the consumer" ${C_COMPILER} ${build_flags} ${cflags} ${expect_version}
      ${SOURCE_DIR}/consumer.c ${libs}
      "-Wl,-rpath,${libdir}" -o ${exe})
  run_host("${exe}")

else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
