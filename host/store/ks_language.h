// The language setting: the stored choice ("language" in the host settings,
// "japanese" or "english"), the game's language globals set from it at
// start-up, the question the options menu opens before a change (an accepted
// change is stored and the program restarts), and the language a network game
// imposes for its length.
#pragma once
#include <stdint.h>

// The Japanese-text flag of the menu and help-message tables: 1 Japanese,
// 0 English. Game state, set with Country and mpp_w.language.
extern uint8_t D_007AA5F1;

// At start-up, before anything reads Country: the stored choice, then
// Country and both text flags (KS_COUNTRY "1" to "4" takes precedence).
void ks_language_init(void);
// "JAPANESE" or "ENGLISH": the stored choice, as the options menu shows it.
const char *ks_language_text(void);
// The language row was moved (the direction does not matter): opens the
// question for the other language unless one is open or a restart is
// pending, and plays the select sound. Always 1.
int ks_language_step(int direction);
// The open question: -1 none, 1 switch to Japanese, 0 switch to English.
int ks_language_asking(void);
// Closes the question, unless a restart is pending.
void ks_language_ask_close(void);
// Stores the asked language: 0 stored (a restart is now pending) or already
// pending; -1 when no question is open or the setting could not be written
// (the question stays open).
int ks_language_ask_accept(void);
// 1 once a language change has been stored; the main loop then restarts.
int ks_language_restart_ready(void);
// Sets Country and both text flags as start-up would for the choice flag
// (1 Japanese), KS_COUNTRY still first, then the difficulty values. The
// stored choice is left as it is.
void ks_language_force(int flag);
// The stored choice: 1 Japanese, 0 English.
int ks_language_japanese(void);
