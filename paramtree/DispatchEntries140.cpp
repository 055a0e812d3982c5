// Entries of the nodes 200 to 259 that open no editor of their own: credit limit
// and stock checks, automatic e-mails and their SMTP account, addresses, time-out
// and freight amounts, mandatory fields of the warehouse issue. The editor nodes of
// this range are in DispatchOpeners.cpp.

#include "paramtree/DispatchSmtp.h"
#include "paramtree/DispatchTypes.h"

namespace dispatch {

void addEntries140(DispatchTable& table)
{
    table.add(210, smtpAccountEntry(automaticMailAccount()));
    table.add(211, testMailEntry(automaticMailAccount()));
}

} // namespace dispatch
