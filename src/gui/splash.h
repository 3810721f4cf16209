// The start-up splash: shown centred, closed at the first idle moment after
// 2500 ms since start-up, or at once on a key press or a mouse button
// anywhere in the program.
#pragma once

#include <QElapsedTimer>
#include <QSplashScreen>

namespace kvt::gui {

class Splash : public QSplashScreen {
  Q_OBJECT

 public:
  // `sinceStart` runs from the start of the process.
  Splash(const QString& caption, const QString& line, const QElapsedTimer& sinceStart);
  ~Splash() override;
  static constexpr int kShowMs = 2500;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kvt::gui
