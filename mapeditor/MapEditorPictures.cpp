#include "MapEditorPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cstdint>

namespace Map_Editor {

namespace {

// The same starfield every run.
uint32_t Next(uint32_t& State) {
  State = State * 1664525u + 1013904223u;
  return State >> 8;
}

void Draw_Flag(QPainter& P, QColor Colour) {
  P.setPen(QPen(QColor(220, 220, 220), 1));
  P.drawLine(4, 2, 4, 14);
  P.setPen(Qt::NoPen);
  P.setBrush(Colour);
  P.drawPolygon(QPolygon({QPoint(5, 2), QPoint(13, 4), QPoint(5, 7)}));
}

}  // namespace

QPixmap Splash_Picture() {
  QPixmap Picture(600, 400);
  QPainter P(&Picture);
  P.setRenderHint(QPainter::Antialiasing);
  QLinearGradient Sky(0, 0, 600, 400);
  Sky.setColorAt(0, QColor(4, 6, 24));
  Sky.setColorAt(1, QColor(26, 8, 40));
  P.fillRect(Picture.rect(), Sky);
  uint32_t Seed = 20261215u;
  for (int N = 0; N < 420; ++N) {
    const int X = static_cast<int>(Next(Seed) % 600), Y = static_cast<int>(Next(Seed) % 400);
    const int Light = 120 + static_cast<int>(Next(Seed) % 136);
    P.setPen(QColor(Light, Light, std::min(255, Light + 30)));
    P.drawPoint(X, Y);
  }
  // A few systems joined by warp lines, as on the galaxy map.
  const QPointF Systems[] = {{330, 120}, {420, 90}, {500, 160}, {455, 250}, {360, 220}, {540, 300}};
  P.setPen(QPen(QColor(120, 150, 200, 160), 1.2));
  for (int A = 0; A < 5; ++A) P.drawLine(Systems[A], Systems[A + 1]);
  P.drawLine(Systems[4], Systems[0]);
  for (const QPointF& S : Systems) {
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(255, 235, 170));
    P.drawEllipse(S, 3.5, 3.5);
  }
  // A ringed planet low on the left: the ring's far half behind the body,
  // its near half in front.
  const QRectF Ring(150 - 135, 300 - 28, 270, 56);
  const QPen Ring_Pen(QColor(210, 190, 140, 200), 4);
  P.setBrush(Qt::NoBrush);
  P.setPen(Ring_Pen);
  P.drawArc(Ring, 0, 180 * 16);
  QRadialGradient Body(QPointF(150, 300), 90, QPointF(120, 270));
  Body.setColorAt(0, QColor(90, 150, 210));
  Body.setColorAt(1, QColor(10, 30, 70));
  P.setPen(Qt::NoPen);
  P.setBrush(Body);
  P.drawEllipse(QPointF(150, 300), 80, 80);
  P.setBrush(Qt::NoBrush);
  P.setPen(Ring_Pen);
  P.drawArc(Ring, 180 * 16, 180 * 16);
  return Picture;
}

QIcon Tool_Glyph(int N) {
  QPixmap Glyph(16, 16);
  Glyph.fill(Qt::transparent);
  QPainter P(&Glyph);
  P.setRenderHint(QPainter::Antialiasing);
  const QColor Ink(30, 50, 110);
  P.setPen(QPen(Ink, 1.5));
  switch (N) {
    case 0:  // load: an open folder
      P.setBrush(QColor(230, 190, 80));
      P.drawRect(1, 5, 13, 9);
      P.drawLine(3, 5, 5, 2);
      P.drawLine(5, 2, 8, 2);
      break;
    case 1:  // save: a disk
      P.setBrush(QColor(80, 110, 200));
      P.drawRect(2, 2, 12, 12);
      P.setBrush(Qt::white);
      P.drawRect(5, 2, 6, 4);
      break;
    case 2:  // clear: a cross
      P.setPen(QPen(QColor(190, 30, 30), 2.5));
      P.drawLine(3, 3, 13, 13);
      P.drawLine(13, 3, 3, 13);
      break;
    case 3:  // generate: a star
      P.setBrush(QColor(250, 210, 60));
      P.drawPolygon(QPolygon({QPoint(8, 1), QPoint(10, 6), QPoint(15, 7), QPoint(11, 10), QPoint(12, 15),
                              QPoint(8, 12), QPoint(4, 15), QPoint(5, 10), QPoint(1, 7), QPoint(6, 6)}));
      break;
    case 4: {  // regenerate: a star in a turning arrow
      P.drawArc(QRectF(1.5, 1.5, 13, 13), 30 * 16, 300 * 16);
      P.setBrush(Ink);
      P.drawPolygon(QPolygon({QPoint(12, 1), QPoint(15, 5), QPoint(10, 5)}));
      P.setBrush(QColor(250, 210, 60));
      P.drawEllipse(QPointF(8, 8), 2.5, 2.5);
      break;
    }
    case 5:  // specific starting point: a flag with a number
      Draw_Flag(P, QColor(40, 160, 60));
      P.setPen(Ink);
      P.drawText(QRect(7, 7, 9, 9), Qt::AlignCenter, "1");
      break;
    case 6:  // common starting point: a flag
      Draw_Flag(P, QColor(40, 120, 220));
      break;
    case 7:  // remove starting point: a flag and a minus
      Draw_Flag(P, QColor(200, 60, 60));
      P.setPen(QPen(QColor(190, 30, 30), 2));
      P.drawLine(8, 12, 15, 12);
      break;
    case 8:  // arrange windows: three tiles
      P.setBrush(QColor(200, 210, 230));
      P.drawRect(1, 1, 6, 7);
      P.drawRect(1, 9, 6, 6);
      P.drawRect(8, 1, 7, 14);
      break;
    default:  // about
      P.setBrush(QColor(60, 110, 210));
      P.drawEllipse(1, 1, 14, 14);
      P.setPen(Qt::white);
      QFont Font = P.font();
      Font.setBold(true);
      Font.setPixelSize(11);
      P.setFont(Font);
      P.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, "?");
      break;
  }
  return QIcon(Glyph);
}

}  // namespace Map_Editor
