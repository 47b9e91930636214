// velquor: plays Excel's part for the add-in on the command line.
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    return velquor::host::run(words, velquor::host::default_addin_path());
}
