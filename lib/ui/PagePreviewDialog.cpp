/*
 * Shows pages in a scrolling strip and prints them on request. The bar's actions change the scroll
 * position or zoom of the strip; scrolling in turn reports the current page through a callback,
 * which updates the page number. The scroll bar is the only record of the current page, so there
 * is no second value to keep in step. Pages are counted from 0 inside and from 1 in the number
 * box. The dialog and the strip both hold a reference to the same pages, which must outlive them.
 */
#include "lib/ui/PagePreviewDialog.h"

#include "lib/ui/NamedWidget.h"
#include "lib/ui/PrintPages.h"
#include "lib/ui/UiServices.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// Pixels between two pages and around them.
constexpr int kPageGap = 12;
constexpr qreal kZoomStep = 1.25;
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 8.0;

} // namespace

// The pages one below the other, each painted when it comes into sight.
class PageStrip : public QAbstractScrollArea
{
public:
    PageStrip(const PrintPages& pages, const QPageLayout& layout, QWidget* parent)
        : QAbstractScrollArea(parent), m_pages(pages), m_layout(layout)
    {
        setObjectName(QStringLiteral("pagesPreview"));
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        // Always there, so that a page fitted to the width stays fitted.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (onPageScrolled)
                onPageScrolled(currentPage());
        });
    }

    // Empty until the dialog sets it, hence the test before the call.
    std::function<void(int)> onPageScrolled;

    int currentPage() const
    {
        // The pitch is the distance from one page top to the next. Adding a third of it makes the
        // next page current shortly before its top reaches the view's top: with a pitch of 912,
        // position 607 still gives page 0 and 608 gives page 1. The outer bound keeps 0 when there
        // are no pages.
        const int pitch = pageSize().height() + kPageGap;
        return qBound(0, (verticalScrollBar()->value() + pitch / 3) / pitch,
                      qMax(0, m_pages.pageCount() - 1));
    }
    // Stops one gap above the page, since page n is painted at kPageGap + n * pitch. Near the end
    // the bar's range holds the position back, so the last page need not reach the top.
    void showPage(int page) { verticalScrollBar()->setValue(page * (pageSize().height() + kPageGap)); }
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom)
    {
        // Read before the zoom changes, because the position only has a meaning at the old page
        // height. The ranges must then grow before showPage(), or the bar would cut the new
        // position to its old maximum.
        const int page = currentPage();
        m_zoom = qBound(kMinZoom, zoom, kMaxZoom);
        updateRanges();
        showPage(page);
        // The bar's value may be the same after zooming, in which case no scrolling would trigger
        // a repaint.
        viewport()->update();
    }
    // The zoom at which a page fills the view's width, or the whole page is seen.
    qreal fitWidthZoom() const { return (viewport()->width() - 2.0 * kPageGap) / paperPixels().width(); }
    // The smaller factor wins, so that neither side of the paper is cut off.
    qreal fitPageZoom() const
    {
        return qMin(fitWidthZoom(), (viewport()->height() - 2.0 * kPageGap) / paperPixels().height());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        // Fitted once, at the first usable width, so later resizing keeps the zoom the user chose.
        // A view no wider than both gaps would give a factor of zero or less. For example, a view
        // of 1024 and paper of 800 pixels open at (1024 - 24) / 800 = 1.25.
        if (!m_fitted && viewport()->width() > 2 * kPageGap) {
            m_fitted = true; // a page opens as wide as the view
            m_zoom = qBound(kMinZoom, fitWidthZoom(), kMaxZoom);
        }
        updateRanges();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(viewport());
        const QSize page = pageSize();
        const int pitch = page.height() + kPageGap;
        const int top = verticalScrollBar()->value();
        // Centred while the page is narrower than the view, otherwise one gap from the left edge
        // and moved by the horizontal bar.
        const int left =
            qMax(kPageGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
        // Pages wholly above the view are skipped by arithmetic, not by a loop. With a pitch of
        // 912 and position 2000 the first page is 1988 / 912 = 2, painted at 12 + 1824 - 2000 =
        // -164.
        const int first = qMax(0, (top - kPageGap) / pitch);
        for (int p = first; p < m_pages.pageCount(); ++p) {
            const int y = kPageGap + p * pitch - top;
            if (y > viewport()->height())
                break;
            paintPaper(painter, p, QRect(QPoint(left, y), page));
        }
    }

private:
    // Zoom 1 is the paper at the logical resolution of the screen, margins included.
    QSizeF paperPixels() const { return m_layout.fullRectPixels(logicalDpiX()).size().toSizeF(); }
    QSize pageSize() const { return (paperPixels() * m_zoom).toSize(); }

    void paintPaper(QPainter& painter, int page, const QRect& paper)
    {
        // The shadow goes first, so that the paper covers all but its right and lower edge.
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 80));
        painter.fillRect(paper, Qt::white);
        const int dpi = logicalDpiX();
        const QRectF printable = m_layout.paintRectPixels(dpi).toRectF();
        // The printable area is given relative to the paper at zoom 1, so offset and size both
        // scale: a left margin of 40 pixels lies 50 pixels inside the paper at zoom 1.25.
        const QRectF target(paper.left() + printable.left() * m_zoom, paper.top() + printable.top() * m_zoom,
                            printable.width() * m_zoom, printable.height() * m_zoom);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paintPageInto(painter, m_pages, page, target);
    }

    void updateRanges()
    {
        const QSize page = pageSize();
        // One gap more than there are pages, above the first: three pages of 900 pixels make 3 *
        // 912 + 12 = 2748.
        const int height = m_pages.pageCount() * (page.height() + kPageGap) + kPageGap;
        verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(qMax(20, page.height() / 20));
        horizontalScrollBar()->setRange(0, qMax(0, page.width() + 2 * kPageGap - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
    }

    const PrintPages& m_pages;
    QPageLayout m_layout;
    qreal m_zoom = 1.0;
    bool m_fitted = false;
};

PagePreviewDialog::PagePreviewDialog(const PrintPages& pages, const QPageLayout& layout,
                                     const QString& caption, QWidget* parent)
    : QDialog(parent), m_pages(pages), m_layout(layout), m_caption(caption)
{
    setObjectName(QStringLiteral("dlgPrintPreview"));
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    auto* bar = makeNamed<QToolBar>("barPreview", this);
    // Created before the bar, whose actions work on it.
    m_strip = new PageStrip(pages, layout, this);
    buildBar(bar);
    layoutBox->addWidget(bar);
    layoutBox->addWidget(m_strip, 1);
    // Set after buildBar(), because pageScrolled() writes to the number box created there.
    m_strip->onPageScrolled = [this](int page) { pageScrolled(page); };
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 0.8);
    else
        resize(1000, 760);
}

PagePreviewDialog::~PagePreviewDialog() = default;

void PagePreviewDialog::buildBar(QToolBar* bar)
{
    auto add = [this, bar](const char* name, const QString& text, QStyle::StandardPixmap icon, auto slot) {
        QAction* action = bar->addAction(style()->standardIcon(icon), text, this, slot);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(text);
        return action;
    };
    add("actPrint", QStringLiteral("Drucken ..."), QStyle::SP_DialogSaveButton, [this] { print(); });
    bar->addSeparator();
    add("actFirstPage", QStringLiteral("Erste Seite"), QStyle::SP_MediaSkipBackward, [this] { showPage(0); });
    add("actPreviousPage", QStringLiteral("Vorige Seite"), QStyle::SP_MediaSeekBackward,
        [this] { showPage(currentPage() - 1); });
    m_pageNumber = makeNamed<QSpinBox>("edtPageNumber", bar);
    // The upper limit stays at 1 for an empty report, so the range is never reversed.
    m_pageNumber->setRange(1, qMax(1, m_pages.pageCount()));
    m_pageNumber->setGroupSeparatorShown(true);
    m_pageNumber->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // Typing 120 goes to page 120 when the entry is finished, not to pages 1 and 12 on the way.
    m_pageNumber->setKeyboardTracking(false);
    connect(m_pageNumber, &QSpinBox::valueChanged, this, [this](int number) { showPage(number - 1); });
    bar->addWidget(m_pageNumber);
    m_pageTotal =
        makeNamed<QLabel>("labPageTotal",
                          QStringLiteral(" von %1 ")
                              .arg(QLocale(QLocale::German, QLocale::Germany).toString(m_pages.pageCount())),
                          bar);
    bar->addWidget(m_pageTotal);
    add("actNextPage", QStringLiteral("Nächste Seite"), QStyle::SP_MediaSeekForward,
        [this] { showPage(currentPage() + 1); });
    add("actLastPage", QStringLiteral("Letzte Seite"), QStyle::SP_MediaSkipForward,
        [this] { showPage(m_pages.pageCount() - 1); });
    bar->addSeparator();
    add("actZoomOut", QStringLiteral("Verkleinern"), QStyle::SP_ArrowDown,
        [this] { m_strip->setZoom(m_strip->zoom() / kZoomStep); });
    add("actZoomIn", QStringLiteral("Vergrößern"), QStyle::SP_ArrowUp,
        [this] { m_strip->setZoom(m_strip->zoom() * kZoomStep); });
    add("actFitWidth", QStringLiteral("Seitenbreite"), QStyle::SP_TitleBarMaxButton,
        [this] { m_strip->setZoom(m_strip->fitWidthZoom()); });
    add("actFitPage", QStringLiteral("Ganze Seite"), QStyle::SP_TitleBarNormalButton,
        [this] { m_strip->setZoom(m_strip->fitPageZoom()); });
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

int PagePreviewDialog::currentPage() const
{
    return m_strip->currentPage();
}

void PagePreviewDialog::showPage(int page)
{
    // The buttons for the previous and next page may ask for -1 or pageCount(); the bound turns
    // these into the first and last page.
    m_strip->showPage(qBound(0, page, qMax(0, m_pages.pageCount() - 1)));
}

void PagePreviewDialog::pageScrolled(int page)
{
    // Without the blocker the new number would call showPage() and snap a page scrolled halfway to
    // its top.
    const QSignalBlocker quiet(m_pageNumber);
    m_pageNumber->setValue(page + 1);
}

void PagePreviewDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_caption);
    // Set before the dialog opens, so it starts from the paper and margins of the preview.
    printer.setPageLayout(m_layout);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, qMax(1, m_pages.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    // False with an empty text means the user cancelled, which needs no message.
    if (!printPages(m_pages, printer, &error) && !error.isEmpty())
        uiServices().messageDlg(QStringLiteral("Der Report konnte nicht gedruckt werden:\r\n%1").arg(error),
                                MsgDlgType::Error, mbOK);
}
