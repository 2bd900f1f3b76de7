// Running out of memory in the middle of a read or a save. This program
// replaces the global operator new (for all of it, the library included) by
// one that throws std::bad_alloc for large blocks while a CLargeBlocksFail is
// alive, the way a file too large for memory fails.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "KxXML.h"
#include "KxXMLParser.h"
#include "TempFolder.h"
#include "TestEnv.h"

namespace {

bool g_bLargeBlocksFail = false;
const std::size_t kLargeBlock = 256 * 1024;

class CLargeBlocksFail {
 public:
  CLargeBlocksFail() { g_bLargeBlocksFail = true; }
  ~CLargeBlocksFail() { g_bLargeBlocksFail = false; }
  CLargeBlocksFail(const CLargeBlocksFail&) = delete;
  CLargeBlocksFail& operator=(const CLargeBlocksFail&) = delete;
};

}  // namespace

void* operator new(std::size_t nSize) {
  if (g_bLargeBlocksFail && nSize > kLargeBlock) throw std::bad_alloc();
  if (void* p = std::malloc(nSize != 0 ? nSize : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace fs = std::filesystem;

namespace {

class CDirtyXML : public CKxXML {
 public:
  CDirtyXML() : CKxXML(L"config") {}
  void SetDirty() { m_bDirty = TRUE; }
  BOOL IsDirty() const { return m_bDirty; }
};

// A configuration of about 1 MB: the section A with one item, then the
// section B whose one value is that large.
std::string LargeConfiguration() {
  return "<config>\r\n  <A>\r\n    <k>v</k>\r\n  </A>\r\n  <B>\r\n    <big>" +
         std::string(1 << 20, 'x') + "</big>\r\n  </B>\r\n</config>\r\n";
}

// Each test gets a folder of its own, and a temporary folder of its own
// inside it, so that what the temporary files leave behind can be seen.
class KxOutOfMemoryTest : public ::testing::Test {
 protected:
  KxOutOfMemoryTest() : m_tmp(L"TMP", (m_dir / L"tmp").c_str()) {}

  void SetUp() override {
    ASSERT_FALSE(m_folder.Path().empty());
    ASSERT_TRUE(fs::create_directories(m_dir / L"tmp"));
    ASSERT_EQ(m_dir / L"tmp", (fs::temp_directory_path() / L"x").parent_path());
  }

  std::wstring Path(const wchar_t* pszName) const { return m_folder.Path(pszName); }
  bool NoTemporaryFileLeft() const { return fs::is_empty(m_dir / L"tmp"); }

  kxtest::TempFolder m_folder{L"kxoom"};
  const fs::path m_dir = fs::path(m_folder.Path()).parent_path();
  kxtest::ScopedEnv m_tmp;
};

}  // namespace

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

TEST_F(KxOutOfMemoryTest, FileTooLargeToReadGivesZeroAndAnEmptyTree) {
  const std::wstring strPath = Path(L"large.xml");
  ASSERT_TRUE(kxtest::WriteBytes(strPath, LargeConfiguration()));
  CKxXMLParser parser;
  ASSERT_EQ(1, parser.ParseString(L"<kept><a/></kept>"));
  int nResult = -1;
  {
    CLargeBlocksFail fail;
    EXPECT_NO_THROW(nResult = parser.ParseFile(strPath.c_str()));
  }
  EXPECT_EQ(0, nResult);
  EXPECT_EQ(L"", parser.m_root.m_strName);
  EXPECT_EQ(nullptr, parser.m_root.GetFirstChild());
  EXPECT_TRUE(NoTemporaryFileLeft());

  // The document reads it as a file that cannot be parsed.
  CDirtyXML doc;
  {
    CLargeBlocksFail fail;
    EXPECT_NO_THROW(nResult = doc.Load(strPath.c_str()));
  }
  EXPECT_EQ(0, nResult);
  EXPECT_FALSE(doc.IsLoaded());
  EXPECT_EQ(nullptr, doc.FindSection(L"A"));
  EXPECT_TRUE(NoTemporaryFileLeft());

  // With memory enough, the same file parses.
  EXPECT_EQ(1, parser.ParseFile(strPath.c_str()));
  EXPECT_EQ(L"config", parser.m_root.m_strName);
}

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

// The section A is written before the value of B runs out of memory: that
// half of a text must not take the target's place.
TEST_F(KxOutOfMemoryTest, SaveThatRunsOutOfMemoryKeepsTheTarget) {
  const std::wstring strSource = Path(L"source.xml");
  const std::wstring strTarget = Path(L"target.xml");
  const std::string strPrevious = "<config>\r\n</config>\r\n";
  ASSERT_TRUE(kxtest::WriteBytes(strSource, LargeConfiguration()));
  ASSERT_TRUE(kxtest::WriteBytes(strTarget, strPrevious));
  CDirtyXML doc;
  ASSERT_EQ(1, doc.Load(strSource.c_str()));
  doc.SetDirty();
  {
    CLargeBlocksFail fail;
    EXPECT_NO_THROW(doc.Save(strTarget.c_str()));
  }
  EXPECT_EQ(strPrevious, kxtest::ReadBytes(strTarget));
  EXPECT_TRUE(doc.IsDirty()) << "as when the file does not open";
  EXPECT_TRUE(NoTemporaryFileLeft());
  EXPECT_EQ(3, std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()))
      << "source.xml, target.xml and tmp, nothing beside them";

  // With memory enough, the same document saves.
  doc.Save(strTarget.c_str());
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_TRUE("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + LargeConfiguration() ==
              kxtest::ReadBytes(strTarget));
}

// The destructor saves a dirty document; an exception escaping it would end
// the program.
TEST_F(KxOutOfMemoryTest, DestructorThatRunsOutOfMemoryKeepsTheFile) {
  const std::wstring strPath = Path(L"config.xml");
  const std::string strPrevious = LargeConfiguration();
  ASSERT_TRUE(kxtest::WriteBytes(strPath, strPrevious));
  auto pDoc = std::make_unique<CDirtyXML>();
  ASSERT_EQ(1, pDoc->Load(strPath.c_str()));
  pDoc->SetDirty();
  {
    CLargeBlocksFail fail;
    pDoc.reset();
  }
  EXPECT_TRUE(strPrevious == kxtest::ReadBytes(strPath));
  EXPECT_TRUE(NoTemporaryFileLeft());
}
