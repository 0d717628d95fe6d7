// The shared call table (tests/support/calls.jsonl) in C++: its rows as the
// build embeds them (call_rows.inc, one string per line), just enough JSON to
// read them and the C results that tests/calls/run_calls.py writes, and the
// 26 exports called through the C++ layer (vorlanqb.hpp) by the row's
// argument names, with what each call gave as bytes or a refusal cause.
// Read by tests/calls/cpp_calls.cpp and by the suite's floating-point state
// and concurrency tests.
#ifndef VQB_CALL_TABLE_HPP
#define VQB_CALL_TABLE_HPP

#include <cstdint>
#include <cstring>
#include <functional>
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

// A row's arguments, read by name.
struct Args {
    const Json& j;
    int32_t i(const char* k) const { return static_cast<int32_t>(j[k].i); }
    int32_t i(const char* k, int32_t otherwise) const { return j.has(k) ? i(k) : otherwise; }
    bool b(const char* k) const { return j.has(k) && j[k].i != 0; }
    double d(const char* k) const { return dbl(j[k]); }
    // A NaN or infinity is narrowed by its bits, as the processor narrows it
    // (a signalling NaN comes out quiet) but without an operation that could
    // raise a flag; every finite float of the table converts exactly.
    float f(const char* k) const {
        if (!j.has(k)) return 0.0f;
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
    vqb::Profile profile() const { return static_cast<vqb::Profile>(i("profile", 0)); }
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

using Call = std::function<Outcome(const Args&)>;

// The 26 exports as the C++ layer takes them.
inline const std::map<std::string, Call>& calls() {
    static const std::map<std::string, Call> table = {
        {"plotStraight", [](const Args& a) { return of(vqb::plotStraight(a.i("count"), a.i("startX"), a.i("startY"), a.i("endX"), a.i("endY"), a.profile(), a.biases())); }},
        {"plotQuad", [](const Args& a) { return of(vqb::plotQuad(a.i("count"), a.i("startX"), a.i("startY"), a.i("controlX"), a.i("controlY"), a.i("endX"), a.i("endY"), a.profile(), a.biases())); }},
        {"plotCubic", [](const Args& a) { return of(vqb::plotCubic(a.i("count"), a.i("startX"), a.i("startY"), a.i("control1X"), a.i("control1Y"), a.i("control2X"), a.i("control2Y"), a.i("endX"), a.i("endY"), a.profile(), a.biases())); }},
        {"plotEllipse", [](const Args& a) { return of(vqb::plotEllipse(a.i("count"), a.i("radiusX"), a.i("radiusY"), a.i("startAngle"), a.i("endAngle"), a.profile(), a.biases())); }},
        {"getCom1Quad", [](const Args& a) { return value(vqb::getCom1Quad(a.point("p0"), a.point("p1"), a.point("p2"))); }},
        {"getCom1Cubic", [](const Args& a) { return value(vqb::getCom1Cubic(a.point("p0"), a.point("p1"), a.point("p2"), a.point("p3"))); }},
        {"getQPoint", [](const Args& a) { return value(vqb::getQPoint(a.d("position"), a.d("segmentEnd"), a.d("segmentLength"), a.point("p0"), a.point("p1"), a.point("p2"))); }},
        {"getCPoint", [](const Args& a) { return value(vqb::getCPoint(a.d("position"), a.d("segmentEnd"), a.d("segmentLength"), a.point("p0"), a.point("p1"), a.point("p2"), a.point("p3"))); }},
        {"plotList", [](const Args& a) { return of(vqb::plotList(a.path("path"), a.i("count"), a.profile(), a.biases())); }},
        {"plotQuads", [](const Args& a) { return of(vqb::plotQuads(a.path("path"), a.i("count"), a.profile(), a.biases())); }},
        {"plotCurves", [](const Args& a) { return of(vqb::plotCurves(a.path("path"), a.i("count"), a.profile(), a.biases())); }},
        {"getQuadPoints", [](const Args& a) { return a.j.has("lastIndex") ? of(vqb::getQuadPoints(a.chain("chain"), a.i("lastIndex"))) : of(vqb::getQuadPoints(a.chain("chain"))); }},
        {"calcQuadPoints", [](const Args& a) { return value(vqb::calcQuadPoints(a.chain("chain"))); }},
        {"plotStraightPoints", [](const Args& a) { return of(vqb::plotStraightPoints(a.i("startX"), a.i("startY"), a.i("endX"), a.i("endY"), a.i("count"), a.b("accelerate"), a.b("includeFirst"), a.b("includeLast"))); }},
        {"plotQuadPoints", [](const Args& a) { return of(vqb::plotQuadPoints(a.i("startX"), a.i("startY"), a.i("controlX"), a.i("controlY"), a.i("endX"), a.i("endY"), a.i("count"), a.b("accelerate"), a.biases())); }},
        {"plotCubicPoints", [](const Args& a) { return of(vqb::plotCubicPoints(a.i("startX"), a.i("startY"), a.i("control1X"), a.i("control1Y"), a.i("control2X"), a.i("control2Y"), a.i("endX"), a.i("endY"), a.i("count"), a.b("accelerate"), a.biases())); }},
        {"plotEllipsePoints", [](const Args& a) { return of(vqb::plotEllipsePoints(a.i("radiusX"), a.i("radiusY"), a.i("startAngle"), a.i("count"), a.b("accelerate"), a.b("reverse"), a.f("stepAngle"), a.i("sweep", 0), a.biases())); }},
        {"plotRectanglePoints", [](const Args& a) { return of(vqb::plotRectanglePoints(a.i("width"), a.i("height"), a.i("step"), a.i("startAngle"), a.i("endAngle"), a.b("clockwise"))); }},
        {"getPolyPoints", [](const Args& a) { return of(vqb::getPolyPoints(a.i("cx"), a.i("cy"), a.i("corners"), a.i("startAngle"), a.i("radius"))); }},
        {"getStarPoints", [](const Args& a) { return of(vqb::getStarPoints(a.i("cx"), a.i("cy"), a.i("tips"), a.i("startAngle"), a.i("innerRadius"), a.i("outerRadius"))); }},
        {"getGearPoints", [](const Args& a) { return of(vqb::getGearPoints(a.i("cx"), a.i("cy"), a.i("teeth"), a.i("startAngle"), a.i("innerRadius"), a.i("outerRadius"), a.i("hubCount", 0), a.i("hubRadius", 0))); }},
        {"getBurstPoints", [](const Args& a) { return of(vqb::getBurstPoints(a.i("cx"), a.i("cy"), a.i("spikes"), a.i("startAngle"), a.i("innerRadius"), a.i("outerRadius"))); }},
        {"calcBurstPoints", [](const Args& a) { return value(vqb::calcBurstPoints(a.i("spikes"), a.i("innerRadius"), a.i("outerRadius"))); }},
        {"getRoundRectPoints", [](const Args& a) { return of(vqb::getRoundRectPoints(a.i("left"), a.i("top"), a.i("width"), a.i("height"))); }},
        {"getPointsStar", [](const Args& a) { return of(vqb::getPointsStar(a.i("indexCount"))); }},
        {"reorientLast", [](const Args& a) { return value(vqb::reorientLast(a.i("direction"))); }},
    };
    return table;
}

// What C gave for the row, in the same form.
inline Outcome expected(const Json& row) {
    Outcome o;
    if (row["cause"].kind == Json::Str) {
        o.refused = true;
        o.cause = row["cause"].s;
        return o;
    }
    const Json& ret = row["ret"];
    if (ret.kind == Json::Str) {
        const double v = dbl(ret);
        return value(v);
    }
    if (ret.kind == Json::Arr) return value(PointD{dbl(ret.a[0]), dbl(ret.a[1])});
    const std::string fn = row["fn"].s;
    if (fn == "calcQuadPoints" || fn == "calcBurstPoints" || fn == "reorientLast")
        return value(static_cast<int32_t>(ret.i));
    o.bytes = row["out"].s;
    return o;
}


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

// A row's call through the C++ layer; nullptr for a row the layer cannot
// express (getQuadPoints with an explicit capacity).
inline const Call* callOf(const Json& row) {
    const std::string fn = row["fn"].s;
    if (fn == "getQuadPoints" && row["args"].has("capacity")) return nullptr;
    return &calls().at(fn);
}

}  // namespace vqbcalls

#endif
