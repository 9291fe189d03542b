// Copy, fill, compare and read whole regions of the game state: the state
// save and restore, the start-up snapshot, the page history's page copies,
// the page hash and the tests' section reset.
//
// Such a region holds every global of the game layer back to back. Under
// AddressSanitizer each instrumented global is followed by a poisoned guard
// zone inside the same section, and a walk over the whole section reads and
// writes those zones on purpose (their bytes never change, so saving and
// putting them back is harmless). The walkers are therefore kept out of the
// sanitizers' checks: KS_REGION_WALKER exempts a function's own accesses, and
// the calls below bypass the sanitizer's checked memcpy, memset and memcmp.
// In a build without sanitizers they are exactly memcpy, memset and memcmp,
// and the attribute changes nothing.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#define KS_REGION_WALKER __attribute__((no_sanitize("address", "undefined")))

#if defined(__SANITIZE_ADDRESS__)
#define KS_REGION_UNCHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_REGION_UNCHECKED 1
#endif
#endif

#if defined(KS_REGION_UNCHECKED) && !defined(__x86_64__)
#error "unchecked region copies are written for x86-64"
#endif

// Uninstrumented string instructions: the sanitizer sees neither the call
// nor the accesses (the compiler never turns them into library calls).
static inline void ks_region_copy(void *dst, const void *src, size_t n) {
#if defined(KS_REGION_UNCHECKED)
    __asm__ volatile("rep movsb" : "+D"(dst), "+S"(src), "+c"(n) : : "memory");
#else
    memcpy(dst, src, n);
#endif
}

static inline void ks_region_fill(void *dst, uint8_t value, size_t n) {
#if defined(KS_REGION_UNCHECKED)
    __asm__ volatile("rep stosb" : "+D"(dst), "+c"(n) : "a"(value) : "memory");
#else
    memset(dst, value, n);
#endif
}

// 1 when the n bytes at a and b are equal.
static inline int ks_region_equal(const void *a, const void *b, size_t n) {
#if defined(KS_REGION_UNCHECKED)
    unsigned char differ;
    // The xor sets the zero flag, so that no bytes compare as equal.
    __asm__ volatile("xor %%eax, %%eax\n\t"
                     "repe cmpsb\n\t"
                     "setne %0"
                     : "=q"(differ), "+D"(a), "+S"(b), "+c"(n)
                     :
                     : "eax", "cc", "memory");
    return !differ;
#else
    return memcmp(a, b, n) == 0;
#endif
}
