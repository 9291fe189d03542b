// The first-run screen in-process: SDL events pushed from a script that runs
// at every present, recorders in place of the window, the presentation and
// the two dialogs, and real worker jobs. Each run happens in a forked child
// (the worker pool is set up once per process, and the screen's state is
// static), which reports a failure through its exit status.
#include <gtest/gtest.h>
#include <SDL3/SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_disc.h"
#include "host/import/ks_import.h"
#include "host/import/ks_setup.h"
#include "host/ks_video.h"
#include "import/ks_ui_read.h"
#include "support/ks_test_run.h"

namespace {

const char k_hint[] = "IMPORT THE DISC AGAIN: THE SOUND EFFECTS COME FROM KSEMBR.XBE";

// What the recorders saw during one run.
struct screen_log {
    std::vector<std::string> statuses;  // the status line read off each present
    std::vector<std::string> messages;
    int file_dialogs = 0, folder_dialogs = 0;
    SDL_DialogFileCallback callback = nullptr;
    std::vector<std::string> filter_names, filter_patterns;
    SDL_Window *dialog_window = nullptr;
    const char *default_location = "unset";
    bool allow_many = true;
    std::function<void(int present)> script;  // runs at every present
};

screen_log *g_log;
int g_window_token;
int g_no_window;

SDL_Window *fake_window(void) { return g_no_window ? nullptr : (SDL_Window *)&g_window_token; }

void record_present(const canvas *c) {
    g_log->statuses.push_back(ks_ui_read_line(c, 430, 220, 120, 120));
    g_log->messages.push_back(ks_ui_read_line(c, 470, 160, 170, 190));
    if (g_log->script) g_log->script((int)g_log->statuses.size());
}

void record_file_dialog(SDL_DialogFileCallback cb, void *, SDL_Window *window, const SDL_DialogFileFilter *filters,
                        int n, const char *location, bool many) {
    g_log->file_dialogs++;
    g_log->callback = cb;
    g_log->dialog_window = window;
    g_log->default_location = location;
    g_log->allow_many = many;
    g_log->filter_names.clear();
    g_log->filter_patterns.clear();
    for (int i = 0; i < n; i++) {
        g_log->filter_names.push_back(filters[i].name);
        g_log->filter_patterns.push_back(filters[i].pattern);
    }
}

void record_folder_dialog(SDL_DialogFileCallback cb, void *, SDL_Window *window, const char *location, bool many) {
    g_log->folder_dialogs++;
    g_log->callback = cb;
    g_log->dialog_window = window;
    g_log->default_location = location;
    g_log->allow_many = many;
}

void push_type(SDL_EventType type) {
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = type;
    SDL_PushEvent(&ev);
}

void push_key(SDL_Keycode key, bool repeat = false) {
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_EVENT_KEY_DOWN;
    ev.key.key = key;
    ev.key.down = true;
    ev.key.repeat = repeat;
    SDL_PushEvent(&ev);
}

std::string g_drop;
void push_drop(const std::string &path) {
    g_drop = path;
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = SDL_EVENT_DROP_FILE;
    ev.drop.data = g_drop.c_str();
    SDL_PushEvent(&ev);
}

std::string upper(std::string s) {
    for (char &c : s)
        if (c >= 'a' && c <= 'z') c = (char)(c - 32);
    return s;
}

// The distinct statuses in the order they were presented.
std::vector<std::string> distinct(const std::vector<std::string> &v) {
    std::vector<std::string> out;
    for (const std::string &s : v)
        if (out.empty() || out.back() != s) out.push_back(s);
    return out;
}

struct SetupTest : ::testing::Test {
    std::string tmp, inst, iso;
    void SetUp() override {
        tmp = ks_test_temp_dir("setup");
        inst = tmp + "/inst";
        iso = tmp + "/disc.iso";
        ks_fix_mkdirs(inst);
        ASSERT_EQ(ks_fix_disc_image(iso, ks_fix_disc(), 0), 0);
    }
    void TearDown() override { ks_test_remove_tree(tmp); }

    // Runs body in a child with SDL's events and the recorders set up.
    // threads: the KS_THREADS value, or null for the default pool.
    void in_child(const char *threads, const std::function<void(screen_log &)> &body) {
        struct ctx {
            const char *threads;
            const std::function<void(screen_log &)> *body;
        } c = {threads, &body};
        ks_run_result r = ks_test_child(
            [](void *arg) {
                ctx *c = (ctx *)arg;
                if (c->threads) setenv("KS_THREADS", c->threads, 1);
                SDL_Init(SDL_INIT_EVENTS);
                screen_log log;
                g_log = &log;
                ks_setup_calls calls = {fake_window, record_present, record_file_dialog, record_folder_dialog};
                ks_setup_use_calls(&calls);
                (*c->body)(log);
                fflush(stdout);
                if (::testing::Test::HasFailure()) _exit(1);
            },
            &c, 120);
        EXPECT_TRUE(r.exited) << "signal " << r.signal << "\n" << r.out << r.err;
        EXPECT_EQ(r.status, 0) << r.out << r.err;
    }
    int run() { return ks_setup_run(inst.c_str()); }
};

TEST_F(SetupTest, SourceFromTheEnvironmentImportsWithWorkers) {
    setenv("KS_SETUP_SOURCE", iso.c_str(), 1);
    in_child(nullptr, [&](screen_log &log) {
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
        EXPECT_EQ(log.file_dialogs + log.folder_dialogs, 0);
        ASSERT_FALSE(log.statuses.empty());
        EXPECT_EQ(log.statuses[0], "READING XBOX DATA");
    });
    unsetenv("KS_SETUP_SOURCE");
}

TEST_F(SetupTest, WithoutWorkersEveryFileIsPresented) {
    setenv("KS_SETUP_SOURCE", iso.c_str(), 1);
    in_child("0", [&](screen_log &log) {
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
        std::vector<std::string> want = {"READING XBOX DATA", "READING KSEMBRXB.AFS"};
        for (const ks_fix_afs_member &m : ks_fix_disc_game_afs().members) want.push_back("READING " + upper(m.name));
        EXPECT_EQ(distinct(log.statuses), want);
    });
    unsetenv("KS_SETUP_SOURCE");
}

TEST_F(SetupTest, BadSourceShowsItsErrorAndWaits) {
    std::string text = tmp + "/notes.txt";
    ks_fix_write_file(text, std::string(70000, 'x'));
    setenv("KS_SETUP_SOURCE", text.c_str(), 1);
    for (const char *threads : {(const char *)nullptr, "0"}) {
        in_child(threads, [&](screen_log &log) {
            int shown = 0;
            log.script = [&](int) {
                if (log.statuses.back() == "NOT AN XBOX XDVDFS IMAGE" && ++shown == 5) push_type(SDL_EVENT_QUIT);
            };
            EXPECT_EQ(run(), -1);
            EXPECT_EQ(shown, 5);
            EXPECT_EQ(ks_data_ready(inst.c_str()), 0);
        });
    }
    unsetenv("KS_SETUP_SOURCE");
}

// An import whose result could not be played fails with its reason, and the
// folder keeps what it held.
TEST_F(SetupTest, ImportWithoutTheExecutableShowsWhyAndKeepsTheFolder) {
    ks_fix_disc d;
    d.with_xbe = 0;
    ASSERT_EQ(ks_fix_disc_image(iso, d, 0), 0);
    ks_fix_write_file(inst + "/data/xbe/image.bin", "earlier");
    setenv("KS_SETUP_SOURCE", iso.c_str(), 1);
    const char shown[] = "KSEMBR.XBE IS NOT ON THE DISC: IT HOLDS THE SOUND EFFECTS";
    in_child(nullptr, [&](screen_log &log) {
        log.script = [&](int) {
            if (log.statuses.back() == shown) push_type(SDL_EVENT_QUIT);
        };
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(log.statuses.back(), shown);
    });
    unsetenv("KS_SETUP_SOURCE");
    EXPECT_EQ(ks_fix_read_file(inst + "/data/xbe/image.bin"), "earlier");
    EXPECT_FALSE(ks_fix_exists(inst + "/data/afs"));
    EXPECT_FALSE(ks_fix_exists(inst + "/data/.import-tmp"));
}

TEST_F(SetupTest, ReturnOpensTheFileDialogAndEscapeWaitsForIt) {
    in_child(nullptr, [&](screen_log &log) {
        log.script = [&](int n) {
            if (n == 1) push_key(SDLK_RETURN);
            if (n == 3) {
                push_key(SDLK_RETURN);  // a dialog is open: nothing
                push_key(SDLK_F);
                push_type(SDL_EVENT_MOUSE_BUTTON_UP);
                push_key(SDLK_ESCAPE);
            }
            if (n == 5) {
                const char *none[] = {nullptr};
                log.callback(nullptr, none, 0);  // cancelled
            }
            if (n == 6) push_key(SDLK_ESCAPE);
        };
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(log.statuses.size(), 6u);
        EXPECT_EQ(log.file_dialogs, 1);
        EXPECT_EQ(log.folder_dialogs, 0);
        EXPECT_EQ(log.filter_names, (std::vector<std::string>{"Xbox disc or archive", "All files"}));
        EXPECT_EQ(log.filter_patterns, (std::vector<std::string>{"iso;zip;7z", "*"}));
        EXPECT_EQ(log.dialog_window, (SDL_Window *)&g_window_token);
        EXPECT_EQ(log.default_location, nullptr);
        EXPECT_FALSE(log.allow_many);
    });
}

TEST_F(SetupTest, FolderDialogClickAndDropWhileADialogIsOpen) {
    in_child(nullptr, [&](screen_log &log) {
        log.script = [&](int n) {
            if (n == 1) {
                push_key(SDLK_F, true);  // auto-repeat: nothing
                push_key(SDLK_F);
            }
            if (n == 2) {
                EXPECT_EQ(log.folder_dialogs, 1);
                log.callback(nullptr, nullptr, 0);  // no list: cancelled
                push_type(SDL_EVENT_MOUSE_BUTTON_UP);
            }
            if (n == 3) {
                EXPECT_EQ(log.file_dialogs, 1);
                push_drop(iso);  // taken although the dialog is open
            }
        };
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
        EXPECT_EQ(log.folder_dialogs, 1);
        EXPECT_EQ(log.file_dialogs, 1);
    });
}

TEST_F(SetupTest, ChosenFileImports) {
    in_child(nullptr, [&](screen_log &log) {
        log.script = [&](int n) {
            if (n == 1) push_key(SDLK_KP_ENTER);
            if (n == 2) {
                const char *list[] = {iso.c_str(), nullptr};
                log.callback(nullptr, list, 0);
            }
        };
        EXPECT_EQ(run(), 0);
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
    });
}

TEST_F(SetupTest, QuitDuringAnImportWaitsForIt) {
    setenv("KS_SETUP_SOURCE", iso.c_str(), 1);
    in_child(nullptr, [&](screen_log &log) {
        // The first present comes right before the job starts.
        log.script = [&](int n) {
            if (n == 1) push_type(SDL_EVENT_QUIT);
        };
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
    });
    unsetenv("KS_SETUP_SOURCE");
}

TEST_F(SetupTest, MissingBanksAskForTheDiscAgain) {
    ks_fix_write_file(inst + "/data/afs/KSEMBRXB.AFS", "AFS");
    in_child(nullptr, [&](screen_log &log) {
        log.script = [&](int n) {
            if (n == 2) push_type(SDL_EVENT_QUIT);
        };
        EXPECT_EQ(run(), -1);
        ASSERT_FALSE(log.messages.empty());
        EXPECT_EQ(log.messages[0], std::string(k_hint).substr(0, 58));  // the rest is past the edge
    });
}

TEST_F(SetupTest, NoWindow) {
    in_child(nullptr, [&](screen_log &log) {
        g_no_window = 1;
        EXPECT_EQ(run(), -1);
        EXPECT_TRUE(log.statuses.empty());
    });
    // The line itself, from the child's standard error.
    ks_run_result r = ks_test_child(
        [](void *arg) {
            ks_setup_calls calls = {[]() -> SDL_Window * { return nullptr; }, nullptr, nullptr, nullptr};
            ks_setup_use_calls(&calls);
            ks_setup_run((const char *)arg);
        },
        (void *)"/some/dir");
    EXPECT_EQ(r.err, "setup: no game data in /some/dir/data: ksembrsxb --extract SOURCE --data /some/dir\n");
}

// The dialog's callback may come after the screen has returned.
TEST_F(SetupTest, DialogCallbackAfterTheScreenEnded) {
    in_child(nullptr, [&](screen_log &log) {
        log.script = [&](int n) {
            if (n == 1) push_key(SDLK_RETURN);
            if (n == 2) push_type(SDL_EVENT_QUIT);
        };
        EXPECT_EQ(run(), -1);
        ASSERT_NE(log.callback, nullptr);
        const char *list[] = {"/late/choice.iso", nullptr};
        log.callback(nullptr, list, 0);
        // A later screen still works.
        setenv("KS_SETUP_SOURCE", iso.c_str(), 1);
        log.script = nullptr;
        EXPECT_EQ(run(), 0);
        unsetenv("KS_SETUP_SOURCE");
    });
}

// The window of the video layer, under SDL's offscreen driver.
TEST_F(SetupTest, RealWindow) {
    setenv("KS_SETUP_SOURCE", iso.c_str(), 1);
    struct ctx {
        std::string inst;
    } c = {inst};
    ks_run_result r = ks_test_child(
        [](void *arg) {
            setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
            unsetenv("KS_HEADLESS");
            if (!SDL_Init(SDL_INIT_VIDEO)) _exit(3);
            ks_video_init(640, 448);
            if (!ks_video_window()) _exit(2);
            int got = ks_setup_run(((ctx *)arg)->inst.c_str());
            ks_video_shutdown();
            _exit(got == 0 ? 0 : 1);
        },
        &c, 120);
    unsetenv("KS_SETUP_SOURCE");
    if (r.exited && r.status == 2) GTEST_SKIP() << "the video layer gives no window here";
    EXPECT_TRUE(r.exited && r.status == 0) << r.status << " " << r.err;
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
}

}  // namespace
