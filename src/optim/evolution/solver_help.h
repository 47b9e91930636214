// Help texts of the arguments the differential-evolution solvers share.
#pragma once

// Each help text is made of adjacent string literals, joined by the compiler into one string
// wherever the macro is used.
#define DIFF_EVOL_FUNC_HELP                                                                                     \
    " An expression for a function in one column. Use semicolons to separate sub-expressions. For example, z1 " \
    ":= x*x + y*y; z2 := x*x - y*y; sin(z1) + cos(z2) "
#define DIFF_EVOL_BOUNDS_HELP                                                                                \
    " A table that each row has a constraint for each variable in 3 columns: variable name, lower bound, and " \
    "upper bound "
// The default of 200 is the value read_generations_and_seed starts from before reading.
#define DIFF_EVOL_GENERATIONS_HELP " Optional: maximum number of generations, a positive integer. Default: 200 "
// 0 passes the seed check, which refuses only negatives. 100 matches the default set there.
#define DIFF_EVOL_SEED_HELP \
    " Optional: a non-negative integer seed for generating random numbers. 0 is for using timer. Default: 100 "
// The weight range is optional. Without it, the data report has no weight column.
#define DIFF_EVOL_WEIGHT_HELP \
    " Optional: input data of weight variable with header in the first row. Default: 1 for all weights "
