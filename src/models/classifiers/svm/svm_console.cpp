/*
 * Routes libsvm's progress output to the error stream through a print hook, governed by one
 * process-wide quiet flag. silence_svm_progress sets the flag and reinstalls the hook. Nothing
 * here clears the flag again.
 */
#include "models/classifiers/svm/svm_console.h"

#include <cstdio>
#include <iostream>

#include <libsvm/svm.h>

namespace velquor {

namespace {

bool quiet = false;

void print_to_error_stream(const char* text) {
    if (!quiet) std::cerr << text << std::flush;
}

void print_nothing(const char*) {}

}  // namespace

// The hook is chosen when this runs. print_to_error_stream also checks quiet on each call.
void install_svm_print_hook() { svm_set_print_string_function(quiet ? print_nothing : print_to_error_stream); }

void silence_svm_progress() {
    quiet = true;
    install_svm_print_hook();
}

void svm_diagnostic(const std::string& text) { std::cerr << text << std::flush; }

std::string svm_g(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::vector<const char*> svm_argv(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(a.c_str());
    // The trailing null pointer ends the list as a program's argv does. The pointers borrow the
    // strings in args.
    argv.push_back(nullptr);
    return argv;
}

}  // namespace velquor
