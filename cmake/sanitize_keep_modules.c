/* Linked into every program of the sanitized build only (KS_SANITIZE): no
   library is ever unloaded, so LeakSanitizer's report at exit still names
   the module a leak comes from. The graphics loaders unload their drivers at
   shutdown; a leak of such a driver would otherwise show as an unknown
   module, which no suppression can name. */
/* Weak, as it also lands in the static libraries, which the programs link whole. */
__attribute__((weak)) int dlclose(void *handle) {
    (void)handle;
    return 0;
}
