/*
 * Runs one velquor command line. run first takes out every --debug, answers --help, then sends the
 * first word to call, sheet, functions or help, and turns what they throw into an exit status: a
 * usage error prints the usage text, a refused file only its message, and a load failure or any
 * other exception exits with k_exit_load_failed. call, functions and help check their words before
 * opening the add-in, so a malformed line loads nothing. Each then opens the add-in with
 * open_addin, asks it, and writes through one OutputChannel with write_output. finish_output is
 * meant to run once a status is decided, so that a late failure of standard output still changes
 * it.
 */
#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "arguments.h"
#include "csv_output.h"
#include "messages.h"
#include "output_channel.h"
#include "sheet/evaluator.h"
#include "sheet/sheet_command.h"
#include "system.h"

namespace velquor::host {

namespace {

// Printed to std::cout with status 0 for --help, and to the message stream after each usage error.
constexpr const char* k_usage =
    "usage: velquor [--debug] call FUNCTION [ARG...] [--caller RxC] [--wizard]\n"
    "       velquor sheet BOOK.csv [--out FILE]\n"
    "       velquor functions\n"
    "       velquor help FUNCTION\n"
    "ARG: a number, TRUE/FALSE, an error literal (#N/A ...), an array constant {1,2;3,\"a\"},\n"
    "     @file.csv for a range, '' for a left-out argument, anything else a text.\n"
    "     Words after -- are always arguments.\n"
    "BOOK: a CSV of cells; a cell =NAME(ARG, ...) is a formula whose ARGs may also be references\n"
    "     A1, A1:C20, A:C, 'other.csv'!A1:C20 (texts in double quotes); {=NAME(...)}@D1:D20 is an\n"
    "     array formula covering D1:D20.\n"
    "--debug (with any command), or VELQUOR_DEBUG=1, shows the add-in's debugger output on standard error.\n"
    "The add-in is $VELQUOR_ADDIN, else Velquor.xll beside this program's folder.\n";

// A malformed command line: its message, then how to write one.
int usage_error(const std::string& message) {
    // An empty message, given when the command line has no words at all, prints the usage text
    // alone.
    if (!message.empty()) messages() << "velquor: " << message << "\n";
    messages() << k_usage;
    return k_exit_usage;
}

// A well-formed command line the host cannot act on: its message alone.
int refused(const std::string& message) {
    messages() << "velquor: " << message << "\n";
    return k_exit_usage;
}

// Goes through refused, so a function name that is not registered exits with k_exit_usage but
// without the usage text.
int unknown_function(const std::string& message) { return refused(message + "; `velquor functions` lists them"); }

int run_call(const std::vector<std::string>& words, const std::string& addin_path, OutputChannel& out) {
    // Parsed before the add-in is loaded, so a UsageError thrown here reaches run with nothing
    // opened.
    CallCommand command = parse_call_command(words);
    auto addin = open_addin(addin_path);
    CallResult result = addin->call(command.function, command.arguments, command.options);
    addin->close();
    using Outcome = CallResult::Outcome;
    switch (result.outcome) {
        case Outcome::Value:
        // With NoValue the table is written all the same, after any message on the error stream.
        case Outcome::NoValue:
            if (!result.message.empty()) messages() << "velquor: " << result.message << std::endl;
            return write_output(out, to_csv(result.table), "the result");
        case Outcome::UnknownFunction: return unknown_function(result.message);
        // The usage text does not list a function's arguments (help does).
        case Outcome::TooManyArguments: return refused(result.message);
        // Unsupported, like any outcome the switch does not return for, falls through to the
        // message below and exits with k_exit_load_failed.
        case Outcome::Unsupported: break;
    }
    messages() << "velquor: " << result.message << std::endl;
    return k_exit_load_failed;
}

int run_functions(const std::vector<std::string>& words, const std::string& addin_path, OutputChannel& out) {
    if (!words.empty()) throw UsageError("functions takes no argument");
    auto addin = open_addin(addin_path);
    std::string text = functions_text(addin->registrations());
    addin->close();
    return write_output(out, text, "the function list");
}

int run_help(const std::vector<std::string>& words, const std::string& addin_path, OutputChannel& out) {
    if (words.size() != 1) throw UsageError("help takes one function name");
    auto addin = open_addin(addin_path);
    // find gives null for a name the add-in never registered.
    const Registration* r = addin->find(words[0]);
    if (!r) return unknown_function("no function named " + words[0] + " is registered");
    std::string text = to_csv(help_table(*r));
    addin->close();
    return write_output(out, text, "the help");
}

}  // namespace

int output_failed(const std::string& what, int error) {
    // A reader that has gone away ends the program silently; only the status tells it.
    if (error == EPIPE) return k_exit_load_failed;
    messages() << "velquor: cannot write " << (what.empty() ? "" : what + " ") << "to standard output";
    if (error != 0) messages() << ": " << std::strerror(error);
    messages() << std::endl;
    return k_exit_load_failed;
}

int write_output(OutputChannel& out, const std::string& text, const std::string& what) {
    // Cleared first, so a write that fails without setting errno reports no reason rather than an
    // old one.
    errno = 0;
    if (out.write(text)) return k_exit_answered;
    return output_failed(what, errno);
}

int finish_output(int status) {
    errno = 0;
    std::cout.flush();
    // Output counts as written only if the C stream flushed and neither the C++ stream nor stdout
    // is in a failed state.
    bool written = std::fflush(stdout) == 0 && !std::cout.fail() && !std::ferror(stdout);
    int error = errno;
    // Command-line programs close their output at the end: a file system may only then report
    // that a write failed.
    if (written && !system::close_descriptor(1)) {
        written = false;
        error = errno;
    }
    // A command that failed has said why already.
    if (written || status != k_exit_answered) return status;
    return output_failed("", error);
}

std::unique_ptr<AddIn> open_addin(const std::string& path) {
    auto addin = std::make_unique<AddIn>(path);
    // run catches the LoadError and exits with k_exit_load_failed.
    if (!addin->open()) throw LoadError("xlAutoOpen of " + addin->path() + " failed");
    return addin;
}

void parse_caller(const std::string& text, std::size_t& rows, std::size_t& columns) {
    auto bad = [&]() { return UsageError("--caller wants RxC (rows x columns within the sheet), not '" + text + "'"); };
    // Either case of x splits the parts. A leading x ("x3") or a trailing one ("4x") is refused.
    // "4x3" gives x = 1, rows "4", columns "3"; "4x3x2" fails because "3x2" holds a non-digit.
    std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 == text.size()) throw bad();
    auto read = [&](const std::string& part, std::size_t limit) {
        // Nine or more digits are refused before stoul, so the conversion cannot overflow; a part
        // such as "0" then fails the lower bound.
        if (part.size() > 8 || part.find_first_not_of("0123456789") != std::string::npos) throw bad();
        std::size_t v = std::stoul(part);
        if (v < 1 || v > limit) throw bad();
        return v;
    };
    rows = read(text.substr(0, x), 1048576);
    columns = read(text.substr(x + 1), 16384);
    // The add-in widens its result to the calling range: a whole sheet of cells would only exhaust
    // memory.
    if (rows * columns > sheet::k_max_sheet_cells)
        throw UsageError("--caller " + text + " spans " + std::to_string(rows * columns) +
                         " cells; a calling range holds at most " + std::to_string(sheet::k_max_sheet_cells) +
                         " cells, as a book's array range does");
}

CallCommand parse_call_command(const std::vector<std::string>& words) {
    CallCommand command;
    bool options_done = false, have_function = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Before a bare "--", any word beginning with "--" is an option, even after the function
        // name ("call SUM --wizard 1" sets wizard). A single dash ("-5") is never an option.
        if (!options_done && w.size() >= 2 && w.compare(0, 2, "--") == 0) {
            if (w == "--") {
                options_done = true;
            } else if (w == "--wizard") {
                command.options.wizard = true;
            } else if (w == "--caller") {
                if (i + 1 == words.size()) throw UsageError("--caller wants RxC");
                // The next word is taken as RxC even if it begins with "--".
                parse_caller(words[++i], command.options.caller_rows, command.options.caller_columns);
            } else if (w.compare(0, 9, "--caller=") == 0) {
                parse_caller(w.substr(9), command.options.caller_rows, command.options.caller_columns);
            } else {
                throw UsageError("unknown option " + w + " (put -- before an argument that begins with --)");
            }
        } else if (!have_function) {
            // Only the function name is refused when empty; an empty word after it goes to
            // parse_argument like any other.
            if (w.empty()) throw UsageError("call wants a function name");
            command.function = w;
            have_function = true;
        } else {
            command.arguments.push_back(parse_argument(w));
        }
    }
    // A line of options alone, or nothing at all, has no function.
    if (!have_function) throw UsageError("call wants a function name");
    return command;
}

Table help_table(const Registration& r) {
    // Each character of type_text after the first counts as one parameter: "BBB" gives 2, and an
    // empty type text gives 0.
    const std::size_t parameters = r.type_text.empty() ? 0 : r.type_text.size() - 1;
    std::vector<std::string> names;
    // Names are split only at a comma followed by a space: "x, y" gives {"x", "y"}, but "x,y"
    // stays one name. An empty argument text gives no names.
    for (std::size_t from = 0; !r.argument_text.empty();) {
        std::size_t comma = r.argument_text.find(", ", from);
        names.push_back(r.argument_text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) break;
        from = comma + 2;
    }
    // With no parameters the table is 1 x 2; otherwise a third column holds the type codes, and
    // row 0's third cell stays blank, an empty field in the CSV.
    Table table(1 + parameters, parameters ? 3 : 2);
    table.at(0, 0) = r.excel_name;
    table.at(0, 1) = r.function_help;
    for (std::size_t i = 0; i < parameters; ++i) {
        // An argument with no name or no help gets an empty text, so the table always has a row
        // for each parameter.
        table.at(i + 1, 0) = i < names.size() ? names[i] : std::string();
        table.at(i + 1, 1) = i < r.argument_help.size() ? r.argument_help[i] : std::string();
        table.at(i + 1, 2) = std::string(1, r.type_text[i + 1]);
    }
    return table;
}

std::string functions_text(const std::vector<Registration>& registrations) {
    std::string text;
    for (const Registration& r : registrations)
        text += r.excel_name + "\t" + r.type_text + "\t" + r.argument_text + "\n";
    return text;
}

std::string default_addin_path() {
    // A set but empty VELQUOR_ADDIN counts as unset.
    if (std::string named = system::environment("VELQUOR_ADDIN"); !named.empty()) return named;
    std::filesystem::path self = system::program_file();
    if (self.empty()) return "Velquor.xll";
    // Two levels up from the program: /opt/v/bin/velquor gives /opt/v/Velquor.xll.
    return system::utf8_path(self.parent_path().parent_path() / "Velquor.xll");
}

// Takes --debug out of the words wherever it stands before a "--".
std::vector<std::string> without_debug_option(const std::vector<std::string>& words) {
    std::vector<std::string> kept;
    bool options_done = false;
    for (const std::string& w : words) {
        // The "--" itself is kept, so the command's own parser still sees where options end; a
        // --debug after it stays an argument.
        if (w == "--") options_done = true;
        if (!options_done && w == "--debug") {
            show_debug_output();
            continue;
        }
        kept.push_back(w);
    }
    return kept;
}

int run(const std::vector<std::string>& all_words, const std::string& addin_path) {
    const std::vector<std::string> words = without_debug_option(all_words);
    if (words.empty()) return usage_error("");
    const std::string& command = words[0];
    // Only as the first word, and outside the try, so this path opens no OutputChannel.
    if (command == "--help" || command == "-h") {
        std::cout << k_usage;
        return k_exit_answered;
    }
    std::vector<std::string> rest(words.begin() + 1, words.end());
    try {
        // Constructed inside the try, so an exception from its construction gets a status too.
        OutputChannel out;
        if (command == "call") return run_call(rest, addin_path, out);
        if (command == "sheet") return sheet::run_sheet(rest, addin_path, out);
        if (command == "functions") return run_functions(rest, addin_path, out);
        if (command == "help") return run_help(rest, addin_path, out);
        return usage_error("unknown command " + command);
    } catch (const RefusedFile& e) {
        return refused(e.what());
    } catch (const UsageError& e) {
        return usage_error(e.what());
    } catch (const LoadError& e) {
        messages() << "velquor: " << e.what() << std::endl;
        return k_exit_load_failed;
    } catch (const std::exception& e) {
        messages() << "velquor: " << e.what() << std::endl;
        return k_exit_load_failed;
    }
}

}  // namespace velquor::host
