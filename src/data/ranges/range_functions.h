// Worksheet functions on data held in ranges: subsets, look-ups, random partitions, merging,
// ranked items and sets. Each copies cells from its arguments with their kind.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix subset(const CellMatrix& inputData, const CellMatrix& indicator);
CellMatrix data_lookup(const CellMatrix& keys, const CellMatrix& dataTable, const CellMatrix& columnIndexesForOutput);
CellMatrix data_partition(const CellMatrix& inputData, const CellMatrix& partition, const CellMatrix& part,
                          const CellMatrix& seed);
CellMatrix merge_tables(const CellMatrix& table1, const CellMatrix& table2, const CellMatrix& key1,
                        const CellMatrix& key2, const CellMatrix& output1, const CellMatrix& output2);
CellMatrix rank_items(const CellMatrix& keys, const CellMatrix& items, const CellMatrix& rankFrom,
                      const CellMatrix& rankTo, const CellMatrix& order);
CellMatrix set(const CellMatrix& matrix);
CellMatrix set_union(const CellMatrix& set1, const CellMatrix& set2);
CellMatrix set_intersection(const CellMatrix& set1, const CellMatrix& set2);
CellMatrix set_difference(const CellMatrix& set1, const CellMatrix& set2);

}  // namespace velquor
