// The list passes of one frame with no move routine run: each work's next
// link, stamp and number read and its stamp set, as a pass does before it
// calls the routine. Timed against the sprite requests alone it is the least
// an effect frame can cost over them.
#pragma once
#include "EFFECT.h"

[[gnu::noinline]] inline void ks_bench_list_passes_alone(void) {
    for (s16 list : {6, 0, 1, 2, 3, 4, 5}) {
        exec_tm[list] += 1;
        s16 stamp = exec_tm[list];
        for (s16 ix = head_ix[list]; ix != -1;) {
            WORK *wk = EFFECT_SLOT(ix);
            s16 next = wk->behind;
            if (wk->timing != stamp) {
                wk->timing = stamp;
                // Stands for the call: the work and its number are used.
                if (wk->id >= 0 && wk->id < 229) asm volatile("" ::"r"(wk) : "memory");
            }
            ix = next;
        }
    }
}
