// The winner quote's selection memory, apart from the quote object so the
// readers (replays, the ending text) do not link it.
#include "effb8.h"

s16 old_mes_no2;
s16 old_mes_no3;
s16 old_mes_no_pl;
s16 mes_already;
s16 test_mes_no;
s16 test_pl_no;
u16 mes_timer;
