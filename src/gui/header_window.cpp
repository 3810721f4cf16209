#include "gui/header_window.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>

#include "app/pfilz_ozadeds.h"
#include "app/resource_text.h"
#include "app/system_settings.h"
#include "app/user_interface.h"
#include "gui/texts.h"
#include "section/char_table.h"
#include "store/kvtpio.h"
#include "store/project_format.h"

namespace kvt::gui {
namespace {

// Header text (DOS code page, 0x0E line breaks) as the panes show it.
QString fromDos(const std::string& dos) {
  QString text = fromWindows1252(section::CharTable::instance().dosToWindows(dos));
  text.replace(QChar(0x0E), QLatin1Char('\n'));
  return text;
}

// A pane's text back into header text.
std::string toDos(const QString& text) {
  std::string win;
  win.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    if (c == QLatin1Char('\n')) {
      win.push_back('\x0E');
      continue;
    }
    const char16_t u = c.unicode();
    char byte = '?';
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
      byte = static_cast<char>(u);
    } else {
      for (int b = 0x80; b < 0xA0; ++b) {
        if (fromWindows1252(std::string(1, static_cast<char>(b))).at(0) == c) byte = static_cast<char>(b);
      }
    }
    win.push_back(byte);
  }
  return section::CharTable::instance().windowsToDos(win);
}

QString linesText(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& l : lines) out << fromDos(l);
  return out.join(QLatin1Char('\n'));
}

QString projectName(const store::KVTPIO& store, int slot) {
  const auto* record = store.projectRecord(slot);
  if (record == nullptr) return {};
  std::string name;
  for (std::size_t i = 0; i < store::kProjectNameSize && (*record)[store::kProjectName + i] != 0; ++i) {
    name.push_back(static_cast<char>((*record)[store::kProjectName + i]));
  }
  return fromWindows1252(name);
}

QFont fixedFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

}  // namespace

// A field pane: as large as its box, so that the panes stand as the boxes
// do on the header.
class FieldPane : public QPlainTextEdit {
 public:
  QSize sizeHint() const override { return hint; }
  QSize hint{80, 40};
};

namespace {

}  // namespace

HeaderWindow::HeaderWindow(store::KVTPIO& store, app::PFilzOzadeds& lists, app::SystemSettings& settings,
                           app::UserInterface& ui, int handle, QWidget* parent)
    : QMdiSubWindow(parent), store_(store), lists_(lists), settings_(settings), ui_(ui), handle_(handle) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("headerWindow"));
  setWindowTitle(uiText(app::kResHeaderWindowTitle, projectName(store_, lists_.slot())));
  setWindowIcon(QIcon(QStringLiteral(":/icons/project.svg")));
  // Ctrl+W is the main window's Close, which closes this window when it is
  // the active one; the system menu's own key for it would make the key
  // ambiguous, and then it does nothing.
  if (QMenu* menu = systemMenu()) {
    for (QAction* a : menu->actions()) {
      if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W))) a->setShortcuts({});
    }
  }
  editor_.setSectionLayouts(settings_.flag(app::Setting::ViewHeaderSectionLayout));
  editor_.sendEvent = [this](int code, std::string_view text) { lists_.HeaderEvent(code, text); };
  editor_.storeLayout = [this](const header::HeaderLayout& layout) { lists_.storeProjectLayout(layout); };
  const QFontMetrics fm(fixedFont());
  charWidth_ = std::max(1, fm.horizontalAdvance(QLatin1Char('n')));
  lineHeight_ = std::max(1, fm.lineSpacing());
  measureHeaderWidth();
  loadLayout();
}

void HeaderWindow::measureHeaderWidth() {
  const auto* record = store_.projectRecord(lists_.slot());
  const store::ParagraphFormat format =
      record != nullptr ? store::decodeParagraphFormat(record->data() + store::kProjectFormat) : store::ParagraphFormat{};
  const int pageWidth = (format.lineLength & 0x7FFF) > 0 ? (format.lineLength & 0x7FFF) : 660;
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) {
    // No printer: the page width of the project at the section's own pitch
    // (660 hundredths of an inch hold 72 columns).
    editor_.setHeaderWidth(std::clamp((pageWidth * 72 + 330) / 660, 1, header::kMaxHeaderColumns));
    widthSource_ = uiText(app::kResHeaderWidthPage);
    return;
  }
  QPrinter printer(info, QPrinter::HighResolution);
  QFont font(QString::fromStdString(format.font.empty() ? std::string("Courier New") : format.font));
  font.setPointSizeF(format.charSize > 0 ? format.charSize : 11);
  const QFontMetrics fm(font, &printer);
  const int n = fm.horizontalAdvance(QLatin1Char('n'));
  if (n <= 0 || printer.logicalDpiX() <= 0) {
    (void)ui_.messageBox(uiText(app::kResHeaderFontFailed).toStdString(), app::kButtonsOk, app::kIconWarning);
    widthSource_ = uiText(app::kResHeaderWidthPrinter, info.printerName());
    return;
  }
  editor_.setHeaderWidth(std::clamp(pageWidth * printer.logicalDpiX() / (n * 100), 1, header::kMaxHeaderColumns));
  widthSource_ = uiText(app::kResHeaderWidthPrinter, info.printerName());
}

void HeaderWindow::loadLayout() {
  const header::HeaderLayout layout = app::headerWindowLayout(
      store_, lists_.slot(), handle_, settings_.flag(app::Setting::ViewHeaderSectionLayout));
  app::HeaderEditor::Texts texts{};
  if (handle_ != store::kNoSection) {
    const app::HeaderPreview p = lists_.headerPreview(handle_);
    if (p.ok) texts = p.fields;
  }
  if (texts[header::kFieldProject].empty()) {
    const QString name = projectName(store_, lists_.slot());
    texts[header::kFieldProject] = toDos(name);
  }
  if (texts[header::kFieldNumber].empty()) texts[header::kFieldNumber] = "Section";
  if (texts[header::kFieldPage].empty()) texts[header::kFieldPage] = "Page  1";
  const int oldStyle = editor_.style();
  editor_.load(layout, texts);
  if (body_ == nullptr || oldStyle != editor_.style()) build();
  showState();
}

void HeaderWindow::build() {
  panes_.clear();
  splitters_.clear();
  auto* body = new QWidget;
  auto* outer = new QVBoxLayout(body);
  outer->setContentsMargins(4, 4, 4, 4);
  auto* top = new QSplitter(Qt::Horizontal);
  top_ = top;
  top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  top->setChildrenCollapsible(false);

  // The control pane.
  auto* controls = new QWidget;
  controls->setObjectName(QStringLiteral("headerControls"));
  auto* cl = new QVBoxLayout(controls);
  cl->setContentsMargins(0, 0, 0, 0);
  first_ = new QPushButton;
  first_->setObjectName(QStringLiteral("headerButton1132"));
  second_ = new QPushButton;
  second_->setObjectName(QStringLiteral("headerButton1131"));
  undo_ = new QPushButton(uiText(app::kResHeaderUndo));
  undo_->setObjectName(QStringLiteral("headerUndo"));
  for (QPushButton* b : {first_, second_}) b->setToolTip(uiText(app::kResHeaderResizeHint));
  connect(first_, &QPushButton::clicked, this, &HeaderWindow::pressChange);
  connect(second_, &QPushButton::clicked, this, &HeaderWindow::pressResize);
  connect(undo_, &QPushButton::clicked, this, [this] {
    const app::HeaderChangeRecord record = lists_.lastHeaderChange();
    (void)lists_.undoHeaderChange();
    if (!record.versions.empty()) handle_ = record.versions.front().first;
    loadLayout();
  });
  ruler_ = new FieldPane;
  ruler_->setObjectName(QStringLiteral("lineRuler"));
  ruler_->setReadOnly(true);
  ruler_->setFocusPolicy(Qt::NoFocus);
  ruler_->setFont(fixedFont());
  ruler_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(192, 192, 192); }"));
  ruler_->setFixedWidth(charWidth_ * 3 + 12);
  ruler_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ruler_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(first_);
  buttons->addWidget(second_);
  buttons->addWidget(undo_);
  buttons->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(ruler_);
  row->addLayout(buttons);
  cl->addLayout(row);
  top->addWidget(controls);

  const auto makePane = [this](int field) {
    auto* p = new FieldPane;
    p->setObjectName(QStringLiteral("field%1").arg(field));
    p->setFont(fixedFont());
    p->setLineWrapMode(QPlainTextEdit::NoWrap);
    p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p->setTabChangesFocus(true);
    p->setMinimumSize(charWidth_ * 2 + 12, lineHeight_ + 12);
    p->installEventFilter(this);
    connect(p, &QPlainTextEdit::textChanged, this, [this, field] { paneEdited(field); });
    panes_[field] = p;
    return p;
  };
  const auto makeSplitter = [this](Qt::Orientation o, const char* name) {
    auto* s = new QSplitter(o);
    s->setObjectName(QLatin1String(name));
    s->setChildrenCollapsible(false);
    s->setHandleWidth(6);
    connect(s, &QSplitter::splitterMoved, this, [this, s](int, int index) { splitterMoved(s, index); });
    splitters_.push_back(s);
    return s;
  };
  if (editor_.style() == header::kColumnStyle) {
    QSplitter* h = makeSplitter(Qt::Horizontal, "Hrzontal");
    h->addWidget(makePane(header::kFieldProject));
    h->addWidget(makePane(header::kFieldTitle));
    QSplitter* v = makeSplitter(Qt::Vertical, "VertFill");
    for (int f : {header::kFieldNumber, header::kFieldPage, header::kFieldDate}) v->addWidget(makePane(f));
    h->addWidget(v);
    top->addWidget(h);
  } else {
    QSplitter* v = makeSplitter(Qt::Vertical, "Vertical");
    const std::pair<int, int> rows[] = {{header::kFieldDate, header::kFieldNumber},
                                        {header::kFieldProject, header::kFieldTitle},
                                        {header::kFieldProject2, header::kFieldPage}};
    const char* names[] = {"Hrz1ntal", "Hrz2ntal", "Hrz3ntal"};
    for (int i = 0; i < 3; ++i) {
      QSplitter* h = makeSplitter(Qt::Horizontal, names[i]);
      h->addWidget(makePane(rows[i].first));
      h->addWidget(makePane(rows[i].second));
      v->addWidget(h);
    }
    top->addWidget(v);
  }
  top->setStretchFactor(1, 1);
  outer->addWidget(top);

  auto* wholeLabel = new QLabel(uiText(app::kResHeaderWholeView));
  whole_ = new QPlainTextEdit;
  whole_->setObjectName(QStringLiteral("wholeHeader"));
  whole_->setReadOnly(true);
  whole_->setFont(fixedFont());
  whole_->setLineWrapMode(QPlainTextEdit::NoWrap);
  wholeLabel->setBuddy(whole_);
  info_ = new QLabel;
  info_->setObjectName(QStringLiteral("headerInfo"));
  info_->setWordWrap(true);
  outer->addWidget(wholeLabel);
  outer->addWidget(whole_);
  outer->addWidget(info_);
  outer->addStretch(1);
  setWidget(body);
  body_ = body;
  // Room for the control pane and the header's columns side by side.
  const int columns = std::max<int>(editor_.layout().width, 72);
  resize(controls->sizeHint().width() + columns * charWidth_ + 24 * 3 + 40, lineHeight_ * 10 + 170);
}

QPlainTextEdit* HeaderWindow::pane(int field) const {
  const auto it = panes_.find(field);
  return it == panes_.end() ? nullptr : it->second;
}

void HeaderWindow::showState() {
  showing_ = true;
  const bool changing = editor_.mode() == app::HeaderMode::kChanging;
  const bool resizing = editor_.mode() == app::HeaderMode::kResizing;
  first_->setText(uiText(editor_.firstButtonText()));
  second_->setText(uiText(editor_.secondButtonText()));
  undo_->setEnabled(editor_.mode() == app::HeaderMode::kViewing && lists_.canUndoHeaderChange());
  ruler_->setPlainText(QString::fromStdString(editor_.lineRuler()));
  for (const auto& [field, p] : panes_) {
    // Only the texts a change carries to the sections can be typed.
    const bool typed = field == header::kFieldProject || field == header::kFieldDate ||
                       (field == header::kFieldProject2 && editor_.style() == header::kRowStyle);
    p->setReadOnly(!(changing && typed));
    const QString text = fromDos(editor_.paneText(field));
    if (p->toPlainText() != text) p->setPlainText(text);
    const header::FieldBox& b = editor_.layout().box(field);
    p->setToolTip(QStringLiteral("(%1,%2 - %3,%4)").arg(b.firstColumn).arg(b.firstLine).arg(b.lastColumn).arg(b.lastLine));
  }
  whole_->setPlainText(linesText(editor_.wholeHeader()));
  whole_->setFixedHeight(lineHeight_ * std::max<int>(editor_.layout().height, 1) + 14);
  for (QSplitter* s : splitters_) {
    for (int i = 1; i < s->count(); ++i) s->handle(i)->setEnabled(resizing);
  }
  QString info = uiText(app::kResHeaderWidthInfo, QString::number(editor_.headerWidth()), widthSource_);
  if (resizing) info += QStringLiteral("\n") + uiText(app::kResHeaderResizeHint);
  info_->setText(info);
  applySizes();
  showing_ = false;
}

void HeaderWindow::applySizes() {
  const int pad = 12;
  for (QSplitter* s : splitters_) {
    QList<int> sizes;
    for (int i = 0; i < s->count(); ++i) {
      QWidget* w = s->widget(i);
      // The field a pane or a nested splitter stands for.
      int field = 0;
      for (const auto& [f, p] : panes_) {
        if (p == w || (w != nullptr && w->isAncestorOf(p) && field == 0)) field = f;
      }
      if (field == 0) {
        sizes << 100;
        continue;
      }
      const header::FieldBox& b = editor_.layout().box(field);
      if (s->orientation() == Qt::Horizontal) {
        sizes << b.width() * charWidth_ + pad;
      } else {
        const int extra = editor_.mode() == app::HeaderMode::kResizing ? 1 : 0;
        sizes << (std::max(b.lineCount(), 1) + extra) * lineHeight_ + pad;
      }
    }
    s->setSizes(sizes);
  }
  // The field panes are as tall as the header's lines, no taller.
  const int extra = editor_.mode() == app::HeaderMode::kResizing ? 1 : 0;
  const auto height = [&](int field) {
    return (std::max(editor_.layout().box(field).lineCount(), 1) + extra) * lineHeight_ + pad;
  };
  int total = 0;
  if (editor_.style() == header::kColumnStyle) {
    total = height(header::kFieldNumber) + height(header::kFieldPage) + height(header::kFieldDate) + 12;
    total = std::max(total, height(header::kFieldProject));
  } else {
    total = height(header::kFieldDate) + height(header::kFieldProject) + height(header::kFieldProject2) + 12;
  }
  for (const auto& [field, p] : panes_) {
    const header::FieldBox& b = editor_.layout().box(field);
    static_cast<FieldPane*>(p)->hint = QSize(b.width() * charWidth_ + pad, height(field));
    p->updateGeometry();
  }
  if (top_ != nullptr) top_->setFixedHeight(std::max(total, first_->sizeHint().height() * 4));
}

void HeaderWindow::splitterMoved(QSplitter* splitter, int index) {
  if (showing_ || editor_.mode() != app::HeaderMode::kResizing || index < 1) return;
  const auto fieldOf = [this](QWidget* w) {
    for (const auto& [f, p] : panes_) {
      if (p == w) return f;
    }
    // A nested splitter stands for its first pane.
    for (const auto& [f, p] : panes_) {
      if (w != nullptr && w->isAncestorOf(p)) {
        const auto* s = qobject_cast<QSplitter*>(w);
        if (s != nullptr && s->widget(0) == p) return f;
      }
    }
    return 0;
  };
  const int left = fieldOf(splitter->widget(index - 1));
  const int right = fieldOf(splitter->widget(index));
  if (left == 0) return;
  const int size = splitter->sizes().value(index - 1);
  const header::FieldBox& b = editor_.layout().box(left);
  const bool horizontal = splitter->orientation() == Qt::Horizontal;
  const int unit = horizontal ? charWidth_ : lineHeight_;
  const int extra = !horizontal ? 1 : 0;  // the width ruler's line
  const int now = horizontal ? b.width() : b.lineCount();
  const int wanted = std::max(1, static_cast<int>(std::lround(static_cast<double>(size - 12) / unit)) - extra);
  const int delta = wanted - now;
  if (delta == 0) return;
  bool done = horizontal ? editor_.resize(left, delta, 0) : editor_.resize(left, 0, delta);
  if (!done && right != 0) done = horizontal ? editor_.resize(right, -delta, 0) : editor_.resize(right, 0, -delta);
  showState();
}

void HeaderWindow::paneEdited(int field) {
  if (showing_) return;
  QPlainTextEdit* p = pane(field);
  if (p == nullptr || editor_.mode() != app::HeaderMode::kChanging) return;
  QString text = p->toPlainText();
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);  // the padding lines
  if (editor_.setText(field, toDos(text))) {
    showing_ = true;
    whole_->setPlainText(linesText(editor_.wholeHeader()));
    showing_ = false;
  }
}

void HeaderWindow::afterButton(app::HeaderButtonResult result) {
  switch (result) {
    case app::HeaderButtonResult::kWarned:
      (void)ui_.messageBox(uiText(app::kResHeaderSectionLayouts).toStdString(), app::kButtonsOk, app::kIconWarning);
      return;
    case app::HeaderButtonResult::kRefused:
      (void)ui_.messageBox(uiText(app::kResHeaderResizeRefused).toStdString(), app::kButtonsOk, app::kIconWarning);
      return;
    case app::HeaderButtonResult::kChangeStarted:
      showState();
      if (QPlainTextEdit* p = pane(header::kFieldProject)) p->setFocus();
      return;
    case app::HeaderButtonResult::kResizeStarted:
      showState();
      if (QPlainTextEdit* p = pane(header::kFieldProject)) p->setFocus();
      return;
    case app::HeaderButtonResult::kApplied:
      // A layout change the person declined in the preview put the project's
      // previous layout back: show what the project has now.
      if (lists_.lastHeaderChange().versions.empty()) {
        loadLayout();
        return;
      }
      showState();
      return;
    case app::HeaderButtonResult::kCancelled:
      showState();
      return;
  }
}

void HeaderWindow::pressChange() {
  const bool resizing = editor_.mode() == app::HeaderMode::kResizing;
  const app::HeaderButtonResult result = editor_.firstButton();
  // A new layout, applied or declined in the preview (which puts the
  // previous one back): the window shows the layout the project has now.
  if (result == app::HeaderButtonResult::kApplied && resizing) {
    loadLayout();
    return;
  }
  afterButton(result);
}

void HeaderWindow::pressResize() { afterButton(editor_.secondButton()); }

void HeaderWindow::showSection(int handle) {
  handle_ = handle;
  if (settings_.flag(app::Setting::ViewHeaderSectionLayout)) {
    loadLayout();
    return;
  }
  const app::HeaderPreview p = lists_.headerPreview(handle);
  if (!p.ok) return;
  editor_.showTexts(p.fields);
  showState();
}

void HeaderWindow::closeWithoutAsking() {
  closing_ = true;
  close();
}

void HeaderWindow::closeEvent(QCloseEvent* event) {
  if (!closing_ && editor_.changed()) {
    const int answer = ui_.messageBox(uiText(app::kResHeaderAskSave).toStdString(), app::kButtonsYesNoCancel,
                                      app::kIconQuestion);
    if (answer == app::kAnswerCancel) {
      event->ignore();
      return;
    }
    if (answer == app::kAnswerYes) {
      const app::HeaderButtonResult r = editor_.firstButton();
      if (r == app::HeaderButtonResult::kRefused) {
        afterButton(r);
        event->ignore();
        return;
      }
    }
  }
  QMdiSubWindow::closeEvent(event);
}

bool HeaderWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    int field = 0;
    for (const auto& [f, p] : panes_) {
      if (p == watched) field = f;
    }
    if (field != 0 && editor_.mode() == app::HeaderMode::kResizing && (key->modifiers() & Qt::ControlModifier)) {
      int columns = 0;
      int lines = 0;
      switch (key->key()) {
        case Qt::Key_Left: columns = -1; break;
        case Qt::Key_Right: columns = 1; break;
        case Qt::Key_Up: lines = -1; break;
        case Qt::Key_Down: lines = 1; break;
        default: break;
      }
      if (columns != 0 || lines != 0) {
        if (editor_.resize(field, columns, lines)) showState();
        return true;
      }
    }
    if (field != 0 && editor_.mode() != app::HeaderMode::kViewing) {
      if (key->key() == Qt::Key_Escape) {
        pressResize();  // Cancel
        return true;
      }
      if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
        pressChange();  // OK
        return true;
      }
    }
  }
  return QMdiSubWindow::eventFilter(watched, event);
}

bool confirmHeaderChange(const app::HeaderChangePreview& preview, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("headerChangePreview"));
  dialog.setWindowTitle(uiText(app::kResHeaderPreviewTitle));
  auto* layout = new QVBoxLayout(&dialog);
  auto* listLabel = new QLabel(uiText(app::kResHeaderPreviewSections, QString::number(preview.sections.size())));
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("previewSections"));
  for (const auto& s : preview.sections) {
    list->addItem(QString::fromStdString(s.number) + QStringLiteral("   ") + fromWindows1252(s.title));
  }
  list->setMaximumHeight(list->sizeHintForRow(0) * std::min<int>(8, std::max<int>(1, list->count())) + 8);
  listLabel->setBuddy(list);
  layout->addWidget(listLabel);
  layout->addWidget(list);
  if (preview.sampleHandle != store::kNoSection) {
    QString number;
    for (const auto& s : preview.sections) {
      if (s.handle == preview.sampleHandle) number = QString::fromStdString(s.number);
    }
    const QFontMetrics fm(fixedFont());
    for (const auto& [resource, lines] : {std::pair{app::kResHeaderPreviewNow, &preview.oldHeader},
                                          std::pair{app::kResHeaderPreviewNew, &preview.newHeader}}) {
      auto* label = new QLabel(uiText(resource, number));
      auto* view = new QPlainTextEdit(linesText(*lines));
      view->setReadOnly(true);
      view->setFont(fixedFont());
      view->setLineWrapMode(QPlainTextEdit::NoWrap);
      view->setMinimumWidth(fm.horizontalAdvance(QString(74, QLatin1Char('n'))) + 24);
      view->setFixedHeight(fm.lineSpacing() * std::max<int>(3, static_cast<int>(lines->size())) + 14);
      label->setBuddy(view);
      layout->addWidget(label);
      layout->addWidget(view);
    }
  }
  auto* box = new QDialogButtonBox;
  QPushButton* apply = box->addButton(uiText(app::kResHeaderPreviewApply), QDialogButtonBox::AcceptRole);
  box->addButton(QDialogButtonBox::Cancel);
  apply->setDefault(true);
  QObject::connect(box, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(box);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace kvt::gui
