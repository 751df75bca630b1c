/*
 * Stores named numbers and texts through QSettings, with a strict check of the kind on reading.
 * The constructor picks the backing once: the user's own settings while the shared folder text is
 * empty, else an ini file below that folder. Writes stay pending in QSettings until it syncs,
 * which Flush forces so that it can report the outcome.
 */
#include "platform/SettingsStore.h"

#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <limits>

#include "platform/QtBridge.h"

namespace {

std::string& Store_Folder() {
  static std::string Folder;
  return Folder;
}

// Strict decimal within 32 bits: what a number written by this program
// looks like once the file has been read back as text.
bool Decimal_Value(const QString& Text, int32_t& Value) {
  const QByteArray Bytes = Text.toLatin1();
  qsizetype I = 0;
  bool Negative = false;
  if (I < Bytes.size() && (Bytes[I] == '-' || Bytes[I] == '+')) {
    Negative = Bytes[I] == '-';
    ++I;
  }
  // An empty text or a lone sign has no digits and is no number.
  if (I >= Bytes.size()) return false;
  int64_t Magnitude = 0;
  for (; I < Bytes.size(); ++I) {
    const char C = Bytes[I];
    if (C < '0' || C > '9') return false;
    Magnitude = Magnitude * 10 + (C - '0');
    // Checked at each digit, so the 64-bit sum cannot overflow however long the text is. One above
    // the maximum passes here because -2147483648 needs that magnitude; the same digits without a
    // minus are refused below.
    if (Magnitude > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  const int64_t Result = Negative ? -Magnitude : Magnitude;
  if (Result > std::numeric_limits<int32_t>::max()) return false;
  Value = static_cast<int32_t>(Result);
  return true;
}

}  // namespace

// Only stores made afterwards follow the new folder; an open one keeps the file it was constructed
// with.
void Set_Settings_Store_Folder(const std::string& Folder) { Store_Folder() = Folder; }

const std::string& Get_Settings_Store_Folder() { return Store_Folder(); }

struct TSettings_Store::TImpl {
  std::unique_ptr<QSettings> Settings;
};

TSettings_Store::TSettings_Store(const std::string& Organisation, const std::string& Application)
    : Impl(std::make_unique<TImpl>()) {
  const std::string& Folder = Store_Folder();
  if (Folder.empty()) {
    Impl->Settings = std::make_unique<QSettings>(To_QString(Organisation), To_QString(Application));
  } else {
    std::string File = Folder;
    if (File.back() != '/') File += '/';
    File += Organisation + "/" + Application + ".ini";
    Impl->Settings = std::make_unique<QSettings>(To_QString(File), QSettings::IniFormat);
  }
}

TSettings_Store::~TSettings_Store() = default;

bool TSettings_Store::Exists() const { return QFileInfo::exists(Impl->Settings->fileName()); }

bool TSettings_Store::Value_Exists(const std::string& Name) const { return Impl->Settings->contains(To_QString(Name)); }

bool TSettings_Store::Read_Integer(const std::string& Name, int32_t& Value) const {
  const QVariant Stored = Impl->Settings->value(To_QString(Name));
  // A number set in this process is still an Int, but one read back from an ini file arrives as
  // text, so both forms are accepted.
  switch (Stored.typeId()) {
    case QMetaType::Int:
      Value = Stored.toInt();
      return true;
    case QMetaType::QString:
      return Decimal_Value(Stored.toString(), Value);
    default:
      return false;
  }
}

bool TSettings_Store::Read_Text(const std::string& Name, std::string& Value) const {
  const QVariant Stored = Impl->Settings->value(To_QString(Name));
  // QSettings reads an unquoted comma list in an ini file as a string list, which is refused here
  // rather than joined.
  if (Stored.typeId() != QMetaType::QString) return false;
  Value = From_QString(Stored.toString());
  return true;
}

bool TSettings_Store::Writable() const { return Impl->Settings->isWritable(); }

void TSettings_Store::Write_Integer(const std::string& Name, int32_t Value) {
  Impl->Settings->setValue(To_QString(Name), QVariant(static_cast<int>(Value)));
}

void TSettings_Store::Write_Text(const std::string& Name, const std::string& Value) {
  Impl->Settings->setValue(To_QString(Name), QVariant(To_QString(Value)));
}

bool TSettings_Store::Flush() {
  Impl->Settings->sync();
  return Impl->Settings->status() == QSettings::NoError;
}
