// neural_network: training, caching, the evaluation on its own data and the report.
#include "models/classifiers/neural_network.h"

#include "core/matrix_utils.h"
#include "models/classifiers/classifier_models.h"
#include "models/classifiers/neural_net_training.h"
#include "models/classifiers/neural_network_report.h"
#include "models/scoring/model_scoring.h"
#include "models/eval/binary_fit_rows.h"
#include "stats/binary_target.h"

namespace velquor {

namespace {

// The "Model Performance" rows: counts and weights of the training target coded 0 / 1 (y01),
// the log-likelihoods of the intercept-only model and of the network.
void write_ml_fit(CellMatrix& report, const std::string& handle, const std::vector<std::string>& xNames,
                  const row_matrix& X, const std::vector<double>& y, const std::vector<double>& y01,
                  const std::vector<double>& w, const std::string& yName, const std::vector<double>& levels) {
    binPerformanceStats s;
    score_and_eval_bin(handle, xNames, X, y, w, s);
    const binary_target_totals t = count_binary_target(y01, w);
    const double p = static_cast<double>(xNames.size());
    const double ll0 = t.W * binary_entropy(t.We / t.W);
    write_binary_fit_rows(report, yName, levels[1], levels[0], t.n, t.ne, t.W, t.We, p, p, ll0, s.logLikelihood, s);
}

}  // namespace

void neural_network(const std::string& trainingAlgorithm, const std::string& objective,
                    const std::vector<std::string>& xNames, row_matrix& X, const std::string& yName,
                    std::vector<double>& y, const std::string& /*weightName*/, std::vector<double>& w, row_matrix& Xt,
                    std::vector<double>& yt, std::vector<double>& wt, std::vector<std::int32_t> layerSizes,
                    double learningRate, double momentum, std::int32_t numEpochs, std::int32_t seed,
                    CellMatrix& report) {
    // Training works in place (and BP_ONLINE reorders X, y and w): the evaluation needs the
    // rows as read, each with its own weight.
    const bool least_squares = objective == "LS";
    const row_matrix raw_X = X;
    const std::vector<double> raw_y = y, raw_w = w, raw_yt = least_squares ? yt : std::vector<double>();
    const row_matrix raw_Xt = least_squares ? Xt : row_matrix();

    const neural_network_fit fit = fit_neural_network(trainingAlgorithm, objective, xNames, X, y, w, Xt, yt, wt,
                                                      std::move(layerSizes), learningRate, momentum, numEpochs, seed);
    const neuralNetResult& result = fit.result;
    const row_matrix& history = fit.history;
    const std::vector<double>& levels = result.targetLevels;
    const std::vector<double>& y01 = fit.y01;

    report = sized_neural_network_report(objective, result.net.layerSizes, history.size());
    const std::string handle = cache_new_model<neuralNetModel>(result);
    report(0, 0) = handle;

    if (least_squares) {
        contPerformanceStats training, testing;
        score_and_eval_cont(handle, xNames, raw_X, raw_y, raw_w, training);
        score_and_eval_cont(handle, xNames, raw_Xt, raw_yt, wt, testing);
        write_network_ls_fit(report, training, testing, raw_X.size(), raw_Xt.size(), xNames.size());
    } else {
        write_ml_fit(report, handle, xNames, raw_X, raw_y, y01, raw_w, yName, levels);
    }
    write_network_blocks(report, result.net, history);
}

}  // namespace velquor
