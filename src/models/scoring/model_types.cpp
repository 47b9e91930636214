#include "models/scoring/model_types.h"

#include <map>

namespace velquor {

namespace {

// Built on first use, so registrars in any translation unit may run in any order.
std::map<std::string, model_type_entry, std::less<>>& model_type_table() {
    static std::map<std::string, model_type_entry, std::less<>> table;
    return table;
}

}  // namespace

const model_type_entry* find_model_type(std::string_view type_name) {
    const auto& table = model_type_table();
    const auto hit = table.find(type_name);
    return hit == table.end() ? nullptr : &hit->second;
}

model_type_registrar::model_type_registrar(const char* type_name, const model_type_entry& entry) {
    model_type_table().emplace(type_name, entry);
}

}  // namespace velquor
