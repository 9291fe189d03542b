// Memory keys: every block of loaded data in the memory-key heap is owned by a
// small key, so it can be found, sized and released by key, and whole kinds of
// data can be released together when the game changes phase.
#include "ramcnt.h"

#include <string.h>

#include "PLCNT.h"
#include "host/ks_se.h"
#include "texcash.h"

// Hands out heap blocks under small integer keys and takes them back. Free keys sit on the stack
// rckeyque, and each key's block, size, kind and texture group sit in rckey_work.
// Init_ram_control_work must run first, as it builds both the heap and the stack. Pull_ramcnt_key
// pops a key and fills its record, and Push_ramcnt_key frees the block and pushes the key back.
// The purge routines walk flag rows chosen by list number and release blocks through that same
// push.
enum { RCKEY_COUNT = 64, RCKEY_LAST = 63, RCKEY_UNIT = 16, PURGE_CACHES = 24, PURGE_KINDS = 32 };

RCKeyWork rckey_work[RCKEY_COUNT];
s16 rckeyque[RCKEY_COUNT];
// Number of free keys, and the index where the next push writes. Entries below it are the free
// ones.
s16 rckeyctr;
MEMMAN_OBJ rckey_mmobj;

// Flag rows, one per purge list: 1 where the list purges that texture cache.
const u8 pto_list[9][24] = {
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
};
// Column i stands for kind MM_num[i]. Row 0, for example, releases kinds 1 to 31 and keeps kind 0.
const u8 pmo_list[9][32] = {
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0},
    {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0},
    {0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0},
    {0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0},
    {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0},
    {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0},
};
// Rows 0, 1, 5 and 6 are all zero, so making those lists sets up no cache.
const u8 mto_list[9][24] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
const u8 MM_num[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                       16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
const u8 TM_num[24] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                       12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// Callers pass keys straight from Pull_ramcnt_key, whose -1 and -2 are not
// keys: anything outside the table is refused rather than indexed.
static int rckey_valid(s16 key) { return key >= 0 && key <= RCKEY_LAST; }

static void rckey_stack_push(s16 key) {
    rckeyque[rckeyctr] = key;
    rckeyctr += 1;
}

void Init_ram_control_work(void *adrs, s32 size) {
    mmHeapInitialize(&rckey_mmobj, adrs, size, RCKEY_UNIT);
    // Fills the stack in descending order, so the first pull takes entry 62, which holds key 1.
    // Key 0 lands in entry 63, above the starting count, and so stays out of circulation.
    for (s16 i = 0; i < RCKEY_COUNT; i++) rckeyque[i] = (s16)(RCKEY_LAST - i);
    rckeyctr = RCKEY_LAST;
    memset(rckey_work, 0, sizeof rckey_work);
}

s16 Pull_ramcnt_key(u32 memreq, u8 kokey, u8 group, u8 frre) {
    if (rckeyctr < 1) return -1;
    rckeyctr -= 1;
    s16 key = rckeyque[rckeyctr];
    if (memreq == 0) {
        // Both failures put the key back before returning, otherwise the stack would lose one key
        // for each refused request.
        rckey_stack_push(key);
        return -2;
    }
    RCKeyWork *rk = &rckey_work[key];
    rk->size = memreq;
    // Only frre 2 sets the allocation flag; other values pass 0.
    rk->adr = mmAlloc(&rckey_mmobj, memreq, frre == 2 ? 1 : 0);
    if (rk->adr == NULL) {
        rckey_stack_push(key);
        return -2;
    }
    rk->type = kokey;
    rk->group_num = group;
    // Set last, so a failed allocation leaves the record marked free.
    rk->use = 1;
    return key;
}

// The block's address and size stay in the record: callers may still read
// where a released key's data was.
void Push_ramcnt_key(s16 key) {
    if (!rckey_valid(key)) return;
    RCKeyWork *rk = &rckey_work[key];
    // Stops a second release of the same key, which would free its block twice and put the key on
    // the stack twice, giving one key to two owners.
    if (rk->use == 0) return;
    mmFree(&rckey_mmobj, rk->adr);
    rk->type = 0;
    rk->use = 0;
    if (rk->group_num != 0) {
        purge_texture_group(rk->group_num);
        rk->group_num = 0;
    }
    // The stack is last in, first out, so this key is the next one pulled.
    rckey_stack_push(key);
}

void Purge_memory_of_kind_of_key(u8 kokey) {
    for (s16 key = 0; key < RCKEY_COUNT; key++) {
        if (rckey_work[key].use != 0 && rckey_work[key].type == kokey) Push_ramcnt_key(key);
    }
}

s16 Search_ramcnt_type(u8 kokey) {
    for (s16 key = 0; key < RCKEY_COUNT; key++) {
        // The use test matters for kind 0: free records also hold type 0 and would match without
        // it.
        if (rckey_work[key].use != 0 && rckey_work[key].type == kokey) return key;
    }
    // 0 can mean "none" because key 0 is not handed out.
    return 0;
}

s32 Test_ramcnt_key(s16 key) {
    if (key == 0) return 1;
    if (!rckey_valid(key)) return 0;
    return rckey_work[key].use != 0 && rckey_work[key].group_num == 0;
}

void *Get_ramcnt_address(s16 key) {
    if (key < 1 || !rckey_valid(key)) return NULL;
    return rckey_work[key].adr;
}

u32 Get_size_data_ramcnt_key(s16 key) {
    if (key < 1 || !rckey_valid(key)) return 0;
    return rckey_work[key].size;
}

void Set_size_data_ramcnt_key(s16 key, u32 size) {
    if (key < 1 || !rckey_valid(key)) return;
    // Changes only the recorded size; the heap block keeps its length.
    rckey_work[key].size = size;
}

// list selects a row directly and must be 0 to 8.
void Purge_texcash_of_list(s16 list) {
    for (s16 i = 0; i < PURGE_CACHES; i++) {
        if (pto_list[list][i] != 0) purge_texcash_work(TM_num[i]);
    }
}

// The two sides' sound banks live in kinds 3 and 4; their bank-list entries
// go with them.
void Purge_mmtm_area(s16 list) {
    Purge_texcash_of_list(list);
    for (s16 i = 0; i < PURGE_KINDS; i++) {
        if (pmo_list[list][i] != 0) Purge_memory_of_kind_of_key(MM_num[i]);
    }
    // Column 3 can be read as kind 3 because MM_num maps each index to itself.
    if (pmo_list[list][3] != 0) xb_PurgeListEntry(1);
    if (pmo_list[list][4] != 0) xb_PurgeListEntry(2);
}

void Make_texcash_of_list(s16 list) {
    for (s16 i = 0; i < PURGE_CACHES; i++) {
        if (mto_list[list][i] != 0) make_texcash_work(TM_num[i]);
    }
}

void Purge_com_player_from_mm(void) {
    for (s16 p = 0; p < 2; p++) {
        // A side counts as CPU-operated when its operator_ is 0; a human side keeps its textures.
        if (plw[p].wu.operator_ == 0) purge_player_texture(p);
    }
}
