// The one translation unit that includes exprtk: the six probability functions joined to the
// language, the variable scan, and compilation against bound slots.

// No I/O or file package is ever registered; leave them out of the build as well.
#define exprtk_disable_rtl_io
#define exprtk_disable_rtl_io_file
#define exprtk_disable_rtl_vecops
#include <mrpt/3rdparty/exprtk.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "core/error.h"
#include "numeric/distributions.h"
#include "numeric/formula/compiled_formula.h"
#include "numeric/formula/expression_variables.h"

namespace velquor {

namespace {

using parser_t = exprtk::parser<double>;
using symbol_table_t = exprtk::symbol_table<double>;
using expression_t = exprtk::expression<double>;

// Replacer, joiner, numeric, bracket and sequence checks, commutative inserter; no strength
// reduction.
constexpr std::size_t k_compile_options = 63;

const char* const k_empty_expression = "Empty expression!";
const char* const k_not_compiled = "The expression could not be compiled";
const char* const k_added_functions[] = {"prob_normal", "prob_normal_inv", "prob_t", "prob_t_inv", "probchi", "cinv"};

constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

// No honest formula comes near this many passes of one loop, and an empty loop reaches it in
// about a second; an endless loop would otherwise never give the worksheet back.
constexpr std::uint64_t k_max_loop_iterations = 100000000;

// Every for, while and repeat loop of a formula counts its passes afresh each time it starts; one
// that passes the limit stops the evaluation.
struct loop_limit final : exprtk::loop_runtime_check {
    loop_limit() {
        loop_set = e_all_loops;
        max_loop_iterations = k_max_loop_iterations;
    }
    void handle_runtime_violation(const violation_context&) override {
        throw velquor::error("The formula was stopped: a loop ran more than " + std::to_string(k_max_loop_iterations) +
              " iterations");
    }
};

// Calls with constant arguments are evaluated while the parser folds them. A failure there is
// kept and thrown once compile has returned, so that it never unwinds through the parser.
struct fold_guard {
    bool compiling = false;
    std::exception_ptr failure;

    template <typename F>
    double call(F&& f) {
        if (!compiling) return f();
        try {
            return f();
        } catch (...) {
            if (!failure) failure = std::current_exception();
            return k_nan;
        }
    }
};

template <double (*F)(double)>
class unary_function final : public exprtk::ifunction<double> {
public:
    explicit unary_function(fold_guard& guard) : exprtk::ifunction<double>(1), guard_(guard) {
        exprtk::disable_has_side_effects(*this);
    }
    double operator()(const double& x) override {
        return guard_.call([&] { return F(x); });
    }

private:
    fold_guard& guard_;
};

template <double (*F)(double, double)>
class binary_function final : public exprtk::ifunction<double> {
public:
    explicit binary_function(fold_guard& guard) : exprtk::ifunction<double>(2), guard_(guard) {
        exprtk::disable_has_side_effects(*this);
    }
    double operator()(const double& x, const double& y) override {
        return guard_.call([&] { return F(x, y); });
    }

private:
    fold_guard& guard_;
};

// Two arguments give the central form, three the non-central one, any other count NaN.
template <double (*Central)(double, double), double (*NonCentral)(double, double, double)>
class chi_square_function final : public exprtk::ivararg_function<double> {
public:
    explicit chi_square_function(fold_guard& guard) : guard_(guard) { exprtk::disable_has_side_effects(*this); }
    double operator()(const std::vector<double>& a) override {
        if (a.size() == 2) return guard_.call([&] { return Central(a[0], a[1]); });
        if (a.size() == 3) return guard_.call([&] { return NonCentral(a[0], a[1], a[2]); });
        return k_nan;
    }

private:
    fold_guard& guard_;
};

std::string lower_case(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool is_reserved(const std::string& lower_name) {
    if (exprtk::details::is_reserved_symbol(lower_name)) return true;
    return std::find(std::begin(k_added_functions), std::end(k_added_functions), lower_name) !=
           std::end(k_added_functions);
}

bool is_constant_name(const std::string& lower_name) {
    return lower_name == "pi" || lower_name == "epsilon" || lower_name == "inf";
}

// The token helpers that compile runs after the lexer, configured as the parser configures
// them for the same compile options.
class token_assembly {
public:
    token_assembly() : joiner2_(2), joiner3_(3) {
        for (std::size_t i = 0; i < exprtk::details::reserved_words_size; ++i)
            inserter_.ignore_symbol(exprtk::details::reserved_words[i]);
        replacer_.add_replace("true", "1", exprtk::lexer::token::e_number);
        replacer_.add_replace("false", "0", exprtk::lexer::token::e_number);
        helpers_.register_inserter(&inserter_);
        helpers_.register_joiner(&joiner2_);
        helpers_.register_joiner(&joiner3_);
        helpers_.register_modifier(&replacer_);
        helpers_.register_scanner(&numeric_checker_);
        helpers_.register_scanner(&bracket_checker_);
        helpers_.register_scanner(&sequence_validator_);
        helpers_.register_scanner(&sequence_validator3_);
    }

    // In compile's order: inserter, joiners, replacer, then the scans.
    bool run(exprtk::lexer::generator& lexer) {
        helpers_.run_inserters(lexer);
        helpers_.run_joiners(lexer);
        helpers_.run_modifiers(lexer);
        return helpers_.run_scanners(lexer);
    }

private:
    exprtk::lexer::helper::helper_assembly helpers_;
    exprtk::lexer::helper::commutative_inserter inserter_;
    exprtk::lexer::helper::operator_joiner joiner2_;
    exprtk::lexer::helper::operator_joiner joiner3_;
    exprtk::lexer::helper::symbol_replacer replacer_;
    exprtk::lexer::helper::numeric_checker numeric_checker_;
    exprtk::lexer::helper::bracket_checker bracket_checker_;
    exprtk::lexer::helper::sequence_validator sequence_validator_;
    exprtk::lexer::helper::sequence_validator_3tokens sequence_validator3_;
};

// The parser's first diagnostic; a failure it left without words still gets some.
std::string first_error(const parser_t& parser) {
    if (parser.error_count() == 0 || parser.get_error(0).diagnostic.empty()) return k_not_compiled;
    return parser.get_error(0).diagnostic;
}

// The parser's own diagnostic for a text whose scan failed: compile stops at the same lexer
// or scan step, before it looks at any symbol, and words it as the library does.
std::string scan_diagnostic(const std::string& text) {
    parser_t parser{parser_t::settings_t(k_compile_options)};
    expression_t expression;
    if (parser.compile(text, expression)) return k_not_compiled;
    return first_error(parser);
}

}  // namespace

bool collect_expression_variables(const std::string& formula, std::vector<std::string>& variables,
                                  std::vector<std::string>& free_variables, std::string& error) {
    variables.clear();
    free_variables.clear();
    error.clear();
    const std::string text = lower_case(formula);
    if (text.empty()) {
        error = k_empty_expression;
        return false;
    }
    exprtk::lexer::generator lexer;
    if (!lexer.process(text)) {
        error = scan_diagnostic(text);
        return false;
    }
    if (lexer.empty()) {
        error = k_empty_expression;
        return false;
    }
    token_assembly assembly;
    if (!assembly.run(lexer)) {
        error = scan_diagnostic(text);
        return false;
    }

    std::set<std::string> names;
    for (std::size_t i = 0; i < lexer.size(); ++i) {
        const exprtk::lexer::token& t = lexer[i];
        if (t.type == exprtk::lexer::token::e_symbol && !is_reserved(t.value) && !is_constant_name(t.value))
            names.insert(t.value);
    }
    variables.assign(names.begin(), names.end());
    // A variable is given from outside unless its first occurrence is an assignment.
    for (const std::string& name : variables) {
        for (std::size_t i = 0; i < lexer.size(); ++i) {
            if (lexer[i].value != name) continue;
            if (i + 1 == lexer.size() || lexer[i + 1].value != ":=") free_variables.push_back(name);
            break;
        }
    }
    return true;
}

std::vector<std::string> formula_reserved_symbols() {
    std::vector<std::string> names(exprtk::details::reserved_symbols,
                                   exprtk::details::reserved_symbols + exprtk::details::reserved_symbols_size);
    const auto after_trunc = std::find(names.begin(), names.end(), "trunc");
    names.insert(after_trunc == names.end() ? names.end() : after_trunc + 1, std::begin(k_added_functions),
                 std::end(k_added_functions));
    return names;
}

struct compiled_formula::engine {
    fold_guard guard;
    unary_function<normal_cdf> prob_normal{guard};
    unary_function<normal_quantile> prob_normal_inv{guard};
    binary_function<t_cdf> prob_t{guard};
    binary_function<t_quantile> prob_t_inv{guard};
    chi_square_function<chi2_cdf, chi2_nc_cdf> probchi{guard};
    chi_square_function<chi2_quantile, chi2_nc_quantile> cinv{guard};
    std::vector<double> slots;
    // The loops of the compiled expression point at it, so it outlives the expression.
    loop_limit loops;
    expression_t expression;
};

compiled_formula::compiled_formula(const std::string& formula, const std::vector<std::string>& names)
    : engine_(std::make_unique<engine>()) {
    engine& e = *engine_;
    e.slots.assign(names.size(), 0.0);

    symbol_table_t table;
    table.add_function("prob_normal", e.prob_normal);
    table.add_function("prob_normal_inv", e.prob_normal_inv);
    table.add_function("prob_t", e.prob_t);
    table.add_function("prob_t_inv", e.prob_t_inv);
    table.add_function("probchi", e.probchi);
    table.add_function("cinv", e.cinv);
    // The symbol table refuses a variable over a fixed-arity function but not over a variadic
    // one, so the six names are kept out here.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!is_reserved(lower_case(names[i]))) table.add_variable(names[i], e.slots[i]);
    table.add_constants();
    e.expression.register_symbol_table(table);

    parser_t parser{parser_t::settings_t(k_compile_options)};
    parser.register_loop_runtime_check(e.loops);
    e.guard.compiling = true;
    const bool compiled = parser.compile(formula, e.expression);
    e.guard.compiling = false;
    if (e.guard.failure) std::rethrow_exception(e.guard.failure);
    if (!compiled) throw velquor::error(first_error(parser));
}

compiled_formula::~compiled_formula() = default;
compiled_formula::compiled_formula(compiled_formula&&) noexcept = default;
compiled_formula& compiled_formula::operator=(compiled_formula&&) noexcept = default;

double* compiled_formula::slots() { return engine_->slots.data(); }
std::size_t compiled_formula::slot_count() const { return engine_->slots.size(); }
double compiled_formula::value() { return engine_->expression.value(); }

}  // namespace velquor
