// The program folder's documents: the text files and the HTML manual are
// copied from docs/, and the PDF manual is printed from the same HTML, so the
// two manuals never say different things.
#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "AssetFiles.h"
#include "Families.h"

namespace {

std::string Read_Whole(const std::filesystem::path& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw std::runtime_error("cannot read " + Path.string());
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

std::string Pdf_Of_Html(const std::string& Html) {
  QTextDocument Document;
  Document.setHtml(QString::fromUtf8(Html.data(), static_cast<qsizetype>(Html.size())));
  QByteArray Bytes;
  {
    QBuffer Out(&Bytes);
    Out.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&Out);
    Writer.setTitle(Document.metaInformation(QTextDocument::DocumentTitle));
    Writer.setCreator("Korvane");
    Writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter));
    Document.print(&Writer);
  }
  if (Bytes.isEmpty()) throw std::runtime_error("the PDF manual came out empty");
  return std::string(Bytes.constData(), static_cast<size_t>(Bytes.size()));
}

}  // namespace

void Generate_Documents(const std::string& Documents_Folder) {
  const std::filesystem::path From = Documents_Folder;
  for (const char* Name : {"readme.txt", "history.txt", "extras.txt"}) Write_File(Name, Read_Whole(From / Name));
  const std::string Manual = Read_Whole(From / "manual.htm");
  Write_File("manual/Orq Manual.htm", Manual);
  Write_File("Orq Manual.pdf", Pdf_Of_Html(Manual));
}
