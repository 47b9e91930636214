// The road of one worksheet call, and the one declaration that gives a worksheet function
// its registry entry and its exported wrapper xl<Excel name>.
//
//   CellMatrix some_function(const CellMatrix& inputData, const std::string& filename, double z);
//   VELQUOR_FUNCTION(some_function, " Does something. ",
//                    range("inputData", " The data. "), text("filename", " A file. "), number("z", " A number. "));
//
// range: a CellMatrix argument; text: a std::string argument; number: a double ("B").
#pragma once

#include <exception>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/error.h"
#include "platform/xlcall.h"
#include "platform/xlw/CellMatrix.h"
#include "platform/xlw/Registry.h"
#include "platform/xlw/TempMemory.h"
#include "platform/xlw/XlfException.h"
#include "platform/xlw/XlfExcel.h"
#include "platform/xlw/XlfOper.h"

namespace velquor::frame {

// This is the category name passed to the registration that each VELQUOR_FUNCTION creates.
constexpr const char* k_library = "Velquor";

// Maps each implementation parameter type to three things: its kind letter, the raw type the
// exported wrapper receives, and the conversion from raw to parameter. A parameter type without a
// specialization stops compilation in kinds_match or call.
template <typename T>
struct kind_of;
template <>
struct kind_of<CellMatrix> {
    static constexpr char value = 'R';
    using raw = LPXLOPER12;
    // AsCellMatrix reads the argument in place, so the table is valid only during this call, while
    // Excel's argument still lives.
    static CellMatrix convert(LPXLOPER12 p, const char* name) { return xlw::XlfOper(p).AsCellMatrix(name); }
};
template <>
struct kind_of<std::string> {
    static constexpr char value = 'T';
    using raw = LPXLOPER12;
    static std::string convert(LPXLOPER12 p, const char* name) { return xlw::XlfOper(p).AsString(name); }
};
template <>
struct kind_of<double> {
    // Numbers arrive as plain doubles (descriptor type "B"), so no conversion is done and the
    // argument name is not needed.
    static constexpr char value = 'N';
    using raw = double;
    static double convert(double x, const char*) { return x; }
};

// Strips const and reference, so a parameter declared as const CellMatrix& finds
// kind_of<CellMatrix>.
template <typename T>
using plain_t = std::remove_cv_t<std::remove_reference_t<T>>;

// True when the declared kinds are the implementation's parameter types, in order.
template <typename... Params>
constexpr bool kinds_match(CellMatrix (*)(Params...), const char* kinds) {
    // expected holds one letter per parameter plus a terminator. The loop also compares that
    // terminator position, so kinds must end there too. For example, (const CellMatrix&, double)
    // gives "RN": kinds "RNT" fails at index 2, and "R" fails at index 1.
    const char expected[] = {kind_of<plain_t<Params>>::value..., '\0'};
    for (std::size_t i = 0; i <= sizeof...(Params); ++i)
        if (expected[i] != kinds[i]) return false;
    return true;
}

// Turns a failure into what the wrapper returns; clause order is the contract.
template <typename Body>
LPXLOPER12 guarded(Body&& body) noexcept {
    // The handlers are nested so that a handler which itself throws, for example while building
    // the message result, is caught by the outer block. This way no exception leaves the wrapper.
    try {
        try {
            return body();
        } catch (const xlw::XlfException&) {
            return nullptr;
        } catch (const velquor::error& e) {
            return xlw::XlfOper::FromString(e.message());
        } catch (const std::exception& e) {
            // Any other standard exception thrown by a conversion or the implementation comes back
            // as its what() text in the cell.
            return xlw::XlfOper::FromString(e.what());
        } catch (...) {
            // Anything not derived from std::exception gives the #VALUE! error value.
            return xlw::XlfOper::FromError(xlerrValue);
        }
    } catch (const xlw::XlfException&) {
        return nullptr;
    } catch (...) {
        // Converting the failure itself failed (memory exhausted): still no exception out.
        return nullptr;
    }
}

template <typename... Params, typename... Raw, std::size_t... I>
LPXLOPER12 call_impl(CellMatrix (*impl)(Params...), const xlw::XlfArgDesc* args, std::index_sequence<I...>,
                     Raw... raw) {
    return guarded([&]() -> LPXLOPER12 {
        xlw::TempMemoryScope scope;
        // While the Function Wizard evaluates the formula, TRUE is returned at once, without
        // converting arguments or running the implementation.
        if (xlw::XlfExcel::Instance().IsCalledByFuncWiz()) return xlw::XlfOper::FromBool(true);
        // Braced initialisation converts strictly left to right.
        std::tuple<plain_t<Params>...> converted{kind_of<plain_t<Params>>::convert(raw, args[I].name)...};
        // std::apply passes the tuple elements as lvalues, which bind both to by-value parameters
        // and to const reference parameters.
        CellMatrix result = std::apply(impl, converted);
        // The result array is made in the thread's temporary memory (see XlfOper), so the local
        // result may be destroyed on return.
        return xlw::XlfOper::FromCellMatrix(result);
    });
}

template <typename... Params, typename... Raw>
LPXLOPER12 call(CellMatrix (*impl)(Params...), const xlw::XlfArgDesc* args, Raw... raw) {
    // Catches a wrapper whose raw argument count differs from the implementation's, for example
    // two descriptors declared for a three-parameter function.
    static_assert(sizeof...(Params) == sizeof...(Raw), "argument count differs from the declaration");
    // Each raw type must be the one kind_of gives. A number kind (double) declared for a
    // CellMatrix parameter, which expects LPXLOPER12, fails here.
    static_assert((std::is_same_v<typename kind_of<plain_t<Params>>::raw, Raw> && ...),
                  "argument kinds differ from the declaration");
    // The index sequence lets each conversion look up args[I].name, so a conversion error names
    // the matching argument.
    return call_impl(impl, args, std::index_sequence_for<Params...>{}, raw...);
}

}  // namespace velquor::frame

// Argument descriptors, expanded by token pasting onto the kind word.
#define VQ_DESC_range(NAME, HELP) {NAME, HELP, "XLF_OPER"},
// Texts come in as XLF_OPER like ranges, and AsString converts them; only numbers use the plain
// "B" double.
#define VQ_DESC_text(NAME, HELP) {NAME, HELP, "XLF_OPER"},
#define VQ_DESC_number(NAME, HELP) {NAME, HELP, "B"},
// These letters must agree with kind_of<...>::value, because kinds_match compares the two letter
// by letter.
#define VQ_KIND_range(NAME, HELP) 'R',
#define VQ_KIND_text(NAME, HELP) 'T',
#define VQ_KIND_number(NAME, HELP) 'N',
// These raw types must equal kind_of<...>::raw; the static_assert in call checks this.
#define VQ_TYPE_range(NAME, HELP) LPXLOPER12
#define VQ_TYPE_text(NAME, HELP) LPXLOPER12
#define VQ_TYPE_number(NAME, HELP) double

// With no arguments, VQ_EACH_0 expands to nothing, leaving only the null descriptor and the
// terminating '\0'.
#define VQ_EACH_0(M)
// VQ_EACH_N pastes VQ_<M>_ onto each of its N argument words. For example, VQ_EACH_2(DESC,
// range("a", "x"), number("b", "y")) gives VQ_DESC_range("a", "x") VQ_DESC_number("b", "y"). Each
// word must be range, text or number, and at most 14 arguments are supported.
#define VQ_EACH_1(M, a) VQ_##M##_##a
#define VQ_EACH_2(M, a, ...) VQ_##M##_##a VQ_EACH_1(M, __VA_ARGS__)
#define VQ_EACH_3(M, a, ...) VQ_##M##_##a VQ_EACH_2(M, __VA_ARGS__)
#define VQ_EACH_4(M, a, ...) VQ_##M##_##a VQ_EACH_3(M, __VA_ARGS__)
#define VQ_EACH_5(M, a, ...) VQ_##M##_##a VQ_EACH_4(M, __VA_ARGS__)
#define VQ_EACH_6(M, a, ...) VQ_##M##_##a VQ_EACH_5(M, __VA_ARGS__)
#define VQ_EACH_7(M, a, ...) VQ_##M##_##a VQ_EACH_6(M, __VA_ARGS__)
#define VQ_EACH_8(M, a, ...) VQ_##M##_##a VQ_EACH_7(M, __VA_ARGS__)
#define VQ_EACH_9(M, a, ...) VQ_##M##_##a VQ_EACH_8(M, __VA_ARGS__)
#define VQ_EACH_10(M, a, ...) VQ_##M##_##a VQ_EACH_9(M, __VA_ARGS__)
#define VQ_EACH_11(M, a, ...) VQ_##M##_##a VQ_EACH_10(M, __VA_ARGS__)
#define VQ_EACH_12(M, a, ...) VQ_##M##_##a VQ_EACH_11(M, __VA_ARGS__)
#define VQ_EACH_13(M, a, ...) VQ_##M##_##a VQ_EACH_12(M, __VA_ARGS__)
#define VQ_EACH_14(M, a, ...) VQ_##M##_##a VQ_EACH_13(M, __VA_ARGS__)

// Parameters p1..pN of the exported wrapper, and the names to pass on.
#define VQ_PARAMS_0()
// Names the wrapper's parameters p1..pN in declaration order, typed by pasting VQ_TYPE_ onto each
// kind word. For example, (range(...), number(...)) gives LPXLOPER12 p1, double p2.
#define VQ_PARAMS_1(a) VQ_TYPE_##a p1
#define VQ_PARAMS_2(a, b) VQ_PARAMS_1(a), VQ_TYPE_##b p2
#define VQ_PARAMS_3(a, b, c) VQ_PARAMS_2(a, b), VQ_TYPE_##c p3
#define VQ_PARAMS_4(a, b, c, d) VQ_PARAMS_3(a, b, c), VQ_TYPE_##d p4
#define VQ_PARAMS_5(a, b, c, d, e) VQ_PARAMS_4(a, b, c, d), VQ_TYPE_##e p5
#define VQ_PARAMS_6(a, b, c, d, e, f) VQ_PARAMS_5(a, b, c, d, e), VQ_TYPE_##f p6
#define VQ_PARAMS_7(a, b, c, d, e, f, g) VQ_PARAMS_6(a, b, c, d, e, f), VQ_TYPE_##g p7
#define VQ_PARAMS_8(a, b, c, d, e, f, g, h) VQ_PARAMS_7(a, b, c, d, e, f, g), VQ_TYPE_##h p8
#define VQ_PARAMS_9(a, b, c, d, e, f, g, h, i) VQ_PARAMS_8(a, b, c, d, e, f, g, h), VQ_TYPE_##i p9
#define VQ_PARAMS_10(a, b, c, d, e, f, g, h, i, j) VQ_PARAMS_9(a, b, c, d, e, f, g, h, i), VQ_TYPE_##j p10
#define VQ_PARAMS_11(a, b, c, d, e, f, g, h, i, j, k) VQ_PARAMS_10(a, b, c, d, e, f, g, h, i, j), VQ_TYPE_##k p11
#define VQ_PARAMS_12(a, b, c, d, e, f, g, h, i, j, k, l) \
    VQ_PARAMS_11(a, b, c, d, e, f, g, h, i, j, k), VQ_TYPE_##l p12
#define VQ_PARAMS_13(a, b, c, d, e, f, g, h, i, j, k, l, m) \
    VQ_PARAMS_12(a, b, c, d, e, f, g, h, i, j, k, l), VQ_TYPE_##m p13
#define VQ_PARAMS_14(a, b, c, d, e, f, g, h, i, j, k, l, m, n) \
    VQ_PARAMS_13(a, b, c, d, e, f, g, h, i, j, k, l, m), VQ_TYPE_##n p14

#define VQ_NAMES_0
// Each list starts with a comma so that it follows vq_args_NAME in the call to frame::call.
// VQ_NAMES_0 adds no raw arguments.
#define VQ_NAMES_1 , p1
#define VQ_NAMES_2 VQ_NAMES_1, p2
#define VQ_NAMES_3 VQ_NAMES_2, p3
#define VQ_NAMES_4 VQ_NAMES_3, p4
#define VQ_NAMES_5 VQ_NAMES_4, p5
#define VQ_NAMES_6 VQ_NAMES_5, p6
#define VQ_NAMES_7 VQ_NAMES_6, p7
#define VQ_NAMES_8 VQ_NAMES_7, p8
#define VQ_NAMES_9 VQ_NAMES_8, p9
#define VQ_NAMES_10 VQ_NAMES_9, p10
#define VQ_NAMES_11 VQ_NAMES_10, p11
#define VQ_NAMES_12 VQ_NAMES_11, p12
#define VQ_NAMES_13 VQ_NAMES_12, p13
#define VQ_NAMES_14 VQ_NAMES_13, p14

// N lands on the argument count because the count list shifts right by one place for each argument
// given.
#define VQ_COUNT_(_0, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, N, ...) N
// The leading _ keeps an empty list valid, and __VA_OPT__ adds the comma only when arguments
// exist. No arguments puts 0 in the N position; two put 2.
#define VQ_COUNT(...) VQ_COUNT_(_ __VA_OPT__(, ) __VA_ARGS__, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
// The two levels make VQ_COUNT expand to its number before pasting, giving VQ_EACH_2 rather than a
// paste with the unexpanded VQ_COUNT(...).
#define VQ_CAT_(a, b) a##b
#define VQ_CAT(a, b) VQ_CAT_(a, b)

// Per function, this defines: the argument descriptors, closed by a null entry; the kind string,
// checked against the implementation at compile time; a static registration named "xl" NAME with
// the argument count; and the exported wrapper, which passes its raw arguments to frame::call.
#define VELQUOR_FUNCTION(NAME, HELP, ...)                                                                 \
    static const ::xlw::XlfArgDesc vq_args_##NAME[] = {                                                    \
        VQ_CAT(VQ_EACH_, VQ_COUNT(__VA_ARGS__))(DESC __VA_OPT__(, ) __VA_ARGS__){nullptr, nullptr, nullptr}}; \
    static constexpr char vq_kinds_##NAME[] = {                                                            \
        VQ_CAT(VQ_EACH_, VQ_COUNT(__VA_ARGS__))(KIND __VA_OPT__(, ) __VA_ARGS__) '\0'};                    \
    static_assert(::velquor::frame::kinds_match(&NAME, vq_kinds_##NAME),                                   \
                  "declared argument kinds differ from the parameters of " #NAME);                         \
    static const ::xlw::XLRegisterFunction vq_registration_##NAME("xl" #NAME, #NAME, HELP,                 \
                                                                  ::velquor::frame::k_library, vq_args_##NAME, \
                                                                  VQ_COUNT(__VA_ARGS__));                  \
    VQ_EXPORT LPXLOPER12 xl##NAME(VQ_CAT(VQ_PARAMS_, VQ_COUNT(__VA_ARGS__))(__VA_ARGS__)) {                \
        return ::velquor::frame::call(&NAME, vq_args_##NAME VQ_CAT(VQ_NAMES_, VQ_COUNT(__VA_ARGS__)));    \
    }
