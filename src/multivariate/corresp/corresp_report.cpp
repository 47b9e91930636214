/*
 * Lays out every result of corresp_analysis_fit as one stacked CellMatrix sheet. corresp_report
 * sizes the whole table first. It then writes blocks top to bottom: frequencies, proportions,
 * chi-square shares, row and column profiles, principal inertias, the point tables, and the
 * optional supplementary sections. Each block sits at a row offset computed from I, J, m, Is and
 * Js. report_writer repeats the header, body and total layout, and point_table writes the wide
 * coordinate table used for both active and supplementary points. The row offsets and the initial
 * size formula must change together.
 */
#include "multivariate/corresp/corresp_report.h"

#include <algorithm>

#include "addin/cell_values.h"
#include "addin/report_table.h"

namespace velquor {

namespace {

using doubles = std::vector<double>;

// report_writer holds a reference to the table, so it must not outlive it.
class report_writer {
public:
    explicit report_writer(CellMatrix& table) : t_(table) {}

    void text(std::size_t r, std::size_t c, const std::string& s) { t_(r, c) = s; }
    void number(std::size_t r, std::size_t c, double x) { t_(r, c) = x; }

    // Title in column 0, labels in columns 1 ..., then "Total" when asked.
    void header(std::size_t r, const char* title, const std::vector<std::string>& labels, bool total) {
        text(r, 0, title);
        for (std::size_t j = 0; j < labels.size(); ++j) text(r, j + 1, labels[j]);
        if (total) text(r, labels.size() + 1, "Total");
    }

    // One labelled row per matrix row: cells value(i, j) in columns 1 ... J, then last(i) if any.
    template <typename Cell, typename Last>
    void rows(std::size_t r, const std::vector<std::string>& labels, std::size_t J, Cell value, Last last) {
        // The label count sets how many rows are written, so labels.size() must equal the number
        // of matrix rows that value reads.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            text(r + i, 0, labels[i]);
            for (std::size_t j = 0; j < J; ++j) number(r + i, j + 1, value(i, j));
            number(r + i, J + 1, last(i));
        }
    }
    // This variant has no trailing column; the supplementary column blocks use it.
    template <typename Cell>
    void rows(std::size_t r, const std::vector<std::string>& labels, std::size_t J, Cell value) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            text(r + i, 0, labels[i]);
            for (std::size_t j = 0; j < J; ++j) number(r + i, j + 1, value(i, j));
        }
    }

    // "Total" row: value(j) in columns 1 ... J, then last in column J + 1 when given.
    template <typename Cell>
    void totals(std::size_t r, std::size_t J, Cell value) {
        // No total cell is written here; callers put column J + 1 themselves with number.
        text(r, 0, "Total");
        for (std::size_t j = 0; j < J; ++j) number(r, j + 1, value(j));
    }

private:
    CellMatrix& t_;
};

// principal and standard are prefixes that get the axis number appended, for example F_1 or Y_2.
struct point_names {
    const char* title;
    const char* label;
    const char* principal;
    const char* standard;
};
constexpr point_names row_names{"Row Profiles", "Row Label", "F_", "X_"};
constexpr point_names column_names{"Column Profiles", "Column Label", "G_", "Y_"};

// The point table: title, column heads, then one row per point. masses and ctr are null for
// supplementary points, which show 0 there.
struct point_values {
    const doubles* masses;
    const row_matrix& principal;
    const row_matrix& standard;
    const row_matrix* ctr;
    const row_matrix& cor;
    const doubles& quality;
};
// For k axes, column 0 holds the label and column 1 the mass. Four blocks of k columns start at 2,
// k + 2, 2k + 2 and 3k + 2, and quality sits at 4k + 2, so the table needs 4k + 3 columns.
// Example: k = 2 puts principal in 2–3, standard in 4–5, Ctr in 6–7, Corr in 8–9 and quality in
// 10.
void point_table(report_writer& w, std::size_t r, const point_names& names, const char* title, std::size_t k,
                 const std::vector<std::string>& labels, const point_values& v) {
    w.text(r, 0, title);
    w.text(r, 2, "Principal Coordinates");
    w.text(r, k + 2, "Standard Coordinates");
    w.text(r, 2 * k + 2, "Contribution");
    w.text(r, 3 * k + 2, "Squared Correlation");
    w.text(r + 1, 0, names.label);
    w.text(r + 1, 1, "Mass");
    for (std::size_t s = 0; s < k; ++s) {
        const std::string axis = int_to_string(static_cast<int>(s + 1));
        w.text(r + 1, s + 2, names.principal + axis);
        w.text(r + 1, k + s + 2, names.standard + axis);
        w.text(r + 1, 2 * k + s + 2, "Ctr_" + axis);
        w.text(r + 1, 3 * k + s + 2, "Corr_" + axis);
    }
    w.text(r + 1, 4 * k + 2, "Quality");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // With L points, the table spans L + 2 rows starting at r.
        const std::size_t row = r + 2 + i;
        w.text(row, 0, labels[i]);
        w.number(row, 1, v.masses ? (*v.masses)[i] : 0.0);
        for (std::size_t s = 0; s < k; ++s) {
            w.number(row, s + 2, v.principal[i][s]);
            w.number(row, k + s + 2, v.standard[i][s]);
            w.number(row, 2 * k + s + 2, v.ctr ? (*v.ctr)[i][s] : 0.0);
            w.number(row, 3 * k + s + 2, v.cor[i][s]);
        }
        w.number(row, 4 * k + 2, v.quality[i]);
    }
}

}  // namespace

CellMatrix corresp_report(const row_matrix& N, const row_matrix& H, const row_matrix& G, const corresp_labels& labels,
                          int numDim, const corresp_outputs& f) {
    const std::size_t I = N.size(), J = N[0].size();
    // Js is 0 when G is empty, so G[0] is never read then.
    const std::size_t Is = H.size(), Js = G.empty() ? 0 : G[0].size();
    // m counts the non-trivial axes in the inertia table regardless of numDim; k uses the same cap
    // as the fit, so it matches the fit's k when the same numDim is passed.
    const std::size_t m = std::min(I - 1, J - 1);
    const std::size_t k = std::min(static_cast<std::size_t>(numDim), m);
    const double n = f.grandTotal;

    // The base rows end with the end marker at row 6I + J + m + 36. Example: I = 3, J = 4, m = 2
    // give 61 rows, with the marker on row 60. Columns cover the J + 2 of a frequency table with
    // its total, the 5 of the inertia table, and the 4k + 3 of a point table.
    std::size_t rows = 6 * I + J + m + 37, cols = std::max({J + 2, std::size_t{5}, 4 * k + 3});
    if (Is > 0) rows += 3 * Is + 9;
    if (Js > 0) {
        rows += 2 * I + Js + 11;
        cols = std::max(cols, Js + 1);
    }
    CellMatrix table;
    reset_output_table(table, static_cast<uint32_t>(rows), static_cast<uint32_t>(cols));
    report_writer w(table);
    const auto& rl = labels.rows;
    const auto& cl = labels.columns;
    // one supplies the constant 1 wherever each profile sums to 1.
    const auto one = [](std::size_t) { return 1.0; };

    w.text(0, 0, "Correspondence Analysis");
    w.text(2, 0, "Cross Table in Frequencies");
    w.header(3, "Frequencies", cl, true);
    w.rows(4, rl, J, [&](std::size_t i, std::size_t j) { return N[i][j]; }, [&](std::size_t i) { return f.rowTotals[i]; });
    w.totals(I + 4, J, [&](std::size_t j) { return f.colTotals[j]; });
    w.number(I + 4, J + 1, n);

    w.text(I + 6, 0, "Cross Table in Percents");
    w.header(I + 7, "Percents", cl, true);
    // The row masses stand in the total column, so the corner is exactly 1.
    w.rows(I + 8, rl, J, [&](std::size_t i, std::size_t j) { return f.proportions[i][j]; },
           [&](std::size_t i) { return f.rowMasses[i]; });
    w.totals(2 * I + 8, J, [&](std::size_t j) { return f.colMasses[j]; });
    w.number(2 * I + 8, J + 1, 1.0);

    // The chi-square summary uses rows r to r + 3, and the shares header at 2I + 15 leaves one
    // blank row after DF.
    std::size_t r = 2 * I + 10;
    w.text(r, 0, "Contributions to the Total Chi-Square");
    w.text(r + 1, 0, "Rows");
    w.number(r + 1, 1, static_cast<double>(I));
    w.text(r + 1, 2, "Chi-Square");
    w.number(r + 1, 3, f.chiSquare);
    w.text(r + 2, 0, "Columns");
    w.number(r + 2, 1, static_cast<double>(J));
    w.text(r + 2, 2, "P-Value");
    w.number(r + 2, 3, f.pValue);
    w.text(r + 3, 0, "DF");
    w.number(r + 3, 1, f.degreesOfFreedom);
    w.header(2 * I + 15, "Chi-Square Percents", cl, true);
    w.rows(2 * I + 16, rl, J, [&](std::size_t i, std::size_t j) { return f.chiSquareShares[i][j]; },
           [&](std::size_t i) { return f.rowChiSquareShares[i]; });
    w.totals(3 * I + 16, J, [&](std::size_t j) { return f.colChiSquareShares[j]; });
    w.number(3 * I + 16, J + 1, 1.0);

    w.text(3 * I + 18, 0, "Row Profiles");
    w.header(3 * I + 19, "Row Percents", cl, true);
    // Each cell is divided by its row total, so every row sums to 1; the total row, the average
    // profile, equals the column masses.
    w.rows(3 * I + 20, rl, J, [&](std::size_t i, std::size_t j) { return N[i][j] / f.rowTotals[i]; }, one);
    w.totals(4 * I + 20, J, [&](std::size_t j) { return f.colTotals[j] / n; });
    w.number(4 * I + 20, J + 1, 1.0);

    w.text(4 * I + 22, 0, "Column Profiles");
    w.header(4 * I + 23, "Column Percents", cl, true);
    // Each cell is divided by its column total, so every column sums to 1; the last column shows
    // the row masses.
    w.rows(4 * I + 24, rl, J, [&](std::size_t i, std::size_t j) { return N[i][j] / f.colTotals[j]; },
           [&](std::size_t i) { return f.rowTotals[i] / n; });
    w.totals(5 * I + 24, J, one);
    w.number(5 * I + 24, J + 1, 1.0);

    // Principal inertias over all m non-trivial axes.
    r = 5 * I + 26;
    // All m axes are listed, even when numDim keeps fewer in the point tables.
    const principal_inertias inertias = principal_inertias_of(f.singularValues, m, n);
    w.text(r, 0, "Principal Inertias");
    w.text(r + 1, 0, "Dim");
    w.text(r + 1, 1, "Eigenvalue");
    w.text(r + 1, 2, "Percent");
    w.text(r + 1, 3, "Cum Percent");
    w.text(r + 1, 4, "Chi-Square");
    for (std::size_t s = 0; s < m; ++s) {
        w.text(r + 2 + s, 0, int_to_string(static_cast<int>(s + 1)));
        w.number(r + 2 + s, 1, inertias.inertia[s]);
        w.number(r + 2 + s, 2, inertias.percent[s]);
        w.number(r + 2 + s, 3, inertias.cumulativePercent[s]);
        w.number(r + 2 + s, 4, inertias.chiSquare[s]);
    }
    // The Total row has no percent cells, only the total inertia and the chi-square summed over
    // the m axes.
    w.text(r + 2 + m, 0, "Total");
    w.number(r + 2 + m, 1, inertias.total);
    w.number(r + 2 + m, 4, inertias.totalChiSquare);

    // One blank row follows the inertia Total row at 5I + m + 28.
    r = 5 * I + m + 30;
    point_table(w, r, row_names, row_names.title, k, rl,
                {&f.rowMasses, f.rowPrincipalCoords, f.rowStandardCoords, &f.rowContributions,
                 f.rowSquaredCorrelations, f.rowQualities});
    // The column table begins I + 3 rows down: the I + 2 rows of the row table, then a blank row.
    point_table(w, r + I + 3, column_names, column_names.title, k, cl,
                {&f.colMasses, f.colPrincipalCoords, f.colStandardCoords, &f.colContributions,
                 f.colSquaredCorrelations, f.colQualities});
    // r moves past both point tables plus one blank row, matching the base row count.
    r += I + J + 6;

    if (Is > 0) {
        const auto& sl = labels.supRows;
        w.text(r, 0, "Supplementary Rows in Frequencies");
        w.header(r + 1, "Frequencies", cl, true);
        w.rows(r + 2, sl, J, [&](std::size_t i, std::size_t j) { return H[i][j]; },
               [&](std::size_t i) { return f.supRowTotals[i]; });
        w.text(r + Is + 3, 0, "Supplementary Row Profiles");
        w.header(r + Is + 4, "Row Percents", cl, true);
        w.rows(r + Is + 5, sl, J, [&](std::size_t i, std::size_t j) { return H[i][j] / f.supRowTotals[i]; }, one);
        // Supplementary points pass null masses and contributions, so those columns show 0.
        point_table(w, r + 2 * Is + 6, row_names, "Supplementary Row Profiles", k, sl,
                    {nullptr, f.supRowPrincipalCoords, f.supRowStandardCoords, nullptr, f.supRowSquaredCorrelations,
                     f.supRowQualities});
        r += 3 * Is + 9;
    }

    if (Js > 0) {
        const auto& sc = labels.supColumns;
        w.text(r, 0, "Supplementary Columns in Frequencies");
        // There is no Total column. The rows reuse the active row labels because supCols shares
        // its rows with crossTable.
        w.header(r + 1, "Frequencies", sc, false);
        w.rows(r + 2, rl, Js, [&](std::size_t i, std::size_t j) { return G[i][j]; });
        w.totals(r + I + 2, Js, [&](std::size_t j) { return f.supColTotals[j]; });
        w.text(r + I + 4, 0, "Supplementary Column Profiles");
        w.header(r + I + 5, "Column Percents", sc, false);
        w.rows(r + I + 6, rl, Js, [&](std::size_t i, std::size_t j) { return G[i][j] / f.supColTotals[j]; });
        w.totals(r + 2 * I + 6, Js, one);
        point_table(w, r + 2 * I + 8, column_names, "Supplementary Column Profiles", k, sc,
                    {nullptr, f.supColPrincipalCoords, f.supColStandardCoords, nullptr, f.supColSquaredCorrelations,
                     f.supColQualities});
        r += 2 * I + Js + 11;
    }

    // The marker occupies the last row counted in rows.
    w.text(r, 0, end_of_output_marker + "corresp_analysis");
    return table;
}

}  // namespace velquor
