// The OpenGL back end of the renderer contract (render/ks_render.h).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "render/ks_render.h"

// Declares how a renderer is created and destroyed, shows a canvas or frame list, hands back the
// screen's pixels and takes or releases its context.
int ks_gl_create(renderer **out, SDL_Window *window, char *err, size_t size);
void ks_gl_destroy(renderer *r);
int ks_gl_present(renderer *r, const canvas *c, char *err, size_t size);
int ks_gl_present_list(renderer *r, const frame_list *list, char *err, size_t size);
int ks_gl_read_screen(renderer *r, uint8_t **pixels, int32_t *width, int32_t *height);
void ks_gl_make_current(renderer *r, int32_t flag);
