// An independent replay of differential evolution, written straight from the draw order on a
// plain std::mt19937, for strategies 1, 2 and the either-or fallback (7); records per generation.
#pragma once

#include <functional>
#include <vector>

struct replay_records {
    std::vector<std::vector<double>> best_members;
    std::vector<double> best_values;
    std::vector<std::vector<double>> final_population;
    int evaluations = 0;
};

replay_records replay_diff_evol(int strategy, unsigned seed, int np, int generations, const std::vector<double>& lower,
                                const std::vector<double>& upper,
                                const std::function<double(const std::vector<double>&)>& objective);
