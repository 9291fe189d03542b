// Sprite draw requests.
#pragma once
#include "types.h"

// Decodes fighter 0's super-art sprites into cache 6 ahead of time through a
// borrowed effect work; -1 when effect list 5 has no free work, else 1.
s32 setup_VOSK_exsa_obj(void);
