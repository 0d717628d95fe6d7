// What every harness shares: fuzz bytes decoded into arguments, arrays with
// guard entries on both sides, and checks that abort (so that libFuzzer keeps
// the input as a crash) when a call breaks what its declaration promises.
#ifndef VQB_FUZZ_SUPPORT_HPP
#define VQB_FUZZ_SUPPORT_HPP

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vorlanqb.h"

namespace vqbfuzz {

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: violated: %s\n", file, line, what);
    std::abort();
}

#define VQB_FUZZ_CHECK(cond)                                     \
    do {                                                         \
        if (!(cond)) ::vqbfuzz::fail(#cond, __FILE__, __LINE__); \
    } while (0)

// Entries a harness hands to one call at most: counts beyond it that a call
// would accept are folded back below it, so arrays stay small. Counts that a
// call refuses are kept as they are, whatever their size, and get an array of
// guards only.
constexpr int32_t kMaxEntries = 1024;

// A NaN with a payload that no call makes, filling every guard entry and every
// entry a call is expected to write. A decoded double never carries it.
constexpr uint64_t kSentinelBits = 0x7ff4dead0badf00dULL;
constexpr size_t kGuards = 8;

inline double sentinel() {
    double d;
    std::memcpy(&d, &kSentinelBits, sizeof d);
    return d;
}

inline uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

inline bool sameBits(PointD a, PointD b) {
    return bitsOf(a.x) == bitsOf(b.x) && bitsOf(a.y) == bitsOf(b.y);
}

inline bool hasNaN(PointD p) { return p.x != p.x || p.y != p.y; }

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
        const uint64_t bits = b == kSentinelBits ? 0x7ff8000000000000ULL : b;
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

// n, or n folded into [lo, hi] when it lies above hi.
inline int32_t foldAbove(int32_t n, int32_t lo, int32_t hi) {
    if (n <= hi) return n;
    return lo + static_cast<int32_t>((int64_t{n} - lo) % (int64_t{hi} - lo + 1));
}

// An array of entries (PointD or int32_t) with kGuards guard entries on each
// side; guards and interior start as the sentinel pattern.
template <class T>
class Guarded {
public:
    explicit Guarded(size_t entries) : entries_(entries), v_(entries + 2 * kGuards) {
        unsigned char pattern[sizeof kSentinelBits];
        std::memcpy(pattern, &kSentinelBits, sizeof pattern);
        unsigned char* b = reinterpret_cast<unsigned char*>(v_.data());
        for (size_t at = 0; at < v_.size() * sizeof(T); ++at) b[at] = pattern[at % sizeof pattern];
    }
    T* data() { return v_.data() + kGuards; }
    const T* data() const { return v_.data() + kGuards; }
    T& operator[](size_t i) { return v_[kGuards + i]; }
    size_t entries() const { return entries_; }
    std::vector<unsigned char> bytes() const {
        std::vector<unsigned char> b(v_.size() * sizeof(T));
        std::memcpy(b.data(), v_.data(), b.size());
        return b;
    }

private:
    size_t entries_;
    std::vector<T> v_;
};

// Which fields of a written entry must differ from their start: both (arrays
// that start as the sentinel), y only (slots, whose x holds the caller's bias
// and may happen to equal the point's x), or none (an array that is also the
// call's input).
enum class Fields { Both, Y, None };

// One call made twice, on two arrays with the same start bytes. The checks
// that hold for every call are made by run(); what a call writes is checked by
// expectWritten() or measured by writtenPrefix().
template <class T>
class Trial {
public:
    // init(array) fills the interior; it runs once per array.
    template <class Init>
    Trial(size_t entries, Init init) : a_(entries), b_(entries) {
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
        VQB_FUZZ_CHECK(guardsIntact(after));
        if (result_ == 0 && !partial) VQB_FUZZ_CHECK(after == start_);
        return result_;
    }

    // The entries of the first call's array, as it left them.
    const T* data() const { return a_.data(); }

    // Entries [0, n) written (the fields f names), every other entry as it was.
    void expectWritten(int64_t n, Fields f) const {
        const auto after = a_.bytes();
        for (size_t i = 0; i < a_.entries(); ++i) {
            if (static_cast<int64_t>(i) < n) {
                VQB_FUZZ_CHECK(written(after, i, f));
            } else {
                VQB_FUZZ_CHECK(same(after, i));
            }
        }
    }

    // How many leading entries were written (both fields); every entry after
    // them must be as it was.
    int64_t writtenPrefix() const {
        const auto after = a_.bytes();
        size_t k = 0;
        while (k < a_.entries() && written(after, k, Fields::Both)) ++k;
        for (size_t i = k; i < a_.entries(); ++i) VQB_FUZZ_CHECK(same(after, i));
        return static_cast<int64_t>(k);
    }

private:
    static constexpr size_t kField = sizeof(T) % sizeof(double) == 0 ? sizeof(double) : sizeof(T);

    size_t offset(size_t entry) const { return (kGuards + entry) * sizeof(T); }
    bool same(const std::vector<unsigned char>& after, size_t entry) const {
        return std::memcmp(after.data() + offset(entry), start_.data() + offset(entry),
                           sizeof(T)) == 0;
    }
    bool written(const std::vector<unsigned char>& after, size_t entry, Fields f) const {
        if (f == Fields::None) return true;
        for (size_t w = f == Fields::Y ? kField : 0; w < sizeof(T); w += kField) {
            const size_t at = offset(entry) + w;
            if (std::memcmp(after.data() + at, start_.data() + at, kField) == 0) return false;
        }
        return true;
    }
    bool guardsIntact(const std::vector<unsigned char>& after) const {
        const size_t tail = offset(a_.entries());
        return std::memcmp(after.data(), start_.data(), offset(0)) == 0 &&
               std::memcmp(after.data() + tail, start_.data() + tail, after.size() - tail) == 0;
    }

    Guarded<T> a_, b_;
    std::vector<unsigned char> start_;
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
