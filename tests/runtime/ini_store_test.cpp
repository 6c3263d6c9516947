/*
 * These tests cover IniStore and the commands that act on the global store. Load reads sections
 * and pairs in file order. INIUSE switches the current file, saving the current one first when it
 * was changed, even when the same name is chosen again. INIVALUE_S searches the first section
 * matching without case for its first matching key and gives NO_DATA otherwise. INISTOREVALUE
 * changes, adds or removes entries, and saving writes CRLF lines through the file-replace path.
 */
#include "runtime/ini_store.h"

#include "runtime/archive_source.h"
#include "runtime/error_exit.h"
#include "runtime/ini_commands.h"
#include "runtime/runtime_state.h"
#include "tests/runtime/archive_builder.h"
#include "tests/support/scratch_directory.h"

namespace {

class IniStoreTest : public ScratchDirectoryTest {
 protected:
  void TearDown() override {
    FlushEverything();  // the global store is written back and emptied
    ScratchDirectoryTest::TearDown();
  }

  // The pairs of a section in order, as "key=value" texts.
  static std::vector<std::string> Pairs(const IniSection& section) {
    // This lists the pairs in stored order, for comparison as plain strings.
    std::vector<std::string> pairs;
    for (const IniPair& pair : section.pairs) pairs.push_back(std::string(pair.key.CStr()) + "=" + pair.value.CStr());
    return pairs;
  }
};

TEST_F(IniStoreTest, LoadKeepsSectionsWithPairsInFileOrder) {
  WriteFile("game.ini",
            "; settings\r\n"
            "top=level\r\n"
            "[Main]\r\n"
            "Speed = 10  \r\n"
            "speed=11\r\n"
            "[empty]\r\n"
            "[main]\r\n"
            "speed=20\r\n"
            "[]\r\n"
            "after=empty header\r\n"
            "[sound]\r\n"
            "key=\r\n"
            "=x");
  IniStore store;
  store.Load("game.ini");
  // Pairs before any header go into a nameless first section. "[empty]" without pairs is not kept,
  // while "[Main]" and "[main]" stay separate. The "[]" header opens a section under the previous
  // name "main". "key=" is dropped, and duplicate keys differing in case are both kept.
  ASSERT_EQ(store.sections.size(), 5u);
  const char* names[] = {"", "Main", "main", "main", "sound"};
  for (size_t i = 0; i < 5; ++i) EXPECT_STREQ(store.sections[i].name.CStr(), names[i]) << i;
  EXPECT_EQ(Pairs(store.sections[1]), (std::vector<std::string>{"Speed=10  ", "speed=11"}));
  EXPECT_EQ(Pairs(store.sections[3]), std::vector<std::string>{"after=empty header"});
  EXPECT_EQ(Pairs(store.sections[4]), std::vector<std::string>{"=x"});
  EXPECT_FALSE(store.dirty);
  EXPECT_STREQ(store.fileName.CStr(), "game.ini");
}

TEST_F(IniStoreTest, LookupsTakeTheFirstMatchWithoutCase) {
  WriteFile("game.ini", "[Main]\nSpeed = 10  \n[main]\nspeed=20\nextra=1\n[a]\n[b]\nk=v\n");
  // The file name is also matched without case.
  INIUSE("GAME.INI");
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {{"MAIN", "SPEED", "10  "}, {"main", "extra", "NO_DATA"}, {"a", "k", "NO_DATA"},
               {"B", "K", "v"},          {"none", "k", "NO_DATA"},    {"", "", "NO_DATA"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(INIVALUE_S(c.section, c.key).CStr(), c.value) << c.section << "/" << c.key;
  }
}

TEST_F(IniStoreTest, ChangesAreSavedInTheWrittenForm) {
  WriteFile("game.ini", "[s]\na=1\nb=2\nc=3\n[t]\nx=1\n");
  INIUSE("game.ini");
  INISTOREVALUE("S", "A", "");          // the last pair takes its place
  INISTOREVALUE("s", "b", "two");
  INISTOREVALUE("new", "key", "");      // added with an empty value
  INISTOREVALUE("new", "k2", "v2");
  // Switching to another file writes game.ini back. The empty-valued "key=" line is then ignored
  // on reload, which is why "key" reads NO_DATA below.
  INIUSE("other.ini");
  EXPECT_EQ(ReadFile("game.ini"), "[s]\r\nc=3\r\nb=two\r\n[t]\r\nx=1\r\n[new]\r\nkey=\r\nk2=v2\r\n");

  INIUSE("game.ini");
  EXPECT_STREQ(INIVALUE_S("new", "key").CStr(), "NO_DATA");
  EXPECT_STREQ(INIVALUE_S("new", "k2").CStr(), "v2");
}

TEST_F(IniStoreTest, RemovingASectionIsSaved) {
  WriteFile("game.ini", "[a]\nk=1\n[b]\nk=2\n[c]\nk=3\n");
  INIUSE("game.ini");
  // An empty key removes the whole section, and the last section moves into its slot. Removing a
  // missing section changes nothing.
  INISTOREVALUE("A", "", "");
  INISTOREVALUE("missing", "", "");
  INIUSE("game.ini");
  EXPECT_EQ(ReadFile("game.ini"), "[c]\r\nk=3\r\n[b]\r\nk=2\r\n");
}

TEST_F(IniStoreTest, LineBreaksInsideTextsCannotAddLines) {
  INIUSE("game.ini");
  // CR and LF are taken out of the section, key and value before storing, so none of them can
  // start a new line in the file.
  INISTOREVALUE("s\r\n[x", "k\n", "a\r\n[evil]\r\nk=v");
  INIUSE("game.ini");
  EXPECT_EQ(ReadFile("game.ini"), "[s[x]\r\nk=a[evil]k=v\r\n");
  EXPECT_STREQ(INIVALUE_S("s[x", "k").CStr(), "a[evil]k=v");
}

TEST_F(IniStoreTest, MissingFileIsCreatedOnTheWayOut) {
  INIUSE("new.ini");
  EXPECT_STREQ(INIVALUE_S("s", "k").CStr(), "NO_DATA");
  INISTOREVALUE("s", "k", "v");
  // Changes stay in memory until a switch or a flush writes them.
  EXPECT_FALSE(Exists("new.ini"));
  FlushEverything();
  EXPECT_EQ(ReadFile("new.ini"), "[s]\r\nk=v\r\n");
}

TEST_F(IniStoreTest, SaveReportsAsAFileWrittenAfresh) {
  WriteFile("game.ini", "[s]\nk=old\n");
  INIUSE("game.ini");
  INISTOREVALUE("s", "k", "new");
  testing::internal::CaptureStdout();
  INIUSE("game.ini");
  // These are ReplaceFileContents' messages for a file already on disk.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "fopen(\"game.ini\", \"rb\") failed.\nGetNoCaseName4Input - bailing out\n"
            "ok, write mode - simply fopen now (1)\n");
  EXPECT_STREQ(INIVALUE_S("s", "k").CStr(), "new");
}

TEST_F(IniStoreTest, UnwritableFileLeavesTheStoreChanged) {
  IniStore store;
  // The missing directory leaves the store empty. Because the save fails, dirty stays set and the
  // value stays in memory for a later save.
  store.Load("nodir/game.ini");
  store.StoreValue("s", "k", "v");
  testing::internal::CaptureStdout();
  store.Save();
  const std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("can't write to file: nodir/game.ini\n"), std::string::npos) << output;
  EXPECT_TRUE(store.dirty);
  EXPECT_STREQ(store.Find("s", "k")->CStr(), "v");
}

TEST_F(IniStoreTest, FileFromTheArchiveSavesToTheNameAsked) {
  ASSERT_EQ(mkdir("sd", 0700), 0);
  ASSERT_EQ(mkdir("media", 0755), 0);
  // With dataSource pointing at the archive, INIUSE reads game.ini from game.gpe under the asked
  // "media/game.ini". The save goes to that path on disk, and the sd directory stays empty.
  setenv("GP2X_SD_DIR", (path_ + "/sd").c_str(), 1);
  WriteFile("game.gpe", ArchiveBuilder("host").Add("game.ini", "[s]\nk=packed\n").Build(DirectoryPlacement::kFromEnd));
  ArchiveSource source;
  source.archivePath = "game.gpe";
  gRuntime.dataSource = &source;

  INIUSE("media/game.ini");
  EXPECT_STREQ(INIVALUE_S("s", "k").CStr(), "packed");
  INISTOREVALUE("s", "k", "changed");
  INIUSE("other.ini");
  EXPECT_EQ(ReadFile("media/game.ini"), "[s]\r\nk=changed\r\n");
  EXPECT_TRUE(ListNames("sd").empty());

  // The globals are reset so later tests do not read from the archive.
  gRuntime.dataSource = nullptr;
  unsetenv("GP2X_SD_DIR");
}

}  // namespace
