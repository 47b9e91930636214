/*
 * Returns one cell of the product name, velquor_version and this unit's compile date and time,
 * declared through VELQUOR_FUNCTION.
 */
#include "version.h"

#include "frame.h"

namespace velquor {

const std::string velquor_version = "2.00";

CellMatrix version() {
    CellMatrix result(1, 1);
    result(0, 0) = std::string("Velquor ") + velquor_version + " is built on " + __DATE__ + " " + __TIME__;
    return result;
}

VELQUOR_FUNCTION(version, " Displays the version number and build date/time of Velquor software. ")

}  // namespace velquor
