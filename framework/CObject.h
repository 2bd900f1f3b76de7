#pragma once
// CObject and its run-time class information.
//
// Every class that says DECLARE_DYNAMIC in its body and IMPLEMENT_DYNAMIC in
// one source has a constant CRuntimeClass record, class##name, chained to its
// base class's record; IsKindOf walks that chain. The records are constant
// data (no registration at start-up, no allocation).

#include <windows.h>

class CObject;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                   // 0xFFFF: not serialisable
  CObject* (*m_pfnCreateObject)();  // nullptr: not creatable by class
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class (operator new), or nullptr when the class has
  // no creation function.
  CObject* CreateObject() const;
  // TRUE when this class is pBaseClass or derives from it.
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
 public:
  static const CRuntimeClass classCObject;

  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

  BOOL IsKindOf(const CRuntimeClass* pClass) const;

 protected:
  CObject() = default;
  // Copyable only as part of a copyable derived class (the exceptions).
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// The record of a class: RUNTIME_CLASS(CCleanPage).
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// In the class body.
#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  const CRuntimeClass* GetRuntimeClass() const override;

// In the class body; the class needs a default constructor.
#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// At namespace scope in one source.
#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
  const CRuntimeClass class_name::class##class_name = {                      \
      #class_name, static_cast<int>(sizeof(class_name)), wSchema, pfnNew,    \
      RUNTIME_CLASS(base_class_name)};                                       \
  const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)         \
  CObject* class_name::CreateObject() { return new class_name; } \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)
