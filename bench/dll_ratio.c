/* Times a Windows DLL of the library against a copy of it built with the
   platform's sine, cosine and arc tangent, in one process: the exports that
   evaluate an angle a point at about 10^5 points, as bench/trig_bench.cpp's
   ExportTrig cases call them. Google Benchmark is not built for MinGW here,
   so this is a plain host; bench/dll_ratios.sh builds it and runs it under
   Wine.

   Usage: vqb_dll_ratio <own DLL> <platform-trig DLL> [rounds]

   Each round times every case through both DLLs, one after the other, and
   keeps the fastest of a few calls of each; the ratio of a round is own /
   platform. It prints the fastest time of each DLL over all rounds, their
   ratio, and the smallest and largest ratio of a single round. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "vorlanqb.h"

typedef VqbBool(VQB_CALL *PlotListFn)(const PointD *, int32_t, SampleSlot *, int32_t, int32_t,
                                      int32_t, int32_t, int32_t, int32_t, int32_t);
typedef VqbBool(VQB_CALL *EllipseFn)(SampleSlot *, int32_t, int32_t, int32_t, int32_t, int32_t,
                                     int32_t, int32_t, int32_t);
typedef VqbBool(VQB_CALL *EllipsePointsFn)(SampleSlot *, int32_t, int32_t, int32_t, int32_t,
                                           int32_t, int32_t, int32_t, int32_t, int32_t, float,
                                           int32_t);
typedef VqbBool(VQB_CALL *PolyFn)(PointD *, int32_t, int32_t, int32_t, int32_t, int32_t);
typedef VqbBool(VQB_CALL *StarFn)(PointD *, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
typedef VqbBool(VQB_CALL *GearFn)(PointD *, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                  int32_t, int32_t);

typedef struct Exports {
    PlotListFn plotList;
    EllipseFn plotEllipse;
    EllipsePointsFn plotEllipsePoints;
    PolyFn getPolyPoints;
    StarFn getStarPoints;
    GearFn getGearPoints;
    StarFn getBurstPoints;
} Exports;

enum { kN = 100000, kCallsPerRound = 5, kDefaultRounds = 7 };
enum Case {
    CasePlotList,
    CaseGear,
    CasePoly,
    CaseStar,
    CaseBurst,
    CaseEllipse,
    CaseEllipsePoints,
    kCases
};
static const char *const kCaseNames[kCases] = {
    "plotList 1e5 x 1e5", "getGearPoints", "getPolyPoints",    "getStarPoints",
    "getBurstPoints",     "plotEllipse",   "plotEllipsePoints"};

static int resolve(HMODULE lib, const char *name, void *field, size_t size) {
    FARPROC address = GetProcAddress(lib, name);
    if (!address) {
        fprintf(stderr, "%s does not resolve\n", name);
        return 0;
    }
    memcpy(field, &address, size);
    return 1;
}

static int load(const char *path, Exports *e) {
    HMODULE lib = LoadLibraryA(path);
    if (!lib) {
        fprintf(stderr, "cannot load %s (error %lu)\n", path, (unsigned long)GetLastError());
        return 0;
    }
#define VQB_RESOLVE(name) resolve(lib, #name, &e->name, sizeof e->name)
    return VQB_RESOLVE(plotList) && VQB_RESOLVE(plotEllipse) && VQB_RESOLVE(plotEllipsePoints) &&
           VQB_RESOLVE(getPolyPoints) && VQB_RESOLVE(getStarPoints) && VQB_RESOLVE(getGearPoints) &&
           VQB_RESOLVE(getBurstPoints);
#undef VQB_RESOLVE
}

/* splitmix64, as the other benchmarks use, so the path is the same walk of
   10-unit steps in directions drawn from one seed. */
static uint64_t nextBits(uint64_t *state) {
    uint64_t z = (*state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

static PointD *path;
static PointD *points;

/* One call of a case; the slots' biases are zeroed before it, untimed. */
static double timeCall(const Exports *e, int which) {
    LARGE_INTEGER t0, t1, f;
    VqbBool ok = 0;
    if (which == CasePlotList || which == CaseEllipse || which == CaseEllipsePoints)
        memset(points, 0, sizeof(PointD) * (kN + 64));
    QueryPerformanceCounter(&t0);
    switch (which) {
        case CasePlotList: ok = e->plotList(path, kN, points, kN, 0, 0, 0, 0, 0, 0); break;
        case CaseGear: ok = e->getGearPoints(points, 400, 400, kN / 4, 30, 250, 300, 32, 0); break;
        case CasePoly: ok = e->getPolyPoints(points, 400, 400, kN, 30, 300); break;
        case CaseStar: ok = e->getStarPoints(points, 400, 400, kN / 2, 30, 150, 300); break;
        case CaseBurst: ok = e->getBurstPoints(points, 400, 400, kN / 4, 30, 150, 300); break;
        case CaseEllipse: ok = e->plotEllipse(points, kN, 100, 50, 0, 360, 0, 0, 0); break;
        default:
            ok = e->plotEllipsePoints(points, 0, 100, 50, 0, 0, kN, 0, 0, 0, 360.0f / (float)kN,
                                      360);
    }
    QueryPerformanceCounter(&t1);
    QueryPerformanceFrequency(&f);
    if (!ok) {
        fprintf(stderr, "%s refused\n", kCaseNames[which]);
        exit(1);
    }
    return (double)(t1.QuadPart - t0.QuadPart) / (double)f.QuadPart;
}

static double fastest(const Exports *e, int which) {
    double best = timeCall(e, which);
    for (int i = 1; i < kCallsPerRound; ++i) {
        const double t = timeCall(e, which);
        if (t < best) best = t;
    }
    return best;
}

int main(int argc, char **argv) {
    if (argc < 3 || argc > 4) {
        fprintf(stderr, "usage: vqb_dll_ratio <own DLL> <platform-trig DLL> [rounds]\n");
        return 2;
    }
    const int rounds = argc == 4 ? atoi(argv[3]) : kDefaultRounds;
    if (rounds < 1) {
        fprintf(stderr, "rounds must be at least 1\n");
        return 2;
    }
    Exports own, platform;
    if (!load(argv[1], &own) || !load(argv[2], &platform)) return 1;

    path = malloc(sizeof(PointD) * kN);
    /* The gear's hub adds 33 points to its 4 x 25000 + 1. */
    points = malloc(sizeof(PointD) * (kN + 64));
    if (!path || !points) return 1;
    uint64_t state = 0x9a7c0ffeeULL;
    double x = 500.0, y = 500.0;
    for (int i = 0; i < kN; ++i) {
        path[i].x = x;
        path[i].y = y;
        const double a = (double)(nextBits(&state) >> 11) * 0x1.0p-53 * 6.283185307179586;
        x += 10.0 * cos(a);
        y += 10.0 * sin(a);
    }

    double bestOwn[kCases], bestPlatform[kCases], lowRatio[kCases], highRatio[kCases];
    for (int r = 0; r < rounds; ++r) {
        for (int c = 0; c < kCases; ++c) {
            const double a = fastest(&own, c), b = fastest(&platform, c);
            if (r == 0 || a < bestOwn[c]) bestOwn[c] = a;
            if (r == 0 || b < bestPlatform[c]) bestPlatform[c] = b;
            const double ratio = a / b;
            if (r == 0 || ratio < lowRatio[c]) lowRatio[c] = ratio;
            if (r == 0 || ratio > highRatio[c]) highRatio[c] = ratio;
        }
    }
    printf("%-20s %12s %12s %8s  %s\n", "case", "own ms", "platform ms", "ratio",
           "ratio of a round");
    for (int c = 0; c < kCases; ++c)
        printf("%-20s %12.3f %12.3f %8.2f  %.2f-%.2f\n", kCaseNames[c], bestOwn[c] * 1e3,
               bestPlatform[c] * 1e3, bestOwn[c] / bestPlatform[c], lowRatio[c], highRatio[c]);
    free(points);
    free(path);
    return 0;
}
