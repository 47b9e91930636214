/*
 * Writes a boosting model as SAS or C scoring code. write_trees drives walk_tree_nesting once per
 * tree, and a boosting_lines callback prints each split condition, each leaf's gamma assignment,
 * each else-branch and each block close. The public writers first check the split names, then
 * write a header, the gamma and learn_rate arrays, the trees, and a loop that sums learn_rate
 * times gamma into yhat. The tag only picks texts: ls_tag gives least squares, and any other tag
 * gives logistic, which adds the probability transform.
 */
#include "models/boosting/boosting_scoring_code.h"

#include "models/trees/tree_code_nesting.h"

namespace velquor {

namespace {

constexpr const char* ls_tag = "LS_REG_BOOSTING";

// The lines of one tree; `tree` is the number written in gamma[...].
class boosting_lines : public tree_code_lines {
public:
    boosting_lines(bool sas, const std::vector<std::string>& names, std::ostream& out)
        : sas_(sas), names_(names), out_(out) {}
    // Set by write_trees before each walk. It is the number leaf() writes inside gamma[...].
    std::size_t tree = 0;

    void condition(const treeNode& node, const std::string& indent) override {
        // splitVariable indexes `names`. The writers run check_tree_code_names before anything is
        // written. SAS gets "if v <= p then do;" and C gets "if (v <= p) {".
        out_ << indent << (sas_ ? "if " : "if (") << names_[static_cast<std::size_t>(node.splitVariable)] << " <= ";
        // This precision stays on the stream after the call, so it also affects everything written
        // later.
        out_.precision(16);
        out_ << node.splitPoint << (sas_ ? " then do;" : ") {") << std::endl;
    }
    void leaf(const treeNode& node, const std::string& indent) override {
        out_ << indent << "gamma[" << tree << "] = " << node.value << ";" << std::endl;
    }
    // Closes the left (<=) branch and opens the else branch, at the same indent.
    void middle(const treeNode&, const std::string& indent) override {
        out_ << indent << (sas_ ? "end;" : "}") << std::endl << indent << (sas_ ? "else do;" : "else {") << std::endl;
    }
    void closing(const treeNode&, const std::string& indent) override {
        out_ << indent << (sas_ ? "end;" : "}") << std::endl;
    }

private:
    bool sas_;
    const std::vector<std::string>& names_;
    std::ostream& out_;
};

void write_trees(bool sas, const treeList& trees, const std::vector<std::string>& names,
                 const std::vector<double>& learnRates, std::ostream& out) {
    boosting_lines lines(sas, names, out);
    for (std::size_t t = 0; t < trees.size(); ++t) {
        // SAS arrays start at 1 and C arrays at 0. Three trees are numbered 1, 2, 3 in SAS and 0,
        // 1, 2 in C, matching the summing loops.
        lines.tree = sas ? t + 1 : t;
        out << "/* Learn rate and gamma for tree " << lines.tree << " */" << std::endl << std::endl;
        // learnRates[t] is written with whatever precision the stream has at that point.
        out << "learn_rate[" << lines.tree << "] = " << learnRates[t] << ";" << std::endl;
        walk_tree_nesting(trees[t], lines);
        out << std::endl;
    }
}

// Any tag other than ls_tag gets the probability wording.
const char* closing_comment(const std::string& tag) {
    return tag == ls_tag ? "/* Finally, the predicted value is yhat  */"
                         : "/* Finally, the predicted probability of being 1 is yhat */";
}

}  // namespace

void write_boosting_sas_code(const std::string& tag, const treeList& trees, const std::vector<std::string>& names,
                             double initialValue, const std::vector<double>& learnRates, std::ostream& out) {
    // The names are checked first, so nothing is written to `out` when a split name is rejected.
    check_tree_code_names(trees, names);
    const std::size_t T = trees.size();
    out << (tag == ls_tag ? "/* Least squares regression boosting tree scoring code in SAS */"
                          : "/* Logistic regression boosting tree scoring code in SAS */")
        << std::endl
        << std::endl;
    // Sized by the tree count, which matches the "do i = 1 to T" loop below.
    out << "array gamma[" << T << "];" << std::endl;
    out << "array learn_rate[" << T << "];" << std::endl << std::endl;
    write_trees(true, trees, names, learnRates, out);
    out << closing_comment(tag) << std::endl << std::endl;
    // Set again here so initialValue gets 16 digits even when there are no trees and no condition
    // was written.
    out.precision(16);
    out << "yhat = " << initialValue << ";" << std::endl;
    out << "do i = 1 to " << T << ";" << std::endl;
    out << "\tyhat = yhat + learn_rate[i] * gamma[i];" << std::endl;
    out << "end;" << std::endl;
    // The factor 2 is the same as in logistic_boosting_predict_rows, so the exported code and the
    // in-sheet scores agree.
    if (tag != ls_tag) out << std::endl << "yhat = 1 / (1 + exp(-2 * yhat));" << std::endl;
}

void write_boosting_c_code(const std::string& tag, const treeList& trees, const std::vector<std::string>& names,
                           double initialValue, const std::vector<double>& learnRates, std::ostream& out) {
    check_tree_code_names(trees, names);
    const std::size_t T = trees.size();
    out << (tag == ls_tag ? "/* Least squares regression boosting tree scoring code in C */"
                          : "/* Logistic regression boosting tree scoring code in C */")
        << std::endl
        << std::endl;
    out << "int i;" << std::endl;
    out << "double yhat;" << std::endl;
    out << "double gamma[" << T << "];" << std::endl;
    out << "double learn_rate[" << T << "];" << std::endl << std::endl;
    write_trees(false, trees, names, learnRates, out);
    out << closing_comment(tag) << std::endl << std::endl;
    out.precision(16);
    out << "yhat = " << initialValue << ";" << std::endl;
    // C indexes from 0, so the loop runs to T exclusive, matching write_trees' 0-based tree
    // numbers.
    out << "for (i = 0; i < " << T << "; ++i)" << std::endl;
    out << "\tyhat += learn_rate[i] * gamma[i];" << std::endl;
    if (tag != ls_tag) out << std::endl << "yhat = 1 / (1 + exp(-2 * yhat));" << std::endl;
}

void write_boosting_scoring_code(const std::string& language, bool logistic, const std::vector<std::string>& names,
                                 const treeList& trees, double initialValue, const std::vector<double>& learnRates,
                                 std::ostream& out) {
    // Any tag other than ls_tag selects the logistic texts. "BOOSTING" is simply a value that
    // differs from it.
    const std::string tag = logistic ? "BOOSTING" : ls_tag;
    // The match is exact and case-sensitive. Any other string, including "sas", produces C.
    if (language == "SAS") write_boosting_sas_code(tag, trees, names, initialValue, learnRates, out);
    else write_boosting_c_code(tag, trees, names, initialValue, learnRates, out);
}

}  // namespace velquor
