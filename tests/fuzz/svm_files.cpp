// Fuzzed bytes as the files of the support vector machine's front ends: a data file trained on
// (with a classifier, a regression or a precomputed kernel), a data file predicted with a fixed
// model, and a model file loaded and predicted with. Whatever the bytes, each call returns or
// fails with a message, and a prediction gives one value per data line.
#include <cstdint>
#include <string>
#include <vector>

#include "core/error.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "models/classifiers/svm/svm_front_ends.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

std::size_t lines_of(const std::string& bytes) {
    std::size_t lines = 0;
    for (char c : bytes) lines += c == '\n';
    return lines + (!bytes.empty() && bytes.back() != '\n');
}

// A small two-class model with probabilities, trained once.
const std::string& fixed_model(const scratch_folder& folder) {
    static const std::string model = [&] {
        std::string data;
        for (int i = 1; i <= 12; ++i)
            data += (i % 2 ? "1 1:" : "-1 1:-") + std::to_string(i) + " 2:" + std::to_string(i % 3) + "\n";
        const std::string path = folder.write("train.txt", data), out = (folder / "fixed.model").string();
        svm_train_main({"dummy", "-q", "-b", "1", path, out}, 1);
        return out;
    }();
    return model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static scratch_folder folder;
    fuzz_bytes in(data, size);
    const std::size_t mode = in.pick(3);
    const std::string option = in.byte() & 1 ? "1" : "0";
    const std::string bytes(in.rest());
    const std::string out = (folder / "out.txt").string();
    try {
        if (mode == 0) {
            static const char* const types[] = {"0", "3", "0"};
            static const char* const kernels[] = {"0", "2", "4"};
            const std::size_t k = bytes.size() % 3;
            const std::string path = folder.write("data.txt", bytes);
            svm_train_main({"dummy", "-q", "-s", types[k], "-t", kernels[k], "-b", option, "-e", "0.1", path,
                            (folder / "trained.model").string()},
                           1);
        } else {
            const bool model_bytes = mode == 2;
            const std::string model = model_bytes ? folder.write("fuzzed.model", bytes) : fixed_model(folder);
            const std::string path = model_bytes ? folder.write("data.txt", "1 1:0.5 2:1\n-1 1:-3\n0\n")
                                                 : folder.write("data.txt", bytes);
            std::vector<double> values;
            svm_predict_main({"dummy", "-b", option, path, model, out}, values);
            FUZZ_CHECK(values.size() == (model_bytes ? 3u : lines_of(bytes)));
        }
    } catch (const velquor::error&) {
    }
    return 0;
}
