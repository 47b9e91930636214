// The weight-of-evidence models export their scoring code through model_save_scoring_code: the
// file holds exactly what the type's own writer gives for the cached model.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "models/scoring/scoring_functions.h"
#include "models/woe/woe_xcat_functions.h"
#include "models/woe/woe_models.h"
#include "models/woe/woe_xcat_scoring_code.h"
#include "models/woe/woe_xcont_functions.h"
#include "models/woe/woe_xcont_scoring_code.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

const CellMatrix none(1, 1);

// The file is read in binary mode so the comparison with the writer's text is byte for byte, line
// endings included.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WoeModelTypes, SavedCodeIsTheWritersCode) {
    scratch_folder folder;
    const CellMatrix y = range_of({{"y"}, {1.0}, {0.0}, {1.0}, {0.0}, {0.0}, {0.0}, {1.0}, {1.0}});
    const CellMatrix categories = range_of({{"c"}, {"r"}, {"g"}, {"b"}, {"r"}, {"g"}, {"b"}, {"r"}, {"w"}});
    const CellMatrix values = range_of({{"v"}, {1.0}, {2.0}, {3.0}, {4.0}, {5.0}, {6.0}, {7.0}, {8.0}});

    const std::string xcat = woe_xcat_ybin(categories, y, none, range_of({{2.0}}), none)(0, 0).StringValue();
    // The result cached behind the handle, which supplies the names, levels and tables the writer
    // is given below.
    const woeXcatResult cat = string_to_woeXcatYbinModelHandle(string_c(xcat.c_str())).getBody().get_result();
    const std::string xcont = woe_xcont_ybin(values, y, range_of({{4.0}}), none, none, range_of({{1.0}}), none)(0, 0).StringValue();
    const woeXcontResult cont = string_to_woeXcontYbinModelHandle(string_c(xcont.c_str())).getBody().get_result();

    for (const char* language : {"SAS", "C"}) {
        // The call to model_save_scoring_code takes no language, so the language must follow from
        // the extension: .c for C, .sas for SAS.
        const std::string file = (folder / (std::string("code.") + (std::string(language) == "C" ? "c" : "sas"))).string();
        std::ostringstream expected;
        // Each save overwrites the same file, so each comparison reads the text just written.
        model_save_scoring_code(xcat, file);
        write_woe_xcat_ybin_scoring_code(language, cat.xNames, cat.levels, cat.binTables, expected);
        EXPECT_EQ(file_text(file), expected.str()) << language;

        std::ostringstream expected_cont;
        model_save_scoring_code(xcont, file);
        // The continuous writer also needs the missing values, which feed each variable's else
        // branch.
        write_woe_xcont_ybin_scoring_code(language, cont.xNames, cont.binTables, cont.missingValues, expected_cont);
        EXPECT_EQ(file_text(file), expected_cont.str()) << language;
    }
}

}  // namespace
