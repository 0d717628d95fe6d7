/* A host that loads the library by name at run time (LoadLibrary on Windows,
   dlopen elsewhere), resolves the exports it calls with GetProcAddress or
   dlsym, and runs the worked figures. Usage: loaded_host <library name>. */
#include <stdio.h>
#include <string.h>

#include "figures.h"

#if defined(_WIN32)
#  include <windows.h>
typedef HMODULE LibHandle;
static LibHandle openLib(const char *name) { return LoadLibraryA(name); }
static void *findName(LibHandle h, const char *name) {
    return (void *)(uintptr_t)GetProcAddress(h, name);
}
#else
#  include <dlfcn.h>
typedef void *LibHandle;
static LibHandle openLib(const char *name) { return dlopen(name, RTLD_NOW | RTLD_LOCAL); }
static void *findName(LibHandle h, const char *name) { return dlsym(h, name); }
#endif

/* Copies a resolved address into a function pointer field: the object
   representation is the address on every platform this library supports. */
static int resolve(LibHandle lib, const char *name, void *field, size_t size) {
    void *address = findName(lib, name);
    if (!address) {
        fprintf(stderr, "FAILED: %s does not resolve\n", name);
        return 0;
    }
    memcpy(field, &address, size);
    return 1;
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: loaded_host <library name>\n");
        return 2;
    }
    LibHandle lib = openLib(argv[1]);
    if (!lib) {
        fprintf(stderr, "FAILED: cannot load %s\n", argv[1]);
        return 1;
    }
    FigureApi api;
    int ok = resolve(lib, "plotStraight", &api.plotStraight, sizeof api.plotStraight) &
             resolve(lib, "getRoundRectPoints", &api.getRoundRectPoints,
                     sizeof api.getRoundRectPoints) &
             resolve(lib, "calcQuadPoints", &api.calcQuadPoints, sizeof api.calcQuadPoints) &
             resolve(lib, "getQuadPoints", &api.getQuadPoints, sizeof api.getQuadPoints) &
             resolve(lib, "getPolyPoints", &api.getPolyPoints, sizeof api.getPolyPoints) &
             resolve(lib, "reorientLast", &api.reorientLast, sizeof api.reorientLast);
    if (!ok || runFigures(&api) != 0) return 1;
    printf("loaded host: %s loaded by name, worked figures ok\n", argv[1]);
    return 0;
}
