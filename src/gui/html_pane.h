// `KVTHTMLView`: the project window's HTML pane. It shows a page file (at
// first the welcome page of the data folder, then the comparison pages of
// the division tree) and offers to open the same page in the person's own
// browser.
#pragma once

#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolButton;

namespace kvt::gui {

class KVTHTMLView : public QWidget {
  Q_OBJECT

 public:
  explicit KVTHTMLView(QWidget* parent = nullptr);

  // Shows a page file with a caption over it (the section compared).
  void showPage(const QString& path, const QString& caption = QString());
  const QString& page() const { return page_; }
  QTextBrowser* browser() const { return browser_; }

 signals:
  // The person asked to open the page in the browser.
  void openInBrowser(const QString& path);

 private:
  QLabel* caption_ = nullptr;
  QToolButton* external_ = nullptr;
  QTextBrowser* browser_ = nullptr;
  QString page_;
};

}  // namespace kvt::gui
