#include "gui/qt_user_interface.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QMessageBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "gui/export_dialogs.h"
#include "gui/header_window.h"
#include "app/external_entries.h"
#include "gui/external_entry_dialog.h"
#include "gui/print_options_dialog.h"
#include "gui/project_properties_dialog.h"
#include "gui/system_preferences_dialog.h"
#include "gui/structured_section_dialogs.h"
#include "app/resource_text.h"
#include "gui/texts.h"

namespace kvt::gui {

QString qtFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString description = parts[i];
    const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    // The description names the patterns already ("(*.spp)"): Qt reads the
    // patterns from the last parenthesis, so it must hold exactly them.
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open > 0) description = description.left(open).trimmed();
    out << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return out.join(QStringLiteral(";;"));
}

int QtUserInterface::messageBox(std::string_view text, int buttons, int icon) {
  // A message during long work (a document that cannot be added) belongs
  // to the progress display: as its child it stands above it, where the
  // display's own timer would otherwise show it over the message.
  QWidget* owner = parent_;
  if (progress_ != nullptr) {
    if (!progress_->isVisible()) progress_->show();
    owner = progress_;
  }
  QMessageBox box(owner);
  box.setWindowTitle(caption_);
  box.setText(QString::fromStdString(std::string(text)));
  switch (icon) {
    case app::kIconError: box.setIcon(QMessageBox::Critical); break;
    case app::kIconQuestion: box.setIcon(QMessageBox::Question); break;
    case app::kIconWarning: box.setIcon(QMessageBox::Warning); break;
    case app::kIconInfo: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Choice {
    int resource;
    QMessageBox::ButtonRole role;
    int answer;
  };
  std::vector<Choice> choices;
  int defaultAnswer = app::kAnswerOk;
  int escapeAnswer = app::kAnswerOk;
  switch (buttons) {
    case app::kButtonsOkCancel:
      choices = {{app::kResButtonOk, QMessageBox::AcceptRole, app::kAnswerOk},
                 {app::kResButtonCancel, QMessageBox::RejectRole, app::kAnswerCancel}};
      escapeAnswer = app::kAnswerCancel;
      break;
    case app::kButtonsAbortRetryIgnore:
      choices = {{app::kResButtonAbort, QMessageBox::RejectRole, app::kAnswerAbort},
                 {app::kResButtonRetry, QMessageBox::AcceptRole, app::kAnswerRetry},
                 {app::kResButtonIgnore, QMessageBox::DestructiveRole, app::kAnswerIgnore}};
      defaultAnswer = app::kAnswerRetry;
      escapeAnswer = app::kAnswerAbort;
      break;
    case app::kButtonsYesNoCancel:
      choices = {{app::kResButtonYes, QMessageBox::YesRole, app::kAnswerYes},
                 {app::kResButtonNo, QMessageBox::NoRole, app::kAnswerNo},
                 {app::kResButtonCancel, QMessageBox::RejectRole, app::kAnswerCancel}};
      defaultAnswer = app::kAnswerYes;
      escapeAnswer = app::kAnswerCancel;
      break;
    case app::kButtonsYesNo:
      choices = {{app::kResButtonYes, QMessageBox::YesRole, app::kAnswerYes},
                 {app::kResButtonNo, QMessageBox::NoRole, app::kAnswerNo}};
      defaultAnswer = app::kAnswerYes;
      escapeAnswer = app::kAnswerNo;
      break;
    default:
      choices = {{app::kResButtonOk, QMessageBox::AcceptRole, app::kAnswerOk}};
      break;
  }
  std::vector<std::pair<QAbstractButton*, int>> made;
  for (const Choice& c : choices) {
    QPushButton* b = box.addButton(uiText(c.resource), c.role);
    made.emplace_back(b, c.answer);
    if (c.answer == defaultAnswer) box.setDefaultButton(b);
    if (c.answer == escapeAnswer) box.setEscapeButton(b);
  }
  box.exec();
  for (const auto& [button, answer] : made) {
    if (box.clickedButton() == button) return answer;
  }
  return escapeAnswer;
}

std::string QtUserInterface::text(int resource) { return uiText(resource).toStdString(); }

std::string QtUserInterface::chooseOpenFile(const app::FileRequest& request) {
  return QFileDialog::getOpenFileName(parent_, QString::fromStdString(request.title),
                                      QString::fromStdString(request.folder), qtFilter(request.filter))
      .toStdString();
}

std::vector<std::string> QtUserInterface::chooseOpenFiles(const app::FileRequest& request) {
  std::vector<std::string> out;
  if (!request.preview) {
    for (const QString& f : QFileDialog::getOpenFileNames(parent_, QString::fromStdString(request.title),
                                                           QString::fromStdString(request.folder),
                                                           qtFilter(request.filter))) {
      out.push_back(f.toStdString());
    }
    return out;
  }
  // The file dialog with a preview pane beside its list: what the file
  // under the cursor is (its number, date and titles), or the folder.
  QFileDialog dialog(parent_, QString::fromStdString(request.title), QString::fromStdString(request.folder),
                     qtFilter(request.filter));
  dialog.setObjectName(QStringLiteral("addFilesDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  auto* pane = new QPlainTextEdit;
  pane->setObjectName(QStringLiteral("addPreview"));
  pane->setReadOnly(true);
  pane->setLineWrapMode(QPlainTextEdit::NoWrap);
  pane->setTabStopDistance(pane->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
  pane->setMinimumWidth(pane->fontMetrics().averageCharWidth() * 40);
  pane->setToolTip(uiText(app::kResAddPreview));
  auto* box = new QWidget;
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(uiText(app::kResAddPreview));
  label->setBuddy(pane);
  boxLayout->addWidget(label);
  boxLayout->addWidget(pane);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    grid->addWidget(box, 0, grid->columnCount(), grid->rowCount(), 1);
  }
  const auto show = [pane, preview = request.preview](const QString& path) {
    QString text = QString::fromStdString(preview(path.toStdString()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pane->setPlainText(text);
  };
  QObject::connect(&dialog, &QFileDialog::currentChanged, pane, show);
  QObject::connect(&dialog, &QFileDialog::directoryEntered, pane, show);
  // A name typed into the name field is previewed too, once it names a
  // file of the folder shown.
  if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    QObject::connect(name, &QLineEdit::textChanged, pane, [&dialog, show](const QString& text) {
      const QString path = QDir(dialog.directory()).absoluteFilePath(text);
      if (text.isEmpty() || QFileInfo(path).isDir()) {
        show(dialog.directory().absolutePath());
      } else if (QFileInfo(path).isFile()) {
        show(path);
      }
    });
  }
  show(dialog.directory().absolutePath());
  dialog.resize(dialog.sizeHint().width() + pane->minimumWidth(), dialog.sizeHint().height());
  if (dialog.exec() != QDialog::Accepted) return out;
  for (const QString& f : dialog.selectedFiles()) out.push_back(f.toStdString());
  return out;
}

bool QtUserInterface::chooseSeveral(std::string_view title, const std::vector<std::string>& items,
                                    std::vector<bool>& chosen) {
  QDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("chooseSeveralDialog"));
  dialog.setWindowTitle(caption_);
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("chooseList"));
  label->setBuddy(list);
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(items[i]), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(i < chosen.size() && chosen[i] ? Qt::Checked : Qt::Unchecked);
  }
  if (list->count() > 0) list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(uiText(app::kResButtonOk));
  buttons->button(QDialogButtonBox::Cancel)->setText(uiText(app::kResButtonCancel));
  QPushButton* all = buttons->addButton(uiText(app::kResSelectAll), QDialogButtonBox::ActionRole);
  QPushButton* none = buttons->addButton(uiText(app::kResSelectNone), QDialogButtonBox::ActionRole);
  all->setObjectName(QStringLiteral("selectAll"));
  none->setObjectName(QStringLiteral("selectNone"));
  // The marks change and the keyboard stays in the list.
  const auto mark = [list](Qt::CheckState state) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(state);
    list->setFocus();
  };
  QObject::connect(all, &QPushButton::clicked, list, [mark] { mark(Qt::Checked); });
  QObject::connect(none, &QPushButton::clicked, list, [mark] { mark(Qt::Unchecked); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  list->setFocus();
  dialog.resize(std::max(dialog.sizeHint().width(), 520), std::min(640, 160 + 22 * list->count()));
  if (dialog.exec() != QDialog::Accepted) return false;
  chosen.assign(items.size(), false);
  for (int i = 0; i < list->count(); ++i) chosen[static_cast<std::size_t>(i)] = list->item(i)->checkState() == Qt::Checked;
  return true;
}

bool QtUserInterface::editExternalEntry(app::ExternalEntryData& data, bool editing, std::string& browseFolder) {
  ExternalEntryDialog dialog(data, editing, *this, browseFolder, parent_);
  const bool ok = dialog.exec() == QDialog::Accepted;
  browseFolder = dialog.browseFolder();
  if (ok) data = dialog.data();
  return ok;
}

std::string QtUserInterface::chooseSaveFile(const app::FileRequest& request) {
  QString start = QString::fromStdString(request.suggestedName.empty() ? request.folder : request.suggestedName);
  // No folder remembered yet: the person's home folder, not the working one.
  if (QDir::isRelativePath(start)) start = QDir::home().filePath(start);
  return QFileDialog::getSaveFileName(parent_, QString::fromStdString(request.title), start, qtFilter(request.filter))
      .toStdString();
}

void QtUserInterface::setStatusPane(int pane, std::string_view text) {
  if (statusPane) statusPane(pane, QString::fromStdString(std::string(text)));
}

bool QtUserInterface::openWithDesktop(const std::string& path) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return false;
  return QProcess::startDetached(opener, {QString::fromStdString(path)});
}

void QtUserInterface::showHelp(const std::string& file, int topic) {
  if (help) help(QString::fromStdString(file), topic);
}

int QtUserInterface::chooseOne(std::string_view title, const std::vector<std::string>& choices, int initial) {
  QStringList items;
  for (const std::string& c : choices) items << QString::fromStdString(c);
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(parent_, QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())), QString(),
                            items, initial, false, &ok);
  return ok ? static_cast<int>(items.indexOf(chosen)) : -1;
}

bool QtUserInterface::startProgram(const std::string& program, const std::vector<std::string>& args,
                                   std::string& error) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  QProcess process;
  process.setProgram(QString::fromStdString(program));
  process.setArguments(list);
  if (process.startDetached()) return true;
  error = process.errorString().toStdString();
  return false;
}

void QtUserInterface::beginProgress(std::string_view title, int total) {
  endProgress();
  progress_ = new QProgressDialog(parent_);
  progress_->setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setRange(0, total);
  progress_->setMinimumDuration(500);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
}

bool QtUserInterface::progress(int done, std::string_view item) {
  if (progress_ == nullptr) return true;
  progress_->setValue(done);
  if (!item.empty()) progress_->setLabelText(QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size())));
  QCoreApplication::processEvents();
  return !progress_->wasCanceled();
}

void QtUserInterface::endProgress() {
  // Stopped and hidden at once: a message box shown next runs its own
  // event loop, in which the deferred deletion does not happen while the
  // dialog's own timer would show it again.
  if (progress_ != nullptr) {
    progress_->reset();
    progress_->hide();
    progress_->deleteLater();
  }
  progress_ = nullptr;
}

bool QtUserInterface::confirmHeaderChange(const app::HeaderChangePreview& preview) {
  return gui::confirmHeaderChange(preview, parent_);
}

bool QtUserInterface::editPrintOptions(app::PrintOptionsData& data, bool wholeProject) {
  PrintOptionsDialog dialog(data, wholeProject, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  data = dialog.data();
  return true;
}

bool QtUserInterface::editProjectProperties(app::ProjectProperties& properties) {
  ProjectPropertiesDialog dialog(properties, parent_);
  dialog.help = [this] { showHelp(helpFile.toStdString(), 101); };
  return dialog.exec() == QDialog::Accepted;
}

bool QtUserInterface::editSystemPreferences(app::SystemPreferences& preferences) {
  SystemPreferencesDialog dialog(preferences, french, parent_);
  dialog.help = [this] { showHelp(helpFile.toStdString(), 101); };
  return dialog.exec() == QDialog::Accepted;
}

std::string QtUserInterface::chooseFolder(const app::FileRequest& request) {
  QString start = QString::fromStdString(request.folder);
  if (start.isEmpty()) start = QDir::homePath();
  return QFileDialog::getExistingDirectory(parent_, QString::fromStdString(request.title), start).toStdString();
}

bool QtUserInterface::editExportOptions(app::ExportDialogData& data) {
  ExportDialog dialog(data, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  data = dialog.data();
  return true;
}

bool QtUserInterface::editCopyOptions(app::CopyDialogData& data) {
  CopyDialog dialog(data, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  data = dialog.data();
  return true;
}

int QtUserInterface::filterStructuredSection(const app::FilterDialogData& data) {
  FilterDialog dialog(data, parent_);
  return dialog.exec() == QDialog::Accepted ? dialog.choice() : -1;
}

void QtUserInterface::busy(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

bool QtUserInterface::printFile(const std::string& path, std::string& error) {
  // The spooler takes a copy of the file: once lp has ended, the file may go.
  QProcess lp;
  lp.setProcessChannelMode(QProcess::MergedChannels);
  lp.start(QStringLiteral("lp"), {QStringLiteral("--"), QString::fromStdString(path)});
  if (!lp.waitForStarted(5000)) {
    error = "lp: " + lp.errorString().toStdString();
    return false;
  }
  if (!lp.waitForFinished(60000)) {
    lp.kill();
    error = "lp did not finish";
    return false;
  }
  if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
    error = QString::fromLocal8Bit(lp.readAll()).trimmed().toStdString();
    if (error.empty()) error = "lp failed";
    return false;
  }
  return true;
}

}  // namespace kvt::gui
