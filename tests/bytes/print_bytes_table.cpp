// Prints the digest of every call of the cross-platform table, one line each,
// under a header: what tests/fixtures/bytes_table.txt holds. With -o FILE it
// writes FILE instead; with --args each line is followed by the arguments
// that call drew.
#include <cstdio>
#include <cstring>

#include "bytes_table.hpp"

int main(int argc, char** argv) {
    bool args = false;
    FILE* out = stdout;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--args") == 0) {
            args = true;
        } else if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
            out = std::fopen(argv[++i], "w");
            if (!out) {
                std::perror(argv[i]);
                return 1;
            }
        } else {
            std::fprintf(stderr, "usage: %s [--args] [-o FILE]\n", argv[0]);
            return 2;
        }
    }
    std::fprintf(out,
                 "# One line per call of the table in tests/bytes/bytes_table.hpp: index, export,\n"
                 "# digest of the bits of everything the call left. Written by a native Linux\n"
                 "# build: cmake --build build/dev --target bytes_fixture\n"
                 "# and compared by the suite on every platform, the 32-bit DLL under Wine too.\n");
    for (const auto& l : vqbbytes::tableLines()) {
        std::fprintf(out, "%s\n", l.text.c_str());
        if (args) std::fprintf(out, "#   %s\n", l.args.c_str());
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
