#include "gui/html_pane.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/resource_text.h"
#include "gui/texts.h"

namespace kvt::gui {

KVTHTMLView::KVTHTMLView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("htmlPane"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 2, 0);
  caption_ = new QLabel;
  caption_->setObjectName(QStringLiteral("htmlCaption"));
  caption_->setTextFormat(Qt::PlainText);
  caption_->setMinimumWidth(0);
  caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  external_ = new QToolButton;
  external_->setObjectName(QStringLiteral("openInBrowser"));
  external_->setText(uiText(app::kResShowInBrowser));
  external_->setToolTip(QString(uiText(app::kResShowInBrowser)).remove(QLatin1Char('&')));
  external_->setIcon(QIcon(QStringLiteral(":/icons/browser.svg")));
  external_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  external_->setAutoRaise(true);
  external_->setEnabled(false);
  bar->addWidget(caption_, 1);
  bar->addWidget(external_);
  layout->addLayout(bar);
  browser_ = new QTextBrowser;
  browser_->setObjectName(QStringLiteral("htmlBrowser"));
  browser_->setOpenLinks(false);
  browser_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(browser_, 1);
  connect(external_, &QToolButton::clicked, this, [this] {
    if (!page_.isEmpty()) emit openInBrowser(page_);
  });
}

void KVTHTMLView::showPage(const QString& path, const QString& caption) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return;
  // The page is read at once: its file may be replaced by the next one
  // while it is shown.
  const QByteArray bytes = f.readAll();
  // The pane's HTML knows struck text as <s>; the page keeps <strike> for
  // the browsers it is also opened in.
  QString html = fromWindows1252(bytes.toStdString());
  html.replace(QRegularExpression(QStringLiteral("<(/?)strike>"), QRegularExpression::CaseInsensitiveOption),
               QStringLiteral("<\\1s>"));
  browser_->setHtml(html);
  page_ = path;
  caption_->setText(caption);
  external_->setEnabled(true);
}

}  // namespace kvt::gui
