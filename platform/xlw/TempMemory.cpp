#include "TempMemory.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace xlw {

namespace {

struct ThreadMemory {
    std::vector<std::unique_ptr<std::max_align_t[]>> blocks;
    int depth = 0;
    void release() { blocks.clear(); }
};

std::mutex& list_lock() {
    static std::mutex m;
    return m;
}

std::vector<ThreadMemory*>& memory_list() {
    static std::vector<ThreadMemory*> list;
    return list;
}

// The thread's memory enters the list on first use and leaves it when the thread ends.
struct ThreadSlot {
    ThreadMemory* memory = nullptr;
    ~ThreadSlot() {
        if (!memory) return;
        std::lock_guard<std::mutex> guard(list_lock());
        auto& list = memory_list();
        list.erase(std::remove(list.begin(), list.end(), memory), list.end());
        delete memory;
    }
};

thread_local ThreadSlot slot;

ThreadMemory& this_thread_memory() {
    if (!slot.memory) {
        std::lock_guard<std::mutex> guard(list_lock());
        slot.memory = new ThreadMemory();
        memory_list().push_back(slot.memory);
    }
    return *slot.memory;
}

}  // namespace

void TempMemory::EnterScope() {
    ThreadMemory& mem = this_thread_memory();
    if (mem.depth++ == 0) mem.release();
}

void TempMemory::ExitScope() {
    ThreadMemory& mem = this_thread_memory();
    if (mem.depth > 0) --mem.depth;
}

void* TempMemory::GetMemory(std::size_t bytes) {
    ThreadMemory& mem = this_thread_memory();
    std::size_t units = bytes / sizeof(std::max_align_t) + 1;
    mem.blocks.emplace_back(new std::max_align_t[units]);
    return mem.blocks.back().get();
}

void TempMemory::TerminateProcess() {
    std::lock_guard<std::mutex> guard(list_lock());
    for (ThreadMemory* mem : memory_list()) mem->release();
}

std::size_t TempMemory::ThreadCount() {
    std::lock_guard<std::mutex> guard(list_lock());
    return memory_list().size();
}

}  // namespace xlw
