// Differential-evolution minimiser over a box. One template over the objective: the engine
// only evaluates it through evaluate_objective, so objects with a `value` member (the formula
// objects) and plain function objects (the time-series objectives) use it unchanged. The draw
// order is fixed: estimators outside this folder replay and compare its records.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "addin/random/mersenne_twister.h"
#include "core/row_matrix.h"
#include "core/error.h"

namespace velquor {

struct diffEvolControl {
    double valueToReach = -std::numeric_limits<double>::max();
    double scaleFactor = 0.8;
    double crossoverRate = 0.9;
    bool alwaysReplace = false;
    std::vector<double> lowerBounds;
    std::vector<double> upperBounds;
    int tracePeriod = 0;
    int strategy = 2;
    int numParams = 0;
    int populationSize = 50;
    int maxGenerations = 200;
    row_matrix initialPopulation;
    int storeFrom = 201;
    int storeEvery = 1;
    bool recheckWinner = false;
    bool averageWinner = true;
    double pBestFraction = 0.1;
    int seed = 100;
};

struct diffEvolResult {
    row_matrix finalPopulation;
    std::vector<row_matrix> storedPopulations;
    row_matrix bestMembers;         // one row per generation run, taken at its top
    std::vector<double> bestValues; // likewise
    int numEvaluations = 0;
};

// The settings the formula solvers and the ARIMA estimators search with: the defaults above over
// the given bounds, `generations` generations from `seed`, nothing traced and nothing stored.
diffEvolControl quiet_search_control(const std::vector<double>& lower, const std::vector<double>& upper,
                                     int generations, int seed);

// Fills urn[0 .. depth-1] with distinct indices below np: urn[0] = avoid, taken without a draw,
// then depth - 1 picks from the rest; takes depth draws, the last unused. pool is scratch of np.
void sample_distinct_indices(int* urn, int depth, int np, int avoid, std::vector<int>& pool,
                             mersenne_twister& generator);

// The text of a start member of the wrong length (row counted from 1).
std::string initial_member_size_message(std::size_t row, int d);

namespace diff_evol_detail {
// The one place the engine touches the objective: `value` when the type has it, else the call
// operator.
template <typename Objective>
auto evaluate(Objective& objective, const std::vector<double>& x, int) -> decltype(double(objective.value(x))) {
    return objective.value(x);
}
template <typename Objective>
double evaluate(Objective& objective, const std::vector<double>& x, long) {
    return objective(x);
}
} // namespace diff_evol_detail

template <typename Objective>
double evaluate_objective(Objective& objective, const std::vector<double>& x) {
    return diff_evol_detail::evaluate(objective, x, 0);
}

// Minimises the objective inside [lowerBounds, upperBounds]. Throws only the start-member size
// message (as velquor::error); the objective's own exceptions pass through.
template <typename Objective>
void diff_evol_minimize(const diffEvolControl& control, Objective& objective, diffEvolResult& result) {
    const int d = control.numParams;
    const int np = control.populationSize;
    const double f = control.scaleFactor;
    const double cr = control.crossoverRate;
    const std::vector<double>& lower = control.lowerBounds;
    const std::vector<double>& upper = control.upperBounds;

    result.bestMembers.clear();
    result.bestValues.clear();
    result.storedPopulations.clear();
    result.numEvaluations = 0;
    mersenne_twister generator(static_cast<std::uint32_t>(control.seed));
    const int p_n = std::max(2, static_cast<int>(np * control.pBestFraction));

    row_matrix population(static_cast<std::size_t>(np), std::vector<double>(static_cast<std::size_t>(d)));
    std::vector<double> values(static_cast<std::size_t>(np));
    std::vector<double> best_member;
    double best_value = 0.0;
    for (int i = 0; i < np; ++i) {
        std::vector<double>& member = population[i];
        if (static_cast<std::size_t>(i) < control.initialPopulation.size()) {
            const std::vector<double>& given = control.initialPopulation[i];
            if (given.size() != static_cast<std::size_t>(d))
                throw velquor::error(initial_member_size_message(static_cast<std::size_t>(i) + 1, d));
            member = given;
        } else {
            for (int j = 0; j < d; ++j) member[j] = lower[j] + generator.next_uniform() * (upper[j] - lower[j]);
        }
        values[i] = evaluate_objective(objective, member);
        ++result.numEvaluations;
        // Ties go to the later member; a NaN never becomes the best.
        if (i == 0 || values[i] <= best_value) {
            best_value = values[i];
            best_member = member;
        }
    }

    row_matrix next_population = population;
    std::vector<double> next_values(values.size());
    std::vector<double> guide = best_member;
    std::vector<double> trial(static_cast<std::size_t>(d));
    std::vector<int> pool(static_cast<std::size_t>(np));
    int urn[5];
    int generation = 0;
    int winner_count = 1;

    while (generation < control.maxGenerations && best_value > control.valueToReach) {
        if (generation % control.storeEvery == 0 && generation >= control.storeFrom)
            result.storedPopulations.push_back(population);
        result.bestMembers.push_back(best_member);
        result.bestValues.push_back(best_value);
        guide = best_member;
        ++generation;
        const double dither = f + generator.next_uniform() * (1.0 - f);

        for (int i = 0; i < np; ++i) {
            const std::vector<double>& target = population[i];
            trial = target;
            sample_distinct_indices(urn, 5, np, i, pool, generator);
            const std::vector<double>& x1 = population[urn[1]];
            const std::vector<double>& x2 = population[urn[2]];
            const std::vector<double>& x3 = population[urn[3]];

            const std::vector<double>* guide_p = nullptr;
            if (control.strategy == 6) guide_p = &population[static_cast<int>(generator.next_uniform() * p_n)];
            int j = static_cast<int>(generator.next_uniform() * d);
            bool either = true;
            if (control.strategy < 1 || control.strategy > 6) either = generator.next_uniform() < 0.5;

            int changed = 0;
            double u = 0.0;
            do {
                switch (control.strategy) {
                case 1: trial[j] = x1[j] + f * (x2[j] - x3[j]); break;
                case 2: trial[j] = trial[j] + f * (guide[j] - trial[j]) + f * (x2[j] - x3[j]); break;
                case 3: trial[j] = guide[j] + (f + 0.0001 * generator.next_uniform()) * (x1[j] - x2[j]); break;
                case 4: trial[j] = x1[j] + (f + generator.next_uniform() * (1.0 - f)) * (x2[j] - x3[j]); break;
                case 5: trial[j] = x1[j] + dither * (x2[j] - x3[j]); break;
                case 6:
                    trial[j] = target[j] + f * ((*guide_p)[j] - target[j]) + f * (x1[j] - x2[j]);
                    break;
                default:
                    if (either)
                        trial[j] = x1[j] + f * (x2[j] - x3[j]);
                    else
                        trial[j] = x1[j] + 0.5 * (f + 1.0) * (x2[j] + x3[j] - 2.0 * x1[j]);
                }
                j = (j + 1) % d;
                u = generator.next_uniform();
                ++changed;
            } while (u < cr && changed < d);

            // Push back into the box; a component inside takes no draw.
            for (int k = 0; k < d; ++k) {
                if (lower[k] > trial[k]) trial[k] = lower[k] + generator.next_uniform() * (upper[k] - lower[k]);
                if (trial[k] > upper[k]) trial[k] = upper[k] - generator.next_uniform() * (upper[k] - lower[k]);
            }

            const double trial_value = evaluate_objective(objective, trial);
            ++result.numEvaluations;
            if (trial_value <= values[i] || control.alwaysReplace) {
                next_population[i] = trial;
                next_values[i] = trial_value;
                if (trial_value <= best_value) {
                    best_member = trial;
                    best_value = trial_value;
                }
            } else {
                next_population[i] = target;
                next_values[i] = values[i];
            }
        }
        population.swap(next_population);
        values.swap(next_values);

        if (control.recheckWinner) {
            if (best_member == guide && generation > 1) {
                ++winner_count;
                const double v = evaluate_objective(objective, best_member);
                ++result.numEvaluations;
                if (control.averageWinner)
                    best_value = (winner_count - 2) * result.bestValues.back() / winner_count +
                                 best_value / winner_count + v / winner_count;
                else
                    best_value = v;
            } else {
                winner_count = 1;
            }
        }
        guide = best_member;

        if (control.tracePeriod > 0 && generation % control.tracePeriod == 0) {
            std::printf("Iteration: %d bestvalit: %f bestmemit:", generation, best_value);
            for (double c : best_member) std::printf("%12.6f", c);
            std::printf("\n");
        }
    }
    result.finalPopulation = std::move(population);
}

}  // namespace velquor
