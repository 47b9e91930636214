#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The add-in's version text, "2.00".
extern const std::string velquor_version;

// One cell: the product, the version and the moment the library was built.
CellMatrix version();

}  // namespace velquor
