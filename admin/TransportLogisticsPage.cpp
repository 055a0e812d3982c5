#include "admin/TransportLogisticsPage.h"

#include <QVBoxLayout>

TransportLogisticsPage::TransportLogisticsPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsTransportLogistik"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addStretch();
}
