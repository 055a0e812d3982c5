#include "app/StartPage.h"

#include "lib/UiServices.h"
#include "lib/xBibMessages.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

struct PageLink
{
    const char* target;
    const char* page;
};

const PageLink kPageLinks[] = {
    {"Programm-Parameter", "tsEinstellungen"}, {"Parameter-Einstellungen", "tsEinstellungen"},
    {"Parameter-Tabelle", "tsTabelle"},        {"Parameter-Log", "tsParameterLog"},
    {"Zugriffsverwaltung", "tsZugriff"},       {"Aktuelle User", "tsUser"},
};

} // namespace

TStartPage::TStartPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StartPage"));
    auto* layout = new QVBoxLayout(this);

    labTitle = new QLabel(QStringLiteral("QUORAN Admin"), this);
    labTitle->setObjectName(QStringLiteral("labTitle"));
    QFont titleFont = labTitle->font();
    titleFont.setPixelSize(24);
    titleFont.setBold(true);
    labTitle->setFont(titleFont);
    layout->addWidget(labTitle);

    LMDHTMLLabel1 = new QLabel(this);
    LMDHTMLLabel1->setObjectName(QStringLiteral("LMDHTMLLabel1"));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(16);
    LMDHTMLLabel1->setFont(font);
    LMDHTMLLabel1->setTextFormat(Qt::RichText);
    LMDHTMLLabel1->setWordWrap(true);
    LMDHTMLLabel1->setOpenExternalLinks(false);
    LMDHTMLLabel1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LMDHTMLLabel1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LMDHTMLLabel1->setText(startPageHtml());
    connect(LMDHTMLLabel1, &QLabel::linkActivated, this, &TStartPage::LMDHTMLLabel1LinkClick);
    layout->addWidget(LMDHTMLLabel1, 1);
}

QString TStartPage::startPageHtml()
{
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
    for (const PageLink& l : kPageLinks) {
        if (link == QLatin1String(l.target)) {
            Q_EMIT showPageRequested(QLatin1String(l.page));
            return;
        }
    }
    if (link == QLatin1String("QUORAN-Admin"))
        xShowJyvantoWiki(QStringLiteral("QUORAN-Admin"));
    else if (link == QLatin1String("Deleted"))
        showDeleted();
}

void TStartPage::showDeleted()
{
    QString code;
    if (!uiServices().inputQuery(QStringLiteral("Gelöschte Belege"), QStringLiteral("Passwort:"), code))
        return;
    if (code != QLatin1String(kDeletedAccessCode))
        return;
    if (m_openDeleted)
        m_openDeleted();
    else
        uiServices().messageDlg(QStringLiteral("Die Anzeige der gelöschten Belege ist in dieser Version noch "
                                               "nicht verfügbar."),
                                MsgDlgType::Information, mbOK);
}
