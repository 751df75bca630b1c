#pragma once
// The file-name layer between the game's paths and the disk.
//
// The game writes its paths with "\" and often lower-cases the names below
// the program folder, while the files on disk keep their own case
// ("Components.txt"). Every path is therefore mapped here before it touches
// the disk: "\" becomes "/", and each name that does not exist as written is
// looked up in its folder without regard to case. Names that exist as
// written are taken as they are, so the program folder itself is never
// changed; names that exist in no case are kept as written (a file about to
// be created keeps the name it was given).
#include <cstdint>
#include <string>
#include <vector>

// Largest text file the game reads (its data files are a few hundred KiB).
constexpr uint64_t Max_Text_File_Size() { return 64ull * 1024 * 1024; }

// "\" mapped to "/"; nothing else changes.
std::string Slash_Path(const std::string& Path);

// The path as found on disk (see above). A trailing separator is kept.
std::string Disk_Path(const std::string& Path);

// A path as the player sees it (message boxes, standard error, the log):
// this platform's separator throughout. Paths stored in files keep theirs.
std::string Shown_Path(const std::string& Path);

bool File_Exists(const std::string& Path);    // an existing file that is not a folder
bool Folder_Exists(const std::string& Path);  // an existing folder
// An existing file under exactly the name written (its folders are found as
// Disk_Path finds them): "CAMPAIGN.GAM" does not stand for "campaign.gam".
bool File_Exists_As_Written(const std::string& Path);
// The names of the files in the path's folder that equal its file name
// without regard to case, sorted: two or more are files that a name matched
// case-blind cannot tell apart.
std::vector<std::string> Same_Name_Files(const std::string& Path);

// A plain file or folder name, safe to join to a path: not empty, no "\" or
// "/", no drive (":"), not "." or "..", no control characters.
bool Is_Plain_Name(const std::string& Name);

// Names of the sub-folders of a folder, as on disk; at most Max_Entries
// directory entries are looked at. Empty when the folder cannot be listed.
std::vector<std::string> List_Sub_Folders(const std::string& Path, size_t Max_Entries);

// Creates the folder and any missing parents. True when it exists afterwards.
bool Create_Folder(const std::string& Path);

// Whole file as bytes. False when it is missing, is a folder, cannot be read
// or is longer than Max_Size bytes.
bool Read_Text_File(const std::string& Path, std::string& Content,
                    uint64_t Max_Size = Max_Text_File_Size());

// Lines of a text: a line ends at a line feed, and a carriage return right
// before it is not part of the line. A text ending in a line feed has no
// empty last line.
std::vector<std::string> Split_Text_Lines(const std::string& Content);
bool Read_Text_Lines(const std::string& Path, std::vector<std::string>& Lines);

// The program file and its parameters, as the start-up received them.
// Param_Str (0) is the program file; 1..Param_Count () the parameters; an
// index beyond them gives an empty text.
void Set_Program_Arguments(int Argc, const char* const* Argv);
void Set_Program_Arguments(const std::vector<std::string>& Arguments);  // [0] is the program
int32_t Param_Count();
std::string Param_Str(int32_t Index);

// Folder of the running program file, with a trailing "/"; taken as it is.
std::string Executable_Folder();
