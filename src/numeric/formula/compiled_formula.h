// One formula compiled once and evaluated many times. Every variable is bound to a value slot
// that the object owns; the slots never move, so writing a slot and calling value() is all an
// evaluation costs. The constants pi, epsilon and inf and the six probability functions
// (prob_normal, prob_normal_inv, prob_t, prob_t_inv, probchi, cinv) are part of every formula.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace velquor {

class compiled_formula {
public:
    // Binds names[i] to slot i (all 0.0), skipping a name the language refuses (not a valid
    // symbol, reserved, or given twice; its slot stays unused), and compiles the formula text
    // unchanged; names match without regard to case. A compile failure throws the parser's
    // first diagnostic as velquor::error; a failure of a probability function called with constant
    // arguments (folded while compiling) throws that function's own failure.
    compiled_formula(const std::string& formula, const std::vector<std::string>& names);
    ~compiled_formula();
    compiled_formula(compiled_formula&&) noexcept;
    compiled_formula& operator=(compiled_formula&&) noexcept;
    compiled_formula(const compiled_formula&) = delete;
    compiled_formula& operator=(const compiled_formula&) = delete;

    // Slot i belongs to names[i]; the pointer stays valid for the object's life.
    double* slots();
    std::size_t slot_count() const;
    // The formula's value for the current slot contents. A probability function given values
    // outside its domain throws its failure; a loop that starts a 100000001st pass throws
    // "The formula was stopped: a loop ran more than 100000000 iterations".
    double value();

private:
    struct engine;
    std::unique_ptr<engine> engine_;
};

}  // namespace velquor
