// The shared call table through the C++ layer (vorlanqb.hpp): every row of
// the C results that tests/calls/run_calls.py writes, called through the
// vqb:: function of its export, must give the same bytes, or a refusal with
// the same cause.
//
//     cpp_calls CALL_RESULTS_JSONL
//
// Rows whose arguments the C++ layer cannot express (getQuadPoints with an
// explicit capacity) are counted as skipped. Prints the first differences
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

#include "call_table.hpp"

using namespace vqbcalls;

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
        if (fn == "getQuadPoints" && row["args"].has("capacity")) {
            ++skipped;
            continue;
        }
        seen.insert(fn);
        const Outcome got = calls().at(fn)(Args{row["args"]});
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
