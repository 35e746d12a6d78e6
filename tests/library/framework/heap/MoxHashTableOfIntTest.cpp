/*
 * Exercises MoxHashTableOfInt as a set of distinct integers held through a reference wrapper.
 * Members are added, looked up by pointer and removed, and the whole set is read back through
 * GetTheNext, the iteration that the local Members helper wraps. The content checks compare
 * complete sequences, so they fix the iteration order as well as the membership.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MoxHashTableOfInt.h"
#include "MoxRef.h"

namespace {
using SetPtr = MoxRef<MoxHashTableOfInt>;

// Passing null asks for the first member, passing a member's pointer asks for the one after it,
// and null comes back at the end, so an empty set gives an empty vector.
std::vector<int> Members(const MoxHashTableOfInt& iSet) {
  std::vector<int> out;
  for (int* p = iSet.GetTheNext(nullptr); p; p = iSet.GetTheNext(p)) out.push_back(*p);
  return out;
}
}  // namespace

TEST(MoxHashTableOfInt, AddingTheSameIntegerTwiceFailsTheSecondTime) {
  SetPtr set(new MoxHashTableOfInt);
  EXPECT_TRUE(set->AddAnInteger(7));
  EXPECT_FALSE(set->AddAnInteger(7));
  EXPECT_TRUE(set->AddAnInteger(-7));
  EXPECT_TRUE(set->AddAnInteger(0));
  EXPECT_EQ(Members(*set), (std::vector<int>{7, -7, 0}));
}

TEST(MoxHashTableOfInt, DislocateFindsTheStoredIntAndGetRidOfRemovesIt) {
  SetPtr set(new MoxHashTableOfInt);
  set->AddAnInteger(12);
  set->AddAnInteger(30);
  int* stored = set->Dislocate(12);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(*stored, 12);
  EXPECT_EQ(set->Dislocate(13), nullptr);
  EXPECT_TRUE(set->GetRidOf(12));
  EXPECT_FALSE(set->GetRidOf(12));
  EXPECT_EQ(set->Dislocate(12), nullptr);
  EXPECT_EQ(Members(*set), (std::vector<int>{30}));
  EXPECT_TRUE(set->AddAnInteger(12));  // may come back
}

TEST(MoxHashTableOfInt, ClearAndGetRidOfEvidenceEmptyTheSet) {
  SetPtr set(new MoxHashTableOfInt);
  for (int i = 0; i < 100; ++i) set->AddAnInteger(i);
  set->Clear();
  EXPECT_EQ(set->GetTheNext(nullptr), nullptr);
  EXPECT_EQ(set->Size(), 0);
  // Each add must succeed again, which shows that Clear left no old member behind to be taken for
  // a duplicate.
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(set->AddAnInteger(i));
  set->GetRidOfEvidence();
  EXPECT_EQ(set->Dislocate(5), nullptr);
  EXPECT_TRUE(set->AddAnInteger(5));
}

TEST(MoxHashTableOfInt, HoldsManyMoreMembersThanItsInitialSize) {
  SetPtr set(new MoxHashTableOfInt);
  const int n = 200000;
  // The largest product is 199999 * 7919 = 1583792081, which still fits a 32-bit int; a larger
  // count or factor could overflow.
  for (int i = 0; i < n; ++i) ASSERT_TRUE(set->AddAnInteger(i * 7919));
  EXPECT_EQ(set->Size(), n);
  for (int i = 0; i < n; i += 997) EXPECT_NE(set->Dislocate(i * 7919), nullptr);
  const std::vector<int> members = Members(*set);
  ASSERT_EQ(static_cast<int>(members.size()), n);
  for (int i = 0; i < n; ++i) ASSERT_EQ(members[static_cast<size_t>(i)], i * 7919);
}

TEST(MoxHashTableOfInt, IsCreatableThroughItsMetaClass) {
  SetPtr set(new MoxHashTableOfInt);
  EXPECT_TRUE(set->IsA("MoxHashTableOfInt"));
  SetPtr twin(static_cast<MoxHashTableOfInt*>(set->CreateItself()));
  ASSERT_NE(twin.Get(), nullptr);
  EXPECT_TRUE(twin->IsA("MoxHashTableOfInt"));
  EXPECT_TRUE(twin->AddAnInteger(1));
}
