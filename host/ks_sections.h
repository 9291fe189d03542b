// Placement of statics by purpose (see cmake/sections.ld and docs/ARCHITECTURE.md).
//
// Game-layer code (Source/, VelSDK/, bin2obj/) needs no tag: all of its
// writable data lands in the game state by the library it is built into.
// Host statics carry one of these tags:
//   KS_GAME       host record the game's behaviour depends on (saved, restored, hashed)
//   KS_GAME_BSS   the same, zero-initialised and large
//   KS_KEEP       survives a state restore (zero-initialised only)
//   KS_PORT_DATA  host-only, initialised
//   KS_PORT_BSS   host-only, zero-initialised
// Untagged host statics are host-only too (plain .data/.bss, shared with libc).
#pragma once
#include <stddef.h>
#include <stdint.h>

// With GCC the trailing '#' turns the compiler's own section flags into an
// assembler comment, so zero-filled sections stay NOBITS and take no file
// space. Clang quotes the whole string as the name, so it gets the plain
// names; the linker script loads none of the three regions either way.
#define KS_GAME __attribute__((section("ksgame"), used))
#define KS_PORT_DATA __attribute__((section("ksport_data"), used))
#if defined(__clang__)
#define KS_GAME_BSS __attribute__((section("ksgame_bss"), used))
#define KS_KEEP __attribute__((section("kskeep"), used))
#define KS_PORT_BSS __attribute__((section("ksport_bss"), used))
#else
#define KS_GAME_BSS __attribute__((section("ksgame_bss,\"aw\",@nobits#"), used))
#define KS_KEEP __attribute__((section("kskeep,\"aw\",@nobits#"), used))
#define KS_PORT_BSS __attribute__((section("ksport_bss,\"aw\",@nobits#"), used))
#endif

// Linker-provided bounds of each region (page-aligned).
extern "C" {
extern uint8_t ks_game_data_begin[], ks_game_data_end[];
extern uint8_t ks_game_bss_begin[], ks_game_bss_end[];
extern uint8_t ks_keep_begin[], ks_keep_end[];
extern uint8_t ks_port_data_begin[], ks_port_data_end[];
extern uint8_t ks_port_bss_begin[], ks_port_bss_end[];
}
