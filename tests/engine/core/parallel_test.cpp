/*
 * Checks that MakeInParallel makes weighted jobs on several threads while it hands each result to
 * the calling thread within a budget. The first test counts the weight in hand from the start of a
 * job's making to its taking. The second throws from either callback and checks that no job is
 * still running when the exception arrives.
 */
#include "engine/core/parallel.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::Each;

// Jobs of these weights, each a little slow, against a budget of 10.
struct Pipeline {
    std::vector<std::size_t> weights;
    std::mutex mutex;
    std::size_t inHand = 0;
    std::size_t mostInHand = 0;
    // Starts with nothing else in hand are left out, so a job heavier than the whole budget does
    // not count here unless it shares its time with another.
    std::size_t mostInHandOfSeveral = 0;
    int beganTogether = 0;
    std::vector<int> made;
    std::vector<int> taken;

    // The parameter hides the member and has been moved from, hence this->weights for the sizes.
    // The member is declared first, so it is already filled by then.
    explicit Pipeline(std::vector<std::size_t> weights)
        : weights(std::move(weights)), made(this->weights.size()), taken(this->weights.size()) {}

    void Run(const std::thread::id& caller) {
        MakeInParallel(
            weights.size(), 10, [&](std::size_t i) { return weights[i]; },
            [&](std::size_t i) {
                {
                    const std::scoped_lock lock(mutex);
                    const bool alone = inHand == 0;
                    // The weight is given back in the taking callback, not at the end of this one,
                    // so a job that is made but still waits to be taken uses up budget too.
                    inHand += weights[i];
                    mostInHand = std::max(mostInHand, inHand);
                    if (!alone) mostInHandOfSeveral = std::max(mostInHandOfSeveral, inHand);
                    if (!alone) ++beganTogether;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                ++made[i];
            },
            [&](std::size_t i) {
                EXPECT_EQ(std::this_thread::get_id(), caller);
                EXPECT_EQ(made[i], 1) << "job " << i << " was taken before it was made";
                ++taken[i];
                const std::scoped_lock lock(mutex);
                inHand -= weights[i];
            });
    }
};

TEST(MakeInParallel, TakesEachJobOnceOnTheCallingThreadAndKeepsWithinTheBudget) {
    Pipeline pipeline({25, 1, 1, 9, 3, 3, 3, 3, 12, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 4, 4, 4});
    pipeline.Run(std::this_thread::get_id());
    EXPECT_THAT(pipeline.made, Each(1));
    EXPECT_THAT(pipeline.taken, Each(1));
    // The two heavy ones went alone; the light ones still went side by side.
    EXPECT_LE(pipeline.mostInHandOfSeveral, 10U);
    EXPECT_EQ(pipeline.mostInHand, 25U);
    // With one core, or an unknown number reported as 0, nothing promises that two jobs overlap.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(pipeline.beganTogether, 0);
    }
}

TEST(MakeInParallel, ThrowsWhatAJobOrATakerThrowsOnceTheRestHaveStopped) {
    for (const bool inTaking : {false, true}) {
        SCOPED_TRACE(inTaking ? "taking" : "making");
        std::atomic<int> running = 0;
        std::atomic<int> taken = 0;
        const auto make = [&](std::size_t i) {
            ++running;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Counted down before the throw, so that the broken job does not itself leave the
            // count above zero.
            --running;
            if (!inTaking && i == 5) throw std::runtime_error("broken");
        };
        const auto take = [&](std::size_t) {
            if (inTaking && ++taken == 3) throw std::runtime_error("broken");
        };
        EXPECT_THROW(MakeInParallel(
                         40, 4, [](std::size_t) { return 1; }, make, take),
                     std::runtime_error);
        // The callbacks hold references to this loop's locals, so a job that outlived the call
        // would touch dead variables.
        EXPECT_EQ(running, 0);
    }
    EXPECT_NO_THROW(MakeInParallel(
        0, 1, [](std::size_t) { return 1; }, [](std::size_t) {}, [](std::size_t) {}));
}

}  // namespace
}  // namespace engine
