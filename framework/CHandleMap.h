#pragma once
// CHandleMap: the objects that stand for Windows handles on this thread.
//
// A permanent entry is an object that the program owns and has attached to a
// handle (CWnd::Attach, CMenu::Attach). For a handle without one, FromHandle
// makes a temporary object that the map owns: it is detached, never destroys
// its handle, and is freed once its handle is no longer valid (checked each
// time a new temporary is made) or when the thread ends. Windows and menus
// belong to the thread that created them, so each thread has its own maps.

#include <windows.h>

#include <memory>
#include <unordered_map>

template <class THandle, class TObject>
class CHandleMap {
 public:
  // pfnIsValid tells whether a handle still names a live object (IsWindow).
  explicit CHandleMap(BOOL(WINAPI* pfnIsValid)(THandle)) : m_pfnIsValid(pfnIsValid) {}
  CHandleMap(const CHandleMap&) = delete;
  CHandleMap& operator=(const CHandleMap&) = delete;
  ~CHandleMap() {
    for (auto& entry : m_temporary) entry.second->Detach();
  }

  void SetPermanent(THandle h, TObject* pObject) { m_permanent[h] = pObject; }
  void RemovePermanent(THandle h) { m_permanent.erase(h); }

  TObject* LookupPermanent(THandle h) const {
    auto it = m_permanent.find(h);
    return it == m_permanent.end() ? nullptr : it->second;
  }

  TObject* FromHandle(THandle h) {
    if (!h) return nullptr;
    if (TObject* pObject = LookupPermanent(h)) return pObject;
    auto it = m_temporary.find(h);
    if (it != m_temporary.end()) return it->second.get();
    Purge();
    auto pObject = std::make_unique<TObject>();
    pObject->AttachTemporary(h);
    return (m_temporary[h] = std::move(pObject)).get();
  }

 private:
  void Purge() {
    for (auto it = m_temporary.begin(); it != m_temporary.end();) {
      if (m_pfnIsValid(it->first)) {
        ++it;
      } else {
        it->second->Detach();
        it = m_temporary.erase(it);
      }
    }
  }

  BOOL(WINAPI* m_pfnIsValid)(THandle);
  std::unordered_map<THandle, TObject*> m_permanent;
  std::unordered_map<THandle, std::unique_ptr<TObject>> m_temporary;
};
