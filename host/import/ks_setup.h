// The command line and the first-run setup screen.
#pragma once
#include <SDL3/SDL_dialog.h>

#include "host/import/ks_canvas.h"

// A command-line job: -1 to start the game, otherwise the process exit status.
int ks_setup_cli(int argc, char **argv);
// The first-run screen for dir (the folder that holds or will hold "data"):
// 0 when an import left dir ready, -1 when the user quit or there is no window.
int ks_setup_run(const char *dir);

// The window and dialog calls the screen makes; tests put recorders in their
// place. A null member restores the program's own call.
typedef SDL_Window *(*ks_setup_window_fn)(void);
typedef void (*ks_setup_present_fn)(const canvas *c);
// The file and the folder dialog both go through one call, whose properties
// carry the window, the title (what to choose), the filters and the rest.
typedef void (*ks_setup_dialog_fn)(SDL_FileDialogType type, SDL_DialogFileCallback callback, void *userdata,
                                   SDL_PropertiesID props);
struct ks_setup_calls {
    ks_setup_window_fn window;    // ks_video_window
    ks_setup_present_fn present;  // ks_video_present_canvas
    ks_setup_dialog_fn dialog;    // SDL_ShowFileDialogWithProperties
};
void ks_setup_use_calls(const ks_setup_calls *calls);
