// Per-thread memory for the values the wrappers return. A value stays valid until the same
// thread's next outermost enter; the list of thread memories is guarded by one lock.
#pragma once

#include <cstddef>

namespace xlw {

class TempMemory {
public:
    static void EnterScope();
    static void ExitScope();
    // Memory for a returned Excel value, aligned for any scalar type.
    static void* GetMemory(std::size_t bytes);
    template <typename T>
    static T* GetMemory(std::size_t count) {
        return static_cast<T*>(GetMemory(count * sizeof(T)));
    }
    // Releases the memory of every thread (at close).
    static void TerminateProcess();
    // Number of thread memories in the list; for tests.
    static std::size_t ThreadCount();
};

// Enters the calling thread's memory for its lifetime; leaves it on every way out.
class TempMemoryScope {
public:
    TempMemoryScope() { TempMemory::EnterScope(); }
    ~TempMemoryScope() { TempMemory::ExitScope(); }
    TempMemoryScope(const TempMemoryScope&) = delete;
    TempMemoryScope& operator=(const TempMemoryScope&) = delete;
};

}  // namespace xlw
