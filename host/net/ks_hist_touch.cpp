// The page history's entry for writes the fault cannot see: a worker calls it
// just before a system call reads file data into game memory.
#include "net/ks_hist.h"

void ks_hist_touch(void *addr, size_t n) { ks_hist_take_range(addr, n); }
