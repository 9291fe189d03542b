// The effect hooks of the animation data on the real interpreter, with a set
// from the character-data writer: a frame's effect number and opcode 43 reach
// the creation table.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "EFFECT.h"
#include "PLCNT.h"
#include "fixtures/ks_fix_chardata.h"

namespace {

// Builds one animation frame held for ctr counts; an effect of 0 asks for no effect, as the second
// frame below shows.
ks_fix_cd_entry frame(uint8_t ctr, uint8_t effect, uint8_t eftype) {
    ks_fix_cd_entry e = ks_fix_cd_A(0, ctr, 1);
    e.f.effect = effect;
    e.f.eftype = eftype;
    return e;
}

// Walks the list from its head slot along the behind links until -1, so the ids come in list order
// and an empty list gives an empty vector.
std::vector<s16> list_ids(s16 list) {
    std::vector<s16> v;
    for (s16 ix = head_ix[list]; ix != -1; ix = EFFECT_SLOT(ix)->behind) v.push_back(EFFECT_SLOT(ix)->id);
    return v;
}

TEST(EffectHooks, FrameEffectsAndOpcode43CreateThroughTheTable) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_stream s;
    // Two-count frames make every second char_move reach the next entry; opcode 43 sits between
    // the second and third frames.
    s.entries = {frame(2, 6, 1), frame(2, 0, 0), ks_fix_cd_O(43, 1, 0x0102), frame(2, 0, 0), frame(2, 0, 0),
                 ks_fix_cd_A(255, 255, 1), ks_fix_cd_O(2, 0, 0, 1)};
    cd.anim[0].streams.push_back(s);
    int anim = (int)cd.anim[0].anims.size();
    // The stream just pushed is the last one, and anim, read before this push, is the index of the
    // new entry.
    cd.anim[0].anims.push_back((int)cd.anim[0].streams.size() - 1);
    std::string bytes = ks_fix_chardata_block(cd);
    // Words keep the block aligned for u32 access; the division rounds down, so the extra two
    // cover any tail: 10 bytes get 4 words.
    std::vector<u32> mem(bytes.size() / 4 + 2, 0);
    memcpy(mem.data(), bytes.data(), bytes.size());
    CharDataFault f{};
    ASSERT_EQ(char_data_check(3, (const u8 *)mem.data(), bytes.size(), &f), 1) << (f.fault ? f.fault : "");
    char_data_bind(3, -1, (u8 *)mem.data());

    effect_work_init();
    memset(plw, 0, sizeof plw);
    WORK *w = &plw[0].wu;
    w->be_flag = 1;
    w->work_id = 1;
    w->id = 0;
    w->target_adrs = &plw[1].wu;
    w->charset_id = 3;
    plw[0].player_number = 3;
    set_char_base_data(w);
    clear_my_shell_ix(w);

    set_char_move_init(w, 0, (s16)anim);
    // Stops here on an empty list, since head_ix would then be -1 and the next line would index
    // with it.
    ASSERT_EQ(list_ids(2), (std::vector<s16>{127}));
    EXPECT_EQ(EFFECT_SLOT(head_ix[2])->type, 1);
    char_move(w);
    char_move(w);  // second frame: no effect
    EXPECT_EQ(list_ids(3), (std::vector<s16>{}));
    char_move(w);
    char_move(w);  // through opcode 43 to the third frame
    ASSERT_EQ(list_ids(3), (std::vector<s16>{3}));
    EXPECT_EQ(EFFECT_SLOT(head_ix[3])->type, 2);
    for (int i = 0; i < 4; i++) char_move(w);
    // Two slots taken from the pool of 128: the later frames and the closing opcode created
    // nothing more.
    EXPECT_EQ(frwctr, 126);
}

}  // namespace
