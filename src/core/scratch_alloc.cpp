// The allocation functions the scratch tables use (frame.hpp: new (std::nothrow)
// T[n], released by delete[]), for the builds that link the C++ runtime into
// the library (the Windows DLLs). The runtime's own nothrow new calls the
// installed new-handler inside a try block, which brings its exception
// support along: the personality routine, the unwinder, std::terminate and
// the demangler of its verbose handler, over 100 KB of a DLL that never
// throws. These do what that one does here: the DLL's copy of the runtime
// has no new-handler (nothing in it sets one, and a host's is its own copy's),
// so it takes the memory from malloc and gives null when there is none, and
// the export that asked refuses the call.
#include <cstdlib>
#include <new>

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size != 0 ? size : 1);
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
