/* Includes vorlanqb.h and calls none of its helpers: a C89 build must not
   warn about the unused static functions. */
#include "vorlanqb.h"

int c89_unused(void);

int c89_unused(void) { return 0; }
