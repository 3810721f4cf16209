// kvtpro: the workbench. Starts the application object and the main window,
// or hands its files to the workbench that already runs for this user.
//
// Options of our own, beside the interface language switches (-f, /f, -e,
// /e) and the files to open:
//   --new-instance     do not hand over to, nor listen for, another start
//   --no-splash        no start-up splash
//   --screenshot PATH  save a picture of the main window after start-up and
//                      quit (implies --new-instance and --no-splash)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/application.h"
#include "app/resource_text.h"
#include "gui/main_window.h"
#include "gui/qt_user_interface.h"
#include "gui/single_instance.h"
#include "gui/splash.h"
#include "gui/texts.h"

namespace {

constexpr char kUsage[] =
    "Usage: kvtpro [-f | -e] [--no-splash] [--new-instance] [--screenshot PNG] [PROJECT.spp]...\n"
    "  -f, /f   French user interface      -e, /e   English user interface\n"
    "A second start hands its files to the workbench that runs already and exits.\n";

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  QApplication qapp(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("ZUR"));
  QCoreApplication::setApplicationName(QStringLiteral("kvtpro"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KVT_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("kvtpro"));

  bool standalone = false;
  bool splash = true;
  QString screenshot;
  std::vector<std::string> args;
  QStringList files;
  const QStringList all = QCoreApplication::arguments();
  for (qsizetype i = 1; i < all.size(); ++i) {
    const QString& a = all[i];
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == QLatin1String("--version")) {
      std::printf("kvtpro %s\n", KVT_VERSION);
      return 0;
    }
    if (a == QLatin1String("--new-instance")) {
      standalone = true;
    } else if (a == QLatin1String("--no-splash")) {
      splash = false;
    } else if (a == QLatin1String("--screenshot") && i + 1 < all.size()) {
      screenshot = QFileInfo(all[++i]).absoluteFilePath();
      standalone = true;
      splash = false;
    } else {
      const kvt::app::CommandLine one = kvt::app::parseCommandLine({a.toStdString()});
      if (!one.files.empty()) {
        // Files travel as absolute paths: the running workbench has its
        // own working folder.
        const QString path = QFileInfo(a).absoluteFilePath();
        files << path;
        args.push_back(path.toStdString());
      } else {
        args.push_back(a.toStdString());
      }
    }
  }
  namespace app = kvt::app;
  namespace gui = kvt::gui;
  if (!standalone && gui::SingleInstance::handOff(files)) return 0;

  gui::QtUserInterface ui;
  app::Application application(ui);
  application.onLanguageChosen = [&ui](bool french) {
    gui::installTranslations(french);
    ui.setCaption(french ? QStringLiteral("JHW-Edit Professionnel") : QStringLiteral("KVT-Edit Professional"));
  };
  application.start(args);
  auto window = std::make_unique<gui::MainWindow>(application, ui);
  window->restorePlacement();

  gui::SingleInstance instance;
  if (!standalone && instance.listen()) {
    QObject::connect(&instance, &gui::SingleInstance::filesReceived, window.get(),
                     [w = window.get()](const QStringList& received) {
                       w->showNormal();
                       w->raise();
                       w->activateWindow();
                       w->openFiles(received);
                     });
  }
  window->show();
  if (splash && !window->isMinimized()) {
    auto* s = new gui::Splash(QString::fromStdString(application.caption()), gui::uiText(app::kResSplash), sinceStart);
    s->show();
  }
  application.processCommandLine();
  window->updateActions();

  if (!screenshot.isEmpty()) {
    QTimer::singleShot(300, window.get(), [&window, screenshot] {
      const bool saved = window->grab().save(screenshot, "PNG");
      if (saved) std::printf("%s\n", qPrintable(screenshot));
      std::fflush(stdout);
      QCoreApplication::exit(saved ? 0 : 1);
    });
  }
  const int rc = qapp.exec();
  window.reset();
  application.shutdown();
  return rc;
}
