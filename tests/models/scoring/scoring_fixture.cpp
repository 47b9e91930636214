/*
 * Caches three small regression models through cache_new_model and returns their handles; each
 * estimates list holds the coefficients in x_names order with the intercept last. read_file reads
 * a whole file in binary, so tests compare bytes, line endings included.
 */
#include "tests/models/scoring/scoring_fixture.h"

#include <fstream>
#include <sstream>

#include "models/regression/regression_models.h"

using namespace velquor;

std::string cache_linear_x2_x1() {
    linearRegResult r;
    // Held as x2, x1, the reverse of the order the tests pass columns in, so scoring must match by
    // name.
    r.x_names = {"x2", "x1"};
    r.estimates = {2.0, -3.0, 0.5};
    return cache_new_model<linearRegModel>(r);
}

std::string cache_logistic_1_2() {
    logisticRegResult r;
    r.x_names = {"x"};
    r.estimates = {0.5, -1.0};
    r.target_values = {1.0, 2.0};
    return cache_new_model<logisticRegModel>(r);
}

std::string cache_poly_t3() {
    linearRegResult r;
    r.x_names = {"t_1", "t_2", "t_3"};
    r.estimates = {2.0, -1.0, 0.5, 1.0};
    return cache_new_model<polyRegModel>(r);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
