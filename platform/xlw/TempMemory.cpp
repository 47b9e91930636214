#include "TempMemory.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <pthread.h>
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

// A thread's memory leaves the list when the thread ends. The thread's own slot is a plain
// pointer: a thread_local object with a destructor may run after the runtime has already let go
// of the thread's storage (MinGW's emulated TLS), so the end of a thread is seen through a
// thread-specific key, whose destructor is handed the memory itself. The main thread's memory
// is released with the process.
void forget_thread(void* memory) {
    {
        std::lock_guard<std::mutex> guard(list_lock());
        auto& list = memory_list();
        list.erase(std::remove(list.begin(), list.end(), memory), list.end());
    }
    delete static_cast<ThreadMemory*>(memory);
}

pthread_key_t thread_end_key() {
    static const pthread_key_t key = [] {
        pthread_key_t k;
        if (pthread_key_create(&k, &forget_thread) != 0) throw std::bad_alloc();
        return k;
    }();
    return key;
}

thread_local ThreadMemory* slot = nullptr;

ThreadMemory& this_thread_memory() {
    if (!slot) {
        const pthread_key_t key = thread_end_key();
        auto memory = std::make_unique<ThreadMemory>();
        {
            std::lock_guard<std::mutex> guard(list_lock());
            memory_list().push_back(memory.get());
        }
        if (pthread_setspecific(key, memory.get()) != 0) {
            forget_thread(memory.release());
            throw std::bad_alloc();
        }
        slot = memory.release();
    }
    return *slot;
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
