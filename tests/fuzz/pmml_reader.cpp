// PMML files of fuzzed bytes read as a linear regression model: the reader either fails with a
// message or gives one coefficient more than names; a model it gives writes and reads back.
#include <sstream>
#include <string>

#include "core/error.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "models/regression/pmml_reader.h"
#include "models/regression/pmml_writer.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static scratch_folder folder;
    const std::string path = folder.write("model.xml", std::string(reinterpret_cast<const char*>(data), size));
    linearRegResult model;
    try {
        read_linear_reg_pmml(model, path);
    } catch (const velquor::error& e) {
        FUZZ_CHECK(!e.message().empty());
        return 0;
    }
    FUZZ_CHECK(model.estimates.size() == model.x_names.size() + 1);
    // Whatever names came in, the written document gives them back.
    std::ostringstream text;
    write_linear_reg_pmml(model.x_names, model.estimates, text);
    const std::string again = folder.write("again.xml", text.str());
    linearRegResult back;
    read_linear_reg_pmml(back, again);
    FUZZ_CHECK(back.x_names == model.x_names);
    return 0;
}
