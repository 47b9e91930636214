// Worksheet functions of the transportation, assignment and network-flow solvers.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Each function takes worksheet ranges and returns its report as a CellMatrix; minOrMax, where
// present, chooses between minimising and maximising.
CellMatrix transportation_solver(const CellMatrix& sources, const CellMatrix& destinations, const CellMatrix& cost,
                                 const CellMatrix& minOrMax);
CellMatrix assignment_solver(const CellMatrix& cost, const CellMatrix& minOrMax);
CellMatrix netflow_solver(const CellMatrix& arcCapacityAndCost, const CellMatrix& nodeNetSupplies,
                          const CellMatrix& minOrMax);
CellMatrix maxflow_solver(const CellMatrix& arcCapacity, const CellMatrix& startNode, const CellMatrix& endNode);
// arcDistance has three columns (from node, to node, distance), and startNode and endNode must
// each name a node that appears among the arcs.
CellMatrix shortest_path_solver(const CellMatrix& arcDistance, const CellMatrix& startNode, const CellMatrix& endNode);

}  // namespace velquor
