#pragma once
// Blocks of one size for the many small records of the list and XML classes:
// list nodes, counts, elements. The heap costs about 100 ns a block under
// Wine; a pool hands a block out and takes it back in a few instructions,
// with no header per block.
//
// Each thread has its own pool per block size, so lists on different threads
// stay as independent as with the heap; a block must be freed on the thread
// that took it (a list and its records belong to one thread). A pool takes
// chunks from operator new, growing from 4 KB to 64 KB, and gives them all
// back when its last block is freed, so a freed tree leaves no memory
// behind.

#include <cstddef>
#include <new>

class CKxBlockPool {
 public:
  static const size_t kAlignment = 8;
  static const size_t kLargestBlock = 256;

  // This thread's pool for blocks of nSize bytes.
  template <size_t nSize>
  static CKxBlockPool& ForSize() {
    static_assert(nSize % kAlignment == 0 && nSize > 0 && nSize <= kLargestBlock,
                  "a pool's blocks keep the alignment of its chunks");
    return ThisThreadsPools()[nSize / kAlignment - 1];
  }

  // For a class's own operator new and delete: an object of up to nBlock
  // bytes (a derived one may be larger) is a block of the pool for nBlock.
  template <size_t nBlock>
  static void* AllocateObject(size_t nSize) {
    return nSize <= nBlock ? ForSize<nBlock>().Allocate() : ::operator new(nSize);
  }
  template <size_t nBlock>
  static void FreeObject(void* p, size_t nSize) noexcept {
    if (nSize <= nBlock)
      ForSize<nBlock>().Free(p);
    else
      ::operator delete(p);
  }

  CKxBlockPool(const CKxBlockPool&) = delete;
  CKxBlockPool& operator=(const CKxBlockPool&) = delete;

  // A block of the pool's size; std::bad_alloc when no chunk can be had.
  void* Allocate() {
    void* p = m_pFree;
    if (p != nullptr) {
      m_pFree = *static_cast<void**>(p);
    } else if (m_pNext != m_pEnd) {
      p = m_pNext;
      m_pNext += m_nBlockSize;
    } else {
      p = AllocateFromNewChunk();
    }
    ++m_nLive;
    return p;
  }

  // Takes back a block of this pool; null is ignored.
  void Free(void* p) noexcept {
    if (p == nullptr) return;
    *static_cast<void**>(p) = m_pFree;
    m_pFree = p;
    if (--m_nLive == 0) ReleaseChunks();
  }

 private:
  struct ThreadPools;

  CKxBlockPool()
      : m_nBlockSize(0),
        m_pFree(nullptr),
        m_pNext(nullptr),
        m_pEnd(nullptr),
        m_pChunks(nullptr),
        m_nChunkBytes(0),
        m_nLive(0) {}

  // The pools of this thread, by block size in steps of kAlignment.
  static CKxBlockPool* ThisThreadsPools();
  // The thread-local slot that names them, and the callback of the
  // fiber-local one at the thread's end.
  static unsigned long TlsSlot();
  static void __stdcall FreeThreadPools(void* pPools);

  void* AllocateFromNewChunk();
  void ReleaseChunks() noexcept;

  size_t m_nBlockSize;
  void* m_pFree;  // the freed blocks, each holding the next one's address
  char* m_pNext;  // the untouched rest of the newest chunk
  char* m_pEnd;
  void* m_pChunks;       // the chunks, each beginning with the previous one's address
  size_t m_nChunkBytes;  // the size of the newest chunk
  size_t m_nLive;        // blocks handed out and not yet freed
};
