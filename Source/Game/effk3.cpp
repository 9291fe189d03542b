// Effect K3: sparks thrown from the car's front when it is struck hard.
#include "effk3.h"

#include "CHARID.h"
#include "CHARSET.h"
#include "MTRANS.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "effc2.h"

// Throws a number of sparks set by the attack level and flies each until its life runs out. A
// spark gets its place, speed and life as it is made, so its first move already runs it. When it
// ends it is hidden, and the following move gives its slot back.
enum { SPARK_X = 520, SPARK_Y = 96 };

s32 effect_K3_init(WORK_Other *part) {
    s16 ix = pull_effect_work(1);
    if (ix == -1) return -1;
    WORK_Other *o = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &o->wu;
    const WORK *p = &part->wu;
    w->be_flag = 1;
    w->id = 203;
    w->work_id = 16;
    w->charset_id = 17;
    set_char_base_data(w);
    w->my_mts = 5;
    w->my_col_code = p->my_col_code;
    w->my_priority = w->position_z = p->my_priority;
    w->dm_attlv = car_attack_level(p->dm_attlv);
    w->target_adrs = p->target_adrs;
    w->my_effadrs = p->my_effadrs;
    o->my_master = (WORK *)p;
    o->master_id = part->master_id;
    o->master_work_id = part->master_work_id;
    o->master_player = part->master_player;
    const s16 lv = w->dm_attlv;
    set_char_move_init(w, 0, (random_16() & 1) ? 114 : 113);
    const s16 x = (s16)(SPARK_X + 2 * random_32() - 32);
    w->xyz[0].cal = (s32)x * 65536;
    w->xyz[1].cal = (s32)(SPARK_Y + random_16()) * 65536;
    // Sparks starting left of 520 use columns 2 and 3, the others 0 and 1. A draw of 10 gives x
    // 508 and the left pair; 16 gives exactly 520 and the right pair.
    const s16 col = (s16)((x < SPARK_X ? 2 : 0) + (random_16() & 1));
    const s32 sx = effK3_isp_table[lv][col][0] + effK3_isp_x_hosei[lv][random_16() & 7];
    const s32 sy = effK3_isp_table[lv][col][1] + effK3_isp_y_hosei[lv][random_16() & 7];
    // Scales to the 1/65536 units of the position, so a sum of 512 becomes two pixels a frame.
    w->mvxy.a[0].sp = sx * 256;
    w->mvxy.a[1].sp = sy * 256;
    w->mvxy.d[1].sp = -96 * 256;
    w->dir_timer = (s16)(effK3_life_time[lv] + (random_16() & 3));
    // Keeps the full life, as dir_timer counts down: a spark of 21 frames blinks once 10 are left.
    w->dir_step = w->dir_timer;
    w->disp_flag = 1;
    w->routine_no[0] = 1;
    return 0;
}

void setup_effK3(WORK_Other *part) {
    const s16 n = numof_effK3[car_attack_level(part->wu.dm_attlv)];
    for (s16 i = 0; i < n; i++) effect_K3_init(part);  // a full pool leaves the spark out
}

void effect_K3_move(WORK_Other *o) {
    WORK *w = &o->wu;
    if (w->routine_no[0] != 1) {
        push_effect_work(w);
        return;
    }
    if (w->dead_f || Suicide[0]) {
        w->disp_flag = 0;
        w->routine_no[0] = 2;
        return;
    }
    // While the car is frozen the life stops as well as the motion, and the spark is still drawn.
    if (!car_frozen()) {
        char_move(w);
        add_mvxy_speed(w);
        cal_mvxy_speed(w);
        w->dir_timer -= 1;
        if (w->dir_timer <= w->dir_step / 2) w->disp_flag = 2;
        if (w->dir_timer <= 0) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
    }
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    sort_push_request(w);
}
