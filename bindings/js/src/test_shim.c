/* Linked into the test build only (vorlanqb_test.mjs): the heap tally the
   leak test reads. */
#include <malloc.h>

/* Bytes handed out by malloc and not yet freed. */
double vqbjs_heapInUse(void) {
    struct mallinfo m = mallinfo();
    return (double)m.uordblks;
}
