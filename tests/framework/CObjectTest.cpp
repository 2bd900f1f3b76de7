#include <gtest/gtest.h>

#include <memory>

#include "Afx.h"

namespace {

class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape {
  DECLARE_DYNCREATE(CCircle)

 public:
  int m_nRadius = 3;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CSquare : public CShape {
  DECLARE_DYNAMIC(CSquare)
  double m_side[4] = {};
};
IMPLEMENT_DYNAMIC(CSquare, CShape)

TEST(CRuntimeClass, RecordOfADynamicClass) {
  const CRuntimeClass* rc = RUNTIME_CLASS(CSquare);
  EXPECT_STREQ("CSquare", rc->m_lpszClassName);
  EXPECT_EQ(static_cast<int>(sizeof(CSquare)), rc->m_nObjectSize);
  EXPECT_EQ(0xFFFFu, rc->m_wSchema);
  EXPECT_EQ(nullptr, rc->m_pfnCreateObject);
  EXPECT_EQ(nullptr, rc->CreateObject());
  EXPECT_EQ(RUNTIME_CLASS(CShape), rc->m_pBaseClass);
  EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(CShape)->m_pBaseClass);
  EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->m_pBaseClass);
  EXPECT_STREQ("CObject", RUNTIME_CLASS(CObject)->m_lpszClassName);
}

TEST(CRuntimeClass, DynCreateMakesTheRightClass) {
  std::unique_ptr<CObject> obj(RUNTIME_CLASS(CCircle)->CreateObject());
  ASSERT_NE(nullptr, obj);
  EXPECT_EQ(RUNTIME_CLASS(CCircle), obj->GetRuntimeClass());
  EXPECT_EQ(3, static_cast<CCircle*>(obj.get())->m_nRadius);
}

TEST(CObject, IsKindOfFollowsTheChainUpwardsOnly) {
  CCircle circle;
  const CObject& asObject = circle;
  EXPECT_EQ(RUNTIME_CLASS(CCircle), asObject.GetRuntimeClass());
  EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(asObject.IsKindOf(RUNTIME_CLASS(CSquare)));  // a sibling
  EXPECT_FALSE(asObject.IsKindOf(nullptr));

  CSquare square;
  EXPECT_FALSE(static_cast<const CShape&>(square).IsKindOf(RUNTIME_CLASS(CCircle)));
  EXPECT_TRUE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CShape)));
  EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));  // a derived one
}

TEST(CRuntimeClass, LayerClassesChainToCObject) {
  EXPECT_STREQ("CCmdTarget", RUNTIME_CLASS(CCmdTarget)->m_lpszClassName);
  EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(CCmdTarget)->m_pBaseClass);
}

}  // namespace
