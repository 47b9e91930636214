#include "data/ranges/key_lookup.h"

#include <functional>
#include <string_view>
#include <unordered_set>

namespace velquor {

namespace {

// Rows of the key columns, plus one extra row number that stands for the key row being looked
// up, so the index can hash and compare a query without copying it into a data row.
struct key_rows_view {
    const std::vector<std::vector<std::string>>& columns;
    const std::vector<std::string>* query = nullptr;

    const std::string& text(std::size_t row, std::size_t k) const {
        return row == no_matching_row ? (*query)[k] : columns[k][row];
    }
};

struct row_hash {
    const key_rows_view* view;
    std::size_t operator()(std::size_t row) const {
        std::size_t h = 0;
        for (std::size_t k = 0; k < view->columns.size(); ++k)
            h = h * 1000003u ^ std::hash<std::string_view>{}(view->text(row, k));
        return h;
    }
};

struct row_equal {
    const key_rows_view* view;
    bool operator()(std::size_t a, std::size_t b) const {
        for (std::size_t k = 0; k < view->columns.size(); ++k)
            if (view->text(a, k) != view->text(b, k)) return false;
        return true;
    }
};

}  // namespace

std::vector<std::size_t> first_matching_rows(const std::vector<std::vector<std::string>>& data_keys,
                                             std::size_t data_rows, const string_matrix& key_rows) {
    key_rows_view view{data_keys};
    std::unordered_set<std::size_t, row_hash, row_equal> index(data_rows, row_hash{&view}, row_equal{&view});
    // Inserting from the top keeps the first of equal rows.
    for (std::size_t r = 0; r < data_rows; ++r) index.insert(r);

    std::vector<std::size_t> found(key_rows.size(), no_matching_row);
    for (std::size_t p = 0; p < key_rows.size(); ++p) {
        view.query = &key_rows[p];
        auto hit = index.find(no_matching_row);
        if (hit != index.end()) found[p] = *hit;
    }
    return found;
}

}  // namespace velquor
