// Round timer and the car-bonus counter.
#include "count.h"

Round_Timer round_timer;
u8 Counter_hi;
u8 Counter_low;
u8 hoji_counter;
u8 math_counter_hi;
u8 math_counter_low;
u8 mugen_flag;
u8 flash_r_num;
s8 flash_timer;
s8 flash_col;
u8 counter_color;
