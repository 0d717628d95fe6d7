// The shared call table through the C++ layer (vorlanqb.hpp): every row of
// the C results that tests/calls/run_calls.py writes, called through the
// vqb:: function of its export, must give the same bytes, or a refusal with
// the same cause.
//
//     cpp_calls CALL_RESULTS_JSONL
//
// Rows that name an argument the C++ layer does not take (getQuadPoints'
// capacity) are counted as skipped. Prints the first differences
// and "N rows, M differ, K skipped"; exits 1 when any differs or an export
// has no row.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cpp_calls.hpp"

using namespace vqbcalls;

namespace {

// What C gave for the row, in the form of an Outcome.
Outcome expected(const Json& row) {
    Outcome o;
    if (row["cause"].kind == Json::Str) {
        o.refused = true;
        o.cause = row["cause"].s;
        return o;
    }
    const Json& ret = row["ret"];
    if (ret.kind == Json::Str) return value(dbl(ret));
    if (ret.kind == Json::Arr) return value(PointD{dbl(ret.a[0]), dbl(ret.a[1])});
    if (intResults().count(row["fn"].s)) return value(static_cast<int32_t>(ret.i));
    o.bytes = row["out"].s;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cpp_calls CALL_RESULTS_JSONL\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "cpp_calls: cannot read %s\n", argv[1]);
        return 2;
    }
    std::string line;
    int rows = 0, differ = 0, skipped = 0;
    std::set<std::string> seen;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        size_t p = 0;
        const Json row = parse(line, p);
        const std::string fn = row["fn"].s;
        ++rows;
        const Call* call = callOf(row);
        if (!call) {
            ++skipped;
            continue;
        }
        seen.insert(fn);
        const Outcome got = (*call)(Args{row["args"]})();
        const Outcome want = expected(row);
        const std::string why = differs(got, want);
        if (!why.empty() && differ++ < 10)
            std::printf("  %s: %s\n", line.substr(0, 200).c_str(), why.c_str());
    }
    std::printf("cpp_calls: %d rows, %d differ, %d skipped\n", rows, differ, skipped);
    if (seen.size() != calls().size()) {
        std::printf("cpp_calls: the table reaches %zu of the %zu exports\n", seen.size(), calls().size());
        return 1;
    }
    return differ == 0 ? 0 : 1;
}
