// Sprite draw requests.
#pragma once
#include "types.h"

struct WORK;

// Queue a work's sprite for this frame's drawing: 0 no sprite cache, 1 not
// drawn this frame, 2 drawn. The first is the fighter request.
s32 sort_push_request(struct WORK *wk);
s32 sort_push_request4(struct WORK *wk);

// Decodes fighter 0's super-art sprites into cache 6 ahead of time through a
// borrowed effect work; -1 when effect list 5 has no free work, else 1.
s32 setup_VOSK_exsa_obj(void);

// Start-up loads of the data kept in memory for the whole run.
void Init_load_on_memory_data(void);

// Draws the shadow of a work queued on the 2D list, on base line base_y.
void shadow_drawing(struct WORK *wk, s16 base_y);
