// The option table shared by both boosting builders.
#include <algorithm>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/header_cells.h"
#include "core/error.h"
#include "models/boosting/boosting_builders.h"

namespace velquor {

namespace {

// checked_int fails with a message that names the setting, so the user sees which row was out of
// range.
std::int32_t setting_value(double value, const std::string& setting) {
    return checked_int(value, "Error: the boostingTreeConfig value of " + setting +
                                  " must be a finite number within the 32-bit integer range");
}

}  // namespace

boosting_config read_boosting_config(const CellMatrix& boostingTreeConfig) {
    // Any other width is refused before a row is read.
    if (boostingTreeConfig.ColumnsInStructure() != 2)
        throw velquor::error("Input boostingTreeConfig must have two columns, one for names and the other for values");
    boosting_config config;
    // Row by row, the name before its value: a header row fails as the invalid name it is.
    for (std::size_t i = 0; i < boostingTreeConfig.RowsInStructure(); ++i) {
        // Upper-casing makes the labels case-insensitive: "learnrate" and "LearnRate" both match
        // LEARNRATE.
        std::string name = any_header_name(boostingTreeConfig(i, 0));
        std::transform(name.begin(), name.end(), name.begin(), ascii_toupper);
        // The name is checked before its value is read, so a header row is reported as an invalid
        // name, not as a bad number.
        if (name != "LEARNRATE" && name != "NUMTREES" && name != "NUMTERMINALS" && name != "MINSIZE" &&
            name != "MINCHILD" && name != "MAXLEVEL")
            throw velquor::error(name +
                                 " is not a valid boostingTreeConfig name. The valid names are learnRate, numTrees, "
                                 "numTerminals, minSize, minChild, and maxLevel.");
        const double value = boostingTreeConfig(i, 1).NumericValue();
        // learnRate is stored as a plain double with no range check; the five integer settings go
        // through setting_value. If a name appears twice, the later row wins.
        if (name == "LEARNRATE") config.learnRate = value;
        else if (name == "NUMTREES") config.numTrees = setting_value(value, "numTrees");
        else if (name == "NUMTERMINALS") config.numTerminals = setting_value(value, "numTerminals");
        else if (name == "MINSIZE") config.minSize = setting_value(value, "minSize");
        else if (name == "MINCHILD") config.minChild = setting_value(value, "minChild");
        else config.maxLevel = setting_value(value, "maxLevel");
    }
    // A setting with no row keeps the default that boosting_config gives it.
    return config;
}

}  // namespace velquor
