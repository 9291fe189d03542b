// The language setting. The game reads Country for names, texts and rules
// from start-up on, so a stored change takes effect through a restart; only
// a network game changes the globals while running, and gives them back.
#include "store/ks_language.h"

#include <stdlib.h>
#include <string.h>

#include "Init.h"
#include "ks_sections.h"
#include "ks_system.h"
#include "sound.h"
#include "store/ks_store.h"

KS_GAME_BSS uint8_t D_007AA5F1;

static KS_PORT_BSS int s_japanese;    // the stored choice
static KS_PORT_DATA int s_ask = -1;   // the open question
static KS_PORT_BSS int s_restart;     // a change is stored

// KS_COUNTRY counts only as exactly one digit from 1 to 4.
static int env_country(void) {
    const char *c = getenv("KS_COUNTRY");
    if (!c || c[0] < '1' || c[0] > '4' || c[1] != 0) return 0;
    return c[0] - '0';
}

static void set_globals(int japanese) {
    int country = env_country();
    int text = country ? country == 1 : japanese != 0;
    Country = (uint8_t)(country ? country : japanese ? 1 : 4);
    mpp_w.language = (int8_t)text;
    D_007AA5F1 = (uint8_t)text;
}

void ks_language_init(void) {
    char value[32];
    if (ks_setting_read("language", value, sizeof value) == 0) s_japanese = strcmp(value, "japanese") == 0;
    set_globals(s_japanese);
}

const char *ks_language_text(void) { return s_japanese ? "JAPANESE" : "ENGLISH"; }

int ks_language_step(int direction) {
    if (s_ask < 0 && !s_restart) {
        s_ask = s_japanese ? 0 : 1;
        SE_selected();
    }
    return 1;
}

int ks_language_asking(void) { return s_ask; }

void ks_language_ask_close(void) {
    if (!s_restart) s_ask = -1;
}

int ks_language_ask_accept(void) {
    if (s_restart) return 0;
    if (s_ask < 0) return -1;
    if (ks_setting_write("language", s_ask == 1 ? "japanese" : "english") != 0) return -1;
    s_restart = 1;
    return 0;
}

int ks_language_restart_ready(void) { return s_restart; }

void ks_language_force(int flag) {
    set_globals(flag);
    Setup_Difficult_V();
}

int ks_language_japanese(void) { return s_japanese; }
