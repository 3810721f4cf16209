// The drag of sections between project windows as the person sees it: the
// main window's drag state (kvt_app's SectionDrag) and the drag image, a
// small picture of the sections and their count that follows the pointer
// wherever it goes until a click drops it. Esc ends the drag.
#pragma once

#include <QObject>
#include <QPointer>

#include "app/copy_sections.h"

class QLabel;
class QWidget;

namespace kvt::gui {

class SectionDragger : public QObject {
  Q_OBJECT

 public:
  explicit SectionDragger(QObject* parent = nullptr);
  ~SectionDragger() override;

  app::SectionDrag& state() { return state_; }
  // Shows the drag image for the marked versions at the pointer and
  // follows it.
  void start(int count);
  // Removes the image (after a drop, or when the drag ends).
  void stop();
  bool imageShown() const;

 signals:
  // Esc while dragging: the drag ended without copying.
  void cancelled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();

  app::SectionDrag state_;
  QPointer<QLabel> image_;
  bool filtering_ = false;
};

}  // namespace kvt::gui
