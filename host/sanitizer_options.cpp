// Sanitizer build only: the velquor program runs without the exit-time leak check. That check
// crashes in its own tracer on a dynamic thread-local entry of the loaded add-in (a fault of the
// checker, not a leak); the add-in's leaks are still checked by the tests that load it in-process.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
