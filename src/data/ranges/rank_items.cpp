/*
 * Returns the text items at ranks rankFrom through rankTo when rows are ordered by their numeric
 * keys. First, rows whose key is not a number or whose item is not text are dropped, so ranks
 * count only the kept pairs. positions_by_rank then orders those keys, and the items are written
 * one per row in rank order.
 */
#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "core/error.h"
#include "data/ranges/range_functions.h"
#include "data/ranges/ranked_items.h"

namespace velquor {

CellMatrix rank_items(const CellMatrix& keys, const CellMatrix& items, const CellMatrix& rankFrom,
                      const CellMatrix& rankTo, const CellMatrix& order) {
    if (keys.ColumnsInStructure() != 1) throw velquor::error("keys must be in one column");
    if (items.ColumnsInStructure() != 1) throw velquor::error("items must be in one column");
    if (keys.RowsInStructure() != items.RowsInStructure())
        throw velquor::error("keys and items must have the same size");

    // Only rows holding a number key and a text item take part. The item texts are narrowed
    // only for the ranks returned.
    std::vector<double> pair_keys;
    std::vector<std::size_t> pair_rows;
    for (std::size_t i = 0; i < keys.RowsInStructure(); ++i) {
        // Example: keys [3, "x", 5] with items ["a", "b", 7] keep only row 0; row 1 has a text
        // key, and row 2 has a number item.
        if (!keys(i, 0).IsANumber() || !items(i, 0).IsText()) continue;
        pair_keys.push_back(keys(i, 0).NumericValue());
        pair_rows.push_back(i);
    }
    const std::size_t n = pair_keys.size();

    const std::string from_message = "Input rankFrom must be a positive integer";
    int from = 0;
    arg_to_int_required(rankFrom, from, from_message);
    if (from < 1) throw velquor::error(from_message);
    // The check is against the count of kept pairs, not the row count. Ten rows with three pairs
    // reject rankFrom 4.
    if (static_cast<std::size_t>(from) > n)
        throw velquor::error("Input rankFrom cannot be larger than the size of items");

    const std::string to_message = "Input rankTo must be larger or equal to rankFrom";
    // to starts at from, so a single rank is returned unless rankTo gives another.
    int to = from;
    arg_to_int(rankTo, to, to_message);
    if (to < from) throw velquor::error(to_message);
    // A rankTo past the end is clipped rather than rejected. With 5 pairs, rankFrom 4 and rankTo 9
    // return ranks 4 and 5.
    if (static_cast<std::size_t>(to) > n) to = static_cast<int>(n);

    const std::string order_message = "Input order must be 1 or -1";
    int direction = 1;
    arg_to_int(order, direction, order_message);
    if (direction != 1 && direction != -1) throw velquor::error(order_message);

    // With direction 1 the keys run descending, so rank 1 is the largest key.
    const std::vector<std::size_t> positions = positions_by_rank(pair_keys, direction);
    CellMatrix result(static_cast<std::size_t>(to - from) + 1, 1);
    for (int q = from; q <= to; ++q)
        result(static_cast<std::size_t>(q - from), 0) = cell_text(items(pair_rows[positions[q - 1]], 0));
    return result;
}

VELQUOR_FUNCTION(rank_items, " Selects the items from the ranks by keys ",
                 range("keys", " One column input for the keys. The keys must be numerical "),
                 range("items", " One column input for the items. The items must be categorical "),
                 range("rankFrom", " The rank number (1-based) of the first output item "),
                 range("rankTo", " Optional: the rank number (1-based) of the last output item. Default: rankFrom "),
                 range("order", " Optional: the order when sorting keys. 1 for descending, -1 for ascending. "
                                "Default: 1 for descending "))

}  // namespace velquor
