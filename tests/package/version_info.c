/* Reads the version resource of the DLL through Windows' own version API, as
   Explorer's Details tab does, and checks it: the fixed file and product
   versions are the header's VQB_VERSION_*, the strings name the product, the
   file and the version, and LegalCopyright begins with the copyright line of
   the licence. Usage: version_info <dll> <copyright line>. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "vorlanqb.h"

/* Counts mismatches instead of stopping at the first, so one run reports each wrong field; main
   turns a nonzero count into exit code 1. */
static int failures = 0;
static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "FAILED: %s\n", what);
        ++failures;
    }
}

/* Looks a string up under one fixed language and code page key. A missing or empty value comes
   back as "", so callers can pass the result straight to strcmp or strlen. The pointer leads into
   info and is good only as long as that block is. */
static const char *text(void *info, const char *name) {
    char path[96];
    char *value = NULL;
    UINT length = 0;
    snprintf(path, sizeof path, "\\StringFileInfo\\040904B0\\%s", name);
    if (!VerQueryValueA(info, path, (void **)&value, &length) || length == 0) return "";
    return value;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: version_info <dll> <copyright line>\n");
        return 2;
    }
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
    static char info[16384];
    /* The size is tested before the read, so a resource larger than the buffer is refused, not cut
       short. */
    if (size == 0 || size > sizeof info || !GetFileVersionInfoA(argv[1], 0, size, info)) {
        fprintf(stderr, "FAILED: %s has no readable version resource\n", argv[1]);
        return 1;
    }
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    /* The root block is the fixed part; its length is checked before any field is read through the
       pointer. */
    if (!VerQueryValueA(info, "\\", (void **)&fixed, &length) || length < sizeof *fixed) {
        fprintf(stderr, "FAILED: no fixed file information\n");
        return 1;
    }
    /* Two 16-bit parts per word: version 1.2.3 gives ms 0x00010002 and ls 0x00030000, whose low
       half is the fourth part, 0. */
    const DWORD ms = ((DWORD)VQB_VERSION_MAJOR << 16) | VQB_VERSION_MINOR;
    const DWORD ls = (DWORD)VQB_VERSION_PATCH << 16;
    check(fixed->dwSignature == 0xFEEF04BD, "fixed file information signature");
    check(fixed->dwFileVersionMS == ms && fixed->dwFileVersionLS == ls,
          "file version is the header's VQB_VERSION_MAJOR.MINOR.PATCH.0");
    check(fixed->dwProductVersionMS == ms && fixed->dwProductVersionLS == ls,
          "product version is the header's VQB_VERSION_MAJOR.MINOR.PATCH.0");
    check(fixed->dwFileType == VFT_DLL, "file type is VFT_DLL");

    char version[32];
    snprintf(version, sizeof version, "%d.%d.%d", VQB_VERSION_MAJOR, VQB_VERSION_MINOR,
             VQB_VERSION_PATCH);
    check(strcmp(text(info, "FileVersion"), version) == 0, "FileVersion string");
    check(strcmp(text(info, "ProductVersion"), version) == 0, "ProductVersion string");
    check(strcmp(text(info, "ProductName"), "VorlanqB") == 0, "ProductName is VorlanqB");
    check(strcmp(text(info, "OriginalFilename"), "VorlanqB.dll") == 0,
          "OriginalFilename is VorlanqB.dll");
    check(strlen(text(info, "FileDescription")) > 0, "FileDescription is set");
    /* Compares only the length of the argument, so further text may follow the line. */
    check(strncmp(text(info, "LegalCopyright"), argv[2], strlen(argv[2])) == 0,
          "LegalCopyright begins with the licence's copyright line");
    if (failures) return 1;
    printf("version resource: %s %s, %s; %s\n", text(info, "ProductName"),
           text(info, "FileVersion"), text(info, "FileDescription"),
           text(info, "LegalCopyright"));
    return 0;
}
