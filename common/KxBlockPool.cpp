#include "KxBlockPool.h"

#include <windows.h>

#include <new>

namespace {

const size_t kFirstChunkBytes = 4 * 1024;
const size_t kLastChunkBytes = 64 * 1024;
// The chunk's link to the previous one, rounded up to the blocks' alignment.
const size_t kChunkHeader = sizeof(void*) > CKxBlockPool::kAlignment ? sizeof(void*)
                                                                     : CKxBlockPool::kAlignment;

}  // namespace

// A thread's pools live in a block of their own, which a thread-local slot
// names: TlsGetValue costs a few nanoseconds, where a thread_local is
// emulated by the MinGW run-time with a lock on every access, and
// FlsGetValue costs twice as much. A fiber-local slot holds the block as
// well, only for its callback, which frees the block when the thread ends.
struct CKxBlockPool::ThreadPools {
  ThreadPools() {
    for (size_t i = 0; i < kCount; ++i) pools[i].m_nBlockSize = (i + 1) * kAlignment;
  }
  static const size_t kCount = kLargestBlock / kAlignment;
  CKxBlockPool pools[kCount];
};

DWORD CKxBlockPool::TlsSlot() {
  static const DWORD dwSlot = TlsAlloc();
  return dwSlot;
}

CKxBlockPool* CKxBlockPool::ThisThreadsPools() {
  static const DWORD dwFlsSlot = FlsAlloc(&CKxBlockPool::FreeThreadPools);
  ThreadPools* pThread = static_cast<ThreadPools*>(TlsGetValue(TlsSlot()));
  if (pThread == nullptr) {
    pThread = new ThreadPools;
    if (!TlsSetValue(TlsSlot(), pThread) || !FlsSetValue(dwFlsSlot, pThread)) {
      TlsSetValue(TlsSlot(), nullptr);
      delete pThread;
      throw std::bad_alloc();
    }
  }
  return pThread->pools;
}

void* CKxBlockPool::AllocateFromNewChunk() {
  size_t nBytes = m_nChunkBytes == 0 ? kFirstChunkBytes : 2 * m_nChunkBytes;
  if (nBytes > kLastChunkBytes) nBytes = kLastChunkBytes;
  if (nBytes < kChunkHeader + m_nBlockSize) nBytes = kChunkHeader + m_nBlockSize;
  char* pChunk = static_cast<char*>(::operator new(nBytes));
  *reinterpret_cast<void**>(pChunk) = m_pChunks;
  m_pChunks = pChunk;
  m_nChunkBytes = nBytes;
  char* p = pChunk + kChunkHeader;
  m_pNext = p + m_nBlockSize;
  m_pEnd = p + (nBytes - kChunkHeader) / m_nBlockSize * m_nBlockSize;
  return p;
}

void CKxBlockPool::ReleaseChunks() noexcept {
  while (m_pChunks != nullptr) {
    void* pChunk = m_pChunks;
    m_pChunks = *static_cast<void**>(pChunk);
    ::operator delete(pChunk);
  }
  m_pFree = nullptr;
  m_pNext = nullptr;
  m_pEnd = nullptr;
  m_nChunkBytes = 0;
}

void __stdcall CKxBlockPool::FreeThreadPools(void* pPools) {
  // Runs on the thread that ends. Whatever it frees later takes a new block
  // of pools. A pool that still has blocks out keeps its chunks, and the
  // block stays with them: freeing either would leave those blocks dangling.
  TlsSetValue(TlsSlot(), nullptr);
  ThreadPools* pThread = static_cast<ThreadPools*>(pPools);
  for (const CKxBlockPool& pool : pThread->pools)
    if (pool.m_nLive != 0) return;
  delete pThread;
}
