#include "KxSharedList.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

// A record that tells when it is destroyed; the destructor is virtual so that
// a derived record checks deletion through the base pointer the list holds.
struct Record {
  Record(std::string name, std::vector<std::string>* pDeleted)
      : strName(std::move(name)), pDeleted(pDeleted) {}
  virtual ~Record() { pDeleted->push_back(strName); }
  std::string strName;
  std::vector<std::string>* pDeleted;
};

struct DerivedRecord : Record {
  using Record::Record;
  ~DerivedRecord() override { pDeleted->push_back("derived:" + strName); }
};

using List = CKxSharedList<Record>;

std::vector<std::string> Walk(const List& list) {
  std::vector<std::string> names;
  for (List::Node* pNode = list.GetFirstNode(); pNode->pData != nullptr; pNode = pNode->pNext)
    names.push_back(pNode->pData->strName);
  return names;
}

void EraseAll(List& list) {
  List::Node* pNode = list.GetFirstNode();
  while (pNode->pData != nullptr) pNode = list.Erase(pNode);
}

// The anchor: the node in front of the first one.
List::Node* Anchor(const List& list) { return list.GetFirstNode()->pPrev; }

// Every link of the ring is matched by its reverse, and the ring closes at the
// anchor after nRecords records.
void ExpectSoundRing(const List& list, size_t nRecords) {
  List::Node* pAnchor = Anchor(list);
  ASSERT_EQ(nullptr, pAnchor->pData);
  List::Node* pNode = pAnchor;
  for (size_t i = 0; i <= nRecords; ++i) {
    EXPECT_EQ(pNode, pNode->pNext->pPrev);
    EXPECT_EQ(pNode, pNode->pPrev->pNext);
    pNode = pNode->pNext;
    if (i < nRecords) {
      EXPECT_NE(nullptr, pNode->pData);
    }
  }
  EXPECT_EQ(pAnchor, pNode);
}

class SharedListTest : public ::testing::Test {
 protected:
  Record* Make(const char* pszName) { return new Record(pszName, &m_deleted); }
  std::vector<std::string> m_deleted;
};

}  // namespace

static_assert(!std::is_copy_constructible_v<List> && !std::is_copy_assignable_v<List>,
              "a ring has one owner");

TEST_F(SharedListTest, NewListIsAnEmptyRing) {
  List list;
  List::Node* pFirst = list.GetFirstNode();
  EXPECT_EQ(nullptr, pFirst->pData);
  EXPECT_EQ(pFirst, pFirst->pNext);
  EXPECT_EQ(pFirst, pFirst->pPrev);
  EXPECT_TRUE(Walk(list).empty());
}

TEST_F(SharedListTest, AddTailKeepsOrderAndLinks) {
  List list;
  list.AddTail(Make("P"));
  list.AddTail(Make("Q"));
  list.AddTail(Make("R"));
  EXPECT_EQ((std::vector<std::string>{"P", "Q", "R"}), Walk(list));
  ExpectSoundRing(list, 3);
  List::Node* pAnchor = Anchor(list);
  EXPECT_EQ("R", pAnchor->pPrev->pData->strName);
  EXPECT_EQ(pAnchor, pAnchor->pPrev->pNext);
  EraseAll(list);
}

TEST_F(SharedListTest, EraseDeletesRecordAndGivesFollower) {
  List list;
  list.AddTail(Make("P"));
  list.AddTail(Make("Q"));
  list.AddTail(Make("R"));
  List::Node* pQ = list.GetFirstNode()->pNext;
  List::Node* pR = pQ->pNext;

  EXPECT_EQ(pR, list.Erase(pQ));
  EXPECT_EQ((std::vector<std::string>{"Q"}), m_deleted);
  EXPECT_EQ((std::vector<std::string>{"P", "R"}), Walk(list));
  ExpectSoundRing(list, 2);

  EXPECT_EQ(Anchor(list), list.Erase(pR));
  EXPECT_EQ((std::vector<std::string>{"P"}), Walk(list));
  ExpectSoundRing(list, 1);
  list.Erase(list.GetFirstNode());
}

TEST_F(SharedListTest, ErasingDuringAWalkEmptiesTheListForReuse) {
  List list;
  for (const char* pszName : {"a", "b", "c", "d"}) list.AddTail(Make(pszName));
  EraseAll(list);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d"}), m_deleted);
  ExpectSoundRing(list, 0);

  list.AddTail(Make("e"));
  EXPECT_EQ((std::vector<std::string>{"e"}), Walk(list));
  ExpectSoundRing(list, 1);
  list.Erase(list.GetFirstNode());
}

TEST_F(SharedListTest, EraseUsesTheRecordsVirtualDestructor) {
  List list;
  list.AddTail(new DerivedRecord("x", &m_deleted));
  list.Erase(list.GetFirstNode());
  EXPECT_EQ((std::vector<std::string>{"derived:x", "x"}), m_deleted);
}

TEST_F(SharedListTest, DestructorLeavesRecordsAlone) {
  Record* pP = Make("P");
  Record* pQ = Make("Q");
  {
    List list;
    list.AddTail(pP);
    list.AddTail(pQ);
  }
  EXPECT_TRUE(m_deleted.empty());
  delete pP;
  delete pQ;
}

TEST_F(SharedListTest, AnchorAndNullRecordsAreNeverStored) {
  List list;
  list.AddTail(Make("P"));
  list.AddTail(nullptr);
  list.AddTail(Make("Q"));
  EXPECT_EQ((std::vector<std::string>{"P", "Q"}), Walk(list));

  List::Node* pAnchor = Anchor(list);
  EXPECT_EQ(pAnchor, list.Erase(pAnchor));
  EXPECT_EQ((std::vector<std::string>{"P", "Q"}), Walk(list));
  ExpectSoundRing(list, 2);
  EXPECT_TRUE(m_deleted.empty());
  EraseAll(list);
}
