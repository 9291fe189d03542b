// Recording fakes of everything the program's skeleton calls outside itself.
#pragma once
#include <string>
#include <vector>

// The calls made so far, in order, by name (with arguments where they matter).
extern std::vector<std::string> g_calls;
// When set, every recorded call is also printed to standard output at once.
extern int g_echo;
// What the fake SDL_GetBasePath answers (null: no base path).
extern const char *g_fake_base_path;

// How the fakes answer.
struct port_script {
    int cli_result;              // ks_setup_cli: -1 starts the game
    int data_ready;              // ks_data_ready
    int setup_result;            // ks_setup_run
    int quit_after_frames;       // ks_frame calls ks_port_quit on this frame (0: never)
    int restart_after_frame;     // ks_language_restart_ready answers 1 after this frame (0: never)
    void (*at_net_env)(void);    // runs inside ks_net_env, the last start-up step
};
extern port_script g_script;
// Back to the defaults: everything ready, no frames limit, nothing extra.
void port_fakes_reset(void);
