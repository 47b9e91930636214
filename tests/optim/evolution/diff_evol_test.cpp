/*
 * Tests the differential evolution engine through diff_evol_minimize, with a control built by
 * control_for and a result it fills. Its best values, best members, final population and
 * evaluation count are checked bit for bit against the replay for strategies 1, 2 and 7.
 * Objectives come in both accepted shapes, a call operator or a value member. Further cases cover
 * evaluation counts, repeatable seeds, ties, runs in which no generation happens, equal and
 * reversed bounds, short start populations and start members of the wrong length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/error.h"
#include "diff_evol_replay.h"
#include "optim/evolution/diff_evol.h"

using namespace velquor;

namespace {

// A plain function object: only a call operator, as the time-series objectives have.
struct bowl_call {
    // The minimum at (1.9, 0.1) sits near the edges of the replay's box, so the repair draws are
    // exercised.
    double operator()(const std::vector<double>& x) const { return (x[0] - 1.9) * (x[0] - 1.9) + (x[1] - 0.1) * (x[1] - 0.1); }
};

// The formula objects' shape: a `value` member taking its vector by value.
struct rosenbrock_value {
    int calls = 0;
    double value(std::vector<double> x) {
        ++calls;
        return 100 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]) + (1 - x[0]) * (1 - x[0]);
    }
};

// storeFrom is one past the last generation, so no populations are stored, as the empty
// storedPopulations below confirms.
diffEvolControl control_for(std::vector<double> lower, std::vector<double> upper, int np, int generations, int seed = 100) {
    diffEvolControl c;
    c.numParams = static_cast<int>(lower.size());
    c.lowerBounds = std::move(lower);
    c.upperBounds = std::move(upper);
    c.populationSize = np;
    c.maxGenerations = generations;
    c.storeFrom = generations + 1;
    c.seed = seed;
    return c;
}

} // namespace

TEST(DiffEvolEngine, RecordsMatchAnIndependentReplayOfTheDrawOrder) {
    // The optimum lies near the box's edges, so trials leave the box and take repair draws.
    const std::vector<double> lower{-1, 0}, upper{2, 3};
    for (int strategy : {1, 2, 7}) {
        diffEvolControl c = control_for(lower, upper, 8, 6, 12345);
        c.strategy = strategy;
        bowl_call bowl;
        diffEvolResult r;
        diff_evol_minimize(c, bowl, r);
        const replay_records expected = replay_diff_evol(strategy, 12345, 8, 6, lower, upper, bowl);
        ASSERT_EQ(r.bestValues.size(), 6u) << strategy;
        for (std::size_t g = 0; g < 6; ++g) {
            // Exact equality, not a tolerance: the engine and the replay must consume the same
            // draws in the same order.
            EXPECT_EQ(r.bestValues[g], expected.best_values[g]) << strategy << " generation " << g;
            EXPECT_EQ(r.bestMembers[g], expected.best_members[g]) << strategy << " generation " << g;
        }
        EXPECT_EQ(r.finalPopulation, expected.final_population) << strategy;
        EXPECT_EQ(r.numEvaluations, expected.evaluations) << strategy;
    }
}

TEST(DiffEvolEngine, CountsEvaluationsAndNeverWorsensTheBest) {
    diffEvolControl c = control_for({-5, -5}, {5, 5}, 50, 40);
    rosenbrock_value f;
    diffEvolResult r;
    diff_evol_minimize(c, f, r);
    // 50 start members plus 40 generations of 50 trials gives 50 * 41. The objective's own call
    // count agrees, so no evaluation goes uncounted.
    EXPECT_EQ(r.numEvaluations, 50 * 41);
    EXPECT_EQ(f.calls, 50 * 41);
    ASSERT_EQ(r.bestValues.size(), 40u);
    ASSERT_EQ(r.bestMembers.size(), 40u);
    for (std::size_t g = 1; g < r.bestValues.size(); ++g) EXPECT_LE(r.bestValues[g], r.bestValues[g - 1]);
    EXPECT_EQ(r.finalPopulation.size(), 50u);
    EXPECT_TRUE(r.storedPopulations.empty());
}

TEST(DiffEvolEngine, SameSeedRepeatsAndClockSeedsDiffer) {
    auto run = [](int seed) {
        diffEvolControl c = control_for({-5, -5}, {5, 5}, 10, 5, seed);
        rosenbrock_value f;
        diffEvolResult r;
        diff_evol_minimize(c, f, r);
        return r.finalPopulation;
    };
    // Seed 7 repeats exactly, while seed 0 seeds from the clock, so two such runs differ.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(0), run(0));
}

TEST(DiffEvolEngine, TiesAmongStartMembersGoToTheLaterMember) {
    diffEvolControl c = control_for({0, 0}, {10, 10}, 5, 1);
    // Members {3, 1} and {3, 4} both score 0; the later one is kept.
    c.initialPopulation = {{5, 0}, {3, 1}, {7, 2}, {8, 3}, {3, 4}};
    struct distance_to_3 {
        double value(const std::vector<double>& x) { return std::fabs(x[0] - 3); }
    } f;
    diffEvolResult r;
    diff_evol_minimize(c, f, r);
    ASSERT_EQ(r.bestMembers.size(), 1u);
    EXPECT_EQ(r.bestMembers[0], (std::vector<double>{3, 4}));
    EXPECT_EQ(r.bestValues[0], 0.0);
}

// A run with no generations, whether because none were asked for or because the first member's
// value is not a number, leaves both records empty. Only the 6 start members are evaluated, and
// the start population is returned unchanged.
TEST(DiffEvolEngine, NoGenerationLeavesTheRecordsEmpty) {
    struct nan_first {
        int calls = 0;
        double operator()(const std::vector<double>& x) { return calls++ == 0 ? std::nan("") : x[0]; }
    };
    const row_matrix start{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}};
    for (int generations : {0, 10}) {
        diffEvolControl c = control_for({0, 0}, {20, 20}, 6, generations);
        c.initialPopulation = start;
        nan_first f;
        diffEvolResult r;
        // A stale value is placed here so the test sees the engine clear the records.
        r.bestValues = {1.0}; // cleared by the engine
        if (generations == 0) {
            bowl_call bowl;
            diff_evol_minimize(c, bowl, r);
        } else {
            diff_evol_minimize(c, f, r);
        }
        EXPECT_TRUE(r.bestValues.empty()) << generations;
        EXPECT_TRUE(r.bestMembers.empty()) << generations;
        EXPECT_EQ(r.finalPopulation, start) << generations;
        EXPECT_EQ(r.numEvaluations, 6) << generations;
    }
}

TEST(DiffEvolEngine, EqualAndReversedBoundsKeepEveryMemberBetweenThem) {
    // The first coordinate has equal bounds and the second has reversed ones; the objective pushes
    // members toward larger |x[1]| and larger x[0], so every repair path is tried.
    diffEvolControl c = control_for({1.5, 2}, {1.5, -2}, 12, 30);
    struct pull_out {
        double value(const std::vector<double>& x) { return -std::fabs(x[1]) - x[0]; }
    } f;
    diffEvolResult r;
    diff_evol_minimize(c, f, r);
    ASSERT_EQ(r.bestValues.size(), 30u);
    for (const auto& member : r.finalPopulation) {
        EXPECT_EQ(member[0], 1.5);
        EXPECT_GE(member[1], -2.0);
        EXPECT_LE(member[1], 2.0);
    }
}

TEST(DiffEvolEngine, ShortStartPopulationKeepsItsRowsAndDrawsTheRest) {
    // With zero generations, the given rows are kept as they are and consume no draws. The
    // remaining members are drawn from the seed's first outputs, one draw per coordinate in order,
    // each scaled into its bound.
    diffEvolControl c = control_for({0, 10}, {1, 20}, 5, 0, 99);
    c.initialPopulation = {{0.5, 15}, {0.25, 12}};
    bowl_call f;
    diffEvolResult r;
    diff_evol_minimize(c, f, r);
    std::mt19937 mt(99);
    auto u = [&] { return (double(mt()) + 0.5) / 4294967296.0; };
    ASSERT_EQ(r.finalPopulation.size(), 5u);
    EXPECT_EQ(r.finalPopulation[0], (std::vector<double>{0.5, 15}));
    EXPECT_EQ(r.finalPopulation[1], (std::vector<double>{0.25, 12}));
    for (std::size_t i = 2; i < 5; ++i) {
        const double a = 0 + u() * 1, b = 10 + u() * 10;
        EXPECT_EQ(r.finalPopulation[i], (std::vector<double>{a, b})) << i;
    }
}

TEST(DiffEvolEngine, StartMemberOfTheWrongLengthFailsWithItsRowNumber) {
    diffEvolControl c = control_for({0, 0, 0}, {1, 1, 1}, 5, 3);
    c.initialPopulation = {{0.1, 0.2, 0.3}, {0.1, 0.2}};
    struct count_calls {
        int calls = 0;
        double operator()(const std::vector<double>&) { return ++calls; }
    } f;
    diffEvolResult r;
    try {
        diff_evol_minimize(c, f, r);
        FAIL() << "no failure";
    } catch (const velquor::error& e) {
        // Member numbers count from 1, and D is the length of the bounds.
        EXPECT_STREQ(e.what(), "Size of member 2 is not equal to D 3 in initial population");
    }
    // The first member is evaluated before the second is checked, so exactly one call happens
    // before the failure.
    EXPECT_EQ(f.calls, 1);
}
