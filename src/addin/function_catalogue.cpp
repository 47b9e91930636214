/*
 * Holds the function catalogue as twenty-five categories. Each category has a Roman numeral, a
 * title and a constexpr array of name and description pairs. VQ_CATEGORY pairs each array with its
 * length through std::size, so no per-category count is kept by hand. The static_assert at the end
 * compares the sum over all categories with catalogue_entry_count from the header, so adding or
 * removing any entry means updating that constant too. The whole table is constexpr and is
 * complete before any code reads it.
 */
#include "function_catalogue.h"

#include <iterator>

namespace velquor {

// Texts are Windows-1252 bytes, as everywhere in the add-in. The catalogue is its own text: it
// does not follow the registration table, so some registered functions are absent and a few
// entry names are kept as the catalogue has always shown them.

namespace {

constexpr catalogue_entry utility[] = {
    {"version", "Displays the version number and build date/time of Velquor software"},
    {"function_list", "Lists all functions in Velquor software"},
};

// Category II holds 12 entries, in the order listed. Table and file variants sit side by side:
// data_save and data_load work on files, while sort_file is the file counterpart of data_sort.
constexpr catalogue_entry data_manipulation[] = {
    {"variable_list", "Lists the variable names in an input data file"},
    {"subset", "Selects a subset of observations and variables from a data table"},
    {"data_lookup", "Looks up values in a data table by matching key values"},
    {"data_save", "Saves a data table into a delimited data file"},
    {"data_save_tex", "Saves a data table into a file in TEX format"},
    {"data_load", "Loads a delimited data file into a data table"},
    {"data_partition", "Splits a data table at random into parts of given proportions"},
    {"data_sort", "Sorts a data table by one or more key variables"},
    {"data_fill", "Replaces the missing values of a data table with a given value"},
    {"sort_file", "Sorts a data file by one or more key variables"},
    {"merge_tables", "Merges two data tables by their key variables"},
    {"rank_items", "Returns the items that hold a chosen range of ranks by their numeric keys"},
};

// Category III holds 24 entries. ranks, freq, freq_2d, means, univariate and summary each come
// with a _from_file twin right after them. The rest, from percentiles to set_difference, have no
// file variant here.
constexpr catalogue_entry basic_statistics[] = {
    {"ranks", "Computes rank groups of a variable given a data table"},
    {"ranks_from_file", "Computes rank groups of a variable given a data file"},
    {"freq", "Computes one-way frequency tables given a data table"},
    {"freq_from_file", "Computes one-way frequency tables given a data file"},
    {"freq_2d", "Computes two-way frequency tables given a data table"},
    {"freq_2d_from_file", "Computes two-way frequency tables given a data file"},
    {"means", "Computes means and other simple statistics given a data table"},
    {"means_from_file", "Computes means and other simple statistics given a data file"},
    {"univariate", "Computes univariate statistics given a data table"},
    {"univariate_from_file", "Computes univariate statistics given a data file"},
    {"percentiles", "Computes percentiles of variables in a data table"},
    {"summary", "Summarizes variables by class variables given a data table"},
    {"summary_from_file", "Summarizes variables by class variables given a data file"},
    {"binning", "Counts the values of a variable in bins of equal width"},
    {"QQ_plot", "Computes the quantiles of a normal QQ plot of a variable"},
    {"variable_corr_select", "Selects variables by their correlations with each other and with a target"},
    {"poly_roots", "Finds all roots of a polynomial"},
    {"poly_prod", "Computes the product of two polynomials"},
    {"Lagrange_interpolation", "Interpolates values by Lagrange polynomials"},
    {"three_moment_match_to_SLN", "Matches three moments to a shifted lognormal distribution"},
    {"set", "Lists the distinct elements of a set"},
    {"set_union", "Computes the union of two sets"},
    {"set_intersection", "Computes the intersection of two sets"},
    {"set_difference", "Computes the difference of two sets"},
};

// Category IV holds 9 entries. The four eval and score names each pair with their _from_file form,
// while model_save_scoring_code stands alone.
constexpr catalogue_entry all_models[] = {
    {"model_bin_eval", "Evaluates a model of a binary target given a data table"},
    {"model_bin_eval_from_file", "Evaluates a model of a binary target given a data file"},
    {"model_cont_eval", "Evaluates a model of a continuous target given a data table"},
    {"model_cont_eval_from_file", "Evaluates a model of a continuous target given a data file"},
    {"model_eval", "Evaluates a built model given a data table"},
    {"model_eval_from_file", "Evaluates a built model given a data file"},
    {"model_score", "Scores observations with a built model given a data table"},
    {"model_score_from_file", "Scores observations with a built model given a data file"},
    {"model_save_scoring_code", "Saves the scoring code of a built model into a file"},
};

// Category V holds 10 entries, each a table form followed by its _from_file form. The first eight
// cover the four combinations of a continuous or categorical variable with a binary or continuous
// target.
constexpr catalogue_entry weight_of_evidence[] = {
    {"woe_xcont_ybin", "Computes WOE of a continuous variable for a binary target given a data table"},
    {"woe_xcont_ybin_from_file", "Computes WOE of a continuous variable for a binary target given a data file"},
    {"woe_xcont_ycont", "Computes WOE of a continuous variable for a continuous target given a data table"},
    {"woe_xcont_ycont_from_file",
     "Computes WOE of a continuous variable for a continuous target given a data file"},
    {"woe_xcat_ybin", "Computes WOE of a categorical variable for a binary target given a data table"},
    {"woe_xcat_ybin_from_file", "Computes WOE of a categorical variable for a binary target given a data file"},
    {"woe_xcat_ycont", "Computes WOE of a categorical variable for a continuous target given a data table"},
    {"woe_xcat_ycont_from_file",
     "Computes WOE of a categorical variable for a continuous target given a data file"},
    {"woe_transform", "Transforms variables into WOE values given a data table"},
    {"woe_transform_from_file", "Transforms variables into WOE values given a data file"},
};

// Category VI holds 2 entries, neither with a file variant.
constexpr catalogue_entry pca_factor[] = {
    {"PCA", "Performs principal component analysis"},
    {"factor_analysis", "Performs factor analysis"},
};

// Category VII holds 8 entries. linear_reg_score_from_coefs and poly_reg are the ones without a
// _from_file twin.
constexpr catalogue_entry linear_regression[] = {
    {"linear_reg", "Builds a linear regression model given a data table"},
    {"linear_reg_from_file", "Builds a linear regression model given a data file"},
    {"linear_reg_forward_select", "Selects variables of a linear regression model forward given a data table"},
    {"linear_reg_forward_select_from_file",
     "Selects variables of a linear regression model forward given a data file"},
    {"linear_reg_score_from_coefs", "Scores a data table with the coefficients of a linear regression model"},
    {"linear_reg_piecewise", "Builds a piecewise linear regression model given a data table"},
    {"linear_reg_piecewise_from_file", "Builds a piecewise linear regression model given a data file"},
    {"poly_reg", "Builds a polynomial regression model"},
};

// Category VIII holds 2 entries: the table form and its _from_file form.
constexpr catalogue_entry partial_least_squares[] = {
    {"pls_reg", "Builds a partial least square regression model given a data table"},
    {"pls_reg_from_file", "Builds a partial least square regression model given a data file"},
};

// Category IX holds 5 entries and mirrors the linear regression layout, with the scoring function
// again lacking a file variant.
constexpr catalogue_entry logistic_regression[] = {
    {"logistic_reg", "Builds a logistic regression model given a data table"},
    {"logistic_reg_from_file", "Builds a logistic regression model given a data file"},
    {"logistic_reg_forward_select", "Selects variables of a logistic regression model forward given a data table"},
    {"logistic_reg_forward_select_from_file",
     "Selects variables of a logistic regression model forward given a data file"},
    {"logistic_reg_score_from_coefs",
     "Scores a data table with the coefficients of a logistic regression model"},
};

// Category X holds 25 entries, none with a _from_file form.
constexpr catalogue_entry time_series[] = {
    {"ts_acf", "Computes the autocorrelation function of a time-series data"},
    {"ts_pacf", "Computes the partial autocorrelation function of a time-series data"},
    {"ts_ccf", "Computes the cross-correlation function of two time-series data"},
    {"Box_white_noise_test", "Performs the Box-Pierce and Ljung-Box white noise tests"},
    {"Mann_Kendall_trend_test", "Performs the Mann-Kendall trend test"},
    {"ADF_test", "Performs the augmented Dickey-Fuller unit root test"},
    {"ts_diff", "Computes the differences of a time-series data"},
    {"ts_sma", "Computes the simple moving averages of a time-series data"},
    {"lowess", "Performs locally weighted scatterplot smoothing"},
    {"natural_cubic_spline", "Interpolates data by a natural cubic spline"},
    {"garch", "Estimates a GARCH model of a time-series data"},
    {"stochastic_process", "Estimates the parameters of a stochastic process"},
    {"stochastic_processs_simulate", "Simulates paths of a stochastic process"},
    {"Holt_Winters", "Performs Holt-Winters exponential smoothing"},
    {"Holt_Winters_forecast", "Forecasts a time-series data by Holt-Winters exponential smoothing"},
    {"HP_filter", "Performs the Hodrick\x96Prescott filter for a time-series data"},
    {"arima", "Estimates an ARIMA model of a time-series data"},
    {"sarima", "Estimates a seasonal ARIMA model of a time-series data"},
    {"arima_forecast", "Forecasts a time-series data by an ARIMA model"},
    {"sarima_forecast", "Forecasts a time-series data by a seasonal ARIMA model"},
    {"arima_simulate", "Simulates a time-series data from an ARIMA model"},
    {"sarima_simulate", "Simulates a time-series data from a seasonal ARIMA model"},
    {"arma_to_ma", "Converts an ARMA model into its pure MA form"},
    {"arma_to_ar", "Converts an ARMA model into its pure AR form"},
    {"acf_of_arma", "Computes the theoretical autocorrelation function of an ARMA model"},
};

// Category XI holds 2 entries.
constexpr catalogue_entry discriminant_analysis[] = {
    {"LDA", "Performs linear discriminant analysis"},
    {"QDA", "Performs quadratic discriminant analysis"},
};

// Category XII holds a single entry, which gives an entry_count of 1.
constexpr catalogue_entry survival_analysis[] = {
    {"Kaplan_Meier", "Computes the Kaplan-Meier estimate of a survival function"},
};

// Category XIII holds a single entry.
constexpr catalogue_entry correspondence_analysis[] = {
    {"corresp_analysis", "Performs correspondence analysis of a contingency table"},
};

// Category XIV holds 2 entries: the table form and its _from_file form.
constexpr catalogue_entry naive_bayes[] = {
    {"naive_bayes_classifier", "Builds a naive Bayes classifier given a data table"},
    {"naive_bayes_classifier_from_file", "Builds a naive Bayes classifier given a data file"},
};

// Category XV holds 6 entries, three table forms each followed by its _from_file form.
constexpr catalogue_entry trees[] = {
    {"tree", "Builds a regression or classification tree model given a data table"},
    {"tree_from_file", "Builds a regression or classification tree model given a data file"},
    {"tree_boosting_logistic_reg", "Builds a boosted tree model of logistic regression given a data table"},
    {"tree_boosting_logistic_reg_from_file",
     "Builds a boosted tree model of logistic regression given a data file"},
    {"tree_boosting_ls", "Builds a boosted tree model of least square regression given a data table"},
    {"tree_boosting_ls_from_file", "Builds a boosted tree model of least square regression given a data file"},
};

// Category XVI holds 4 entries. Only k_means has a _from_file form; cmds and mds do not.
constexpr catalogue_entry clustering[] = {
    {"k_means", "Performs K-means clustering analysis"},
    {"k_means_from_file", "Performs K-means clustering analysis given a data file"},
    {"cmds", "Performs classical multi-dimensional scaling"},
    {"mds", "Performs multi-dimensional scaling by Sammon's non-linear mapping"},
};

// Category XVII holds 2 entries: the table form and its _from_file form.
constexpr catalogue_entry neural_networks[] = {
    {"neural_net", "Builds a neural network model given a data table"},
    {"neural_net_from_file", "Builds a neural network model given a data file"},
};

// Category XVIII holds 2 entries: the table form and its _from_file form.
constexpr catalogue_entry support_vector_machines[] = {
    {"svm", "Builds a support vector machine model given a data table"},
    {"svm_from_file", "Builds a support vector machine model given a data file"},
};

// Category XIX holds 12 entries. The three diff_evol names differ only in what they solve, so the
// descriptions are what distinguish them.
constexpr catalogue_entry optimization[] = {
    {"linear_prog", "Solves a linear programming problem"},
    {"quadratic_prog", "Solves a quadratic programming problem"},
    {"lcp", "Solves a linear complementarity problem"},
    {"nls_solver", "Solves a non-linear least square problem"},
    {"diff_evol_solver", "Solves a system of non-linear equations by differential evolution"},
    {"diff_evol_min_solver", "Minimizes a function by differential evolution"},
    {"diff_evol_nls_solver", "Solves a non-linear least square problem by differential evolution"},
    {"transportation_solver", "Solves a transportation problem"},
    {"assignment_solver", "Solves an assignment problem"},
    {"netflow_solver", "Solves a minimum cost network flow problem"},
    {"maxflow_solver", "Solves a maximum flow problem"},
    {"shortest_path_solver", "Finds the shortest paths in a network"},
};

// Category XX holds 2 entries.
constexpr catalogue_entry portfolio_optimization[] = {
    {"efficient_frontier", "Computes the efficient frontier of a portfolio"},
    {"Black_Litterman", "Computes the expected returns of the Black-Litterman model"},
};

// Category XXI holds a single entry.
constexpr catalogue_entry control_theory[] = {
    {"pole_placement", "Computes the feedback gains that place the poles of a linear system"},
};

// Category XXII is the largest, with 42 entries. Only matrix_cov and matrix_corr have _from_file
// forms, and several names have a matrix_complex_ counterpart listed right after the real one.
constexpr catalogue_entry matrices[] = {
    {"matrix_random", "Generates a matrix of random numbers"},
    {"matrix_cov", "Computes the covariance matrix given a data table"},
    {"matrix_cov_from_file", "Computes the covariance matrix given a data file"},
    {"matrix_corr", "Computes the correlation matrix given a data table"},
    {"matrix_corr_from_file", "Computes the correlation matrix given a data file"},
    {"matrix_corr_from_cov", "Converts a covariance matrix into a correlation matrix"},
    {"matrix_cov_from_corr", "Converts a correlation matrix into a covariance matrix"},
    {"matrix_stdev_from_cov", "Computes the standard deviations from a covariance matrix"},
    {"matrix_prod", "Computes the product of matrices"},
    {"matrix_directprod", "Computes the direct product of two matrices"},
    {"matrix_elementprod", "Computes the element-wise product of two matrices"},
    {"matrix_plus", "Adds two matrices"},
    {"matrix_minus", "Subtracts one matrix from another"},
    {"matrix_I", "Generates an identity matrix"},
    {"matrix_t", "Transposes a matrix"},
    {"matrix_diag", "Builds a diagonal matrix or extracts the diagonal of a matrix"},
    {"matrix_tr", "Computes the trace of a matrix"},
    {"matrix_inv", "Computes the inverse of a matrix"},
    {"matrix_pinv", "Computes the pseudo-inverse of a matrix"},
    {"matrix_complex_pinv", "Computes the pseudo-inverse of a complex matrix"},
    {"matrix_solver", "Solves a system of linear equations"},
    {"matrix_tridiagonal_solver", "Solves a tridiagonal system of linear equations"},
    {"matrix_pentadiagonal_solver", "Solves a pentadiagonal system of linear equations"},
    {"matrix_chol", "Computes the Cholesky decomposition of a matrix"},
    {"matrix_sym_eigen", "Computes the eigenvalues and eigenvectors of a symmetric matrix"},
    {"matrix_eigen", "Computes the eigenvalues and eigenvectors of a matrix"},
    {"matrix_complex_eigen", "Computes the eigenvalues and eigenvectors of a complex matrix"},
    {"matrix_svd", "Computes the singular value decomposition of a matrix"},
    {"matrix_LU", "Computes the LU decomposition of a matrix"},
    {"matrix_QR", "Computes the QR decomposition of a matrix"},
    {"matrix_complex_QR", "Computes the QR decomposition of a complex matrix"},
    {"matrix_Schur", "Computes the Schur decomposition of a matrix"},
    {"matrix_complex_Schur", "Computes the Schur decomposition of a complex matrix"},
    {"matrix_sweep", "Performs the sweep operator on a matrix"},
    {"matrix_det", "Computes the determinant of a matrix"},
    {"matrix_exp", "Computes the exponential of a matrix"},
    {"matrix_complex_exp", "Computes the exponential of a complex matrix"},
    {"matrix_distance", "Computes the distance matrix of observations"},
    {"matrix_freq", "Computes the frequency table of the values in a matrix"},
    {"matrix_from_vector", "Lays out a vector as a matrix"},
    {"matrix_to_vector", "Stacks a matrix into a vector"},
    {"matrix_decimal_to_fraction", "Converts the decimals in a matrix into fractions"},
};

// Category XXIII holds 2 entries: the transform and its inverse.
constexpr catalogue_entry fourier_transforms[] = {
    {"FFT", "Performs the fast Fourier transform"},
    {"IFFT", "Performs the inverse fast Fourier transform"},
};

// Category XXIV holds 9 entries: three quadrature rules, then integral and function_eval, then
// four number or sample generators.
constexpr catalogue_entry numerical_integration[] = {
    {"gauss_legendre", "Computes the nodes and weights of Gauss-Legendre quadrature"},
    {"gauss_laguerre", "Computes the nodes and weights of Gauss-Laguerre quadrature"},
    {"gauss_hermite", "Computes the nodes and weights of Gauss-Hermite quadrature"},
    {"integral", "Computes the integral of a user-defined function"},
    {"function_eval", "Evaluates a user-defined function"},
    {"prime_numbers", "Generates prime numbers"},
    {"Halton_numbers", "Generates Halton quasi-random numbers"},
    {"Sobol_numbers", "Generates Sobol quasi-random numbers"},
    {"Latin_hypercube", "Generates Latin hypercube samples"},
};

// Category XXV holds 13 entries. The normal, t, chi-square and F distributions each get three
// names, for cumulative probability, inverse and table, in that order; Cornish_Fisher_expansion is
// the 13th.
constexpr catalogue_entry probability[] = {
    {"prob_normal", "Computes the cumulative probability of the standard normal distribution"},
    {"prob_normal_inv", "Computes the inverse of the standard normal distribution"},
    {"prob_normal_table", "Generates a table of the standard normal distribution"},
    {"prob_t", "Computes the cumulative probability of the t distribution"},
    {"prob_t_inv", "Computes the inverse of the t distribution"},
    {"prob_t_table", "Generates a table of the t distribution"},
    {"prob_chi", "Computes the cumulative probability of the chi-square distribution"},
    {"prob_chi_inv", "Computes the inverse of the chi-square distribution"},
    {"prob_chi_table", "Generates a table of the chi-square distribution"},
    {"prob_f", "Computes the cumulative probability of the F distribution"},
    {"prob_f_inv", "Computes the inverse of the F distribution"},
    {"prob_f_table", "Generates a table of the F distribution"},
    {"Cornish_Fisher_expansion", "Computes a quantile by the Cornish-Fisher expansion"},
};

// Expands to a brace initializer of numeral, title, array and length. std::size gives each array's
// element count at compile time, for example 2 for utility and 42 for matrices. The macro is
// undefined right after the table so the name does not leak.
#define VQ_CATEGORY(NUMERAL, TITLE, ENTRIES) {NUMERAL, TITLE, ENTRIES, std::size(ENTRIES)}

}  // namespace

// Declared extern in the header, so this definition keeps external linkage.
constexpr catalogue_category function_catalogue[catalogue_category_count] = {
    VQ_CATEGORY("I", "Utility Functions", utility),
    VQ_CATEGORY("II", "Data Manipulation Functions", data_manipulation),
    VQ_CATEGORY("III", "Basic Statistical Functions", basic_statistics),
    VQ_CATEGORY("IV", "Modeling Functions for All Models", all_models),
    VQ_CATEGORY("V", "Weight of Evidence (WOE) Functions", weight_of_evidence),
    VQ_CATEGORY("VI", "Principal Component Analysis and Factor Analysis Functions", pca_factor),
    VQ_CATEGORY("VII", "Linear Regression Functions", linear_regression),
    VQ_CATEGORY("VIII", "Partial Least Square Regression Functions", partial_least_squares),
    VQ_CATEGORY("IX", "Logistic Regression Functions", logistic_regression),
    VQ_CATEGORY("X", "Time Series Analysis Functions", time_series),
    VQ_CATEGORY("XI", "Linear and Quadratic Discriminant Analysis Functions", discriminant_analysis),
    VQ_CATEGORY("XII", "Survival Analysis Functions", survival_analysis),
    VQ_CATEGORY("XIII", "Correspondence Analysis Functions", correspondence_analysis),
    VQ_CATEGORY("XIV", "Naive Bayes Classifier Functions", naive_bayes),
    VQ_CATEGORY("XV", "Tree-based Model Functions", trees),
    VQ_CATEGORY("XVI", "Clustering and Segmentation Functions", clustering),
    VQ_CATEGORY("XVII", "Neural Network Model Functions", neural_networks),
    VQ_CATEGORY("XVIII", "Support Vector Machine (SVM) Model Functions", support_vector_machines),
    VQ_CATEGORY("XIX", "Optimization Functions", optimization),
    VQ_CATEGORY("XX", "Portfolio Optimization Functions", portfolio_optimization),
    VQ_CATEGORY("XXI", "Control Theory Functions", control_theory),
    VQ_CATEGORY("XXII", "Matrix Functions", matrices),
    VQ_CATEGORY("XXIII", "Fast Fourier Transform Functions", fourier_transforms),
    VQ_CATEGORY("XXIV", "Numerical Integration Functions", numerical_integration),
    VQ_CATEGORY("XXV", "Probability Functions", probability),
};

#undef VQ_CATEGORY

namespace {

// Adds entry_count over every element of function_catalogue at compile time. This works because
// both the function and the table it reads are constexpr, which lets it feed the static_assert
// below.
constexpr std::size_t total_entries() {
    std::size_t n = 0;
    for (const catalogue_category& c : function_catalogue) n += c.entry_count;
    return n;
}

// The arrays above hold 200 entries in all (2 + 12 + 24 + 9 + ... + 42 + 2 + 9 + 13). For this to
// compile, catalogue_entry_count must therefore be 200, and any added or removed entry fails the
// build until that constant matches.
static_assert(total_entries() == catalogue_entry_count, "entry count changed");

}  // namespace

}  // namespace velquor
