/* Preloaded into the sanitizer test runs: dlclose does nothing, so the GL driver Mesa loads
 * with dlopen is still mapped when the leak check runs at exit. Its leaks then carry its name
 * and match lsan.supp; unloaded, they would read as an unknown module nothing can name. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
