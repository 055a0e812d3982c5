#include "paramtree/ParamTablePage.h"

#include "lib/NamedWidget.h"

#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

ParamTablePage::ParamTablePage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsTabelle"), parent), m_state(state), m_dm(dm)
{
    buildToolBar();
    m_grdMain = makeNamed<QTableView>("grdMain", this);
    pageLayout()->addWidget(m_grdMain);
}

void ParamTablePage::buildToolBar()
{
    auto* bar = makeNamed<QWidget>("panTabelleToolBar", this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_btnMenu = makeNamed<QToolButton>("btnMenu", bar);
    m_btnMenu->setText(QStringLiteral("Menü"));
    row->addWidget(m_btnMenu);
    row->addStretch();
    m_btnNurZumTesten = makeNamed<QToolButton>("btnNurZumTesten", bar);
    row->addWidget(m_btnNurZumTesten);
    pageLayout()->addWidget(bar);
    connect(m_btnMenu, &QToolButton::clicked, this, [this] { Q_EMIT menuButtonClicked(m_btnMenu); });
    connect(m_btnNurZumTesten, &QToolButton::clicked, this, &ParamTablePage::testWindowRequested);
}

int ParamTablePage::gridWidth() const
{
    return m_grdMain->width();
}

void ParamTablePage::setGridWidth(int width)
{
    m_grdMain->resize(width, m_grdMain->height());
}
