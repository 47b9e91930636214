/*
 * Parses the worksheet arguments of corresp_analysis into a labelled frequency table, a dimension
 * count and optional supplementary rows and columns. It checks the supplementary shapes against
 * the table, runs corresp_analysis_fit on the numeric matrices only, and passes the labels
 * gathered during parsing to corresp_report together with the fit. Every argument check happens
 * before the fit, so a bad shape fails before any computation.
 */
#include "multivariate/corresp/corresp_analysis.h"

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/mixed_tables.h"
#include "addin/table_converters.h"
#include "core/error.h"
#include "multivariate/corresp/corresp_fit.h"
#include "multivariate/corresp/corresp_report.h"

namespace velquor {

CellMatrix corresp_analysis(const CellMatrix& crossTable, const CellMatrix& numDimArg, const CellMatrix& supRowsArg,
                            const CellMatrix& supColsArg) {
    corresp_labels labels;
    row_matrix table;
    range_to_labelled_matrix(crossTable, labels.rows, labels.columns, table);
    const std::size_t I = table.size(), J = table[0].size();

    // numDim starts at 2 and keeps that value unless arg_to_int writes another; zero or a negative
    // number is rejected with the same message arg_to_int is given.
    int numDim = 2;
    const char* numDimMessage = "Input numDim must be a positive integer";
    arg_to_int(numDimArg, numDim, numDimMessage);
    if (numDim < 1) throw velquor::error(numDimMessage);

    // A one-column supRows or a one-row supCols holds labels only: it is ignored.
    row_matrix supRows, supCols;
    if (supRowsArg.ColumnsInStructure() > 1) {
        range_to_row_labelled_matrix(supRowsArg, labels.supRows, supRows);
        // ColumnsInStructure counts the label column too, hence the minus one: a table with J = 4
        // needs supRows five columns wide.
        if (supRowsArg.ColumnsInStructure() - 1 != J)
            throw velquor::error("Supplementary rows must have the same number of columns as crossTable");
    }
    if (supColsArg.RowsInStructure() > 1) {
        // supCols carries its labels in its first row, so the check counts the parsed body rows
        // against I.
        range_to_table(supColsArg, labels.supColumns, supCols);
        if (supCols.size() != I)
            throw velquor::error("Supplementary columns must have the same number of rows as crossTable");
    }

    corresp_outputs fit;
    // The fit runs before any report cell exists, so a failing chi-square tail or SVD throws with
    // no partial output.
    corresp_analysis_fit(table, numDim, supRows, supCols, fit);
    return corresp_report(table, supRows, supCols, labels, numDim, fit);
}

VELQUOR_FUNCTION(corresp_analysis, " Performs simple correspondence analysis for a two-way cross table ",
                 range("crossTable",
                       " A two-way cross table with each entry for frequency and with row and column labels "),
                 range("numDim", " Optional: the number of dimensions of principal axis. Default: 2 "),
                 range("supRows",
                       " Optional: a two-way cross table for the supplementary rows with row labels and without "
                       "column labels. It has the same number of columns as crossTable "),
                 range("supCols",
                       " Optional: a two-way cross table for the supplementary columns with column labels and "
                       "without row labels. It has the same number of rows as crossTable "))

}  // namespace velquor
