// The nr_array work arrays: index-shifted arrays of int, double and char on the
// runtime heap (malloc and free) whose valid indices run over any int range the caller names,
// usually from 1, sometimes from 0. Arrays are not initialised.
//
// Layout, on which the release operations depend:
// - a vector is one block of nh - nl + 2 elements, the first a spare; v[nl] is the block's second
//   element;
// - a matrix is a row-pointer block (nrow + 1 pointers, m[nrl] the second one) and an element block
//   (nrow * ncol + 1 elements, the first a spare, m[nrl][ncl] the second one), rows one after another.
//
// A failed heap request throws a velquor::error ("allocation failure in dvector()" and its kin).
// The release operations take the same bounds as the allocation and use only the lower ones.
//
// Kernels hold their arrays in the RAII holders below (nr_ivector, nr_dvector, nr_matrix,
// nr_cmatrix) so that an exception thrown between allocation and release leaks nothing; the
// holder's get() gives the raw pointer for code written over plain arrays.
#pragma once

namespace velquor {

int* ivector(int nl, int nh);
double* dvector(int nl, int nh);
double** matrix(int nrl, int nrh, int ncl, int nch);
char** cmatrix(int nrl, int nrh, int ncl, int nch);

void free_ivector(int* v, int nl, int nh);
void free_dvector(double* v, int nl, int nh);
void free_matrix(double** m, int nrl, int nrh, int ncl, int nch);
void free_cmatrix(char** m, int nrl, int nrh, int ncl, int nch);

namespace nr_array_detail {
template <typename T> struct vector_kind;
template <> struct vector_kind<int> {
    static int* make(int nl, int nh) { return ivector(nl, nh); }
    static void release(int* v, int nl, int nh) { free_ivector(v, nl, nh); }
};
template <> struct vector_kind<double> {
    static double* make(int nl, int nh) { return dvector(nl, nh); }
    static void release(double* v, int nl, int nh) { free_dvector(v, nl, nh); }
};
template <typename T> struct matrix_kind;
template <> struct matrix_kind<double> {
    static double** make(int nrl, int nrh, int ncl, int nch) { return matrix(nrl, nrh, ncl, nch); }
    static void release(double** m, int nrl, int nrh, int ncl, int nch) { free_matrix(m, nrl, nrh, ncl, nch); }
};
template <> struct matrix_kind<char> {
    static char** make(int nrl, int nrh, int ncl, int nch) { return cmatrix(nrl, nrh, ncl, nch); }
    static void release(char** m, int nrl, int nrh, int ncl, int nch) { free_cmatrix(m, nrl, nrh, ncl, nch); }
};
}  // namespace nr_array_detail

// Owns one vector made by ivector or dvector; released by the matching free_ routine.
template <typename T>
class nr_vector_holder {
public:
    nr_vector_holder(int nl, int nh) : v_(nr_array_detail::vector_kind<T>::make(nl, nh)), nl_(nl), nh_(nh) {}
    ~nr_vector_holder() { nr_array_detail::vector_kind<T>::release(v_, nl_, nh_); }
    nr_vector_holder(const nr_vector_holder&) = delete;
    nr_vector_holder& operator=(const nr_vector_holder&) = delete;

    T& operator[](int i) { return v_[i]; }
    const T& operator[](int i) const { return v_[i]; }
    T* get() const { return v_; }
    int low() const { return nl_; }
    int high() const { return nh_; }

private:
    T* v_;
    int nl_, nh_;
};

// Owns one matrix made by matrix or cmatrix; released by the matching free_ routine.
template <typename T>
class nr_matrix_holder {
public:
    nr_matrix_holder(int nrl, int nrh, int ncl, int nch)
        : m_(nr_array_detail::matrix_kind<T>::make(nrl, nrh, ncl, nch)), nrl_(nrl), nrh_(nrh), ncl_(ncl), nch_(nch) {}
    ~nr_matrix_holder() { nr_array_detail::matrix_kind<T>::release(m_, nrl_, nrh_, ncl_, nch_); }
    nr_matrix_holder(const nr_matrix_holder&) = delete;
    nr_matrix_holder& operator=(const nr_matrix_holder&) = delete;

    T* operator[](int i) const { return m_[i]; }
    T** get() const { return m_; }
    int row_low() const { return nrl_; }
    int row_high() const { return nrh_; }
    int col_low() const { return ncl_; }
    int col_high() const { return nch_; }

private:
    T** m_;
    int nrl_, nrh_, ncl_, nch_;
};

using nr_ivector = nr_vector_holder<int>;
using nr_dvector = nr_vector_holder<double>;
using nr_matrix = nr_matrix_holder<double>;
using nr_cmatrix = nr_matrix_holder<char>;

}  // namespace velquor
