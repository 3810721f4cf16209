#include "section_printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "text_bridge.h"

namespace kvt::sectioneditor {
namespace {

bool hasPageField(const std::vector<EditLine>& lines, int headerLines) {
  for (int i = 0; i < headerLines && i < static_cast<int>(lines.size()); ++i) {
    if (numberedHeaderLine(lines[static_cast<std::size_t>(i)].full, 12345) != lines[static_cast<std::size_t>(i)].full) return true;
  }
  return false;
}

}  // namespace

int printSection(QPrinter& printer, const PrintJob& job) {
  const PageGeometry& g = job.geometry;
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(QSizeF(g.pageWidth / 100.0, g.pageHeight / 100.0), QPageSize::Inch));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  printer.setDocName(job.title);

  const auto all = layoutPages(job.lines, job.headerLines, g, job.options);
  const auto pages = pagesInRange(all, job.options);
  if (pages.empty() && !job.options.separatorPage) return 0;

  QPainter p;
  if (!p.begin(&printer)) return -1;
  const double dpi = printer.resolution();
  const double pt = dpi / 72.0;
  const double charW = g.charWidthPt() * pt;
  const double lineH = g.lineHeightPt() * pt;
  const double left = g.marginLeft / 100.0 * dpi;
  const double top = g.marginTop / 100.0 * dpi;

  QFont base(QStringLiteral("DejaVu Sans Mono"));
  base.setStyleHint(QFont::Monospace);
  base.setFixedPitch(true);
  // Monospaced glyphs are about 0.6 of the font size wide; the exact width
  // is set so that every column lands where the section puts it.
  base.setPixelSize(std::max(1, static_cast<int>(charW / 0.6)));
  QFontMetricsF fm(base, &printer);
  const double advance = fm.horizontalAdvance(QLatin1Char('M'));
  if (advance > 0) base.setLetterSpacing(QFont::AbsoluteSpacing, charW - advance);

  auto drawLine = [&](double y, const PrintedLine& line) {
    const QString text = dosToQString(line.text);
    const EditLine* src = line.source >= 0 ? &job.lines[static_cast<std::size_t>(line.source)] : nullptr;
    qsizetype at = 0;
    while (at < text.size()) {
      const auto flag = [&](qsizetype k) {
        return src && static_cast<std::size_t>(k) < src->attrs.size() ? static_cast<unsigned char>(src->attrs[static_cast<std::size_t>(k)]) : static_cast<unsigned char>(0);
      };
      const unsigned char f = flag(at);
      qsizetype end = at + 1;
      while (end < text.size() && flag(end) == f) ++end;
      QFont font = base;
      font.setBold((f & kBold) != 0);
      font.setUnderline((f & kUnderline) != 0);
      p.setFont(font);
      p.drawText(QPointF(left + static_cast<double>(at) * charW, y + fm.ascent()), text.mid(at, end - at));
      at = end;
    }
  };

  bool first = true;
  if (job.options.separatorPage) {
    QFont big = base;
    big.setPixelSize(static_cast<int>(charW / 0.6 * 1.6));
    big.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    p.setFont(big);
    const QRectF area(0, 0, g.pageWidth / 100.0 * dpi, g.pageHeight / 100.0 * dpi);
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, job.title);
    first = false;
  }
  const bool numbered = hasPageField(job.lines, job.headerLines);
  for (const auto& page : pages) {
    if (!first) printer.newPage();
    first = false;
    double y = top;
    for (const auto& line : page.lines) {
      drawLine(y, line);
      y += lineH;
    }
    const double bottom = g.pageHeight / 100.0 * dpi - g.marginBottom / 100.0 * dpi;
    double fy = bottom - static_cast<double>(page.footer.size()) * lineH;
    for (const auto& line : page.footer) {
      drawLine(fy, line);
      fy += lineH;
    }
    if (!numbered) {
      p.setFont(base);
      const QString n = QString::number(page.number);
      const double x = left + static_cast<double>(g.columns - static_cast<int>(n.size())) * charW;
      p.drawText(QPointF(x, bottom + lineH * 0.5 + fm.ascent()), n);
    }
  }
  p.end();
  return static_cast<int>(pages.size());
}

}  // namespace kvt::sectioneditor
