/*
 * Replays differential evolution draw by draw from the seed so the engine's records can be checked
 * for exact equality. One uniform draw u in (0, 1) comes from each raw 32-bit output: adding 0.5
 * before dividing by 2^32 keeps it off both 0 and 1. The start population is drawn member by
 * member and coordinate by coordinate. Each generation then records the current best, takes a
 * dither draw, and builds one trial per member through urn, crossover and repair draws. Accepted
 * trials go into copies, so every trial in a generation is built from the population as it stood
 * at the generation's start.
 */
#include "diff_evol_replay.h"

#include <random>

replay_records replay_diff_evol(int strategy, unsigned seed, int np, int generations, const std::vector<double>& lower,
                                const std::vector<double>& upper,
                                const std::function<double(const std::vector<double>&)>& objective) {
    const double F = 0.8, CR = 0.9;
    const std::size_t D = lower.size();
    std::mt19937 mt(seed);
    auto u = [&] { return (double(mt()) + 0.5) / 4294967296.0; };
    replay_records out;

    std::vector<std::vector<double>> pop(np);
    std::vector<double> val(np);
    std::vector<double> best;
    double best_val = 0;
    for (int i = 0; i < np; ++i) {
        for (std::size_t j = 0; j < D; ++j) pop[i].push_back(lower[j] + u() * (upper[j] - lower[j]));
        val[i] = objective(pop[i]);
        ++out.evaluations;
        // The comparison is <=, so on equal values the later member becomes the best; member 0
        // always seeds it.
        if (i == 0 || val[i] <= best_val) best_val = val[i], best = pop[i];
    }
    for (int g = 0; g < generations; ++g) {
        out.best_members.push_back(best);
        out.best_values.push_back(best_val);
        const std::vector<double> guide = best;
        // The value is unused, but the draw keeps this stream aligned with the engine's.
        u(); // dither
        auto next = pop;
        auto next_val = val;
        for (int i = 0; i < np; ++i) {
            // Urn: i first, then four picks from the remaining pool by swap-remove; five draws.
            std::vector<int> pool(np);
            for (int k = 0; k < np; ++k) pool[k] = k;
            std::vector<int> urn;
            int n = np, k = i;
            // The first pick is i itself; each swap-remove keeps the later picks distinct. For
            // example, with np = 8 and i = 3, pool[3] becomes 7, n drops to 7, and the next index
            // is int(u * 7). The fifth u() is drawn even though only urn[1] to urn[3] are used.
            for (int m = 0; m < 5; ++m) {
                urn.push_back(pool[k]);
                pool[k] = pool[n - 1];
                --n;
                k = int(u() * n);
            }
            const auto &a = pop[urn[1]], &b = pop[urn[2]], &c = pop[urn[3]];
            std::vector<double> t = pop[i];
            std::size_t j = std::size_t(u() * D);
            // Strategy 7 spends one draw per trial to choose a rule; the other strategies spend
            // none.
            const bool first_rule = strategy == 7 ? u() < 0.5 : true;
            std::size_t changed = 0;
            double cross;
            do {
                if (strategy == 2)
                    t[j] = t[j] + F * (guide[j] - t[j]) + F * (b[j] - c[j]);
                else if (strategy == 1 || first_rule)
                    t[j] = a[j] + F * (b[j] - c[j]);
                else
                    t[j] = a[j] + 0.5 * (F + 1) * (b[j] + c[j] - 2 * a[j]);
                j = (j + 1) % D;
                cross = u();
                ++changed;
            } while (cross < CR && changed < D);
            for (std::size_t q = 0; q < D; ++q) {
                // Each out-of-box coordinate is redrawn inside the box with one draw, taken in
                // coordinate order.
                if (t[q] < lower[q]) t[q] = lower[q] + u() * (upper[q] - lower[q]);
                if (t[q] > upper[q]) t[q] = upper[q] - u() * (upper[q] - lower[q]);
            }
            const double v = objective(t);
            ++out.evaluations;
            // An equal value still replaces the member. The best is updated at once, but guide was
            // copied at the generation's start.
            if (v <= val[i]) {
                next[i] = t, next_val[i] = v;
                if (v <= best_val) best = t, best_val = v;
            }
        }
        pop = next;
        val = next_val;
    }
    out.final_population = pop;
    return out;
}
