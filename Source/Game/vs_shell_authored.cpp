// The CPU's anti-projectile selection, generated at compile time: at level l
// the first 8 - l columns guard (script 0) and the rest take the fighter's
// anti-projectile scripts in ascending order, round and round; projectile
// kind 3 is always guarded.
#include "CPU.h"

namespace {

constexpr bool in(const int *list, int n, int f) {
    for (int i = 0; i < n; i++) {
        if (list[i] == f) return true;
    }
    return false;
}

// The scripts a fighter may answer a projectile with.
struct shell_slots {
    u8 v[16];
    int n;
};
constexpr shell_slots allowed(int f) {
    constexpr int one[] = {2, 14};
    constexpr int no_seven[] = {0, 1, 3, 4, 6, 8, 9, 10, 17};
    constexpr int to_13[] = {2, 11, 15, 16, 18, 19};
    constexpr int to_11[] = {4, 7, 13};
    shell_slots s{};
    for (int slot = 1; slot <= 13; slot++) {
        bool ok = (slot >= 2 && slot <= 6) || slot == 8 || slot == 9;
        if (slot == 1) ok = in(one, 2, f);
        if (slot == 7) ok = !in(no_seven, 9, f);
        if (slot >= 11) {
            ok = in(to_13, 6, f) || (slot == 11 && in(to_11, 3, f)) || (f == 14 && slot <= 12);
        }
        if (ok) s.v[s.n++] = (u8)slot;
    }
    return s;
}

struct shell_table {
    u8 v[20][4][8][16];
};
constexpr shell_table make_shell(void) {
    shell_table t{};
    for (int f = 0; f < 20; f++) {
        shell_slots s = allowed(f);
        int k = 0;
        for (int kind = 0; kind < 3; kind++) {
            for (int lv = 0; lv < 8; lv++) {
                for (int col = 0; col < 16; col++) t.v[f][kind][lv][col] = col <= 7 - lv ? 0 : s.v[k++ % s.n];
            }
        }
    }
    return t;
}
constexpr shell_table kShell = make_shell();

} // namespace

const u8 (&VS_Shell_Active_Data)[20][4][8][16] = kShell.v;
