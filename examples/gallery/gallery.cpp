// gallery: a host that loads VorlanqB at run time, resolves all 26 exports by
// name, calls every one of them and writes one self-contained HTML page of SVG
// drawings of what came back, each with the call that made it.
//
//   gallery [--library NAME_OR_PATH] [--out PAGE.html]
//
// Every output array is sized by the counting helpers of vorlanqb.h, with one
// guard entry behind it; a call that writes past its count, or refuses what it
// should accept, stops the host with an error.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#else
#  include <dlfcn.h>
#endif

#include "palette.h"
#include "vorlanqb.h"

namespace {

// ---- Loading ----------------------------------------------------------------

// clang-format off
#define GALLERY_EXPORTS(X)                                                                    \
    X(plotStraight) X(plotQuad) X(plotCubic) X(plotEllipse) X(getCom1Quad) X(getCom1Cubic)    \
    X(getQPoint) X(getCPoint) X(plotList) X(plotQuads) X(plotCurves) X(getQuadPoints)         \
    X(calcQuadPoints) X(plotStraightPoints) X(plotQuadPoints) X(plotCubicPoints)              \
    X(plotEllipsePoints) X(plotRectanglePoints) X(getPolyPoints) X(getStarPoints)             \
    X(getGearPoints) X(getBurstPoints) X(calcBurstPoints) X(getRoundRectPoints)               \
    X(getPointsStar) X(reorientLast)
// clang-format on

// The export table, typed from the declarations in vorlanqb.h.
struct Api {
// The field takes its type from the header's prototype, so a changed signature there reaches this
// table without an edit. decltype does not evaluate its operand, so naming the function here
// creates no link-time need for the library.
#define GALLERY_FIELD(name) decltype(&::name) name = nullptr;
    GALLERY_EXPORTS(GALLERY_FIELD)
#undef GALLERY_FIELD
};

// The run-time names carry the header's major version.
#define VQB_GALLERY_STR(x) #x
// The extra level makes the preprocessor expand the argument before # turns it into text. Using
// VQB_GALLERY_STR directly on VQB_VERSION_MAJOR would give the macro's name instead of its number.
#define VQB_GALLERY_MAJOR(x) VQB_GALLERY_STR(x)
#if defined(_WIN32)
// A bare file name, so the system loader looks for it along its own search path. --library
// replaces it with another name or a full path.
const char* const kDefaultLibrary = "VorlanqB.dll";
#elif defined(__APPLE__)
const char* const kDefaultLibrary = "libVorlanqB." VQB_GALLERY_MAJOR(VQB_VERSION_MAJOR) ".dylib";
#else
const char* const kDefaultLibrary = "libVorlanqB.so." VQB_GALLERY_MAJOR(VQB_VERSION_MAJOR);
#endif

// Owns the loaded module for as long as the object lives. Function addresses taken from it are
// usable just as long, so it has to outlive every call made through the Api table.
class Library {
public:
    // A failed load does not throw: the handle stays null and reason() tells why. Callers check
    // loaded() before they resolve names.
    explicit Library(const std::string& name) {
#if defined(_WIN32)
        handle_ = LoadLibraryA(name.c_str());
#else
        // RTLD_NOW binds the library's own undefined symbols at once, so an unmet dependency shows
        // up here and not in the middle of a drawing. RTLD_LOCAL keeps its symbols out of the
        // lookup of libraries loaded later.
        handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            // The text belongs to the dl functions and a later call may overwrite it, so it is
            // copied into reason_. dlerror can also return null, which std::string must not be
            // given.
            reason_ = why ? why : "dlopen failed";
        }
#endif
    }
    // The handle is null after a failed load, and then there is nothing to release.
    ~Library() {
#if defined(_WIN32)
        if (handle_) FreeLibrary(handle_);
#else
        if (handle_) dlclose(handle_);
#endif
    }
    // Two copies would hold the same handle and release it twice, so copying is ruled out.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& reason() const { return reason_; }

    // The address of name as the function type Fn; false when it is missing.
    template <class Fn>
    bool resolve(const char* name, Fn& fn) const {
#if defined(_WIN32)
        const FARPROC p = GetProcAddress(handle_, name);
#else
        void* const p = dlsym(handle_, name);
#endif
        // fn is left as it was, so a table field that was not found stays null. main counts these
        // misses and stops before a call could go through one.
        if (!p) return false;
        static_assert(sizeof fn == sizeof p, "function and data pointers differ in size");
        // The address arrives as an object pointer on POSIX, and C++ supports a cast from that to
        // a function pointer only conditionally. Copying the bytes avoids the cast; the assertion
        // above guarantees that both kinds have the same size.
        std::memcpy(&fn, &p, sizeof fn);
        return true;
    }

private:
#if defined(_WIN32)
    HMODULE handle_ = nullptr;
#else
    void* handle_ = nullptr;
#endif
    // This default is the text for Windows, where the constructor sets no reason. The dlopen
    // branch replaces it when a load fails.
    std::string reason_ = "LoadLibrary failed";
};

// ---- Numbers as text ------------------------------------------------------------

std::string num(double v, int decimals = 3) {
    // Non-finite values become fixed words, not whatever the C library prints. In an SVG attribute
    // none of them parses as a finite number, so the page's self-check reports the shape.
    if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // Zeros are trimmed only behind a decimal point. With decimals = 0 there is none, and trimming
    // would turn 100 into 1.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        // 2.500 has become 2.5 by now, but 3.000 has become "3." and still has to lose its point.
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value such as -0.0001 prints as -0.000 and trims to -0.
    if (s == "-0") s = "0";
    return s;
}

// Escapes text for element content and for double-quoted attributes. Each input character is
// looked at once, so the & of an entity just written is not escaped again. The bytes of a
// multi-byte UTF-8 character match no case and pass through unchanged.
std::string html(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// ---- Caller-owned arrays with a guard entry --------------------------------------

const uint64_t kGuardBits = 0x7ff4dead0badf00dULL;  // a NaN no call produces

// Sets the exact bits with memcpy. Deriving the value by arithmetic could give a NaN with a
// different payload, and isGuard compares every bit.
PointD guardPoint() {
    PointD p;
    std::memcpy(&p.x, &kGuardBits, sizeof p.x);
    std::memcpy(&p.y, &kGuardBits, sizeof p.y);
    return p;
}

// Compares bits because a NaN is unequal to itself: with == on the doubles an untouched guard
// would look overwritten. Both coordinates have to match, so a stray write to just one of them is
// noticed too.
bool isGuard(const PointD& p) {
    uint64_t x, y;
    std::memcpy(&x, &p.x, sizeof x);
    std::memcpy(&y, &p.y, sizeof y);
    return x == kGuardBits && y == kGuardBits;
}

// n points (or slots, x = bias 0) and one guard entry after them.
class PointArray {
public:
    // Allocates one entry more than the count and marks that last one. The rest start at {0, 0},
    // which means bias 0 for the calls that read slots, and lets the refusal checks see what was
    // written. n must not be negative, as the cast would wrap; 0 leaves the guard alone.
    explicit PointArray(int64_t n) : n_(static_cast<size_t>(n)), v_(n_ + 1, PointD{0, 0}) {
        v_[n_] = guardPoint();
    }
    PointD* data() { return v_.data(); }
    size_t size() const { return n_; }
    // Has to come before the library call: the call reads x as the bias and then stores the
    // point's coordinate in the same place.
    void setBias(size_t i, double bias) { v_[i].x = bias; }
    bool guardIntact() const { return isGuard(v_[n_]); }
    // A copy of the n entries without the guard, so drawing code never meets the NaN.
    std::vector<PointD> points() const {
        return std::vector<PointD>(v_.begin(), v_.begin() + static_cast<std::ptrdiff_t>(n_));
    }

private:
    // Must stay declared ahead of v_. Members are initialised in declaration order, and the size
    // of v_ is computed from n_.
    size_t n_;
    std::vector<PointD> v_;
};

// A named array in a call's argument list: the call gets the pointer, the
// caption gets the name.
template <class T>
struct Named {
    // Borrowed, not owned: the array has to outlive the call it is passed to. T may be const, as
    // for the input paths.
    T* p;
    const char* name;
    // The implicit conversion lets Host::call pass a Named straight to a function that expects the
    // plain pointer.
    operator T*() const { return p; }
};
template <class T>
Named<T> named(T* p, const char* name) {
    // Exists so that T is deduced from the pointer and callers need not spell the type.
    return {p, name};
}

// These overloads turn one argument into caption text, and the argument's static type picks the
// overload. A size_t would be ambiguous between them, so counts are passed as int.
std::string argText(int v) { return std::to_string(v); }
std::string argText(double v) { return num(v); }
// Written as a C float literal: 15 becomes 15.0f, since 15f is not valid C, and 12.5 becomes
// 12.5f.
std::string argText(float v) {
    std::string s = num(static_cast<double>(v));
    if (s.find('.') == std::string::npos) s += ".0";
    return s + "f";
}
std::string argText(PointD p) { return "{" + num(p.x) + ", " + num(p.y) + "}"; }
// An array shows up in the caption under its given name; its address would differ from run to run.
template <class T>
std::string argText(const Named<T>& a) {
    return a.name;
}

// ---- Drawing -------------------------------------------------------------------

struct Box {
    // Starts inside out, so the first finite point sets all four sides. A box that got no point is
    // recognised by x0 > x1, which Page::svg tests.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void add(double x, double y) {
        // One infinite coordinate would stretch the box without limit and shrink the rest of the
        // drawing to nothing. The point is still drawn as text such as NaN, where the page's
        // self-check finds it.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        x0 = std::fmin(x0, x);
        y0 = std::fmin(y0, y);
        x1 = std::fmax(x1, x);
        y1 = std::fmax(y1, y);
    }
    void add(const PointD& p) { add(p.x, p.y); }
};

enum class Kind { guideLine, measure, guidePath, guideRect, guideEllipse, ring, outline, dots, label };

// One drawing element whose pts are read according to kind. Page::svg indexes them without a
// length check, so guideLine, measure, guideRect and guideEllipse need two entries, and ring and
// label need one. The helpers in Card build them that way.
struct Prim {
    Prim(Kind k, std::vector<PointD> p, bool c = false) : kind(k), pts(std::move(p)), closed(c) {}
    Kind kind;
    std::vector<PointD> pts;  // rect: corner, size; ellipse: centre, radii
    // For a guidePath this chooses a polygon over a polyline. For an outline it changes just the
    // style class, because the library's rings already repeat their first point.
    bool closed;
    std::string text;         // label
};

// The text of an SVG points attribute: {0, 0}, {1.5, 2} gives "0,0 1.5,2". An empty list gives an
// empty string.
std::string pointList(const std::vector<PointD>& pts) {
    std::string s;
    for (const auto& p : pts) {
        if (!s.empty()) s += ' ';
        s += num(p.x, 2) + "," + num(p.y, 2);
    }
    return s;
}

// The colour of point i of n: blue at the first point, orange at the last.
std::string dotColour(size_t i, size_t n) {
    // Runs from 0 at the first point to 1 at the last; a single point takes 0 and avoids dividing
    // by zero.
    const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
    // Through violet and magenta rather than green: the ends stay easy to tell
    // apart. The ramp's numbers are palette.css's, which the legend also uses.
    const double hue = std::fmod(palette::kDotHue + t * palette::kDotSweep, 360);
    // The lightness follows half a sine wave: 50% at both ends and 54% halfway.
    return "hsl(" + num(hue, 0) + ",70%," + num(50 + 4 * std::sin(t * 3.14159), 0) + "%)";
}

// Collects one figure: Host adds the captions and export names, the drawing helpers add the
// elements. SVG paints later elements over earlier ones and prims keeps the order of the calls, so
// guides are added before the points that should lie on top.
struct Card {
    explicit Card(std::string t) : title(std::move(t)) {}
    std::string title;
    // Plain text that Page::render escapes, except on a textOnly card, where each entry is
    // finished HTML and goes out as it is.
    std::vector<std::string> calls;
    std::string note;
    // Written to the figure's data-export attribute, from which the page's script gathers the list
    // of exports shown.
    std::set<std::string> exports;
    std::vector<Prim> prims;
    // The number of points handed to points(), written as data-dots. The page's script compares it
    // with the dot circles it finds in the figure, so a dot drawn by another route would be
    // reported as an error.
    size_t dots = 0;
    bool textOnly = false;

    void guideLine(PointD a, PointD b) { prims.push_back({Kind::guideLine, {a, b}}); }
    // A length the caption gives, drawn in the accent colour.
    void measure(PointD a, PointD b) { prims.push_back({Kind::measure, {a, b}}); }
    void guidePath(std::vector<PointD> pts, bool closed = false) {
        prims.push_back({Kind::guidePath, std::move(pts), closed});
    }
    // Keeps the corner and the size, not two opposite corners; Page::svg adds them where it needs
    // the far corner.
    void guideRect(double x, double y, double w, double h) {
        prims.push_back({Kind::guideRect, {{x, y}, {w, h}}});
    }
    void guideEllipse(double cx, double cy, double rx, double ry) {
        prims.push_back({Kind::guideEllipse, {{cx, cy}, {rx, ry}}});
    }
    // The text is set after the push because Prim's constructor has no parameter for it. Only the
    // anchor point counts towards the figure's bounds, not the width of the text.
    void label(PointD at, std::string text) {
        prims.push_back({Kind::label, {at}});
        prims.back().text = std::move(text);
    }
    // The points joined by a thin line (filled softly when an outline), a dot
    // on each and a ring round the first.
    void points(const std::vector<PointD>& pts, bool outline = false) {
        // Line, ring and dots are pushed in this order so that the dots end up on top. A single
        // point gets no line, and an empty list gets neither line nor ring.
        if (pts.size() >= 2) prims.push_back({Kind::outline, pts, outline});
        if (!pts.empty()) prims.push_back({Kind::ring, {pts.front()}});
        prims.push_back({Kind::dots, pts});
        // Adds up over several calls: the gear with 12 teeth and a hub of 24 makes one call with
        // 49 points and one with 25, 74 dots in all.
        dots += pts.size();
    }
};

struct Section {
    std::string title, blurb;
    std::vector<Card> cards;
};

// Holds the whole page in memory. The drawing functions fill the sections first and render() then
// turns them into text; nothing reaches a file from here.
class Page {
public:
    // The caller keeps the returned reference and goes on adding cards to the section.
    Section& section(std::string title, std::string blurb) {
        sections_.push_back({std::move(title), std::move(blurb), {}});
        return sections_.back();
    }
    std::string render();

private:
    std::string svg(const Card& c);
    // Elements the page's script counts as shapes must go through here, so that shapes_ equals the
    // number it finds in the browser.
    void shape(std::string& out, const std::string& element) {
        out += element;
        ++shapes_;
    }
    std::deque<Section> sections_;  // references to a section stay valid
    size_t shapes_ = 0;
};

// Two passes over the elements: the first finds their bounds, from which dot size, padding and
// viewBox follow, and the second writes them in the order they were added.
std::string Page::svg(const Card& c) {
    Box box;
    for (const auto& p : c.prims) {
        switch (p.kind) {
            case Kind::guideRect:
                box.add(p.pts[0]);
                // The second entry is a size, so it is added to the corner: 10, 20 with 200 x 100
                // reaches 210, 120.
                box.add(p.pts[0].x + p.pts[1].x, p.pts[0].y + p.pts[1].y);
                break;
            case Kind::guideEllipse:
                // Centre minus and plus the radii: centre 100, 50 with radii 100, 50 spans 0, 0 to
                // 200, 100.
                box.add(p.pts[0].x - p.pts[1].x, p.pts[0].y - p.pts[1].y);
                box.add(p.pts[0].x + p.pts[1].x, p.pts[0].y + p.pts[1].y);
                break;
            default:
                for (const auto& q : p.pts) box.add(q);
        }
    }
    // True when no finite point was added, as x0 is then +infinity and x1 -infinity. Testing x is
    // enough, since add() sets x and y together. The unit box keeps the viewBox finite.
    if (!(box.x0 <= box.x1)) box = Box{0, 0, 1, 1};
    double w = box.x1 - box.x0, h = box.y1 - box.y0;
    // At least 1, so that a figure made of a single point still gets a dot radius and padding
    // above zero.
    const double side = std::fmax(std::fmax(w, h), 1.0);
    // Thin figures (a line, one row of dots) get a band around them, not a sliver.
    if (w < side * 0.25) box.x0 -= (side * 0.25 - w) / 2, w = side * 0.25;
    if (h < side * 0.25) box.y0 -= (side * 0.25 - h) / 2, h = side * 0.25;
    size_t most = 0;  // dense runs get smaller dots
    for (const auto& p : c.prims)
        if (p.kind == Kind::dots) most = std::max(most, p.pts.size());
    // Scales with the figure, so dots look alike on small and large drawings: at side 320 the
    // radius is 5.28, or 3.52 with more than 60 dots. The threshold looks at the longest single
    // run and not at the card's total, so the gear's 49 and 25 keep the larger dots.
    const double r = side * (most > 60 ? 0.011 : 0.0165);
    // Has to exceed the start ring's radius of 2.4 r, or a ring round a point on the edge would be
    // cut off.
    const double pad = side * 0.06 + 3 * r;
    // The viewBox does the scaling, so elements keep the library's coordinates. No flip is needed
    // either: y grows downward in both.
    std::string out = "<svg viewBox=\"" + num(box.x0 - pad, 2) + " " + num(box.y0 - pad, 2) +
                      " " + num(w + 2 * pad, 2) + " " + num(h + 2 * pad, 2) +
                      "\" preserveAspectRatio=\"xMidYMid meet\" role=\"img\">";
    for (const auto& p : c.prims) {
        switch (p.kind) {
            case Kind::guideLine:
            case Kind::measure:
                shape(out, std::string("<line class=\"") +
                               (p.kind == Kind::measure ? "measure" : "guide") + "\" x1=\"" + num(p.pts[0].x, 2) + "\" y1=\"" +
                               num(p.pts[0].y, 2) + "\" x2=\"" + num(p.pts[1].x, 2) +
                               "\" y2=\"" + num(p.pts[1].y, 2) + "\"/>");
                break;
            case Kind::guidePath:
                // A polygon closes itself; a polyline ends at its last point.
                shape(out, std::string(p.closed ? "<polygon" : "<polyline") +
                               " class=\"guide\" points=\"" + pointList(p.pts) + "\"/>");
                break;
            case Kind::guideRect:
                shape(out, "<rect class=\"guide\" x=\"" + num(p.pts[0].x, 2) + "\" y=\"" +
                               num(p.pts[0].y, 2) + "\" width=\"" + num(p.pts[1].x, 2) +
                               "\" height=\"" + num(p.pts[1].y, 2) + "\"/>");
                break;
            case Kind::guideEllipse:
                shape(out, "<ellipse class=\"guide\" cx=\"" + num(p.pts[0].x, 2) + "\" cy=\"" +
                               num(p.pts[0].y, 2) + "\" rx=\"" + num(p.pts[1].x, 2) +
                               "\" ry=\"" + num(p.pts[1].y, 2) + "\"/>");
                break;
            case Kind::outline:
                // Stays a polyline even for a closed outline. The closing edge then comes from the
                // library's own last point, and a ring that did not return to its start would show
                // a gap.
                shape(out, std::string("<polyline class=\"") + (p.closed ? "shape" : "join") +
                               "\" points=\"" + pointList(p.pts) + "\"/>");
                break;
            case Kind::ring:
                shape(out, "<circle class=\"start\" cx=\"" + num(p.pts[0].x, 2) + "\" cy=\"" +
                               num(p.pts[0].y, 2) + "\" r=\"" + num(r * 2.4, 3) + "\"/>");
                break;
            case Kind::label:
                // Appended without shape(): text is not among the element kinds the page's script
                // counts, so counting it here would make the totals differ.
                out += "<text x=\"" + num(p.pts[0].x, 2) + "\" y=\"" + num(p.pts[0].y, 2) +
                       "\" font-size=\"" + num(side * 0.06, 2) + "\">" + html(p.text) +
                       "</text>";
                break;
            case Kind::dots:
                // Last first, so that where a ring closes on its first point
                // the first point's dot is the one on top.
                for (size_t i = p.pts.size(); i-- > 0;) {
                    // i is already decremented when the body runs, so it goes from size - 1 down
                    // to 0 and an empty list is skipped. The colour still depends on the point's
                    // own index, not on the drawing order. The class pt is what the script counts
                    // against data-dots.
                    shape(out, "<circle class=\"pt\" cx=\"" + num(p.pts[i].x, 2) + "\" cy=\"" +
                                   num(p.pts[i].y, 2) + "\" r=\"" + num(r, 3) + "\" fill=\"" +
                                   dotColour(i, p.pts.size()) + "\"/>");
                }
                break;
        }
    }
    return out + "</svg>";
}

// The gallery's own rules, after the ones it shares with the playground
// (palette.css, embedded as palette::kCss).
const char* const kStyle = R"(
header { padding: 28px 32px 8px; }
header h1 { font-size: 26px; }
header p { max-width: 70em; }
.legend { margin-top: 12px; }
section { padding: 10px 32px 18px; }
section h2 { margin: 18px 0 2px; font-size: 17px; }
section > p { margin: 0 0 12px; color: var(--vqb-muted); font-size: 13px; max-width: 70em; }
.grid { display: grid; grid-template-columns: repeat(auto-fill, minmax(270px, 1fr)); gap: 14px; }
.card { margin: 0; padding: 12px 12px 10px; }
.card h3 { margin: 0 0 8px; font-size: 13px; font-weight: 600; color: var(--vqb-title); }
.card svg { display: block; width: 100%; height: 190px; background: var(--vqb-plot); border-radius: 8px; }
.card figcaption { margin-top: 8px; }
.card code { display: block; font: 11.5px/1.4 ui-monospace, "SF Mono", Menlo, Consolas, monospace;
  color: var(--vqb-code); word-break: break-word; }
.card code + code { margin-top: 3px; }
.card .note { margin-top: 5px; font-size: 11.5px; color: var(--vqb-faint); }
.card.text ul { margin: 0; padding-left: 0; list-style: none; }
.card.text li { margin: 0 0 7px; }
.card.text li span { display: block; font-size: 11.5px; color: var(--vqb-faint); }
svg .guide, svg .measure, svg .join, svg .shape, svg .start, svg .pt { vector-effect: non-scaling-stroke; }
svg text { fill: var(--vqb-faint); text-anchor: middle; dominant-baseline: central;
  font-family: ui-monospace, Menlo, Consolas, monospace; }
#status { margin: 6px 32px; padding: 8px 12px; border-radius: 8px; font-size: 13px; display: none; }
#status.error { display: block; background: var(--vqb-error-back); color: var(--vqb-error); }
footer { padding: 8px 32px 32px; }
)";

// Runs first: records every script error on the page.
const char* const kErrorTrap =
    "window.vqbErrors = [];\n"
    "window.addEventListener('error', function (e) {\n"
    "  window.vqbErrors.push('script error: ' + (e.message || e.type));\n"
    "}, true);\n";

// Runs last: counts what was drawn and checks it; the verdict goes on <body>
// (data-status, data-shapes, data-cards, data-exports, data-errors) and in the
// title, where a headless browser or a person can read it.
const char* const kSelfCheck = R"(
(function () {
  var errors = window.vqbErrors;
  var kinds = ['circle', 'ellipse', 'line', 'polyline', 'polygon', 'rect', 'path'];
  var shapes = document.querySelectorAll(kinds.map(function (k) { return '.card svg ' + k; }).join(','));
  var numeric = { circle: ['cx', 'cy', 'r'], ellipse: ['cx', 'cy', 'rx', 'ry'],
                  line: ['x1', 'y1', 'x2', 'y2'], rect: ['x', 'y', 'width', 'height'] };
  function finite(s) { return s !== '' && isFinite(Number(s)); }
  shapes.forEach(function (el) {
    var tag = el.tagName.toLowerCase();
    (numeric[tag] || []).forEach(function (a) {
      if (!finite(el.getAttribute(a))) errors.push(tag + ' ' + a + '="' + el.getAttribute(a) + '"');
    });
    if (tag === 'polyline' || tag === 'polygon') {
      var v = el.getAttribute('points').trim().split(/[\s,]+/);
      if (v.length < 4 || v.length % 2 || !v.every(finite)) errors.push(tag + ' points are not all numbers');
    }
  });
  var cards = document.querySelectorAll('.card');
  var exports = {};
  cards.forEach(function (card) {
    card.getAttribute('data-export').split(' ').forEach(function (n) { if (n) exports[n] = true; });
    var want = Number(card.getAttribute('data-dots'));
    var got = card.querySelectorAll('svg circle.pt').length;
    if (want !== got) errors.push(card.id + ': ' + got + ' dots drawn, ' + want + ' points returned');
  });
  var expected = Number(document.querySelector('meta[name="vqb-shapes"]').content);
  if (shapes.length !== expected) errors.push(shapes.length + ' shapes drawn, ' + expected + ' written');
  var b = document.body;
  b.setAttribute('data-shapes', String(shapes.length));
  b.setAttribute('data-cards', String(cards.length));
  b.setAttribute('data-exports', Object.keys(exports).sort().join(','));
  b.setAttribute('data-errors', String(errors.length));
  b.setAttribute('data-status', errors.length ? 'error' : 'ok');
  document.title = 'VorlanqB gallery: ' + cards.length + ' drawings, ' + shapes.length + ' shapes, ' +
                   (errors.length ? errors.length + ' errors' : 'no errors');
  if (errors.length) {
    var s = document.getElementById('status');
    s.className = 'error';
    s.textContent = errors.join(' | ');
  }
})();
)";

// Meant to run once per page: svg() adds to shapes_, which is not reset, so a second run would
// announce twice the number of shapes.
std::string Page::render() {
    std::string body;
    // Counts across all sections, so the ids card-1, card-2 and so on stay unique on the page. The
    // script names a card by its id when its dots do not match.
    size_t cardNo = 0;
    for (const auto& s : sections_) {
        body += "<section><h2>" + html(s.title) + "</h2><p>" + html(s.blurb) +
                "</p><div class=\"grid\">\n";
        for (const auto& c : s.cards) {
            std::string exports;
            // Joined with single spaces, which the script splits on again. Taken from a std::set,
            // the names come out sorted and without repeats.
            for (const auto& e : c.exports) exports += (exports.empty() ? "" : " ") + e;
            body += "<figure class=\"card" + std::string(c.textOnly ? " text" : "") +
                    "\" id=\"card-" + std::to_string(++cardNo) + "\" data-export=\"" + exports +
                    "\" data-dots=\"" + std::to_string(c.dots) + "\"><h3>" + html(c.title) +
                    "</h3>";
            if (c.textOnly) {
                body += "<ul>";
                // Inserted without escaping, because these lines carry their own tags. Whoever
                // fills a textOnly card has to pass its text through html() first.
                for (const auto& line : c.calls) body += "<li>" + line + "</li>";
                body += "</ul>";
            } else {
                // Besides returning the drawing, svg() raises shapes_. That is why the body is
                // built before the head, which states the total.
                body += svg(c) + "<figcaption>";
                for (const auto& call : c.calls) body += "<code>" + html(call) + "</code>";
                if (!c.note.empty()) body += "<div class=\"note\">" + html(c.note) + "</div>";
                body += "</figcaption>";
            }
            body += "</figure>\n";
        }
        body += "</div></section>\n";
    }
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n";
    page += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // By now every figure has been written, so this is the final count. The script compares it
    // with the shapes it finds in the document.
    page += "<meta name=\"vqb-shapes\" content=\"" + std::to_string(shapes_) + "\">\n";
    // The error trap stands in the head, ahead of the body, so that errors raised while the rest
    // loads are recorded. The gallery's styles follow the shared ones, so at equal specificity
    // they win.
    page += "<title>VorlanqB gallery</title>\n<script>\n" + std::string(kErrorTrap) +
            "</script>\n<style>\n" + palette::kCss + kStyle + "</style></head>\n<body>\n";
    page += "<header><h1>VorlanqB gallery</h1><p>Every export of the library, called by a host "
            "that loaded it at run time. Under each drawing is the call that made it; each "
            "array was sized by the counting helpers of vorlanqb.h. Coordinates are the "
            "library's own (y grows downward), each drawing scaled to fit its card.</p>"
            "<div class=\"legend\"><span><i class=\"sw first-point\"></i>first point</span>"
            "<span><i class=\"sw last-point\"></i>last point</span><span><i class=\"sw first\"></i>start</span><span><i "
            "class=\"sw line\"></i>points in order</span><span><i class=\"sw guide\"></i>"
            "control points, path or frame</span></div></header>\n<div id=\"status\"></div>\n";
    page += body;
    // The version shown is that of the header this program was compiled with; the loaded library
    // is not asked. The self-check comes last in the body, when all figures are already in the
    // document.
    page += "<footer>VorlanqB " + std::to_string(VQB_VERSION_MAJOR) + "." +
            std::to_string(VQB_VERSION_MINOR) + "." + std::to_string(VQB_VERSION_PATCH) +
            " &middot; written by examples/gallery</footer>\n<script>" + kSelfCheck +
            "</script>\n</body></html>\n";
    return page;
}

// ---- Calling the library ---------------------------------------------------------

class Host {
public:
    // Keeps a reference, not a copy, so the table has to outlive the Host.
    explicit Host(const Api& table) : api(table) {}
    const Api& api;
    // Names of the exports used so far. As a set it counts repeated calls once, which lets main
    // compare its size with the number of exports.
    std::set<std::string> called;
    // Failures are counted and the run goes on, so one run reports every problem it meets; main
    // then refuses to write the page.
    int failures = 0;

    void fail(const std::string& what) {
        std::fprintf(stderr, "gallery: %s\n", what.c_str());
        ++failures;
    }

    // Calls fn with the arguments and records the call, with its result when
    // that is a value, as the card's caption.
    template <class Fn, class... A>
    auto call(Card& card, const char* name, Fn fn, A... args) {
        using R = decltype(fn(args...));
        // The caption starts as the bare name and the fold expression below appends the arguments
        // from left to right, with a comma before all but the first: getPolyPoints(points, 100,
        // 100, 3, 90, 90).
        std::string text = std::string(name) + "(";
        bool first = true;
        ((text += (first ? "" : ", ") + argText(args), first = false), ...);
        text += ")";
        const R result = fn(args...);
        // A VqbBool status is left out of the caption, since expectWritten or the refusal check
        // deals with it. Any other result type is appended and needs an argText overload.
        if constexpr (!std::is_same_v<R, VqbBool>) text += " = " + argText(result);
        // Pushed before returning, so whoever receives the result finds this call at calls.back().
        card.calls.push_back(text);
        card.exports.insert(name);
        called.insert(name);
        return result;
    }

    // Calls fn without a caption (the card describes a run of such calls).
    template <class Fn, class... A>
    auto quiet(Card& card, const char* name, Fn fn, A... args) {
        // Records the export as used but adds no caption line, so the caller has to push its own
        // summary of the run.
        card.exports.insert(name);
        called.insert(name);
        return fn(args...);
    }

    // An accepted call: result 1 and the guard behind the points untouched.
    void expectWritten(const Card& card, VqbBool result, const PointArray& a) {
        // Callers pass h.call(...) as the result argument, which is evaluated before this body
        // runs; the last caption is therefore the call being checked. A further call on the same
        // card must wait until this check is done.
        const std::string& what = card.calls.empty() ? card.title : card.calls.back();
        if (result != 1) fail(what + " returned " + std::to_string(result) + ", not 1");
        // Watches the single entry behind the array, the first one an overlong write in sequence
        // would hit.
        if (!a.guardIntact()) fail(what + " wrote past the " + std::to_string(a.size()) +
                                   " points its rule gives");
    }
};

// n evenly spaced values with both ends included: ramp(16, -90, 90) steps by 12, giving -90, -78
// and so on up to 90. One value is just from, and n = 0 gives an empty list.
std::vector<double> ramp(size_t n, double from, double to) {
    std::vector<double> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = n > 1 ? from + (to - from) * static_cast<double>(i) / static_cast<double>(n - 1)
                     : from;
    return v;
}

// Indexed by profile number without a range check. The loops below also run a fifth round, p = 4,
// but choose a title of their own there, so profileTitle is not reached with 4.
const char* const kProfileNames[] = {"uniform", "accelerating", "slow middle", "fast middle"};

std::string profileTitle(int p) {
    return "profile " + std::to_string(p) + " \xc2\xb7 " + kProfileNames[p];
}

// ---- The drawings ------------------------------------------------------------------

void outlines(Host& h, Page& page) {
    // The blocks here and in the next functions share one pattern: the header's counting helper
    // sizes the array, call() records and makes the call, expectWritten() checks the result and
    // the guard, and the points are drawn. Count and call must get the same arguments, or the
    // guard sits in the wrong place.
    Section& s = page.section(
        "Shape outlines",
        "Closed rings: the last point is computed a full turn after the first, so a polyline "
        "through the points closes by itself. A gear with hubCount 3 or more carries a second "
        "ring, the hub, right behind the first.");

    struct Poly { int corners, start, radius; const char* title; };
    for (const Poly& p : {Poly{3, 90, 90, "triangle"}, Poly{6, 0, 90, "hexagon"},
                          Poly{9, 90, 90, "nonagon"}}) {
        Card c{std::string("getPolyPoints \xc2\xb7 ") + p.title};
        // A triangle needs 4 entries, a hexagon 7 and a nonagon 10, because the ring repeats its
        // first corner.
        PointArray a(vqbPolyPointCount(p.corners));
        h.expectWritten(c, h.call(c, "getPolyPoints", h.api.getPolyPoints, named(a.data(), "points"),
                                  100, 100, p.corners, p.start, p.radius), a);
        c.points(a.points(), true);
        c.note = std::to_string(a.size()) + " points: corners + 1";
        s.cards.push_back(c);
    }

    struct Star { int tips, start, inner, outer; };
    for (const Star& p : {Star{5, 90, 38, 95}, Star{12, 0, 62, 95}}) {
        Card c{"getStarPoints \xc2\xb7 " + std::to_string(p.tips) + " tips"};
        // Two points per tip and the closing one: 5 tips give 11 entries, 12 tips give 25.
        PointArray a(vqbStarPointCount(p.tips));
        h.expectWritten(c, h.call(c, "getStarPoints", h.api.getStarPoints, named(a.data(), "points"),
                                  100, 100, p.tips, p.start, p.inner, p.outer), a);
        c.points(a.points(), true);
        c.note = std::to_string(a.size()) + " points: 2 \xc3\x97 tips + 1";
        s.cards.push_back(c);
    }

    struct Gear { int teeth, start, inner, outer, hubCount, hubRadius; const char* title; };
    // The three cases cover a hub whose radius is given as 0, a hub with its own radius, and a
    // hubCount too small for a hub.
    for (const Gear& p : {Gear{12, 0, 70, 92, 24, 0, "12 teeth, hub of 24 (radius inner / 3)"},
                          Gear{8, 0, 62, 92, 6, 40, "8 teeth, hexagonal hub"},
                          Gear{6, 15, 55, 92, 2, 0, "6 teeth, hubCount 2: no hub"}}) {
        Card c{std::string("getGearPoints \xc2\xb7 ") + p.title};
        // Ring and hub are both closed: 4 * 12 + 1 and 24 + 1 make 74 entries, 4 * 8 + 1 and 6 + 1
        // make 40. With hubCount 2 just the 4 * 6 + 1 = 25 ring points remain.
        PointArray a(vqbGearPointCount(p.teeth, p.hubCount));
        h.expectWritten(c, h.call(c, "getGearPoints", h.api.getGearPoints, named(a.data(), "points"),
                                  100, 100, p.teeth, p.start, p.inner, p.outer, p.hubCount,
                                  p.hubRadius), a);
        const auto all = a.points();
        // Index of the first hub point, right behind the closed outer ring; for 12 teeth it is 49.
        const auto ringEnd = static_cast<std::ptrdiff_t>(4 * p.teeth + 1);
        c.points({all.begin(), all.begin() + ringEnd}, true);
        // Drawn by a second points() call, since a single one would join the end of the outer ring
        // to the hub with a line. The hub also gets its own start ring and colour run.
        if (p.hubCount >= 3) c.points({all.begin() + ringEnd, all.end()}, true);
        c.note = std::to_string(a.size()) + " points: 4 \xc3\x97 teeth + 1" +
                 (p.hubCount >= 3 ? ", then hubCount + 1" : "");
        s.cards.push_back(c);
    }

    struct Burst { int spikes, start, inner, outer; };
    for (const Burst& p : {Burst{9, 90, 52, 95}, Burst{4, 0, 50, 100}}) {
        Card c{"getBurstPoints \xc2\xb7 " + std::to_string(p.spikes) + " spikes"};
        PointArray a(vqbBurstPointCount(p.spikes));
        h.expectWritten(c, h.call(c, "getBurstPoints", h.api.getBurstPoints,
                                  named(a.data(), "points"), 100, 100, p.spikes, p.start, p.inner,
                                  p.outer), a);
        // Comes after expectWritten, which reads the last caption; called earlier, it would put
        // the wrong name in a failure message.
        h.call(c, "calcBurstPoints", h.api.calcBurstPoints, p.spikes, p.inner, p.outer);
        const auto pts = a.points();
        // A spike takes four points, so index 0 is a tip and index 2 the middle of the valley
        // after it.
        c.measure(pts[0], pts[2]);  // the length calcBurstPoints gives
        c.points(pts, true);
        c.note = std::to_string(a.size()) +
                 " points: 4 \xc3\x97 spikes + 1; orange: tip to mid-valley, the length "
                 "calcBurstPoints gives";
        s.cards.push_back(c);
    }

    struct Rect { int left, top, width, height; };
    for (const Rect& p : {Rect{10, 20, 200, 100}, Rect{0, 0, 60, 160}}) {
        Card c{"getRoundRectPoints \xc2\xb7 " + std::to_string(p.width) + " \xc3\x97 " +
               std::to_string(p.height)};
        PointArray a(vqbRoundRectPointCount(p.width, p.height));
        h.expectWritten(c, h.call(c, "getRoundRectPoints", h.api.getRoundRectPoints,
                                  named(a.data(), "points"), p.left, p.top, 0, p.width, p.height),
                        a);
        // Added before the points so that it lies beneath them.
        c.guideRect(p.left, p.top, p.width, p.height);
        c.points(a.points(), true);
        c.note = "17 points, clockwise from the top side; dashed: the uncut rectangle";
        s.cards.push_back(c);
    }
}

void samplers(Host& h, Page& page) {
    Section& s = page.section(
        "Segment samplers",
        "Each places count points along one line, curve or arc, spread by the spacing profile; the bias in x "
        "of each slot moves its point toward the start (negative) or the end (positive). The "
        "end of the segment is reached only through a bias.");

    // One bias for each of the 16 slots below, 12 apart. The loop indexes it by slot number, so
    // the count in the plotStraight call and this length have to change together.
    const std::vector<double> biasRamp = ramp(16, -90, 90);
    // Rounds 0 to 3 show the profiles with all biases zero; round 4 adds one card with biases on a
    // fixed profile. The loops below are built the same way.
    for (int p = 0; p <= 4; ++p) {
        const bool biased = p == 4;
        const int profile = biased ? 0 : p;
        // The literal is split before 90 because a hexadecimal escape takes in every hex digit
        // that follows: written as one piece, the 9 and 0 would become part of the escape.
        Card c{std::string("plotStraight \xc2\xb7 ") +
               (biased ? "uniform, biases \xe2\x88\x92" "90 \xe2\x80\xa6 90" : profileTitle(p))};
        PointArray a(vqbSamplerPointCount(16, profile));
        if (biased) {
            for (size_t i = 0; i < a.size(); ++i) a.setBias(i, biasRamp[i]);
            c.note = "x of slot i runs from \xe2\x88\x92" "90 to 90 before the call";
        }
        h.expectWritten(c, h.call(c, "plotStraight", h.api.plotStraight, named(a.data(), "slots"),
                                  16, 0, 0, 320, 120, 0, profile), a);
        c.guideLine({0, 0}, {320, 120});
        c.points(a.points());
        s.cards.push_back(c);
    }

    for (int p = 0; p <= 4; ++p) {
        const bool biased = p == 4;
        // The biased card uses the slow-middle profile here; the array size, the call and the
        // title all have to agree with it.
        const int profile = biased ? 2 : p;
        Card c{std::string("plotQuad \xc2\xb7 ") +
               (biased ? "slow middle, bias 50 in odd slots" : profileTitle(p))};
        PointArray a(vqbSamplerPointCount(20, profile));
        if (biased) {
            // Starts at 1 and steps by 2, so with 20 slots the slots 1, 3 up to 19 get the bias
            // and their neighbours stay put for comparison.
            for (size_t i = 1; i < a.size(); i += 2) a.setBias(i, 50);
            c.note = "x of every odd slot is 50: those points move half the remaining way on";
        }
        h.expectWritten(c, h.call(c, "plotQuad", h.api.plotQuad, named(a.data(), "slots"), 20, 0,
                                  200, 160, -120, 320, 200, 0, profile), a);
        // Repeats the control points from the call above; nothing ties the two together, so edit
        // both. The middle one at y = -120 also stretches the figure's bounds, as those include
        // control points.
        c.guidePath({{0, 200}, {160, -120}, {320, 200}});
        c.points(a.points());
        s.cards.push_back(c);
    }

    // One value per slot for the 24 slots of the biased card, indexed by slot like biasRamp.
    const std::vector<double> cubicRamp = ramp(24, -60, 60);
    for (int p = 0; p <= 4; ++p) {
        const bool biased = p == 4;
        const int profile = biased ? 3 : p;
        Card c{std::string("plotCubic \xc2\xb7 ") +
               (biased ? "fast middle, biases \xe2\x88\x92" "60 \xe2\x80\xa6 60" : profileTitle(p))};
        PointArray a(vqbSamplerPointCount(24, profile));
        if (biased) {
            for (size_t i = 0; i < a.size(); ++i) a.setBias(i, cubicRamp[i]);
            c.note = "x of slot i runs from \xe2\x88\x92" "60 to 60 before the call";
        }
        h.expectWritten(c, h.call(c, "plotCubic", h.api.plotCubic, named(a.data(), "slots"), 24,
                                  0, 200, 40, 0, 280, 0, 320, 200, 0, profile), a);
        c.guidePath({{0, 200}, {40, 0}, {280, 0}, {320, 200}});
        c.points(a.points());
        s.cards.push_back(c);
    }

    for (int p = 0; p <= 4; ++p) {
        const bool biased = p == 4;
        const int profile = biased ? 1 : p;
        Card c{std::string("plotEllipse \xc2\xb7 ") +
               (biased ? "accelerating, bias 100 in the last slot" : profileTitle(p))};
        PointArray a(vqbSamplerPointCount(24, profile));
        if (biased) {
            // Affects the last slot alone. The array must not be empty, as size() - 1 would wrap.
            a.setBias(a.size() - 1, 100);
            c.note = "x of the last slot is 100: it lands on the end angle";
        } else {
            c.note = "0 to 270 degrees, counter-clockwise on screen";
        }
        h.expectWritten(c, h.call(c, "plotEllipse", h.api.plotEllipse, named(a.data(), "slots"),
                                  24, 100, 50, 0, 270, 0, 0, profile), a);
        c.guideEllipse(100, 50, 100, 50);
        c.points(a.points());
        s.cards.push_back(c);
    }
}

void stepped(Host& h, Page& page) {
    Section& s = page.section(
        "Stepped plotters",
        "A line, curve or arc walked in count equal or accelerating steps, and a rectangle's "
        "perimeter walked by angle. In the equal-step walks the bias in x of a slot shifts its "
        "point by that percentage of one step.");

    struct Line { int accelerate, first, last; const char* title; };
    for (const Line& p : {Line{0, 1, 1, "equal steps, first and last step included"},
                          Line{1, 1, 1, "accelerated, first and last step included"},
                          Line{0, 0, 0, "equal steps, neither the first nor the last step"}}) {
        Card c{std::string("plotStraightPoints \xc2\xb7 ") + p.title};
        // The number of points depends on the acceleration and on both end flags, not on the 12
        // steps alone, so all four go to the helper. The note shows the result for each case.
        PointArray a(vqbStraightPointCount(12, p.accelerate, p.first, p.last));
        h.expectWritten(c, h.call(c, "plotStraightPoints", h.api.plotStraightPoints,
                                  named(a.data(), "points"), 0, 0, 0, 320, 120, 12, p.accelerate,
                                  p.first, p.last), a);
        c.guideLine({0, 0}, {320, 120});
        c.points(a.points());
        c.note = std::to_string(a.size()) + " points for 12 steps";
        s.cards.push_back(c);
    }

    struct Walk { int accelerate; bool biased; const char* title; };
    // Shared by the quadratic and the cubic loop below, so a case added here appears in both.
    const Walk walks[] = {{0, false, "equal steps"}, {1, false, "accelerated"},
                          {0, true, "equal steps, bias 50 in odd slots"}};
    for (const Walk& p : walks) {
        Card c{std::string("plotQuadPoints \xc2\xb7 ") + p.title};
        // The biased case differs from the first one just in its slots; the count depends on steps
        // and acceleration.
        PointArray a(vqbSteppedPointCount(20, p.accelerate));
        if (p.biased) {
            for (size_t i = 1; i < a.size(); i += 2) a.setBias(i, 50);
            c.note = "x of every odd slot is 50: half a step further on";
        }
        h.expectWritten(c, h.call(c, "plotQuadPoints", h.api.plotQuadPoints,
                                  named(a.data(), "slots"), 0, 0, 200, 160, -120, 320, 200, 20,
                                  p.accelerate), a);
        c.guidePath({{0, 200}, {160, -120}, {320, 200}});
        c.points(a.points());
        s.cards.push_back(c);
    }
    for (const Walk& p : walks) {
        Card c{std::string("plotCubicPoints \xc2\xb7 ") + p.title};
        PointArray a(vqbSteppedPointCount(24, p.accelerate));
        if (p.biased) {
            for (size_t i = 1; i < a.size(); i += 2) a.setBias(i, 50);
            c.note = "x of every odd slot is 50: half a step further on";
        }
        h.expectWritten(c, h.call(c, "plotCubicPoints", h.api.plotCubicPoints,
                                  named(a.data(), "slots"), 0, 0, 200, 40, 0, 280, 0, 320, 200,
                                  24, p.accelerate), a);
        c.guidePath({{0, 200}, {40, 0}, {280, 0}, {320, 200}});
        c.points(a.points());
        s.cards.push_back(c);
    }

    struct Arc { int accelerate, reverse; float stepAngle; int sweep; bool biased; const char* title; };
    // Equal steps are set by stepAngle and the accelerated walk by sweep, so each case leaves the
    // other at 0. stepAngle is a float, which the caption writes as 15.0f.
    for (const Arc& p : {Arc{0, 0, 15.0f, 0, false, "15\xc2\xb0 steps"},
                         Arc{0, 1, 15.0f, 0, false, "15\xc2\xb0 steps, reverse"},
                         Arc{1, 0, 0.0f, 270, false, "accelerated over a 270\xc2\xb0 sweep"},
                         Arc{0, 0, 15.0f, 0, true, "15\xc2\xb0 steps, biases 0 \xe2\x80\xa6 90"}}) {
        Card c{std::string("plotEllipsePoints \xc2\xb7 ") + p.title};
        PointArray a(vqbSteppedPointCount(20, p.accelerate));
        if (p.biased) {
            // Sized from the array itself, so it fits whatever count the helper gives.
            const auto b = ramp(a.size(), 0, 90);
            for (size_t i = 0; i < a.size(); ++i) a.setBias(i, b[i]);
            c.note = "x of slot i runs from 0 to 90: each point up to 0.9 of a step further on";
        }
        h.expectWritten(c, h.call(c, "plotEllipsePoints", h.api.plotEllipsePoints,
                                  named(a.data(), "slots"), 0, 100, 50, 0, 0, 20, 0, p.accelerate,
                                  p.reverse, p.stepAngle, p.sweep), a);
        c.guideEllipse(100, 50, 100, 50);
        c.points(a.points());
        s.cards.push_back(c);
    }

    struct Perimeter { int step, start, end, clockwise; const char* title; };
    // The third case runs past 360: from 300 to 60 is a span of 120, in steps of 15 that is 1 + 8
    // = 9 points. The full turns give 1 + 36 = 37.
    for (const Perimeter& p : {Perimeter{10, 0, 360, 1, "clockwise, a full turn"},
                               Perimeter{10, 0, 360, 0, "counter-clockwise, a full turn"},
                               Perimeter{15, 300, 60, 1, "clockwise, 300\xc2\xb0 through 360 to 60\xc2\xb0"}}) {
        Card c{std::string("plotRectanglePoints \xc2\xb7 ") + p.title};
        // The count follows from the angles alone; the rectangle's size and the direction play no
        // part in it.
        PointArray a(vqbRectanglePointCount(p.step, p.start, p.end));
        h.expectWritten(c, h.call(c, "plotRectanglePoints", h.api.plotRectanglePoints,
                                  named(a.data(), "points"), 0, 0, 0, 200, 100, p.step, p.start,
                                  p.end, 0, 0, p.clockwise), a);
        c.guideRect(0, 0, 200, 100);
        c.points(a.points());
        c.note = std::to_string(a.size()) + " points: 1 + \xe2\x8c\x88span / step\xe2\x8c\x89";
        s.cards.push_back(c);
    }
}

void paths(Host& h, Page& page) {
    Section& s = page.section(
        "Path samplers",
        "Each spreads count points over a whole polyline or Bezier chain, in proportion to each segment's "
        "length (a chain segment is measured by the diagonal of its control points' box). The "
        "quadratic chain subdivision gives each integer segment as many points as its legs are "
        "long.");

    // The single coordinates are the corners themselves, so 6 points make 5 segments.
    const std::vector<PointD> polyline = {{0, 40}, {80, 160}, {160, 20}, {240, 140}, {320, 0},
                                          {380, 120}};
    // Seven points make three quadratic segments that share their end points. Each shared point,
    // such as 100, 100, lies midway between its neighbours 50, 0 and 150, 200, so the curve passes
    // it without a corner.
    const std::vector<PointD> quadChain = {{0, 100}, {50, 0}, {100, 100}, {150, 200},
                                           {200, 100}, {250, 0}, {300, 100}};
    // Seven points make two cubic segments joined at 150, 100, which again lies midway between its
    // two neighbours.
    const std::vector<PointD> cubicChain = {{0, 100}, {0, 0}, {150, 0}, {150, 100},
                                            {150, 200}, {300, 200}, {300, 100}};
    // The point count as an int: argText has no overload for size_t, and the calls below take the
    // count as a caption argument too.
    const auto n = [](const std::vector<PointD>& v) { return static_cast<int>(v.size()); };

    for (int p = 0; p <= 4; ++p) {
        const bool biased = p == 4;
        const int profile = biased ? 0 : p;
        Card c{std::string("plotList \xc2\xb7 ") +
               (biased ? "uniform, biases \xe2\x88\x92" "50 \xe2\x80\xa6 50" : profileTitle(p))};
        // Takes both the number of path points and the number of points wanted.
        PointArray a(vqbPathPointCount(n(polyline), 30, profile));
        if (biased) {
            const auto b = ramp(a.size(), -50, 50);
            for (size_t i = 0; i < a.size(); ++i) a.setBias(i, b[i]);
            c.note = "x of slot i runs from \xe2\x88\x92" "50 to 50 before the call";
        }
        h.expectWritten(c, h.call(c, "plotList", h.api.plotList, named(polyline.data(), "path"),
                                  n(polyline), named(a.data(), "slots"), 30, 0, 0, 0, 0, 0,
                                  profile), a);
        c.guidePath(polyline);
        c.points(a.points());
        s.cards.push_back(c);
    }
    // Stops at profile 3: this loop and the next have no biased card.
    for (int p = 0; p <= 3; ++p) {
        Card c{"plotQuads \xc2\xb7 " + profileTitle(p)};
        PointArray a(vqbPathPointCount(n(quadChain), 30, p));
        h.expectWritten(c, h.call(c, "plotQuads", h.api.plotQuads, named(quadChain.data(), "path"),
                                  n(quadChain), named(a.data(), "slots"), 30, 0, 0, 0, 0, 0, 0, 0,
                                  p), a);
        c.guidePath(quadChain);
        c.points(a.points());
        c.note = "three quadratic segments; dashed: the control points";
        s.cards.push_back(c);
    }
    for (int p = 0; p <= 3; ++p) {
        Card c{"plotCurves \xc2\xb7 " + profileTitle(p)};
        PointArray a(vqbPathPointCount(n(cubicChain), 30, p));
        h.expectWritten(c, h.call(c, "plotCurves", h.api.plotCurves,
                                  named(cubicChain.data(), "path"), n(cubicChain),
                                  named(a.data(), "slots"), 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, p),
                        a);
        c.guidePath(cubicChain);
        c.points(a.points());
        c.note = "two cubic segments; dashed: the control points";
        s.cards.push_back(c);
    }

    {
        Card c{"getQuadPoints \xc2\xb7 an integer chain of two segments"};
        // Five points are two quadratic segments sharing 40, 40.
        const std::vector<PointI> chain = {{0, 40}, {20, 0}, {40, 40}, {60, 80}, {80, 40}};
        // The library is asked for the number of points first, and that answer sizes the array and
        // is passed on as its capacity. Mind the arguments: calcQuadPoints gets the number of
        // chain points (5), getQuadPoints the index of the last one (4).
        const int32_t due = h.call(c, "calcQuadPoints", h.api.calcQuadPoints,
                                   named(chain.data(), "chain"), 5);
        // Ties the two conventions together: the header's helper has to say that a last index of 4
        // reads all 5 points.
        if (vqbQuadChainReads(4) != 5) h.fail("lastIndex 4 should read the 5 chain points");
        PointArray a(due);
        h.expectWritten(c, h.call(c, "getQuadPoints", h.api.getQuadPoints,
                                  named(a.data(), "points"), due, named(chain.data(), "chain"), 4),
                        a);
        std::vector<PointD> guide;
        // The casts are required, as converting an int to a double inside braces is a narrowing
        // the compiler rejects.
        for (const auto& q : chain) guide.push_back({static_cast<double>(q.x), static_cast<double>(q.y)});
        c.guidePath(guide);
        c.points(a.points());
        c.note = "as many points per segment as its legs are long; the chain's last point is "
                 "not among them";
        s.cards.push_back(c);
    }
}

void measures(Host& h, Page& page) {
    Section& s = page.section(
        "Segment measures and point-at-position",
        "The length estimate of a Bezier segment is the diagonal of its control points' box; "
        "the point at a path position is evaluated at a whole percentage of the segment.");
    // Twenty steps give 21 positions, 5% apart, so they fall on whole percentages, the unit in
    // which the curve is evaluated.
    const int kSteps = 20;
    {
        Card c{"getCom1Quad and getQPoint"};
        const PointD p0{0, 160}, p1{100, 0}, p2{260, 120};
        // The control points span 260 by 160, so the estimate is the root of 260 * 260 + 160 *
        // 160, about 305.29.
        const double len = h.call(c, "getCom1Quad", h.api.getCom1Quad, p0, p1, p2);
        std::vector<PointD> pts;
        for (int k = 0; k <= kSteps; ++k) {
            // The curve is treated as a path of one segment: the same len is passed as the
            // segment's end and as its length, and the position runs from 0 to len.
            pts.push_back(h.quiet(c, "getQPoint", h.api.getQPoint, len * k / kSteps, len, len, p0,
                                  p1, p2));
        }
        // One line stands for the 21 quiet calls, which leave no caption of their own.
        c.calls.push_back("getQPoint(position, " + num(len) + ", " + num(len) + ", " +
                          argText(p0) + ", " + argText(p1) + ", " + argText(p2) +
                          ") for position = 0, L/20, \xe2\x80\xa6, L");
        // The box of the three control points, written out by hand; it and the diagonal below have
        // to follow a change to p0, p1 or p2.
        c.guideRect(0, 0, 260, 160);
        c.measure({0, 0}, {260, 160});
        c.guidePath({p0, p1, p2});
        c.points(pts);
        c.note = "dashed: the control points and their box; orange: its diagonal L";
        s.cards.push_back(c);
    }
    {
        Card c{"getCom1Cubic and getCPoint"};
        const PointD p0{0, 160}, p1{40, 0}, p2{220, 0}, p3{260, 160};
        // These four control points also span 260 by 160, so the length equals that of the
        // quadratic card.
        const double len = h.call(c, "getCom1Cubic", h.api.getCom1Cubic, p0, p1, p2, p3);
        std::vector<PointD> pts;
        for (int k = 0; k <= kSteps; ++k) {
            pts.push_back(h.quiet(c, "getCPoint", h.api.getCPoint, len * k / kSteps, len, len, p0,
                                  p1, p2, p3));
        }
        c.calls.push_back("getCPoint(position, " + num(len) + ", " + num(len) + ", " +
                          argText(p0) + ", " + argText(p1) + ", " + argText(p2) + ", " +
                          argText(p3) + ") for position = 0, L/20, \xe2\x80\xa6, L");
        c.guideRect(0, 0, 260, 160);
        c.measure({0, 0}, {260, 160});
        c.guidePath({p0, p1, p2, p3});
        c.points(pts);
        c.note = "dashed: the control points and their box; orange: its diagonal L";
        s.cards.push_back(c);
    }
}

void helpers(Host& h, Page& page) {
    Section& s = page.section(
        "Index helpers and refusals",
        "The identity index list, the opposite of an eight-way direction code, and what the "
        "library does with input it refuses: it returns 0 and writes nothing.");
    {
        Card c{"getPointsStar as the index list of a ring"};
        // Ten corners give 11 ring points, the number of indices requested below.
        PointArray ring(vqbPolyPointCount(10));
        h.expectWritten(c, h.call(c, "getPolyPoints", h.api.getPolyPoints,
                                  named(ring.data(), "points"), 100, 100, 10, 90, 90), ring);
        // One entry more than needed, all preset to -77. The last one plays the part of the guard,
        // as PointArray holds points and not integers.
        std::vector<int32_t> indices(static_cast<size_t>(vqbIndexCount(11)) + 1, -77);
        h.call(c, "getPointsStar", h.api.getPointsStar, named(indices.data(), "indices"), 11);
        if (indices.back() != -77) h.fail("getPointsStar wrote past its 11 indices");
        // Drops the sentinel, which the loop below would otherwise use as an index into the ring.
        indices.pop_back();
        const auto pts = ring.points();
        std::vector<PointD> ordered;
        std::string list;
        for (int32_t i : indices) {
            // Looks the points up through the index list instead of drawing the ring directly, so
            // an index out of order would show as a crossing line.
            ordered.push_back(pts[static_cast<size_t>(i)]);
            list += (list.empty() ? "" : " ") + std::to_string(i);
        }
        c.points(ordered, true);
        c.note = "the points joined in the order of indices = " + list;
        s.cards.push_back(c);
    }
    {
        Card c{"reorientLast \xc2\xb7 each code joined to the one it maps to"};
        std::vector<PointD> compass;
        for (int d = 0; d < 8; ++d) {
            // Code 0 stands at 90 degrees, the top, and each further code 45 degrees clockwise:
            // code 2 comes to 0 degrees, at 180, 100. The sine is subtracted because y grows
            // downward.
            const double a = (90 - 45 * d) * 3.141592653589793 / 180;
            compass.push_back({100 + 80 * std::cos(a), 100 - 80 * std::sin(a)});
        }
        std::string mapped;
        for (int d = 0; d < 8; ++d) {
            const int32_t to = h.quiet(c, "reorientLast", h.api.reorientLast, d);
            mapped += (mapped.empty() ? "" : " ") + std::to_string(to);
            // The result indexes compass, so a value outside 0 to 7 gets no line; it still appears
            // in the caption.
            if (to >= 0 && to < 8) c.guideLine(compass[static_cast<size_t>(d)],
                                               compass[static_cast<size_t>(to)]);
        }
        c.calls.push_back("reorientLast(d) for d = 0 \xe2\x80\xa6 7 = " + mapped);
        // The two values next to the valid range, one on each side; their results go into the
        // caption.
        h.call(c, "reorientLast", h.api.reorientLast, 8);
        h.call(c, "reorientLast", h.api.reorientLast, -1);
        c.points(compass);
        for (int d = 0; d < 8; ++d) {
            const double a = (90 - 45 * d) * 3.141592653589793 / 180;
            // The same angles as the dots but at radius 98 instead of 80, which puts the numbers
            // outside the ring.
            c.label({100 + 98 * std::cos(a), 100 - 98 * std::sin(a)}, std::to_string(d));
        }
        c.note = "codes 0 \xe2\x80\xa6 7 placed clockwise from the top; a code outside them gives 3";
        s.cards.push_back(c);
    }
    {
        Card c{"Refused calls"};
        c.textOnly = true;
        struct Refusal { std::string call; std::string why; };
        std::vector<Refusal> rows;
        // Checks a call that should be refused: result 0, entries from keep onward still zero,
        // guard intact. keep is the number of leading entries the call may have filled. The call
        // is made in the argument list, so its caption is already the last one when the body reads
        // it.
        auto refused = [&](VqbBool result, const PointArray& a, const std::string& why,
                           size_t keep) {
            const std::string what = c.calls.back();
            if (result != 0) h.fail(what + " was accepted");
            const auto pts = a.points();
            // Relies on PointArray starting at zero: a nonzero coordinate from keep onward means
            // the library wrote there.
            for (size_t i = keep; i < pts.size(); ++i)
                if (pts[i].x != 0 || pts[i].y != 0) h.fail(what + " wrote point " + std::to_string(i));
            if (!a.guardIntact()) h.fail(what + " wrote past its array");
            rows.push_back({what, why});
        };
        {
            // Sized by hand, unlike the arrays elsewhere, because these calls are meant to write
            // nothing. Profile 4 is one above the last valid number.
            PointArray a(8);
            refused(h.call(c, "plotStraight", h.api.plotStraight, named(a.data(), "slots"), 8, 0,
                           0, 100, 0, 0, 4),
                    a, "a profile above 3 selects no table", 0);
        }
        {
            PointArray a(4);
            refused(h.call(c, "plotRectanglePoints", h.api.plotRectanglePoints,
                           named(a.data(), "points"), 0, 0, 0, 200, 100, 0, 0, 360, 0, 0, 1),
                    a, "a step of 0 would never reach the end angle", 0);
        }
        {
            PointArray a(4);
            refused(h.call(c, "getPolyPoints", h.api.getPolyPoints, named(a.data(), "points"), 0,
                           0, 2, 0, 50),
                    a, "fewer than 3 corners", 0);
        }
        {
            PointArray a(17);
            refused(h.call(c, "getRoundRectPoints", h.api.getRoundRectPoints,
                           named(a.data(), "points"), 0, 0, 0, 9, 100),
                    a, "a side below 10", 0);
        }
        {
            PointArray a(4);
            refused(h.call(c, "plotQuadPoints", h.api.plotQuadPoints, named(a.data(), "slots"), 0,
                           0, 0, 50, 100, 100, 0, -1, 1),
                    a, "an accelerated walk of \xe2\x88\x92" "1 steps has no table", 0);
        }
        {
            // The two legs, 3 by 4 and 3 by -4, are each 5 long, so 10 points are due. With 9
            // entries of room and keep = 9, the entry check has nothing left to test and the guard
            // alone shows whether a tenth point was written.
            const std::vector<PointI> chain = {{0, 0}, {3, 4}, {6, 0}};
            PointArray a(9);
            refused(h.call(c, "getQuadPoints", h.api.getQuadPoints, named(a.data(), "points"), 9,
                           named(chain.data(), "chain"), 2),
                    a, "10 points are due and the capacity is 9: the first 9 are written and "
                       "stay", 9);
        }
        // The recorded captions give way to finished HTML rows, which a textOnly card expects.
        // This has to wait until the last refused() call, which reads calls.back(). The export
        // names stay in the card's set.
        c.calls.clear();
        for (const auto& r : rows) c.calls.push_back("<code>" + html(r.call) + " = 0</code><span>" +
                                                     html(r.why) + "</span>");
        s.cards.push_back(c);
    }
}

}  // namespace

// Exit status 2 means wrong arguments; 1 means the library did not load, an export was missing, a
// check failed or the page could not be written; 0 means the page was written.
int main(int argc, char** argv) {
    std::string library = kDefaultLibrary, out = "gallery.html";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option counts only when a value follows it, so a trailing --out ends in the usage
        // message. If an option is repeated, the last value stands.
        if ((a == "--library" || a == "--out") && i + 1 < argc) {
            (a == "--library" ? library : out) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: gallery [--library NAME_OR_PATH] [--out PAGE.html]\n");
            return 2;
        }
    }

    // Declared before the table and the host, so it is destroyed after them and the library stays
    // loaded through all the calls.
    Library lib(library);
    if (!lib.loaded()) {
        std::fprintf(stderr, "gallery: cannot load %s: %s\n", library.c_str(), lib.reason().c_str());
        return 1;
    }
    Api api;
    int resolved = 0, missing = 0;
// Expanded once for each name in the export list: #name is the text looked up in the library and
// api.name the field that receives the address. A miss is printed and counted without stopping, so
// one run lists them all.
#define GALLERY_RESOLVE(name)                                                 \
    if (lib.resolve(#name, api.name)) {                                       \
        ++resolved;                                                           \
    } else {                                                                  \
        std::fprintf(stderr, "gallery: %s does not export %s\n", library.c_str(), #name); \
        ++missing;                                                            \
    }
    GALLERY_EXPORTS(GALLERY_RESOLVE)
#undef GALLERY_RESOLVE
    if (missing != 0) return 1;

    Host host(api);
    Page page;
    // The order of these calls is the order of the sections on the page. Together they have to use
    // every export at least once, which the test below enforces.
    outlines(host, page);
    samplers(host, page);
    stepped(host, page);
    paths(host, page);
    measures(host, page);
    helpers(host, page);

    // Kept by hand and independent of the macro list, so a name dropped from the list, or one that
    // no drawing calls, makes the run fail.
    const int kExports = 26;
    if (resolved != kExports || static_cast<int>(host.called.size()) != kExports)
        host.fail("called " + std::to_string(host.called.size()) + " of " +
                  std::to_string(resolved) + " exports");
    // Stands before the file is opened, so a failed run leaves an existing page as it was.
    if (host.failures != 0) return 1;

    const std::string text = page.render();
    // Binary mode keeps the line ends as written; in text mode Windows would turn each newline
    // into two characters.
    std::ofstream file(out, std::ios::binary);
    file << text;
    // Closed before the test because buffered text may reach the disk only now; a full disk could
    // otherwise go unnoticed until after success was reported.
    file.close();
    if (!file) {
        std::fprintf(stderr, "gallery: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("gallery: called all %d exports of %s; wrote %s\n", kExports, library.c_str(),
                out.c_str());
    return 0;
}
