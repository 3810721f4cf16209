#include "gui/list_icons.h"

#include <QHash>

#include "app/section_list.h"

namespace kvt::gui {

QIcon listIcon(int index) {
  static QHash<int, QIcon> cache;
  if (index < 0 || index >= app::kIconCount) return {};
  auto it = cache.find(index);
  if (it != cache.end()) return *it;
  const QString file = QStringLiteral(":/list/%1.svg").arg(index, 2, 10, QLatin1Char('0'));
  QIcon icon(file);
  if (index == app::kIconFolder) {
    // The selected image of a folder is the open folder.
    const QString open = QStringLiteral(":/list/%1.svg").arg(app::kIconFolderOpen, 2, 10, QLatin1Char('0'));
    for (int size : {16, 24, 32}) icon.addFile(open, QSize(size, size), QIcon::Selected);
  }
  cache.insert(index, icon);
  return icon;
}

}  // namespace kvt::gui
