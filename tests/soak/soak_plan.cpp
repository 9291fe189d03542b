/*
 * Works out what a match is played with from the run seed and its number by arithmetic alone, so a
 * runner can start at any number without going through the earlier ones. The pair and the kind
 * follow from the number, the level and clock from one mixed word. The helpers print a plan, add
 * up counts and choose a replay slot.
 */
#include <stdio.h>

#include "soak_match.h"

namespace {

enum { PAIRS = 400, PAIR_STEP = 7, FIGHTERS = 20, LEVELS = 8 };
// A fighter without a stage of its own, and the ladder's exception: the
// first fighter's first opponent is fought on stage 0.
enum { NO_STAGE_FIGHTER = 17, SUBSTITUTE_STAGE = 16 };
const int k_times[] = {30, 60, 99};

// The arcade ladder's stage for a player and its opponent.
int cpu_stage(int player, int cpu) {
    // Must come before the general rule, which would give stage 1 here.
    if (player == 0 && cpu == 1) return 0;
    if (cpu != NO_STAGE_FIGHTER) return cpu;
    return player != NO_STAGE_FIGHTER ? player : SUBSTITUTE_STAGE;
}

}  // namespace

uint32_t soak_mix(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    return h ^ (h >> 16);
}

soak_plan soak_plan_of(uint32_t seed, uint32_t index, uint32_t check_every) {
    soak_plan p;
    p.seed = seed;
    p.index = index;
    // 7 and 400 share no factor, so 400 numbers in a row reach 400 different pairs. Seed 0, match
    // 3 gives pair 21: fighter 1 against fighter 1.
    const uint32_t pair = (index * PAIR_STEP + seed) % PAIRS;
    // The added index / PAIRS swaps the turns after 400 matches: match 0 is cpu, and match 400,
    // with the same pair, is pad.
    p.kind = ((index + index / PAIRS) & 1) ? SOAK_PAD : SOAK_CPU;
    const uint32_t r = soak_mix(seed, index);
    p.fighter[0] = (int)(pair / FIGHTERS);
    p.fighter[1] = (int)(pair % FIGHTERS);
    p.side = p.kind == SOAK_PAD ? (int)(r & 1) : 0;
    p.versus = p.kind == SOAK_PAD && ((index / 2) & 1);
    p.stage = p.kind == SOAK_PAD ? cpu_stage(p.fighter[p.side], p.fighter[p.side ^ 1])
                                 : cpu_stage(p.fighter[0], p.fighter[1]);
    p.difficulty = (int)((r >> 1) % LEVELS);
    p.clock_share = (int)((r >> 4) % 101);
    p.time_limit = k_times[(r >> 12) % 3];
    p.rounds = (int)((r >> 14) & 1);
    // One match in each block of check_every, at a place that moves from
    // block to block, so that both kinds and every mode get checked.
    p.checked = check_every != 0 && index % check_every == (index / check_every) * 3 % check_every;
    return p;
}

std::string soak_plan_text(const soak_plan &p) {
    char text[128];
    snprintf(text, sizeof text, "%s %d/%d side %d stage %d level %d/%d clock %dx%d%s",
             p.kind == SOAK_CPU ? "cpu" : p.versus ? "pad-versus" : "pad",
             p.fighter[0], p.fighter[1], p.side, p.stage, p.difficulty, p.clock_share, p.time_limit, p.rounds + 1,
             p.checked ? " checked" : "");
    return text;
}

// Counters add up, deepest keeps the larger and the bit words are ORed, so adding empty counts
// changes nothing.
void soak_add(soak_counts *to, const soak_counts &f) {
    to->matches += f.matches;
    to->frames += f.frames;
    to->rounds += f.rounds;
    to->knock_outs += f.knock_outs;
    to->double_knock_outs += f.double_knock_outs;
    to->time_overs += f.time_overs;
    to->perfects += f.perfects;
    to->judged += f.judged;
    to->stuns += f.stuns;
    to->throws += f.throws;
    to->supers += f.supers;
    to->pauses += f.pauses;
    to->checked += f.checked;
    to->rollbacks += f.rollbacks;
    to->frames_again += f.frames_again;
    to->replays += f.replays;
    if (f.deepest > to->deepest) to->deepest = f.deepest;
    to->cpu_modes |= f.cpu_modes;
    to->damage |= f.damage;
    to->air_damage |= f.air_damage;
    to->scenes |= f.scenes;
    to->fighter_states |= f.fighter_states;
}


int soak_replay_slot_of(uint32_t first, uint32_t stride) {
    // A restart moves a runner on by whole strides, so its slot stays the same: first 6 or 10 with
    // stride 4 gives slot 2.
    const uint32_t runner = stride > 0 ? first % stride : 0;
    return runner < 10 ? (int)runner : -1;
}
