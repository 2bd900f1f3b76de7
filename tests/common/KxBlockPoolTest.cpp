// The pools over a heap that counts its blocks: this program replaces the
// global operator new and delete, so that a test can tell whether what a
// pool took from the heap went back.

#include "KxBlockPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "KxXMLParser.h"

namespace {

std::atomic<long> g_nHeapBlocks(0);

}  // namespace

void* operator new(std::size_t nSize) {
  if (void* p = std::malloc(nSize != 0 ? nSize : 1)) {
    ++g_nHeapBlocks;
    return p;
  }
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  --g_nHeapBlocks;
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

TEST(KxBlockPoolTest, BlocksAreApartAlignedAndAllGoBack) {
  const size_t kBlocks = 20000;  // many chunks, of every size up to the largest
  std::vector<unsigned char*> blocks;
  blocks.reserve(kBlocks);
  CKxBlockPool& pool = CKxBlockPool::ForSize<24>();
  const long nBefore = g_nHeapBlocks;
  for (size_t i = 0; i < kBlocks; ++i) {
    unsigned char* p = static_cast<unsigned char*>(pool.Allocate());
    std::memset(p, static_cast<int>(i & 0xFF), 24);
    blocks.push_back(p);
  }
  const long nDuring = g_nHeapBlocks;
  bool bApart = true;
  bool bAligned = true;
  for (size_t i = 0; i < kBlocks; ++i) {
    for (size_t k = 0; k < 24; ++k) bApart &= blocks[i][k] == static_cast<unsigned char>(i & 0xFF);
    bAligned &= reinterpret_cast<uintptr_t>(blocks[i]) % CKxBlockPool::kAlignment == 0;
  }
  for (unsigned char* p : blocks) pool.Free(p);
  EXPECT_TRUE(bApart) << "no block overlaps another";
  EXPECT_TRUE(bAligned);
  EXPECT_GT(nDuring, nBefore);
  EXPECT_EQ(nBefore, g_nHeapBlocks) << "the last block freed gives back every chunk";
}

TEST(KxBlockPoolTest, FreedBlocksComeBackFirstAndChunksStayWhileOneIsOut) {
  CKxBlockPool& pool = CKxBlockPool::ForSize<136>();
  const long nBefore = g_nHeapBlocks;
  void* p1 = pool.Allocate();
  void* p2 = pool.Allocate();
  pool.Free(p1);
  void* p3 = pool.Allocate();
  EXPECT_EQ(p1, p3);
  pool.Free(p3);
  EXPECT_GT(g_nHeapBlocks, nBefore) << "p2 is still out";
  pool.Free(nullptr);
  pool.Free(p2);
  EXPECT_EQ(nBefore, g_nHeapBlocks);
  EXPECT_NE(&CKxBlockPool::ForSize<24>(), &CKxBlockPool::ForSize<136>());
}

TEST(KxBlockPoolTest, EachThreadHasItsOwnPoolsAndFreesThemAtItsEnd) {
  CKxBlockPool* pMine = &CKxBlockPool::ForSize<24>();
  void* pKept = pMine->Allocate();  // a block out on this thread
  const long nBefore = g_nHeapBlocks;
  CKxBlockPool* pTheirs = nullptr;
  void* pTheirBlock = nullptr;
  std::thread thread([&] {
    pTheirs = &CKxBlockPool::ForSize<24>();
    pTheirBlock = pTheirs->Allocate();
    pTheirs->Free(pTheirBlock);
  });
  thread.join();
  EXPECT_NE(pMine, pTheirs);
  EXPECT_NE(pKept, pTheirBlock);
  EXPECT_EQ(nBefore, g_nHeapBlocks) << "the thread's pools went with it";
  pMine->Free(pKept);
}

// A parsed tree, whose every element, list node and count is a block of a
// pool, leaves nothing behind when it is freed, by the parser's destructor
// and by the reset of the next parse alike.
TEST(KxBlockPoolTest, FreedTreesLeaveNoBlocks) {
  std::wstring strText = L"<config>";
  for (int i = 0; i < 20000; ++i) strText += L"<S><k>a longer value than fits</k><e/></S><a>";
  const long nBefore = g_nHeapBlocks;
  {
    CKxXMLParser parser;
    ASSERT_EQ(1, parser.ParseString(strText.c_str()));
    ASSERT_EQ(1, parser.ParseString(strText.c_str()));
  }
  EXPECT_EQ(nBefore, g_nHeapBlocks);
}

}  // namespace
