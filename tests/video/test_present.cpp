// The presentation over a recording fake renderer: run-again and sync-test
// frames, the render thread and its hand-over, posted calls, failures on the
// thread, screenshots and dumps, and the hand-over copy. Every case that
// starts the thread or ends the process runs in a child process.
#include <gtest/gtest.h>
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "fixtures/ks_fix_frame.h"
#include "fixtures/ks_fix_trap.h"
#include "import/ks_canvas.h"
#include "ks_pace.h"
#include "ks_video.h"
#include "present_fakes.h"
#include "render/ks_gfx.h"
#include "support/ks_test_run.h"

namespace {

// Presents frames first..first+n-1, each list marked by its clear colour.
void present_frames(uint32_t first, int n) {
    for (int i = 0; i < n; i++) {
        // The fake renderer's call names carry this number, as in "present_list 6", so a test can
        // tell which frame reached it. It also shows up in the pictures read back.
        fake_list()->clear_colour = first + (uint32_t)i;
        ks_video_present();
    }
}

// Sets a known environment before ks_video_init, so that settings of the calling shell cannot
// change a case. A null thread_env removes KS_RENDER_THREAD, which tests the default. The fakes
// are reset before the init. Tests that need pacing, shots or dumps set their variables after this
// call.
void start(const char *thread_env) {
    setenv("KS_HEADLESS", "1", 1);
    unsetenv("KS_PACE");
    unsetenv("KS_RENDERER");
    if (thread_env) setenv("KS_RENDER_THREAD", thread_env, 1);
    else unsetenv("KS_RENDER_THREAD");
    present_fakes_reset();
    ks_video_init(640, 448);
}

TEST(PresentThread, WantedTable) {
    // Just the exact text "0" turns the thread off: "00" and the empty string still want it. With
    // a single core the answer is 0 even when the variable says "1".
    struct {
        const char *env;
        int cores, want;
    } cases[] = {{nullptr, 8, 1}, {"0", 8, 0}, {"00", 8, 1}, {"1", 8, 1}, {"", 8, 1},
                 {nullptr, 1, 0}, {"1", 1, 0}, {"0", 1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ks_video_thread_wanted(c.env, c.cores), c.want) << (c.env ? c.env : "unset") << " " << c.cores;
}

// ---- direct presentation (KS_RENDER_THREAD=0) ----

ks_run_result run_child(void (*fn)(void *), void *arg = nullptr) { return ks_test_child(fn, arg, 60); }

// A failed EXPECT inside a child does not reach the gtest of this process. The child bodies
// therefore end with _Exit(3) when they have failures, and the status check here turns that into a
// failure with the child's output as its message.
void expect_clean(const ks_run_result &r) {
    EXPECT_EQ(r.exited, 1) << r.err;
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}

TEST(Present, RunAgainFramesNeitherPresentNorPaceNorCount) {
    expect_clean(run_child([](void *) {
        start("0");
        setenv("KS_PACE", "1", 1);
        // Static, so that the lambdas below can use it without a capture and still convert to
        // plain function pointers. It counts clock reads, so 0 means that pacing was not reached
        // at all.
        static int reads;
        ks_pace_use_clock([]() -> uint64_t { return 1000 + (uint64_t)reads++; }, [](uint64_t) {});
        g_fake.resim = 1;
        present_frames(1, 5);
        EXPECT_EQ(fake_count("present_list"), 0);
        EXPECT_EQ(ks_video_presented(), 0);
        EXPECT_EQ(reads, 0);
        // Run-again frames still pass through both frame hooks of the fake, once each, although
        // nothing is shown.
        EXPECT_EQ(g_fake.ready, 5);
        EXPECT_EQ(g_fake.done, 5);
        g_fake.resim = 0;
        present_frames(6, 1);
        EXPECT_EQ(fake_count("present_list 6"), 1);
        EXPECT_EQ(reads, 1);  // the first paced frame starts the clock
        EXPECT_EQ(ks_video_presented(), 1);
        if (testing::Test::HasFailure()) _Exit(3);
    }));
}

TEST(Present, SyncTestShowsEveryThirtiethFrameUnpaced) {
    expect_clean(run_child([](void *) {
        start("0");
        setenv("KS_PACE", "1", 1);
        static int reads;
        ks_pace_use_clock([]() -> uint64_t { return 1000 + (uint64_t)reads++; }, [](uint64_t) {});
        g_fake.sync_testing = 1;
        // Frames 0 to 60 are 61 frames, of which 0, 30 and 60 reach the renderer. Unlike run-again
        // frames, the skipped ones do count as presented.
        present_frames(0, 61);
        EXPECT_EQ(fake_count("present_list"), 3);
        EXPECT_EQ(fake_count("present_list 0"), 1);
        EXPECT_EQ(fake_count("present_list 30"), 1);
        EXPECT_EQ(fake_count("present_list 60"), 1);
        EXPECT_EQ(ks_video_presented(), 61);
        EXPECT_EQ(reads, 0);
        EXPECT_EQ(g_fake.done, 61);
        if (testing::Test::HasFailure()) _Exit(3);
    }));
}

TEST(Present, ZeroPresentsDirectlyWithTheScreenFilter) {
    expect_clean(run_child([](void *) {
        start("0");
        g_fake.filter = 2;
        present_frames(1, 3);
        EXPECT_EQ(fake_count_on_main("present_list"), 3);
        EXPECT_EQ(fake_count("present_list 3 copy"), 0);  // the live list itself
        // The filter is set again for each frame, here three times for three frames.
        EXPECT_EQ(fake_count("set_filter 2"), 3);
        EXPECT_EQ(fake_count("make_current"), 0);
        if (testing::Test::HasFailure()) _Exit(3);
    }));
}

TEST(Present, DirectFailureIsFatal) {
    ks_run_result r = run_child([](void *) {
        start("0");
        // Matches the clear colour of the second frame, as present_frames numbers these 1, 2 and
        // 3. The same number comes back in the "device lost at 2" message.
        g_fake.fail_at_clear = 2;
        present_frames(1, 3);
    });
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("stopped: video: device lost at 2\n"), std::string::npos) << r.err;
}

// ---- the render thread ----

void thread_case(void *env) {
    start((const char *)env);
    present_frames(1, 4);
    ks_video_set_aspect(1.5f);
    // Shutdown comes before the checks, so that the thread is done with frame 4 and the posted
    // aspect when the calls are counted.
    ks_video_shutdown();
    EXPECT_EQ(fake_count("present_list"), 4);
    EXPECT_EQ(fake_count_on_main("present_list"), 0);
    EXPECT_EQ(fake_count("present_list 4 copy"), 1);
    EXPECT_EQ(fake_count_on_main("set_aspect 1.5000"), 0);
    // The context moves to the thread and back at the end.
    std::vector<std::string> mc;
    for (const std::string &c : g_fake.calls)
        if (c.rfind("make_current", 0) == 0) mc.push_back(c);
    // The whole sequence has to match. A context can be current on one thread at a time, so each
    // "1" must follow a "0" from the side that had it.
    EXPECT_EQ(mc, (std::vector<std::string>{"make_current 0", "make_current 1", "make_current 0", "make_current 1"}));
    if (testing::Test::HasFailure()) _Exit(3);
}

TEST(PresentThread, OneAndDoubleZeroStartTheThread) {
    expect_clean(run_child(thread_case, (void *)"1"));
    expect_clean(run_child(thread_case, (void *)"00"));
    expect_clean(run_child(thread_case, nullptr));
}

TEST(PresentThread, FailedStartPresentsDirectlyAndTriesAgain) {
    ks_run_result r = run_child([](void *) {
        start("1");
        // No thread stack can be had: the start fails.
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        // 1 << 44 bytes are 16 TiB. The changed default applies to threads created later without
        // attributes of their own, so it makes the start inside ks_video_present fail.
        pthread_attr_setstacksize(&huge, (size_t)1 << 44);
        pthread_setattr_default_np(&huge);
        present_frames(1, 1);
        EXPECT_EQ(fake_count_on_main("present_list 1"), 1);
        pthread_attr_t normal;
        pthread_attr_init(&normal);
        // An ordinary 8 MiB stack is put back before frame 2, so the next attempt succeeds: frame
        // 1 is shown on the main thread, frames 2 and 3 on the render thread.
        pthread_attr_setstacksize(&normal, (size_t)8 << 20);
        pthread_setattr_default_np(&normal);
        present_frames(2, 2);
        ks_video_shutdown();
        EXPECT_EQ(fake_count_on_main("present_list"), 1);
        EXPECT_EQ(fake_count("present_list 3 copy"), 1);
        if (testing::Test::HasFailure()) _Exit(3);
    });
    expect_clean(r);
    size_t at = r.err.find("video: no render thread: ");
    EXPECT_NE(at, std::string::npos) << r.err;
    // Searching from at + 1 skips the first hit, so a second message anywhere later fails the
    // test.
    EXPECT_EQ(r.err.find("video: no render thread", at + 1), std::string::npos) << "once only";
}

TEST(PresentThread, FailureOnTheThreadStopsAtTheNextHandOver) {
    ks_run_result r = run_child([](void *) {
        start("1");
        g_fake.fail_at_clear = 2;
        present_frames(1, 2);
        // Frame 2 fails on the thread, yet this line is still printed: the main thread learns of
        // the failure when it hands over frame 3. The search below spans both lines of text, so
        // nothing may come between them.
        fprintf(stderr, "after frame 2\n");
        present_frames(3, 1);
        fprintf(stderr, "not reached\n");
    });
    EXPECT_EQ(r.exited, 1);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("after frame 2\nstopped: video: device lost at 2\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("not reached"), std::string::npos);
}

TEST(PresentThread, PostedCallsRunOnTheThread) {
    expect_clean(run_child([](void *) {
        start("1");
        present_frames(1, 1);
        ks_video_set_aspect(0.0f);
        canvas c = {2, 2, nullptr};
        ks_video_present_canvas(&c);
        present_frames(2, 1);
        // These counts are taken before the shutdown, so both posted calls must have run by the
        // time frame 2 has been handed over.
        EXPECT_EQ(fake_count("set_aspect 0.0000"), 1);
        EXPECT_EQ(fake_count_on_main("set_aspect"), 0);
        EXPECT_EQ(fake_count("present_canvas"), 1);
        EXPECT_EQ(fake_count_on_main("present_canvas"), 0);
        ks_video_shutdown();
        // In order: each posted call waited for the frame before it.
        std::vector<std::string> order;
        // Keeps the frames, the canvas and the posted aspect; other recorded calls, such as
        // make_current, would blur the order being tested.
        for (const std::string &s : g_fake.calls)
            if (s.rfind("present", 0) == 0 || s.rfind("set_aspect 0", 0) == 0) order.push_back(s);
        EXPECT_EQ(order, (std::vector<std::string>{"present_list 1 copy", "set_aspect 0.0000", "present_canvas",
                                                   "present_list 2 copy"}));
        if (testing::Test::HasFailure()) _Exit(3);
    }));
}

// ---- screenshots and dumps ----

std::string s_dir;

// Runs in the child, so the test process keeps its own working folder. Status 4 tells a failed
// set-up from a failed check, which gives 3.
void in_temp_dir(void) {
    if (chdir(s_dir.c_str()) != 0) _Exit(4);
}

TEST(PresentShots, ShotWritesTheFrameAfterTheRequest) {
    for (const char *thread : {"0", "1"}) {
        s_dir = ks_test_temp_dir("shot");
        ks_run_result r = run_child(
            [](void *t) {
                in_temp_dir();
                start((const char *)t);
                // Set after ks_video_init has run, so the variable has to be read later than that.
                // The request names frame 120 and the picture is of frame 121, with the thread and
                // without it.
                setenv("KS_SHOT", "120:a.ppm", 1);
                present_frames(0, 125);
                ks_video_shutdown();
            },
            (void *)thread);
        expect_clean(r);
        EXPECT_NE(r.err.find("video: frame 121 written to a.ppm\n"), std::string::npos) << r.err;
        std::string ppm = ks_test_read_file(s_dir + "/a.ppm");
        std::string want = "P6\n2 2\n255\n";
        for (int i = 0; i < 4; i++) want += std::string("\x79\x14\x1e", 3);  // frame 121 = 0x79
        EXPECT_EQ(ppm, want) << "thread " << thread;
        ks_test_remove_tree(s_dir);
    }
}

TEST(PresentShots, ShotWithoutColonWritesNothing) {
    s_dir = ks_test_temp_dir("shot");
    ks_run_result r = run_child([](void *) {
        in_temp_dir();
        start("0");
        setenv("KS_SHOT", "5", 1);
        present_frames(0, 10);
        // Without a colon there is no file name, and the request is dropped before the screen is
        // even read.
        EXPECT_EQ(fake_count("read_screen"), 0);
        if (testing::Test::HasFailure()) _Exit(3);
    });
    expect_clean(r);
    EXPECT_EQ(r.err.find("written"), std::string::npos);
    ks_test_remove_tree(s_dir);
}

TEST(PresentShots, ShotThatCannotBeWrittenSaysNothing) {
    ks_run_result r = run_child([](void *) {
        start("0");
        setenv("KS_SHOT", "2:/nonexistent-folder/a.ppm", 1);
        present_frames(0, 5);
        // The screen is still read for the request; it is the write that fails, and the empty
        // stderr checked below shows that this goes unreported.
        EXPECT_EQ(fake_count("read_screen"), 2);
        if (testing::Test::HasFailure()) _Exit(3);
    });
    expect_clean(r);
    EXPECT_EQ(r.err, "");
}

TEST(Present, WaitFramePacesOnlyWhenPacingIsOn) {
    expect_clean(run_child([](void *) {
        start("0");
        static int reads;
        ks_pace_use_clock([]() -> uint64_t { return 1000 + (uint64_t)reads++; }, [](uint64_t) {});
        ks_video_wait_frame();  // headless without KS_PACE
        EXPECT_EQ(reads, 0);
        setenv("KS_PACE", "1", 1);
        ks_video_wait_frame();
        EXPECT_EQ(reads, 1);
        unsetenv("KS_HEADLESS");
        unsetenv("KS_PACE");
        ks_video_wait_frame();
        // A lower bound, because the clock was started by the wait before. This wait has a
        // deadline to reach, and the fake time gains 1 ns per read while the fake sleep adds
        // nothing, so there can be many reads.
        EXPECT_GE(reads, 2);
        if (testing::Test::HasFailure()) _Exit(3);
    }));
}

TEST(PresentShots, EveryNthFrameFromAndTo) {
    s_dir = ks_test_temp_dir("every");
    ks_run_result r = run_child([](void *) {
        in_temp_dir();
        if (system("mkdir out") != 0) _Exit(4);
        start("0");
        setenv("KS_SHOT_EVERY", "60:out", 1);
        setenv("KS_SHOT_FROM", "600", 1);
        setenv("KS_SHOT_TO", "720", 1);
        present_frames(0, 800);
    });
    expect_clean(r);
    EXPECT_EQ(r.err, "");
    for (const char *name : {"000600.ppm", "000660.ppm", "000720.ppm"}) {
        std::string ppm = ks_test_read_file(s_dir + "/out/" + name);
        // The header "P6\n2 2\n255\n" takes 11 bytes, and 2 x 2 pixels of three bytes take 12.
        ASSERT_EQ(ppm.size(), 11u + 12u) << name;
        int frame = atoi(name);
        // The first picture byte holds the low byte of the frame number: for frame 600 that is 600
        // - 512 = 88.
        EXPECT_EQ((uint8_t)ppm[11], (uint8_t)frame) << name;  // the picture of that very frame
    }
    // All three are multiples of 60, so it is the from and to limits that keep them out; 540 and
    // 780 are the nearest on either side.
    for (const char *name : {"000000.ppm", "000540.ppm", "000780.ppm"})
        EXPECT_EQ(access((s_dir + "/out/" + name).c_str(), F_OK), -1) << name;
    ks_test_remove_tree(s_dir);
}

TEST(PresentShots, DumpQuadsAndTextures) {
    s_dir = ks_test_temp_dir("dump");
    ks_run_result r = run_child([](void *) {
        in_temp_dir();
        start("0");
        frame_list *l = fake_list();
        uint32_t argb[4] = {0xff112233, 0xff445566, 0xff778899, 0xffaabbcc};
        uint8_t idx[4] = {1, 2, 3, 4};
        ks_fix_texture_argb(l, 3, 2, 2, argb);
        ks_fix_texture_indexes(l, 7, 2, 2, idx);
        setenv("KS_DUMP_QUADS", "1", 1);
        setenv("KS_DUMP_TEX", "1", 1);
        // Frame 0 comes before the frame asked for and must print nothing, so the expected text
        // starts with the first "--". Frame 2 at the end checks the same for a later frame.
        present_frames(0, 1);
        fprintf(stderr, "--\n");
        ks_fix_rect(l, ks_fix_state(), 10, 20, 30, 40, 0.5f, 0x80FF0000);
        quad_batch t = ks_fix_textured(3);
        t.address_u = 3;
        ks_fix_rect(l, t, 0, 0, 2, 2, 0.25f, 0xFFFFFFFF, 0, 0, 1, 1);
        // The screen copy sits between the second and third quads, and the third is the one
        // printed with "(over)".
        ks_fix_copy(l, 0, 0, 640, 448);
        ks_fix_rect(l, ks_fix_textured(7), 4, 4, 6, 6, 0.5f, 0xFF00FF00, 0, 0, 1, 1);
        present_frames(1, 1);
        fprintf(stderr, "--\n");
        present_frames(2, 1);
    });
    expect_clean(r);
    // Positions print half a pixel up and left of the rects given, so 10,20 becomes 9.500,19.500.
    // Texture coordinates print in texels: 1 across a 2x2 texture reads 2.000.
    std::string want =
        "--\n"
        "quad b0 tex 0 (0x0) pos 9.500,19.500-29.500,39.500 uv 0.000,0.000-0.000,0.000 rect "
        "0.000,0.000-0.000,0.000 col 80FF0000 addr 1\n"
        "quad b1 tex 3 (2x2) pos -0.500,-0.500-1.500,1.500 uv 0.000,0.000-2.000,2.000 rect "
        "0.000,0.000-2.000,2.000 col FFFFFFFF addr 3\n"
        "quad b2 tex 7 (2x2) pos 3.500,3.500-5.500,5.500 uv 0.000,0.000-2.000,2.000 rect "
        "0.000,0.000-2.000,2.000 col FF00FF00 addr 1 (over)\n"
        "--\n";
    EXPECT_EQ(r.err, want);
    EXPECT_EQ(ks_test_read_file(s_dir + "/tex003.ppm"),
              std::string("P6\n2 2\n255\n\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc", 23));
    // The lengths are given because the text holds zero bytes, where a plain C string would end.
    // 14 bytes are the 11 of the header and the first pixel, index 1 written as 1, 0, 0.
    EXPECT_EQ(ks_test_read_file(s_dir + "/tex007i.ppm").substr(0, 14), std::string("P6\n2 2\n255\n\x01\x00\x00", 14));
    ks_test_remove_tree(s_dir);
}

// A link (to a user's file or dangling), a fifo or a folder at a
// screenshot's or a texture dump's name is said in one line and left alone;
// the frames go on.
TEST(PresentShots, ALinkFifoOrFolderAtAPicturesNameIsLeftAlone) {
    for (int trap = 0; trap < KS_FIX_TRAPS; trap++) {
        SCOPED_TRACE(ks_fix_trap_name(trap));
        s_dir = ks_test_temp_dir("shot_trap");
        ks_fix_trap shot, dump;
        ASSERT_EQ(ks_fix_trap_set(&shot, trap, s_dir + "/a.ppm", s_dir + "/user_a"), 0);
        ASSERT_EQ(ks_fix_trap_set(&dump, trap, s_dir + "/tex003.ppm", s_dir + "/user_t"), 0);
        // A shorter limit than run_child's 60: a plain open of a fifo for writing waits for a
        // reader, and such a hang should fail soon.
        ks_run_result r = ks_test_child(
            [](void *) {
                in_temp_dir();
                start("0");
                uint32_t argb[4] = {0xff112233, 0xff445566, 0xff778899, 0xffaabbcc};
                ks_fix_texture_argb(fake_list(), 3, 2, 2, argb);
                setenv("KS_DUMP_TEX", "0", 1);
                setenv("KS_SHOT", "3:a.ppm", 1);
                present_frames(0, 8);
                fprintf(stderr, "frames ran\n");
            },
            nullptr, 10);
        expect_clean(r);
        const std::string said = std::string(" ") + ks_fix_trap_said(trap) + "; not written\n";
        // Compares the whole of stderr. The texture dump is asked for at frame 0 and the shot at
        // frame 3, which fixes the order of the two lines, and "frames ran" shows that neither
        // stopped the program.
        EXPECT_EQ(r.err, "video: tex003.ppm" + said + "video: a.ppm" + said + "frames ran\n");
        EXPECT_EQ(ks_fix_trap_changed(shot), "");
        EXPECT_EQ(ks_fix_trap_changed(dump), "");
        ks_test_remove_tree(s_dir);
    }
}

// ---- the hand-over copy ----

TEST(PresentCopy, OnlyChangedTexturesAndPalettesAreCopiedAndArraysNeverShrink) {
    frame_list *l = ks_fix_frame_new();
    // Zeroed, so the copy starts without buffers and the first ks_video_copy_list has to fill in
    // everything.
    frame_list *copy = (frame_list *)calloc(1, sizeof(frame_list));
    uint32_t argb[16] = {0xff010203};
    ks_fix_texture_argb(l, 1, 4, 4, argb);
    ks_fix_texture_argb(l, 2, 2, 2, argb);
    uint32_t pal[2] = {0xff00ff00, 0xffff0000};
    ks_fix_palette(l, 5, pal, 2);
    // Each rect adds four vertices, so 300 of them give the 1200 checked below.
    for (int i = 0; i < 300; i++) ks_fix_rect(l, ks_fix_state(), (float)i, 0, (float)i + 1, 1, 0.5f, 0xff000000);
    ks_video_copy_list(copy, l);
    EXPECT_EQ(memcmp(copy->textures[1].rgba, l->textures[1].rgba, 64), 0);
    EXPECT_EQ(memcmp(copy->palettes[5].rgba, l->palettes[5].rgba, 1024), 0);
    EXPECT_EQ(copy->vertex_count, 1200u);
    EXPECT_EQ(memcmp(copy->vertices, l->vertices, 1200 * sizeof(quad_vertex)), 0);
    uint32_t vcap = copy->vertex_capacity;
    EXPECT_GE(vcap, 1200u);

    // Unchanged entries are not touched: a write into the copy survives.
    uint8_t *tex1 = copy->textures[1].rgba, *tex2 = copy->textures[2].rgba;
    // These marks differ from the source on purpose. A mark that survives the next copy shows that
    // its entry was skipped; one that is gone shows that it was copied again.
    tex1[0] = 0x77;
    copy->palettes[5].rgba[0] = 0x66;
    ks_fix_texture_argb(l, 2, 2, 2, argb);  // new serial, same size: same buffer, new pixels
    copy->textures[2].rgba[0] = 0x55;
    ks_fix_frame_reset(l);
    ks_fix_rect(l, ks_fix_state(), 0, 0, 1, 1, 0.5f, 0xff000000);
    ks_video_copy_list(copy, l);
    EXPECT_EQ(copy->textures[1].rgba, tex1);
    EXPECT_EQ(tex1[0], 0x77);
    EXPECT_EQ(copy->palettes[5].rgba[0], 0x66);
    EXPECT_EQ(copy->textures[2].rgba, tex2);
    EXPECT_EQ(copy->textures[2].rgba[0], l->textures[2].rgba[0]);
    EXPECT_EQ(copy->vertex_count, 4u);
    EXPECT_EQ(copy->vertex_capacity, vcap);  // never shrinks

    // A new size reallocates; emptied slots free their copy; a new version copies.
    uint32_t big[64] = {};
    // Three changes at once: texture 1 grows from 64 to 256 bytes, texture 2 is emptied, and
    // palette 5 is set again with the same colours, which must still wipe out the 0x66 mark.
    ks_fix_texture_argb(l, 1, 8, 8, big);
    ks_fix_texture(l, 2, 0, 0, nullptr, 0);
    ks_fix_palette(l, 5, pal, 2);
    ks_video_copy_list(copy, l);
    EXPECT_EQ(copy->textures[1].width, 8u);
    EXPECT_EQ(memcmp(copy->textures[1].rgba, l->textures[1].rgba, 256), 0);
    EXPECT_EQ(copy->textures[2].rgba, nullptr);
    EXPECT_EQ(copy->palettes[5].rgba[0], l->palettes[5].rgba[0]);
    // Releases what the copy holds, so it must run before the struct itself, allocated by this
    // test, is freed.
    ks_video_free_copy(copy);
    free(copy);
    ks_fix_frame_free(l);
}

}  // namespace
