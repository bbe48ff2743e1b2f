/*
 * Checks the registry that hands out numeric handles for element pointers: handles count up from
 * one and are not handed out again after removal, lookups of handles never issued or already
 * removed give null, registrations from several threads at once still get distinct consecutive
 * handles, and Instance returns the same object on every call.
 */
#include "skin/core/VxElementRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// The registry never looks at the elements; any distinct addresses do.
CVxWindow* FakeElement(int& storage)
{
    return reinterpret_cast<CVxWindow*>(&storage);
}

TEST(ElementRegistry, HandlesStartAtOneAndAreNeverReused)
{
    VxElementRegistry registry;
    int a = 0, b = 0, c = 0;
    EXPECT_EQ(registry.Register(FakeElement(a)), 1u);
    EXPECT_EQ(registry.Register(FakeElement(b)), 2u);
    EXPECT_EQ(registry.GetElement(1), FakeElement(a));
    EXPECT_EQ(registry.GetElement(2), FakeElement(b));
    // Handle 0 is never issued, so it looks up as null.
    EXPECT_EQ(registry.GetElement(0), nullptr);
    EXPECT_EQ(registry.GetElement(3), nullptr);
    EXPECT_EQ(registry.GetCount(), 2u);

    EXPECT_TRUE(registry.Unregister(1));
    EXPECT_FALSE(registry.Unregister(1));
    EXPECT_EQ(registry.GetElement(1), nullptr);
    // Handle 1 is freed but the next handle is 3, and the count is 2 for b and c.
    EXPECT_EQ(registry.Register(FakeElement(c)), 3u);
    EXPECT_EQ(registry.GetCount(), 2u);
}

TEST(ElementRegistry, ConcurrentRegistrationsGetDistinctHandles)
{
    VxElementRegistry registry;
    int element = 0;
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<VxElementHandle>> handles(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // All threads register the same address, and each call still gets its own handle;
                // odd iterations remove theirs at once, so 1000 per thread stay.
                const VxElementHandle handle = registry.Register(FakeElement(element));
                handles[t].push_back(handle);
                if (i % 2)
                    registry.Unregister(handle);
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    std::vector<VxElementHandle> all;
    for (const auto& some : handles)
        all.insert(all.end(), some.begin(), some.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), size_t{kThreads * kEach});
    // After sorting, the 8000 handles must be exactly 1 to 8000, with no gap or duplicate.
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i], i + 1);
    EXPECT_EQ(registry.GetCount(), size_t{kThreads * kEach / 2});
}

TEST(ElementRegistry, ProcessRegistryIsMadeOnce)
{
    EXPECT_EQ(&VxElementRegistry::Instance(), &VxElementRegistry::Instance());
}

} // namespace
