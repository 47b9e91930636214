// velquor: plays Excel's part for the add-in on the command line.
#include <string>
#include <vector>

#include "cli.h"
#include "system.h"

int main(int argc, char** argv) {
    using namespace velquor::host;
    // The same bytes on every system: UTF-8 words in, CSV bytes out.
    system::binary_mode(1);
    system::binary_mode(2);
    return finish_output(run(system::command_words(argc, argv), default_addin_path()));
}
