// The reaction tables of the twenty fighters with their dispatchers, as one list.
#pragma once
#include "passive.h"

struct FighterTable {
    void (*dispatch)(PLW *wk);
    const PASSIVE_SCRIPT *script;
    u16 slots;
    const PASSIVE_STEP *step;
};

#define KS_FIGHTER_TABLE(nn) \
    {Passive##nn, Passive##nn##_Tbl, sizeof(Passive##nn##_Tbl) / sizeof(PASSIVE_SCRIPT), Passive##nn##_Step}

constexpr int FIGHTERS = 20;

static const FighterTable fighter_table[FIGHTERS] = {
    KS_FIGHTER_TABLE(00), KS_FIGHTER_TABLE(01), KS_FIGHTER_TABLE(02), KS_FIGHTER_TABLE(03), KS_FIGHTER_TABLE(04),
    KS_FIGHTER_TABLE(05), KS_FIGHTER_TABLE(06), KS_FIGHTER_TABLE(07), KS_FIGHTER_TABLE(08), KS_FIGHTER_TABLE(09),
    KS_FIGHTER_TABLE(10), KS_FIGHTER_TABLE(11), KS_FIGHTER_TABLE(12), KS_FIGHTER_TABLE(13), KS_FIGHTER_TABLE(14),
    KS_FIGHTER_TABLE(15), KS_FIGHTER_TABLE(16), KS_FIGHTER_TABLE(17), KS_FIGHTER_TABLE(18), KS_FIGHTER_TABLE(19),
};

// Step s of slot k of a fighter's table.
static inline const PASSIVE_STEP &table_step(const FighterTable &t, int k, int s) {
    return t.step[t.script[k].first + s];
}
