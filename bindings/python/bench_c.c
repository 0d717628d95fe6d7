/* The C side of bench.py: the calls it times through the binding, called
 * straight from C, so their ratios to the C call come from one run.
 *   vqb_python_bench_c PATH_FILE ROUNDS
 * PATH_FILE holds the plotList path as raw PointD (x, y doubles). Prints the
 * fastest round of each case in nanoseconds per call.
 * SPDX-License-Identifier: MIT */
#define _POSIX_C_SOURCE 199309L
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include "vorlanqb.h"

static double now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s PATH_FILE ROUNDS\n", argv[0]);
        return 2;
    }
    FILE *f = fopen(argv[1], "rb");
    if (!f) return 1;
    fseek(f, 0, SEEK_END);
    long bytes = ftell(f);
    fseek(f, 0, SEEK_SET);
    int32_t n = (int32_t)(bytes / (long)sizeof(PointD));
    PointD *path = malloc((size_t)n * sizeof *path), *slots = calloc((size_t)n, sizeof *slots);
    if (!path || !slots || fread(path, sizeof *path, (size_t)n, f) != (size_t)n) return 1;
    fclose(f);
    const int rounds = atoi(argv[2]);
    enum { kPolyBatch = 20000 };
    PointD five[5];
    double best_list = 1e300, best_fresh = 1e300, best_poly = 1e300;
    int sink = plotList(path, n, slots, n, 0, 0, 0, 0, 0, 0); /* untimed: warm caches */
    for (int r = 0; r < rounds; r++) {
        for (int32_t i = 0; i < n; i++) slots[i].x = 0; /* untimed, as in bench.py */
        double t = now_ns();
        sink += plotList(path, n, slots, n, 0, 0, 0, 0, 0, 0);
        t = now_ns() - t;
        if (t < best_list) best_list = t;
        /* Into a new zeroed array, as a binding that returns a new array
         * makes: its first touch (page faults) is inside the call. */
        t = now_ns();
        PointD *fresh = calloc((size_t)n, sizeof *fresh);
        if (!fresh) return 1;
        sink += plotList(path, n, fresh, n, 0, 0, 0, 0, 0, 0);
        t = now_ns() - t;
        free(fresh);
        if (t < best_fresh) best_fresh = t;
        t = now_ns();
        for (int i = 0; i < kPolyBatch; i++) sink += getPolyPoints(five, 0, 0, 4, 0, 100);
        t = (now_ns() - t) / kPolyBatch;
        if (t < best_poly) best_poly = t;
    }
    printf("plotList %.0f\nplotListFresh %.0f\ngetPolyPoints %.1f\nok %d\n", best_list, best_fresh,
           best_poly, sink > 0);
    free(path);
    free(slots);
    return 0;
}
