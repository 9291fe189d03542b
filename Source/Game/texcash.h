// Sprite texture caches and texture groups.
#pragma once
#include "types.h"

// Sets sprite cache ix up (nothing when it already is).
void make_texcash_work(s16 ix);

struct REQ;
// The load queue's texture-group loader: one or a few steps per call.
void q_ldreq_texture_group(struct REQ *req);
// Done bits a finished load sets for side 0, side 1 and the shared side;
// memory kinds of side 0's, side 1's and both sides' textures.
extern u8 lpr_wrdata[3];
extern u8 lpt_seldat[4];
// Start-up: the shared decode buffer, every cache not set up; every texture
// group not loaded.
void init_texcash_1st(void);
void Init_texgrplds_work(void);
// Gives sprite cache ix's memory and texture handles back.
void purge_texcash_work(s16 ix);
// Unloads a texture group; frees one side's fighter textures.
void purge_texture_group(u8 grp);
void purge_player_texture(s16 id);
// Reads the select-screen objects of the language in force when they differ.
void checkSelObjFileLoaded(void);
