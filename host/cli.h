// The velquor command line: call, functions, help. Each command parses its words first (a
// usage error loads nothing), then loads and opens the add-in, and prints through an
// OutputChannel.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "addin.h"
#include "cells.h"

namespace velquor::host {

class OutputChannel;

enum ExitStatus { k_exit_answered = 0, k_exit_load_failed = 1, k_exit_usage = 2 };

// The words after "call".
struct CallCommand {
    std::string function;
    std::vector<Argument> arguments;
    CallOptions options;
};
// Throws UsageError.
CallCommand parse_call_command(const std::vector<std::string>& words);
// "RxC", for example "4x3"; throws UsageError outside Excel's sheet size or above
// sheet::k_max_sheet_cells cells.
void parse_caller(const std::string& text, std::size_t& rows, std::size_t& columns);

// What `help` prints: the Excel name and function help, then name, help and type code of
// each argument.
Table help_table(const Registration& registration);
// What `functions` prints: name, type text and argument text, tab-separated, one line each.
std::string functions_text(const std::vector<Registration>& registrations);

// The add-in a command uses: $VELQUOR_ADDIN, else Velquor.xll in the folder above the one
// holding this program.
std::string default_addin_path();

// Loads and opens the add-in; throws LoadError.
std::unique_ptr<AddIn> open_addin(const std::string& path);

// Runs one command line (argv without the program name); returns the exit status.
int run(const std::vector<std::string>& words, const std::string& addin_path);

// Writes a command's output (`what`, for example "the sheet") to standard output: k_exit_answered,
// else output_failed's status.
int write_output(OutputChannel& out, const std::string& text, const std::string& what);
// Says on standard error that `what` could not be written to standard output, with the system's
// reason for `error` (an errno value, 0 for none); returns k_exit_load_failed. A pipe whose reader
// has gone (EPIPE) ends without a word, as other command-line programs end: only its status tells.
int output_failed(const std::string& what, int error);
// The status to exit with once `status` is decided: what went through std::cout (the usage text)
// is flushed and standard output closed, so that a failure of either is not reported as success.
int finish_output(int status);

}  // namespace velquor::host
