// Sound banks, sound-list entries and wave-bank slots.
#include <AL/al.h>
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "color_ram.h"
#include "ks_sdbk.h"
#include "ks_se.h"
#include "ks_sys.h"
#include "ks_xwb.h"
#include "se_support.h"
#include "support/ks_test_exit.h"
#include "support/ks_test_run.h"

// Builds a bank whose single cue plays track 0. The names form the bank's name table, and the wave
// bank number in a play event is an index into it.
static fx_sdbk_bytes one_cue_bank(const fx_sdbk_track &tr, const std::vector<std::string> &names) {
    fx_sdbk_format s;
    s.cues = {0};
    s.tracks = {tr};
    s.wave_banks = names;
    return fx_sdbk(s);
}

// A track with one list holding one play event; wave is the index inside the wave bank, and loop 1
// keeps the sound going until something stops it.
static fx_sdbk_track play_track(uint16_t wave, uint16_t wave_bank, uint16_t loop = 0) {
    fx_sdbk_track tr;
    tr.lists = {{fx_ev_play(0, wave, wave_bank, loop)}};
    return tr;
}

// ---- Bank files ----

struct bank_case {
    const char *what;
    fx_sdbk_bytes bytes;
    // 1 when the loader must accept the bytes, 0 when it must refuse them.
    int loads;
};

// Resizes an otherwise valid empty bank: below 56 bytes this cuts into the header, above it the
// added bytes are zeros.
static fx_sdbk_bytes sized(size_t n) {
    fx_sdbk_bytes b = fx_sdbk_empty();
    b.resize(n, 0);
    return b;
}

static fx_sdbk_bytes patched16(size_t at, uint16_t v) {
    fx_sdbk_bytes b = fx_sdbk_empty();
    fx_sdbk_put16(b, at, v);
    return b;
}

// A bank is a 56-byte header followed by its tables, and may be at most 262144 bytes long. Each
// case changes one property of a valid empty bank, so a refusal can be traced to that property.
// The count cases claim one record in a file that ends right after the header.
TEST(SoundBanks, ChecksOfSizeHeaderAndCounts) {
    fx_sdbk_bytes wrong_magic = fx_sdbk_empty();
    wrong_magic[0] = 'X';
    fx_sdbk_bytes wraps = sized(56 + 32);  // name table at 0xFFFFFFF0 with two names
    // Two names take 32 bytes, and 0xFFFFFFF0 + 32 is 0x10 in 32 bits. A bounds check done in 32
    // bits would find that inside the 88-byte file and accept it.
    fx_sdbk_put32(wraps, FX_SDBK_NAME_TABLE, 0xFFFFFFF0u);
    fx_sdbk_put16(wraps, FX_SDBK_NAMES, 2);
    fx_sdbk_bytes names_fit = sized(56 + 32);
    fx_sdbk_put32(names_fit, FX_SDBK_NAME_TABLE, 56);
    fx_sdbk_put16(names_fit, FX_SDBK_NAMES, 2);
    const bank_case cases[] = {
        {"55 bytes", sized(55), 0},
        {"56 bytes", sized(56), 1},
        {"262144 bytes", sized(262144), 1},
        {"262145 bytes", sized(262145), 0},
        {"wrong magic", wrong_magic, 0},
        {"version 10", patched16(4, 10), 0},
        {"cues past the end", patched16(FX_SDBK_CUES, 1), 0},
        {"tracks past the end", patched16(FX_SDBK_TRACKS, 1), 0},
        {"names past the end", patched16(FX_SDBK_NAMES, 1), 0},
        {"name table offset wraps in 32 bits", wraps, 0},
        {"names inside", names_fit, 1},
    };
    std::string root = ks_test_temp_dir("sdbk");
    for (const bank_case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(fx_sdbk_write_folder(root, {c.bytes}), 0);
        sound_bank bank;
        // The fill pattern makes the check for an all-zero struct meaningful: a refused load has
        // to clear the struct itself, not leave it as it was.
        memset(&bank, 0xAB, sizeof bank);
        testing::internal::CaptureStderr();
        int r = ks_sdbk_load(root.c_str(), 0, &bank);
        std::string err = testing::internal::GetCapturedStderr();
        if (c.loads) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(bank.size, c.bytes.size());
            EXPECT_EQ(err, "");
            // After a successful load the caller owns the data and frees it; a refused load leaves
            // a null pointer and nothing to free.
            free(bank.data);
        } else {
            EXPECT_EQ(r, -1);
            EXPECT_EQ(err, "se: " + root + "/data/audio/sdbk/00.sdbk is not a sound bank\n");
            sound_bank zero;
            memset(&zero, 0, sizeof zero);
            EXPECT_EQ(memcmp(&bank, &zero, sizeof bank), 0);
        }
    }
    ks_test_remove_tree(root);
}

TEST(SoundBanks, FieldsOfALoadedBankAndAMissingFile) {
    fx_sdbk_format s;
    // Cue 0 uses track 1 and the other two share track 0, so the cue and track counts differ and
    // cannot be mixed up unnoticed.
    s.cues = {1, 0, 0};
    s.tracks = {play_track(0, 0), play_track(1, 0)};
    s.wave_banks = {"a", "b"};
    fx_sdbk_bytes bytes = fx_sdbk(s);
    std::string root = ks_test_temp_dir("sdbk");
    ASSERT_EQ(fx_sdbk_write_folder(root, {bytes}), 0);
    sound_bank bank;
    ASSERT_EQ(ks_sdbk_load(root.c_str(), 0, &bank), 0);
    EXPECT_EQ(bank.cue_count, 3);
    EXPECT_EQ(bank.track_count, 2);
    EXPECT_EQ(bank.wave_bank_count, 2);
    // The tables follow the header in order: three cues of 20 bytes put the tracks at 116, and two
    // tracks of 20 bytes put the names at 156.
    EXPECT_EQ(bank.track_table, 56u + 60);
    EXPECT_EQ(bank.name_table, 56u + 60 + 40);
    EXPECT_EQ(memcmp(bank.data, bytes.data(), bytes.size()), 0);
    free(bank.data);

    testing::internal::CaptureStderr();
    // A file that is absent also gives -1 and a null data pointer but prints no message, unlike a
    // file with bad contents. The struct still holds the pointer freed above, so the null seen
    // here was written by this call.
    EXPECT_EQ(ks_sdbk_load(root.c_str(), 7, &bank), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(bank.data, nullptr);
    ks_test_remove_tree(root);
}

TEST(SoundBanks, TwentyOfTwentyOneLeaveTheEngineOff) {
    se_no_device();
    std::string root = ks_test_temp_dir("sdbk");
    std::vector<fx_sdbk_bytes> banks(21, fx_sdbk_empty());
    banks[0] = one_cue_bank(play_track(0, 0), {"sys"});
    // Bank 20 has no bytes and counts as absent, not as malformed: the expected output has the
    // summary line alone and no complaint about a single file.
    banks[20].clear();
    ASSERT_EQ(fx_sdbk_write_folder(root, banks), 0);
    ks_sdbk_unload_all();
    testing::internal::CaptureStderr();
    EXPECT_EQ(ks_se_init(root.c_str()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "se: 20 of 21 sound banks in data/audio/sdbk; no sound effects (ksembrsxb --sound-banks "
              "ksembr.xbe --data DIR writes them)\n");
    EXPECT_EQ(ks_se_ready(), 0);
    se_register_system(se_wave_bank("sys", {se_wave(48000, 100)}));
    // With the engine off a request is still accepted, but the frames do not take it from the
    // queue. That is why one request is still waiting after three steps and no voice has started.
    EXPECT_EQ(xb_TsbQueueRequest(0, 0, 1, 1, 0), 1);
    se_steps(3);
    EXPECT_EQ(se_first_voice(), -1);
    EXPECT_EQ(ks_se_queued(), 1);
    ks_test_remove_tree(root);
}

// ---- Registration ----

TEST(WaveBankSlots, RegistrationRules) {
    se_no_device();
    se_start(fx_sdbk_empty());
    fx_bytes a = se_wave_bank("a", {se_wave(22050, 10)});
    // The three built-in buffers each take a slot of their own, although they share list entry 0.
    se_register_system(a, se_wave_bank("b", {se_wave(22050, 10)}), se_wave_bank("c", {se_wave(22050, 10)}));
    EXPECT_EQ(se_slot_count(), 3);
    EXPECT_EQ(ks_sdbk_entry(0)->in_use, 1);
    EXPECT_EQ(ks_sdbk_entry(0)->bank, 0);
    EXPECT_EQ(xb_GetColorRamEntry(0), 0);

    // Entry 0 again: each built-in address replaces its own registration.
    xb_SetColorRamEntry(nullptr, 0, 0, 0);
    EXPECT_EQ(se_slot_count(), 3);

    // The same address twice, not in use (bank 0): still one slot.
    static uint8_t extra[6][4096];
    memcpy(extra[0], a.data(), a.size());
    xb_SetColorRamEntry(extra[0], (int32_t)a.size(), 1, 0);
    xb_SetColorRamEntry(extra[0], (int32_t)a.size(), 1, 0);
    EXPECT_EQ(se_slot_count(), 4);
    EXPECT_EQ(ks_sdbk_entry(1)->in_use, 0);
    EXPECT_EQ(xb_GetColorRamEntry(1), 0);

    // Four more addresses fill the eight slots; a ninth finds none.
    for (int i = 1; i < 5; i++) {
        memcpy(extra[i], a.data(), a.size());
        xb_SetColorRamEntry(extra[i], (int32_t)a.size(), 1, 0);
    }
    EXPECT_EQ(se_slot_count(), 8);
    memcpy(extra[5], a.data(), a.size());
    // Bank 7 is a valid number, so the missing slot is what keeps the entry out of use. The bank
    // number is stored all the same, in the entry and in the word read back.
    xb_SetColorRamEntry(extra[5], (int32_t)a.size(), 1, 7);
    EXPECT_EQ(se_slot_count(), 8);
    EXPECT_EQ(ks_sdbk_entry(1)->in_use, 0);
    EXPECT_EQ(ks_sdbk_entry(1)->bank, 7);
    EXPECT_EQ(xb_GetColorRamEntry(1), 7);
    for (int i = 0; i < 8; i++) EXPECT_NE(ks_sdbk_slot(i)->data, extra[5]);
}

TEST(WaveBankSlots, AHeaderThatFailsIsNotRegistered) {
    se_no_device();
    se_start(fx_sdbk_empty());
    fx_bytes bad = se_wave_bank("bad", {se_wave(22050, 10)});
    bad[4] = 1;  // version 1
    // Side 1 maps to list entry 2, because entry 0 belongs to the system list. A refused wave bank
    // takes no slot, yet the entry still records bank 5.
    se_register_side(1, bad, 5);
    EXPECT_EQ(se_slot_count(), 0);
    EXPECT_EQ(ks_sdbk_entry(2)->in_use, 0);
    EXPECT_EQ(ks_sdbk_entry(2)->bank, 5);
    EXPECT_EQ(xb_GetColorRamEntry(2), 5);
    // A header that passes but lists no wave is not registered either.
    fx_bytes none = se_wave_bank("none", {});
    // Starting at -1 shows that the call wrote the 0. Together with the return value this proves
    // that the header passes, so the refusal below comes from the empty wave list.
    int32_t count = -1;
    ASSERT_EQ(ks_xwb_count(none.data(), none.size(), &count, nullptr, 0), 0);
    ASSERT_EQ(count, 0);
    se_register_side(1, none, 5);
    EXPECT_EQ(se_slot_count(), 0);
    EXPECT_EQ(ks_sdbk_entry(2)->in_use, 0);

    // The same address with valid contents is accepted, so an earlier refusal does not block it.
    se_register_side(1, se_wave_bank("good", {se_wave(22050, 10)}), 5);
    EXPECT_EQ(se_slot_count(), 1);
    EXPECT_EQ(ks_sdbk_entry(2)->in_use, 1);
    // A bank number outside 1..20 registers the wave bank but not the entry.
    se_register_side(0, se_wave_bank("side", {se_wave(22050, 10)}), 21);
    EXPECT_EQ(se_slot_count(), 2);
    EXPECT_EQ(ks_sdbk_entry(1)->in_use, 0);
}

// The words are a record of bank numbers apart from the registrations. A cleared word and an index
// outside the list both read as -1.
TEST(WaveBankSlots, EntryWords) {
    se_no_device();
    se_start(fx_sdbk_empty());
    xb_ClearColorRamEntries();
    se_register_side(0, se_wave_bank("x", {se_wave(22050, 10)}), 4);
    se_register_side(1, se_wave_bank("y", {se_wave(22050, 10)}), 9);
    EXPECT_EQ(xb_GetColorRamEntry(1), 4);
    EXPECT_EQ(xb_GetColorRamEntry(2), 9);
    EXPECT_EQ(xb_GetColorRamEntry(3), -1);
    EXPECT_EQ(xb_GetColorRamEntry(-1), -1);
    xb_SetColorRamEntry(nullptr, 0, 3, 5);  // above 2: nothing
    EXPECT_EQ(xb_GetColorRamEntry(3), -1);
    xb_ClearColorRamEntries();
    for (int e = 0; e < 3; e++) EXPECT_EQ(xb_GetColorRamEntry(e), -1);
    // Clearing the words leaves the registrations.
    EXPECT_EQ(ks_sdbk_entry(2)->in_use, 1);
    EXPECT_EQ(se_slot_count(), 2);
}

// ---- Purge and drop ----

TEST(WaveBankSlots, PurgeStopsTheSideAndDeletesItsBuffers) {
    // The null backend creates real buffers and sources without making sound, so their state can
    // be queried through OpenAL.
    ASSERT_TRUE(se_open_null());
    fx_sdbk_bytes fighter = one_cue_bank(play_track(0, 0, 1), {"pl01"});
    fx_sdbk_bytes other = one_cue_bank(play_track(0, 0, 1), {"pl00"});
    // Fighters fill the banks from 1 upwards, so other becomes bank 1 and fighter becomes bank 2,
    // matching the numbers registered below.
    se_start(fx_sdbk_empty(), {other, fighter});
    se_register_side(0, se_wave_bank("pl00", {se_wave(22050, 1000)}), 1);
    se_register_side(1, se_wave_bank("pl01", {se_wave(22050, 1000)}), 2);
    ASSERT_EQ(ks_sdbk_entry(2)->in_use, 1);
    xb_TsbQueueRequest(1, 0, 2, 1, 0);  // side 1's sound plays on through the purge of side 2
    xb_TsbQueueRequest(2, 0, 1, 1, 0);
    se_step();
    int v = -1, kept = -1;
    for (int i = 0; i < 48; i++) {
        if (!ks_se_voice(i)->serial) continue;
        // A voice remembers the list entry it was requested from, which tells the two sides apart
        // here.
        if (ks_se_voice(i)->slot == 2) v = i;
        if (ks_se_voice(i)->slot == 1) kept = i;
    }
    ASSERT_GE(v, 0);
    ASSERT_GE(kept, 0);
    const cue_track *tr = &ks_se_voice(v)->track[0];
    wave_bank_slot *wb = tr->wave_bank;
    // The buffer name is copied before the purge, because the slot that holds it is emptied and
    // the name is needed afterwards to ask OpenAL whether it still exists.
    ALuint buffer = wb->buffer[0];
    EXPECT_TRUE(alIsBuffer(buffer));
    ALint state = 0;
    alGetSourcei(tr->source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);

    // The purge has to stop the source and detach its buffer before deleting it, as OpenAL refuses
    // to delete a buffer that a source still uses. The voice goes to state 1 at once but keeps its
    // serial until the next frame frees it.
    xb_PurgeListEntry(2);
    EXPECT_EQ(ks_se_voice(v)->state, 1);
    EXPECT_EQ(tr->active, 0);
    alGetSourcei(tr->source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
    EXPECT_FALSE(alIsBuffer(buffer));
    EXPECT_EQ(se_slot_count(), 1);
    EXPECT_EQ(ks_sdbk_entry(2)->in_use, 0);
    EXPECT_EQ(xb_GetColorRamEntry(2), -1);
    // The voice of the other side keeps state 0, an active track and a playing source, so the
    // purge is limited to the entry it names.
    EXPECT_EQ(ks_se_voice(kept)->state, 0);
    const cue_track *kept_tr = &ks_se_voice(kept)->track[0];
    EXPECT_EQ(kept_tr->active, 1);
    alGetSourcei(kept_tr->source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PLAYING);
    se_step();
    EXPECT_EQ(ks_se_voice(v)->serial, 0);
    EXPECT_NE(ks_se_voice(kept)->serial, 0);
    se_close_device();
}

TEST(WaveBankSlots, DroppingAWaveBankStopsItsTracks) {
    se_no_device();
    fx_sdbk_format s;
    s.cues = {0};
    fx_sdbk_track tr;
    // Two lists in one track play from two wave banks, which gives one voice two parts that can be
    // stopped separately.
    tr.lists = {{fx_ev_play(0, 0, 0, 1)}, {fx_ev_play(0, 0, 1, 1)}};
    s.tracks = {tr};
    s.wave_banks = {"sysA", "sysB"};
    se_start(fx_sdbk(s));
    se_register_system(se_wave_bank("sysA", {se_wave(22050, 100)}), se_wave_bank("sysB", {se_wave(22050, 100)}));
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    se_step();
    int v = se_first_voice();
    ASSERT_GE(v, 0);
    // Registering sysA's address for a side drops its slot first.
    xb_SetColorRamEntry(D_007C5CE0, 4096, 1, 0);
    EXPECT_EQ(ks_se_voice(v)->track[0].active, 0);
    EXPECT_EQ(ks_se_voice(v)->track[1].active, 1);
    // The waves last about 4.5 ms (100 frames at 22050 Hz), so it is the loop on the remaining
    // part that keeps the voice alive over these frames.
    se_steps(5);
    EXPECT_NE(ks_se_voice(v)->serial, 0);
}

// ---- Name resolution ----

TEST(WaveBankSlots, NamesResolveBySixteenCharactersInSlotOrder) {
    se_no_device();
    fx_sdbk_format s;
    s.cues = {0, 1, 2};
    s.tracks = {play_track(0, 0), play_track(0, 1), play_track(0, 2)};
    // The second name is exactly 16 characters, the longest a wave bank name can be, so a
    // comparison that stopped one short or needed a terminator inside the field would show here.
    s.wave_banks = {"nothing here", "sixteen_chars_ab", "twin"};
    se_start(fx_sdbk(s));
    se_register_system(se_wave_bank("sixteen_chars_ab", {se_wave(22050, 100)}),
                       se_wave_bank("twin", {se_wave(22050, 100)}), se_wave_bank("twin", {se_wave(22050, 100)}));
    wave_bank_slot *first_twin = nullptr;
    // Two slots carry the name twin; scanning upwards finds the lower one, which is the one the
    // cue must resolve to.
    for (int i = 0; i < 8 && !first_twin; i++)
        if (ks_sdbk_slot(i)->data && strcmp(ks_sdbk_slot(i)->name, "twin") == 0) first_twin = ks_sdbk_slot(i);
    ASSERT_NE(first_twin, nullptr);

    xb_TsbQueueRequest(0, 0, 1, 1, 0);  // no match: silent
    xb_TsbQueueRequest(0, 1, 2, 1, 0);
    xb_TsbQueueRequest(0, 2, 3, 1, 0);
    se_step();
    int found[3] = {0, 0, 0};
    for (int i = 0; i < 48; i++) {
        const cue_voice *v = ks_se_voice(i);
        if (!v->serial) continue;
        // Voices are counted by cue, so a cue that started twice would be noticed as well as one
        // that did not start.
        found[v->cue]++;
        if (v->cue == 1) {
            EXPECT_STREQ(v->track[0].wave_bank->name, "sixteen_chars_ab");
        }
        if (v->cue == 2) {
            EXPECT_EQ(v->track[0].wave_bank, first_twin);
        }
    }
    EXPECT_EQ(found[0], 0);
    EXPECT_EQ(found[1], 1);
    EXPECT_EQ(found[2], 1);
}

// ---- Wave preparation ----

struct prepare_run {
    // The value given to KS_THREADS for the run: "0" prepares without workers, "2" with two.
    const char *threads;
    int null_device;
};

// In a fresh copy of this program, with KS_THREADS given in its environment:
// the pool reads it when it starts. (A process forked from this one after
// earlier cases started the pool would inherit a pool whose threads are gone.)
// Writes a report.
static void prepare_child(const prepare_run *run) {
    if (run->null_device) {
        if (!se_open_null()) ks_test_exit_now(3);
    } else {
        se_no_device();
    }
    fx_wave bad = se_wave(22050, 10);
    bad.data.push_back(0);  // an odd byte count is no whole frame
    // The helper builds mono waves, so this one starts with no frames and gets its channel count
    // and data by hand: 50 frames x 4 bytes = 200 bytes, the size reported at the end.
    fx_wave stereo = se_wave(32000, 0);
    stereo.channels = 2;
    stereo.data.assign(50 * 4, 0);  // 50 frames of two 16-bit samples
    fx_bytes wb = se_wave_bank("prep", {se_wave(22050, 100), bad, se_wave(44100, 300, 40, 200), stereo});
    fx_sdbk_format s;
    s.cues = {0, 1, 2, 3};
    s.tracks = {play_track(0, 0), play_track(1, 0), play_track(2, 0, 1), play_track(3, 0)};
    s.wave_banks = {"prep"};
    se_start(fx_sdbk(s));
    se_register_system(wb);
    wave_bank_slot *slot = nullptr;
    for (int i = 0; i < 8; i++)
        if (ks_sdbk_slot(i)->data && strcmp(ks_sdbk_slot(i)->name, "prep") == 0) slot = ks_sdbk_slot(i);
    if (!slot) ks_test_exit_now(4);
    // The second round plays the same cues again, the broken one included. It shows that a decode
    // result is kept, since the parent expects the error message once.
    for (int round = 0; round < 2; round++) {
        for (int c = 0; c < 4; c++) xb_TsbQueueRequest(0, (uint16_t)c, (uint8_t)(10 + c), 1, 0);
        se_step();
        se_steps(400);
    }
    // For the broken wave 1 the report must show rate -1 and 0 frames, which is how a failed
    // decode is marked in the slot.
    printf("job %d rate %d %d %d frames %d %d %d\n", slot->entries != nullptr, slot->rate[0], slot->rate[1],
           slot->rate[2], slot->frames[0], slot->frames[1], slot->frames[2]);
    // A null pcm pointer means that the decoded samples have been handed on. The parent expects
    // this with and without a device, while buffers exist only with one.
    printf("taken %d %d\n", slot->entries && slot->entries[0].pcm == nullptr,
           slot->entries && slot->entries[2].pcm == nullptr);
    printf("buffers %d %d %d\n", slot->buffer[0] != 0, slot->buffer[1] != 0, slot->buffer[2] != 0);
    if (run->null_device) {
        ALint points[2] = {0, 0};
        // OpenAL gives the loop as start and end in frames, not start and length: 40 and 40 + 200
        // = 240.
        alGetBufferiv(slot->buffer[2], AL_LOOP_POINTS_SOFT, points);
        printf("loop %d %d\n", points[0], points[1]);
        ALint channels = 0, frequency = 0, bytes = 0;
        alGetBufferi(slot->buffer[3], AL_CHANNELS, &channels);
        alGetBufferi(slot->buffer[3], AL_FREQUENCY, &frequency);
        alGetBufferi(slot->buffer[3], AL_SIZE, &bytes);
        printf("stereo %d %d %d\n", channels, frequency, bytes);
        se_close_device();
    }
    fflush(stdout);
}

// Skipped in an ordinary run. It does its work when the test below starts this program again with
// KS_SDBK_PREPARATION set, and its printed report is the result.
TEST(WaveBankSlots, PreparationRun) {
    const char *threads = getenv("KS_SDBK_PREPARATION");
    if (!threads) GTEST_SKIP() << "runs inside a fresh copy of this program";
    prepare_run run = {threads, getenv("KS_SDBK_NULL_DEVICE") != nullptr};
    ASSERT_STREQ(getenv("KS_THREADS"), threads);
    prepare_child(&run);
}

TEST(WaveBankSlots, PreparationWithAndWithoutWorkers) {
    // The child runs with the same variable set; skipping here keeps it from starting children of
    // its own.
    if (getenv("KS_SDBK_PREPARATION")) GTEST_SKIP();
    char self[4096];
    ASSERT_EQ(ks_sys_exe_path(self, sizeof self), 0);
    // Both thread settings are combined with both device modes, and the expected preparation
    // results are the same in all four apart from what needs a device.
    const prepare_run runs[] = {{"0", 0}, {"2", 0}, {"0", 1}, {"2", 1}};
    for (const prepare_run &run : runs) {
        SCOPED_TRACE(std::string("KS_THREADS=") + run.threads + (run.null_device ? " null" : " none"));
        // The null-device variable is tested by presence, so an empty value would count as set.
        // Runs without a device therefore pass the bare name with no equals sign.
        std::vector<std::string> env = {std::string("KS_SDBK_PREPARATION=") + run.threads,
                                        std::string("KS_THREADS=") + run.threads,
                                        run.null_device ? "KS_SDBK_NULL_DEVICE=1" : "KS_SDBK_NULL_DEVICE"};
        ks_run_result r = ks_test_run(self, {"--gtest_filter=WaveBankSlots.PreparationRun"}, env);
        ASSERT_TRUE(r.exited);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        // A skipped test also exits with status 0, so the status alone does not prove that the
        // child did the work; one passed test does.
        ASSERT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("job 1 rate 22050 -1 44100 frames 100 0 300\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("taken 1 1\n"), std::string::npos) << r.out;
        // The failure is logged once, by the decode, however often the cue plays.
        EXPECT_EQ(r.err, "se: prep wave 1: xwb entry\n");
        if (run.null_device) {
            EXPECT_NE(r.out.find("buffers 1 0 1\n"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("loop 40 240\n"), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("stereo 2 32000 200\n"), std::string::npos) << r.out;
        } else {
            EXPECT_NE(r.out.find("buffers 0 0 0\n"), std::string::npos) << r.out;
        }
    }
}

// ---- After a restore ----

struct side_state {
    sound_list_entry entry;
};

// Plays a rollback across a fighter change: the entry is saved with fighter 3, side 1 moves on to
// fighter 4 and plays, then the old entry comes back. The engine must end the sound of fighter 4
// and register the wave bank of fighter 3 again.
TEST(WaveBankSlots, RestoreAfterSideTwoChangedFighters) {
    ASSERT_TRUE(se_open_null());
    fx_sdbk_bytes f3 = one_cue_bank(play_track(0, 0, 1), {"pl03"});
    fx_sdbk_bytes f4 = one_cue_bank(play_track(0, 0, 1), {"pl04"});
    se_start(fx_sdbk_empty(), {{}, {}, f3, f4});
    fx_bytes wb3 = se_wave_bank("pl03", {se_wave(22050, 500)});
    fx_bytes wb4 = se_wave_bank("pl04", {se_wave(22050, 700)});
    se_register_side(1, wb3, 3);
    // A copy by value stands for the saved state; a pointer would follow the change to fighter 4.
    sound_list_entry saved = *ks_sdbk_entry(2);

    se_register_side(1, wb4, 4);
    xb_TsbQueueRequest(2, 0, 1, 1, 0);
    se_step();
    int v = se_first_voice();
    ASSERT_GE(v, 0);
    EXPECT_STREQ(ks_se_voice(v)->track[0].wave_bank->name, "pl04");

    // The restore puts the entry back; the buffer is outside the state, so
    // the test puts the restored fighter's bytes back itself.
    *ks_sdbk_entry(2) = saved;
    memset(se_side_buffer(1), 0, 4096);
    memcpy(se_side_buffer(1), wb3.data(), wb3.size());
    // The entry and the buffer must both be back before this call, because the slot is registered
    // again from the bytes found at that address.
    ks_se_state_restored();
    EXPECT_EQ(ks_se_voice(v)->state, 1);
    ASSERT_EQ(se_slot_count(), 1);
    EXPECT_STREQ(ks_sdbk_slot(0)->name, "pl03");
    EXPECT_EQ(ks_sdbk_slot(0)->size, saved.size);
    // This frame frees the stopped voice. Without it the search for the first voice in use could
    // find the old one instead of the new request.
    se_step();
    xb_TsbQueueRequest(2, 0, 1, 1, 0);
    se_step();
    v = se_first_voice();
    ASSERT_GE(v, 0);
    EXPECT_STREQ(ks_se_voice(v)->track[0].wave_bank->name, "pl03");
    se_close_device();
}

// A restore that finds entry and registration in agreement must leave the running sound alone: the
// voice stays in state 0 and the buffer keeps its name, so nothing is decoded or uploaded again.
TEST(WaveBankSlots, RestoreWithNothingChangedKeepsSlotAndBuffers) {
    ASSERT_TRUE(se_open_null());
    fx_sdbk_bytes f1 = one_cue_bank(play_track(0, 0), {"pl01"});
    se_start(fx_sdbk_empty(), {f1});
    se_register_side(0, se_wave_bank("pl01", {se_wave(22050, 500)}), 1);
    xb_TsbQueueRequest(1, 0, 1, 1, 0);
    se_step();
    int v = se_first_voice();
    ASSERT_GE(v, 0);
    wave_bank_slot *slot = ks_se_voice(v)->track[0].wave_bank;
    ALuint buffer = slot->buffer[0];
    ASSERT_NE(buffer, 0u);
    ks_se_state_restored();
    EXPECT_EQ(ks_se_voice(v)->state, 0);
    EXPECT_EQ(se_slot_count(), 1);
    EXPECT_EQ(slot->buffer[0], buffer);
    EXPECT_TRUE(alIsBuffer(buffer));
    se_close_device();
}

TEST(WaveBankSlots, RestoreCorrectsAnInUseFlagThatDisagrees) {
    se_no_device();
    se_start(fx_sdbk_empty());
    se_register_side(0, se_wave_bank("pl01", {se_wave(22050, 500)}), 1);
    ASSERT_EQ(se_slot_count(), 1);
    // Restored as not in use while registered: the slot goes.
    ks_sdbk_entry(1)->in_use = 0;
    ks_se_state_restored();
    EXPECT_EQ(se_slot_count(), 0);
    // Restored as in use while nothing is registered: registered again.
    ks_sdbk_entry(1)->in_use = 1;
    // The side buffer still holds the wave bank copied at the start, so the engine can register it
    // again without a new copy.
    ks_se_state_restored();
    EXPECT_EQ(se_slot_count(), 1);
    EXPECT_STREQ(ks_sdbk_slot(0)->name, "pl01");
    // Side 0 (the system list) is never touched by a restore.
    ks_sdbk_entry(0)->in_use = 1;
    ks_se_state_restored();
    EXPECT_EQ(se_slot_count(), 1);
}
