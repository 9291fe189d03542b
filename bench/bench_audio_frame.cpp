// The audio part of one host frame (the cue engine's frame, then the stream
// pump) with all five stream players playing 48 kHz stereo and 48 cue voices
// of four live tracks each (envelope, pitch LFO and volume ramp all acting,
// so every source is updated every frame) on OpenAL Soft's null device,
// paced at the frame period; the waits are not timed.
// Goal: a mean of at most 3 % of the 16,778,667 ns period.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_probe.h"
#include "color_ram.h"
#include "fixtures/fx_sdbk.h"
#include "fixtures/fx_sound.h"
#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_common.h"
#include "ks_files.h"
#include "ks_frame.h"
#include "ks_port.h"
#include "ks_sdbk.h"
#include "ks_se.h"
#include "ks_sound.h"

static const long k_period_ns = 16778667;

static fx_bytes looping_stream(uint32_t frames, uint32_t period) {
    fx_adx_format s;
    s.channels = 2;
    s.rate = 48000;
    s.loop = 1;
    s.loop_end = frames;
    std::vector<int16_t> sig = fx_signal(frames, 2, period, 12000);
    return fx_adx_encode(s, sig.data(), frames);
}

// Four archive members for the ADX players and the opening-style AIX file
// beside this program; returns 0 when everything is ready.
static int start_five_players(void) {
    char exe[4096];
    if (ks_exe_dir(exe, sizeof exe) != 0) return -1;
    std::string audio = std::string(exe) + "/data/audio";
    ks_fix_mkdirs(audio);
    fx_bytes aix = fx_aix_file({looping_stream(48000 * 20, 300)}, 4096);
    if (ks_fix_write_file(audio + "/BENCH.aix", std::string(aix.begin(), aix.end())) != 0) return -1;
    ks_fix_afs a;
    for (int i = 0; i < 4; i++) {
        fx_bytes m = looping_stream(48000 * 20, 200 + 17 * i);
        a.members.push_back(ks_fix_afs_file("m" + std::to_string(i), std::string(m.begin(), m.end())));
    }
    std::string path = std::string(exe) + "/bench_audio.afs";
    if (ks_fix_afs_write(path, a) != 0 || ks_files_open_path(path.c_str()) != 0) return -1;
    for (int i = 0; i < 4; i++) ADXT_StartAfs(ADXT_Create(2, nullptr, 0), 0, i);
    AIXP p = AIXP_Create(3, 2, nullptr, 0);
    xb_aixp_StartFnameSurround(p, "BENCH.aix");
    return AIXP_GetStat(p) == 2 ? 0 : -1;
}

// 21 banks beside this program; the system bank's cue 0 plays four looping
// tracks, each with an envelope, a pitch LFO and a ramp longer than the run.
static int write_banks(void) {
    char exe[4096];
    if (ks_exe_dir(exe, sizeof exe) != 0) return -1;
    fx_sdbk_track tr;
    for (int t = 0; t < 4; t++)
        tr.lists.push_back({fx_ev_play(0, 0, 0, 1), fx_ev_envelope(0, 20000, 20000, 20000, 100, 128),
                            fx_ev_lfo(0, 0, 180, 20), fx_ev_ramp(0, -1200, 60000),
                            fx_ev_mix(0, {{0, -100}, {1, -200}, {2, -300}})});
    fx_sdbk_format s;
    s.cues = {0};
    s.tracks = {tr};
    s.wave_banks = {"bench"};
    std::vector<fx_sdbk_bytes> banks(21, fx_sdbk_empty());
    banks[0] = fx_sdbk(s);
    return fx_sdbk_write_folder(exe, banks);
}

// 48 voices of cue 0 (one group each, spread over the pan range), started
// before the timed frames.
static int start_voices(void) {
    if (write_banks() != 0) return -1;
    xb_InitSoundBankList();
    fx_wave w;
    w.channels = 2;
    w.rate = 48000;
    w.data.assign(48000 * 4, 0);
    w.loop_length = (uint32_t)w.data.size();
    fx_wbnd_format wb;
    memcpy(wb.name, "bench", 6);
    wb.waves = {w};
    fx_bytes bank = fx_wbnd(wb);
    memcpy(D_007C5CE0, bank.data(), bank.size());
    xb_SetColorRamEntry(nullptr, 0, 0, 0);
    for (int i = 0; i < KS_SE_VOICES; i++) xb_TsbQueueRequest(0, 0, (uint8_t)i, 1, i * 64 / 47 - 32);
    ks_port_frame++;
    ks_se_frame();
    int live = 0;
    for (int i = 0; i < KS_SE_VOICES; i++)
        for (int t = 0; t < KS_SE_TRACKS; t++) live += ks_se_voice(i)->track[t].active;
    return live == KS_SE_VOICES * KS_SE_TRACKS ? 0 : -1;
}

static void BM_AudioFrame(benchmark::State &state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    xb_CreateDirectSound();
    if (!ks_sound_ready() || start_five_players() != 0 || start_voices() != 0) {
        state.SkipWithError("no null device, players or voices");
        return;
    }
    struct timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    double most = 0, sum = 0;
    for (auto _ : state) {
        next.tv_nsec += k_period_ns;
        if (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            next.tv_sec++;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        ks_port_frame++;
        auto t0 = std::chrono::steady_clock::now();
        ks_se_frame();
        ks_sound_pump();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        sum += s;
        most = s > most ? s : most;
    }
    state.counters["mean_share_pct"] = 100.0 * (sum / (double)state.iterations()) / (k_period_ns * 1e-9);
    state.counters["max_share_pct"] = 100.0 * most / (k_period_ns * 1e-9);
    ks_sound_shutdown();
}
BENCHMARK(BM_AudioFrame)->UseManualTime()->Iterations(600)->Apply(ks_bench_fixed_iterations)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
