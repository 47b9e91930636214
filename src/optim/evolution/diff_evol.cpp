#include "optim/evolution/diff_evol.h"

namespace velquor {

void sample_distinct_indices(int* urn, int depth, int np, int avoid, std::vector<int>& pool,
                             mersenne_twister& generator) {
    for (int k = 0; k < np; ++k) pool[k] = k;
    int n = np;
    int k = avoid;
    int m = 0;
    do {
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

}  // namespace velquor
