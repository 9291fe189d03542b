// The pages' view of SDL: keyboard state, key names and the gamepads' two
// answer buttons.
#include "store/ks_page_input.h"

#include <SDL3/SDL.h>
#include <string.h>

#include "ks_input.h"

static_assert((int)KS_PAGE_SCANCODES == (int)KS_INPUT_SCANCODES, "one scancode range");

// A key pressed and released since the last frame counts as down for this
// one, so a quick tap on a page is never lost.
void ks_page_keyboard(uint8_t keys[KS_PAGE_SCANCODES]) {
    int n = 0;
    bool now[KS_INPUT_SCANCODES];
    ks_input_keys_now(KS_KEYS_FOR_PAGES, SDL_GetKeyboardState(&n), n, now);
    for (int i = 0; i < KS_PAGE_SCANCODES; i++) keys[i] = now[i] ? 1 : 0;
}

const char *ks_page_key_name(uint32_t scancode) { return SDL_GetScancodeName((SDL_Scancode)scancode); }

void ks_page_pad_buttons(int *a, int *b) {
    *a = *b = 0;
    int count = 0;
    SDL_JoystickID *ids = SDL_GetGamepads(&count);
    if (!ids) return;
    for (int i = 0; i < count; i++) {
        SDL_Gamepad *pad = SDL_GetGamepadFromID(ids[i]);
        if (!pad) continue;
        *a |= SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_SOUTH) ? 1 : 0;
        *b |= SDL_GetGamepadButton(pad, SDL_GAMEPAD_BUTTON_EAST) ? 1 : 0;
    }
    SDL_free(ids);
}
