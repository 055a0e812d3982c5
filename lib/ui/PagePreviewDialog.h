#pragma once

#include <QDialog>
#include <QPageLayout>

class PrintPages;
class QLabel;
class QSpinBox;
class PageStrip;

// The print preview of pages painted as they come into sight: the pages one below the
// other on paper of the layout, a bar to go to a page, zoom and print (to a printer or,
// through the print dialog, to a PDF file) with progress that can be cancelled.
class PagePreviewDialog : public QDialog
{
    Q_OBJECT
public:
    PagePreviewDialog(const PrintPages& pages, const QPageLayout& layout, const QString& caption,
                      QWidget* parent = nullptr);
    ~PagePreviewDialog() override;

    // The page at the top of the view (0: the first) and going to a page.
    int currentPage() const;
    void showPage(int page);

private:
    void buildBar(class QToolBar* bar);
    void pageScrolled(int page);
    void print();

    const PrintPages& m_pages;
    QPageLayout m_layout;
    QString m_caption;
    PageStrip* m_strip = nullptr;
    QSpinBox* m_pageNumber = nullptr;
    QLabel* m_pageTotal = nullptr;
};
