// The PMML 4.1 document of a linear regression: data dictionary and one regression table.
// Names are XML-escaped, so any name reads back as written.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velquor {

void write_linear_reg_pmml(const std::vector<std::string>& names, const std::vector<double>& estimates,
                           std::ostream& out);
// The text with &, <, >, " and ' written as entities.
std::string xml_escape(const std::string& text);

}  // namespace velquor
