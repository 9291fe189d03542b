// Memory keys: blocks of the memory-key heap handed out by key.
#pragma once
#include "host/ks_mm.h"
#include "types.h"

// One memory key: its block, the size asked for (or set later), the texture
// group living in the block (0 none), the memory kind 0 to 31, in use or free.
typedef struct RCKeyWork {
    void *adr;
    u32 size;
    u8 search_type;
    u8 group_num;
    u8 type;
    u8 use;
} RCKeyWork;
KS_SIZE(RCKeyWork, 16);
KS_OFFSET(RCKeyWork, size, 8);
KS_OFFSET(RCKeyWork, use, 15);

// Key records (entry 0 is never handed out), the stack of free keys and its
// count, and the heap the blocks come from.
extern RCKeyWork rckey_work[64];
extern s16 rckeyque[64];
extern s16 rckeyctr;
extern MEMMAN_OBJ rckey_mmobj;

// Purge lists by game phase: sprite caches purged, memory kinds purged and
// sprite caches set up; columns name kinds and caches through MM_num, TM_num.
extern const u8 pto_list[9][24];
extern const u8 pmo_list[9][32];
extern const u8 mto_list[9][24];
extern const u8 MM_num[32];
extern const u8 TM_num[24];

// Sets up the memory-key heap over the rest of the work pool (start-up).
void Init_ram_control_work(void *adrs, s32 size);
// A key (1 to 63) owning memreq fresh bytes of kind kokey, from the heap's
// high end when frre is 2; -1 when no key is free, -2 for 0 bytes or no room.
s16 Pull_ramcnt_key(u32 memreq, u8 kokey, u8 group, u8 frre);
// Releases a key in use (its texture group too).
void Push_ramcnt_key(s16 key);
// Releases every key in use of the kind, in ascending key order.
void Purge_memory_of_kind_of_key(u8 kokey);
// The lowest key in use of the kind, 0 when none.
s16 Search_ramcnt_type(u8 kokey);
// 1 for key 0 and for a key in use without a texture group, else 0.
s32 Test_ramcnt_key(s16 key);
void *Get_ramcnt_address(s16 key);
u32 Get_size_data_ramcnt_key(s16 key);
void Set_size_data_ramcnt_key(s16 key, u32 size);
// The purge lists: caches and kinds of list released, caches set up, and the
// fighter textures of CPU-operated sides released.
void Purge_mmtm_area(s16 list);
void Purge_texcash_of_list(s16 list);
void Make_texcash_of_list(s16 list);
void Purge_com_player_from_mm(void);
