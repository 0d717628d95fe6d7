// What every harness shares: fuzz bytes decoded into arguments, calls made
// twice on the suite's guarded arrays (tests/support), and checks that abort
// (so that libFuzzer keeps the input as a crash) when a call breaks what its
// declaration promises. Refusals and sizes come from the header's helpers;
// each harness replays its family's boundary rows once at start-up.
#ifndef VQB_FUZZ_SUPPORT_HPP
#define VQB_FUZZ_SUPPORT_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "boundaries.hpp"
#include "vorlanqb.h"
#include "vqb_fixtures.hpp"

namespace vqbfuzz {

using vqbtest::bitsOf;
using vqbtest::Bytes;
using vqbtest::Fields;
using vqbtest::Guarded;
using vqbtest::kGuardBits;
using vqbtest::sameBits;

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: violated: %s\n", file, line, what);
    std::abort();
}

// clang-format off
#define VQB_FUZZ_CHECK(cond)                                     \
    do {                                                         \
        if (!(cond)) ::vqbfuzz::fail(#cond, __FILE__, __LINE__); \
    } while (0)
// clang-format on

// Entries a harness hands to one call at most: counts beyond it that a call
// would accept are folded back below it, so arrays stay small. Counts that a
// call refuses are kept as they are, whatever their size, and get an array of
// guards only.
constexpr int32_t kMaxEntries = 1024;

// Guard entries on each side of every array a call gets. Guards, and the
// entries a call is expected to write, start as the fixtures' sentinel: a NaN
// with a payload that no call makes. A decoded double never carries it.
constexpr size_t kGuards = 8;

inline double sentinel() { return vqbtest::fromBits(kGuardBits); }

inline bool hasNaN(PointD p) { return p.x != p.x || p.y != p.y; }

// Every NaN the library gives is the positive quiet NaN 0x7ff8000000000000.
constexpr uint64_t kCanonicalNaNBits = 0x7ff8000000000000ULL;
inline bool canonicalNaN(double v) { return v == v || bitsOf(v) == kCanonicalNaNBits; }
inline bool canonicalNaN(PointD p) { return canonicalNaN(p.x) && canonicalNaN(p.y); }
// p with each NaN made the canonical one.
inline PointD canonicalNaNs(PointD p) {
    const double c = vqbtest::fromBits(kCanonicalNaNBits);
    return {p.x == p.x ? p.x : c, p.y == p.y ? p.y : c};
}

// Arguments are read from the front in parameter order, little-endian, each
// at its full width: an int covers its whole range, a double every bit
// pattern, NaN and infinities included. Past the end of the input every byte
// reads as 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), n_(size) {}

    template <class T>
    T take() {
        unsigned char b[sizeof(T)] = {};
        const size_t k = n_ < sizeof(T) ? n_ : sizeof(T);
        if (k > 0) {
            std::memcpy(b, p_, k);
            p_ += k;
            n_ -= k;
        }
        T v;
        std::memcpy(&v, b, sizeof v);
        return v;
    }
    uint8_t u8() { return take<uint8_t>(); }
    int32_t i32() { return take<int32_t>(); }
    float f32() { return take<float>(); }
    double f64() {
        const auto b = take<uint64_t>();
        // The sentinel stays the harness's own: any other NaN stands in for it.
        const uint64_t bits = b == kGuardBits ? 0x7ff8000000000000ULL : b;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    PointD point() {
        const double x = f64();
        return {x, f64()};
    }
    PointI pointI() {
        const int32_t x = i32();
        return {x, i32()};
    }

private:
    const uint8_t* p_;
    size_t n_;
};

// An input with no bytes: every argument it gives is 0 (the biases of a
// replayed boundary row).
inline Input noInput() { return Input(nullptr, 0); }

// n, or n folded into [lo, hi] when it lies above hi.
inline int32_t foldAbove(int32_t n, int32_t lo, int32_t hi) {
    if (n <= hi) return n;
    return lo + static_cast<int32_t>((int64_t{n} - lo) % (int64_t{hi} - lo + 1));
}

// One call made twice, on two guarded arrays with the same start bytes. The
// checks that hold for every call are made by run(); what a call writes is
// checked by expectWritten() or measured by writtenPrefix().
template <class T>
class Trial {
public:
    // init(array) fills the interior; it runs once per array.
    template <class Init>
    Trial(size_t entries, Init init) : a_(entries, kGuards), b_(entries, kGuards) {
        init(a_);
        init(b_);
        start_ = a_.bytes();
        VQB_FUZZ_CHECK(start_ == b_.bytes());
    }

    // partial: a 0 result may keep the entries written before it
    // (getQuadPoints); for every other call a 0 result writes nothing.
    template <class Call>
    VqbBool run(Call call, bool partial = false) {
        result_ = call(a_.data());
        const VqbBool again = call(b_.data());
        const auto after = a_.bytes();
        VQB_FUZZ_CHECK(result_ == 0 || result_ == 1);
        VQB_FUZZ_CHECK(result_ == again);
        VQB_FUZZ_CHECK(after == b_.bytes());  // the same bytes from the same call
        VQB_FUZZ_CHECK(a_.guardsIntact());
        if (result_ == 0 && !partial) VQB_FUZZ_CHECK(after == start_);
        return result_;
    }

    // The entries of the first call's array, as it left them.
    const T* data() const { return a_.data(); }

    // Entries [0, n) written (the fields f names), every other entry as it was.
    void expectWritten(int64_t n, Fields f) const {
        VQB_FUZZ_CHECK(a_.footprintSince(start_, n, f).empty());
    }

    // How many leading entries were written (both fields); every entry after
    // them must be as it was.
    int64_t writtenPrefix() const {
        const auto k = static_cast<int64_t>(a_.changedPrefixSince(start_));
        VQB_FUZZ_CHECK(a_.footprintSince(start_, k).empty());
        return k;
    }

private:
    Guarded<T> a_, b_;
    Bytes start_;
    VqbBool result_ = 0;
};

// Slots whose x holds the given biases and whose y holds the sentinel.
inline void fillSlots(Guarded<PointD>& g, const std::vector<double>& biases) {
    for (size_t i = 0; i < g.entries(); ++i) g[i] = {biases[i], sentinel()};
}

inline std::vector<double> takeBiases(Input& in, size_t n) {
    std::vector<double> b(n);
    for (auto& v : b) v = in.f64();
    return b;
}

}  // namespace vqbfuzz

#endif
