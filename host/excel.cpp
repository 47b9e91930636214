/*
 * Answers an add-in's calls back into Excel inside this process. MdCallBack12 forwards each call
 * to the one Excel object, whose callback first refuses command-only functions during a worksheet
 * call, then dispatches on the function number to registration, coercion, the status bar, alerts,
 * names, the calling range and xlFree. Texts handed to the add-in live in blocks_, keyed by the
 * address the add-in receives, until it gives them back with xlFree, so live_blocks counts what is
 * still out. serve must come before xlfRegister, whose module text is checked against the file
 * name it sets. No exception leaves MdCallBack12.
 */
#include "excel.h"

#include <cmath>

#include "arguments.h"
#include "csv_output.h"
#include "messages.h"
#include "opers.h"
#include "core/text_codec.h"
#include "system.h"

namespace velquor::host {

namespace {

// A text argument of a command as UTF-16 and as UTF-8; missing or blank read as "".
std::u16string text16_of(const XLOPER12* x) {
    // An XLOPER12 text holds its length in its first element and the characters after it: {3, 'a',
    // 'b', 'c'} reads as "abc". A null pointer reads as "".
    if (!x || base_type(*x) != xltypeStr || !x->val.str) return std::u16string();
    return std::u16string(x->val.str + 1, x->val.str + 1 + x->val.str[0]);
}
std::string text_of(const XLOPER12* x) { return text_codec::utf16_to_utf8(text16_of(x)); }

// Functions that Excel runs only while a command runs (xlAutoOpen is one), never from inside a
// worksheet function.
bool command_only(int xlfn) {
    // xlCommand is a flag bit within the function number, so every command number matches it.
    return (xlfn & xlCommand) || xlfn == xlfRegister || xlfn == xlfUnregister || xlfn == xlfSetName;
}

// Excel's text of a value; nothing when Excel refuses (errors, references, arrays inside) or does
// not document the coercion (missing and blank values).
std::optional<std::u16string> coerce_to_text(const XLOPER12* x) {
    // Unlike the number and boolean coercions below, which read a null value as 0 or false, a null
    // value has no text.
    if (!x) return std::nullopt;
    switch (base_type(*x)) {
        case xltypeStr: return x->val.str ? std::u16string(x->val.str + 1, x->val.str + 1 + x->val.str[0])
                                          : std::u16string();
        case xltypeNum:
            // Non-finite numbers have no text. Finite ones get at most 15 significant digits, so
            // 0.1 + 0.2 gives "0.3", and 1e20 gives "1E+20".
            if (!std::isfinite(x->val.num)) return std::nullopt;
            return text_codec::utf8_to_utf16(general_number_text(x->val.num));
        case xltypeInt: return text_codec::utf8_to_utf16(std::to_string(x->val.w));
        case xltypeBool: return x->val.xbool ? u"TRUE" : u"FALSE";
        // Excel's documentation does not say that a missing or blank value coerces to a text
        // ("Conversion can fail in some cases"): refused here, so that no add-in relies on it.
        default: return std::nullopt;
    }
}

std::optional<double> coerce_to_number(const XLOPER12* x) {
    // A null pointer, a missing value and a blank all read as 0, as an empty cell does.
    if (!x) return 0.0;
    switch (base_type(*x)) {
        case xltypeNum: return x->val.num;
        case xltypeInt: return static_cast<double>(x->val.w);
        case xltypeBool: return x->val.xbool ? 1.0 : 0.0;
        case xltypeMissing:
        case xltypeNil: return 0.0;
        // A text converts as number_from_text reads it.
        case xltypeStr: return number_from_text(text_of(x));
        default: return std::nullopt;
    }
}

std::optional<bool> coerce_to_bool(const XLOPER12* x) {
    if (!x) return false;
    switch (base_type(*x)) {
        case xltypeBool: return x->val.xbool != 0;
        case xltypeNum: return x->val.num != 0;
        case xltypeInt: return x->val.w != 0;
        case xltypeMissing:
        case xltypeNil: return false;
        case xltypeStr: {
            // A text is a boolean only when parse_scalar reads it as one, as with "TRUE"; any text
            // it reads as something else fails.
            Cell c = parse_scalar(text_of(x));
            if (auto* b = std::get_if<bool>(&c)) return *b;
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

}  // namespace

Excel& Excel::instance() {
    // Created on first use; every callback and every caller shares it.
    static Excel excel;
    return excel;
}

void Excel::serve(const std::string& file_name, void* library) {
    file_name_ = file_name;
    library_ = library;
}

void Excel::set_caller(std::size_t rows, std::size_t columns) {
    caller_rows_ = rows;
    caller_columns_ = columns;
}

// The block stores the length followed by the characters, and the result points into it. Moving
// the unique_ptr into the map leaves the string where it is, so the pointer stays valid and is the
// key that xlFree's val.str finds. xlbitXLFree marks the value as one the add-in must give back.
void Excel::answer_text(LPXLOPER12 result, const std::u16string& text) {
    auto block = std::make_unique<Block>();
    block->text.assign(1, static_cast<char16_t>(text.size()));
    block->text += text;
    *result = XLOPER12{};
    result->xltype = xltypeStr | xlbitXLFree;
    result->val.str = block->text.data();
    blocks_[block->text.data()] = std::move(block);
}

bool Excel::release(const XLOPER12& value) {
    const void* key = nullptr;
    // Any other type holds no memory of this host, and neither does a pointer not in blocks_,
    // including one already freed.
    if (base_type(value) == xltypeStr) key = value.val.str;
    else if (base_type(value) == xltypeMulti) key = value.val.array.lparray;
    return key && blocks_.erase(key) > 0;
}

void Excel::refuse(const std::string& what) {
    refusals_.push_back(what);
    messages() << "velquor: Excel refuses " << what << std::endl;
}

int Excel::do_register(int count, LPXLOPER12* opers, LPXLOPER12 result) {
    // Ten arguments, module through function help, are the least accepted; every further one is an
    // argument's help. The refusal below reads opers[3], which this check guarantees exists.
    if (count < 10 || count > 255) return xlretInvCount;
    auto refused = [&](const std::string& why) {
        refuse("to register " + text_of(opers[3]) + ": " + why);
        if (result) {
            *result = XLOPER12{};
            result->xltype = xltypeErr;
            result->val.err = xlerrValue;
        }
        return xlretSuccess;
    };
    // As Excel: every text at most 255 characters, and the module the file it loaded.
    for (int i = 0; i < count; ++i) {
        // Every argument is measured; one that is not a text has length 0.
        const std::size_t length = text16_of(opers[i]).size();
        if (length > static_cast<std::size_t>(xlMaxRegisterTextLength))
            return refused("its text " + std::to_string(i + 1) + " holds " + std::to_string(length) +
                           " characters, more than " + std::to_string(xlMaxRegisterTextLength));
    }
    // The module text must match, as UTF-16 and exactly, the file name given to serve.
    if (text16_of(opers[0]) != text_codec::utf8_to_utf16(file_name_))
        return refused("its module \"" + text_of(opers[0]) + "\" is not the add-in loaded, \"" + file_name_ + "\"");
    Registration r;
    r.file_name = text_of(opers[0]);
    r.export_name = text_of(opers[1]);
    r.type_text = text_of(opers[2]);
    r.excel_name = text_of(opers[3]);
    r.argument_text = text_of(opers[4]);
    // A macro type that does not coerce to a number is recorded as 0.
    r.macro_type = coerce_to_number(opers[5]).value_or(0);
    r.category = text_of(opers[6]);
    r.shortcut = text_of(opers[7]);
    r.help_topic = text_of(opers[8]);
    r.function_help = text_of(opers[9]);
    for (int i = 10; i < count; ++i) r.argument_help.push_back(text_of(opers[i]));
    // Excel answers #VALUE! for a function the library does not export.
    if (r.export_name.empty() || r.excel_name.empty() || (library_ && !system::library_symbol(library_, r.export_name.c_str()))) {
        if (result) {
            *result = XLOPER12{};
            result->xltype = xltypeErr;
            result->val.err = xlerrValue;
        }
        return xlretSuccess;
    }
    // Numbers start at 1001 and advance with each registration accepted, a re-registration
    // included.
    r.number = next_number_++;
    bool replaced = false;
    // A name registered again replaces its entry in place, keeping its position but taking the new
    // number; names compare byte for byte.
    for (Registration& old : registrations_)
        if (old.excel_name == r.excel_name) {
            old = r;
            replaced = true;
        }
    if (!replaced) registrations_.push_back(r);
    if (result) {
        *result = XLOPER12{};
        result->xltype = xltypeNum;
        result->val.num = r.number;
    }
    return xlretSuccess;
}

int Excel::do_coerce(int count, LPXLOPER12* opers, LPXLOPER12 result) {
    if (count < 1) return xlretInvCount;
    // A test answer takes effect after the count check but before the null-result check.
    if (coercion_answer_) return *coercion_answer_;
    if (!result) return xlretFailed;
    // The target types when the add-in names none.
    DWORD wanted = xltypeNum | xltypeStr | xltypeBool | xltypeErr | xltypeNil;
    // The target is read only from an xltypeInt; a target given as a double is ignored and the
    // default set used.
    if (count >= 2 && opers[1] && base_type(*opers[1]) == xltypeInt) wanted = static_cast<DWORD>(opers[1]->val.w);
    const XLOPER12* source = opers[0];
    // Excel's documentation does not say what coercing an array (or a reference, which this host
    // never hands out) to a single value gives: refused, so that no add-in relies on it.
    if (source && (base_type(*source) & (xltypeRef | xltypeSRef | xltypeMulti))) return xlretFailed;
    // A null source coerces as a missing value.
    DWORD type = source ? base_type(*source) : xltypeMissing;
    // Errors stay errors when an error is acceptable; no other type takes them.
    if (type == xltypeErr) {
        if (!(wanted & xltypeErr)) return xlretFailed;
        *result = *source;
        return xlretSuccess;
    }
    // Text is chosen when it is wanted and the source is a text, or when the source's own type is
    // not wanted. With the default set a missing value is not in it and fails here, while a blank
    // is, and goes on to answer 0 as a number; a boolean asked for as number or text becomes
    // "TRUE" or "FALSE".
    if ((wanted & xltypeStr) && (type == xltypeStr || !(wanted & type))) {
        auto text = coerce_to_text(source);
        if (!text) return xlretFailed;
        answer_text(result, *text);
        return xlretSuccess;
    }
    // Reached only when text is not chosen. Number comes before boolean, so a boolean asked for as
    // number or boolean is answered as 1 or 0.
    if (wanted & xltypeNum) {
        auto x = coerce_to_number(source);
        if (!x) return xlretFailed;
        *result = XLOPER12{};
        result->xltype = xltypeNum;
        result->val.num = *x;
        return xlretSuccess;
    }
    if (wanted & xltypeBool) {
        auto b = coerce_to_bool(source);
        if (!b) return xlretFailed;
        *result = XLOPER12{};
        result->xltype = xltypeBool;
        result->val.xbool = *b ? 1 : 0;
        return xlretSuccess;
    }
    // A target holding none of text, number or boolean, for example errors alone, fails for any
    // source but an error.
    return xlretFailed;
}

int Excel::do_message(int count, LPXLOPER12* opers) {
    if (count < 1 || count > 2) return xlretInvCount;
    // The bar shows text only when the first argument coerces to true and a second is given;
    // anything else clears it.
    bool show = coerce_to_bool(opers[0]).value_or(false);
    status_bar_ = (show && count == 2) ? text_of(opers[1]) : std::string();
    return xlretSuccess;
}

int Excel::do_alert(int count, LPXLOPER12* opers) {
    if (count < 1 || count > 3) return xlretInvCount;
    // Only the first argument's text is recorded; a second or third is only counted.
    alerts_.push_back(text_of(opers[0]));
    messages() << "velquor: alert: " << alerts_.back() << std::endl;
    return xlretSuccess;
}

int Excel::callback(int xlfn, int count, LPXLOPER12* opers, LPXLOPER12 result) {
    // A positive count needs an array of pointers; single entries may still be null.
    if (count < 0 || (count > 0 && !opers)) return xlretInvCount;
    // Checked before dispatch, so a refused function does nothing and answers xlretInvXlfn.
    if (in_worksheet_call_ && command_only(xlfn)) {
        refuse("function " + std::to_string(xlfn) + " from inside a worksheet function");
        return xlretInvXlfn;
    }
    switch (xlfn) {
        case xlFree:
            for (int i = 0; i < count; ++i) {
                // Null entries are skipped; a value this host handed out is released and nothing
                // more is said.
                if (!opers[i] || release(*opers[i])) continue;
                // Excel frees only what it handed out: anything else, or a second free, would
                // corrupt its memory.
                const DWORD type = base_type(*opers[i]);
                // A number, or a text or array with a null pointer, holds no memory and is passed
                // over without a refusal.
                if ((type == xltypeStr && opers[i]->val.str) || (type == xltypeMulti && opers[i]->val.array.lparray))
                    refuse("to free memory it did not hand out (xlFree)");
            }
            return xlretSuccess;
        case xlCoerce: return do_coerce(count, opers, result);
        case xlGetName:
            if (!result) return xlretFailed;
            answer_text(result, text_codec::utf8_to_utf16(file_name_));
            return xlretSuccess;
        case xlfGetWorkspace: {
            if (count < 1 || !result) return xlretInvCount;
            auto which = coerce_to_number(opers[0]);
            // Only item 2 is answered; any other item, or one that is not a number, fails.
            if (!which || *which != 2) return xlretFailed;
            answer_text(result, u"16.0");
            return xlretSuccess;
        }
        case xlfCaller:
            if (!result) return xlretFailed;
            *result = XLOPER12{};
            // A reference from row 0, column 0 spanning caller_rows_ x caller_columns_; the
            // default 1 x 1 gives rwLast and colLast 0.
            result->xltype = xltypeSRef;
            result->val.sref.count = 1;
            result->val.sref.ref.rwFirst = 0;
            result->val.sref.ref.rwLast = static_cast<RW>(caller_rows_) - 1;
            result->val.sref.ref.colFirst = 0;
            result->val.sref.ref.colLast = static_cast<COL>(caller_columns_) - 1;
            return xlretSuccess;
        case xlcMessage: return do_message(count, opers);
        case xlcAlert: return do_alert(count, opers);
        case xlfRegister: return do_register(count, opers, result);
        case xlfUnregister: {
            if (count < 1) return xlretInvCount;
            auto number = coerce_to_number(opers[0]);
            if (!number) return xlretFailed;
            // The number is only recorded: registrations_ keeps the function, and the answer is
            // TRUE even for a number never handed out.
            unregistered_.push_back(*number);
            if (result) {
                *result = XLOPER12{};
                result->xltype = xltypeBool;
                result->val.xbool = 1;
            }
            return xlretSuccess;
        }
        case xlfSetName:
            if (count < 1) return xlretInvCount;
            // Only the one-argument form is recorded as a deleted name; a call with more is
            // answered TRUE without a record.
            if (count == 1) deleted_names_.push_back(text_of(opers[0]));
            if (result) {
                *result = XLOPER12{};
                result->xltype = xltypeBool;
                result->val.xbool = 1;
            }
            return xlretSuccess;
        // Any other function number, xlcMessage and xlcAlert aside, is one this host does not
        // answer.
        default: return xlretInvXlfn;
    }
}

}  // namespace velquor::host

int MdCallBack12(int xlfn, int count, LPXLOPER12* opers, LPXLOPER12 result) {
    try {
        return velquor::host::Excel::instance().callback(xlfn, count, opers, result);
    } catch (...) {
        // A thrown bad_alloc, for example, becomes xlretFailed instead of unwinding through the
        // add-in's frames.
        return xlretFailed;  // never let a host failure cross into the add-in
    }
}
