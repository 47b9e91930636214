/*
 * Writes one tree as SAS or C scoring code. Two tree_code_lines subclasses supply the text of each
 * piece: the condition that opens a split node, the yhat assignment of a leaf, the text between
 * the two branches and the closing. walk_tree_nesting decides the order in which those pieces are
 * called. Both public writers build their language's lines object over the caller's names and
 * stream, then share one helper that checks the names, writes the header and a blank line, runs
 * the walk and ends with a blank line. The lines objects hold references, so they are used only
 * within the writer's own call.
 */
#include "models/trees/tree_scoring_code.h"

#include "models/trees/tree_code_nesting.h"

namespace velquor {

namespace {

// SAS form: each split opens with 'if ... then do;', the false branch follows 'end; else do;', and
// closing writes the last 'end;'.
class sas_tree_lines : public tree_code_lines {
public:
    sas_tree_lines(const std::vector<std::string>& names, std::ostream& out) : names_(names), out_(out) {}
    // names_ is indexed by splitVariable, so names must be the tree's own column list (x
    // variables, target, weight), not the scoring data's.
    void condition(const treeNode& node, const std::string& indent) override {
        out_ << indent << "if " << names_[static_cast<std::size_t>(node.splitVariable)] << " <= " << node.splitPoint
             << " then do;" << std::endl;
    }
    // Writes yMeans[0], the mean of the first target column, rather than node.value; train_tree
    // sets value to that same number.
    void leaf(const treeNode& node, const std::string& indent) override {
        out_ << indent << "yhat = " << node.yMeans[0] << ";" << std::endl;
    }
    void middle(const treeNode&, const std::string& indent) override {
        out_ << indent << "end;" << std::endl << indent << "else do;" << std::endl;
    }
    void closing(const treeNode&, const std::string& indent) override { out_ << indent << "end;" << std::endl; }

private:
    const std::vector<std::string>& names_;
    std::ostream& out_;
};

// C form: each condition's '{' is closed by middle's '} else {' and then by closing's '}'.
class c_tree_lines : public tree_code_lines {
public:
    c_tree_lines(const std::vector<std::string>& names, std::ostream& out) : names_(names), out_(out) {}
    void condition(const treeNode& node, const std::string& indent) override {
        out_ << indent << "if (" << names_[static_cast<std::size_t>(node.splitVariable)] << " <= " << node.splitPoint
             << ") {" << std::endl;
    }
    void leaf(const treeNode& node, const std::string& indent) override {
        out_ << indent << "yhat = " << node.yMeans[0] << ";" << std::endl;
    }
    void middle(const treeNode&, const std::string& indent) override { out_ << indent << "} else {" << std::endl; }
    void closing(const treeNode&, const std::string& indent) override { out_ << indent << "}" << std::endl; }

private:
    const std::vector<std::string>& names_;
    std::ostream& out_;
};

void write_tree_code(const std::vector<treeNode>& nodes, const std::vector<std::string>& names,
                     const char* header, tree_code_lines& lines, std::ostream& out) {
    // The single tree is brace-wrapped into a one-element list for the name check.
    check_tree_code_names({nodes}, names);
    out << header << std::endl << std::endl;
    walk_tree_nesting(nodes, lines);
    out << std::endl;
}

}  // namespace

void write_tree_sas_code(const std::vector<treeNode>& nodes, const std::string& method,
                         const std::vector<std::string>& names, std::ostream& out) {
    sas_tree_lines lines(names, out);
    write_tree_code(nodes, names,
                    method == "LS" ? "/* Regression tree scoring code in SAS */"
                                   : "/* Classification tree scoring code in SAS */",
                    lines, out);
}

void write_tree_c_code(const std::vector<treeNode>& nodes, const std::string& method,
                       const std::vector<std::string>& names, std::ostream& out) {
    c_tree_lines lines(names, out);
    write_tree_code(nodes, names,
                    method == "LS" ? "/* Regression tree scoring code in C */"
                                   : "/* Classification tree scoring code in C */",
                    lines, out);
}

}  // namespace velquor
