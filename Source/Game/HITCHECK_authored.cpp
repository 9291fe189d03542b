// Hit-mark offsets from the attacker's position by mark index (x for an
// attacker facing left). Indexes 8 and above share one neutral offset at the
// attacker's chest.
#include "EFFECT.h"

#define KS_MARK_CHEST {-48, 56}
#define KS_MARK_CHEST4 KS_MARK_CHEST, KS_MARK_CHEST, KS_MARK_CHEST, KS_MARK_CHEST
#define KS_MARK_CHEST20 KS_MARK_CHEST4, KS_MARK_CHEST4, KS_MARK_CHEST4, KS_MARK_CHEST4, KS_MARK_CHEST4

s16 hit_mark_hosei_table[108][2] = {
    {0, 0},    {-16, 84}, {-82, 70}, {-89, 65}, {-52, 72}, {1, 32},   {-48, 46}, {-64, 63},
    KS_MARK_CHEST20, KS_MARK_CHEST20, KS_MARK_CHEST20, KS_MARK_CHEST20, KS_MARK_CHEST20,
};
