// Sanitizer builds of the test programs: the leak check does not follow dynamic thread-local
// storage (that of an add-in loaded with dlopen). Its reader takes a block that happens to start
// 16 bytes into a page for one laid out by an older C library, reads a made-up size and crashes
// in its own tracer: a fault of the checker that comes and goes with the layout of the heap.
// Stacks, globals and static thread-local storage are still followed, and every thread's
// temporary memory is also held in a global list.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
