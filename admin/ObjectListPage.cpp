#include "admin/ObjectListPage.h"

#include <QVBoxLayout>

ObjectListPage::ObjectListPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsQnObjektListe"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addStretch();
}
