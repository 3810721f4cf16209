#include "gui/section_drag.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace kvt::gui {

SectionDragger::SectionDragger(QObject* parent) : QObject(parent) {}

SectionDragger::~SectionDragger() { stop(); }

void SectionDragger::start(int count) {
  stop();
  // The image: the list's section picture, a second one behind it when
  // several versions go, and the count beside them.
  QPixmap picture(72, 32);
  picture.fill(Qt::transparent);
  {
    QPainter p(&picture);
    const QIcon icon(QStringLiteral(":/list/01.svg"));
    if (count > 1) icon.paint(&p, QRect(6, 2, 24, 24));
    icon.paint(&p, QRect(0, 6, 24, 24));
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(20, 60, 140));
    p.drawText(QRect(32, 0, 40, 32), Qt::AlignLeft | Qt::AlignVCenter, QString::number(count));
  }
  image_ = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  image_->setObjectName(QStringLiteral("sectionDragImage"));
  image_->setAttribute(Qt::WA_TransparentForMouseEvents);
  image_->setAttribute(Qt::WA_ShowWithoutActivating);
  image_->setAttribute(Qt::WA_DeleteOnClose);
  image_->setPixmap(picture);
  image_->setFixedSize(picture.size());
  image_->setWindowOpacity(0.85);
  follow();
  image_->show();
  if (!filtering_) {
    qApp->installEventFilter(this);
    filtering_ = true;
  }
}

void SectionDragger::stop() {
  if (filtering_) {
    qApp->removeEventFilter(this);
    filtering_ = false;
  }
  if (image_ != nullptr) image_->close();
  image_ = nullptr;
}

bool SectionDragger::imageShown() const { return image_ != nullptr && image_->isVisible(); }

void SectionDragger::follow() {
  if (image_ != nullptr) image_->move(QCursor::pos() + QPoint(12, 12));
}

bool SectionDragger::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    follow();
  } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
             state_.active() && QApplication::activeModalWidget() == nullptr) {
    // Esc in a dialog opened meanwhile closes that dialog, not the drag.
    state_.cancel();
    stop();
    emit cancelled();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kvt::gui
