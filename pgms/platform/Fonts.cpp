#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>

#include <map>
#include <utility>

#include "platform/Files.h"
#include "platform/QtBridge.h"

namespace {

struct TGame_Face {
  const char* Face;
  const char* File;  // the game's own file for it; null: a system face
};

// The fourth file holds no face the drawing code names; it is installed
// all the same when present.
constexpr TGame_Face Game_Faces[] = {
    {"Futurist small", "FutSml.fon"},
    {"Futurist Medium", "FutMed.fon"},
    {nullptr, "orqblk1l.fon"},
    {"Orq Text Button", "orqtxbtn.fon"},
    {"Small Fonts", nullptr},
};

constexpr const char* Replacement_Family = "DejaVu Sans Condensed";

struct TFont_State {
  std::vector<int> Installed;  // application font ids
  std::map<std::string, std::string> Mapped;
  // Pixel size that gives a cell height, by face and height.
  std::map<std::pair<std::string, int32_t>, int32_t> Cell_Sizes;
};

TFont_State& State() {
  static TFont_State The_State;
  return The_State;
}

// Installs a font file; the family it brings, or "" when it did not load.
// Of several names a file gives ("DejaVu Sans", "DejaVu Sans Condensed"),
// the longest is the one naming exactly this file's face.
QString Install_Font(const std::string& Path) {
  if (!File_Exists(Path)) return QString();
  const int Id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(Disk_Path(Path).c_str()));
  if (Id < 0) return QString();
  State().Installed.push_back(Id);
  QString Best;
  for (const QString& Family : QFontDatabase::applicationFontFamilies(Id))
    if (Family.size() > Best.size()) Best = Family;
  return Best;
}

}  // namespace

std::string Replacement_Font_File() { return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"; }

bool Load_Game_Fonts(const std::string& Fonts_Folder, const TPath_Resolver& Resolve) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  Unload_Game_Fonts();
  QString Replacement = Install_Font(Replacement_Font_File());
  if (Replacement.isEmpty()) Replacement = Replacement_Family;  // perhaps known to the system
  for (const TGame_Face& Game_Face : Game_Faces) {
    QString Family;
    if (Game_Face.File) {
      const std::string Path = Fonts_Folder + Game_Face.File;
      Family = Install_Font(Resolve ? Resolve(Path) : Path);
    }
    if (!Game_Face.Face) continue;
    if (Family.isEmpty()) Family = Replacement;
    QFont::removeSubstitutions(Game_Face.Face);
    QFont::insertSubstitution(Game_Face.Face, Family);
    State().Mapped[Game_Face.Face] = From_QString(Family);
  }
  return true;
}

void Unload_Game_Fonts() {
  TFont_State& S = State();
  // After the application has gone its fonts went with it.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    for (const auto& [Face, Family] : S.Mapped) QFont::removeSubstitutions(To_QString(Face));
    for (int Id : S.Installed) QFontDatabase::removeApplicationFont(Id);
  }
  S = TFont_State();
}

std::string Mapped_Font_Face(const std::string& Face) {
  const auto Found = State().Mapped.find(Face);
  return Found == State().Mapped.end() ? std::string() : Found->second;
}

int32_t Font_Pixel_Size(int32_t Points) {
  const int64_t Pixels = (static_cast<int64_t>(Points) * 96 + 36) / 72;
  return Pixels < 1 ? 1 : static_cast<int32_t>(Pixels);
}

QFont To_QFont(const TFont& Font) {
  QFont Result(To_QString(Font.Name));
  Result.setStyleStrategy(QFont::NoAntialias);
  Result.setWeight(Font.Bold ? QFont::Bold : QFont::Normal);
  Result.setStyle(QFont::StyleNormal);
  if (Font.Height <= 0) {
    Result.setPixelSize(Font.Size > 0 ? Font_Pixel_Size(Font.Size) : Font_Pixel_Size(8));
    return Result;
  }
  // A cell height: the largest pixel size whose cell fits it.
  int32_t& Known = State().Cell_Sizes[{Font.Name, Font.Height}];
  if (Known == 0) {
    Known = Font.Height;
    for (; Known > 1; --Known) {
      Result.setPixelSize(Known);
      if (QFontMetrics(Result).height() <= Font.Height) break;
    }
  }
  Result.setPixelSize(Known);
  return Result;
}
