// The program that carries the precompiled GoogleTest header every test program reuses; it runs
// no test and is not run.
#include <gtest/gtest.h>
