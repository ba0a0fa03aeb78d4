// Compiled into every native test executable of a sanitizer build (RW_SANITIZE): the default
// AddressSanitizer and UBSan settings, so a test binary run by hand fails as hard as under
// CTest. ASAN_OPTIONS / UBSAN_OPTIONS in the environment still override single settings.

extern "C" const char* __asan_default_options();
extern "C" const char* __ubsan_default_options();

extern "C" const char* __asan_default_options() {
  return "halt_on_error=1:abort_on_error=0:detect_leaks=1:strict_string_checks=1:"
         "check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:"
         "print_stacktrace=1";
}

extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:print_stacktrace=1";
}
