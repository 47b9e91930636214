/*
 * Builds the handle texts of model caches, the keys they are indexed under, and the error text for
 * a missing model.
 */
#include "model_cache.h"

#include "cell_values.h"

namespace velquor {

string_c model_handle_text(const string_c& type_name, std::uint64_t number) {
    string_c text = type_name;
    // For type linearRegModel and number 7 this gives "linearRegModel->7"; a name holding ':' gets
    // no '-'.
    if (type_name.find(':') == string_c::npos) text += '-';
    text += '>';
    text += std::to_string(number).c_str();
    return text;
}

std::string model_handle_key(const string_c& text) {
    std::string key(text.data(), text.size());
    // Texts that differ only in case give the same key.
    for (char& c : key) c = ascii_toupper(c);
    return key;
}

std::string model_not_found_message(const string_c& key, const string_c& type_name) {
    return "Error: could not find \"" + std::string(key.data(), key.size()) + "\" for " +
           std::string(type_name.data(), type_name.size()) + "; please rebuild the model.";
}

}  // namespace velquor
