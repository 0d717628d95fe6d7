/* A C99 host: includes the public header as C, checks the record layout the
   interface fixes, loads the library at run time and resolves every export by
   name, then makes one call through a resolved pointer. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "vorlanqb.h"

#if defined(_WIN32)
#  include <windows.h>
typedef HMODULE LibHandle;
static LibHandle openLib(const char *path) { return LoadLibraryA(path); }
static void *findName(LibHandle h, const char *name) {
    /* C defines no direct conversion from a function pointer to void *, so the cast goes through
       an integer. */
    return (void *)(uintptr_t)GetProcAddress(h, name);
}
#else
#  include <dlfcn.h>
typedef void *LibHandle;
/* RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps the
   library's names reachable through this handle. */
static LibHandle openLib(const char *path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
static void *findName(LibHandle h, const char *name) { return dlsym(h, name); }
#endif

/* The cast from void * checks nothing, so this type has to match the export by hand, calling
   convention included. */
typedef VqbBool(VQB_CALL *PlotStraightFn)(SampleSlot *, int32_t, int32_t, int32_t, int32_t,
                                          int32_t, int32_t, int32_t);

static int failures = 0;
/* A failed check is counted and the run goes on, so one run reports them all; main turns the count
   into its exit code. */
static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: c_host <library> <exports.txt>\n");
        return 2;
    }
    check(sizeof(PointD) == 16, "sizeof(PointD) == 16");
    check(sizeof(SampleSlot) == 16, "sizeof(SampleSlot) == 16");
    check(sizeof(PointI) == 8, "sizeof(PointI) == 8");
    check(offsetof(PointD, y) == 8, "offsetof(PointD, y) == 8");
    check(offsetof(PointI, y) == 4, "offsetof(PointI, y) == 4");
    check(sizeof(VqbBool) == 1, "sizeof(VqbBool) == 1");

    LibHandle lib = openLib(argv[1]);
    if (!lib) {
        fprintf(stderr, "FAILED: cannot load %s\n", argv[1]);
        return 1;
    }
    FILE *list = fopen(argv[2], "r");
    if (!list) {
        fprintf(stderr, "FAILED: cannot read %s\n", argv[2]);
        return 1;
    }
    /* %127s stores up to 127 characters and a terminator, which just fits these 128 bytes. */
    char name[128];
    int resolved = 0;
    while (fscanf(list, "%127s", name) == 1) {
        if (findName(lib, name)) {
            ++resolved;
        } else {
            fprintf(stderr, "FAILED: export %s not found\n", name);
            ++failures;
        }
    }
    fclose(list);
    /* A short or empty list raises no failure in the loop, so the total is checked too. */
    check(resolved == 26, "all 26 exports resolve");

    PlotStraightFn plot = (PlotStraightFn)(uintptr_t)findName(lib, "plotStraight");
    if (plot) {
        /* A slot's x is its bias on entry and a coordinate on return. For slot 1 the base is 50
           and a bias of 50 adds half of the 50-unit step: x = 75, y = 150. Slot 2 lies past the
           count of 2 and would show an overrun. */
        SampleSlot s[3] = {{0, 0}, {50, 0}, {-7, -7}};
        check(plot(s, 2, 0, 0, 100, 200, 12345, 0) == 1, "plotStraight returns 1");
        check(s[0].x == 0 && s[0].y == 0, "plotStraight slot 0 is (0, 0)");
        check(s[1].x == 75 && s[1].y == 150, "plotStraight slot 1 is (75, 150) with bias 50");
        check(s[2].x == -7 && s[2].y == -7, "plotStraight leaves slot 2 alone");
        check(plot(s, 2, 0, 0, 100, 200, 0, 4) == 0, "plotStraight refuses profile 4");
    }
    printf("%d resolved, %d failures\n", resolved, failures);
    return failures == 0 ? 0 : 1;
}
