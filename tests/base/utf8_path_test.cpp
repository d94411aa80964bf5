#include "base/utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Names a player's folders can have: Vietnamese letters composed and decomposed, the suits,
// spaces. On Windows each goes to UTF-16 and back; a trip through the system code page would
// lose them.
TEST(Utf8Path, TextSurvivesTheTripThroughAPath) {
  for (const char* text :
       {"C:/Users/Người chơi/AppData", "Tiến lên", "Tie\xcc\x82\xcc\x81n", "♠♣♦♥", "plain", ""}) {
    EXPECT_EQ(utf8Path(pathFromUtf8(text)), text);
  }
  const fs::path joined = pathFromUtf8("Người chơi") / pathFromUtf8("tiến.txt");
  EXPECT_EQ(utf8Path(joined.parent_path()), "Người chơi");
  EXPECT_EQ(utf8Path(joined.filename()), "tiến.txt");
}

// The file system sees the same letters: a folder and a file made from UTF-8 names are listed
// under those names and read back.
TEST(Utf8Path, AFolderAndAFileNamedInVietnameseAreMadeListedAndRead) {
  const fs::path root =
      fs::temp_directory_path() / ("tl-utf8-path-" + std::to_string(std::random_device{}()));
  const fs::path folder = root / pathFromUtf8("Người chơi");
  ASSERT_TRUE(fs::create_directories(folder));
  {
    std::ofstream out(folder / pathFromUtf8("Tiến lên.txt"), std::ios::binary);
    out << "Đánh";
  }
  std::string listed;
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    listed = utf8Path(entry.path().filename());
  }
  EXPECT_EQ(listed, "Người chơi");
  std::ifstream in(pathFromUtf8(utf8Path(folder) + "/Tiến lên.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Đánh");
  in.close();
  fs::remove_all(root);
}

}  // namespace
