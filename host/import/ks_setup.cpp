#include "host/import/ks_setup.h"

#include <SDL3/SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host/import/ks_afs_unpack.h"
#include "host/import/ks_archive.h"
#include "host/import/ks_import.h"
#include "host/import/ks_import_common.h"
#include "host/import/ks_stage.h"
#include "host/import/ks_ui.h"
#include "host/import/ks_xbe.h"
#include "host/ks_jobs.h"
#include "host/ks_output.h"
#include "host/ks_port.h"
#include "host/ks_sys.h"
#include "host/ks_video.h"

enum { TEXT_SIZE = 512, SOURCE_SIZE = 4096, PASS_MS = 16 };

static const char k_usage_extract[] = "usage: ksembrsxb --extract SOURCE --data DIR\n";
static const char k_usage_banks[] = "usage: ksembrsxb --sound-banks ksembr.xbe --data DIR\n";
static const char k_usage[] =
    "usage: ksembrsxb                         play (the first time, import the disc)\n"
    "       ksembrsxb --extract SOURCE --data DIR\n"
    "       ksembrsxb --sound-banks ksembr.xbe --data DIR\n";
static const char k_missing_source[] =
    "--extract SOURCE is missing: SOURCE is the Xbox disc image, the zip or 7z of the disc, or its folder";
static const char k_missing_dir[] =
    "--data DIR is missing: DIR is the folder that holds the game, where its data folder goes";
static const char k_not_read[] = "XBOX DATA WAS NOT READ";
static const char k_banks_hint[] = "IMPORT THE DISC AGAIN: THE SOUND EFFECTS COME FROM KSEMBR.XBE";

// ---- the setup screenshot ----

static int write_ppm(const canvas *c, const char *path) {
    FILE *f = ks_output_open(path, "setup");
    if (!f) return -1;
    int bad = fprintf(f, "P6\n%d %d\n255\n", c->width, c->height) < 0;
    size_t row_bytes = (size_t)c->width * 3;
    uint8_t *row = (uint8_t *)malloc(row_bytes);
    if (!row) bad = 1;
    for (int y = 0; !bad && y < c->height; y++) {
        const uint8_t *p = c->pixels + (size_t)y * (size_t)c->width * 4;
        for (int x = 0; x < c->width; x++) memcpy(row + (size_t)x * 3, p + (size_t)x * 4, 3);
        bad = fwrite(row, 1, row_bytes, f) != row_bytes;
    }
    free(row);
    if (fclose(f) != 0) bad = 1;
    return bad ? -1 : 0;
}

static int setup_shot(const char *path) {
    canvas c;
    if (ks_canvas_open(&c, KS_SETUP_WIDTH, KS_SETUP_HEIGHT) != 0) {
        ks_canvas_close(&c);
        return 1;
    }
    ks_ui_draw(&c, nullptr);
    int r = write_ppm(&c, path);
    ks_canvas_close(&c);
    return r == 0 ? 0 : 1;
}

// ---- the command line ----

struct cli_args {
    const char *source;
    const char *xbe;
    const char *dir;
    int help;
    const char *no_value;  // the first switch given without its value
    int unknown;           // words that are neither a switch nor a switch's value
};

// The switches that take a value, with the name the usage gives that value.
static const struct {
    const char *name;
    const char *value;
} k_switches[] = {{"--extract", "SOURCE"}, {"--sound-banks", "ksembr.xbe"}, {"--data", "DIR"}};
enum { SWITCHES = sizeof k_switches / sizeof k_switches[0] };

static int switch_of(const char *arg) {
    for (int s = 0; s < SWITCHES; s++)
        if (strcmp(arg, k_switches[s].name) == 0) return s;
    return -1;
}

static const char **switch_slot(cli_args *a, int s) { return s == 0 ? &a->source : s == 1 ? &a->xbe : &a->dir; }

static void scan_args(int argc, char **argv, cli_args *a) {
    memset(a, 0, sizeof *a);
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (strcmp(arg, "--help") == 0) {
            a->help = 1;
            return;
        }
        int s = switch_of(arg);
        if (s < 0) a->unknown++;
        else if (i + 1 < argc) *switch_slot(a, s) = argv[++i];
        else if (!a->no_value) a->no_value = arg;
    }
}

// One line for every word the command line does not know; the game starts
// as it would without them.
static void say_unknown(int argc, char **argv) {
    fputs("ksembrsxb: not understood, ignored:", stderr);
    for (int i = 1; i < argc; i++) {
        int s = switch_of(argv[i]);
        if (s >= 0) i++;
        else fprintf(stderr, " %s", argv[i]);
    }
    fputs("\n", stderr);
}

// A switch at the end of the line, without the value it takes.
static int usage_no_value(const char *name) {
    int s = switch_of(name);
    fprintf(stderr, "ksembrsxb: %s needs its value: %s %s\n", name, name, s >= 0 ? k_switches[s].value : "");
    return 2;
}

static int fail_line(const char *text) {
    fprintf(stderr, "%s\n", text);
    return 1;
}

// A usage line that says first which part of it was not given.
static int usage_missing(const char *part, const char *usage) {
    fprintf(stderr, "ksembrsxb: %s\n%s", part, usage);
    return 1;
}

static int cli_sound_banks(const cli_args *a) {
    char sdbk[KS_IMPORT_PATH_MAX + 1], xbe_dir[KS_IMPORT_PATH_MAX + 1], image[KS_IMPORT_PATH_MAX + 1];
    if (!a->dir) return usage_missing(k_missing_dir, k_usage_banks);
    if (ks_import_join(sdbk, sizeof sdbk, a->dir, "data/audio/sdbk") != 0) {
        fputs(k_usage_banks, stderr);
        return 1;
    }
    char err[256] = "";
    if (ks_mkdir_p(sdbk, err, sizeof err) != 0 || ks_xbe_sound_banks(a->xbe, sdbk, err, sizeof err) != 0)
        return fail_line(err);
    printf("sound banks %d\n", KS_SDBK_BANKS);
    if (ks_import_join(xbe_dir, sizeof xbe_dir, a->dir, "data/xbe") != 0 ||
        ks_import_join(image, sizeof image, a->dir, "data/xbe/image.bin") != 0)
        return fail_line("the install path is too long");
    if (ks_mkdir_p(xbe_dir, err, sizeof err) != 0 || ks_xbe_image(a->xbe, image, err, sizeof err) != 0)
        return fail_line(err);
    printf("image %s\n", image);
    return 0;
}

// The last line of a successful import: where the data went and how the game
// starts. The program reads the data folder beside itself, so data imported
// elsewhere needs the program beside it.
static void say_where(const char *dir) {
    char data[KS_IMPORT_PATH_MAX + 1], exe[KS_IMPORT_PATH_MAX + 1];
    // An empty folder name is the current folder, as the import joins it.
    const char *folder = dir[0] ? dir : ".";
    if (ks_sys_realpath(folder, data, sizeof data) != 0) snprintf(data, sizeof data, "%s", folder);
    if (ks_exe_dir(exe, sizeof exe) != 0) {
        printf("The game data is in %s/data.\n", data);
        return;
    }
    char exe_real[KS_IMPORT_PATH_MAX + 1];
    if (ks_sys_realpath(exe, exe_real, sizeof exe_real) != 0) snprintf(exe_real, sizeof exe_real, "%s", exe);
    if (strcmp(exe_real, data) == 0)
        printf("The game data is in %s/data. Start the game with: %s/ksembrsxb\n", data, exe_real);
    else
        printf("The game data is in %s/data. The game reads the data folder beside itself: copy %s/ksembrsxb into "
               "%s and start %s/ksembrsxb\n",
               data, exe_real, data, data);
}

static int cli_extract(const cli_args *a) {
    if (!a->source) return usage_missing(k_missing_source, k_usage_extract);
    if (!a->dir) return usage_missing(k_missing_dir, k_usage_extract);
    import_result r;
    if (ks_extract(a->source, a->dir, nullptr, nullptr, nullptr, &r) != 0) return fail_line(r.error);
    printf("The Xbox data is imported: %d files.\n", (int)r.files);
    if (r.notes[0]) printf("%s\n", r.notes);
    if (!ks_data_ready(a->dir)) return 1;
    say_where(a->dir);
    return 0;
}

// The standard streams already reach the terminal here, so there is no
// console to attach to before the output below.
int ks_setup_cli(int argc, char **argv) {
    const char *shot = getenv("KS_SETUP_SHOT");
    if (shot) return setup_shot(shot);
    if (argc <= 1) return -1;
    cli_args a;
    scan_args(argc, argv, &a);
    // Asked for, the usage is the run's result: standard output.
    if (a.help) {
        fputs(k_usage, stdout);
        return 0;
    }
    if (a.no_value) return usage_no_value(a.no_value);
    if (a.unknown) say_unknown(argc, argv);
    if (!a.source && !a.dir && !a.xbe) return -1;
    if (a.xbe) return cli_sound_banks(&a);
    return cli_extract(&a);
}

// ---- the first-run screen ----

// One record for the screen's life. The lock guards the pending source and
// flag, the dialog flag, both texts and every drawing.
struct setup_state {
    canvas canvas_;
    setup_texts texts;
    char status[TEXT_SIZE];
    char message[TEXT_SIZE];
    SDL_Mutex *lock;
    char pending_source[SOURCE_SIZE];
    int pending;
    int dialog_open;
    job import_job;
    const char *data_folder;
    char source[SOURCE_SIZE];
    char shown_dir[SOURCE_SIZE];  // the data folder as the no-dialog note names it
    int ok;
    import_result result;
};

static setup_state s_setup;
static ks_setup_calls s_calls;

static const char k_file_title[] = "Choose the Xbox disc image, or a zip or 7z of the disc";
static const char k_folder_title[] = "Choose the folder of the extracted Xbox disc";
static const SDL_DialogFileFilter k_filters[] = {
    {"Xbox disc or archive", "iso;zip;7z"},
    {"All files", "*"},
};

void ks_setup_use_calls(const ks_setup_calls *calls) {
    if (calls) s_calls = *calls;
    else memset(&s_calls, 0, sizeof s_calls);
}

static SDL_Window *setup_window(void) { return s_calls.window ? s_calls.window() : ks_video_window(); }

static void setup_present(void) {
    if (s_calls.present) s_calls.present(&s_setup.canvas_);
    else ks_video_present_canvas(&s_setup.canvas_);
}

static void set_text(char *buf, const char *text) { snprintf(buf, TEXT_SIZE, "%s", text); }

static void draw_locked(void) {
    SDL_LockMutex(s_setup.lock);
    ks_ui_draw(&s_setup.canvas_, &s_setup.texts);
    SDL_UnlockMutex(s_setup.lock);
}

// Without a dialog (no desktop portal and no zenity, say) the other two ways
// in are said on the screen and in the log. Under the lock.
static void tell_no_dialog(const char *why) {
    const char *dir = s_setup.shown_dir;
    fprintf(stderr,
            "setup: no file dialog (%s): drop the Xbox data on the window, or import it with "
            "%s/ksembrsxb --extract SOURCE --data %s\n",
            why, dir, dir);
    // A folder too long for the screen is cut there: the log line has it whole.
    snprintf(s_setup.message, sizeof s_setup.message,
             "NO FILE DIALOG IS AVAILABLE. DROP THE XBOX DATA ON THIS WINDOW OR RUN: %.200s/ksembrsxb --extract "
             "SOURCE --data %.200s",
             dir, dir);
}

// May run on a thread of SDL's own, also after the screen has returned: it
// touches only the static record, whose lock outlives an open dialog. A
// cancel gives an empty list or an empty name; a failed dialog no list.
static void SDLCALL on_file(void *userdata, const char *const *filelist, int filter) {
    (void)userdata;
    (void)filter;
    if (!s_setup.lock) return;
    SDL_LockMutex(s_setup.lock);
    s_setup.dialog_open = 0;
    if (!filelist) tell_no_dialog(SDL_GetError());
    else if (filelist[0] && filelist[0][0]) {
        snprintf(s_setup.pending_source, sizeof s_setup.pending_source, "%s", filelist[0]);
        s_setup.pending = 1;
    }
    SDL_UnlockMutex(s_setup.lock);
}

static void progress(const char *name, void *user) {
    (void)user;
    const char *base = "";
    if (name) {
        const char *slash = strrchr(name, '/');
        base = slash ? slash + 1 : name;
    }
    SDL_LockMutex(s_setup.lock);
    snprintf(s_setup.status, sizeof s_setup.status, "READING %s", base);
    if (ks_jobs_workers() != 0) {
        SDL_UnlockMutex(s_setup.lock);
        return;
    }
    // The import runs on the screen's own thread: keep the window alive.
    ks_ui_draw(&s_setup.canvas_, &s_setup.texts);
    SDL_UnlockMutex(s_setup.lock);
    setup_present();
    SDL_PumpEvents();
}

static void import_run(void *data) {
    (void)data;
    int r = ks_extract(s_setup.source, s_setup.data_folder, nullptr, progress, nullptr, &s_setup.result);
    s_setup.ok = r == 0 ? ks_data_ready(s_setup.data_folder) : 0;
}

// One choice, no default place; the title says what to choose (without
// one, a dialog helper such as zenity shows its own name).
static void open_dialog(SDL_Window *window, int folder) {
    s_setup.dialog_open = 1;
    SDL_PropertiesID props = SDL_CreateProperties();
    SDL_SetPointerProperty(props, SDL_PROP_FILE_DIALOG_WINDOW_POINTER, window);
    SDL_SetBooleanProperty(props, SDL_PROP_FILE_DIALOG_MANY_BOOLEAN, false);
    SDL_SetStringProperty(props, SDL_PROP_FILE_DIALOG_TITLE_STRING, folder ? k_folder_title : k_file_title);
    if (!folder) {
        SDL_SetPointerProperty(props, SDL_PROP_FILE_DIALOG_FILTERS_POINTER, (void *)k_filters);
        SDL_SetNumberProperty(props, SDL_PROP_FILE_DIALOG_NFILTERS_NUMBER, 2);
    }
    ks_setup_dialog_fn show = s_calls.dialog ? s_calls.dialog : SDL_ShowFileDialogWithProperties;
    // The dialog reads what it needs during the call; the filters stay.
    show(folder ? SDL_FILEDIALOG_OPENFOLDER : SDL_FILEDIALOG_OPENFILE, on_file, nullptr, props);
    SDL_DestroyProperties(props);
}

static int dialog_is_open(void) {
    SDL_LockMutex(s_setup.lock);
    int open = s_setup.dialog_open;
    SDL_UnlockMutex(s_setup.lock);
    return open;
}

// One event while no import runs; 1 when it ends the screen.
static int handle_event(const SDL_Event *ev, SDL_Window *window) {
    switch (ev->type) {
    case SDL_EVENT_QUIT: return 1;
    case SDL_EVENT_KEY_DOWN: {
        SDL_Keycode key = ev->key.key;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return !dialog_is_open();
        if (dialog_is_open() || ev->key.repeat) return 0;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) open_dialog(window, 0);
        else if (key == SDLK_F) open_dialog(window, 1);
        return 0;
    }
    case SDL_EVENT_MOUSE_BUTTON_UP:
        if (!dialog_is_open()) open_dialog(window, 0);
        return 0;
    case SDL_EVENT_DROP_FILE:
        if (ev->drop.data) {
            SDL_LockMutex(s_setup.lock);
            snprintf(s_setup.pending_source, sizeof s_setup.pending_source, "%s", ev->drop.data);
            s_setup.pending = 1;
            SDL_UnlockMutex(s_setup.lock);
        }
        return 0;
    default: return 0;
    }
}

// Handles this pass's events; 1 when the screen ends.
static int handle_events(SDL_Window *window) {
    int ended = 0;
    SDL_Event ev;
    int importing = s_setup.import_job.fn != nullptr;
    while (SDL_PollEvent(&ev)) {
        if (importing) {
            // Only a quit counts during an import, and it lets the import finish.
            if (ev.type == SDL_EVENT_QUIT) {
                ks_job_wait(&s_setup.import_job);
                ended = 1;
            }
            continue;
        }
        if (handle_event(&ev, window)) ended = 1;
    }
    return ended;
}

// 1 when the finished import left the folder ready.
static int finish_job(void) {
    ks_job_reset(&s_setup.import_job);
    s_setup.import_job.fn = nullptr;
    if (s_setup.ok) return 1;
    SDL_LockMutex(s_setup.lock);
    set_text(s_setup.status, s_setup.result.error[0] ? s_setup.result.error : k_not_read);
    SDL_UnlockMutex(s_setup.lock);
    return 0;
}

static void start_pending(const char *dir) {
    SDL_LockMutex(s_setup.lock);
    int pending = s_setup.pending;
    if (pending) snprintf(s_setup.source, sizeof s_setup.source, "%s", s_setup.pending_source);
    s_setup.pending = 0;
    if (pending) {
        set_text(s_setup.status, "READING XBOX DATA");
        s_setup.message[0] = 0;
    }
    SDL_UnlockMutex(s_setup.lock);
    if (!pending) return;
    s_setup.data_folder = dir;
    s_setup.ok = 0;
    memset(&s_setup.result, 0, sizeof s_setup.result);
    draw_locked();
    setup_present();
    ks_job_start(&s_setup.import_job, import_run, nullptr);
    if (ks_jobs_workers() == 0) ks_job_wait(&s_setup.import_job);
}

// Frees the canvas; the lock goes too unless a dialog is still open, whose
// callback may come at any later time.
static int end_screen(int result) {
    if (s_setup.import_job.fn) {
        ks_job_reset(&s_setup.import_job);
        s_setup.import_job.fn = nullptr;
    }
    ks_canvas_close(&s_setup.canvas_);
    if (!dialog_is_open()) {
        SDL_DestroyMutex(s_setup.lock);
        s_setup.lock = nullptr;
    }
    return result;
}

static int afs_path(char *out, const char *dir) {
    return ks_import_join(out, KS_IMPORT_PATH_MAX + 1, dir, "data/afs/KSEMBRXB.AFS");
}

static int afs_readable(const char *dir) {
    char afs[KS_IMPORT_PATH_MAX + 1];
    if (afs_path(afs, dir) != 0) return 0;
    int fd = ks_sys_open_read(afs);
    if (fd < 0) return 0;
    ks_sys_close(fd);
    return 1;
}

// What keeps a folder that holds the game's archive from play: 1 with the
// text in why, 0 when the folder holds no archive or nothing is said of it.
static int data_found_but(const char *dir, char *why, size_t size) {
    if (!afs_readable(dir)) return 0;
    if (!ks_sound_banks_ready(dir)) {
        snprintf(why, size, "%s", k_banks_hint);
        return 1;
    }
    char afs[KS_IMPORT_PATH_MAX + 1];
    return afs_path(afs, dir) == 0 && ks_afs_check(afs, why, size) < 0;
}

static int begin_screen(const char *dir) {
    if (ks_canvas_open(&s_setup.canvas_, KS_SETUP_WIDTH, KS_SETUP_HEIGHT) != 0) {
        ks_canvas_close(&s_setup.canvas_);
        return -1;
    }
    s_setup.status[0] = 0;
    s_setup.message[0] = 0;
    s_setup.texts.status = s_setup.status;
    s_setup.texts.message = s_setup.message;
    if (!s_setup.lock) s_setup.lock = SDL_CreateMutex();
    if (!s_setup.lock) {
        ks_canvas_close(&s_setup.canvas_);
        return -1;
    }
    SDL_LockMutex(s_setup.lock);
    s_setup.pending = 0;
    s_setup.dialog_open = 0;
    snprintf(s_setup.shown_dir, sizeof s_setup.shown_dir, "%s", dir);
    s_setup.texts.found = data_found_but(dir, s_setup.message, sizeof s_setup.message);
    const char *source = getenv("KS_SETUP_SOURCE");
    if (source) {
        snprintf(s_setup.pending_source, sizeof s_setup.pending_source, "%s", source);
        s_setup.pending = 1;
    }
    SDL_UnlockMutex(s_setup.lock);
    return 0;
}

// A data folder left in the middle of a switch-over by a killed import is
// finished first; it is then the new import's, complete.
static int finish_switch_over(const char *dir) {
    if (!ks_stage_pending(dir)) return 0;
    char err[512] = "";
    if (ks_stage_recover(dir, err, sizeof err) != 0) {
        fprintf(stderr, "setup: %s\n", err);
        return 0;
    }
    return ks_data_ready(dir);
}

int ks_setup_run(const char *dir) {
    if (finish_switch_over(dir)) return 0;
    SDL_Window *window = setup_window();
    if (!window) {
        char why[TEXT_SIZE];
        if (data_found_but(dir, why, sizeof why)) fprintf(stderr, "setup: %s/data: %s\n", dir, why);
        fprintf(stderr, "setup: no game data in %s/data: ksembrsxb --extract SOURCE --data %s\n", dir, dir);
        return -1;
    }
    if (begin_screen(dir) != 0) return -1;
    for (;;) {
        if (handle_events(window)) return end_screen(-1);
        if (s_setup.import_job.fn && ks_job_done(&s_setup.import_job) && finish_job()) return end_screen(0);
        if (!s_setup.import_job.fn) start_pending(dir);
        draw_locked();
        setup_present();
        SDL_Delay(PASS_MS);
    }
}
