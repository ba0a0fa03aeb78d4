#pragma once
// A broken property stops the fuzz run with a message; libFuzzer keeps the input that did it.
#include <cstdio>
#include <cstdlib>

#define RW_FUZZ_CHECK(condition, what)                                                  \
  do {                                                                                  \
    if (!(condition)) {                                                                 \
      std::fprintf(stderr, "%s:%d: fuzz property broken: %s (%s)\n", __FILE__, __LINE__, \
                   what, #condition);                                                   \
      std::abort();                                                                     \
    }                                                                                   \
  } while (false)
