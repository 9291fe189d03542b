// Effect A3: a text of the training and pause pages in the large score-screen
// font.
//
// Text sets (Letter_Data_A3): 0 the normal-training menu; 1 the DUMMY
// SETTING labels and 2-5 their values (rows 0-3 of page [0][0]); 6 the
// TRAINING OPTION labels and 7-10 their values (page [0][1]); 11 the
// blocking-training menu; 12-15 the blocking options' values (page [1][0])
// and 16 their labels; 17-20 the values of page [1][1], which holds no
// options (empty); 21 the page titles; 22 the training pause page (values
// 5 and 6: the two lines of the end-of-replay message), drawn
// above the pause plate. A value set reads Training[id].contents[kind][page]
// [row] with Buff = kind x 2 + page.
#pragma once
#include "types.h"

// -1 when the pool has no free work.
s32 effect_A3_init(s16 id, s16 Type, s16 Type_in_Type, s16 dir_step, s16 Death_Type, s16 pos_x, s16 pos_y,
                   s16 Buff);
