/* bench_native: the native side of the module's benchmark. Times a plotList
   of 100000 slots over a 100000-point polyline, a getGearPoints of 100001
   points (25000 teeth) and a 4-corner getPolyPoints (a small call, timed over
   a batch), best of several runs, and prints one line per case:
   "name nanoseconds-per-call". The inputs are those of bench.mjs. */
#define _POSIX_C_SOURCE 199309L
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "vorlanqb.h"

#define N 100000
#define SMALL_BATCH 200000

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

int main(void) {
    PointD *path = malloc(N * sizeof *path);
    SampleSlot *slots = malloc(N * sizeof *slots);
    PointD *gear = malloc((size_t)vqbGearPointCount(25000, 0) * sizeof *gear);
    double best = 1e300, t;
    int i, r;
    volatile double sink = 0;
    for (i = 0; i < N; ++i) {
        path[i].x = (double)i;
        path[i].y = (double)((i * 37) % 101);
    }
    for (r = 0; r < 15; ++r) {
        for (i = 0; i < N; ++i) slots[i].x = slots[i].y = 0;
        t = now();
        plotList(path, N, slots, N, 0, 0, 0, 0, 0, 0);
        t = now() - t;
        if (t < best) best = t;
        sink += slots[N / 2].x;
    }
    printf("plotList %.0f\n", best);
    best = 1e300;
    for (r = 0; r < 15; ++r) {
        t = now();
        getGearPoints(gear, 400, 400, 25000, 0, 300, 360, 0, 0);
        t = now() - t;
        if (t < best) best = t;
        sink += gear[7].y;
    }
    printf("getGearPoints %.0f\n", best);
    best = 1e300;
    for (r = 0; r < 15; ++r) {
        PointD five[5];
        t = now();
        for (i = 0; i < SMALL_BATCH; ++i) {
            getPolyPoints(five, 0, 0, 4, i & 7, 100);
            sink += five[2].x;
        }
        t = (now() - t) / SMALL_BATCH;
        if (t < best) best = t;
    }
    printf("getPolyPoints4 %.1f\n", best);
    free(path);
    free(slots);
    free(gear);
    return sink == 0.5 ? 1 : 0;
}
