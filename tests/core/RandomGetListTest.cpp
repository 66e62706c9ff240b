/*
 * Draws from a list that gives out its items in random order, pass by pass. An item comes up once
 * in a pass, and a new pass does not open with the item just drawn unless equal items or a stuck
 * generator leave no way round it. Seeded generators check these rules over many sequences, while
 * a scripted one fixes the indexes, so exact results and the count of numbers used can be
 * compared. Draw takes the list by reference, so successive calls carry on within the same pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/RandomGetList.h"
#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"
#include "tests/support/WorldTest.h"

namespace {

// Stands for a sound clip: compared by identity, found by its asset name.
struct Clip {
    std::string clipName;
    const std::string& name() const { return clipName; }
};

const Clip A{"A"};
const Clip B{"B"};
const Clip C{"C"};
const Clip D{"D"};

using Clips = Tarsel::RandomGetList<const Clip*>;

std::vector<const Clip*> Draw(Clips& list, engine::RandomSource& random, int count) {
    std::vector<const Clip*> drawn;
    for (int i = 0; i < count; ++i) {
        drawn.push_back(list.GetRandom(random));
    }
    return drawn;
}

// With two items a pass is a pair, so a repeat could come only where one pass ends and the next
// begins. Twelve draws cross that border five times for each seed.
TEST(RandomGetList, TwoItemsAlternateStrictly) {
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random random(seed);
        Clips list{&A, &B};
        std::vector<const Clip*> drawn = Draw(list, random, 12);
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            ASSERT_NE(drawn[i], drawn[i - 1]) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(RandomGetList, EachPassHoldsEveryItemOnceAndNoItemRepeatsAcrossPasses) {
    const std::array<const Clip*, 3> items{&A, &B, &C};
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random random(seed);
        Clips list{std::span<const Clip* const>(items)};
        std::vector<const Clip*> drawn = Draw(list, random, 9);
        for (std::size_t pass = 0; pass < 3; ++pass) {
            std::set<const Clip*> seen(drawn.begin() + pass * 3, drawn.begin() + pass * 3 + 3);
            EXPECT_EQ(seen.size(), 3u) << "seed " << seed << ", pass " << pass;
        }
        for (std::size_t i = 1; i < drawn.size(); ++i) {
            EXPECT_NE(drawn[i], drawn[i - 1]) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(RandomGetList, AnItemAddedMidPassJoinsThatPass) {
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random random(seed);
        Clips list{&A, &B, &C};
        std::vector<const Clip*> drawn = Draw(list, random, 1);
        list.Add(&D);
        for (const Clip* clip : Draw(list, random, 3)) {
            drawn.push_back(clip);
        }
        // One draw before D and three after it make four different clips, so D went into the
        // running pass instead of waiting for the next one.
        EXPECT_EQ(std::set<const Clip*>(drawn.begin(), drawn.end()).size(), 4u) << seed;
        EXPECT_EQ(list.GetSize(), 4);
    }
}

TEST(RandomGetList, DrawsFollowTheGeneratorAndRejectTheLastItem) {
    engine::ScriptedRandom random;
    random.QueueInt(2).QueueInt(1).QueueInt(0);  // C, B, A: the pass is over
    random.QueueInt(2).QueueInt(2).QueueInt(0);  // new pass [C, B, A]: A twice refused, then C
    random.QueueInt(7);                          // [B, A]: out of range reads as the last index
    Clips list{&A, &B, &C};
    EXPECT_EQ(Draw(list, random, 5), (std::vector<const Clip*>{&C, &B, &A, &C, &A}));
    // Five draws plus two refusals use all seven queued numbers, so the last waiting item of a
    // pass takes a number too, though there is just one to pick.
    EXPECT_EQ(random.pendingInts(), 0u);
    EXPECT_EQ(random.unscriptedCalls(), 0);
}

TEST(RandomGetList, EmptyAndSingleItemLists) {
    engine::ScriptedRandom random;
    Clips empty;
    EXPECT_EQ(empty.GetRandom(random), nullptr);
    EXPECT_EQ(empty.Get(random), nullptr);
    EXPECT_EQ(empty.Get("A"), nullptr);
    EXPECT_EQ(empty.GetSize(), 0);

    Clips one{&A};
    EXPECT_EQ(Draw(one, random, 3), (std::vector<const Clip*>{&A, &A, &A}));
    EXPECT_EQ(one.Get("A"), &A);             // still in the pass
    EXPECT_EQ(random.unscriptedCalls(), 0);  // nothing to choose
    EXPECT_EQ(one.GetSize(), 1);
}

TEST(RandomGetList, GetByNameFindsDrawnAndWaitingItemsAndChangesNothing) {
    engine::Random random(3);
    // Two generators with one seed run the same sequence. If Get took a number or moved an item,
    // the five draws after it could differ from the twin's.
    engine::Random twinRandom(3);
    Clips list{&A, &B, &C};
    Clips twin{&A, &B, &C};
    const Clip* first = list.GetRandom(random);
    twin.GetRandom(twinRandom);

    EXPECT_EQ(list.Get(first->name()), first);
    for (const Clip* clip : {&A, &B, &C}) {
        EXPECT_EQ(list.Get(clip->name()), clip);
    }
    EXPECT_EQ(list.Get("a"), nullptr);  // exact case
    EXPECT_EQ(list.Get("E"), nullptr);
    EXPECT_EQ(Draw(list, random, 5), Draw(twin, twinRandom, 5));
    EXPECT_EQ(list.GetSize(), 3);
}

TEST(RandomGetList, EqualItemsNeverHangTheDraw) {
    engine::ScriptedRandom random;  // always index 0
    Clips same{&A, &A};
    EXPECT_EQ(Draw(same, random, 5), (std::vector<const Clip*>(5, &A)));

    // A stuck generator keeps offering the last item; the draw gives up on it in the end.
    Clips stuck{&A, &B, &A};
    // The first pass leaves A as the last item and the next one offers A at index 0 again; the
    // fourth draw must fall back to B rather than loop for good.
    EXPECT_EQ(Draw(stuck, random, 4), (std::vector<const Clip*>{&A, &B, &A, &B}));

    // Passes keep their contents even when a repeat cannot be avoided.
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random real(seed);
        Clips list{&A, &A, &B};
        std::vector<const Clip*> drawn = Draw(list, real, 12);
        for (std::size_t pass = 0; pass < 4; ++pass) {
            EXPECT_EQ(std::count(drawn.begin() + pass * 3, drawn.begin() + pass * 3 + 3, &B), 1)
                << "seed " << seed << ", pass " << pass;
        }
    }
}

TEST(RandomGetList, ValuesAreNeverMistakenForTheFirstDrawsLastItem) {
    // Before the first draw there is no last item, not a default one: 0 may come out first.
    engine::ScriptedRandom random;
    Tarsel::RandomGetList<int> numbers{0, 1};
    // Index 0 is the item 0, which equals int{}. Were the last item to start as int{}, this draw
    // would be refused; one call to the generator shows it was taken at the first offer.
    EXPECT_EQ(numbers.GetRandom(random), 0);
    EXPECT_EQ(random.unscriptedCalls(), 1);
}

class RandomGetListInWorld : public testing_support::WorldTest {};

TEST_F(RandomGetListInWorld, DrawsFromTheWorldsGeneratorByDefault) {
    Clips list{&A, &B};
    // No generator is passed here, so the list has to find one itself, which needs the world the
    // fixture sets up.
    const Clip* previous = list.GetRandom();
    for (int i = 0; i < 10; ++i) {
        const Clip* next = list.GetRandom();
        EXPECT_NE(next, previous);
        previous = next;
    }
}

}  // namespace
