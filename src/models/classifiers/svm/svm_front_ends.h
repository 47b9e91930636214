// libsvm's svm-train and svm-predict as functions of the add-in: they take a program-style
// argument list (the first text, a program name, is ignored), read and write their files in
// process and throw every failure as a velquor::error; they never end the process. Progress and
// statistics lines go to the error stream, never to standard output.
#pragma once

#include <string>
#include <vector>

namespace velquor {

// Trains a model from a libsvm data file and writes the model file (or, with -v, prints the
// cross-validation figures). With -b 1 the C library's generator is seeded with `seed` just
// before training, so that the probability fit shuffles the same way for one seed. Returns 0.
int svm_train_main(int argc, const char* const argv[], unsigned int seed);

// Predicts every line of a data file with a model file and writes the prediction file; the
// values come back in `predictions`: with -b 1 and a classifier, the probability of the class
// labelled 1 (the first class when no label is 1), else the predicted value. Returns 0.
int svm_predict_main(int argc, const char* const argv[], std::vector<double>& predictions);

// The same with the argument texts in a vector (element 0 the program name).
int svm_train_main(const std::vector<std::string>& args, unsigned int seed);
int svm_predict_main(const std::vector<std::string>& args, std::vector<double>& predictions);

}  // namespace velquor
