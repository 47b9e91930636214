/*
 * Each request becomes a zero-filled calloc block recorded in blocks_ and freed by the destructor.
 * A zero count or an overflowing size product fails like an allocation: nullptr returned, failed_
 * set.
 */
#include "matrix/general_eigen_work.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace velquor {

work_block_list::~work_block_list() {
    for (void* b : blocks_) std::free(b);
}

void* work_block_list::block(std::size_t count, std::size_t size) {
    void* b = nullptr;
    if (count != 0 && count <= SIZE_MAX / size) {
        try {
            // Reserving the slot before calloc means push_back cannot throw once the block exists,
            // so no block goes unrecorded.
            blocks_.reserve(blocks_.size() + 1);
            b = std::calloc(count, size);
        } catch (const std::bad_alloc&) {
            b = nullptr;
        }
    }
    if (b)
        blocks_.push_back(b);
    else
        failed_ = true;
    return b;
}

double* work_block_list::doubles(std::size_t n) { return static_cast<double*>(block(n, sizeof(double))); }

int* work_block_list::ints(std::size_t n) { return static_cast<int*>(block(n, sizeof(int))); }

double** work_block_list::matrix(std::size_t rows, std::size_t cols) {
    if (rows != 0 && cols > SIZE_MAX / rows) {
        failed_ = true;
        return nullptr;
    }
    double** m = static_cast<double**>(block(rows, sizeof(double*)));
    double* elements = m ? doubles(rows * cols) : nullptr;
    if (!elements) return nullptr;
    // Row i points i * cols elements into one block, so all rows are freed together.
    for (std::size_t i = 0; i < rows; ++i) m[i] = elements + i * cols;
    return m;
}

}  // namespace velquor
