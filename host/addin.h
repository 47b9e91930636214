// A loaded add-in: open, close, remove, and one worksheet call through its exported wrapper
// with the argument kinds of its registered type text.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cells.h"
#include "excel.h"

namespace velquor::host {

// The add-in could not be loaded or bound (exit status 1).
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CallOptions {
    std::size_t caller_rows = 1;
    std::size_t caller_columns = 1;
    bool wizard = false;  // the Function Wizard's window is open during the call
};

struct CallResult {
    enum class Outcome {
        Value,             // the add-in answered, or Excel answered for it (#VALUE! for a "B" argument)
        NoValue,           // the wrapper returned a null pointer: #NUM!, as Excel shows it
        UnknownFunction,   // no registered function of that name
        TooManyArguments,  // more arguments than the function takes
        Unsupported,       // a type code this host cannot pass
    };
    Outcome outcome = Outcome::Value;
    Table table;
    std::string message;  // for standard error
};

class AddIn {
public:
    // dlopen and bind; throws LoadError.
    explicit AddIn(const std::string& path);
    // Closes the add-in when it is still open, then unloads it.
    ~AddIn();
    AddIn(const AddIn&) = delete;
    AddIn& operator=(const AddIn&) = delete;

    // xlAutoOpen, after forgetting earlier registrations; true when it answered 1.
    bool open();
    int close();   // xlAutoClose
    int remove();  // xlAutoRemove

    const std::string& path() const { return path_; }
    const std::vector<Registration>& registrations() const;
    // By Excel name, ignoring case as Excel does; null when not registered.
    const Registration* find(std::string_view name) const;

    // One worksheet call: arguments left out at the end are missing; the result is copied
    // out of the add-in's memory.
    CallResult call(std::string_view name, const std::vector<Argument>& arguments, const CallOptions& options);

private:
    void* symbol(const char* name) const;
    std::string path_;
    void* library_ = nullptr;
    bool open_ = false;
};

// Excel's treatment of an argument given to a "B" parameter: a number as it is, TRUE/FALSE
// 1/0, a text that reads as a number that number, left out or blank 0; nothing otherwise
// (Excel then does not call the function and shows #VALUE!). A one-cell range is its cell.
std::optional<double> number_argument(const Argument& argument);

}  // namespace velquor::host
