#pragma once

#include "lib/ui/PageWidget.h"

#include <functional>

class QLabel;

// The start page "Menü" (tsMenu): the title and the HTML text whose links lead to
// the other pages, the program's help page and the deleted documents.
class TStartPage : public PageWidget
{
    Q_OBJECT
public:
    static constexpr const char* kDeletedAccessCode = "QXZ";

    explicit TStartPage(QWidget* parent = nullptr);

    // Opens the deleted-records viewer (the main window sets it).
    void setDeletedRecordsViewer(std::function<void()> open) { m_openDeleted = std::move(open); }

    // The start-page links.
    void LMDHTMLLabel1LinkClick(const QString& link);

    static QString startPageHtml();

Q_SIGNALS:
    // A link asks for the main page of this name (tsEinstellungen, tsTabelle, ...).
    void showPageRequested(const QString& pageName);

private:
    void showDeleted();

    std::function<void()> m_openDeleted;
    QLabel* m_labTitle = nullptr;
    QLabel* m_LMDHTMLLabel1 = nullptr;
};
