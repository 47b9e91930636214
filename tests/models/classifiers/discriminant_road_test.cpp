// LDA and QDA handles on the scoring road: model_score gives one probability column per class
// and the predicted label, matching the model's variables to the x columns by name; the
// dispatch of single scores refuses them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/thrown_text.h"
#include "iris_data.h"
#include "iris_reference.h"
#include "models/classifiers/discriminant_analysis.h"
#include "models/scoring/model_scoring.h"
#include "models/scoring/scoring_functions.h"

using namespace velquor;

namespace {

const CellMatrix left_out(1, 1);

// Iris with its predictors named SL, SW, PL, PW; the class column Species.
void iris_ranges(CellMatrix& x, CellMatrix& y) {
    const row_matrix& rows = iris_measurements();
    x = CellMatrix(rows.size() + 1, 4);
    y = CellMatrix(rows.size() + 1, 1);
    const char* names[] = {"SL", "SW", "PL", "PW"};
    for (std::size_t j = 0; j < 4; ++j) x(0, j) = names[j];
    y(0, 0) = "Species";
    const char* species[] = {"setosa", "versicolor", "virginica"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < 4; ++j) x(i + 1, j) = rows[i][j];
        y(i + 1, 0) = species[i / 50];
    }
}

// The iris rows to score, columns in another order with a column the model does not use; the
// PW cell of the first row a text that reads as its number.
CellMatrix scoring_range() {
    const row_matrix& rows = iris_measurements();
    CellMatrix x(rows.size() + 1, 5);
    const char* names[] = {"PW", "other", "PL", "SW", "SL"};
    const std::size_t from[] = {3, 0, 2, 1, 0};
    for (std::size_t c = 0; c < 5; ++c) x(0, c) = names[c];
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < 5; ++c) x(i + 1, c) = c == 1 ? CellValue("n/a") : CellValue(rows[i][from[c]]);
    x(1, 0) = "0.2";
    return x;
}


}  // namespace

TEST(DiscriminantModelRoad, ModelScoreGivesReferencePosteriorsAndLabels) {
    CellMatrix x, y;
    iris_ranges(x, y);
    // The labels predicted at the reference rows (the largest reference posterior), alike for both.
    const char* labels[] = {"setosa", "versicolor", "virginica", "virginica", "versicolor", "virginica"};
    struct Case {
        bool quadratic;
        const double (*reference)[3];
    } cases[] = {{false, lda_reference}, {true, qda_reference}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quadratic ? "QDA" : "LDA");
        const CellMatrix report = c.quadratic ? QDA(x, y, left_out) : LDA(x, y, left_out);
        const std::string handle = report(0, 0).StringValue();
        EXPECT_EQ(handle.substr(0, 9), c.quadratic ? "qdaModel-" : "ldaModel-");
        const CellMatrix scored = model_score(handle, scoring_range());
        ASSERT_EQ(scored.RowsInStructure(), 151u);
        ASSERT_EQ(scored.ColumnsInStructure(), 4u);
        EXPECT_EQ(scored(0, 0).StringValue(), "Prob_setosa");
        EXPECT_EQ(scored(0, 1).StringValue(), "Prob_versicolor");
        EXPECT_EQ(scored(0, 2).StringValue(), "Prob_virginica");
        EXPECT_EQ(scored(0, 3).StringValue(), "Class Predicted");
        for (std::size_t r = 0; r < 6; ++r) {
            const std::size_t row = reference_rows[r] + 1;
            for (std::size_t k = 0; k < 3; ++k) {
                const double want = c.reference[r][k];
                EXPECT_NEAR(scored(row, k).NumericValue(), want, want > 1e-6 ? 1e-9 : want * 1e-5 + 1e-300)
                    << "row " << r << " class " << k;
            }
            EXPECT_EQ(scored(row, 3).StringValue(), labels[r]) << "row " << r;
        }
    }
}

TEST(DiscriminantModelRoad, FailuresInOrder) {
    CellMatrix x, y;
    iris_ranges(x, y);
    const std::string lda = LDA(x, y, left_out)(0, 0).StringValue();
    const std::string qda = QDA(x, y, left_out)(0, 0).StringValue();
    CellMatrix no_sl = scoring_range();
    no_sl(0, 4) = "sl";  // names compare exactly
    CellMatrix header_only(1, 4);
    for (std::size_t j = 0; j < 4; ++j) header_only(0, j) = x(0, j);
    const row_matrix& rows = iris_measurements();
    struct Case {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        // The row count is checked before the handle is looked up.
        {[&] { model_score("ldaModel-999999", header_only); }, "there is no input data for x"},
        {[&] { model_score(qda, header_only); }, "there is no input data for x"},
        {[&] { model_score(lda, no_sl); }, "The variable used in model:SL: cannot be found in input data"},
        {[&] { model_score(qda, no_sl); }, "The variable used in model:SL: cannot be found in input data"},
        // No single score: the dispatch, and so model_eval and scoring files, refuse the types.
        {[&] {
             std::vector<double> scores, targets;
             std::string type, kind;
             std::int32_t params = 0;
             do_model_score(lda, {"SL", "SW", "PL", "PW"}, rows, scores, type, kind, params, targets);
         },
         "Invalid model"},
    };
    for (const Case& c : cases) EXPECT_EQ(thrown_text(c.call), c.message);
    EXPECT_EQ(thrown_text([&] { model_score("qdaModel-999999", x); }).rfind("Error: could not find", 0), 0u);
}
