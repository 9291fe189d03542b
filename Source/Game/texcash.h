// Sprite texture caches and texture groups.
#pragma once
#include "types.h"

// Sets sprite cache ix up (nothing when it already is).
void make_texcash_work(s16 ix);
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
