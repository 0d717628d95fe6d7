/* native_table: runs a fixed table of calls of all 26 exports through the
   native library and prints one JSON line per call: the export, its options
   as the JavaScript binding names them, and the result as the bits the
   library produced. The binding's differential test replays every line
   through the WebAssembly module and compares the bits.

     native_table > table.jsonl

   Doubles travel as "d:" and 16 hex digits of their bits; an output array as
   one hex string of its bytes in little-endian order, as it lies in memory.
   The table is fixed: a seeded generator, the same on every run. Its second
   half calls the exports that take doubles again with hostile ones (NaNs
   with a payload, negative and signalling NaNs, infinities): every NaN either
   side writes is the canonical one, so their bits agree too. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vorlanqb.h"

/* Drives the library through a fixed sequence of pseudo-random calls, each written as one JSON
   object on stdout. A typical row draws its arguments, asks a vqb count function for the output
   size, allocates with slotsFor, opens the line with begin, adds the arguments by name, makes the
   call and closes the line with an end function. The generator state is shared by all the row
   functions, so a draw added, removed or moved changes every random row after it. The flags first
   and hostile are shared too: one places commas, the other turns on the odd doubles. */
static uint64_t state = 0x9e3779b97f4a7c15ULL;

/* Advances a 64-bit linear congruential generator, whose unsigned arithmetic wraps modulo 2^64,
   and returns its top 31 bits. Results are therefore 0 to 2147483647, which is why pickD divides
   by 2147483648. Two draws must not share one argument list: C leaves the order of argument
   evaluation open, and the table would then depend on the compiler. Separate declarators and
   statements, as used here, fix the order. */
static uint32_t next(void) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return (uint32_t)(state >> 33);
}

/* An int in [lo, hi]. */
static int32_t pick(int32_t lo, int32_t hi) {
    /* Needs lo <= hi. The span is computed in 64 bits so that hi - lo cannot overflow. For
       pick(-3, 0) the span is 4, so a draw of 6 leaves 2 and gives -1. */
    return (int32_t)((int64_t)lo + (int64_t)(next() % (uint32_t)((int64_t)hi - lo + 1)));
}

/* A double in [lo, hi], every third one a whole number. */
static double pickD(double lo, double hi) {
    /* The quotient is at least 0 and below 1: with bounds -150 and 150, a draw of 536870912 is
       0.25 and gives -75. */
    double v = lo + (hi - lo) * ((double)next() / 2147483648.0);
    /* The second draw is made on every call, whether or not v is rounded. The cast drops the
       fraction toward zero, so -74.6 becomes -74 and the value stays within whole-number bounds
       that lie around zero. */
    if (next() % 3 == 0) v = (double)(int64_t)v;
    return v;
}

/* Set for the second half of the table: one double in three hostile. */
static int hostile;

/* Copies the bits instead of converting the number, since a conversion from uint64_t would yield
   the integer's value and not the double with that pattern. */
static double fromBits(uint64_t b) {
    double v;
    memcpy(&v, &b, sizeof v);
    return v;
}

/* Passes v through or replaces it with one of the listed patterns. The caller has already drawn v,
   so a replacement costs two further draws, one to decide and one to choose. */
static double hostileD(double v) {
    static const uint64_t bits[] = {0x7ff8000000012345ULL, 0xfff8000000000000ULL,
                                    0xfff80000deadbeefULL, 0x7ff0000000000001ULL,
                                    0xfff4000000000badULL, 0x7ff0000000000000ULL,
                                    0xfff0000000000000ULL};
    /* The order of the test matters: while hostile is 0 the right side is not evaluated and no
       number is drawn, so the first half of the table does not depend on this function. */
    if (!hostile || next() % 3 != 0) return v;
    return fromBits(bits[next() % (sizeof bits / sizeof bits[0])]);
}

/* The float counterpart of hostileD, with its own patterns because a float has 32 bits. It follows
   the same drawing rule: nothing while hostile is 0, then one draw or two. */
static float hostileF(float v) {
    static const uint32_t bits[] = {0x7fc01234u, 0xffc00000u, 0x7f800001u, 0xff800000u};
    float f;
    if (!hostile || next() % 3 != 0) return v;
    memcpy(&f, &bits[next() % 4], sizeof f);
    return f;
}

/* Prints the bits as an integer, most significant digit first, whatever the machine's byte order.
   1.0 becomes "d:3ff0000000000000", while hexBytes shows the same double on a little-endian
   machine as 000000000000f03f. */
static void hexDouble(double v) {
    uint64_t b;
    memcpy(&b, &v, sizeof b);
    printf("\"d:%016llx\"", (unsigned long long)b);
}

/* Walks the memory byte by byte, so the text follows the machine's own byte order. With n of 0 it
   prints an empty string, which keeps the line valid JSON. */
static void hexBytes(const void *p, size_t n) {
    const unsigned char *c = (const unsigned char *)p;
    size_t i;
    putchar('"');
    for (i = 0; i < n; ++i) printf("%02x", c[i]);
    putchar('"');
}

/* Nonzero between begin and the first key of a line; key reads it to leave out the comma there. */
static int first;
/* Writes the comma before a key, not after a value, so no argument needs to know whether it is the
   last. The name is printed without escaping and must hold no quotes or backslashes. */
static void key(const char *name) {
    printf("%s\"%s\":", first ? "" : ",", name);
    first = 0;
}
/* Leaves two objects open, the line and its args. Each begin has to be matched by one end
   function, or by a printf that starts with "}," as in quadChain, before the next begin. */
static void begin(const char *fn) {
    printf("{\"fn\":\"%s\",\"args\":{", fn);
    first = 1;
}
static void intArg(const char *name, int32_t v) {
    key(name);
    printf("%d", v);
}
static void doubleArg(const char *name, double v) {
    key(name);
    hexDouble(v);
}
static void pointArg(const char *name, PointD p) {
    key(name);
    putchar('[');
    hexDouble(p.x);
    putchar(',');
    hexDouble(p.y);
    putchar(']');
}
/* Flattens the points to x0, y0, x1, y1 and so on, so n points give 2n strings; n of 0 gives an
   empty array. */
static void pathArg(const char *name, const PointD *p, int32_t n) {
    int32_t i;
    key(name);
    putchar('[');
    for (i = 0; i < n; ++i) {
        if (i) putchar(',');
        hexDouble(p[i].x);
        putchar(',');
        hexDouble(p[i].y);
    }
    putchar(']');
}
static void chainArg(const char *name, const PointI *p, int32_t n) {
    int32_t i;
    key(name);
    putchar('[');
    for (i = 0; i < n; ++i) printf("%s%d,%d", i ? "," : "", p[i].x, p[i].y);
    putchar(']');
}
/* Biases go into x of each slot (y is 0; no call reads it), and into the line. */
static void biasArg(SampleSlot *slots, int64_t n, int withBiases) {
    int64_t i;
    for (i = 0; i < n; ++i) {
        slots[i].x = 0;
        slots[i].y = 0;
        if (withBiases) slots[i].x = hostileD(next() % 4 == 0 ? 0 : pickD(-150, 150));
    }
    if (!withBiases) return;
    key("biases");
    putchar('[');
    for (i = 0; i < n; ++i) {
        if (i) putchar(',');
        hexDouble(slots[i].x);
    }
    putchar(']');
}
/* Closes the line with the result and the bytes written. */
static void endBool(VqbBool ok, const void *out, size_t bytes) {
    printf("},\"ret\":%d,\"out\":", ok);
    hexBytes(out, ok ? bytes : 0);
    printf("}\n");
}
static void endInt(int32_t v) { printf("},\"ret\":%d}\n", v); }
static void endDouble(double v) {
    printf("},\"ret\":");
    hexDouble(v);
    printf("}\n");
}
static void endPoint(PointD p) {
    printf("},\"ret\":[");
    hexDouble(p.x);
    putchar(',');
    hexDouble(p.y);
    printf("]}\n");
}

/* Allocates at least one element, so that a count of zero or less still yields a buffer to pass to
   the call. The memory starts zeroed, which the rows without biases rely on when they skip
   biasArg. The caller frees it. */
static SampleSlot *slotsFor(int64_t n) {
    return (SampleSlot *)calloc((size_t)(n > 0 ? n : 1), sizeof(PointD));
}

/* How many random rows each export gets; the trigonometric ones more, so the
   share of identical bits means something. */
#define ROWS 60
/* Applies to plotEllipse, plotList, plotEllipsePoints, plotRectanglePoints and the outlines. */
#define TRIG_ROWS 200

/* About one row in twelve draws from -3 to 6, which reaches values outside 0 to 3 on both sides;
   the others stay within 0 to 3. */
static int32_t pickProfile(void) { return next() % 12 == 0 ? pick(-3, 6) : pick(0, 3); }
/* About one row in fifteen gets a count from -3 to 0, so the table also records what the calls
   return for empty and negative counts. */
static int32_t pickCount(void) { return next() % 15 == 0 ? pick(-3, 0) : pick(1, 40); }

/* The four samplers share one pattern. The count function's n sizes the buffer, the bias list and
   the printed output, so the three agree. Odd rows carry biases and even rows do not. Arguments
   passed as a literal 0 are not written to the line, so a replay has to supply them itself. */
static void segmentSamplers(void) {
    int r;
    for (r = 0; r < ROWS; ++r) {
        int32_t count = pickCount(), profile = pickProfile();
        int32_t sx = pick(-500, 500), sy = pick(-500, 500), ex = pick(-500, 500),
                ey = pick(-500, 500);
        int64_t n = vqbSamplerPointCount(count, profile);
        SampleSlot *s = slotsFor(n);
        VqbBool ok;
        begin("plotStraight");
        intArg("count", count);
        intArg("startX", sx);
        intArg("startY", sy);
        intArg("endX", ex);
        intArg("endY", ey);
        intArg("profile", profile);
        biasArg(s, n, r % 2);
        ok = plotStraight(s, count, sx, sy, ex, ey, 0, profile);
        endBool(ok, s, (size_t)n * sizeof *s);
        free(s);
    }
    for (r = 0; r < ROWS; ++r) {
        int32_t count = pickCount(), profile = pickProfile();
        int32_t sx = pick(-500, 500), sy = pick(-500, 500), cx = pick(-500, 500),
                cy = pick(-500, 500);
        int32_t ex = pick(-500, 500), ey = pick(-500, 500);
        int64_t n = vqbSamplerPointCount(count, profile);
        SampleSlot *s = slotsFor(n);
        VqbBool ok;
        begin("plotQuad");
        intArg("count", count);
        intArg("startX", sx);
        intArg("startY", sy);
        intArg("controlX", cx);
        intArg("controlY", cy);
        intArg("endX", ex);
        intArg("endY", ey);
        intArg("profile", profile);
        biasArg(s, n, r % 2);
        ok = plotQuad(s, count, sx, sy, cx, cy, ex, ey, 0, profile);
        endBool(ok, s, (size_t)n * sizeof *s);
        free(s);
    }
    for (r = 0; r < ROWS; ++r) {
        int32_t count = pickCount(), profile = pickProfile();
        int32_t v[8];
        int i;
        int64_t n = vqbSamplerPointCount(count, profile);
        SampleSlot *s = slotsFor(n);
        VqbBool ok;
        /* Drawing into an array in a loop fixes the order of the eight values; eight pick calls
           inside the plotCubic argument list would not. */
        for (i = 0; i < 8; ++i) v[i] = pick(-500, 500);
        begin("plotCubic");
        intArg("count", count);
        intArg("startX", v[0]);
        intArg("startY", v[1]);
        intArg("control1X", v[2]);
        intArg("control1Y", v[3]);
        intArg("control2X", v[4]);
        intArg("control2Y", v[5]);
        intArg("endX", v[6]);
        intArg("endY", v[7]);
        intArg("profile", profile);
        biasArg(s, n, r % 2);
        ok = plotCubic(s, count, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 0, profile);
        endBool(ok, s, (size_t)n * sizeof *s);
        free(s);
    }
    for (r = 0; r < TRIG_ROWS; ++r) {
        int32_t count = pickCount(), profile = pickProfile();
        /* The angles are drawn independently over two turns each way, so the end may lie before
           the start, and either radius may be 0. */
        int32_t rx = pick(0, 400), ry = pick(0, 400), a0 = pick(-720, 720), a1 = pick(-720, 720);
        int64_t n = vqbSamplerPointCount(count, profile);
        SampleSlot *s = slotsFor(n);
        VqbBool ok;
        begin("plotEllipse");
        intArg("count", count);
        intArg("radiusX", rx);
        intArg("radiusY", ry);
        intArg("startAngle", a0);
        intArg("endAngle", a1);
        intArg("profile", profile);
        biasArg(s, n, r % 2);
        ok = plotEllipse(s, count, rx, ry, a0, a1, 0, 0, profile);
        endBool(ok, s, (size_t)n * sizeof *s);
        free(s);
    }
}

/* The coordinates are drawn in separate statements, x first, and each may be replaced on its own,
   so a point can have one ordinary and one hostile coordinate. */
static PointD pickPoint(void) {
    PointD p;
    p.x = hostileD(pickD(-500, 500));
    p.y = hostileD(pickD(-500, 500));
    return p;
}

/* Each set of four points serves two lines: the quadratic function takes the first three and the
   cubic one all four. These calls return their result by value, so there is no buffer and no
   refusal to record. */
static void measures(void) {
    int r;
    for (r = 0; r < ROWS; ++r) {
        PointD p0 = pickPoint(), p1 = pickPoint(), p2 = pickPoint(), p3 = pickPoint();
        begin("getCom1Quad");
        pointArg("p0", p0);
        pointArg("p1", p1);
        pointArg("p2", p2);
        endDouble(getCom1Quad(p0, p1, p2));
        begin("getCom1Cubic");
        pointArg("p0", p0);
        pointArg("p1", p1);
        pointArg("p2", p2);
        pointArg("p3", p3);
        endDouble(getCom1Cubic(p0, p1, p2, p3));
    }
    for (r = 0; r < ROWS; ++r) {
        PointD p0 = pickPoint(), p1 = pickPoint(), p2 = pickPoint(), p3 = pickPoint();
        /* The three values are not tied to each other: the length may exceed the segment's end,
           and the position may lie before 0 or past the end. Every tenth row starts from a length
           of 0, though hostileD may replace it in the second half. */
        double len = hostileD(r % 10 == 0 ? 0 : pickD(0, 800)), end = hostileD(pickD(0, 1600)),
               pos = hostileD(pickD(-100, 1800));
        begin("getQPoint");
        doubleArg("position", pos);
        doubleArg("segmentEnd", end);
        doubleArg("segmentLength", len);
        pointArg("p0", p0);
        pointArg("p1", p1);
        pointArg("p2", p2);
        endPoint(getQPoint(pos, end, len, p0, p1, p2));
        begin("getCPoint");
        doubleArg("position", pos);
        doubleArg("segmentEnd", end);
        doubleArg("segmentLength", len);
        pointArg("p0", p0);
        pointArg("p1", p1);
        pointArg("p2", p2);
        pointArg("p3", p3);
        endPoint(getCPoint(pos, end, len, p0, p1, p2, p3));
    }
}

static void pathSamplers(void) {
    static const char *const names[3] = {"plotList", "plotQuads", "plotCurves"};
    int kind, r;
    for (kind = 0; kind < 3; ++kind) {
        const int rows = kind == 0 ? TRIG_ROWS : ROWS;
        for (r = 0; r < rows; ++r) {
            /* Every 25th row has a path of 0 or 1 points. The upper bound of 10 is also the size
               of path below, so the two must change together. */
            int32_t pathCount = r % 25 == 0 ? pick(0, 1) : pick(2, 10);
            int32_t count = pickCount(), profile = pickProfile(), i;
            PointD path[10];
            int64_t n = vqbPathPointCount(pathCount, count, profile);
            SampleSlot *s = slotsFor(n);
            VqbBool ok = 0;
            for (i = 0; i < pathCount; ++i) path[i] = pickPoint();
            /* The point overwritten here was already drawn, so this case does not shift the random
               sequence. */
            if (r % 7 == 3 && pathCount > 2) path[2] = path[1]; /* a segment of length 0 */
            begin(names[kind]);
            pathArg("path", path, pathCount);
            intArg("count", count);
            intArg("profile", profile);
            biasArg(s, n, r % 2);
            /* The three tests stand in for a switch on kind, in the order of names; the calls
               differ in how many literal zeros they take. */
            if (kind == 0) ok = plotList(path, pathCount, s, count, 0, 0, 0, 0, 0, profile);
            if (kind == 1) ok = plotQuads(path, pathCount, s, count, 0, 0, 0, 0, 0, 0, 0, profile);
            if (kind == 2)
                ok = plotCurves(path, pathCount, s, count, 0, 0, 0, 0, 0, 0, 0, 0, 0, profile);
            endBool(ok, s, (size_t)n * sizeof *s);
            free(s);
        }
    }
}

/* Each row gives two lines, one for the size calculation over the whole chain and one for the
   points, which may cover less of it. */
static void quadChain(void) {
    int r;
    for (r = 0; r < ROWS; ++r) {
        PointI chain[9];
        /* Yields 1, 3, 5, 7 or 9 points, so the last index is even and the largest chain just
           fills the array. */
        int32_t chainCount = 2 * pick(0, 4) + 1, i, lastIndex, due, capacity;
        PointD *out;
        VqbBool ok;
        for (i = 0; i < chainCount; ++i) {
            chain[i].x = pick(-60, 60);
            chain[i].y = pick(-60, 60);
        }
        begin("calcQuadPoints");
        chainArg("chain", chain, chainCount);
        endInt(due = calcQuadPoints(chain, chainCount));
        lastIndex = chainCount - 1;
        /* With 5 points the index drops from 4 to 3, and the one extra point read is number 4,
           still inside the chain. */
        if (r % 5 == 1 && lastIndex > 0) lastIndex -= 1; /* odd: reads one point past it */
        /* Computed again because the lowered index can change how many chain points are read; the
           value printed above was for the whole chain. */
        due = calcQuadPoints(chain, (int32_t)vqbQuadChainReads(lastIndex));
        /* Every fourth row draws a capacity from 0 to due, so it may be too small or may still be
           exactly enough. */
        capacity = r % 4 == 2 ? pick(0, due) : due;
        out = (PointD *)calloc((size_t)(capacity > 0 ? capacity : 1), sizeof(PointD));
        ok = getQuadPoints(out, capacity, chain, lastIndex);
        begin("getQuadPoints");
        chainArg("chain", chain, chainCount);
        intArg("lastIndex", lastIndex);
        intArg("capacity", capacity);
        /* A refused call keeps what it wrote: capacity points. */
        printf("},\"ret\":%d,\"out\":", ok);
        /* Unlike endBool, this prints the buffer after a refusal too. The buffer comes from
           calloc, so elements the call left alone appear as zero bytes and not as leftover memory. */
        hexBytes(out, (size_t)(ok ? due : capacity) * sizeof *out);
        printf("}\n");
        free(out);
    }
}

/* The counts here are drawn evenly from -3 to 40, so 4 values in 44 are zero or negative. Every
   third row accelerates, and the flag goes to the count function as well, because it is one of the
   inputs to the output size. */
static void steppedPlotters(void) {
    int r;
    for (r = 0; r < ROWS; ++r) {
        int32_t count = pick(-3, 40), acc = r % 3 == 0, f = pick(0, 1), l = pick(0, 1);
        int32_t sx = pick(-500, 500), sy = pick(-500, 500), ex = pick(-500, 500),
                ey = pick(-500, 500);
        int64_t n = vqbStraightPointCount(count, acc, f, l);
        /* No biasArg for this export: the buffer goes in zeroed and the line has no biases key. */
        PointD *p = slotsFor(n);
        VqbBool ok;
        begin("plotStraightPoints");
        intArg("startX", sx);
        intArg("startY", sy);
        intArg("endX", ex);
        intArg("endY", ey);
        intArg("count", count);
        intArg("accelerate", acc);
        intArg("includeFirst", f);
        intArg("includeLast", l);
        ok = plotStraightPoints(p, 0, sx, sy, ex, ey, count, acc, f, l);
        endBool(ok, p, (size_t)n * sizeof *p);
        free(p);
    }
    for (r = 0; r < ROWS; ++r) {
        int32_t count = pick(-3, 40), acc = r % 3 == 0, v[6], i;
        int64_t n = vqbSteppedPointCount(count, acc);
        SampleSlot *s = slotsFor(n);
        VqbBool ok;
        for (i = 0; i < 6; ++i) v[i] = pick(-500, 500);
        begin("plotQuadPoints");
        intArg("startX", v[0]);
        intArg("startY", v[1]);
        intArg("controlX", v[2]);
        intArg("controlY", v[3]);
        intArg("endX", v[4]);
        intArg("endY", v[5]);
        intArg("count", count);
        intArg("accelerate", acc);
        biasArg(s, n, r % 2);
        ok = plotQuadPoints(s, 0, v[0], v[1], v[2], v[3], v[4], v[5], count, acc);
        endBool(ok, s, (size_t)n * sizeof *s);
        free(s);
    }
    for (r = 0; r < ROWS; ++r) {
        int32_t count = pick(-3, 40), acc = r % 3 == 0, v[8], i;
        int64_t n = vqbSteppedPointCount(count, acc);
        SampleSlot *s = slotsFor(n);
        VqbBool ok;
        for (i = 0; i < 8; ++i) v[i] = pick(-500, 500);
        begin("plotCubicPoints");
        intArg("startX", v[0]);
        intArg("startY", v[1]);
        intArg("control1X", v[2]);
        intArg("control1Y", v[3]);
        intArg("control2X", v[4]);
        intArg("control2Y", v[5]);
        intArg("endX", v[6]);
        intArg("endY", v[7]);
        intArg("count", count);
        intArg("accelerate", acc);
        biasArg(s, n, r % 2);
        ok = plotCubicPoints(s, 0, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], count, acc);
        endBool(ok, s, (size_t)n * sizeof *s);
        free(s);
    }
    for (r = 0; r < TRIG_ROWS; ++r) {
        int32_t count = pick(-3, 40), acc = r % 3 == 0, rev = pick(0, 1);
        int32_t rx = pick(0, 400), ry = pick(0, 400), a0 = pick(-720, 720), sweep = pick(-720, 720);
        float step = hostileF((float)pickD(-90, 90));
        int64_t n = vqbSteppedPointCount(count, acc);
        SampleSlot *s = slotsFor(n);
        VqbBool ok;
        begin("plotEllipsePoints");
        intArg("radiusX", rx);
        intArg("radiusY", ry);
        intArg("startAngle", a0);
        intArg("count", count);
        intArg("accelerate", acc);
        intArg("reverse", rev);
        /* Widening a finite float to double is exact, so narrowing it again gives back the very
           step the call received. */
        doubleArg("stepAngle", (double)step);
        intArg("sweep", sweep);
        biasArg(s, n, r % 2);
        ok = plotEllipsePoints(s, 0, rx, ry, a0, 0, count, 0, acc, rev, step, sweep);
        endBool(ok, s, (size_t)n * sizeof *s);
        free(s);
    }
    for (r = 0; r < TRIG_ROWS; ++r) {
        /* Every 20th row takes a step from -5 to 0. The same step and angles go to the count
           function, so it meets these values before the plotter does. */
        int32_t w = pick(0, 400), h = pick(0, 400), step = r % 20 == 0 ? pick(-5, 0) : pick(1, 60);
        int32_t a0 = pick(-400, 400), a1 = pick(-400, 400), cw = pick(0, 1);
        int64_t n = vqbRectanglePointCount(step, a0, a1);
        PointD *p = slotsFor(n);
        VqbBool ok;
        begin("plotRectanglePoints");
        intArg("width", w);
        intArg("height", h);
        intArg("step", step);
        intArg("startAngle", a0);
        intArg("endAngle", a1);
        intArg("clockwise", cw);
        ok = plotRectanglePoints(p, 0, 0, 0, w, h, step, a0, a1, 0, 0, cw);
        endBool(ok, p, (size_t)n * sizeof *p);
        free(p);
    }
}

/* About one row in ten draws from -2 to 2, below the 3 corners that a polygon needs. */
static int32_t pickCorners(void) { return next() % 10 == 0 ? pick(-2, 2) : pick(3, 24); }

/* One set of draws feeds five lines, so the shapes of a row share centre, corner number, angle and
   radii. The radii are independent: the inner one may exceed the outer one, and both may be
   negative. With 200 rows this gives 1000 lines. */
static void outlines(void) {
    int r;
    for (r = 0; r < TRIG_ROWS; ++r) {
        int32_t cx = pick(-300, 300), cy = pick(-300, 300), k = pickCorners(), a0 = pick(-720, 720);
        int32_t ri = pick(-50, 300), ro = pick(-50, 300), hub = pick(-1, 12), hr = pick(-20, 100);
        int64_t n;
        PointD *p;
        VqbBool ok;

        n = vqbPolyPointCount(k);
        p = slotsFor(n);
        begin("getPolyPoints");
        intArg("cx", cx);
        intArg("cy", cy);
        intArg("corners", k);
        intArg("startAngle", a0);
        intArg("radius", ro);
        ok = getPolyPoints(p, cx, cy, k, a0, ro);
        endBool(ok, p, (size_t)n * sizeof *p);
        free(p);

        n = vqbStarPointCount(k);
        p = slotsFor(n);
        begin("getStarPoints");
        intArg("cx", cx);
        intArg("cy", cy);
        intArg("tips", k);
        intArg("startAngle", a0);
        intArg("innerRadius", ri);
        intArg("outerRadius", ro);
        ok = getStarPoints(p, cx, cy, k, a0, ri, ro);
        endBool(ok, p, (size_t)n * sizeof *p);
        free(p);

        /* The size depends on the hub count as well as the teeth, and hub runs from -1 to 12, so
           it includes a negative count and no hub at all. */
        n = vqbGearPointCount(k, hub);
        p = slotsFor(n);
        begin("getGearPoints");
        intArg("cx", cx);
        intArg("cy", cy);
        intArg("teeth", k);
        intArg("startAngle", a0);
        intArg("innerRadius", ri);
        intArg("outerRadius", ro);
        intArg("hubCount", hub);
        intArg("hubRadius", hr);
        ok = getGearPoints(p, cx, cy, k, a0, ri, ro, hub, hr);
        endBool(ok, p, (size_t)n * sizeof *p);
        free(p);

        n = vqbBurstPointCount(k);
        p = slotsFor(n);
        begin("getBurstPoints");
        intArg("cx", cx);
        intArg("cy", cy);
        intArg("spikes", k);
        intArg("startAngle", a0);
        intArg("innerRadius", ri);
        intArg("outerRadius", ro);
        ok = getBurstPoints(p, cx, cy, k, a0, ri, ro);
        endBool(ok, p, (size_t)n * sizeof *p);
        free(p);

        begin("calcBurstPoints");
        intArg("spikes", k);
        intArg("innerRadius", ri);
        intArg("outerRadius", ro);
        endInt(calcBurstPoints(k, ri, ro));
    }
}

static void helpers(void) {
    int r;
    for (r = 0; r < ROWS; ++r) {
        int32_t left = pick(-300, 300), top = pick(-300, 300), w = pick(0, 300), h = pick(0, 300);
        int64_t n = vqbRoundRectPointCount(w, h);
        PointD *p = slotsFor(n);
        VqbBool ok;
        begin("getRoundRectPoints");
        intArg("left", left);
        intArg("top", top);
        intArg("width", w);
        intArg("height", h);
        ok = getRoundRectPoints(p, left, top, 0, w, h);
        endBool(ok, p, (size_t)n * sizeof *p);
        free(p);
    }
    /* This loop draws nothing: it covers -3 to 11 in order, 15 values and 30 lines. The array of
       12 has room for the largest count, so raising the limit means enlarging idx. */
    for (r = -3; r < 12; ++r) {
        int32_t idx[12];
        int32_t ret = getPointsStar(idx, r);
        begin("getPointsStar");
        intArg("indexCount", r);
        printf("},\"ret\":%d,\"out\":", ret);
        /* idx is not initialised, so the length printed must cover only elements that the call has
           written; otherwise the bytes would differ from run to run. */
        hexBytes(idx, (size_t)vqbIndexCount(r) * sizeof idx[0]);
        printf("}\n");
        begin("reorientLast");
        intArg("direction", r);
        endInt(reorientLast(r));
    }
}

/* The order of the calls is part of the table, because each function continues from the generator
   state the previous one left. The first pass prints 2730 lines and the second 1520, 4250 in all. */
int main(void) {
    segmentSamplers();
    measures();
    pathSamplers();
    quadChain();
    steppedPlotters();
    outlines();
    helpers();
    /* The generator is not seeded again, so the second pass gets new arguments as well as hostile
       ones. The quad chain, the outlines and the helpers are left out of it because they take only
       integers. */
    hostile = 1;
    segmentSamplers();
    measures();
    pathSamplers();
    steppedPlotters();
    return 0;
}
