/*
 * Checks the two halves of attribute storage apart from each other: the manager, which gives each
 * attribute id a byte range inside a record, and the field data, which holds the numbered records
 * themselves. The manager tests define and remove ids and read back the offsets, or work on a
 * plain local buffer. The store tests write through raw record pointers and then change the record
 * size or the buffer size under them. Objects come from new and are given up with Release, not
 * delete.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MoxCldAttributeMgr.h"
#include "MoxCldFieldData.h"

namespace {
// Starts from -1, which is no valid offset, so a lookup that writes nothing cannot pass for offset
// 0.
int Offset(const MoxCldAttributeMgr& iMgr, int iId) {
  int offset = -1, size = -1;
  iMgr.GetPlacement(iId, offset, size);
  return offset;
}
}  // namespace

TEST(MoxCldAttributeMgr, PlacesAttributesAtLowestFreeOffset) {
  MoxCldAttributeMgr* mgr = new MoxCldAttributeMgr();
  EXPECT_TRUE(mgr->DefineAttribute(1, 4));
  EXPECT_TRUE(mgr->DefineAttribute(2, 4));
  EXPECT_TRUE(mgr->DefineAttribute(10, 8));
  EXPECT_EQ(Offset(*mgr, 1), 0);
  EXPECT_EQ(Offset(*mgr, 2), 4);
  EXPECT_EQ(Offset(*mgr, 10), 8);
  EXPECT_EQ(mgr->GetRecordSize(), 16);
  EXPECT_FALSE(mgr->DefineAttribute(2, 4));  // already defined
  EXPECT_FALSE(mgr->DefineAttribute(0, 4));
  // Frees bytes 0 to 3 while ids 2 and 10 keep bytes 4 to 7 and 8 to 15.
  EXPECT_TRUE(mgr->UndefineAttribute(1));
  EXPECT_FALSE(mgr->UndefineAttribute(1));
  EXPECT_TRUE(mgr->DefineAttribute(3, 8));  // does not fit in the 4-byte hole
  EXPECT_EQ(Offset(*mgr, 3), 16);
  EXPECT_TRUE(mgr->DefineAttribute(1, 4));  // back into the hole
  EXPECT_EQ(Offset(*mgr, 1), 0);
  mgr->Release();
}

TEST(MoxCldAttributeMgr, UndefinedAttributeLeavesOutputUntouched) {
  MoxCldAttributeMgr* mgr = new MoxCldAttributeMgr();
  char record[8] = {};
  float value = 7.0f;
  EXPECT_FALSE(mgr->GetAttribute(record, 5, &value));
  EXPECT_EQ(value, 7.0f);
  EXPECT_FALSE(mgr->SetAttribute(record, 5, &value));
  mgr->Release();
}

TEST(MoxCldFieldData, GrowingRecordsKeepsValuesAndZeroesNewBytes) {
  MoxCldFieldData* store = new MoxCldFieldData();
  ASSERT_TRUE(store->SetRecordSize(4));
  for (int i = 1; i <= 5000; ++i) {  // several buffer growths
    // Record numbers start at 1 and rise by one.
    const int r = store->NewRecord();
    ASSERT_EQ(r, i);
    std::memcpy(store->GetRecord(r), &i, 4);
  }
  ASSERT_TRUE(store->SetRecordSize(12));
  for (int r = 1; r <= 5000; ++r) {
    // The -1 fill makes sure the zeros checked below were read from the store.
    int value = 0, extra[2] = {-1, -1};
    std::memcpy(&value, store->GetRecord(r), 4);
    std::memcpy(extra, store->GetRecord(r) + 4, 8);
    ASSERT_EQ(value, r);
    ASSERT_EQ(extra[0], 0);
    ASSERT_EQ(extra[1], 0);
  }
  ASSERT_TRUE(store->SetRecordSize(4));
  int value = 0;
  std::memcpy(&value, store->GetRecord(4321), 4);
  EXPECT_EQ(value, 4321);
  store->Release();
}

TEST(MoxCldFieldData, ReallocateDropsRecordsThatNoLongerFit) {
  MoxCldFieldData* store = new MoxCldFieldData();
  store->SetRecordSize(8);
  for (int i = 0; i < 10; ++i) store->NewRecord();
  // Room for 40 bytes at 8 bytes a record keeps 5 of the 10 records, and the next new record is
  // number 6.
  EXPECT_TRUE(store->Reallocate(40));
  EXPECT_EQ(store->GetNbRecords(), 5);
  EXPECT_EQ(store->NewRecord(), 6);
  store->Release();
}

TEST(MoxCldFieldDataDeathTest, RecordOutOfRangeIsFatal) {
  MoxCldFieldData* store = new MoxCldFieldData();
  store->SetRecordSize(4);
  store->NewRecord();
  // The death test runs the call in a child process, so the store is still there to release
  // afterwards.
  EXPECT_DEATH(store->GetRecord(2), "AssertionFailed:iField < _nbFields");
  store->Release();
}
