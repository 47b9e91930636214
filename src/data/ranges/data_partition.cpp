/*
 * Returns one randomly chosen part of a table's data rows, with the table's first row kept on top
 * as its header. The proportions are checked and turned into the interval of the requested part.
 * Each data row then takes one uniform draw from a generator started from the seed. The rows whose
 * draw falls in that interval are copied whole beneath the header.
 */
#include <numeric>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/ranges/random_partition.h"
#include "data/ranges/range_functions.h"
#include "data/ranges/result_cells.h"

namespace velquor {

CellMatrix data_partition(const CellMatrix& inputData, const CellMatrix& partition, const CellMatrix& part,
                          const CellMatrix& seed) {
    std::vector<double> proportions;
    // An empty partition leaves the list empty, and check_proportions then rejects it for having
    // fewer than 2 proportions.
    if (!is_empty_argument(partition))
        range_to_vector(partition, proportions, "Input partition must hold a number in every cell");
    check_proportions(proportions);
    int part_number = 0;
    arg_to_int_required(part, part_number, "part must be a part of partition");
    // Example: proportions [0.5, 0.3, 0.2] and part 2 give the interval (0.5, 0.8].
    const partition_interval interval = partition_bounds(proportions, part_number);

    const std::string seed_message = "Input seed must be a non-negative integer";
    int seed_value = 0;
    arg_to_int_required(seed, seed_value, seed_message);
    // A seed of 0 passes this check, and partition_rows then starts its generator from a clock
    // seed.
    if (seed_value < 0) throw velquor::error(seed_message);

    const std::size_t rows = inputData.RowsInStructure();
    // The header is left out of the count, so row k from partition_rows is row k+1 of inputData.
    // With the same nonzero seed, different part numbers therefore give rows that never overlap.
    const std::vector<std::size_t> chosen =
        partition_rows(rows > 0 ? rows - 1 : 0, interval, static_cast<std::uint32_t>(seed_value));

    std::vector<std::size_t> all_columns(inputData.ColumnsInStructure());
    std::iota(all_columns.begin(), all_columns.end(), std::size_t{0});
    CellMatrix result(chosen.size() + 1, all_columns.size());
    // The header is copied only when the input has rows.
    if (rows > 0) copy_row_cells(inputData, 0, all_columns, result, 0);
    for (std::size_t k = 0; k < chosen.size(); ++k) copy_row_cells(inputData, chosen[k] + 1, all_columns, result, k + 1);
    // The result always has at least one row, so with_cells replaces it with #N/A only when the
    // input has no columns.
    return with_cells(std::move(result), CellError{xlerrNA});
}

VELQUOR_FUNCTION(data_partition, " Gets random data partition ",
                 range("inputData", " Input data with headers in the first row "),
                 range("partition", " Partitioning percentages. For example, a three-part partitioning [0.5, 0.3, 0.2] "
                                    "generates three partitions with the first 50%, the second 30%, and the third 20%. "
                                    "The sum of partitioning percentages must be 1 "),
                 range("part", " A part number (1-based) of partitioning returned. The first part is 1 "),
                 range("seed", " A non-negative integer seed for generating random numbers. 0 is for using timer "))

}  // namespace velquor
