// Linked into the test programs that start a JVM. Under ASan the JVM must keep its own SIGSEGV
// handling (null checks, safepoints) and its memory until the end; the sanitizer reads these
// defaults before main, so the programs need no ASAN_OPTIONS from outside.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0:use_sigaltstack=0";
}
