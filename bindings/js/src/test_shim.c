/* The heap tally the leak test reads; linked into the test build of the
   module only. */
#include <malloc.h>

/* Bytes handed out by malloc and not yet freed. */
double vqbjs_heapInUse(void) {
    struct mallinfo m = mallinfo();
    return (double)m.uordblks;
}
