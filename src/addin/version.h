#pragma once

#include <string>

// The add-in's version text, "2.00".
extern const std::string velquor_version;
