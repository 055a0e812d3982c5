#pragma once

#include <QWidget>

class Pager;
class QVBoxLayout;

// A page of the main window or of one of its inner pagers. The page owns its controls;
// what it shows from the database opens when it becomes the active page.
class PageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PageWidget(const QString& objectName, QWidget* parent = nullptr);

    // Opens what the page shows; runs each time the page becomes the active one.
    // Database errors raise DbError for the caller to show.
    void activate();
    // Fills what the page takes from the database once the start-up has connected
    // (user lists, stored choices).
    virtual void startUpCompleted() {}

    // The page's own pager of inner pages, or nothing.
    Pager* innerPager() const { return m_innerPager; }
    // Makes the inner page of this name the active one; false when there is none.
    bool showInnerPage(const QString& name);
    void setInnerTabVisible(const QString& name, bool visible);

Q_SIGNALS:
    // activate() has opened the page.
    void activated();

protected:
    // The page's own work of activate(); nothing by default.
    virtual void openQueries() {}

    QVBoxLayout* pageLayout() const { return m_layout; }
    // Creates the inner pager below what the layout holds so far.
    Pager* addInnerPager(const QString& name);

private:
    QVBoxLayout* m_layout;
    Pager* m_innerPager = nullptr;
};
