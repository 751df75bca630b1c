#pragma once
// Owner-drawn list rows of the editor: each row 36 pixels high, painted on
// black (teal when selected) by the list's owner from the row's text.
#include <QStyledItemDelegate>

#include <functional>

#include "platform/Canvas.h"

class QListWidget;

namespace Map_Editor {

// Paints a row: the canvas is the row's size, already filled.
using TRow_Painter = std::function<void(TCanvas& Canvas, const QString& Text, bool Selected)>;

class TPicture_Row_Delegate : public QStyledItemDelegate {
public:
  TPicture_Row_Delegate(QObject* Owner, TRow_Painter Painter);
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
  TRow_Painter Row_Painter;
};

// A black list of 36-pixel rows that Painter draws.
void Make_Picture_List(QListWidget* List, TRow_Painter Painter);

inline constexpr TColour Row_Selected_Colour = 0x808000;  // teal

}  // namespace Map_Editor
