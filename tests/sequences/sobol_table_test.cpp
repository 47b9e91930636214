// The embedded polynomials and initial direction numbers: their layout and bounds, the rows the
// design fixes, primitivity checked here from the field's arithmetic, and Property A for every
// leading dimension count.
#include <gtest/gtest.h>

#include <bitset>
#include <set>
#include <vector>

#include "sequences/sobol.h"
#include "sequences/sobol_initial_values.h"
#include "sequences/sobol_polynomials.h"

using namespace velquor;

namespace {

int degree(std::uint64_t code) {
    int m = -1;
    for (; code != 0; code >>= 1) ++m;
    return m;
}

// x^e modulo the polynomial, by square-and-multiply over GF(2).
std::uint64_t power_of_x(std::uint64_t e, std::uint64_t poly) {
    const int m = degree(poly);
    auto mul = [&](std::uint64_t a, std::uint64_t b) {
        std::uint64_t r = 0;
        for (; b; b >>= 1) {
            if (b & 1) r ^= a;
            a <<= 1;
            if ((a >> m) & 1) a ^= poly;
        }
        return r;
    };
    std::uint64_t result = 1, base = m == 1 ? (2 ^ poly) : 2;  // x itself, reduced
    for (; e; e >>= 1) {
        if (e & 1) result = mul(result, base);
        base = mul(base, base);
    }
    return result;
}

// Primitive: x has order exactly 2^m - 1 modulo the polynomial (which implies irreducibility).
bool primitive(std::uint64_t poly) {
    const int m = degree(poly);
    if (m < 1 || (poly & 1) == 0) return false;
    const std::uint64_t order = (std::uint64_t{1} << m) - 1;
    if (power_of_x(order, poly) != 1) return false;
    std::uint64_t rest = order;
    for (std::uint64_t q = 2; q * q <= rest; ++q)
        if (rest % q == 0) {
            if (power_of_x(order / q, poly) == 1) return false;
            while (rest % q == 0) rest /= q;
        }
    return rest == 1 || power_of_x(order / rest, poly) != 1;
}

int row_length(int d) { return d == 0 ? 1 : degree(sobol_polynomials[d]); }

}  // namespace

TEST(SobolPolynomials, PrimitiveEachOnceInTheFixedOrder) {
    const std::uint64_t first[40] = {1,   3,   7,   11,  13,  19,  25,  37,  59,  47,  61,  55,  41,  67,
                                     97,  91,  109, 103, 115, 131, 193, 137, 145, 143, 241, 157, 185, 167,
                                     229, 171, 213, 191, 253, 203, 211, 239, 247, 285, 369, 299};
    for (int d = 0; d < 40; ++d) EXPECT_EQ(sobol_polynomials[d], first[d]) << d;
    EXPECT_EQ(sobol_polynomials[40], 301u);
    EXPECT_EQ(sobol_polynomials[41], 333u);
    EXPECT_EQ(sobol_polynomials[1110], 16381u);

    // Every primitive polynomial of degree 1 to 13 exactly once: the counts of all of them.
    const int per_degree[14] = {0, 1, 1, 2, 2, 6, 6, 18, 16, 48, 60, 176, 144, 630};
    int counted[14] = {};
    std::set<std::uint64_t> seen;
    for (unsigned d = 1; d < sobol_max_dimension; ++d) {
        const std::uint64_t p = sobol_polynomials[d];
        ASSERT_TRUE(primitive(p)) << d << ": " << p;
        ASSERT_TRUE(seen.insert(p).second) << p;
        ++counted[degree(p)];
        if (d > 40) {
            const std::uint64_t q = sobol_polynomials[d - 1];
            EXPECT_TRUE(degree(q) < degree(p) || (degree(q) == degree(p) && q < p)) << d;
        }
    }
    for (int m = 1; m <= 13; ++m) EXPECT_EQ(counted[m], per_degree[m]) << "degree " << m;
    EXPECT_FALSE(primitive(0b11111));  // x^4 + x^3 + x^2 + x + 1: irreducible, order 5
    EXPECT_FALSE(primitive(0b10101));  // (x^2 + x + 1)^2
}

TEST(SobolInitialValues, LayoutBoundsAndTheFixedRows) {
    int values = 0;
    std::uint16_t largest = 0;
    int largest_row = -1, largest_column = -1;
    for (unsigned d = 0; d < sobol_max_dimension; ++d) {
        const int length = row_length(static_cast<int>(d));
        for (int j = 0; j < static_cast<int>(sobol_max_degree); ++j) {
            const std::uint16_t v = sobol_initial_values[d][j];
            if (j >= length) {
                ASSERT_EQ(v, 0) << d << ", " << j;
                continue;
            }
            ASSERT_EQ(v % 2, 1) << d << ", " << j;
            ASSERT_LT(v, 1u << (j + 1)) << d << ", " << j;
            if (j == 0) continue;
            ++values;
            if (v > largest) largest = v, largest_row = static_cast<int>(d), largest_column = j;
        }
    }
    EXPECT_EQ(values, 12113);
    EXPECT_EQ(largest, 8171);
    EXPECT_EQ(largest_row, 898);
    EXPECT_EQ(largest_column, 12);

    struct table_row {
        int dimension;
        std::uint64_t code;
        std::vector<int> values;
    };
    const table_row rows[] = {
        {1, 3, {1}},
        {2, 7, {1, 1}},
        {3, 11, {1, 3, 7}},
        {4, 13, {1, 1, 5}},
        {5, 19, {1, 3, 1, 1}},
        {6, 25, {1, 1, 3, 7}},
        {7, 37, {1, 3, 3, 9, 9}},
        {8, 59, {1, 3, 7, 13, 3}},
        {9, 47, {1, 1, 5, 11, 27}},
        {10, 61, {1, 3, 5, 1, 15}},
        {11, 55, {1, 1, 7, 3, 29}},
        {12, 41, {1, 3, 7, 7, 21}},
        {13, 67, {1, 1, 1, 9, 23, 37}},
        {19, 131, {1, 3, 1, 15, 17, 63, 13}},
        {37, 285, {1, 1, 1, 1, 9, 27, 89, 7}},
        {53, 529, {1, 3, 3, 13, 11, 57, 121, 41, 235}},
        {101, 1033, {1, 1, 7, 3, 19, 7, 1, 189, 221, 519}},
        {161, 2053, {1, 3, 5, 7, 15, 1, 33, 3, 461, 393, 7}},
        {337, 4179, {1, 1, 1, 1, 25, 11, 59, 223, 315, 251, 1583, 3915}},
        {481, 8219, {1, 1, 5, 7, 1, 51, 91, 253, 25, 517, 1639, 1051, 2319}},
        {898, 13683, {1, 1, 1, 9, 19, 39, 53, 39, 315, 339, 857, 3557, 8171}},
        {1110, 16381, {1, 1, 3, 15, 17, 15, 15, 187, 15, 155, 183, 3019, 6541}},
    };
    for (const table_row& row : rows) {
        EXPECT_EQ(sobol_polynomials[row.dimension], row.code) << row.dimension;
        ASSERT_EQ(row_length(row.dimension), static_cast<int>(row.values.size())) << row.dimension;
        for (std::size_t j = 0; j < row.values.size(); ++j)
            EXPECT_EQ(sobol_initial_values[row.dimension][j], row.values[j]) << row.dimension << ", " << j;
    }

    // What construction stores: row 0 all ones, the initial values, zeros beyond them.
    const Sobol generator;
    EXPECT_EQ(generator.bit_count, 62u);
    for (std::uint32_t j = 0; j < 62; ++j) EXPECT_EQ(generator.direction(0, j), 1u);
    for (std::uint32_t j = 0; j < 62; ++j)
        EXPECT_EQ(generator.direction(898, j), j < 13 ? sobol_initial_values[898][j] : 0u) << j;
}

// Only the leading bit of a value, bit j of column j, enters Property A; it follows the
// polynomial's recurrence over GF(2). The leading d x d matrices are all nonsingular exactly
// when elimination without row exchanges meets no zero pivot.
TEST(SobolInitialValues, PropertyAForEveryLeadingDimensionCount) {
    constexpr std::size_t n = sobol_max_dimension;
    std::vector<std::bitset<n>> rows(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0) {
            rows[0][0] = true;  // every value of row 0 is 1
            continue;
        }
        const std::uint64_t p = sobol_polynomials[i];
        const int m = degree(p);
        for (std::size_t k = 0; k < n; ++k) {
            bool bit;
            if (static_cast<int>(k) < m && k < sobol_max_degree) {
                bit = (sobol_initial_values[i][k] >> k) & 1;
            } else {
                bit = false;  // b(k) = sum over t of a_t b(k - t), a_t the coefficient of x^(m - t)
                for (int t = 1; t <= m; ++t)
                    if ((p >> (m - t)) & 1) bit ^= rows[i][k - t];
            }
            rows[i][k] = bit;
        }
    }

    // The generator's own extended and scaled table has the same leading bits (bit 61 once
    // column k is scaled by 2^(61 - k)).
    Sobol generator;
    std::uint32_t seed = 0, dimension = n;
    generator.next(dimension, seed);
    for (std::size_t i = 0; i < n; ++i)
        for (std::uint32_t k = 0; k < 62; ++k)
            ASSERT_EQ((generator.direction(static_cast<std::uint32_t>(i), k) >> 61) & 1, rows[i][k] ? 1u : 0u)
                << i << ", " << k;

    for (std::size_t t = 0; t < n; ++t) {
        ASSERT_TRUE(rows[t][t]) << "Property A fails for the first " << t + 1 << " dimensions";
        for (std::size_t r = t + 1; r < n; ++r)
            if (rows[r][t]) rows[r] ^= rows[t];
    }
}
