// The neural-network builder behind neural_net and neural_net_from_file, and the two worksheet
// functions. The builder trains, caches the model, evaluates it on its own data through the
// scoring road and writes the report (handle text in cell (0, 0), last row "End of output:
// neural network").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// X, y, w (training) and Xt, yt, wt (testing, same columns as X) are trained on in place;
// layerSizes: the input count, the hidden sizes, 1. X must hold at least one row. For "ML" the
// testing target, then the training target, must be binary. weightName is not used.
void neural_network(const std::string& trainingAlgorithm, const std::string& objective,
                    const std::vector<std::string>& xNames, row_matrix& X, const std::string& yName,
                    std::vector<double>& y, const std::string& weightName, std::vector<double>& w, row_matrix& Xt,
                    std::vector<double>& yt, std::vector<double>& wt, std::vector<std::int32_t> layerSizes,
                    double learningRate, double momentum, std::int32_t numEpochs, std::int32_t seed,
                    CellMatrix& report);

CellMatrix neural_net(const CellMatrix& x, const CellMatrix& y, const std::string& model,
                      const CellMatrix& numHiddenNodes, const CellMatrix& epochs, const CellMatrix& seed,
                      const CellMatrix& weight, const CellMatrix& xTest, const CellMatrix& yTest,
                      const CellMatrix& weightTest);

CellMatrix neural_net_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                const std::string& model, const CellMatrix& numHiddenNodes, const CellMatrix& epochs,
                                const CellMatrix& seed, const CellMatrix& weightName, const std::string& testFileName,
                                const CellMatrix& xTestNames, const CellMatrix& yTestName,
                                const CellMatrix& weightTestName, const CellMatrix& delimiter);

}  // namespace velquor
