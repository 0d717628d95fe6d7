// The shared call table (tests/support/calls.jsonl) in C++: its rows as the
// build embeds them (call_rows.inc, one string per line), just enough JSON to
// read them and the C results that tests/calls/run_calls.py writes, a row's
// arguments read by name, and what a call gave as bytes or a refusal cause.
// The calls of the 26 exports through the C++ layer (vorlanqb.hpp) that read
// these arguments are generated from the API description: cpp_calls.hpp.
// Read by tests/calls/cpp_calls.cpp and by the suite's floating-point state
// and concurrency tests.
#ifndef VQB_CALL_TABLE_HPP
#define VQB_CALL_TABLE_HPP

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vorlanqb.hpp"

namespace vqbcalls {

// ---- Just enough JSON for the results: objects, arrays, strings, ints, null.

struct Json {
    enum Kind { Null, Int, Str, Arr, Obj } kind = Null;
    int64_t i = 0;
    std::string s;
    std::vector<Json> a;
    std::map<std::string, Json> o;

    bool has(const std::string& k) const { return o.count(k) != 0; }
    const Json& operator[](const std::string& k) const { return o.at(k); }
};

inline Json parse(const std::string& t, size_t& p) {
    Json j;
    const char c = t[p];
    if (c == '{') {
        j.kind = Json::Obj;
        ++p;
        while (t[p] != '}') {
            const Json k = parse(t, p);
            ++p;  // ':'
            j.o[k.s] = parse(t, p);
            if (t[p] == ',') ++p;
        }
        ++p;
    } else if (c == '[') {
        j.kind = Json::Arr;
        ++p;
        while (t[p] != ']') {
            j.a.push_back(parse(t, p));
            if (t[p] == ',') ++p;
        }
        ++p;
    } else if (c == '"') {
        j.kind = Json::Str;
        for (++p; t[p] != '"'; ++p) {
            if (t[p] == '\\') ++p;
            j.s += t[p];
        }
        ++p;
    } else if (t.compare(p, 4, "null") == 0) {
        p += 4;
    } else {
        j.kind = Json::Int;
        size_t end = p;
        j.i = std::stoll(t.substr(p), &end);
        p += end;
    }
    return j;
}

inline double dbl(const Json& j) {
    if (j.kind == Json::Int) return static_cast<double>(j.i);
    const uint64_t b = std::stoull(j.s.substr(2), nullptr, 16);
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

inline std::string hex(const void* p, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    const auto* c = static_cast<const unsigned char*>(p);
    for (size_t k = 0; k < n; ++k) {
        s += digits[c[k] >> 4];
        s += digits[c[k] & 15];
    }
    return s;
}

// ---- One row --------------------------------------------------------------------

// A row's arguments, read by name; the forms with otherwise give it when the
// row leaves the argument out.
struct Args {
    const Json& j;
    int32_t i(const char* k) const { return static_cast<int32_t>(j[k].i); }
    int32_t i(const char* k, int32_t otherwise) const { return j.has(k) ? i(k) : otherwise; }
    bool b(const char* k, bool otherwise) const { return j.has(k) ? j[k].i != 0 : otherwise; }
    template <class Enum>
    Enum as(const char* k, int32_t otherwise) const {
        return static_cast<Enum>(i(k, otherwise));
    }
    double d(const char* k) const { return dbl(j[k]); }
    double d(const char* k, double otherwise) const { return j.has(k) ? d(k) : otherwise; }
    // A NaN or infinity is narrowed by its bits, as the processor narrows it
    // (a signalling NaN comes out quiet) but without an operation that could
    // raise a flag; every finite float of the table converts exactly.
    float f(const char* k) const {
        const double v = dbl(j[k]);
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        if (((b >> 52) & 0x7ff) != 0x7ff) return static_cast<float>(v);
        const uint64_t payload = b & 0xfffffffffffffULL;
        uint32_t n = static_cast<uint32_t>(b >> 63) << 31 | 0x7f800000u |
                     static_cast<uint32_t>(payload >> 29);
        if (payload != 0) n |= 0x400000u;
        float out;
        std::memcpy(&out, &n, sizeof out);
        return out;
    }
    float f(const char* k, float otherwise) const { return j.has(k) ? f(k) : otherwise; }
    PointD point(const char* k) const { return {dbl(j[k].a[0]), dbl(j[k].a[1])}; }
    vqb::Points path(const char* k) const {
        vqb::Points p;
        for (size_t n = 0; n + 1 < j[k].a.size(); n += 2) p.push_back({dbl(j[k].a[n]), dbl(j[k].a[n + 1])});
        return p;
    }
    std::vector<PointI> chain(const char* k) const {
        std::vector<PointI> p;
        for (size_t n = 0; n + 1 < j[k].a.size(); n += 2)
            p.push_back({static_cast<int32_t>(j[k].a[n].i), static_cast<int32_t>(j[k].a[n + 1].i)});
        return p;
    }
    vqb::Biases biases() const {
        vqb::Biases b;
        if (j.has("biases"))
            for (const auto& v : j["biases"].a) b.push_back(dbl(v));
        return b;
    }
};

// What a call gave: the bytes of its points (or its value), or its cause.
struct Outcome {
    std::string bytes, cause;
    bool refused = false;
};

template <class T>
Outcome of(const vqb::Result<std::vector<T>>& r) {
    Outcome o;
    if (!r.ok()) {
        o.refused = true;
        o.cause = r.error().what;
        return o;
    }
    o.bytes = hex(r->data(), r->size() * sizeof(T));
    return o;
}

inline Outcome value(double v) { return {hex(&v, sizeof v), "", false}; }
inline Outcome value(PointD v) { return {hex(&v, sizeof v), "", false}; }
inline Outcome value(int32_t v) { return {std::to_string(v), "", false}; }

// Empty when got is want, else how they differ.
inline std::string differs(const Outcome& got, const Outcome& want) {
    if (got.refused != want.refused || got.cause != want.cause)
        return "refused for \"" + got.cause + "\", expected \"" + want.cause + "\"";
    if (got.bytes != want.bytes) return "other bytes";
    return "";
}

// The rows of tests/support/calls.jsonl, parsed; the table is compiled in, so
// every platform the suite runs on (Wine included) reads the same rows.
inline const std::vector<Json>& rows() {
    static const std::vector<Json> parsed = [] {
        static const char* const lines[] = {
#include "call_rows.inc"
        };
        std::vector<Json> out;
        for (const char* l : lines) {
            size_t p = 0;
            out.push_back(parse(l, p));
        }
        return out;
    }();
    return parsed;
}

}  // namespace vqbcalls

#endif
