// Effect C5: the entrance vehicle that comes from the side its scene chooses.
#include "effc5.h"

#include "appear.h"
#include "effm5.h"

s32 effect_C5_init(WORK *oya, s16 reverse_f) {
    demo_car_flag[oya->id & 1] = 0;
    Appear_car_stop[oya->id & 1] = 0;
    WORK *w = reverse_f == oya->id ? entrance_vehicle_make(oya, 125, 1, -320, -192, 1)
                                   : entrance_vehicle_make(oya, 125, 1, 320, 192, 0);
    if (w == nullptr) return -1;
    return effect_C6_init(w);
}

void effect_C5_move(WORK_Other *ewk) { entrance_vehicle_move(ewk); }
