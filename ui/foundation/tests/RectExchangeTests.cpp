// The rectangle exchange between a writer thread and a reader thread. Each write stores one
// counter value in all four fields, counting up; a reader that ever sees fields of two writes,
// or an older write after a newer one, has caught a torn or reordered exchange. The same file is
// built under the thread sanitizer (see the README's sanitizer builds) to let the
// sanitizer watch the exchange as well.

#include "ui/foundation/ZebRectExchange.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace rect_exchange_tests {

TEST(RectExchange, ReaderSeesWholeWritesInOrder)
{
    // Exact in a float: every count below 2^24 is.
    constexpr int writes = 1 << 20;
    ZebRectExchange exchange;
    std::atomic<bool> readerStarted{false};

    std::thread writer([&] {
        while (!readerStarted.load())
            std::this_thread::yield();
        for (int i = 1; i <= writes; ++i)
        {
            const auto value = static_cast<float>(i);
            exchange.store({value, value, value, value});
        }
    });

    int torn = 0;
    int backwards = 0;
    int reads = 0;
    float last = 0.0f;
    readerStarted = true;
    while (last < static_cast<float>(writes))
    {
        const ZebRect rect = exchange.load();
        ++reads;
        if (rect.y != rect.x || rect.width != rect.x || rect.height != rect.x)
            ++torn;
        if (rect.x < last)
            ++backwards;
        last = rect.x;
    }
    writer.join();

    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
    EXPECT_GT(reads, 1);
}

TEST(RectExchange, HoldsTheLastStoredRectangle)
{
    ZebRectExchange exchange({1.5f, -2.0f, 300.25f, 40.0f});
    EXPECT_EQ(exchange.load(), (ZebRect{1.5f, -2.0f, 300.25f, 40.0f}));
    exchange.store({0.0f, 1.0f, 2.0f, 3.0f});
    EXPECT_EQ(exchange.load(), (ZebRect{0.0f, 1.0f, 2.0f, 3.0f}));
}

}  // namespace rect_exchange_tests
