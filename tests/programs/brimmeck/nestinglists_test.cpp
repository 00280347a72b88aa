// Pool lists of nested designs against hand-worked examples.

#include "programs/brimmeck/engine/brimmeckrequest.h"
#include "programs/brimmeck/engine/nestinglists.h"

#include <gtest/gtest.h>

using namespace brimmeck;

namespace {

std::vector<QStringList> spelled(const BrimmeckDesign& d)
{
    std::vector<QStringList> out;
    for (const std::vector<unsigned>& list : BuildNestedErrorTerms(d).lists) {
        QStringList names;
        for (unsigned mask : list)
            names << PoolEntryLabel(d, mask);
        out.push_back(names);
    }
    return out;
}

BrimmeckDesign design(int k, const QStringList& names, std::vector<NestingStatement> nesting, int designated)
{
    BrimmeckRequest r{std::vector<int>(size_t(k), 2), names, AnovaKind::NoFRatios, designated};
    r.nesting = std::move(nesting);
    return DesignOf(r, std::vector<double>(size_t(1) << k));
}

}  // namespace

TEST(NestingLists, FollowTheWorkedExamples)
{
    struct Case { const char* what; BrimmeckDesign d; std::vector<QStringList> lists; };
    const Case cases[] = {
        // A under B, B under C, A under C: the pair (B, A) repeats list 1's
        // sources and is emptied.
        {"chain", design(3, {"A", "B", "C"}, {{1, 2}, {2, 3}, {1, 3}}, 0),
         {{"A", "AxB", "AxBxC", "AxC"}, {"B", "BxC"}, {"C"}, {}}},
        // A under C, B under C in four factors.
        {"two under one", design(4, {"A", "B", "C", "D"}, {{1, 3}, {2, 3}}, 0),
         {{"A", "AxC"}, {"B", "BxC"}, {"C"}, {"D"}, {"AxB", "AxBxC"}, {"AxD", "AxCxD"}, {},
          {"BxD", "BxCxD"}, {"AxBxD", "AxBxCxD"}, {}, {}, {}}},
        // S (designated) under A and B: its letter first.
        {"subjects", design(4, {"A", "B", "C", "S"}, {{4, 1}, {4, 2}}, 4),
         {{"A"}, {"B"}, {"C"}, {"S", "SxA", "SxAxB", "SxB"}, {"SxC", "SxAxC", "SxAxBxC", "SxBxC"}}},
        {"none", design(3, {"A", "B", "C"}, {}, 0), {{"A"}, {"B"}, {"C"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(spelled(c.d), c.lists);
    }
}

// Six factors of two levels with one statement need 70 lists; they are
// sized by need.
TEST(NestingLists, SizeByNeed)
{
    const BrimmeckDesign d = design(6, {"A", "B", "C", "D", "E", "F"}, {{1, 2}}, 0);
    EXPECT_GT(BuildNestedErrorTerms(d).lists.size(), size_t(65));
}
