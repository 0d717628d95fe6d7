/* The C side of the .NET binding's benchmark (Bench.cs): the same two cases
 * called from C, so the cost of the managed-to-native transition itself shows.
 * Fastest batch of several, nanoseconds per slot and per call.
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
    const int rounds = argc > 1 ? atoi(argv[1]) : 15;
    enum { kSlots = 100000, kPath = 1000, kPolyBatch = 200000 };
    PointD *path = calloc(kPath, sizeof *path), *slots = calloc(kSlots, sizeof *slots), five[5];
    if (!path || !slots) return 1;
    /* The path of Bench.cs: up and down the y axis. */
    for (int i = 0; i < kPath; i++) path[i].y = (i * 37 % 101) * 3;
    double best_list = 1e300, best_poly = 1e300;
    int sink = 0;
    for (int r = 0; r < rounds; r++) {
        double t = now_ns();
        for (int i = 0; i < 10; i++) sink += plotList(path, kPath, slots, kSlots, 0, 0, 0, 0, 0, 0);
        t = (now_ns() - t) / 10;
        if (t < best_list) best_list = t;
        t = now_ns();
        for (int i = 0; i < kPolyBatch; i++) sink += getPolyPoints(five, 0, 0, 4, 0, 100);
        t = (now_ns() - t) / kPolyBatch;
        if (t < best_poly) best_poly = t;
    }
    printf("C host: plotList %d slots: %.1f ns/slot; getPolyPoints 4 corners: %.1f ns/call (%d)\n",
           kSlots, best_list / kSlots, best_poly, sink > 0);
    free(path);
    free(slots);
    return 0;
}
