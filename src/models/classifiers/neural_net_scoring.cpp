/*
 * Scores rows from a network's final weights and writes those weights out as assignment
 * statements. A forward pass fills the record's node values layer by layer with a bounded sigmoid;
 * single rows and whole tables are scored through it. Scoring reads finalWeights, so it expects
 * weights already rewritten for raw inputs, and it overwrites nodeValues and outputValue on every
 * row. The record's variable names pick the table columns and label the emitted code.
 */
#include "models/classifiers/neural_net_scoring.h"

#include <cmath>
#include <cstddef>
#include <algorithm>
#include <iomanip>

#include "core/error.h"

namespace velquor {

double neural_net_activation(double a) {
    // Outside ±10 the result is pinned to ±1; inside, 2 / (exp(-a) + 1) - 1 equals tanh(a / 2), so
    // a = 0 gives 0.
    if (a < -10.0) return -1.0;
    if (a > 10.0) return 1.0;
    return 2.0 / (std::exp(-a) + 1.0) - 1.0;
}

double neural_net_forward(neuralNet& net, const weight_array& weights, const std::vector<double>& x) {
    const std::size_t L = net.layerSizes.size();
    net.nodeValues[0] = x;
    double a = 0.0;
    for (std::size_t l = 0; l + 1 < L; ++l) {
        const std::vector<double>& in = net.nodeValues[l];
        std::vector<double>& out = net.nodeValues[l + 1];
        const std::size_t n = in.size();
        for (std::size_t k = 0; k < out.size(); ++k) {
            const std::vector<double>& w = weights[l][k];
            // The bias sits in column n, after the input weights; a keeps the last sum computed,
            // which is the lone output unit's once the final layer is done.
            a = w[n];
            for (std::size_t j = 0; j < n; ++j) a += w[j] * in[j];
            out[k] = neural_net_activation(a);
        }
    }
    return a;
}

double predict_one_row(neuralNet& net, const std::vector<double>& x) {
    const double a = neural_net_forward(net, net.finalWeights, x);
    // Inside ±10, (act + 1) / 2 equals 1 / (1 + exp(-a)), mapping the activation to (0, 1); a = 0
    // gives 0.5.
    net.outputValue = net.objective == "LS" ? a : (net.nodeValues.back()[0] + 1.0) * 0.5;
    return net.outputValue;
}

void neural_net_predict_rows(neuralNet& net, const row_matrix& rows, const std::vector<std::string>& names,
                             std::vector<double>& scores) {
    const std::size_t p = net.variableNames.size();
    std::vector<std::size_t> columns(p);
    for (std::size_t i = 0; i < p; ++i) {
        std::size_t c = 0;
        while (c < names.size() && names[c] != net.variableNames[i]) ++c;
        if (c == names.size())
            throw velquor::error("The variable used in neural network: " + net.variableNames[i] +
                              ": cannot be found in input data");
        columns[i] = c;
    }
    scores.assign(rows.size(), 0.0);
    std::vector<double> x(p);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Values are copied in the record's variable order, the order of the first weight matrix's
        // columns.
        for (std::size_t i = 0; i < p; ++i) x[i] = rows[r][columns[i]];
        scores[r] = predict_one_row(net, x);
    }
}

namespace {

std::string unit_name(std::size_t layer, std::size_t unit) {
    return "hidden" + std::to_string(layer) + "_" + std::to_string(unit);
}

// name = bias, one "+ name * (weight)" line per input, ";" and an empty line.
void write_sum(std::ostream& out, const std::string& name, const std::vector<double>& w,
               const std::vector<std::string>& inputs, std::size_t width) {
    out << name << " = " << w[inputs.size()] << "\n";
    for (std::size_t j = 0; j < inputs.size(); ++j)
        out << "\t+ " << std::left << std::setw(static_cast<int>(width)) << inputs[j] << std::right << " * ("
            << w[j] << ")\n";
    out << ";\n\n";
}

std::vector<std::string> layer_names(std::size_t layer, std::size_t units) {
    std::vector<std::string> names(units);
    for (std::size_t u = 0; u < units; ++u) names[u] = unit_name(layer, u + 1);
    return names;
}

std::size_t unit_width(std::size_t units) {
    // Length of "hiddenK_U" for a one-digit K: 8 characters plus the unit count's digits, e.g. 12
    // units gives log10(12) + 9 ≈ 10.08, truncated to 10.
    return static_cast<std::size_t>(std::log10(static_cast<double>(units)) + 8.0 + 1.0);
}

}  // namespace

void write_neural_net_scoring_code(const std::string& language, const neuralNet& net, std::ostream& out) {
    out << (language == "SAS" ? "/* Neural net model scoring code in SAS */\n\n"
                              : "/* Neural net model scoring code in C */\n\n");
    const weight_array& F = net.finalWeights;
    const std::size_t L = net.layerSizes.size();
    std::size_t w0 = 1;
    for (const std::string& name : net.variableNames) w0 = std::max(w0, name.size());
    out << std::setprecision(16);
    if (L == 2) {
        write_sum(out, "yhat", F[0][0], net.variableNames, w0);
    } else {
        std::vector<std::string> inputs = net.variableNames;
        std::size_t width = w0;
        for (std::size_t k = 1; k + 1 < L; ++k) {
            out << "/* Hidden layer " << k << " */\n\n";
            // Layer k's units are the rows of weight matrix k - 1, numbered from 1.
            const std::vector<std::string> units = layer_names(k, F[k - 1].size());
            for (std::size_t u = 0; u < units.size(); ++u) {
                write_sum(out, units[u], F[k - 1][u], inputs, width);
                out << units[u] << " = -1 + 2 / (1 + exp(-" << units[u] << "));\n\n";
            }
            inputs = units;
            width = unit_width(units.size());
        }
        write_sum(out, "yhat", F[L - 2][0], inputs, width);
    }
    // Only "ML" gets the logistic output; "LS" leaves yhat as the linear sum, as predict_one_row
    // does.
    if (net.objective == "ML") out << "yhat = 1 / (1 + exp(-yhat));\n";
}

}  // namespace velquor
