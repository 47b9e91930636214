// Excel names of the 208 registered worksheet functions, in the order of their registration entries.
#pragma once

#include <array>
#include <string_view>

namespace velquor_test {

// The Excel names of all 208 registered functions, in registration order. function_list_test drops
// the nine names in left_out and adds a placeholder after "data_save" for the TEX save entry,
// which gives the catalogue's 200 entries in order; a worked check is 208 - 9 + 1 = 200. A name
// added here therefore also has to appear in the catalogue or in left_out. More than 208
// initializers would fail to compile, because the array size is fixed.
inline constexpr std::array<std::string_view, 208> registration_names = {
    "version", "function_list", "variable_list", "subset", "data_info", "data_lookup", "data_save",
    "data_load", "data_partition", "data_sort", "data_fill", "sort_file", "merge_tables", "rank_items",
    "split_str", "ranks", "ranks_from_file", "freq", "freq_from_file", "freq_2d", "freq_2d_from_file",
    "means", "means_from_file", "univariate", "univariate_from_file", "percentiles", "summary",
    "summary_from_file", "binning", "QQ_plot", "variable_corr_select", "poly_roots", "poly_prod",
    "Lagrange_interpolation", "three_moment_match_to_SLN", "set", "set_union", "set_intersection",
    "set_difference", "model_bin_eval", "model_bin_eval_from_file", "model_cont_eval",
    "model_cont_eval_from_file", "model_eval", "model_eval_from_file", "model_score", "model_score_node",
    "model_score_from_file", "model_save_scoring_code", "woe_xcont_ybin", "woe_xcont_ybin_from_file",
    "woe_xcont_ycont", "woe_xcont_ycont_from_file", "woe_xcat_ybin", "woe_xcat_ybin_from_file",
    "woe_xcat_ycont", "woe_xcat_ycont_from_file", "woe_transform", "woe_transform_from_file", "PCA",
    "factor_analysis", "linear_reg", "linear_reg_nz", "linear_reg_envelope", "linear_reg_envelope_from_file",
    "linear_reg_from_file", "linear_reg_forward_select", "linear_reg_forward_select_from_file",
    "linear_reg_score_from_coefs", "linear_reg_piecewise", "linear_reg_piecewise_from_file", "poly_reg",
    "pls_reg", "pls_reg_from_file", "logistic_reg", "logistic_reg_from_file", "logistic_reg_forward_select",
    "logistic_reg_forward_select_from_file", "logistic_reg_score_from_coefs", "ts_acf", "ts_pacf", "ts_ccf",
    "Box_white_noise_test", "Mann_Kendall_trend_test", "ADF_test", "ts_diff", "ts_sma", "lowess",
    "natural_cubic_spline", "garch", "stochastic_process", "stochastic_process_simulate", "Holt_Winters",
    "Holt_Winters_forecast", "HP_filter", "arima", "sarima", "arima_forecast", "sarima_forecast",
    "arima_simulate", "sarima_simulate", "arma_to_ma", "arma_to_ar", "acf_of_arma", "ddacf_of_arma",
    "detect_outlier", "LDA", "QDA", "Kaplan_Meier", "corresp_analysis", "naive_bayes_classifier",
    "naive_bayes_classifier_from_file", "tree", "tree_from_file", "tree_boosting_logistic_reg",
    "tree_boosting_logistic_reg_from_file", "tree_boosting_ls_reg", "tree_boosting_ls_reg_from_file",
    "k_means", "k_means_from_file", "cmds", "mds", "neural_net", "neural_net_from_file", "svm",
    "svm_from_file", "linear_prog", "quadratic_prog", "lcp", "nls_solver", "diff_evol_solver",
    "diff_evol_min_solver", "diff_evol_nls_solver", "transportation_solver", "assignment_solver",
    "netflow_solver", "maxflow_solver", "shortest_path_solver", "efficient_frontier", "Black_Litterman",
    "pole_placement", "matrix_random", "matrix_cov", "matrix_cov_from_file", "matrix_corr",
    "matrix_corr_from_file", "matrix_corr_from_cov", "matrix_cov_from_corr", "matrix_stdev_from_cov",
    "matrix_prod", "matrix_directprod", "matrix_elementprod", "matrix_plus", "matrix_minus", "matrix_I",
    "matrix_t", "matrix_diag", "matrix_tr", "matrix_inv", "matrix_pinv", "matrix_complex_pinv",
    "matrix_solver", "matrix_tridiagonal_solver", "matrix_pentadiagonal_solver", "matrix_Sylvester_solver",
    "matrix_chol", "matrix_sym_eigen", "matrix_eigen", "matrix_complex_eigen", "matrix_svd", "matrix_LU",
    "matrix_QR", "matrix_complex_QR", "matrix_Schur", "matrix_complex_Schur", "matrix_sweep", "matrix_det",
    "matrix_exp", "matrix_complex_exp", "matrix_distance", "matrix_freq", "matrix_from_vector",
    "matrix_to_vector", "matrix_decimal_to_fraction", "FFT", "IFFT", "gauss_legendre", "gauss_laguerre",
    "gauss_hermite", "integral", "function_eval", "prime_numbers", "Halton_numbers", "Sobol_numbers",
    "Latin_hypercube", "prob_normal", "prob_normal_inv", "prob_normal_table", "prob_t", "prob_t_inv",
    "prob_t_table", "prob_chi", "prob_chi_inv", "prob_chi_table", "prob_f", "prob_f_inv", "prob_f_table",
    "Cornish_Fisher_expansion",
};

}  // namespace velquor_test
