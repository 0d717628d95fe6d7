// Fixtures the suite and the fuzz harnesses share, free of any test framework:
// bit comparison, arrays with sentinel guards on both sides, byte snapshots
// and the write footprint read from them, and many threads running at once.
#ifndef VQB_FIXTURES_HPP
#define VQB_FIXTURES_HPP

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "vorlanqb.h"

namespace vqbtest {

// ---- Bits ------------------------------------------------------------------

inline uint64_t bitsOf(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
inline double fromBits(uint64_t b) {
    double v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}
inline bool sameBits(double a, double b) { return bitsOf(a) == bitsOf(b); }
inline bool sameBits(PointD a, PointD b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }

// Distance in units in the last place, for values that come out of sin, cos,
// atan or sqrt, whose last bits the platform's math library decides.
inline uint64_t ulpDistance(double a, double b) {
    if (a == b) return 0;
    if (std::isnan(a) || std::isnan(b)) return UINT64_MAX;
    auto key = [](double v) {
        const int64_t i = static_cast<int64_t>(bitsOf(v));
        return i < 0 ? INT64_MIN - i : i;
    };
    const int64_t ka = key(a), kb = key(b);
    return ka > kb ? static_cast<uint64_t>(ka) - static_cast<uint64_t>(kb)
                   : static_cast<uint64_t>(kb) - static_cast<uint64_t>(ka);
}

// The bound for a value from the platform's sin, cos or atan: a few units in
// the last place, or 1e-12 where the exact value is 0 (cos 90 degrees comes
// out as 6e-17) or a difference cancels most of its digits.
inline bool closeTo(double got, double want) {
    return ulpDistance(got, want) <= 4 || std::fabs(got - want) <= 1e-12;
}
inline bool closeTo(PointD got, PointD want) {
    return closeTo(got.x, want.x) && closeTo(got.y, want.y);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- Guarded arrays ----------------------------------------------------------

// A sentinel no call writes: a NaN with a payload the library never makes.
constexpr uint64_t kGuardBits = 0x7ff4dead0badf00dULL;
// The sentinel of an int entry (getPointsStar): far above every index a call
// writes into an array of the sizes used here.
constexpr uint32_t kGuard32 = 0x7badf00du;

inline void fillSentinel(PointD& p) { p = {fromBits(kGuardBits), fromBits(kGuardBits)}; }
inline void fillSentinel(int32_t& i) { std::memcpy(&i, &kGuard32, sizeof i); }

using Bytes = std::vector<unsigned char>;

// Which fields of an entry a call writes must differ afterwards: both (an
// array that starts as the sentinel), y only (slots, whose x holds the
// caller's bias and may happen to equal the point's x), or none (an array
// that is also the call's input).
enum class Fields { Both, Y, None };

// entries entries of PointD or int32_t with `guards` guard entries before and
// after them. Every entry, guards and interior, starts as the sentinel.
template <class T>
class Guarded {
public:
    explicit Guarded(size_t entries, size_t guards = 4)
        : entries_(entries), guards_(guards), v_(entries + 2 * guards) {
        for (auto& e : v_) fillSentinel(e);
    }
    T* data() { return v_.data() + guards_; }
    T& operator[](size_t i) { return v_[guards_ + i]; }
    const T& operator[](size_t i) const { return v_[guards_ + i]; }
    size_t entries() const { return entries_; }
    size_t guards() const { return guards_; }

    // Every entry, guards included, as raw bytes: for "nothing was written".
    Bytes bytes() const {
        Bytes b(v_.size() * sizeof(T));
        std::memcpy(b.data(), v_.data(), b.size());
        return b;
    }
    // The bytes of a fresh array of this shape: every entry the sentinel.
    Bytes sentinelBytes() const { return Guarded(entries_, guards_).bytes(); }

    // The guards on both sides still hold the sentinel.
    bool guardsIntact() const {
        T s;
        fillSentinel(s);
        for (size_t i = 0; i < guards_; ++i) {
            if (std::memcmp(&v_[i], &s, sizeof s) != 0) return false;
            if (std::memcmp(&v_[v_.size() - 1 - i], &s, sizeof s) != 0) return false;
        }
        return true;
    }

    // Empty when, since the image before, exactly the entries [0, written)
    // have changed in the fields f names and every other byte (guards and
    // spare entries included) is as it was; else the first entry that says
    // otherwise.
    std::string footprintSince(const Bytes& before, int64_t written,
                               Fields f = Fields::Both) const {
        const Bytes after = bytes();
        for (size_t i = 0; i < v_.size(); ++i) {
            const bool inside = i >= guards_ && static_cast<int64_t>(i - guards_) < written;
            const auto at = static_cast<long long>(i) - static_cast<long long>(guards_);
            if (!inside) {
                if (std::memcmp(before.data() + i * sizeof(T), after.data() + i * sizeof(T),
                                sizeof(T)) != 0) {
                    const bool guard = i < guards_ || i >= guards_ + entries_;
                    return (guard ? "guard " : "entry ") + std::to_string(at) +
                           " was written (only " + std::to_string(written) + " are due)";
                }
                continue;
            }
            if (f == Fields::None) continue;
            for (size_t w = f == Fields::Y ? kField : 0; w < sizeof(T); w += kField) {
                const size_t b = i * sizeof(T) + w;
                if (std::memcmp(before.data() + b, after.data() + b, kField) == 0) {
                    return "entry " + std::to_string(at) + " (field " + std::to_string(w / kField) +
                           ") was not written";
                }
            }
        }
        return "";
    }
    // The same, against a fresh array.
    std::string footprint(int64_t written, Fields f = Fields::Both) const {
        return footprintSince(sentinelBytes(), written, f);
    }

    // How many leading entries have changed in every field since before.
    size_t changedPrefixSince(const Bytes& before) const {
        const Bytes after = bytes();
        size_t k = 0;
        for (; k < entries_; ++k) {
            for (size_t w = 0; w < sizeof(T); w += kField) {
                const size_t b = (guards_ + k) * sizeof(T) + w;
                if (std::memcmp(before.data() + b, after.data() + b, kField) == 0) return k;
            }
        }
        return k;
    }
    // The same, against a fresh array.
    size_t writtenPrefix() const { return changedPrefixSince(sentinelBytes()); }

private:
    // A PointD changes field by field (x, y); an int is one field.
    static constexpr size_t kField = sizeof(T) % sizeof(double) == 0 ? sizeof(double) : sizeof(T);

    size_t entries_, guards_;
    std::vector<T> v_;
};

// count slots whose x (the bias) is 0 and whose y is NaN, with guard entries
// before and after that a correct call never touches.
class Slots : public Guarded<PointD> {
public:
    explicit Slots(size_t count, size_t guards = 2) : Guarded<PointD>(count, guards) {
        for (size_t i = 0; i < count; ++i) (*this)[i] = {0, kNaN};
    }
    SampleSlot* data() { return Guarded<PointD>::data(); }
    size_t size() const { return entries(); }
    void setBias(size_t i, double b) { (*this)[i].x = b; }
    bool canaryIntact() const { return guardsIntact(); }
};

// ---- Many threads at once ------------------------------------------------------

// Runs job(t) for t = 0 .. threads - 1, each on a thread of its own. The
// threads wait for each other before they start, so that their calls overlap.
template <class Job>
void runTogether(int threads, Job job) {
    std::atomic<int> waiting{threads};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&waiting, &job, t] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            job(t);
        });
    }
    for (auto& th : pool) th.join();
}

}  // namespace vqbtest

#endif
