/*
 * Paints list rows through a callback. The delegate fills an off-screen bitmap with the row's
 * background, lets the callback draw on it and copies the result to the list.
 */
#include "MapItemPainting.h"

#include <QListWidget>
#include <QPainter>

#include "platform/QtBridge.h"

namespace Map_Editor {

TPicture_Row_Delegate::TPicture_Row_Delegate(QObject* Owner, TRow_Painter Painter)
    : QStyledItemDelegate(Owner), Row_Painter(std::move(Painter)) {}

void TPicture_Row_Delegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option,
                                  const QModelIndex& Index) const {
  const QRect Area = Option.rect;
  // A row without area has no bitmap to draw.
  if (Area.width() <= 0 || Area.height() <= 0) return;
  // With a bitmap per row the callback draws from (0, 0), wherever the row stands in the list.
  TBitmap Row(Area.width(), Area.height());
  TCanvas& Canvas = Row.Canvas();
  const bool Selected = Option.state & QStyle::State_Selected;
  Canvas.Brush = TBrush{Selected ? Row_Selected_Colour : Colours::Black, TBrush_Style::Solid};
  Canvas.Fill_Rect(TRect{0, 0, Area.width(), Area.height()});
  Row_Painter(Canvas, Index.data().toString(), Selected);
  Painter->drawImage(Area.topLeft(), Bitmap_Image(Row));
}

QSize TPicture_Row_Delegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex&) const {
  return QSize(Option.rect.width(), 36);
}

void Make_Picture_List(QListWidget* List, TRow_Painter Painter) {
  // A list does not take ownership of its delegate; having the list as parent frees it.
  List->setItemDelegate(new TPicture_Row_Delegate(List, std::move(Painter)));
  // Every row has the same height, so the list may measure just one.
  List->setUniformItemSizes(true);
  QPalette Colours = List->palette();
  Colours.setColor(QPalette::Base, Qt::black);
  List->setPalette(Colours);
}

}  // namespace Map_Editor
