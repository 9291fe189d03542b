/*
 * Builds silent wave banks and a folder of 21 sound banks, starts the sound engine on them and
 * drives it frame by frame. A test picks its OpenAL mode first, then starts the engine, then
 * registers wave banks, whose bytes are copied into the game's buffers before the registering
 * call. The device and context opened for the null backend are shared state, released by the
 * closing call.
 */
#include "se_support.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <stdlib.h>
#include <string.h>

#include "color_ram.h"
#include "ks_frame.h"
#include "ks_sdbk.h"
#include "ks_se.h"
#include "support/ks_test_run.h"

static ALCdevice *s_test_dev;
static ALCcontext *s_test_ctx;

// Sizes are stored in bytes, 2 a frame: a loop of 200 frames from frame 40 becomes start 80,
// length 400.
fx_wave se_wave(uint32_t rate, uint32_t frames, uint32_t loop_start, uint32_t loop_length) {
    fx_wave w;
    w.rate = rate;
    w.data.assign((size_t)frames * 2, 0);
    w.loop_start = loop_start * 2;
    w.loop_length = loop_length * 2;
    return w;
}

fx_bytes se_wave_bank(const char *name, const std::vector<fx_wave> &waves) {
    fx_wbnd_format s;
    memset(s.name, 0, sizeof s.name);
    memcpy(s.name, name, strnlen(name, 16));
    s.waves = waves;
    return fx_wbnd(s);
}

std::string se_start(const fx_sdbk_bytes &system, const std::vector<fx_sdbk_bytes> &fighters) {
    std::string root = ks_test_temp_dir("se");
    std::vector<fx_sdbk_bytes> banks(21, fx_sdbk_empty());
    banks[0] = system;
    for (size_t i = 0; i < fighters.size() && i < 20; i++)
        if (!fighters[i].empty()) banks[i + 1] = fighters[i];
    fx_sdbk_write_folder(root, banks);
    ks_sdbk_unload_all();
    ks_se_init(root.c_str());
    // The engine has read its banks by now, so the folder can go; the returned path names a folder
    // that is no longer on disk.
    ks_test_remove_tree(root);
    return root;
}

static void fill(uint8_t *dst, size_t cap, const fx_bytes &src) {
    // Clearing first keeps the tail of a longer earlier bank out of the buffer; a source larger
    // than cap is cut.
    memset(dst, 0, cap);
    if (!src.empty()) memcpy(dst, src.data(), src.size() < cap ? src.size() : cap);
}

void se_register_system(const fx_bytes &a, const fx_bytes &b, const fx_bytes &c) {
    fill(D_007C5CE0, sizeof D_007C5CE0, a);
    fill(D_00881400, sizeof D_00881400, b);
    fill(D_00B84200, sizeof D_00B84200, c);
    xb_SetColorRamEntry(nullptr, 0, 0, 0);
}

uint8_t *se_side_buffer(int side) { return D_009CA4C0 + (size_t)side * COLOR_FILE_SIDE_WAVE_BANK; }

void se_register_side(int side, const fx_bytes &wave_bank, int32_t bank) {
    fill(se_side_buffer(side), COLOR_FILE_SIDE_WAVE_BANK, wave_bank);
    xb_SetColorRamEntry(se_side_buffer(side), (int32_t)wave_bank.size(), side + 1, bank);
}

int32_t se_step(void) {
    ks_port_frame++;
    ks_se_frame();
    return (int32_t)ks_port_frame;
}

void se_steps(int n) {
    for (int i = 0; i < n; i++) se_step();
}

void se_no_device(void) { setenv("ALSOFT_DRIVERS", "none", 1); }

int se_open_null(void) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    s_test_dev = alcOpenDevice(nullptr);
    if (!s_test_dev) return 0;
    s_test_ctx = alcCreateContext(s_test_dev, nullptr);
    return s_test_ctx && alcMakeContextCurrent(s_test_ctx);
}

void se_close_device(void) {
    // The engine shuts down while its context is still current, because deleting sources and
    // buffers needs one. The context is then released before it is destroyed, and destroyed before
    // its device closes.
    ks_se_shutdown();
    alcMakeContextCurrent(nullptr);
    if (s_test_ctx) alcDestroyContext(s_test_ctx);
    if (s_test_dev) alcCloseDevice(s_test_dev);
    s_test_ctx = nullptr;
    s_test_dev = nullptr;
}

int se_slot_count(void) {
    int n = 0;
    for (int i = 0; i < 8; i++) n += ks_sdbk_slot(i)->data != nullptr;
    return n;
}

int se_first_voice(void) {
    for (int i = 0; i < 48; i++)
        if (ks_se_voice(i)->serial) return i;
    return -1;
}
