/*
 * Support for the differential-evolution template in the header. It provides the sampler that
 * picks distinct population members for each trial, the error text for a start member of the wrong
 * length, and a fixed control record for searches that trace and store nothing. The sampler uses
 * the generator in a set order, so a given seed always yields the same picks.
 */
#include "optim/evolution/diff_evol.h"

namespace velquor {

void sample_distinct_indices(int* urn, int depth, int np, int avoid, std::vector<int>& pool,
                             mersenne_twister& generator) {
    for (int k = 0; k < np; ++k) pool[k] = k;
    int n = np;
    int k = avoid;
    int m = 0;
    do {
        // Swap-remove keeps the unpicked indices in pool[0 .. n-1]. Example: np = 5, avoid = 2
        // sets urn[0] = 2, after which pool starts {0, 1, 4, 3} and n = 4.
        urn[m] = pool[k];
        pool[k] = pool[n - 1];
        --n;
        ++m;
        k = static_cast<int>(generator.next_uniform() * n);
    } while (n != np - depth);
}

std::string initial_member_size_message(std::size_t row, int d) {
    return "Size of member " + std::to_string(row) + " is not equal to D " + std::to_string(d) +
           " in initial population";
}

diffEvolControl quiet_search_control(const std::vector<double>& lower, const std::vector<double>& upper,
                                     int generations, int seed) {
    diffEvolControl control;
    // With the lowest double as the target, only the generation count ends a search whose values
    // stay finite.
    control.valueToReach = std::numeric_limits<double>::lowest();
    control.scaleFactor = 0.8;
    control.crossoverRate = 0.9;
    control.alwaysReplace = false;
    control.lowerBounds = lower;
    control.upperBounds = upper;
    control.tracePeriod = 0;
    control.strategy = 2;
    control.numParams = static_cast<int>(lower.size());
    control.populationSize = 50;
    control.maxGenerations = generations;
    // One past the last generation, so nothing is stored (held below INT_MAX's wrap).
    control.storeFrom = generations < std::numeric_limits<int>::max() ? generations + 1 : generations;
    control.storeEvery = 1;
    control.recheckWinner = false;
    control.averageWinner = true;
    control.pBestFraction = 0.1;
    control.seed = seed;
    return control;
}

}  // namespace velquor
