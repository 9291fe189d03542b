/*
 * Drains the effect pool, then returns `keep` slots, which must not exceed those drained.
 */
#include "pool_fill.h"

#include <vector>

void fill_pool_but(int keep) {
    std::vector<s16> held;
    s16 ix;
    while ((ix = pull_effect_work(4)) != -1) held.push_back(ix);
    for (int i = 0; i < keep; i++) push_effect_work(EFFECT_SLOT(held[i]));
}
