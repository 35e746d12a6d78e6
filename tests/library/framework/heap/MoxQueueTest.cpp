/*
 * Checks MoxQueue as a first-in, first-out queue of pointers. Top both returns the oldest pointer
 * and removes it, so each call in a test changes what the next one sees.
 */
#include <gtest/gtest.h>

#include "MoxQueue.h"

TEST(MoxQueue, TopOfAnEmptyQueueIsNull) {
  MoxQueue queue;
  EXPECT_EQ(queue.Top(), nullptr);
  EXPECT_EQ(queue.Size(), 0);
}

TEST(MoxQueue, ValuesComeOutInInsertionOrder) {
  int values[5] = {};
  MoxQueue queue;
  for (int& v : values) EXPECT_TRUE(queue.Append(&v));
  EXPECT_EQ(queue.Size(), 5);
  EXPECT_EQ(queue.Top(), &values[0]);
  EXPECT_EQ(queue.Top(), &values[1]);
  // Appending after partial draining keeps the order.
  EXPECT_TRUE(queue.Append(&values[0]));
  for (int i = 2; i < 5; ++i) EXPECT_EQ(queue.Top(), &values[i]);
  EXPECT_EQ(queue.Top(), &values[0]);
  EXPECT_EQ(queue.Top(), nullptr);
  EXPECT_EQ(queue.Size(), 0);
  // Drained to empty, the queue is usable again.
  EXPECT_TRUE(queue.Append(nullptr));
  EXPECT_TRUE(queue.Append(&values[3]));
  EXPECT_EQ(queue.Size(), 2);
  // Null can be stored like another pointer, so a null from Top means either a stored null or an
  // empty queue; Size, read before the call, tells them apart.
  EXPECT_EQ(queue.Top(), nullptr);
  EXPECT_EQ(queue.Top(), &values[3]);
}

TEST(MoxQueue, ClearDropsEveryNodeAndTheQueueStaysUsable) {
  int a = 0, b = 0;
  MoxQueue queue;
  for (int i = 0; i < 1000; ++i) queue.Append(&a);
  queue.Clear();
  EXPECT_EQ(queue.Size(), 0);
  EXPECT_EQ(queue.Top(), nullptr);
  queue.Append(&b);
  EXPECT_EQ(queue.Top(), &b);
}
