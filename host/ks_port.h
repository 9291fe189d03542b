// The program's own life: start-up, the event loop, the ordered shutdown, the
// restart after a language change, the fatal stop, the crash log and the
// program's folder.
#pragma once
#include <stddef.h>

// The whole program: start-up, the event loop and the shutdown. Returns the
// process exit status (main returns it).
int ks_port_main(int argc, char **argv);

// The start-up sequence after SDL is up: video, the data check, the game
// layer's own start-up, the start-up snapshot and a network game asked for by
// the environment.
void ks_game_init(void);

// The quit flag: set once, never cleared; the loop ends after the current pass.
void ks_port_quit(void);
int ks_port_quitting(void);

// The ordered shutdown: the network, sound, video, the job threads, then SDL.
void ks_port_shut_down(void);

// Shuts down in order and re-executes the program; when that is impossible it
// sets the quit flag and returns.
void ks_port_restart(void);

// Prints "stopped: <message>", shows a message box when a window can exist,
// and ends the process with status 1 at once: nothing is shut down in order.
[[noreturn]] void ks_fatal(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// The program's folder (the root of data/ and config/), without trailing
// slashes (a lone "/" stays). 0, or -1 when buf is null, size is 0, the folder
// is unknown or does not fit.
int ks_exe_dir(char *buf, size_t size);

// Installs on_crash for the fault signals, with the crash log beside the
// program ("data/crash.log") when its folder is known.
void crash_handler(void);
// Writes "crash: signal N (signal) at game frame F" to standard error and the
// crash log; async-signal-safe.
void on_crash(int sig);
