#pragma once
// A fresh folder under the system's temporary folder, removed with
// everything in it at the end of the test. Tests run as separate processes
// at the same time, so each gets its own unique name.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

class TTemp_Folder {
public:
  TTemp_Folder() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "orq-test-XXXXXX").string();
    if (mkdtemp(Pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    Root = Pattern + "/";
  }
  ~TTemp_Folder() {
    std::error_code Ec;
    std::filesystem::remove_all(Root, Ec);
  }
  TTemp_Folder(const TTemp_Folder&) = delete;
  TTemp_Folder& operator=(const TTemp_Folder&) = delete;

  // The folder with a trailing "/".
  const std::string& Path() const { return Root; }

  // Writes a file below the folder, making its folders; Relative uses "/".
  void Write(const std::string& Relative, const std::string& Content) const {
    const std::filesystem::path Full = Root + Relative;
    std::filesystem::create_directories(Full.parent_path());
    std::ofstream Out(Full, std::ios::binary);
    Out << Content;
  }
  void Make_Folder(const std::string& Relative) const { std::filesystem::create_directories(Root + Relative); }

private:
  std::string Root;
};
