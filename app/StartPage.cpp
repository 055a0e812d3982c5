/*
 * Shows a title and an HTML text whose links are the page's only controls. A click first asks the
 * page table for a target page and, when there is one, emits showPageRequested; the help and
 * deleted-documents links are handled afterwards. The page itself neither switches tabs nor
 * creates the viewer: it reaches them through the signal and through a callback set from outside.
 */
#include "app/StartPage.h"

#include "app/MainPageTable.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QLabel>
#include <QVBoxLayout>

TStartPage::TStartPage(QWidget* parent) : PageWidget(QStringLiteral("tsMenu"), parent)
{
    m_labTitle = makeNamed<QLabel>("labTitle", QStringLiteral("QUORAN Admin"), this);
    QFont titleFont = m_labTitle->font();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    m_labTitle->setFont(titleFont);
    pageLayout()->addWidget(m_labTitle);

    m_LMDHTMLLabel1 = makeNamed<QLabel>("LMDHTMLLabel1", this);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(16);
    m_LMDHTMLLabel1->setFont(font);
    m_LMDHTMLLabel1->setTextFormat(Qt::RichText);
    m_LMDHTMLLabel1->setWordWrap(true);
    // Has to stay off, since QLabel emits linkActivated only when it does not open links itself.
    m_LMDHTMLLabel1->setOpenExternalLinks(false);
    m_LMDHTMLLabel1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label gets all the spare height through its stretch factor, and the top alignment keeps
    // the text from drifting to the middle.
    m_LMDHTMLLabel1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_LMDHTMLLabel1->setText(startPageHtml());
    connect(m_LMDHTMLLabel1, &QLabel::linkActivated, this, &TStartPage::LMDHTMLLabel1LinkClick);
    pageLayout()->addWidget(m_LMDHTMLLabel1, 1);
}

QString TStartPage::startPageHtml()
{
    // Each href is a key and not an address. It has to equal a startLinks entry of the page table
    // or one of the two names tested in LMDHTMLLabel1LinkClick, otherwise the click does nothing.
    return QStringLiteral(
        "<p>Mit diesem Programm können <b>grundlegende</b> Einstellungen vorgenommen werden:</p>"
        "<ul>"
        "<li><a href=\"Programm-Parameter\">Programm-Parameter</a>: alle Einstellungen der Programme, "
        "nach Themen geordnet in den "
        "<a href=\"Parameter-Einstellungen\">Parameter-Einstellungen</a>.</li>"
        "<li><a href=\"Parameter-Tabelle\">Parameter-Tabelle</a>: die gespeicherten Parameter als Tabelle, "
        "zum Suchen, Vergleichen und Exportieren.</li>"
        "<li><a href=\"Parameter-Log\">Logbuch</a>: wer hat wann welchen Parameter geändert.</li>"
        "<li><a href=\"Zugriffsverwaltung\">Zugriffsverwaltung</a>: Benutzer, Gruppen und ihre "
        "Zugriffsrechte.</li>"
        "<li><a href=\"Aktuelle User\">Aktuelle User</a>: wer gerade angemeldet ist, und die "
        "Anmeldungen der letzten Zeit.</li>"
        "</ul>"
        "<p>Hilfe zu diesem Programm: <a href=\"QUORAN-Admin\">QUORAN-Admin</a>.</p>"
        "<p><a href=\"Deleted\">Gelöschte Belege</a> anzeigen.</p>");
}

void TStartPage::LMDHTMLLabel1LinkClick(const QString& link)
{
    // The table is asked first: "Parameter-Log" gives "tsParameterLog" and the signal goes out.
    // "QUORAN-Admin" is in no row, so the empty result leads on to the help page.
    if (const QString page = pageOfStartLink(link); !page.isEmpty())
        Q_EMIT showPageRequested(page);
    else if (link == QLatin1String("QUORAN-Admin"))
        xShowJyvantoWiki(QStringLiteral("QUORAN-Admin"));
    else if (link == QLatin1String("Deleted"))
        showDeleted();
}

void TStartPage::showDeleted()
{
    QString code;
    // False means that the input was cancelled, and the method ends without a message.
    if (!uiServices().inputQuery(QStringLiteral("Gelöschte Belege"), QStringLiteral("Passwort:"), code))
        return;
    if (code != QLatin1String(kDeletedAccessCode))
        return;
    // Calling an empty std::function would throw, so a page without a viewer set does nothing.
    if (m_openDeleted)
        m_openDeleted();
}
