/*
 * Loads an Excel add-in library and acts as Excel when its worksheet functions are called. The
 * constructor resolves the full path, loads the library, requires xlAutoOpen and xlAutoClose, and
 * passes the handle to the Excel singleton. open clears the singleton's registrations and runs
 * xlAutoOpen; find and call read whatever registrations the singleton then holds. call looks a
 * name up, turns each argument into a double or an XLOPER12 pointer according to the registered
 * type text, and calls the export through libffi. It then converts the returned XLOPER12 into a
 * Table and frees it as the XLOPER12's flags say.
 */
#include "addin.h"

#include <ffi.h>

#include <memory>
#include <optional>

#include "arguments.h"
#include "opers.h"
#include "system.h"
#include "windows_host.h"

namespace velquor::host {

namespace {

// Folds only ASCII a to z to upper case and compares every other byte exactly, so "Ts_Acf" matches
// "TS_ACF" but names of different lengths never match.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

CallResult failure(CallResult::Outcome outcome, std::string message) {
    CallResult r;
    r.outcome = outcome;
    r.message = std::move(message);
    return r;
}

}  // namespace

// A missing argument reads as 0. A file must be one cell, and that cell is read again as an array.
// A table must be exactly one row, blank rows included, by one column. A blank row reads as 0,
// true as 1, and text goes through number_from_text, which may fail. Any other cell kind gives
// nullopt.
std::optional<double> number_argument(const Argument& argument) {
    if (argument.kind == Argument::Kind::Missing) return 0.0;
    if (argument.file) {
        if (argument.file->rows() != 1 || argument.file->columns() != 1) return std::nullopt;
        return number_argument(Argument::array(argument.file->table()));
    }
    if (argument.table.rows + argument.blank_rows != 1 || argument.table.columns != 1) return std::nullopt;
    if (argument.blank_rows) return 0.0;
    const Cell& cell = argument.table.cells[0];
    if (auto* x = std::get_if<double>(&cell)) return *x;
    if (auto* b = std::get_if<bool>(&cell)) return *b ? 1.0 : 0.0;
    if (auto* s = std::get_if<std::string>(&cell)) return number_from_text(*s);
    if (std::holds_alternative<std::monostate>(cell)) return 0.0;
    return std::nullopt;
}

AddIn::AddIn(const std::string& path) : path_(system::full_path(path)) {
    std::string why;
    library_ = system::load_library(path_, why);
    if (!library_) throw LoadError("cannot load " + path_ + ": " + why);
    // The library is unloaded here because a constructor that throws never runs the destructor, so
    // nothing else would release the handle.
    if (!symbol("xlAutoOpen") || !symbol("xlAutoClose")) {
        system::unload_library(library_);
        throw LoadError(path_ + " is not an add-in: xlAutoOpen or xlAutoClose is missing");
    }
    open_window_count();  // the window functions the add-in looks up must be in this program
    Excel::instance().serve(path_, library_);
}

AddIn::~AddIn() {
    if (open_) close();
    if (library_) system::unload_library(library_);
}

void* AddIn::symbol(const char* name) const { return system::library_symbol(library_, name); }

// Serving and clearing come before xlAutoOpen so that registrations() lists only what this open
// registers. open_ is set before the call, so the destructor closes the add-in even when
// xlAutoOpen does not return 1.
bool AddIn::open() {
    Excel::instance().serve(path_, library_);
    Excel::instance().clear_registrations();
    auto fn = reinterpret_cast<int (*)()>(symbol("xlAutoOpen"));
    open_ = true;
    return fn() == 1;
}

int AddIn::close() {
    open_ = false;
    auto fn = reinterpret_cast<int (*)()>(symbol("xlAutoClose"));
    return fn();
}

// xlAutoRemove is optional; when it is not exported the result is 0.
int AddIn::remove() {
    auto fn = reinterpret_cast<int (*)()>(symbol("xlAutoRemove"));
    return fn ? fn() : 0;
}

const std::vector<Registration>& AddIn::registrations() const { return Excel::instance().registrations(); }

// An exact match anywhere in the list wins over a case-folded one. For example, with "abc"
// registered before "ABC", looking up "ABC" returns the second entry, while "Abc" returns the
// first.
const Registration* AddIn::find(std::string_view name) const {
    const Registration* folded = nullptr;
    for (const Registration& r : registrations()) {
        if (r.excel_name == name) return &r;
        if (!folded && same_name(r.excel_name, name)) folded = &r;
    }
    return folded;
}

CallResult AddIn::call(std::string_view name, const std::vector<Argument>& arguments, const CallOptions& options) {
    using Outcome = CallResult::Outcome;
    const Registration* r = find(name);
    if (!r) return failure(Outcome::UnknownFunction, "no function named " + std::string(name) + " is registered");
    // The first character is the return type and each later character is one parameter. For
    // example, "QQB" returns an XLOPER12 and takes an XLOPER12 and then a double, so parameters is
    // 2. Fewer arguments than parameters are allowed, and the rest are filled with left_out.
    const std::string& type = r->type_text;
    if (type.empty() || type[0] != 'Q')
        return failure(Outcome::Unsupported, r->excel_name + ": return type '" + type + "' is not supported");
    const std::size_t parameters = type.size() - 1;
    if (arguments.size() > parameters)
        return failure(Outcome::TooManyArguments, r->excel_name + " takes " + std::to_string(parameters) +
                                                      " argument(s), " + std::to_string(arguments.size()) +
                                                      " given");
    void* fn = symbol(r->export_name.c_str());
    if (!fn) return failure(Outcome::Unsupported, r->export_name + " is not exported");

    static const Argument left_out = Argument::missing();
    std::vector<const Argument*> opers_of;
    std::vector<double> numbers(parameters);
    std::vector<ffi_type*> kinds(parameters);
    // oper_index maps a parameter's position to its place in opers_of, so the second 'Q' in "QBQ"
    // gets index 1 while sitting at parameter 2.
    std::vector<std::size_t> oper_index(parameters);
    for (std::size_t i = 0; i < parameters; ++i) {
        const Argument& a = i < arguments.size() ? arguments[i] : left_out;
        if (type[i + 1] == 'Q') {
            kinds[i] = &ffi_type_pointer;
            oper_index[i] = opers_of.size();
            opers_of.push_back(&a);
        } else if (type[i + 1] == 'B') {
            kinds[i] = &ffi_type_double;
            std::optional<double> x = number_argument(a);
            // A value that cannot be read as a number refuses the call with a #VALUE! table before
            // anything is prepared or called.
            if (!x) {
                CallResult refused;
                refused.table = Table(ErrorCode{xlerrValue});
                refused.message = r->excel_name + ": argument " + std::to_string(i + 1) +
                                  " is not a number; the function is not called";
                return refused;
            }
            numbers[i] = *x;
        } else {
            return failure(Outcome::Unsupported,
                           r->excel_name + ": argument type '" + std::string(1, type[i + 1]) + "' is not supported");
        }
    }

    // libffi takes, for each argument, the address of its value. A 'Q' slot therefore points at an
    // entry of pointers, and a 'B' slot points at an entry of numbers. opers, pointers and numbers
    // must all stay alive until ffi_call returns.
    OperArguments opers(opers_of);
    std::vector<LPXLOPER12> pointers(opers_of.size());
    for (std::size_t k = 0; k < pointers.size(); ++k) pointers[k] = opers.at(k);
    std::vector<void*> values(parameters);
    for (std::size_t i = 0; i < parameters; ++i)
        values[i] = type[i + 1] == 'Q' ? static_cast<void*>(&pointers[oper_index[i]]) : &numbers[i];

    ffi_cif cif;
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(parameters), &ffi_type_pointer, kinds.data()) !=
        FFI_OK)
        return failure(Outcome::Unsupported, r->excel_name + ": cannot prepare the call");

    // The caller's size and the wizard window exist only for this call; the window is destroyed by
    // resetting wizard right after the call returns.
    Excel::instance().set_caller(options.caller_rows, options.caller_columns);
    std::optional<ScopedWindow> wizard;
    if (options.wizard) wizard.emplace(k_wizard_class, k_wizard_title);
    // ffi_call writes a return value at least the size of ffi_arg, so the pointer the function
    // returns is read back through the pointer member.
    union {
        ffi_arg word;
        void* pointer;
    } answer{};
    Excel::instance().set_in_worksheet_call(true);
    ffi_call(&cif, FFI_FN(fn), &answer, values.data());
    Excel::instance().set_in_worksheet_call(false);
    wizard.reset();

    auto* result = static_cast<LPXLOPER12>(answer.pointer);
    if (!result) {
        // Excel shows #NUM! for a function that returns no value.
        CallResult none = failure(Outcome::NoValue, r->excel_name + " returned no value (#NUM!)");
        none.table = Table(ErrorCode{xlerrNum});
        return none;
    }
    CallResult done;
    // The size is checked before any conversion, so a result larger than the sheet is never turned
    // into a table.
    if (base_type(*result) == xltypeMulti &&
        (result->val.array.rows > xlMaxRows || result->val.array.columns > xlMaxColumns)) {
        // Excel's sheet cannot hold it: refused, as a fault of the add-in.
        const std::string size = std::to_string(result->val.array.rows) + " rows by " +
                                 std::to_string(result->val.array.columns) + " columns";
        Excel::instance().refuse("the result of " + r->excel_name + ", " + size + ", beyond the sheet's " +
                                 std::to_string(xlMaxRows) + " by " + std::to_string(xlMaxColumns));
        done.table = Table(ErrorCode{xlerrValue});
    } else {
        done.table = table_from_oper(*result);
    }
    // Freeing comes after table_from_oper has read the result. With xlbitDLLFree set, the add-in's
    // own xlAutoFree12 is called if it is exported; with xlbitXLFree set, the singleton releases
    // the result.
    if (result->xltype & xlbitDLLFree) {
        if (auto free_fn = reinterpret_cast<void (*)(LPXLOPER12)>(symbol("xlAutoFree12"))) free_fn(result);
    } else if (result->xltype & xlbitXLFree) {
        Excel::instance().release(*result);
    }
    return done;
}

}  // namespace velquor::host
