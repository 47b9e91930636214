// The storage of one general eigen solve: zero-filled blocks registered in one list and released
// together when the list goes out of scope. A block that cannot be had is recorded as missing
// (nullptr) and sets the list's failure flag; nothing throws.
#pragma once

#include <cstddef>
#include <vector>

namespace velquor {

class work_block_list {
public:
    work_block_list() = default;
    ~work_block_list();
    work_block_list(const work_block_list&) = delete;
    work_block_list& operator=(const work_block_list&) = delete;

    double* doubles(std::size_t n);
    int* ints(std::size_t n);
    // rows x cols, 0-based row pointers into one zero-filled element block.
    double** matrix(std::size_t rows, std::size_t cols);

    bool failed() const { return failed_; }

private:
    void* block(std::size_t count, std::size_t size);

    std::vector<void*> blocks_;
    bool failed_ = false;
};

}  // namespace velquor
