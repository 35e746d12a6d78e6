/*
 * Checks a binary heap of element numbers that keeps the smallest key on top. The heap stores no
 * keys: it asks an evaluator to compare two elements and tells it the position of each element it
 * places. KeyedEvaluator supplies the keys and records those positions, which is how a test finds
 * an element it wants to remove or re-key. After changes, Violation compares heap order and
 * recorded positions with the real contents. A key may be changed in place, but Replace must
 * follow before the heap is used again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "MoxCldHeap.h"
#include "MoxCldHeapEvaluator.h"
#include "MoxRef.h"

namespace {

// Keys by element id, and the position the heap last reported for each
// (-1: never reported).
class KeyedEvaluator : public MoxCldHeapEvaluator {
 public:
  ~KeyedEvaluator() override = default;
  // A negative result puts iA nearer the top. Access through at() throws for an element number
  // past the end of the key table instead of reading beyond it.
  int Compare(int iA, int iB) override {
    const double a = key.at(iA), b = key.at(iB);
    return a < b ? -1 : (a > b ? 1 : 0);
  }
  void SetHeapIndex(int iA, int iPosition) override {
    // New slots are filled with -1, so elements skipped by the growth still count as never
    // reported.
    if (static_cast<size_t>(iA) >= position.size()) position.resize(static_cast<size_t>(iA) + 1, -1);
    position[iA] = iPosition;
  }
  void SetKey(int iA, double iKey) {
    if (static_cast<size_t>(iA) >= key.size()) key.resize(static_cast<size_t>(iA) + 1, 0.0);
    key[iA] = iKey;
  }
  // This is the last position reported, which does not by itself prove that the heap still holds
  // the element.
  int PositionOf(int iA) const { return static_cast<size_t>(iA) < position.size() ? position[iA] : -1; }

  std::vector<double> key;
  std::vector<int> position;
};

using HeapPtr = MoxRef<MoxCldHeap>;

// Lists the elements in array order, which is heap order and not sorted order.
std::vector<int> Contents(const MoxCldHeap& iHeap) {
  std::vector<int> out;
  for (int i = 0; i < iHeap.Size(); ++i) out.push_back(iHeap.GetNum(i));
  return out;
}

// Heap order, and every element's recorded position holds that element.
// Answers the first violation, empty when there is none.
std::string Violation(const MoxCldHeap& iHeap, const KeyedEvaluator& iEvaluator) {
  // Starts at 1 because the top has no parent. The parent of position 4 is (4 - 1) / 2 = 1, and
  // equal keys are allowed.
  for (int i = 1; i < iHeap.Size(); ++i)
    if (iEvaluator.key.at(iHeap.GetNum((i - 1) / 2)) > iEvaluator.key.at(iHeap.GetNum(i)))
      return "heap order broken at position " + std::to_string(i);
  for (int i = 0; i < iHeap.Size(); ++i)
    if (iEvaluator.PositionOf(iHeap.GetNum(i)) != i)
      return "element " + std::to_string(iHeap.GetNum(i)) + " at " + std::to_string(i) + " recorded at " +
             std::to_string(iEvaluator.PositionOf(iHeap.GetNum(i)));
  return "";
}
void ExpectConsistent(const MoxCldHeap& iHeap, const KeyedEvaluator& iEvaluator) {
  EXPECT_EQ(Violation(iHeap, iEvaluator), "");
}

// Adds elements 1..n with the given keys, in order.
HeapPtr MakeHeap(KeyedEvaluator& ioEvaluator, const std::vector<double>& iKeys, int iCapacity) {
  // The heap works through a pointer to the evaluator, so the tests declare the evaluator first
  // and it outlives the heap.
  HeapPtr heap(new MoxCldHeap(iCapacity, &ioEvaluator));
  for (size_t i = 0; i < iKeys.size(); ++i) {
    // Element numbers start at 1, which keeps them apart from positions, which start at 0.
    const int element = static_cast<int>(i) + 1;
    // The key has to be in place before Add, since adding already compares.
    ioEvaluator.SetKey(element, iKeys[i]);
    EXPECT_TRUE(heap->Add(element));
  }
  return heap;
}

}  // namespace

TEST(MoxCldHeap, AddingToAFullHeapFailsAndLeavesItUnchanged) {
  KeyedEvaluator evaluator;
  HeapPtr heap = MakeHeap(evaluator, {5, 3}, 2);
  const std::vector<int> before = Contents(*heap);
  evaluator.SetKey(3, 1);
  EXPECT_FALSE(heap->Add(3));
  EXPECT_EQ(heap->Size(), 2);
  EXPECT_EQ(Contents(*heap), before);
  // The refused element must not have been given a position, even for a moment.
  EXPECT_EQ(evaluator.PositionOf(3), -1);
}

TEST(MoxCldHeap, WithoutEvaluatorOrCapacityNothingIsStored) {
  HeapPtr noEvaluator(new MoxCldHeap(4, nullptr));
  EXPECT_FALSE(noEvaluator->Add(1));
  EXPECT_EQ(noEvaluator->Size(), 0);
  // These calls have nothing to act on and must simply return.
  noEvaluator->Remove(0);
  noEvaluator->Replace(0, 1);

  KeyedEvaluator evaluator;
  evaluator.SetKey(1, 0);
  HeapPtr noCapacity(new MoxCldHeap(0, &evaluator));
  EXPECT_FALSE(noCapacity->Add(1));
  noCapacity->Remove(0);
  EXPECT_EQ(noCapacity->Size(), 0);
}

TEST(MoxCldHeap, PositionsOutsideTheHeapAreIgnored) {
  KeyedEvaluator evaluator;
  HeapPtr heap = MakeHeap(evaluator, {4, 2, 6}, 8);
  const std::vector<int> before = Contents(*heap);
  // With three elements in a heap of capacity 8, position 3 is just past the end and 7 is within
  // the capacity but unused. The limit is therefore the size, not the capacity.
  for (int position : {-1, 3, 7}) {
    EXPECT_EQ(heap->GetNum(position), -1);
    heap->Remove(position);
    heap->Replace(position, 1);
  }
  EXPECT_EQ(Contents(*heap), before);
}

TEST(MoxCldHeap, AddKeepsTheSmallestOnTop) {
  KeyedEvaluator evaluator;
  HeapPtr heap = MakeHeap(evaluator, {7, 3, 9, 1, 8, 2}, 6);
  EXPECT_EQ(heap->GetNum(0), 4);  // key 1
  ExpectConsistent(*heap, evaluator);
}

TEST(MoxCldHeap, ReplaceAfterLoweringTheKeyOfADeepElementBringsItToTheTop) {
  KeyedEvaluator evaluator;
  HeapPtr heap = MakeHeap(evaluator, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10);
  // The keys were added in ascending order, so nothing moved and position 9 holds element 10. On
  // its way up it passes positions 4 and 1 before reaching 0.
  const int deepest = heap->GetNum(9);
  evaluator.key[deepest] = 0.5;
  // Passing the element already at that position is how a key change is announced.
  heap->Replace(evaluator.PositionOf(deepest), deepest);
  EXPECT_EQ(heap->GetNum(0), deepest);
  ExpectConsistent(*heap, evaluator);
}

TEST(MoxCldHeap, ReplaceAfterRaisingTheKeyOfTheTopSinksIt) {
  KeyedEvaluator evaluator;
  HeapPtr heap = MakeHeap(evaluator, {1, 2, 3, 4, 5, 6, 7}, 7);
  evaluator.key[1] = 100;
  // Element 2 rises to the top and element 4 to position 1, so element 1 ends at position 3. With
  // seven elements, positions 3 to 6 have no children.
  heap->Replace(0, 1);
  EXPECT_EQ(heap->GetNum(0), 2);
  EXPECT_GE(evaluator.PositionOf(1), 3);  // a leaf now
  ExpectConsistent(*heap, evaluator);
}

TEST(MoxCldHeap, RemovingFromTheMiddleMovesASmallerReplacementUp) {
  KeyedEvaluator evaluator;
  // Every key exceeds its parent's, so the array is the insertion order:
  // position 0:1  1:10  2:2  3:11  4:12  5:3  6:4
  HeapPtr heap = MakeHeap(evaluator, {1, 10, 2, 11, 12, 3, 4}, 7);
  ASSERT_EQ(Contents(*heap), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // The moved key 4 is smaller than its new parent 10, so it has to climb one level, where it
  // stops under key 1. A removal that could only sink the replacement would leave the order
  // broken.
  heap->Remove(4);  // key 12, under key 10; the last element (key 4) takes its place
  EXPECT_EQ(heap->Size(), 6);
  EXPECT_EQ(heap->GetNum(0), 1);
  EXPECT_EQ(heap->GetNum(1), 7);  // key 4 climbed above key 10
  EXPECT_EQ(heap->GetNum(4), 2);
  ExpectConsistent(*heap, evaluator);
}

TEST(MoxCldHeap, RemovingTheLastOrTheTopKeepsOrder) {
  KeyedEvaluator evaluator;
  HeapPtr heap = MakeHeap(evaluator, {5, 1, 4, 2, 3}, 5);
  // The array holds the keys 1, 2, 4, 5, 3, so this removes key 3 and the loop below pops 1, 2, 4,
  // 5.
  heap->Remove(heap->Size() - 1);
  ExpectConsistent(*heap, evaluator);
  std::vector<double> popped;
  while (heap->Size() > 0) {
    popped.push_back(evaluator.key[heap->GetNum(0)]);
    heap->Remove(0);
    ExpectConsistent(*heap, evaluator);
  }
  EXPECT_TRUE(std::is_sorted(popped.begin(), popped.end()));
  EXPECT_EQ(popped.size(), 4u);
}

// The collapse engine's use: elements found through their recorded position,
// keys raised and lowered in place, elements removed anywhere, new ones
// added. Checked after every step.
TEST(MoxCldHeap, RandomAddRemoveReplaceKeepOrderAndRecordedPositions) {
  KeyedEvaluator evaluator;
  const int capacity = 600;
  HeapPtr heap(new MoxCldHeap(capacity, &evaluator));
  // The fixed seed makes a failing step repeatable.
  std::mt19937 random(20240611);
  std::vector<int> live;
  int nextId = 1;
  // Few distinct keys, so equal keys are common.
  auto newKey = [&] { return static_cast<double>(random() % 40); };
  for (int step = 0; step < 6000; ++step) {
    // Out of ten values, four add, two remove, three change a key and one replaces an element.
    // Additions outnumber removals by about one in five steps, so over 6000 steps the heap is
    // expected to fill up and refuse elements too.
    const unsigned op = random() % 10;
    // An empty heap forces an addition, because the other branches take a remainder by
    // live.size().
    if (op < 4 || live.empty()) {
      // Numbers are not reused, even after a refused addition, so an old recorded position cannot
      // be mistaken for that of a new element.
      const int id = nextId++;
      evaluator.SetKey(id, newKey());
      const bool added = heap->Add(id) == TRUE;
      // Adding must succeed exactly while there is room.
      ASSERT_EQ(added, static_cast<int>(live.size()) < capacity);
      if (added) live.push_back(id);
    } else if (op < 6) {
      const size_t pick = random() % live.size();
      const int id = live[pick];
      heap->Remove(evaluator.PositionOf(id));
      live.erase(live.begin() + static_cast<long>(pick));
    } else if (op < 9) {
      const int id = live[random() % live.size()];
      // Value 6 lowers the key and 7 and 8 raise it, by 1 to 15, so elements travel both ways.
      evaluator.key[id] += (op == 6 ? -1.0 : 1.0) * static_cast<double>(1 + random() % 15);
      heap->Replace(evaluator.PositionOf(id), id);
    } else {
      // A new element takes the place of the one at a random position.
      const int position = static_cast<int>(random() % live.size());
      // The old element has to be read before Replace overwrites its position.
      const int old = heap->GetNum(position);
      const int id = nextId++;
      evaluator.SetKey(id, newKey());
      heap->Replace(position, id);
      std::replace(live.begin(), live.end(), old, id);
    }
    // The heap holds exactly the live elements.
    ASSERT_EQ(heap->Size(), static_cast<int>(live.size()));
    // A mark of 0 means not live, 1 live but not yet met, and 2 already met. A duplicate runs into
    // a 2 and fails, so together with the equal sizes this proves that both sets match.
    std::vector<char> seen(static_cast<size_t>(nextId), 0);
    for (int id : live) seen[static_cast<size_t>(id)] = 1;
    bool exactlyLive = true;
    for (int i = 0; i < heap->Size() && exactlyLive; ++i) {
      const int held = heap->GetNum(i);
      exactlyLive = held > 0 && held < nextId && seen[static_cast<size_t>(held)] == 1;
      if (exactlyLive) seen[static_cast<size_t>(held)] = 2;
    }
    ASSERT_TRUE(exactlyLive) << "step " << step;
    const std::string violation = Violation(*heap, evaluator);
    ASSERT_EQ(violation, "") << "step " << step;
  }
}

TEST(MoxCldHeap, EvaluatorSubclassesShareTheEvaluatorMetaClass) {
  KeyedEvaluator evaluator;
  // KeyedEvaluator declares no meta class of its own and so answers with the name of its base.
  EXPECT_STREQ(evaluator.ClassName(), "MoxCldHeapEvaluator");
  EXPECT_TRUE(evaluator.IsAKindOf("MoxBaseUnknown"));
  HeapPtr heap(new MoxCldHeap(1, &evaluator));
  EXPECT_TRUE(heap->IsA("MoxCldHeap"));
  EXPECT_TRUE(heap->IsAKindOf("MoxBaseUnknown"));
  EXPECT_STREQ(heap->MetaObject()->GetModuleName(), "MoxPolyMeshOperatorsBase");
}
