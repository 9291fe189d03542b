// Damage states and knock-back: the juggle counter.
#include "PLPDM.h"

#include "PLCNT.h"
#include "SysDir.h"

// Each air hit of a combo steps the juggle counter (an attack with juggle
// class 7 resets it); the counter and the opponent's juggle option give how
// long the fighter stays juggleable.
void get_sky_dm_timer(PLW *wk) {
    u16 zuru = wk->wu.dm_zuru & 7;
    if (zuru == 7) {
        wk->zuru_ix_counter = 0;
    } else {
        wk->zuru_ix_counter = (u16)(wk->zuru_ix_counter + sky_dm_zuru_ix[zuru]);
        if (wk->zuru_ix_counter > 15) wk->zuru_ix_counter = 15;
    }
    s16 opt = omop_otedama_ix[(wk->wu.id + 1) & 1];
    wk->zuru_timer = sky_dm_zuru_table[(opt < 0 || opt > 3) ? 0 : opt][wk->zuru_ix_counter];
}
