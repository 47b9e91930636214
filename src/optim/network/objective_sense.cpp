/*
 * Reads the solvers' optional minOrMax cell: it is upper-cased, only MIN or MAX is accepted, MIN
 * is the starting default, and MAX gives true.
 */
#include "objective_sense.h"

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "core/error.h"

namespace velquor {

bool read_maximise(const CellMatrix& minOrMax, const std::string& message) {
    std::string sense = "MIN";
    arg_to_string(minOrMax, sense, message);
    for (char& c : sense) c = ascii_toupper(c);
    if (sense != "MIN" && sense != "MAX") throw velquor::error(message);
    return sense == "MAX";
}

}  // namespace velquor
