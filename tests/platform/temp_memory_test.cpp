/*
 * Checks the per-thread scratch memory. A block from GetMemory stays readable through a nested
 * TempMemoryScope and after the outer scope ends. A thread that allocates appears in ThreadCount
 * only while it runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "platform/xlw/TempMemory.h"

using xlw::TempMemory;

TEST(TempMemory, ValuesLiveUntilTheThreadsNextOutermostCall) {
    char* first;
    {
        xlw::TempMemoryScope call;
        first = static_cast<char*>(TempMemory::GetMemory(16));
        std::strcpy(first, "kept");
        {
            xlw::TempMemoryScope nested;  // an inner enter releases nothing
            TempMemory::GetMemory(8);
        }
        EXPECT_STREQ(first, "kept");
    }
    EXPECT_STREQ(first, "kept");  // still valid after the call returned
}

TEST(TempMemory, EachThreadHasItsOwnMemoryAndEndedThreadsLeaveTheList) {
    // Allocates on the main thread first, so that thread is already counted in before.
    TempMemory::GetMemory(1);
    std::size_t before = TempMemory::ThreadCount();
    std::thread worker([&] {
        xlw::TempMemoryScope call;
        TempMemory::GetMemory(64);
        EXPECT_EQ(TempMemory::ThreadCount(), before + 1);
    });
    worker.join();
    EXPECT_EQ(TempMemory::ThreadCount(), before);
}
