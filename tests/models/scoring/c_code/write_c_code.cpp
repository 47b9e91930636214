// Writes the C scoring code of a linear and a logistic model, through model_save_scoring_code,
// into the folder given, for the harness to compile.
#include <iostream>
#include <string>

#include "core/error.h"
#include "models/regression/regression_models.h"
#include "models/scoring/scoring_functions.h"

using namespace velquor;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    linearRegResult linear;
    linear.x_names = {"x1", "income"};
    linear.estimates = {2.0, -3.0 / 7.0, 0.5};
    logisticRegResult logistic;
    logistic.x_names = {"x1", "income"};
    logistic.estimates = {0.75, -1.0 / 3.0, -0.25};
    logistic.target_values = {0, 1};
    try {
        model_save_scoring_code(cache_new_model<linearRegModel>(linear), folder + "/linear.c");
        model_save_scoring_code(cache_new_model<logisticRegModel>(logistic), folder + "/logistic.h");
    } catch (const velquor::error& e) {
        std::cerr << e.message() << '\n';
        return 1;
    }
    return 0;
}
