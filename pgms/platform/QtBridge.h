#pragma once
// The Qt side of the platform's plain types, for the interface only (the
// engine never includes this header).
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>
#include <string>

#include "platform/Canvas.h"

// Texts are single bytes; Latin-1 carries every byte value there and back.
QString To_QString(const std::string& Text);
std::string From_QString(const QString& Text);

QColor To_QColor(TColour Colour);
TColour From_QRgb(QRgb Rgb);

// The Qt font a game font stands for: its face as mapped by
// platform/Fonts.h, its size in pixels, no antialiasing.
QFont To_QFont(const TFont& Font);

// The picture of a bitmap: 32-bit RGB, opaque; null while the bitmap is
// empty. Changes made here bypass the canvas's change notice.
QImage& Bitmap_Image(TBitmap& Bitmap);
const QImage& Bitmap_Image(const TBitmap& Bitmap);

// The game cursor of that number (platform/Cursors.h); the arrow for a
// number that was never loaded.
QCursor Game_Cursor(int32_t Number);
