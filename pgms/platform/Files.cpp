#include "platform/Files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <fstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char Lower_Ascii(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

bool Same_Name_Case_Blind(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (Lower_Ascii(A[I]) != Lower_Ascii(B[I])) return false;
  return true;
}

// A dangling link still occupies its name, so it counts as present.
bool Name_Present(const std::string& Path) {
  struct stat Status;
  return lstat(Path.c_str(), &Status) == 0;
}

// The entry of Folder whose name equals Name without regard to case; when
// several do, the smallest name, so the choice never depends on the order
// of the listing. Empty when there is none.
std::string Find_Case_Blind(const std::string& Folder, std::string_view Name) {
  // The rules look up files by lower-case names many times a turn, in
  // folders of hundreds of pictures: the entries are read in place, with no
  // copy of any name but the one found.
  DIR* Listing = opendir(Folder.empty() ? "." : Folder.c_str());
  if (Listing == nullptr) return {};
  std::string Best;
  while (const dirent* Entry = readdir(Listing)) {
    const std::string_view Candidate(Entry->d_name);
    if (Candidate == "." || Candidate == "..") continue;
    if (Same_Name_Case_Blind(Candidate, Name) && (Best.empty() || Candidate < Best)) Best = Candidate;
  }
  closedir(Listing);
  return Best;
}

std::vector<std::string>& Program_Arguments() {
  static std::vector<std::string> Arguments;
  return Arguments;
}

}  // namespace

std::string Slash_Path(const std::string& Path) {
  std::string Result = Path;
  for (char& C : Result)
    if (C == '\\') C = '/';
  return Result;
}

std::string Disk_Path(const std::string& Path) {
  const std::string Slashed = Slash_Path(Path);
  if (Slashed.empty()) return Slashed;
  // A path present as written comes out of the walk below unchanged, as
  // long as it has no empty names to drop; one look at the disk settles it,
  // where the walk looks once for every name (the rules read many files a
  // turn).
  if (Slashed.find("//") == std::string::npos && Name_Present(Slashed)) return Slashed;

  // Each name between the slashes in turn, found on disk while the folders
  // before it are; the path grows in place (the rules look up lower-case
  // names many times a turn).
  std::string Result = Slashed[0] == '/' ? "/" : "";
  Result.reserve(Slashed.size() + 1);
  const bool Trailing = Slashed.back() == '/';
  bool Folder_Found = true;  // Result so far names something on disk
  size_t Start = Slashed.find_first_not_of('/');
  while (Start != std::string::npos) {
    size_t End = Slashed.find('/', Start);
    if (End == std::string::npos) End = Slashed.size();
    const std::string_view Name(Slashed.data() + Start, End - Start);
    const size_t Folder_Length = Result.size();
    Result.append(Name);
    if (Folder_Found && !Name_Present(Result)) {
      Result.resize(Folder_Length);
      const std::string Found = (Name == "." || Name == "..") ? std::string() : Find_Case_Blind(Result, Name);
      if (Found.empty()) {
        Folder_Found = false;
        Result.append(Name);
      } else {
        Result.append(Found);
      }
    }
    Start = Slashed.find_first_not_of('/', End);
    if (Start != std::string::npos || Trailing) Result += '/';
  }
  return Result;
}

std::string Shown_Path(const std::string& Path) { return Slash_Path(Path); }

bool File_Exists(const std::string& Path) {
  struct stat Status;
  return stat(Disk_Path(Path).c_str(), &Status) == 0 && !S_ISDIR(Status.st_mode);
}

bool Folder_Exists(const std::string& Path) {
  std::error_code Ec;
  return fs::is_directory(Disk_Path(Path), Ec);
}

namespace {

// The folder part of a path (with its "/", found as on disk) and the name after it.
std::pair<std::string, std::string> Folder_And_Name(const std::string& Path) {
  const std::string Slashed = Slash_Path(Path);
  const size_t Last = Slashed.find_last_of('/');
  if (Last == std::string::npos) return {std::string(), Slashed};
  return {Disk_Path(Slashed.substr(0, Last + 1)), Slashed.substr(Last + 1)};
}

}  // namespace

bool File_Exists_As_Written(const std::string& Path) {
  const auto [Folder, Name] = Folder_And_Name(Path);
  std::error_code Ec;
  const fs::file_status Status = fs::status(Folder + Name, Ec);
  return !Name.empty() && fs::exists(Status) && !fs::is_directory(Status);
}

std::vector<std::string> Same_Name_Files(const std::string& Path) {
  const auto [Folder, Name] = Folder_And_Name(Path);
  std::vector<std::string> Names;
  std::error_code Ec;
  fs::directory_iterator It(Folder.empty() ? std::string(".") : Folder, Ec);
  for (; !Ec && It != fs::directory_iterator(); It.increment(Ec)) {
    std::error_code Kind_Ec;
    const std::string Candidate = It->path().filename().string();
    if (Same_Name_Case_Blind(Candidate, Name) && It->is_regular_file(Kind_Ec)) Names.push_back(Candidate);
  }
  std::sort(Names.begin(), Names.end());
  return Names;
}

bool Is_Plain_Name(const std::string& Name) {
  if (Name.empty() || Name == "." || Name == "..") return false;
  for (const char C : Name) {
    const auto U = static_cast<unsigned char>(C);
    if (C == '\\' || C == '/' || C == ':' || U < 0x20 || U == 0x7F) return false;
  }
  return true;
}

std::vector<std::string> List_Sub_Folders(const std::string& Path, size_t Max_Entries) {
  std::vector<std::string> Names;
  std::error_code Ec;
  fs::directory_iterator It(Disk_Path(Path), Ec);
  if (Ec) return Names;
  size_t Looked_At = 0;
  for (const fs::directory_entry& Entry : It) {
    if (++Looked_At > Max_Entries) break;
    std::error_code Kind_Ec;
    if (Entry.is_directory(Kind_Ec)) Names.push_back(Entry.path().filename().string());
  }
  return Names;
}

bool Create_Folder(const std::string& Path) {
  const std::string On_Disk = Disk_Path(Path);
  std::error_code Ec;
  if (fs::is_directory(On_Disk, Ec)) return true;
  fs::create_directories(On_Disk, Ec);
  return fs::is_directory(On_Disk, Ec);
}

bool Read_Text_File(const std::string& Path, std::string& Content, uint64_t Max_Size) {
  Content.clear();
  const std::string On_Disk = Disk_Path(Path);
  std::error_code Ec;
  if (!fs::is_regular_file(On_Disk, Ec)) return false;
  const uintmax_t Size = fs::file_size(On_Disk, Ec);
  if (Ec || Size > Max_Size) return false;
  std::ifstream In(On_Disk, std::ios::binary);
  if (!In) return false;
  Content.resize(static_cast<size_t>(Size));
  if (Size > 0) In.read(Content.data(), static_cast<std::streamsize>(Size));
  // The file may have shrunk since its size was taken.
  Content.resize(static_cast<size_t>(In.gcount()));
  return !In.bad();
}

std::vector<std::string> Split_Text_Lines(const std::string& Content) {
  std::vector<std::string> Lines;
  size_t Start = 0;
  while (Start < Content.size()) {
    size_t End = Content.find('\n', Start);
    if (End == std::string::npos) {
      Lines.push_back(Content.substr(Start));
      break;
    }
    size_t Length = End - Start;
    if (Length > 0 && Content[End - 1] == '\r') --Length;
    Lines.push_back(Content.substr(Start, Length));
    Start = End + 1;
  }
  return Lines;
}

bool Read_Text_Lines(const std::string& Path, std::vector<std::string>& Lines) {
  std::string Content;
  Lines.clear();
  if (!Read_Text_File(Path, Content)) return false;
  Lines = Split_Text_Lines(Content);
  return true;
}

void Set_Program_Arguments(int Argc, const char* const* Argv) {
  std::vector<std::string> Arguments;
  for (int I = 0; I < Argc; ++I) Arguments.emplace_back(Argv[I] ? Argv[I] : "");
  Set_Program_Arguments(Arguments);
}

void Set_Program_Arguments(const std::vector<std::string>& Arguments) { Program_Arguments() = Arguments; }

int32_t Param_Count() {
  const size_t Count = Program_Arguments().size();
  return Count == 0 ? 0 : static_cast<int32_t>(Count - 1);
}

std::string Param_Str(int32_t Index) {
  const std::vector<std::string>& Arguments = Program_Arguments();
  if (Index < 0 || static_cast<size_t>(Index) >= Arguments.size()) return {};
  return Arguments[static_cast<size_t>(Index)];
}

std::string Executable_Folder() {
  std::error_code Ec;
  fs::path Program = fs::read_symlink("/proc/self/exe", Ec);
  if (Ec || Program.empty()) return "./";
  std::string Folder = Program.parent_path().string();
  if (Folder.empty() || Folder.back() != '/') Folder += '/';
  return Folder;
}
