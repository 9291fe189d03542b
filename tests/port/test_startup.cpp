// Start-up, the event loop, the shutdown order and the restart, each run of
// the program in a child process over recording fakes.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "ks_port.h"
#include "port_fakes.h"
#include "support/ks_test_run.h"

namespace {

// The calls of a complete start-up, in order. ks_setup_cli is left out because its recorded
// argument count varies, so each test puts that line in front. Tests of other paths edit a copy of
// this text.
const char *const kStartUp =
    "ks_video_init 640 448\n"
    "ks_stage_tidy /opt/kse\n"
    "ks_data_ready /opt/kse\n"
    "flPADInitialize\n"
    "flSetRenderState 20 0\n"
    "ppgWorkInitializeApprication level 0\n"
    "njUserInit\n"
    "palCreateGhost\n"
    "ppgMakeConvTableTexDC\n"
    "xb_SetScreenShotColor ffffff\n"
    "ks_menu_ext_init\n"
    "ks_state_boot_save\n"
    "ks_net_env\n";
// The same four lines are expected after every run that got past SDL's start, whether it ended by
// a quit, the setup screen or a restart.
const char *const kShutdown =
    "ks_net_quit\n"
    "ks_sound_shutdown\n"
    "ks_video_shutdown\n"
    "ks_jobs_shutdown\n";

// Room for three arguments and the null pointer that ends an argv array.
struct program_args {
    int argc;
    char *argv[4];
};
// Must be filled before ks_test_child is called, since run_program ignores its own parameter and
// reads the arguments from here.
program_args s_args;

// The program's whole life in the child; its calls, then its status and
// whether SDL is still up, on standard output.
void run_program(void *) {
    setenv("KS_HEADLESS", "1", 1);
    // The last argument 0 keeps a value that is already set, which lets a test choose another
    // driver before starting the child.
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    // The child's g_calls cannot be read from the parent, so the calls travel back as printed
    // lines.
    g_echo = 1;
    int status = ks_port_main(s_args.argc, s_args.argv);
    // SDL_WasInit(0) gives the mask of all subsystems that are up, so "down" means that none is
    // left.
    printf("status %d\nSDL %s\n", status, SDL_WasInit(0) ? "up" : "down");
}

// The array always holds both strings; argc alone decides how many the program may look at, down
// to 0 for the restart that has nothing to rebuild.
ks_run_result run(int argc = 1) {
    static char name[] = "ksembrsxb", arg[] = "--verbose";
    s_args = program_args{argc, {name, arg, nullptr, nullptr}};
    return ks_test_child(run_program, nullptr);
}

void push(SDL_EventType type) {
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = type;
    SDL_PushEvent(&ev);
}

class Startup : public testing::Test {
protected:
    void SetUp() override {
        port_fakes_reset();
        // The doubled slash must be gone from the recorded paths, which all read /opt/kse.
        g_fake_base_path = "/opt/kse//";
    }
};

}  // namespace

TEST_F(Startup, CommandLineJobEndsBeforeSdl) {
    g_script.cli_result = 3;
    ks_run_result r = run(2);
    EXPECT_EQ(r.out, "ks_setup_cli 2\nstatus 3\nSDL down\n");
}

TEST_F(Startup, FullStartThenFramesUntilQuit) {
    g_script.quit_after_frames = 3;  // no events: one frame per pass
    ks_run_result r = run();
    EXPECT_EQ(r.out, std::string("ks_setup_cli 1\n") + kStartUp + "ks_frame\nks_frame\nks_frame\n" + kShutdown +
                         "status 0\nSDL down\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(Startup, SetupScreenQuitEndsStartUpEarly) {
    g_script.data_ready = 0;
    g_script.setup_result = -1;
    ks_run_result r = run();
    EXPECT_EQ(r.out, std::string("ks_setup_cli 1\nks_video_init 640 448\nks_stage_tidy /opt/kse\nks_data_ready /opt/kse\n") +
                         "ks_setup_run /opt/kse\n" + kShutdown + "status 0\nSDL down\n");
}

TEST_F(Startup, ImportFromSetupScreenContinuesStartUp) {
    g_script.data_ready = 0;
    g_script.setup_result = 0;
    g_script.quit_after_frames = 1;
    ks_run_result r = run();
    std::string start = kStartUp;
    // Puts the setup screen's line straight after ks_data_ready, where the run must make that call
    // before going on with the pads.
    start.insert(start.find("flPADInitialize"), "ks_setup_run /opt/kse\n");
    EXPECT_EQ(r.out, "ks_setup_cli 1\n" + start + "ks_frame\n" + kShutdown + "status 0\nSDL down\n");
}

TEST_F(Startup, UnknownFolderSkipsDataCheck) {
    g_fake_base_path = nullptr;
    // Were the data check made after all, this answer would lead to the setup screen and add its
    // line to the output.
    g_script.data_ready = 0;
    g_script.quit_after_frames = 1;
    ks_run_result r = run();
    std::string start = kStartUp;
    start.erase(start.find("ks_stage_tidy"), strlen("ks_stage_tidy /opt/kse\nks_data_ready /opt/kse\n"));
    EXPECT_EQ(r.out, "ks_setup_cli 1\n" + start + "ks_frame\n" + kShutdown + "status 0\nSDL down\n");
}

TEST_F(Startup, QuitEventEndsLoopBeforeAFrame) {
    // Events behind the quit event are still handled in the same pass.
    g_script.at_net_env = [] {
        // These run inside the last start-up step, when SDL is already up, so the events wait in
        // its queue for the first pass of the loop.
        push(SDL_EVENT_WILL_ENTER_BACKGROUND);
        push(SDL_EVENT_DID_ENTER_FOREGROUND);
        push(SDL_EVENT_QUIT);
        SDL_Event ev;
        SDL_zero(ev);
        ev.type = SDL_EVENT_TEXT_INPUT;
        // Only the pointer goes into the event; a string literal is still there when the loop
        // reads it.
        ev.text.text = "10.0.0.2";
        SDL_PushEvent(&ev);
    };
    ks_run_result r = run();
    EXPECT_EQ(r.out, std::string("ks_setup_cli 1\n") + kStartUp +
                         "ks_sound_pause 1\nks_sound_pause 0\nks_net_page_text 10.0.0.2\n" + kShutdown +
                         "status 0\nSDL down\n");
}

TEST_F(Startup, TerminatingEventQuitsToo) {
    g_script.at_net_env = [] { push(SDL_EVENT_TERMINATING); };
    ks_run_result r = run();
    EXPECT_EQ(r.out, std::string("ks_setup_cli 1\n") + kStartUp + kShutdown + "status 0\nSDL down\n");
}

TEST_F(Startup, SdlThatCannotStartEndsWithOne) {
    // Bounds the run in case SDL starts in spite of the driver name.
    g_script.quit_after_frames = 1;
    setenv("SDL_VIDEO_DRIVER", "no-such-driver", 1);
    ks_run_result r = run();
    unsetenv("SDL_VIDEO_DRIVER");
    EXPECT_EQ(r.out, "ks_setup_cli 1\nstatus 1\nSDL down\n");
    // A search from the end limited to position 0 matches only at the start, so this is a test for
    // a prefix.
    EXPECT_EQ(r.err.rfind("SDL_Init: ", 0), 0u) << r.err;
}

// The restart case's re-executed image reports its arguments and ends before
// any test runs.
static int report_if_re_executed(void) {
    // Without the variable, as in an ordinary run of the tests, nothing happens here.
    if (!getenv("KS_TEST_REEXEC")) return 0;
    std::string cmdline = ks_test_read_file("/proc/self/cmdline");
    // Each argument in cmdline ends with a zero byte, the last one included, hence the closing bar
    // in the expected text.
    for (char &c : cmdline)
        if (c == 0) c = '|';
    printf("re-executed as %s\n", cmdline.c_str());
    // _exit does not write out stdio buffers, so without this the line would be lost.
    fflush(stdout);
    _exit(0);
}
// The initialiser of a static runs before main, so the new image ends before the test framework
// can read the arguments.
static int s_re_executed = report_if_re_executed();

TEST_F(Startup, LanguageChangeRestartsAfterOrderedShutdown) {
    g_script.restart_after_frame = 1;
    setenv("KS_TEST_REEXEC", "1", 1);
    static char name[] = "ignored", one[] = "--data", two[] = "two words";
    s_args = program_args{3, {name, one, two, nullptr}};
    ks_run_result r = ks_test_child(run_program, nullptr);
    unsetenv("KS_TEST_REEXEC");
    // The own path replaces argument 0; the rest are passed unchanged.
    std::string expected = std::string("ks_setup_cli 3\n") + kStartUp + "ks_frame\n" + kShutdown +
                           "re-executed as " + KS_TEST_SELF + "|--data|two words|\n";
    // No status line is expected: once the new image replaces the process, ks_port_main does not
    // return to run_program.
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 0);
}

TEST_F(Startup, ImpossibleRestartQuitsNormally) {
    g_script.restart_after_frame = 1;
    ks_run_result r = run(0);  // no arguments to rebuild
    EXPECT_EQ(r.out, std::string("ks_setup_cli 0\n") + kStartUp + "ks_frame\n" + kShutdown +
                         "status 0\nSDL down\n");
}
