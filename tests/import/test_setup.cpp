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
#include <set>
#include <string>
#include <vector>

#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_disc.h"
#include "host/import/ks_import.h"
#include "host/import/ks_setup.h"
#include "host/import/ks_stage.h"
#include "host/ks_sys.h"
#include "host/ks_video.h"
#include "import/ks_ui_read.h"
#include "support/ks_test_run.h"

namespace {

// What the recorders saw during one run.
struct screen_log {
    std::vector<std::string> statuses;  // the status line read off each present
    std::vector<std::string> messages;
    std::vector<std::string> headings;  // the line at 100
    int file_dialogs = 0, folder_dialogs = 0;
    SDL_DialogFileCallback callback = nullptr;
    std::vector<std::string> filter_names, filter_patterns;
    SDL_Window *dialog_window = nullptr;
    const char *default_location = "unset";
    bool allow_many = true;
    std::string title;  // what the last dialog asked to choose
    std::function<void(int present)> script;  // runs at every present
};

screen_log *g_log;
int g_window_token;
int g_no_window;

SDL_Window *fake_window(void) { return g_no_window ? nullptr : (SDL_Window *)&g_window_token; }

// The lines of one text from y on, 20 pixels apart, up to an empty one;
// joined by newlines.
std::string read_lines(const canvas *c, int *y, uint8_t r, uint8_t g, uint8_t b) {
    std::string text;
    for (std::string line; *y + 16 <= c->height && !(line = ks_ui_read_line(c, *y, r, g, b)).empty(); *y += 20)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The screen's status from 430 and its message 40 below the status's last
// line, or at 470 without a status.
void record_present(const canvas *c) {
    int y = 430;
    std::string status = read_lines(c, &y, 220, 120, 120);
    y = status.empty() ? 470 : y + 20;
    g_log->statuses.push_back(status);
    g_log->messages.push_back(read_lines(c, &y, 160, 170, 190));
    g_log->headings.push_back(ks_ui_read_line(c, 100, 220, 220, 220));
    if (g_log->script) g_log->script((int)g_log->statuses.size());
}

// Records a dialog as its properties ask for it; a folder dialog takes no
// filters.
void record_dialog(SDL_FileDialogType type, SDL_DialogFileCallback cb, void *, SDL_PropertiesID props) {
    if (type == SDL_FILEDIALOG_OPENFILE) g_log->file_dialogs++;
    else if (type == SDL_FILEDIALOG_OPENFOLDER) g_log->folder_dialogs++;
    g_log->callback = cb;
    g_log->dialog_window = (SDL_Window *)SDL_GetPointerProperty(props, SDL_PROP_FILE_DIALOG_WINDOW_POINTER, nullptr);
    g_log->default_location = SDL_GetStringProperty(props, SDL_PROP_FILE_DIALOG_LOCATION_STRING, nullptr);
    g_log->allow_many = SDL_GetBooleanProperty(props, SDL_PROP_FILE_DIALOG_MANY_BOOLEAN, true);
    const char *title = SDL_GetStringProperty(props, SDL_PROP_FILE_DIALOG_TITLE_STRING, nullptr);
    g_log->title = title ? title : "(none)";
    g_log->filter_names.clear();
    g_log->filter_patterns.clear();
    const SDL_DialogFileFilter *filters =
        (const SDL_DialogFileFilter *)SDL_GetPointerProperty(props, SDL_PROP_FILE_DIALOG_FILTERS_POINTER, nullptr);
    int n = (int)SDL_GetNumberProperty(props, SDL_PROP_FILE_DIALOG_NFILTERS_NUMBER, 0);
    for (int i = 0; filters && i < n; i++) {
        g_log->filter_names.push_back(filters[i].name);
        g_log->filter_patterns.push_back(filters[i].pattern);
    }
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

// Ends the imported archive two bytes into its first member, which begins at
// the first 2048-byte boundary after the table of contents.
void cut_archive(const std::string &inst) {
    std::string afs = inst + "/data/afs/KSEMBRXB.AFS";
    size_t first_member = (16 + 8 * ks_fix_disc_game_afs().members.size() + 2047) / 2048 * 2048;
    ks_fix_write_file(afs, ks_fix_read_file(afs).substr(0, first_member + 2));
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
    ks_run_result in_child(const char *threads, const std::function<void(screen_log &)> &body) {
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
                ks_setup_calls calls = {fake_window, record_present, record_dialog};
                ks_setup_use_calls(&calls);
                (*c->body)(log);
                fflush(stdout);
                if (::testing::Test::HasFailure()) _exit(1);
            },
            &c, 120);
        EXPECT_TRUE(r.exited) << "signal " << r.signal << "\n" << r.out << r.err;
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        return r;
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
        for (const ks_fix_afs_member &m : ks_fix_disc_game_afs().members) want.push_back("READING " + m.name);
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
                // The status names the file (wrapped at the screen's width).
                std::string status;
                for (char ch : log.statuses.back())
                    if (ch != '\n') status += ch;
                const std::string tail = "is not an Xbox XDVDFS image";
                bool named = status.find("notes.txt") != std::string::npos && status.size() >= tail.size() &&
                             status.compare(status.size() - tail.size(), tail.size(), tail) == 0;
                if (named && ++shown == 5) push_type(SDL_EVENT_QUIT);
            };
            EXPECT_EQ(run(), -1);
            EXPECT_EQ(shown, 5);
            EXPECT_EQ(ks_data_ready(inst.c_str()), 0);
        });
    }
    unsetenv("KS_SETUP_SOURCE");
}

// Another import holds the folder's lock (here this process, through an open
// of its own): the screen's import is refused at once, says why, and the
// folder is left as it was.
TEST_F(SetupTest, ImportWhileAnotherRunsIsRefused) {
    ks_fix_mkdirs(inst + "/data");
    setenv("KS_SETUP_SOURCE", iso.c_str(), 1);
    in_child(nullptr, [&](screen_log &log) {
        int held = ks_sys_lock_take((inst + "/data/.import-lock").c_str());
        ASSERT_GE(held, 0);
        std::string shown;
        log.script = [&](int) {
            std::string s = log.statuses.back();
            for (char &c : s) c = c == '\n' ? ' ' : c;
            if (s.find("another import into") != std::string::npos) {
                shown = s;
                push_type(SDL_EVENT_QUIT);
            }
        };
        EXPECT_EQ(run(), -1);
        EXPECT_NE(shown.find("is running"), std::string::npos) << shown;
        ks_sys_lock_drop(held);
    });
    unsetenv("KS_SETUP_SOURCE");
    std::set<std::string> left;
    for (const char *rel : {"afs", "audio", "xbe", ".import-tmp"})
        if (ks_fix_exists(inst + "/data/" + rel)) left.insert(rel);
    EXPECT_TRUE(left.empty());
}

// An import whose result could not be played fails with its reason, and the
// folder keeps what it held.
TEST_F(SetupTest, ImportWithoutTheExecutableShowsWhyAndKeepsTheFolder) {
    ks_fix_disc d;
    d.with_xbe = 0;
    ASSERT_EQ(ks_fix_disc_image(iso, d, 0), 0);
    ks_fix_write_file(inst + "/data/xbe/image.bin", "earlier");
    setenv("KS_SETUP_SOURCE", iso.c_str(), 1);
    const char shown[] = "ksembr.xbe is not on the disc: it holds the sound effects";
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
        EXPECT_EQ(log.title, "Choose the Xbox disc image, or a zip or 7z of the disc");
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
                EXPECT_EQ(log.title, "Choose the folder of the extracted Xbox disc");
                EXPECT_TRUE(log.filter_names.empty());
                EXPECT_EQ(log.dialog_window, (SDL_Window *)&g_window_token);
                EXPECT_FALSE(log.allow_many);
                const char *none[] = {nullptr};
                log.callback(nullptr, none, 0);  // cancelled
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

// A cancelled dialog, whichever way the dialog says so, changes nothing:
// no import, no status, and the screen goes on.
TEST_F(SetupTest, CancelledDialogsChangeNothing) {
    in_child(nullptr, [&](screen_log &log) {
        for (SDL_Keycode key : {SDLK_RETURN, SDLK_F}) {
            for (const char *name : {(const char *)nullptr, ""}) {
                log = screen_log();
                log.script = [&](int n) {
                    if (n == 1) push_key(key);
                    if (n == 2) {
                        const char *list[] = {name, nullptr};
                        log.callback(nullptr, list, 0);
                    }
                    if (n == 4) push_key(SDLK_ESCAPE);
                };
                EXPECT_EQ(run(), -1);
                EXPECT_EQ(log.file_dialogs + log.folder_dialogs, 1);
                EXPECT_EQ(log.statuses, std::vector<std::string>(4, "")) << (name ? "empty name" : "empty list");
                EXPECT_EQ(log.messages, std::vector<std::string>(4, ""));
            }
        }
    });
    EXPECT_FALSE(ks_fix_exists(inst + "/data"));
}

// A dialog that cannot be shown calls back without a list: the screen says
// how else the disc comes in, and the log says why.
TEST_F(SetupTest, NoDialogServiceSaysHowElseToImport) {
    std::string shown = "NO FILE DIALOG IS AVAILABLE. DROP THE XBOX DATA ON THIS WINDOW OR RUN: " + inst +
                        "/ksembrsxb --extract SOURCE --data " + inst;
    ks_run_result r = in_child(nullptr, [&](screen_log &log) {
        log.script = [&](int n) {
            if (n == 1) push_type(SDL_EVENT_MOUSE_BUTTON_UP);
            if (n == 2) {
                SDL_SetError("no desktop portal");
                log.callback(nullptr, nullptr, -1);
            }
            if (n == 3) push_key(SDLK_F);  // the dialog flag is clear again
            if (n == 5) push_type(SDL_EVENT_QUIT);
        };
        EXPECT_EQ(run(), -1);
        ASSERT_EQ(log.messages.size(), 5u);
        EXPECT_EQ(log.messages[1], "");
        std::string joined = log.messages[2];
        for (size_t at; (at = joined.find('\n')) != std::string::npos;)
            joined.replace(at, 1, joined[at - 1] == '/' ? "" : " ");
        EXPECT_EQ(joined, shown);
        EXPECT_EQ(log.statuses[2], "");
        EXPECT_EQ(log.folder_dialogs, 1);
    });
    EXPECT_NE(r.err.find("setup: no file dialog (no desktop portal): drop the Xbox data on the window, or import it "
                         "with " + inst + "/ksembrsxb --extract SOURCE --data " + inst + "\n"),
              std::string::npos)
        << r.err;
}

// A status longer than a line goes on below, inside the screen, whole.
TEST_F(SetupTest, LongStatusWrapsInsideTheScreen) {
    std::string missing = tmp + "/" + std::string(70, 'n') + "/disc.iso";
    setenv("KS_SETUP_SOURCE", missing.c_str(), 1);
    in_child(nullptr, [&](screen_log &log) {
        std::string want = "cannot read " + missing + ": No such file or directory";
        std::string seen;
        log.script = [&](int) {
            std::string shown = log.statuses.back();
            if (shown.find("cannot read") != 0) return;
            seen = shown;
            push_type(SDL_EVENT_QUIT);
        };
        EXPECT_EQ(run(), -1);
        ASSERT_NE(seen.find('\n'), std::string::npos) << seen;
        std::string joined;
        for (size_t from = 0; from <= seen.size();) {
            size_t end = seen.find('\n', from);
            std::string line = seen.substr(from, end == std::string::npos ? std::string::npos : end - from);
            EXPECT_LE(line.size(), 58u) << line;
            joined += line;
            if (end == std::string::npos) break;
            from = end + 1;
        }
        // Broken after a slash or in a long name, nothing is lost between lines.
        EXPECT_EQ(joined, want);
    });
    unsetenv("KS_SETUP_SOURCE");
}

// With the archive there but not the banks, the screen asks for the disc
// again without saying that no data was found; so with an archive cut short.
TEST_F(SetupTest, DataThatIsThereButIncomplete) {
    struct row {
        std::function<void()> make;
        std::string message;
    } rows[] = {
        {[&] { ks_fix_write_file(inst + "/data/afs/KSEMBRXB.AFS", "AFS"); },
         "IMPORT THE DISC AGAIN: THE SOUND EFFECTS COME FROM\nKSEMBR.XBE"},
        {[&] {
             import_result r;
             ASSERT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &r), 0) << r.error;
             cut_archive(inst);
         },
         "KSEMBRXB.AFS is cut short: file 0 lies past its end"},
    };
    for (const row &w : rows) {
        ks_test_remove_tree(inst);
        ks_fix_mkdirs(inst);
        w.make();
        ASSERT_EQ(ks_data_ready(inst.c_str()), 0);
        in_child(nullptr, [&](screen_log &log) {
            log.script = [&](int n) {
                if (n == 2) push_type(SDL_EVENT_QUIT);
            };
            EXPECT_EQ(run(), -1);
            ASSERT_FALSE(log.messages.empty());
            EXPECT_EQ(log.messages[0], w.message);
            EXPECT_EQ(log.headings[0], "");
        });
    }
    // Without any data the heading stands.
    ks_test_remove_tree(inst);
    in_child(nullptr, [&](screen_log &log) {
        log.script = [&](int n) {
            if (n == 1) push_type(SDL_EVENT_QUIT);
        };
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(log.headings[0], "XBOX DATA WAS NOT FOUND.");
        EXPECT_EQ(log.messages[0], "");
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
            ks_setup_calls calls = {[]() -> SDL_Window * { return nullptr; }, nullptr, nullptr};
            ks_setup_use_calls(&calls);
            ks_setup_run((const char *)arg);
        },
        (void *)"/some/dir");
    EXPECT_EQ(r.err, "setup: no game data in /some/dir/data: ksembrsxb --extract SOURCE --data /some/dir\n");
}

// At start, an archive cut short is found before the game would need it.
TEST_F(SetupTest, NoWindowSaysWhyTheArchiveCannotServe) {
    import_result res;
    ASSERT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &res), 0) << res.error;
    cut_archive(inst);
    ASSERT_EQ(ks_data_ready(inst.c_str()), 0);
    ks_run_result r = ks_test_child(
        [](void *arg) {
            ks_setup_calls calls = {[]() -> SDL_Window * { return nullptr; }, nullptr, nullptr};
            ks_setup_use_calls(&calls);
            ks_setup_run((const char *)arg);
        },
        (void *)inst.c_str());
    EXPECT_EQ(r.err, "setup: " + inst + "/data: KSEMBRXB.AFS is cut short: file 0 lies past its end\n" +
                         "setup: no game data in " + inst + "/data: ksembrsxb --extract SOURCE --data " + inst + "\n");
}

// A switch-over that start-up cannot finish (another import holds the folder)
// is said and left standing; the folder is not taken for ready.
TEST_F(SetupTest, NoWindowWhileAnotherImportHoldsAStandingSwitchOver) {
    import_result res;
    ASSERT_EQ(ks_extract(iso.c_str(), inst.c_str(), nullptr, nullptr, nullptr, &res), 0) << res.error;
    const std::string work = inst + "/data/.import-tmp";
    ASSERT_EQ(ks_fix_write_file(work + "/stage/manifest", "staged manifest\n"), 0);
    ASSERT_EQ(ks_fix_mkdirs(work + "/old"), 0);
    // As a kill leaves it when every entry but the manifest is in place.
    ASSERT_EQ(ks_fix_write_file(work + "/switch",
                                "ksembr-switch 1\nafs/KSEMBRXB.AFS\nafs/files\nafs/index\naudio/sdbk\nxbe/image.bin\n"
                                "manifest\nend\n"),
              0);
    std::string manifest = ks_fix_read_file(inst + "/data/manifest");
    int lock = ks_sys_lock_take((inst + "/data/.import-lock").c_str());
    ASSERT_GE(lock, 0);
    ks_run_result r = ks_test_child(
        [](void *arg) {
            ks_setup_calls calls = {[]() -> SDL_Window * { return nullptr; }, nullptr, nullptr};
            ks_setup_use_calls(&calls);
            printf("%d\n", ks_setup_run((const char *)arg));
        },
        (void *)inst.c_str());
    ks_sys_lock_drop(lock);
    EXPECT_EQ(r.out, "-1\n");
    EXPECT_EQ(r.err, "setup: another import into " + inst +
                         "/data is running: try again when it has finished\n"
                         "setup: no game data in " + inst + "/data: ksembrsxb --extract SOURCE --data " + inst + "\n");
    EXPECT_EQ(ks_stage_pending(inst.c_str()), 1);
    EXPECT_EQ(ks_fix_read_file(inst + "/data/manifest"), manifest);
    EXPECT_EQ(ks_data_ready(inst.c_str()), 0);
    // Once the other import is gone, start-up finishes it.
    in_child(nullptr, [&](screen_log &) {
        g_no_window = 1;
        EXPECT_EQ(ks_setup_run(inst.c_str()), 0);
    });
    EXPECT_EQ(ks_fix_read_file(inst + "/data/manifest"), "staged manifest\n");
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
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
