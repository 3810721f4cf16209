#include "gui/splash.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace kvt::gui {
namespace {

QPixmap splashPixmap(const QString& caption, const QString& line) {
  const QSize size(480, 260);
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, 0, size.height());
  band.setColorAt(0, QColor(0x2b, 0x4c, 0x7e));
  band.setColorAt(1, QColor(0x1b, 0x30, 0x52));
  p.fillRect(QRect(0, 0, size.width(), size.height()), band);
  QIcon(QStringLiteral(":/icons/kvtpro.svg")).paint(&p, QRect(32, 64, 96, 96));
  p.setPen(Qt::white);
  QFont big = QApplication::font();
  big.setPointSize(20);
  big.setBold(true);
  p.setFont(big);
  p.drawText(QRect(150, 70, 320, 40), Qt::AlignLeft | Qt::AlignVCenter, caption);
  QFont small = QApplication::font();
  small.setPointSize(11);
  p.setFont(small);
  p.drawText(QRect(150, 115, 320, 30), Qt::AlignLeft | Qt::AlignVCenter, line);
  p.setPen(QColor(255, 255, 255, 160));
  p.drawText(QRect(150, 200, 320, 24), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Version %1").arg(QCoreApplication::applicationVersion()));
  return pixmap;
}

}  // namespace

Splash::Splash(const QString& caption, const QString& line, const QElapsedTimer& sinceStart)
    : QSplashScreen(splashPixmap(caption, line)) {
  setObjectName(QStringLiteral("splash"));
  setAttribute(Qt::WA_DeleteOnClose);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->geometry().center() - rect().center());
  }
  const qint64 left = kShowMs - sinceStart.elapsed();
  QTimer::singleShot(static_cast<int>(std::max<qint64>(0, left)), this, &QWidget::close);
  qApp->installEventFilter(this);
}

Splash::~Splash() { qApp->removeEventFilter(this); }

bool Splash::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
      close();
      break;
    default:
      break;
  }
  return QSplashScreen::eventFilter(watched, event);
}

}  // namespace kvt::gui
